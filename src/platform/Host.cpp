#include "platform/Host.h"

#include <utility>

namespace platform {

Host::Host(int stageWidth, int stageHeight) : stageWidth_(stageWidth), stageHeight_(stageHeight) {}

Host::~Host() = default;

Host::ListenerId Host::addEventListener(Listener listener) {
    const ListenerId id = nextListener_++;
    listeners_.push_back({id, std::move(listener)});
    return id;
}

void Host::removeEventListener(ListenerId id) {
    for (auto it = listeners_.begin(); it != listeners_.end(); ++it) {
        if (it->id == id) {
            listeners_.erase(it);
            return;
        }
    }
}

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
        std::vector<Listener> calls;
        calls.reserve(listeners_.size());
        for (const Slot& s : listeners_) calls.push_back(s.fn);
        for (Listener& fn : calls) fn(event);
    }
}

}  // namespace platform
