#pragma once
// The small readers and writers of a kept player record's values the gateway's state code shares.

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/Json.h"
#include "platform/Value.h"

namespace zav::tools::record {

// A copy that shares nothing with the original (Values are shared references).
inline platform::Value clone(const platform::Value& v) {
    if (v.isUndefined()) return v;
    platform::JsonOptions dates;
    dates.datesAsObjects = true;
    return platform::Json::parse(platform::Json::stringify(v, dates), dates);
}

inline std::string text(const platform::Value& v) { return v.isNullish() ? std::string() : platform::ToString(v); }

// A finite number of a number or its digits, else `fallback`.
inline double number(const platform::Value& v, double fallback = 0) {
    if (!v.isNumber() && !v.isString()) return fallback;
    const double n = v.toNumber();
    return std::isfinite(n) ? n : fallback;
}

// The object at `key` of `parent`, made when missing.
inline platform::Value objectAt(platform::Value parent, std::string_view key) {
    platform::Value below = parent[key];
    if (below.isObject()) return below;
    below = platform::Value::newObject();
    parent.set(key, below);
    return below;
}

// The instance number of a hero id "A_<kind>_<star>|<n>" (0 without one).
inline long instanceOf(const std::string& id) {
    const auto bar = id.find('|');
    return bar == std::string::npos ? 0 : std::atol(id.c_str() + bar + 1);
}

// The star of a template id "<kind>_<number>_<star>" (an instance's "|<n>" aside).
inline int starOf(const std::string& id) {
    const std::string tpl = id.substr(0, id.find('|'));
    const auto at = tpl.rfind('_');
    return at == std::string::npos ? 0 : std::atoi(tpl.c_str() + at + 1);
}

// The next free instance number of a player's heroes ({id: record}), and the next free key of his
// items ({number: record}).
inline long nextInstance(const platform::Value& heroes) {
    long next = 0;
    if (heroes.isObject())
        for (const auto& [id, hero] : heroes.object()->members()) next = std::max(next, instanceOf(id.str()));
    return next + 1;
}

inline long nextItemKey(const platform::Value& items) {
    long next = 0;
    if (items.isObject())
        for (const auto& [id, item] : items.object()->members()) next = std::max(next, std::atol(id.str().c_str()));
    return next + 1;
}

}  // namespace zav::tools::record
