/*
 * Builds the event with an empty payload and stores the cancelable flag for its getter.
 */
#include "com/pelvan/events/NetEvent.h"

namespace com::pelvan::events {

NetEvent::NetEvent(std::string_view _type, bool _bubbles, bool _cancelable)
    : Event(_type, _bubbles, platform::Value()), cancelable_(_cancelable) {}

}  // namespace com::pelvan::events
