#pragma once
// How a screen reads a value of a reply or a table: as the text it shows (nothing for null or
// undefined, the value's text otherwise) and as a whole number (converted as numbers are
// everywhere in the client: anything that is not a finite number gives 0, larger ones wrap).

#include <cstdint>
#include <string>

#include "platform/Value.h"

namespace com::pelvan::utils {

inline std::string textOf(const platform::Value& v) { return v.isNullish() ? std::string() : v.toString(); }

inline std::int32_t intOf(const platform::Value& v) { return platform::ToInt32(platform::ToNumber(v)); }

}  // namespace com::pelvan::utils
