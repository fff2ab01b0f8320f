#pragma once
// Small helpers of the kept player's own rules (KeptEquipment, KeptTasks): copies that share
// nothing with the record, and figures read as the server reads them.

#include <cmath>
#include <string>

#include "platform/Json.h"
#include "platform/Value.h"

namespace zav::tools::kept {

// A copy that shares nothing with the original (Values are shared references).
inline platform::Value copyOf(const platform::Value& v) {
    if (v.isUndefined()) return v;
    platform::JsonOptions o;
    o.datesAsObjects = true;
    return platform::Json::parse(platform::Json::stringify(v, o), o);
}

inline std::string textOf(const platform::Value& v) { return v.isNullish() ? std::string() : platform::ToString(v); }

// A figure of the record or of a request; `fallback` for none, or one that is no finite number.
inline double figure(const platform::Value& v, double fallback = 0) {
    if (!v.isNumber() && !v.isString()) return fallback;
    const double n = v.toNumber();
    return std::isfinite(n) ? n : fallback;
}

// The object at `key` of `parent`, made when missing.
inline platform::Value memberObject(platform::Value parent, std::string_view key) {
    platform::Value below = parent[key];
    if (below.isObject()) return below;
    below = platform::Value::newObject();
    parent.set(key, below);
    return below;
}

}  // namespace zav::tools::kept
