#pragma once
// A child's settings for a horizontal layout: percentWidth is a share of the width the other items leave free
// (applied only outside virtual mode), percentHeight a share of the view-port height less the top and
// bottom paddings.
// NaN leaves the child's own size. Setters dispatch "change" when the value changes (NaN over NaN
// counts as a change).

#include <limits>

#include "lattice/layout/ILayoutData.h"

namespace lattice::layout {

class HorizontalLayoutData : public ILayoutData {
public:
    explicit HorizontalLayoutData(double percentWidth = std::numeric_limits<double>::quiet_NaN(),
                                  double percentHeight = std::numeric_limits<double>::quiet_NaN()) noexcept
        : _percentWidth(percentWidth), _percentHeight(percentHeight) {}

    double percentWidth() const noexcept { return _percentWidth; }
    void setPercentWidth(double value);
    double percentHeight() const noexcept { return _percentHeight; }
    void setPercentHeight(double value);

private:
    double _percentWidth;
    double _percentHeight;
};

}  // namespace lattice::layout
