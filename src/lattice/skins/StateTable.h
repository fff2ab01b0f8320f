#pragma once
// The per-state table of the value selectors: state names with their values, in insertion order.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/Value.h"

namespace lattice::skins {

using StateTableEntries = std::vector<std::pair<std::string, platform::Value>>;

// The value of the state, or null.
platform::Value stateTableGet(const StateTableEntries& table, std::string_view state);
void stateTableSet(StateTableEntries& table, std::string_view state, const platform::Value& value);
// Removes the state and answers its value, or null.
platform::Value stateTableClear(StateTableEntries& table, std::string_view state);

}  // namespace lattice::skins
