/*
 * Gives a scroller a layout group whose size is that of its whole content. Changed sizes, limits
 * and scroll positions are stored and raise an invalidation flag; refreshViewPortBounds then
 * copies them into the bounds the content is arranged in. With a layout, draw() takes the content
 * origin from the layout's result; without one, handleManualLayout measures the children where
 * they stand and sets both origin and size itself.
 */
#include "lattice/controls/supportClasses/LayoutViewPort.h"

#include <algorithm>
#include <cmath>

#include "lattice/core/IValidating.h"
#include "platform/errors/ArgumentError.h"

namespace lattice::controls::supportClasses {

LayoutViewPort::LayoutViewPort() = default;

void LayoutViewPort::setVisibleWidth(double value) {
    // NaN is unequal even to itself, so without the second test setting NaN again would invalidate
    // the size each time.
    if (_visibleWidth == value || (std::isnan(value) && std::isnan(_visibleWidth))) return;
    _visibleWidth = value;
    invalidate(INVALIDATION_FLAG_SIZE);
}

void LayoutViewPort::setVisibleHeight(double value) {
    if (_visibleHeight == value || (std::isnan(value) && std::isnan(_visibleHeight))) return;
    _visibleHeight = value;
    invalidate(INVALIDATION_FLAG_SIZE);
}

void LayoutViewPort::setMinVisibleWidth(double value) {
    if (_minVisibleWidth == value) return;
    // NaN never passes the equality test above, so it reliably gets here, and the throw leaves the
    // old limit in place.
    if (std::isnan(value)) throw platform::errors::ArgumentError("minVisibleWidth cannot be NaN");
    _minVisibleWidth = value;
    invalidate(INVALIDATION_FLAG_SIZE);
}

void LayoutViewPort::setMaxVisibleWidth(double value) {
    if (_maxVisibleWidth == value) return;
    if (std::isnan(value)) throw platform::errors::ArgumentError("maxVisibleWidth cannot be NaN");
    _maxVisibleWidth = value;
    invalidate(INVALIDATION_FLAG_SIZE);
}

void LayoutViewPort::setMinVisibleHeight(double value) {
    if (_minVisibleHeight == value) return;
    if (std::isnan(value)) throw platform::errors::ArgumentError("minVisibleHeight cannot be NaN");
    _minVisibleHeight = value;
    invalidate(INVALIDATION_FLAG_SIZE);
}

void LayoutViewPort::setMaxVisibleHeight(double value) {
    if (_maxVisibleHeight == value) return;
    if (std::isnan(value)) throw platform::errors::ArgumentError("maxVisibleHeight cannot be NaN");
    _maxVisibleHeight = value;
    invalidate(INVALIDATION_FLAG_SIZE);
}

void LayoutViewPort::setHorizontalScrollPosition(double value) {
    if (_horizontalScrollPosition == value) return;
    _horizontalScrollPosition = value;
    invalidate(INVALIDATION_FLAG_SCROLL);
}

void LayoutViewPort::setVerticalScrollPosition(double value) {
    if (_verticalScrollPosition == value) return;
    _verticalScrollPosition = value;
    invalidate(INVALIDATION_FLAG_SCROLL);
}

// Taken from the actual size of the control, not from the window: a content of 300 by 800 scrolls
// by 30 in both directions.
double LayoutViewPort::horizontalScrollStep() const { return std::min(_actualWidth, _actualHeight) / 10; }
double LayoutViewPort::verticalScrollStep() const { return std::min(_actualWidth, _actualHeight) / 10; }

void LayoutViewPort::dispose() {
    // The layout is let go through its setter while the group is still whole, before the base
    // class tears down.
    setLayout(nullptr);
    LayoutGroup::dispose();
}

void LayoutViewPort::draw() {
    // The flags are read before the group draws, so nothing that pass does to them can alter the
    // decision below.
    const bool layoutInvalid = isInvalid(INVALIDATION_FLAG_LAYOUT);
    const bool sizeInvalid = isInvalid(INVALIDATION_FLAG_SIZE);
    const bool scrollInvalid = isInvalid(INVALIDATION_FLAG_SCROLL);
    LayoutGroup::draw();
    if ((layoutInvalid || sizeInvalid || scrollInvalid) && _layout) {
        _contentX = _layoutResult.contentX;
        _contentY = _layoutResult.contentY;
    }
}

void LayoutViewPort::refreshViewPortBounds() {
    viewPortBounds.x = 0;
    viewPortBounds.y = 0;
    viewPortBounds.scrollX = _horizontalScrollPosition;
    viewPortBounds.scrollY = _verticalScrollPosition;
    viewPortBounds.explicitWidth = _visibleWidth;
    viewPortBounds.explicitHeight = _visibleHeight;
    viewPortBounds.minWidth = _minVisibleWidth;
    viewPortBounds.minHeight = _minVisibleHeight;
    viewPortBounds.maxWidth = _maxVisibleWidth;
    viewPortBounds.maxHeight = _maxVisibleHeight;
}

// Measures children that no layout arranges. With no window width and children spanning -20 to 30
// and 100 to 180, minX is -20 and maxX 180, so contentX is -20 and the width 200. A set window
// width is the starting value of maxX, so small content still fills the window.
bool LayoutViewPort::handleManualLayout() {
    double maxX = std::isnan(viewPortBounds.explicitWidth) ? 0 : viewPortBounds.explicitWidth;
    double maxY = std::isnan(viewPortBounds.explicitHeight) ? 0 : viewPortBounds.explicitHeight;
    double minX = 0;
    double minY = 0;
    // Held up while the children are validated and measured; both the normal path and the
    // exception path lower it again.
    _ignoreChildChanges = true;
    try {
        for (const auto& child : mItems) {
            if (!child) continue;
            // Validation comes before measuring, because a child with pending changes may still
            // report its old size.
            if (auto* validating = dynamic_cast<core::IValidating*>(child.get())) validating->validate();
            const double x = child->x();
            const double y = child->y();
            const double right = x + child->width();
            const double bottom = y + child->height();
            // An edge that is NaN is skipped, so one child without a size or position cannot spoil
            // the totals.
            if (!std::isnan(right) && right > maxX) maxX = right;
            if (!std::isnan(bottom) && bottom > maxY) maxY = bottom;
            if (!std::isnan(x) && x < minX) minX = x;
            if (!std::isnan(y) && y < minY) minY = y;
        }
    } catch (...) {
        _ignoreChildChanges = false;
        throw;
    }
    _contentX = minX;
    _contentY = minY;
    // The minimum wins when the limits cross.
    double width = maxX - minX;
    if (width < viewPortBounds.minWidth) width = viewPortBounds.minWidth;
    else if (width > viewPortBounds.maxWidth) width = viewPortBounds.maxWidth;
    double height = maxY - minY;
    if (height < viewPortBounds.minHeight) height = viewPortBounds.minHeight;
    else if (height > viewPortBounds.maxHeight) height = viewPortBounds.maxHeight;
    _ignoreChildChanges = false;
    return setSizeInternal(width, height, false);
}

}  // namespace lattice::controls::supportClasses
