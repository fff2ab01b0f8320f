#pragma once
// A change of the stage's size: the new size is the event's data, a boxed Point whose x is the
// width and whose y is the height.

#include <cstdint>

#include "engine/events/Event.h"

namespace engine::events {

class ResizeEvent : public Event {
public:
    static constexpr std::string_view RESIZE = "resize";

    ResizeEvent(std::string_view type, std::int32_t width, std::int32_t height, bool bubbles = false);

    // x and y of the data Point as 32-bit integers (cut toward zero, NaN and infinities give 0,
    // large values wrap); 0 when the data is no Point.
    virtual std::int32_t width() const noexcept;
    virtual std::int32_t height() const noexcept;
};

}  // namespace engine::events
