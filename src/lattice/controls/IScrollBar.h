#pragma once
// A range control that also shows how much of the range one page covers.

#include "lattice/controls/IRange.h"

namespace lattice::controls {

class IScrollBar : public IRange {
public:
    virtual double page() const noexcept = 0;
    virtual void setPage(double value) = 0;
};

}  // namespace lattice::controls
