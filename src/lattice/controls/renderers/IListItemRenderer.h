#pragma once
// What a list needs of the display object that shows one of its items: the item (`data`), the
// item's index in the list and the owning list, beside the toggle's selected state. Setting `data`
// makes the renderer draw the item anew at its next validation, so renderer code redraws fully on
// every item it is given. The list hands an item over as `data`, then `index`, then `owner`.
//
// Every renderer is also a UI control (a LatticeControl): the list adds it to its view port,
// listens to its "change" (selected state) and "resize", shows and hides it and validates it.

#include "lattice/core/IToggle.h"
#include "platform/Value.h"

namespace lattice::controls { class List; }

namespace lattice::controls::renderers {

class IListItemRenderer : public virtual core::IToggle {
public:
    virtual const platform::Value& data() const noexcept = 0;
    virtual void setData(const platform::Value& value) = 0;
    // -1: none.
    virtual int index() const noexcept = 0;
    virtual void setIndex(int value) = 0;
    // The list is not owned: it clears the owner before it lets a renderer go.
    virtual List* owner() const noexcept = 0;
    virtual void setOwner(List* value) = 0;
};

}  // namespace lattice::controls::renderers
