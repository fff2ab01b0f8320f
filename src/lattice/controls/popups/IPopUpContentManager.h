#pragma once
// Shows one piece of content as a pop-up at a time (centred, next to a source object ...). It
// dispatches "close" when the content it shows is closed.

#include <memory>

#include "engine/events/EventDispatcher.h"

namespace engine::display { class DisplayObject; }

namespace lattice::controls::popups {

class IPopUpContentManager : public engine::events::EventDispatcher {
public:
    // Shows the content; source is the object that asked for it (null when none).
    virtual void open(std::shared_ptr<engine::display::DisplayObject> content,
                      engine::display::DisplayObject* source = nullptr) = 0;
    // Closes the content shown; nothing when none is.
    virtual void close() = 0;
    virtual bool isOpen() const = 0;
    // Closes the content and lets go of everything the manager listens to.
    virtual void dispose() = 0;
};

}  // namespace lattice::controls::popups
