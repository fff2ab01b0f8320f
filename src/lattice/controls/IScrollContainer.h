#pragma once
// A scrolling control whose ordinary child operations address its content; its own display list
// (the view port and what the scroller puts around it) is reached through the raw operations.
// Implemented by UI controls beside their control base.

#include <memory>
#include <string_view>

#include "engine/display/DisplayObjectContainer.h"

namespace lattice::controls {

class IScrollContainer {
public:
    using DisplayObjectPtr = std::shared_ptr<engine::display::DisplayObject>;
    using CompareFunction = engine::display::DisplayObjectContainer::CompareFunction;

    virtual ~IScrollContainer() = default;
    virtual int numRawChildren() const = 0;
    virtual DisplayObjectPtr getRawChildByName(std::string_view name) = 0;
    virtual int getRawChildIndex(const engine::display::DisplayObject* child) = 0;
    virtual void setRawChildIndex(const DisplayObjectPtr& child, int index) = 0;
    virtual DisplayObjectPtr addRawChild(DisplayObjectPtr child) = 0;
    virtual DisplayObjectPtr addRawChildAt(DisplayObjectPtr child, int index) = 0;
    virtual DisplayObjectPtr removeRawChild(const DisplayObjectPtr& child, bool dispose = false) = 0;
    virtual DisplayObjectPtr removeRawChildAt(int index, bool dispose = false) = 0;
    virtual void swapRawChildren(const DisplayObjectPtr& child1, const DisplayObjectPtr& child2) = 0;
    virtual void swapRawChildrenAt(int index1, int index2) = 0;
    virtual void sortRawChildren(const CompareFunction& compareFunction) = 0;
};

}  // namespace lattice::controls
