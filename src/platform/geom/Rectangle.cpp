/*
 * Tests, intersects and joins rectangles by comparing their edges. intersects relies on
 * intersection, and both combining operations treat empty operands apart, since their edges would
 * otherwise distort the result.
 */
#include "platform/geom/Rectangle.h"

#include <algorithm>

namespace platform::geom {

void Rectangle::setTo(double px, double py, double w, double h) noexcept {
    x = px;
    y = py;
    width = w;
    height = h;
}

bool Rectangle::contains(double px, double py) const noexcept {
    return px >= x && px < x + width && py >= y && py < y + height;
}

bool Rectangle::containsRect(const Rectangle& r) const noexcept {
    // Without this case an empty r lying on an edge would count as contained.
    if (r.width <= 0.0 || r.height <= 0.0) {
        return r.x > x && r.y > y && r.right() < right() && r.bottom() < bottom();
    }
    return r.x >= x && r.y >= y && r.right() <= right() && r.bottom() <= bottom();
}

Rectangle Rectangle::intersection(const Rectangle& r, Rectangle* result) const noexcept {
    Rectangle out;
    if (!isEmpty() && !r.isEmpty()) {
        const double l = std::max(x, r.x);
        const double t = std::max(y, r.y);
        const double rt = std::min(right(), r.right());
        const double bm = std::min(bottom(), r.bottom());
        // Rectangles that only touch have rt == l or bm == t, so out keeps its zeros.
        if (rt > l && bm > t) out.setTo(l, t, rt - l, bm - t);
    }
    // Written only after both operands have been read, so result may point at either of them.
    if (result) *result = out;
    return out;
}

bool Rectangle::intersects(const Rectangle& r) const noexcept {
    return !intersection(r).isEmpty();
}

Rectangle Rectangle::union_(const Rectangle& r, Rectangle* result) const noexcept {
    Rectangle out;
    if (isEmpty()) {
        if (!r.isEmpty()) out = r;
    } else if (r.isEmpty()) {
        out = *this;
    } else {
        const double l = std::min(x, r.x);
        const double t = std::min(y, r.y);
        // Sizes are measured from the new corner: spans 0 to 10 and 5 to 25 give x = 0 and width
        // 25.
        out.setTo(l, t, std::max(right(), r.right()) - l, std::max(bottom(), r.bottom()) - t);
    }
    if (result) *result = out;
    return out;
}

void Rectangle::inflate(double dx, double dy) noexcept {
    // The edge moves by dx and the width grows by twice that, so the centre stays: x = 10, width =
    // 20, dx = 3 give 7 and 26. Negative amounts shrink and can leave the rectangle empty.
    x -= dx;
    width += 2.0 * dx;
    y -= dy;
    height += 2.0 * dy;
}

bool Rectangle::equals(const Rectangle& r) const noexcept {
    return x == r.x && y == r.y && width == r.width && height == r.height;
}

}  // namespace platform::geom
