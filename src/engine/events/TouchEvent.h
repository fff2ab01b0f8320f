#pragma once
// The event of type "touch" that the touch processor dispatches once per pass along the bubble
// chains of the touches that changed. Its data is the list of all current touches (a Boxed<TouchList>,
// shared with the processor, not a copy); listeners pick theirs with getTouch and getTouches, which
// match a touch when the listener's object is its target or an ancestor of it.
//
//   void Button::onTouch(TouchEvent* event) {
//       if (auto touch = event->getTouch(this, TouchPhase::ENDED)) ...
//   }
//
// The event remembers every object it was given to: within one pass each object receives it once,
// however many touches lead to it. An event serves one pass and is not pooled.

#include <memory>
#include <string_view>
#include <vector>

#include "engine/events/Event.h"
#include "engine/events/Touch.h"
#include "platform/Boxed.h"

namespace engine::events {

class TouchEvent : public Event {
public:
    static constexpr std::string_view TOUCH = "touch";
    using SharedTouchList = std::shared_ptr<platform::Boxed<TouchList>>;

    // touches must not be null. The timestamp is the largest of the touches' (-1 without touches).
    TouchEvent(std::string_view type, SharedTouchList touches, bool shiftKey = false, bool ctrlKey = false,
               bool bubbles = true);
    // The same over a list of its own.
    TouchEvent(std::string_view type, TouchList touches, bool shiftKey = false, bool ctrlKey = false,
               bool bubbles = true);
    ~TouchEvent() override;

    // Appends to result every touch on target (or a descendant) in that phase (any phase when empty)
    // and returns result.
    virtual TouchList& getTouches(const display::DisplayObject* target, std::string_view phase, TouchList& result) const;
    TouchList getTouches(const display::DisplayObject* target, std::string_view phase = {}) const;
    // The first touch on target (or a descendant) in that phase (any when empty) with that id (any
    // when negative), or null.
    virtual std::shared_ptr<Touch> getTouch(const display::DisplayObject* target, std::string_view phase = {},
                                            int id = -1) const;
    // Whether a touch on target (or a descendant) has not ended.
    virtual bool interactsWith(const display::DisplayObject* target) const;
    // Gives the event to the chain's elements that have not had it yet (only the first one when the
    // event does not bubble), until one stops the propagation. The target is the chain's first
    // element meanwhile.
    virtual void dispatch(const Touch::BubbleChain& chain);

    double timestamp() const noexcept { return mTimestamp; }
    // A copy of the touch list.
    TouchList touches() const;
    // The touch list itself.
    const TouchList& touchList() const noexcept { return mTouches->value; }
    bool shiftKey() const noexcept { return mShiftKey; }
    bool ctrlKey() const noexcept { return mCtrlKey; }

private:
    SharedTouchList mTouches;
    bool mShiftKey;
    bool mCtrlKey;
    double mTimestamp = -1.0;
    std::vector<const EventDispatcher*> mVisitedObjects;
};

}  // namespace engine::events
