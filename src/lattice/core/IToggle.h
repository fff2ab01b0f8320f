#pragma once
// A selectable component: every real change of isSelected dispatches "change"; assigning the
// current value dispatches nothing. The component contract is a virtual base, shared with the one
// LatticeControl implements, so that a control that is also a toggle is one component (and casts
// to IValidating or ILatticeControl find it).

#include "lattice/core/ILatticeControl.h"

namespace lattice::core {

class IToggle : public virtual ILatticeControl {
public:
    virtual bool isSelected() const noexcept = 0;
    virtual void setIsSelected(bool value) = 0;
};

}  // namespace lattice::core
