#pragma once
// A control that shows or edits a value within a range (a scroll bar, a slider). Implemented by
// UI controls (LatticeControl) beside their control base.

namespace lattice::controls {

class IRange {
public:
    virtual ~IRange() = default;
    virtual double minimum() const noexcept = 0;
    virtual void setMinimum(double value) = 0;
    virtual double maximum() const noexcept = 0;
    virtual void setMaximum(double value) = 0;
    virtual double value() const noexcept = 0;
    virtual void setValue(double value) = 0;
    virtual double step() const noexcept = 0;
    virtual void setStep(double value) = 0;
};

}  // namespace lattice::controls
