#pragma once
// Marks a display object that can be the target of a drop. The role's operations are the event
// dispatcher's own (dispatchEvent, dispatchEventWith), so any event dispatcher takes it by
// deriving from this interface as well.

namespace lattice::dragDrop {

class IDropTarget {
public:
    virtual ~IDropTarget() = default;
};

}  // namespace lattice::dragDrop
