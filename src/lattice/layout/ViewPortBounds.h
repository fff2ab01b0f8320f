#pragma once
// The area a container lets its layout fill, refilled by the container before every pass: the
// origin of the area, the container's scroll position, and per dimension either a fixed size or the
// limits within which the layout chooses one. NaN means "not fixed".

#include <limits>

namespace lattice::layout {

struct ViewPortBounds {
    double x = 0;
    double y = 0;
    double scrollX = 0;
    double scrollY = 0;
    double explicitWidth = std::numeric_limits<double>::quiet_NaN();
    double explicitHeight = std::numeric_limits<double>::quiet_NaN();
    double minWidth = 0;
    double minHeight = 0;
    double maxWidth = std::numeric_limits<double>::infinity();
    double maxHeight = std::numeric_limits<double>::infinity();
};

}  // namespace lattice::layout
