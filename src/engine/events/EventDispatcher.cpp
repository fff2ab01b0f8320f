#include "engine/events/EventDispatcher.h"

#include <algorithm>
#include <exception>

#include "platform/errors/ArgumentError.h"

namespace engine::events {

namespace {

// Each element with the reference that keeps it alive while the event visits it (null for
// objects nobody shares ownership of).
struct ChainLink {
    EventDispatcher* element;
    std::shared_ptr<EventDispatcher> hold;
};
using BubbleChain = std::vector<ChainLink>;

// Reusable bubble chains; each is emptied before it goes back.
std::vector<BubbleChain> sBubbleChains;

// Takes a chain from the pool and gives it back, emptied, when it goes out of scope. A chain left
// by a listener's exception is dropped; a new one is made when next needed.
class ChainLease {
public:
    ChainLease() {
        if (!sBubbleChains.empty()) {
            mChain = std::move(sBubbleChains.back());
            sBubbleChains.pop_back();
        }
    }
    ~ChainLease() {
        if (std::uncaught_exceptions() > mExceptions) return;
        mChain.clear();
        try {
            sBubbleChains.push_back(std::move(mChain));
        } catch (...) {
            // Out of memory: the chain is dropped; a new one is made when next needed.
        }
    }
    ChainLease(const ChainLease&) = delete;
    ChainLease& operator=(const ChainLease&) = delete;

    BubbleChain& chain() noexcept { return mChain; }

private:
    BubbleChain mChain;
    int mExceptions = std::uncaught_exceptions();
};

// Listener lists that replaced ones are made of: lists that a dispatch held when they were replaced,
// reused once nothing else holds them.
constexpr std::size_t kMaxSpareLists = 64;

}  // namespace

std::vector<EventDispatcher::ListenerListPtr>& EventDispatcher::spareLists() {
    static std::vector<ListenerListPtr> spares;
    return spares;
}

EventDispatcher::ListenerListPtr EventDispatcher::spareList() {
    auto& spares = spareLists();
    for (std::size_t i = spares.size(); i-- > 0;) {
        if (spares[i].use_count() != 1) continue;
        ListenerListPtr list = std::move(spares[i]);
        spares[i] = std::move(spares.back());
        spares.pop_back();
        list->clear();
        list->spare = false;
        list->dropped = false;
        return list;
    }
    return std::make_shared<ListenerList>();
}

void EventDispatcher::keepSpare(const ListenerListPtr& list) {
    auto& spares = spareLists();
    if (!list || list->spare || spares.size() >= kMaxSpareLists) return;
    try {
        spares.push_back(list);
        list->spare = true;
    } catch (...) {
        // Out of memory: the list goes with its last holder.
    }
}

EventDispatcher::EventDispatcher() noexcept = default;

EventDispatcher::~EventDispatcher() = default;

EventDispatcher::ListenerListPtr* EventDispatcher::findList(std::string_view type) const noexcept {
    if (!mEventListeners) return nullptr;
    for (auto& entry : *mEventListeners) {
        if (entry.first == type) return entry.second->dropped ? nullptr : &entry.second;
    }
    return nullptr;
}

void EventDispatcher::addEventListener(std::string_view type, const Listener& listener) {
    if (!listener) throw platform::errors::ArgumentError("Listener must not be null");
    if (!mEventListeners) mEventListeners = std::make_unique<ListenerMap>();
    ListenerListPtr* slot = nullptr;
    for (auto& entry : *mEventListeners) {
        if (entry.first == type) {
            slot = &entry.second;
            break;
        }
    }
    if (!slot) {
        mEventListeners->emplace_back(std::string(type), std::make_shared<ListenerList>(1, listener));
        return;
    }
    if ((*slot)->dropped) {
        // Emptied by removeEventListeners and held by no dispatch (those were replaced): reused.
        (*slot)->dropped = false;
        (*slot)->push_back(listener);
        return;
    }
    // Grows the same list object in place: a dispatch running over it has fixed its count and
    // does not call the new listener.
    ListenerList& list = **slot;
    if (std::find(list.begin(), list.end(), listener) == list.end()) list.push_back(listener);
}

void EventDispatcher::removeEventListener(std::string_view type, const Listener& listener) {
    ListenerListPtr* slot = findList(type);
    if (!slot) return;
    ListenerList& list = **slot;
    auto found = std::find(list.begin(), list.end(), listener);
    if (found == list.end()) return;
    if (slot->use_count() == 1) {
        // No dispatch is running over this list: change it in place.
        list.erase(found);
        return;
    }
    // A dispatch holds the list: it keeps the old one (and still calls the removed listener when
    // it comes later), later dispatches see the new one. The new one is a spare list when there is
    // one that nothing holds any more; the old one becomes a spare once its dispatches end.
    ListenerListPtr replacement = spareList();
    replacement->reserve(list.size() - 1);
    for (const Listener& l : list) {
        if (l != listener) replacement->push_back(l);
    }
    keepSpare(*slot);
    *slot = std::move(replacement);
}

void EventDispatcher::removeEventListeners(std::string_view type) {
    if (!type.empty() && mEventListeners) {
        auto& map = *mEventListeners;
        map.erase(std::remove_if(map.begin(), map.end(), [type](const auto& entry) { return entry.first == type; }),
                  map.end());
    } else if (mEventListeners) {
        // Lists no dispatch holds are emptied in place and kept, marked as dropped (the types count
        // as never listened for); an object that listens again, as a pooled tween does, reuses them.
        for (auto& [name, list] : *mEventListeners) {
            if (list.use_count() != 1) {
                keepSpare(list);
                list = spareList();
            }
            list->clear();
            list->dropped = true;
        }
    }
}

bool EventDispatcher::hasEventListener(std::string_view type) const noexcept {
    ListenerListPtr* slot = findList(type);
    return slot && !(*slot)->empty();
}

void EventDispatcher::dispatchEvent(Event* event) {
    if (!event) throw platform::errors::ArgumentError("Event must not be null");
    // A non-bubbling event nobody here listens for costs one lookup. An emptied list still counts
    // as present.
    if (!event->bubbles() && !findList(event->type())) return;

    EventDispatcher* previousTarget = event->target();
    event->setTarget(this);
    if (event->bubbles() && bubbleParent()) {
        bubbleEvent(event);
    } else {
        invokeEvent(event);
    }
    // A listener may dispatch the same event on another object; the outer target comes back here.
    if (previousTarget) event->setTarget(previousTarget);
}

bool EventDispatcher::invokeEvent(Event* event) {
    ListenerListPtr* slot = findList(event->type());
    if (!slot || (*slot)->empty()) return false;

    // Hold the list: listeners may remove (which replaces the list) or add (which grows it; the
    // count below stays) while the loop runs, or even drop this object's listeners altogether.
    ListenerListPtr list = *slot;
    // A list replaced while this dispatch ran lets go of its listeners (and what they keep alive)
    // when the last dispatch over it ends, not only when it is next reused.
    struct Release {
        ListenerListPtr& list;
        ~Release() {
            // Held by the spares and this dispatch alone: this was the last dispatch over it.
            if (list->spare && list.use_count() == 2) list->clear();
        }
    } release{list};
    const std::size_t count = list->size();
    event->setCurrentTarget(this);
    for (std::size_t i = 0; i < count; ++i) {
        (*list)[i](event);
        if (event->stopsImmediatePropagation()) return true;
    }
    return event->stopsPropagation();
}

void EventDispatcher::bubbleEvent(Event* event) {
    ChainLease lease;
    BubbleChain& chain = lease.chain();
    // The chain is complete before any listener runs: moving objects in a listener does not change
    // who receives this event. It holds every element, so a listener that removes an ancestor that
    // nothing else owns does not free it under the dispatch.
    for (EventDispatcher* element = this; element; element = element->bubbleParent()) {
        chain.push_back(ChainLink{element, element->keepAlive()});
    }
    for (std::size_t i = 0; i < chain.size(); ++i) {
        if (chain[i].element->invokeEvent(event)) break;
    }
}

std::size_t EventDispatcher::bubbleChainPoolSize() noexcept { return sBubbleChains.size(); }

void EventDispatcher::dispatchEventWith(std::string_view type, bool bubbles, platform::Value data) {
    if (!bubbles && !hasEventListener(type)) return;
    Event::Pooled event = Event::fromPool(type, bubbles, std::move(data));
    dispatchEvent(event.get());
}

}  // namespace engine::events
