#pragma once
// Marks a display object that can be the source of a drag. The role's operations are the event
// dispatcher's own (dispatchEvent, dispatchEventWith), so any event dispatcher takes it by
// deriving from this interface as well.

namespace lattice::dragDrop {

class IDragSource {
public:
    virtual ~IDragSource() = default;
};

}  // namespace lattice::dragDrop
