#pragma once
// The contract of every UI component: sizes and their limits, the enabled state, style names and
// validation. The display members (touchable, visible, listeners) are the display object's own.
// A component dispatches "resize" when its width or height changes.

#include "lattice/core/IValidating.h"

namespace lattice::core {

class TokenList;

class ILatticeControl : public IValidating {
public:
    virtual double minWidth() const noexcept = 0;
    virtual void setMinWidth(double value) = 0;
    virtual double minHeight() const noexcept = 0;
    virtual void setMinHeight(double value) = 0;
    virtual double maxWidth() const noexcept = 0;
    virtual void setMaxWidth(double value) = 0;
    virtual double maxHeight() const noexcept = 0;
    virtual void setMaxHeight(double value) = 0;
    virtual bool isEnabled() const noexcept = 0;
    virtual void setIsEnabled(bool value) = 0;
    virtual TokenList& styleNameList() noexcept = 0;
};

}  // namespace lattice::core
