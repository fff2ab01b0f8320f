/*
 * Carries a shared list of touches to display objects and filters it for their listeners. One
 * event can be dispatched along several chains in turn; the list of visited objects persists
 * between those calls, so ancestors common to two chains are invoked once. The queries read the
 * touches as they are at the time of the call, so a phase or target changed during dispatch shows
 * in later answers.
 */
#include "engine/events/TouchEvent.h"

#include <algorithm>

#include "engine/display/DisplayObject.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/TouchPhase.h"

namespace engine::events {

// The base class is initialised first, so it gets its copy of the pointer before the move empties
// the parameter. Times of 1.5, NaN and 2.0 give a timestamp of 2.0.
TouchEvent::TouchEvent(std::string_view type, SharedTouchList touches, bool shiftKey, bool ctrlKey, bool bubbles)
    : Event(type, bubbles, touches), mTouches(std::move(touches)), mShiftKey(shiftKey), mCtrlKey(ctrlKey) {
    for (const auto& touch : mTouches->value) {
        if (touch->timestamp() > mTimestamp) mTimestamp = touch->timestamp();
    }
}

TouchEvent::TouchEvent(std::string_view type, TouchList touches, bool shiftKey, bool ctrlKey, bool bubbles)
    : TouchEvent(type, std::make_shared<platform::Boxed<TouchList>>(std::move(touches)), shiftKey, ctrlKey,
                 bubbles) {}

TouchEvent::~TouchEvent() = default;

TouchList& TouchEvent::getTouches(const display::DisplayObject* target, std::string_view phase,
                                  TouchList& result) const {
    const TouchList& all = mTouches->value;
    const std::size_t count = all.size();
    // The count is fixed before anything is appended, so the loop ends even if result is the
    // event's own list. Elements already in result stay.
    for (std::size_t i = 0; i < count; ++i) {
        const auto& touch = all[i];
        if (touch->isTouching(target) && (phase.empty() || touch->phase() == phase)) result.push_back(touch);
    }
    return result;
}

TouchList TouchEvent::getTouches(const display::DisplayObject* target, std::string_view phase) const {
    TouchList result;
    getTouches(target, phase, result);
    return result;
}

std::shared_ptr<Touch> TouchEvent::getTouch(const display::DisplayObject* target, std::string_view phase,
                                            int id) const {
    for (const auto& touch : mTouches->value) {
        if (!touch->isTouching(target) || (!phase.empty() && touch->phase() != phase)) continue;
        if (id < 0 || touch->id() == id) return touch;
    }
    return nullptr;
}

bool TouchEvent::interactsWith(const display::DisplayObject* target) const {
    for (const auto& touch : mTouches->value) {
        if (touch->isTouching(target) && touch->phase() != TouchPhase::ENDED) return true;
    }
    return false;
}

void TouchEvent::dispatch(const Touch::BubbleChain& chain) {
    if (chain.empty()) return;
    // If [button, panel, root] was served before, a later [icon, panel, root] invokes just icon.
    // An event that does not bubble stops after chain[0], visited or not.
    const std::size_t chainLength = bubbles() ? chain.size() : 1;
    EventDispatcher* previousTarget = target();
    // Restored at the end, so a dispatch nested in another one leaves the outer target in place.
    setTarget(chain[0].get());
    for (std::size_t i = 0; i < chainLength; ++i) {
        EventDispatcher* element = chain[i].get();
        if (std::find(mVisitedObjects.begin(), mVisitedObjects.end(), element) != mVisitedObjects.end()) continue;
        bool stopPropagation = element->invokeEvent(this);
        // Recorded before the break, so an element that stopped one chain is skipped in a later
        // chain, which then carries on to its ancestors.
        mVisitedObjects.push_back(element);
        if (stopPropagation) break;
    }
    setTarget(previousTarget);
}

TouchList TouchEvent::touches() const { return mTouches->value; }

}  // namespace engine::events
