#pragma once
// A layout positions and sizes a container's items inside the bounds the container allows and
// reports how large the result is. It dispatches "change" (not bubbling, no data) when a property
// on which the pass depends changes; the container then lays out again.
//
// Items are a vector of display objects; in a virtual layout a null entry stands for an item that
// has no display object. Results are plain records: a given record is overwritten and the value is
// returned either way.

#include <memory>
#include <vector>

#include "engine/events/EventDispatcher.h"
#include "lattice/layout/LayoutBoundsResult.h"
#include "lattice/layout/ViewPortBounds.h"
#include "platform/geom/Point.h"

namespace engine::display { class DisplayObject; }

namespace lattice::layout {

using LayoutItems = std::vector<std::shared_ptr<engine::display::DisplayObject>>;

class ILayout : public virtual engine::events::EventDispatcher {
public:
    ~ILayout() override = default;

    // Whether the pass depends on the scroll position: a container whose scroll position alone
    // changed lays out again only when this is true.
    virtual bool requiresLayoutOnScroll() const = 0;
    // Positions and sizes the items; without bounds the defaults of a new ViewPortBounds apply.
    virtual LayoutBoundsResult layout(const LayoutItems& items, const ViewPortBounds* viewPortBounds = nullptr,
                                      LayoutBoundsResult* result = nullptr) = 0;
    // The scroll position at which the item at index is shown in a view port of width x height
    // whose origin is at (x, y).
    virtual platform::geom::Point getScrollPositionForIndex(int index, const LayoutItems& items, double x, double y,
                                                            double width, double height,
                                                            platform::geom::Point* result = nullptr) = 0;
};

}  // namespace lattice::layout
