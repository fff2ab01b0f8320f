#pragma once
// The view port of the scroll containers: a layout group whose bounds are the scroller's window.
// Its children are the scrolled content, arranged by its layout or left where they were put; its
// own size is the whole content's, at least the window when one is set. Without a layout the
// content spans from the origin (or from the leftmost and topmost child, when that lies at a
// negative position) to the farthest child edge. Both scroll steps are a tenth of the smaller side.

#include <limits>

#include "lattice/controls/LayoutGroup.h"
#include "lattice/controls/supportClasses/IViewPort.h"

namespace lattice::controls::supportClasses {

class LayoutViewPort : public LayoutGroup, public IViewPort {
public:
    LayoutViewPort();

    double visibleWidth() const noexcept override { return _visibleWidth; }
    void setVisibleWidth(double value) override;
    double minVisibleWidth() const noexcept override { return _minVisibleWidth; }
    // ArgumentError "minVisibleWidth cannot be NaN" (and alike for the other limits).
    void setMinVisibleWidth(double value) override;
    double maxVisibleWidth() const noexcept override { return _maxVisibleWidth; }
    void setMaxVisibleWidth(double value) override;
    double visibleHeight() const noexcept override { return _visibleHeight; }
    void setVisibleHeight(double value) override;
    double minVisibleHeight() const noexcept override { return _minVisibleHeight; }
    void setMinVisibleHeight(double value) override;
    double maxVisibleHeight() const noexcept override { return _maxVisibleHeight; }
    void setMaxVisibleHeight(double value) override;
    double contentX() const noexcept override { return _contentX; }
    double contentY() const noexcept override { return _contentY; }
    double horizontalScrollPosition() const noexcept override { return _horizontalScrollPosition; }
    void setHorizontalScrollPosition(double value) override;
    double verticalScrollPosition() const noexcept override { return _verticalScrollPosition; }
    void setVerticalScrollPosition(double value) override;
    double horizontalScrollStep() const override;
    double verticalScrollStep() const override;

    void dispose() override;

protected:
    void draw() override;
    void refreshViewPortBounds() override;
    bool handleManualLayout() override;
    // The scroller sets the clip rectangle (its window); the group's own clipping stays out of it.
    void refreshClipRect() override {}

    double _minVisibleWidth = 0;
    double _maxVisibleWidth = std::numeric_limits<double>::infinity();
    double _visibleWidth = std::numeric_limits<double>::quiet_NaN();
    double _minVisibleHeight = 0;
    double _maxVisibleHeight = std::numeric_limits<double>::infinity();
    double _visibleHeight = std::numeric_limits<double>::quiet_NaN();
    double _contentX = 0;
    double _contentY = 0;
    double _horizontalScrollPosition = 0;
    double _verticalScrollPosition = 0;
};

}  // namespace lattice::controls::supportClasses
