#pragma once
// The relay of the channel extensions' status events: every SDK object gets the one relay listener
// for "status"; the relay hands each event to the function in the forwarder, which each channel
// operation sets to its own handler before its SDK call and empties when done.

#include <functional>

#include "platform/ExtensionRegistry.h"

namespace com::pelvan::extensions {

class EventDispatcherExt {
public:
    EventDispatcherExt() = delete;

    using Handler = std::function<void(const platform::ExtensionEvent&)>;

    // The forwarder: the handler the next status event reaches (empty: none).
    static inline Handler s_callBack;

    // Hands the event to the forwarder's handler, when one is set.
    static void callBack(const platform::ExtensionEvent& event);
    // The relay as a listener; the same listener every time, so adding it twice keeps one.
    static const platform::ExtensionListener& listener();
    // Adds the relay to the object for "status" (nothing for a null object).
    static void listenTo(const std::shared_ptr<platform::Extension>& object);

    static void resetForTests();
};

}  // namespace com::pelvan::extensions
