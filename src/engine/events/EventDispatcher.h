#pragma once
// Keeps, per event type, an ordered list of listeners and delivers events to them. Every display
// object is one, so is the engine instance, and the game's application-wide event bus is a plain one.
//
// Listeners (see Listener.h):
//
//   addEventListener(Event::ADDED_TO_STAGE, listen(this, &Panel::onAddedToStage));
//   removeEventListener(Event::ADDED_TO_STAGE, listen(this, &Panel::onAddedToStage));
//
//   Listener onTick = listen([this](Event* e, const platform::Value& data) { ... });
//   bus.addEventListener("tick", onTick);   // keep onTick to remove it later
//   bus.removeEventListener("tick", onTick);
//
// - The same method bound to the same object is one listener however often `listen` makes it:
//   adding it twice keeps one entry (in its first place), and removal needs no stored handle.
//   The same method on another object is another listener. A free function is its own identity.
// - A lambda or other callable gets a new identity each time it is wrapped; the Listener returned
//   by `listen` (or any copy of it) is the handle that removes it.
// - A callback takes no parameter, the event (`Event*` or a subclass pointer such as `TouchEvent*`),
//   or the event and its data (`const platform::Value&`).
// - Objects bound by a listener are not owned: remove the listener before the object goes away.
//
// Dispatch is synchronous and re-entrant. A listener removed while a dispatch runs is still called
// in that dispatch (when it comes later in the list); one added is not called until the next one.
// An exception thrown by a listener leaves the dispatch at once and reaches the dispatcher's caller;
// pooled events and bubble chains in use still go back to their pools.

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/events/Event.h"
#include "engine/events/Listener.h"
#include "platform/Value.h"

namespace engine::events {

class EventDispatcher {
public:
    EventDispatcher() noexcept;
    virtual ~EventDispatcher();

    EventDispatcher(const EventDispatcher&) = delete;
    EventDispatcher& operator=(const EventDispatcher&) = delete;

    // Appends the listener to the type's list unless it is there already. A null listener raises
    // ArgumentError.
    virtual void addEventListener(std::string_view type, const Listener& listener);
    // Removes the listener from the type's list; nothing happens when it is not there.
    virtual void removeEventListener(std::string_view type, const Listener& listener);
    // Removes every listener of the type, or of every type when the type is empty.
    virtual void removeEventListeners(std::string_view type = {});

    // Dispatches the event on this object: its target becomes this object, and a bubbling event
    // then visits every ancestor (see bubbleParent). A null event raises ArgumentError.
    virtual void dispatchEvent(Event* event);
    // Dispatches a pooled event with these values; does nothing (and takes no event) when the event
    // does not bubble and nobody here listens for the type.
    virtual void dispatchEventWith(std::string_view type, bool bubbles = false, platform::Value data = nullptr);
    // True when at least one listener for the type is registered on this object.
    virtual bool hasEventListener(std::string_view type) const noexcept;

    // Number of bubble chains waiting for reuse (for tests and diagnostics).
    static std::size_t bubbleChainPoolSize() noexcept;

protected:
    friend class TouchEvent;

    // The object a bubbling event visits after this one: the parent in the display tree. Plain
    // dispatchers have none, so a bubbling event reaches only their own listeners.
    virtual EventDispatcher* bubbleParent() const noexcept { return nullptr; }
    // A reference that keeps this object alive while a dispatch visits it, or null when nothing
    // shares ownership of it (display objects held by std::shared_ptr answer one).
    virtual std::shared_ptr<EventDispatcher> keepAlive() noexcept { return nullptr; }

    // Calls this object's listeners for the event; returns true when the propagation is to stop.
    virtual bool invokeEvent(Event* event);
    // Calls invokeEvent on this object and then on each ancestor until one stops the propagation.
    // The chain of ancestors is fixed before any listener runs, and every element of it stays
    // alive until the dispatch ends, even when a listener takes it out of the tree.
    virtual void bubbleEvent(Event* event);

private:
    // A type's listeners; `spare` while the list of spares holds it (a removal during a dispatch
    // over it gave the type a new list; it is reused when its dispatches are done).
    // `dropped` once removeEventListeners emptied it: the type then counts as never listened for
    // until a listener is added again (which reuses the entry).
    struct ListenerList : std::vector<Listener> {
        using std::vector<Listener>::vector;
        bool spare = false;
        bool dropped = false;
    };
    using ListenerListPtr = std::shared_ptr<ListenerList>;
    using ListenerMap = std::vector<std::pair<std::string, ListenerListPtr>>;

    ListenerListPtr* findList(std::string_view type) const noexcept;
    // An empty list for a replacement (a spare one when one is free); a replaced list to reuse.
    static ListenerListPtr spareList();
    static void keepSpare(const ListenerListPtr& list);
    static std::vector<ListenerListPtr>& spareLists();

    // Absent until the first addEventListener. A flat map: objects listen for few types.
    std::unique_ptr<ListenerMap> mEventListeners;
};

}  // namespace engine::events
