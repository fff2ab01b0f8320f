/*
 * Searches the vector from the front for an exact, case-sensitive name. Setting overwrites a match
 * in place and appends only when there is none, so a table filled this way holds each name once
 * and the other searches can stop at the first hit.
 */
#include "lattice/skins/StateTable.h"

namespace lattice::skins {

platform::Value stateTableGet(const StateTableEntries& table, std::string_view state) {
    for (const auto& [name, value] : table)
        if (name == state) return value;
    // A stored null gives the same answer as a missing state.
    return nullptr;
}

void stateTableSet(StateTableEntries& table, std::string_view state, const platform::Value& value) {
    for (auto& [name, stored] : table) {
        if (name == state) {
            stored = value;
            return;
        }
    }
    table.emplace_back(std::string(state), value);
}

platform::Value stateTableClear(StateTableEntries& table, std::string_view state) {
    for (auto it = table.begin(); it != table.end(); ++it) {
        if (it->first == state) {
            // Copied before the erase, which destroys the entry.
            platform::Value value = it->second;
            table.erase(it);
            return value;
        }
    }
    return nullptr;
}

}  // namespace lattice::skins
