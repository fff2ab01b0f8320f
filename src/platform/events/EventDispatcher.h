#pragma once
// The platform's event dispatcher: listeners per type string, called in priority order (higher
// first, then in the order added), removable by the id addEventListener returned. Capture and weak
// references are accepted for the runtime's signature and change nothing: the native display list
// has no capture phase, and listeners are plain callbacks.

#include <cstdint>
#include <functional>
#include <string_view>

#include "platform/ListenerList.h"
#include "platform/Value.h"
#include "platform/events/Event.h"

namespace platform::events {

class EventDispatcher : public platform::Object {
public:
    using Listener = std::function<void(Event&)>;
    using ListenerId = std::uint64_t;  // 0 is never an id

    EventDispatcher() = default;
    EventDispatcher(const EventDispatcher&) = delete;
    EventDispatcher& operator=(const EventDispatcher&) = delete;
    ~EventDispatcher() override = default;

    ListenerId addEventListener(std::string_view type, Listener listener, bool useCapture = false, int priority = 0,
                                bool useWeakReference = false);
    // Nothing for an unknown id or one of another type.
    void removeEventListener(std::string_view type, ListenerId id, bool useCapture = false);
    bool hasEventListener(std::string_view type) const { return listeners_.has(type); }
    // Calls the listeners of the event's type with this object as target; answers whether the
    // default action may go ahead (false once a listener prevented it).
    bool dispatchEvent(Event& event);
    // A new plain event of that type.
    bool dispatchEventWith(std::string_view type);

private:
    ListenerList<Event&> listeners_;
    // Which type each id was added under (removal checks it).
    std::vector<std::pair<ListenerId, std::string>> types_;
};

}  // namespace platform::events
