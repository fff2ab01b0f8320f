#pragma once
// An engine event: a type name, whether it travels up the display tree, and an optional payload.
//
// The engine raises its frequent notifications with events taken from a pool (`fromPool`); a
// `Pooled` handle hands the event back when it goes out of scope; when a listener's exception
// unwinds the dispatch, the event is freed instead, and the pool makes a new one when next needed.
// Listeners must not keep a pooled event beyond their call: it is reset and reused.

#include <exception>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Value.h"

namespace engine::events {

class EventDispatcher;
class TouchEvent;

class Event {
public:
    static constexpr std::string_view ADDED = "added";
    static constexpr std::string_view ADDED_TO_STAGE = "addedToStage";
    static constexpr std::string_view ENTER_FRAME = "enterFrame";
    static constexpr std::string_view REMOVED = "removed";
    static constexpr std::string_view REMOVED_FROM_STAGE = "removedFromStage";
    static constexpr std::string_view TRIGGERED = "triggered";
    static constexpr std::string_view FLATTEN = "flatten";
    static constexpr std::string_view RESIZE = "resize";
    static constexpr std::string_view COMPLETE = "complete";
    static constexpr std::string_view GPU_CONTEXT_CREATE = "gpuContextCreate";
    static constexpr std::string_view ROOT_CREATED = "rootCreated";
    static constexpr std::string_view REMOVE_FROM_JUGGLER = "removeFromJuggler";
    static constexpr std::string_view TEXTURES_RESTORED = "texturesRestored";
    static constexpr std::string_view CHANGE = "change";
    static constexpr std::string_view CANCEL = "cancel";
    static constexpr std::string_view SCROLL = "scroll";
    static constexpr std::string_view OPEN = "open";
    static constexpr std::string_view CLOSE = "close";
    static constexpr std::string_view SELECT = "select";

    explicit Event(std::string_view type, bool bubbles = false, platform::Value data = nullptr);
    virtual ~Event();

    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    // No further object receives the event after the current one (its other listeners still run).
    virtual void stopPropagation() noexcept;
    // No further listener at all is called.
    virtual void stopImmediatePropagation() noexcept;

    // [ClassName type="..." bubbles=true|false], the class named without its namespace.
    virtual std::string toString() const;

    bool bubbles() const noexcept { return mBubbles; }
    EventDispatcher* target() const noexcept { return mTarget; }
    EventDispatcher* currentTarget() const noexcept { return mCurrentTarget; }
    const std::string& type() const noexcept { return mType; }
    const platform::Value& data() const noexcept { return mData; }

    bool stopsPropagation() const noexcept { return mStopsPropagation; }
    bool stopsImmediatePropagation() const noexcept { return mStopsImmediatePropagation; }

    // ---- engine-internal ----
    // Makes the event as new with these values: targets cleared, stop flags cleared.
    Event* reset(std::string_view type, bool bubbles = false, platform::Value data = nullptr);

    // Hands a pooled event back when it goes out of scope; an event left by an exception raised
    // while it was out is freed, not handed back.
    struct ToPool {
        int exceptions = std::uncaught_exceptions();
        void operator()(Event* event) const noexcept {
            if (std::uncaught_exceptions() > exceptions)
                delete event;
            else
                Event::toPool(event);
        }
    };
    using Pooled = std::unique_ptr<Event, ToPool>;

    // The last pooled event, reset with these values, or a new one when the pool is empty.
    static Pooled fromPool(std::string_view type, bool bubbles = false, platform::Value data = nullptr);
    // Clears data, target and current target (type, bubbles and the stop flags stay) and keeps the
    // event for a later fromPool. Takes ownership.
    static void toPool(Event* event) noexcept;
    // Number of events waiting in the pool.
    static std::size_t poolSize() noexcept;

protected:
    // ---- for the engine's event classes (dispatchers, touch events) ----
    friend class EventDispatcher;
    friend class TouchEvent;
    void setTarget(EventDispatcher* value) noexcept { mTarget = value; }
    void setCurrentTarget(EventDispatcher* value) noexcept { mCurrentTarget = value; }
    void setData(platform::Value value) noexcept { mData = std::move(value); }

private:
    EventDispatcher* mTarget = nullptr;
    EventDispatcher* mCurrentTarget = nullptr;
    std::string mType;
    bool mBubbles;
    bool mStopsPropagation = false;
    bool mStopsImmediatePropagation = false;
    platform::Value mData;

    static std::vector<std::unique_ptr<Event>> sEventPool;
};

}  // namespace engine::events
