#pragma once
// A listener that an object keeps on another dispatcher (the game's event bus, a list, the stage,
// a timer, a named tick), held for exactly as long as its owner keeps the handle.
//
//   class Panel : ... {
//       engine::events::Subscriptions mSubscriptions;   // ended in dispose() and in the destructor
//   };
//   mSubscriptions.listen(bus, "update_list", listen(this, &Panel::onUpdateList));
//   juggler->add(tween); tween->setOnComplete(mSubscriptions.guard([this] { onFaded(); }));
//
// Rules:
// - Ending a subscription (cancel(), destroying or overwriting the handle, Subscriptions::clear())
//   removes the listener from its source when the source still exists; the source is held weakly,
//   so either may go first.
// - From the moment a subscription ends its callback is never called again, even by a dispatch
//   that is already running (a dispatcher still calls a listener removed during the dispatch).
// - guard() wraps any callback (a tween's completion, a delayed call, a timer function) so that it
//   does nothing once its Subscriptions was cleared or destroyed; the callback object itself may
//   live on inside the tween or timer without keeping the owner or reaching it.
// - A Subscriptions stays usable after clear(): what is added afterwards is live again.

#include <functional>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/events/Listener.h"

namespace engine::events {

class EventDispatcher;

class Subscription {
public:
    Subscription() noexcept = default;
    // A subscription ended by calling `end` once (for sources that are no event dispatcher: a
    // named tick, a native listener). `live` is the flag its callback checks; it turns false first.
    Subscription(std::shared_ptr<bool> live, std::function<void()> end);
    Subscription(Subscription&& other) noexcept = default;
    Subscription& operator=(Subscription&& other) noexcept;
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    ~Subscription() { cancel(); }

    // Adds `listener` to `source` for `type`. A null source gives an ended subscription.
    static Subscription listen(const std::shared_ptr<EventDispatcher>& source, std::string_view type,
                               Listener listener);

    // Ends the subscription; nothing happens when it has ended already.
    void cancel() noexcept;
    bool active() const noexcept { return mLive && *mLive; }

private:
    std::shared_ptr<bool> mLive;
    std::function<void()> mEnd;
};

class Subscriptions {
public:
    Subscriptions() = default;
    Subscriptions(const Subscriptions&) = delete;
    Subscriptions& operator=(const Subscriptions&) = delete;
    ~Subscriptions() { clear(); }

    // Keeps `subscription` until clear().
    void add(Subscription subscription);
    // Adds a listener to `source` for `type` and keeps its subscription.
    void listen(const std::shared_ptr<EventDispatcher>& source, std::string_view type, Listener listener);
    // Ends every subscription kept (the latest first) and every guarded callback handed out.
    void clear() noexcept;
    // Number of subscriptions still active.
    std::size_t size() const noexcept;

    // `callback` wrapped so that it does nothing once this object is cleared or destroyed.
    template <class F>
    auto guard(F callback) {
        return [live = std::weak_ptr<bool>(liveFlag()), callback = std::move(callback)](auto&&... args) mutable {
            if (const auto flag = live.lock(); flag && *flag) callback(std::forward<decltype(args)>(args)...);
        };
    }
    // The flag guard() checks (true until clear()); for callers that build their own guard.
    const std::shared_ptr<bool>& liveFlag();

private:
    std::vector<Subscription> mList;
    std::shared_ptr<bool> mLive;
};

}  // namespace engine::events
