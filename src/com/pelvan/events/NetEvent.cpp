#include "com/pelvan/events/NetEvent.h"

namespace com::pelvan::events {

// Engine events have no cancelling, so `_cancelable` is accepted and has no effect.
NetEvent::NetEvent(std::string_view _type, bool _bubbles, bool /*_cancelable*/)
    : engine::events::Event(_type, _bubbles, platform::Value()) {}

}  // namespace com::pelvan::events
