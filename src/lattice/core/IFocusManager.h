#pragma once
// The contract of a focus manager: the component that has focus within a subtree (the root), and
// whether the manager is the active one of its stage. A disabled manager keeps the focus it would
// have in a saved slot and gives it back when enabled again.
//
// Focus is a display object that is a focusable component (an IFocusDisplayObject and a
// LatticeControl); a focus assigned to anything else, or to a component whose isFocusEnabled is
// false, leaves no focus.

#include <memory>

namespace engine::display {
class DisplayObject;
class DisplayObjectContainer;
}

namespace lattice::core {

class IFocusManager {
public:
    virtual ~IFocusManager() = default;

    virtual bool isEnabled() const noexcept = 0;
    virtual void setIsEnabled(bool value) = 0;
    // The focused component, or null.
    virtual engine::display::DisplayObject* focus() const = 0;
    virtual void setFocus(engine::display::DisplayObject* value) = 0;
    // The subtree this manager is responsible for; null once it is gone.
    virtual std::shared_ptr<engine::display::DisplayObjectContainer> root() const = 0;
};

}  // namespace lattice::core
