#pragma once
// Walking the members of server and configuration data as the game's tables are walked: an
// object's members in their order, an array's elements by index (then its named members).

#include <string>

#include "platform/Value.h"

namespace com::pelvan::game::ui::screen {

template <class F>
void forEachMember(const platform::Value& data, F&& visit) {
    if (data.isObject()) {
        for (const auto& [key, value] : data.object()->members()) visit(std::string(key.view()), value);
    } else if (data.isArray()) {
        const auto& array = data.array();
        for (std::size_t i = 0; i < array->items.size(); ++i) visit(std::to_string(i), array->items[i]);
        if (array->assoc)
            for (const auto& [key, value] : array->assoc->members()) visit(std::string(key.view()), value);
    }
}

// True when the array holds the number `index` (as a number or as its text).
inline bool holdsIndex(const platform::Value& list, double index) {
    if (!list.isArray()) return false;
    for (const platform::Value& item : list.array()->items)
        if ((item.isNumber() || item.isString()) && platform::ToNumber(item) == index) return true;
    return false;
}

// The runtime's `value == 0`: numbers, booleans and numeric texts equal to zero.
inline bool looselyZero(const platform::Value& value) {
    if (value.isNumber() || value.isBool() || value.isString()) return platform::ToNumber(value) == 0;
    return false;
}

}  // namespace com::pelvan::game::ui::screen
