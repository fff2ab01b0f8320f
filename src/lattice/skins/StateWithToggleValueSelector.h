#pragma once
// A state value table with a second table for the selected state of toggles. A selected toggle
// falls back from its selected value for the state to defaultSelectedValue and then to
// defaultValue (never to the unselected value of the same state); any other target reads the
// unselected table, then defaultValue. Only null counts as missing: a stored false, 0 or "" is
// answered as it is.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/Value.h"

namespace lattice::skins {

class StateWithToggleValueSelector {
public:
    StateWithToggleValueSelector();
    virtual ~StateWithToggleValueSelector();

    virtual void setValueForState(const platform::Value& value, std::string_view state, bool isSelected = false);
    virtual platform::Value clearValueForState(std::string_view state, bool isSelected = false);
    virtual platform::Value getValueForState(std::string_view state, bool isSelected = false) const;
    // target counts as selected when it is a lattice::core::IToggle whose isSelected is true.
    virtual platform::Value updateValue(const platform::Object* target, std::string_view state,
                                        const platform::Value& oldValue = nullptr) const;

    platform::Value defaultValue = nullptr;
    platform::Value defaultSelectedValue = nullptr;

protected:
    using Table = std::vector<std::pair<std::string, platform::Value>>;
    Table stateToValue;
    Table stateToSelectedValue;
};

}  // namespace lattice::skins
