#pragma once
// The text a screen shows for a value of a reply or a table: nothing for null or undefined, the
// value's text otherwise.

#include <string>

#include "platform/Value.h"

namespace com::pelvan::utils {

inline std::string textOf(const platform::Value& v) { return v.isNullish() ? std::string() : v.toString(); }

}  // namespace com::pelvan::utils
