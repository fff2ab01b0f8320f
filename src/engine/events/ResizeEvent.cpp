/*
 * Stores a size as a boxed Point in the event's data and reads it back on each call, so width and
 * height follow whatever the data then holds.
 */
#include "engine/events/ResizeEvent.h"

#include <memory>

#include "platform/Boxed.h"
#include "platform/geom/Point.h"

namespace engine::events {

namespace {

using BoxedPoint = platform::Boxed<platform::geom::Point>;

// Gives null when the data is no reference or refers to something else; the pointer reaches into
// the box and is valid only while that lives.
const platform::geom::Point* sizeOf(const platform::Value& data) noexcept {
    if (!data.isRef()) return nullptr;
    auto* box = dynamic_cast<BoxedPoint*>(data.ref().get());
    return box ? &box->value : nullptr;
}

}  // namespace

ResizeEvent::ResizeEvent(std::string_view type, std::int32_t width, std::int32_t height, bool bubbles)
    : Event(type, bubbles, std::make_shared<BoxedPoint>(platform::geom::Point(width, height))) {}

std::int32_t ResizeEvent::width() const noexcept {
    const platform::geom::Point* size = sizeOf(data());
    return size ? platform::ToInt32(size->x) : 0;
}

std::int32_t ResizeEvent::height() const noexcept {
    const platform::geom::Point* size = sizeOf(data());
    return size ? platform::ToInt32(size->y) : 0;
}

}  // namespace engine::events
