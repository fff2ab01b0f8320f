/*
 * Ties a listener's registration to a handle through a shared flag that the callback tests before
 * it runs. Ending a handle turns the flag false first and then runs the stored removal step, so a
 * dispatch already under way skips the callback. Subscriptions collects such handles and has a
 * separate flag of its own for guarded callbacks.
 */
#include "engine/events/Subscription.h"

#include <algorithm>
#include <string>

#include "engine/events/EventDispatcher.h"

namespace engine::events {

Subscription::Subscription(std::shared_ptr<bool> live, std::function<void()> end)
    : mLive(std::move(live)), mEnd(std::move(end)) {
    // Without a flag, active() would be false and cancel() would return before running the end
    // step.
    if (!mLive) mLive = std::make_shared<bool>(true);
}

Subscription& Subscription::operator=(Subscription&& other) noexcept {
    if (this != &other) {
        cancel();
        mLive = std::move(other.mLive);
        mEnd = std::move(other.mEnd);
    }
    return *this;
}

Subscription Subscription::listen(const std::shared_ptr<EventDispatcher>& source, std::string_view type,
                                  Listener listener) {
    if (!source || !listener) return {};
    auto live = std::make_shared<bool>(true);
    // The wrapper holds the flag, not the subscription: nothing here points back at the owner.
    Listener guarded([live, listener = std::move(listener)](Event* event) {
        if (*live) listener(event);
    });
    source->addEventListener(type, guarded);
    std::weak_ptr<EventDispatcher> weakSource = source;
    // The type is copied into a string because the view may not outlive this call; the copy of
    // guarded compares equal to the registered one, so removal finds it.
    return Subscription(std::move(live), [weakSource, type = std::string(type), guarded] {
        if (const auto s = weakSource.lock()) s->removeEventListener(type, guarded);
    });
}

void Subscription::cancel() noexcept {
    if (!mLive) return;
    const bool wasLive = *mLive;
    *mLive = false;
    // State is emptied before the end step runs, so a nested cancel() on this handle returns at
    // once. If the flag was already false, the end step is skipped.
    mLive.reset();
    auto end = std::move(mEnd);
    mEnd = nullptr;
    if (wasLive && end) {
        try {
            end();
        } catch (...) {
            // Ending never fails its owner's tear-down; the listener is already silent.
        }
    }
}

void Subscriptions::add(Subscription subscription) {
    if (!subscription.active()) return;
    // Drop handles that ended on their own, so a long-lived owner does not collect them.
    std::erase_if(mList, [](const Subscription& s) { return !s.active(); });
    mList.push_back(std::move(subscription));
}

void Subscriptions::listen(const std::shared_ptr<EventDispatcher>& source, std::string_view type, Listener listener) {
    add(Subscription::listen(source, type, std::move(listener)));
}

void Subscriptions::clear() noexcept {
    if (mLive) {
        *mLive = false;
        mLive.reset();
    }
    // Moved to a local so that an end step which adds or clears subscriptions does not alter the
    // list being emptied.
    std::vector<Subscription> list = std::move(mList);
    mList.clear();
    while (!list.empty()) list.pop_back();   // the latest first
}

std::size_t Subscriptions::size() const noexcept {
    return static_cast<std::size_t>(std::count_if(mList.begin(), mList.end(), [](const Subscription& s) {
        return s.active();
    }));
}

const std::shared_ptr<bool>& Subscriptions::liveFlag() {
    if (!mLive) mLive = std::make_shared<bool>(true);
    return mLive;
}

}  // namespace engine::events
