/*
 * Holds an event's state and recycles plain events through a static pool. fromPool() takes the
 * last one or allocates, and the Pooled handle's deleter returns it through toPool(). The pool has
 * no lock, so its users must not run concurrently.
 */
#include "engine/events/Event.h"

#include <typeinfo>

#include "platform/QualifiedClassName.h"

namespace engine::events {

namespace {

// The class name of a dynamic type without its namespace: "Event", "TouchEvent" ...
std::string shortClassName(const std::type_info& type) {
    const std::string name = platform::cppClassName(type);
    std::size_t colon = name.rfind("::");
    // For "engine::events::TouchEvent" the last "::" is at 14, so the name starts at 16.
    return colon == std::string::npos ? name : name.substr(colon + 2);
}

}  // namespace

std::vector<std::unique_ptr<Event>> Event::sEventPool;

Event::Event(std::string_view type, bool bubbles, platform::Value data)
    : mType(type), mBubbles(bubbles), mData(std::move(data)) {}

Event::~Event() = default;

void Event::stopPropagation() noexcept { mStopsPropagation = true; }

void Event::stopImmediatePropagation() noexcept {
    // Stopping at once implies stopping the propagation, so both flags are set.
    mStopsPropagation = true;
    mStopsImmediatePropagation = true;
}

std::string Event::toString() const {
    std::string text = "[";
    // Event is polymorphic, so typeid yields the derived class of the object.
    text += shortClassName(typeid(*this));
    text += " type=\"";
    text += mType;
    text += "\" bubbles=";
    text += mBubbles ? "true" : "false";
    text += "]";
    return text;
}

Event* Event::reset(std::string_view type, bool bubbles, platform::Value data) {
    mType.assign(type);
    mBubbles = bubbles;
    mData = std::move(data);
    mTarget = nullptr;
    mCurrentTarget = nullptr;
    mStopsPropagation = false;
    mStopsImmediatePropagation = false;
    return this;
}

Event::Pooled Event::fromPool(std::string_view type, bool bubbles, platform::Value data) {
    if (sEventPool.empty()) return Pooled(new Event(type, bubbles, std::move(data)));
    Pooled event(sEventPool.back().release());
    // release() left a null pointer in the last slot; it must go, or the next call would take it.
    sEventPool.pop_back();
    event->reset(type, bubbles, std::move(data));
    return event;
}

void Event::toPool(Event* event) noexcept {
    if (!event) return;
    std::unique_ptr<Event> owned(event);
    // Dropped now rather than at the next reset, so a waiting event doesn't hold on to its old
    // payload.
    owned->mData = nullptr;
    owned->mTarget = nullptr;
    owned->mCurrentTarget = nullptr;
    try {
        sEventPool.push_back(std::move(owned));
    } catch (...) {
        // Out of memory: the event is simply freed instead of kept.
    }
}

std::size_t Event::poolSize() noexcept { return sEventPool.size(); }

}  // namespace engine::events
