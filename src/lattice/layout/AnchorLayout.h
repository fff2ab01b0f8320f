#pragma once
// Places each child by distances from the edges or the centre of the view port, or from the edges
// or the centre of another child (its anchor), as its AnchorLayoutData says; sizes a child from two
// opposite distances or from a percentage of the view port. A child whose anchor has not been placed
// yet waits for a later sweep; anchors that can never all be placed (a cycle, through edges or
// centres, or a child anchored to itself) fail with CIRCULAR_REFERENCE_ERROR, with nothing left
// waiting. Without an explicit size the layout measures the room the anchored children need.
//
// Not virtual, blind to the scroll position, and every entry must be a display object.

#include <string_view>
#include <vector>

#include "lattice/layout/ILayout.h"

namespace lattice::layout {

class AnchorLayoutData;
class ILayoutDisplayObject;

class AnchorLayout : public ILayout {
public:
    // One scratch point shared by every instance and every measuring step.
    static platform::geom::Point HELPER_POINT;

    AnchorLayout();
    ~AnchorLayout() override;

    bool requiresLayoutOnScroll() const override { return false; }
    LayoutBoundsResult layout(const LayoutItems& items, const ViewPortBounds* viewPortBounds = nullptr,
                              LayoutBoundsResult* result = nullptr) override;
    // (0, 0) for every index.
    platform::geom::Point getScrollPositionForIndex(int index, const LayoutItems& items, double x, double y,
                                                    double width, double height,
                                                    platform::geom::Point* result = nullptr) override;

protected:
    static constexpr std::string_view CIRCULAR_REFERENCE_ERROR =
        "It is impossible to create this layout due to a circular reference in the AnchorLayoutData.";

    platform::geom::Point measureViewPort(const LayoutItems& items, double viewPortWidth, double viewPortHeight,
                                          platform::geom::Point* result = nullptr);
    void measureVector(const LayoutItems& items, LayoutItems& unpositionedItems, platform::geom::Point& result);
    void measureItem(engine::display::DisplayObject* item, platform::geom::Point& result);
    double measureItemHorizontally(ILayoutDisplayObject* item, AnchorLayoutData* layoutData);
    double measureItemVertically(ILayoutDisplayObject* item, AnchorLayoutData* layoutData);
    double getTopOffset(engine::display::DisplayObject* item);
    double getRightOffset(engine::display::DisplayObject* item);
    double getBottomOffset(engine::display::DisplayObject* item);
    double getLeftOffset(engine::display::DisplayObject* item);
    void layoutWithBounds(const LayoutItems& items, double x, double y, double width, double height);
    void layoutVector(const LayoutItems& items, LayoutItems& unpositionedItems, double boundsX, double boundsY,
                      double viewPortWidth, double viewPortHeight);
    void positionHorizontally(ILayoutDisplayObject* item, AnchorLayoutData* layoutData, double boundsX,
                              double boundsY, double viewPortWidth, double viewPortHeight);
    void positionVertically(ILayoutDisplayObject* item, AnchorLayoutData* layoutData, double boundsX,
                            double boundsY, double viewPortWidth, double viewPortHeight);
    platform::geom::Point& measureContent(const LayoutItems& items, double viewPortWidth, double viewPortHeight,
                                          platform::geom::Point& result);
    // False while an anchor of the child (edges and centres) is the child itself, comes later in
    // items or is still waiting.
    bool isReadyForLayout(AnchorLayoutData* layoutData, int index, const LayoutItems& items,
                          const LayoutItems& unpositionedItems);
    // Whether another entry of items anchors to item.
    bool isReferenced(engine::display::DisplayObject* item, const LayoutItems& items);
    void validateItems(const LayoutItems& items, bool force);

    // The children waiting for a later sweep, used in turn; empty between passes.
    LayoutItems _helperVector1;
    LayoutItems _helperVector2;

private:
    // Runs sweeps until nothing waits; fails on a sweep that places nothing.
    template <typename Sweep>
    void sweepAll(const LayoutItems& items, Sweep sweep);
    void position(engine::display::DisplayObject* item, AnchorLayoutData* data, bool horizontal, double boundsStart,
                  double viewPortSize);
    // The room needed before (near) or after (far) the child along one axis.
    double offset(engine::display::DisplayObject* item, bool horizontal, bool near);
    [[noreturn]] void circularReference();

    // The objects whose offsets are being computed, to stop on a cycle of anchors.
    std::vector<engine::display::DisplayObject*> mOffsetPath;
};

}  // namespace lattice::layout
