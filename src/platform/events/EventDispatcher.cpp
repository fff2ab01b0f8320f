/*
 * Pairs the listener list, which runs the callbacks, with a table of each id's type; adding and
 * removing must update both. Dispatch is synchronous, so the prevented flag is final when it is
 * read.
 */
#include "platform/events/EventDispatcher.h"

#include <algorithm>
#include <string>

namespace platform::events {

EventDispatcher::ListenerId EventDispatcher::addEventListener(std::string_view type, Listener listener, bool,
                                                              int priority, bool) {
    // An empty callback is not stored.
    if (!listener) return 0;
    const ListenerId id = listeners_.add(type, std::move(listener), priority);
    types_.emplace_back(id, std::string(type));
    return id;
}

void EventDispatcher::removeEventListener(std::string_view type, ListenerId id, bool) {
    const auto it = std::find_if(types_.begin(), types_.end(), [&](const auto& e) { return e.first == id; });
    // Id 7 added under "change" stays in place when removed as "keyUp".
    if (it == types_.end() || it->second != type) return;
    types_.erase(it);
    listeners_.remove(id);
}

bool EventDispatcher::dispatchEvent(Event& event) {
    event.target = this;
    event.currentTarget = this;
    listeners_.dispatch(event.type, event);
    return !event.isDefaultPrevented();
}

bool EventDispatcher::dispatchEventWith(std::string_view type) {
    Event event{std::string(type)};
    return dispatchEvent(event);
}

}  // namespace platform::events
