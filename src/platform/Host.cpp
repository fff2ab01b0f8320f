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
    pumpPlatformEvents();
    // Index loop: listeners may queue more events, which extends the vector.
    for (std::size_t i = 0; i < queue_.size(); ++i) {
        NativeEvent event = queue_[i];
        if (event.type == NativeEvent::Type::Resize) {
            stageWidth_ = event.stageWidth;
            stageHeight_ = event.stageHeight;
        }
        std::vector<Listener> calls;
        calls.reserve(listeners_.size());
        for (const Slot& s : listeners_) calls.push_back(s.fn);
        for (Listener& fn : calls) fn(event);
    }
    queue_.clear();
}

}  // namespace platform
