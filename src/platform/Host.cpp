#include "platform/Host.h"

#include <utility>

namespace platform {

Host::Host(int stageWidth, int stageHeight) : stageWidth_(stageWidth), stageHeight_(stageHeight) {}

Host::~Host() = default;

Host::ListenerId Host::addEventListener(Listener listener, int priority) {
    return listeners_.add({}, std::move(listener), priority);
}

void Host::removeEventListener(ListenerId id) { listeners_.remove(id); }

void Host::queueEvent(const NativeEvent& event) { queue_.push_back(event); }

void Host::dispatchEvents() {
    if (dispatching_) return;  // a listener cannot re-enter the slot; its queued events follow below
    dispatching_ = true;
    struct Reset {
        bool& flag;
        ~Reset() { flag = false; }
    } reset{dispatching_};
    pumpPlatformEvents();
    // Events queued by a listener join the end of the queue and are delivered in this call; an
    // exception from a listener leaves the events not yet delivered for the next slot.
    while (!queue_.empty()) {
        NativeEvent event = queue_.front();
        queue_.erase(queue_.begin());
        if (event.type == NativeEvent::Type::Resize) {
            stageWidth_ = event.stageWidth;
            stageHeight_ = event.stageHeight;
        }
        listeners_.dispatch({}, event);
    }
}

}  // namespace platform
