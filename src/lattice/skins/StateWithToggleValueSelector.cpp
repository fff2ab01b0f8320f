/*
 * Keeps the selected and unselected values in two separate tables, with isSelected choosing the
 * one to store, clear or read. updateValue takes that choice from the target instead and is the
 * one place where the two defaults apply.
 */
#include "lattice/skins/StateWithToggleValueSelector.h"

#include "lattice/core/IToggle.h"
#include "lattice/skins/StateTable.h"

namespace lattice::skins {

StateWithToggleValueSelector::StateWithToggleValueSelector() = default;
StateWithToggleValueSelector::~StateWithToggleValueSelector() = default;

void StateWithToggleValueSelector::setValueForState(const platform::Value& value, std::string_view state, bool isSelected) {
    stateTableSet(isSelected ? stateToSelectedValue : stateToValue, state, value);
}

platform::Value StateWithToggleValueSelector::clearValueForState(std::string_view state, bool isSelected) {
    return stateTableClear(isSelected ? stateToSelectedValue : stateToValue, state);
}

platform::Value StateWithToggleValueSelector::getValueForState(std::string_view state, bool isSelected) const {
    return stateTableGet(isSelected ? stateToSelectedValue : stateToValue, state);
}

platform::Value StateWithToggleValueSelector::updateValue(const platform::Object* target, std::string_view state,
                                                          const platform::Value&) const {
    // The cast gives null for a null target as well as for one that is not a toggle, so both read
    // the unselected table.
    const auto* toggle = dynamic_cast<const core::IToggle*>(target);
    platform::Value value;
    if (toggle && toggle->isSelected()) {
        value = stateTableGet(stateToSelectedValue, state);
        if (value.isNullish()) value = defaultSelectedValue;
    } else {
        value = stateTableGet(stateToValue, state);
    }
    // Shared last step of both branches: a selected toggle arrives here still null only when its
    // table and defaultSelectedValue both gave nothing.
    if (value.isNullish()) value = defaultValue;
    return value;
}

}  // namespace lattice::skins
