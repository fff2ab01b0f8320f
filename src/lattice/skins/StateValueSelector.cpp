/*
 * Forwards storing, clearing and reading to the shared table functions. The fallback to
 * defaultValue is applied only in updateValue, so getValueForState shows what was really stored.
 */
#include "lattice/skins/StateValueSelector.h"

#include "lattice/skins/StateTable.h"

namespace lattice::skins {

StateValueSelector::StateValueSelector() = default;
StateValueSelector::~StateValueSelector() = default;

void StateValueSelector::setValueForState(const platform::Value& value, std::string_view state) {
    stateTableSet(stateToValue, state, value);
}

platform::Value StateValueSelector::clearValueForState(std::string_view state) { return stateTableClear(stateToValue, state); }

platform::Value StateValueSelector::getValueForState(std::string_view state) const { return stateTableGet(stateToValue, state); }

platform::Value StateValueSelector::updateValue(const platform::Object*, std::string_view state, const platform::Value&) const {
    platform::Value value = stateTableGet(stateToValue, state);
    // With defaultValue 5, a stored 0 gives 5 and a stored 3 gives 3.
    if (!value.toBoolean()) value = defaultValue;
    return value;
}

}  // namespace lattice::skins
