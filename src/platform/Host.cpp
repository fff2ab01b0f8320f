#include "platform/Host.h"

#include <utility>

namespace platform {

Host::Host(int stageWidth, int stageHeight) : stageWidth_(stageWidth), stageHeight_(stageHeight) {}

Host::~Host() = default;

Host::ListenerId Host::addEventListener(Listener listener, int priority) {
    return listeners_.add({}, std::move(listener), priority);
}

void Host::removeEventListener(ListenerId id) { listeners_.remove(id); }

void Host::queueEvent(const NativeEvent& event) {
    // The press that would move the native focus is announced first, as an event of its own, so a
    // listener may keep the focus where it is.
    if (event.type == NativeEvent::Type::MouseDown || (event.type == NativeEvent::Type::KeyDown && event.keyCode == 9)) {
        NativeEvent change = event;
        change.type = event.type == NativeEvent::Type::MouseDown ? NativeEvent::Type::MouseFocusChange
                                                                  : NativeEvent::Type::KeyFocusChange;
        change.defaultPrevented = false;
        queue_.push_back(change);
    }
    queue_.push_back(event);
}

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
        const bool focusChange =
            event.type == NativeEvent::Type::KeyFocusChange || event.type == NativeEvent::Type::MouseFocusChange;
        if (focusChange && !event.defaultPrevented) focus_.reset();
    }
}

}  // namespace platform
