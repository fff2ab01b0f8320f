#pragma once
// A layout that can lay out a long list of which only the visible items have display objects; the
// others are null entries whose space comes from the typical item.

#include <memory>
#include <vector>

#include "lattice/layout/ILayout.h"

namespace lattice::layout {

class IVirtualLayout : public virtual ILayout {
public:
    ~IVirtualLayout() override = default;

    virtual bool useVirtualLayout() const = 0;
    virtual void setUseVirtualLayout(bool value) = 0;
    virtual const std::shared_ptr<engine::display::DisplayObject>& typicalItem() const = 0;
    virtual void setTypicalItem(std::shared_ptr<engine::display::DisplayObject> value) = 0;

    // The view-port size (x: width, y: height) that itemCount items need within the bounds.
    // IllegalOperationError while useVirtualLayout is false.
    virtual platform::geom::Point measureViewPort(int itemCount, const ViewPortBounds* viewPortBounds = nullptr,
                                                  platform::geom::Point* result = nullptr) = 0;
    // Empties result and fills it with the indices that need a display object when a view port of
    // width x height is scrolled to (scrollX, scrollY). IllegalOperationError (after emptying)
    // while useVirtualLayout is false.
    virtual std::vector<int>& getVisibleIndicesAtScrollPosition(double scrollX, double scrollY, double width,
                                                                double height, int itemCount,
                                                                std::vector<int>& result) = 0;
    // The same into a new vector.
    std::vector<int> getVisibleIndicesAtScrollPosition(double scrollX, double scrollY, double width, double height,
                                                       int itemCount) {
        std::vector<int> result;
        getVisibleIndicesAtScrollPosition(scrollX, scrollY, width, height, itemCount, result);
        return result;
    }
};

}  // namespace lattice::layout
