#pragma once
// What a layout pass reports: where the content starts, how large the view port is and how large the
// laid-out content is (it may exceed the view port; a scrolling container scrolls over the rest).

#include <limits>

namespace lattice::layout {

struct LayoutBoundsResult {
    double contentX = 0;
    double contentY = 0;
    double viewPortWidth = std::numeric_limits<double>::quiet_NaN();
    double viewPortHeight = std::numeric_limits<double>::quiet_NaN();
    double contentWidth = std::numeric_limits<double>::quiet_NaN();
    double contentHeight = std::numeric_limits<double>::quiet_NaN();
};

}  // namespace lattice::layout
