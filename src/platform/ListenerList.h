#pragma once
// The listener list of the platform layer's event sources (timers, the host, the GPU stage, the
// remote-call connection): std::function listeners filed under an event type, removable by the id
// add() returned, called in priority order (higher first, equal priorities in the order they were
// added).
//
// A dispatch is safe against its own listeners:
// - a listener added during a dispatch is not called by it (it is from the next one on);
// - a listener removed during a dispatch is not called by it any more (Removal::Immediate, the
//   default), or still called by the dispatch under way and from the next one on not
//   (Removal::NextDispatch);
// - a listener may destroy the list (or its owner) while it runs: the dispatch then calls nothing
//   more and touches nothing of the list.
// An exception from a listener ends the dispatch and leaves the list as the listeners left it.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

template <class... Args>
class ListenerList {
public:
    using Id = std::uint64_t;  // 0 is never an id
    using Listener = std::function<void(Args...)>;

    enum class Removal { Immediate, NextDispatch };

    explicit ListenerList(Removal removal = Removal::Immediate) : removal_(removal) {}
    ~ListenerList() { *alive_ = false; }
    ListenerList(const ListenerList&) = delete;
    ListenerList& operator=(const ListenerList&) = delete;

    Id add(std::string_view type, Listener listener, int priority = 0) {
        const Id id = nextId_++;
        auto pos = entries_.begin();
        while (pos != entries_.end() && (*pos)->priority >= priority) ++pos;
        entries_.insert(pos, std::make_shared<Entry>(Entry{id, std::string(type), priority, std::move(listener)}));
        return id;
    }

    // Answers false (and does nothing) for an id that is not, or no longer, in the list.
    bool remove(Id id) {
        for (auto it = entries_.begin(); it != entries_.end(); ++it) {
            if ((*it)->id == id) {
                (*it)->removed = true;
                entries_.erase(it);
                return true;
            }
        }
        return false;
    }

    bool has(std::string_view type) const {
        for (const auto& e : entries_)
            if (e->type == type) return true;
        return false;
    }

    void dispatch(std::string_view type, Args... args) {
        dispatchUntil(type, [] { return false; }, args...);
    }

    // As dispatch, but asks `stopped()` after each listener and calls no further one once it is true.
    template <class Stopped>
    void dispatchUntil(std::string_view type, Stopped&& stopped, Args... args) {
        std::vector<std::shared_ptr<Entry>> calls;  // keeps each entry alive while its listener runs
        for (const auto& e : entries_)
            if (e->type == type) calls.push_back(e);
        if (calls.empty()) return;
        const std::shared_ptr<bool> alive = alive_;
        const bool skipRemoved = removal_ == Removal::Immediate;
        for (const auto& e : calls) {
            if (!*alive) return;
            if (e->removed && skipRemoved) continue;
            e->listener(args...);
            if (stopped()) return;
        }
    }

private:
    struct Entry {
        Id id;
        std::string type;
        int priority;
        Listener listener;
        bool removed = false;
    };

    std::vector<std::shared_ptr<Entry>> entries_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    Id nextId_ = 1;
    Removal removal_;
};

}  // namespace platform
