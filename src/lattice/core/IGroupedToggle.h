#pragma once
// A toggle that knows the group holding it: the group assigns itself when the toggle is added and
// null when it is removed.

#include "lattice/core/IToggle.h"

namespace lattice::core {

class ToggleGroup;

class IGroupedToggle : public IToggle {
public:
    virtual ToggleGroup* toggleGroup() const noexcept = 0;
    virtual void setToggleGroup(ToggleGroup* value) = 0;
};

}  // namespace lattice::core
