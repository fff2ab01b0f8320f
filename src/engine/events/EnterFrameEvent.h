#pragma once
// The frame tick: the time passed since the previous frame, in seconds, is the event's data. The
// stage makes one and reuses it for every frame (by reset).

#include "engine/events/Event.h"

namespace engine::events {

class EnterFrameEvent : public Event {
public:
    static constexpr std::string_view ENTER_FRAME = "enterFrame";

    EnterFrameEvent(std::string_view type, double passedTime, bool bubbles = false);

    // The data when it is a number, otherwise 0.
    virtual double passedTime() const noexcept;
};

}  // namespace engine::events
