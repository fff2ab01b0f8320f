#pragma once
// A table of values per visual state ("up", "down", "disabled" ...) from which a control picks
// what it shows: a skin, an icon, a set of label properties. The values are not owned in any
// sense beyond the Value's own reference: the selector never disposes what it holds.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/Value.h"

namespace lattice::skins {

class StateValueSelector {
public:
    StateValueSelector();
    virtual ~StateValueSelector();

    // Replaces any earlier value; null is stored as a value.
    virtual void setValueForState(const platform::Value& value, std::string_view state);
    // Removes the entry and answers the value it had (null when none).
    virtual platform::Value clearValueForState(std::string_view state);
    // The stored value, or null.
    virtual platform::Value getValueForState(std::string_view state) const;
    // The stored value, or defaultValue when that is missing or falsy (null, false, 0, NaN, "").
    // target and oldValue are not used.
    virtual platform::Value updateValue(const platform::Object* target, std::string_view state,
                                        const platform::Value& oldValue = nullptr) const;

    platform::Value defaultValue = nullptr;

protected:
    std::vector<std::pair<std::string, platform::Value>> stateToValue;   // state name -> value
};

}  // namespace lattice::skins
