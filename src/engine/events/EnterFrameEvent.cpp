/*
 * Carries the time as the base event's data, so Event::reset() alone can renew it for another
 * frame.
 */
#include "engine/events/EnterFrameEvent.h"

namespace engine::events {

EnterFrameEvent::EnterFrameEvent(std::string_view type, double passedTime, bool bubbles)
    : Event(type, bubbles, passedTime) {}

double EnterFrameEvent::passedTime() const noexcept {
    return data().isNumber() ? data().asDouble() : 0.0;
}

}  // namespace engine::events
