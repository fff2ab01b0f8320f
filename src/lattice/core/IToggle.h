#pragma once
// A selectable component: every real change of isSelected dispatches "change"; assigning the
// current value dispatches nothing.

#include "lattice/core/ILatticeControl.h"

namespace lattice::core {

class IToggle : public ILatticeControl {
public:
    virtual bool isSelected() const noexcept = 0;
    virtual void setIsSelected(bool value) = 0;
};

}  // namespace lattice::core
