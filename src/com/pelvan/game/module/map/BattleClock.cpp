#include "com/pelvan/game/module/map/BattleClock.h"

#include <cmath>
#include <string>

#include "engine/animation/Juggler.h"
#include "engine/animation/Tween.h"
#include "platform/utils/Trace.h"

namespace com::pelvan::game::module::map {

BattleClock::BattleClock() : mJuggler(std::make_shared<engine::animation::Juggler>()) {}

BattleClock::~BattleClock() = default;

void BattleClock::delayCallWith(engine::utils::Callback call, double delay, std::vector<platform::Value> args) {
    if (!call) return;
    if (!std::isfinite(delay) || delay <= 0.0) {
#ifndef NDEBUG
        if (!std::isfinite(delay)) {
            platform::utils::trace("[BattleClock] delayCall with delay " + platform::NumberToString(delay) +
                                   " runs at once");
        }
#endif
        ++mCallsRun;
        call.call(args);
        return;
    }
    std::uint32_t index;
    if (!mFree.empty()) {
        index = mFree.back();
        mFree.pop_back();
    } else {
        index = static_cast<std::uint32_t>(mEntries.size());
        mEntries.emplace_back();
        mFree.reserve(mEntries.capacity());
        mHeap.reserve(mEntries.capacity());
    }
    Entry& e = mEntries[index];
    e.due = mNow + delay;
    e.order = mNextOrder++;
    e.call = std::move(call);
    e.args = std::move(args);
    mHeap.push_back(index);
    siftUp(mHeap.size() - 1);
}

void BattleClock::addTween(std::shared_ptr<engine::animation::Tween> tween) {
    if (tween) mJuggler->add(std::move(tween));
}

bool BattleClock::earlier(std::uint32_t a, std::uint32_t b) const noexcept {
    const Entry& ea = mEntries[a];
    const Entry& eb = mEntries[b];
    if (ea.due != eb.due) return ea.due < eb.due;
    return ea.order < eb.order;
}

void BattleClock::siftUp(std::size_t i) noexcept {
    while (i > 0) {
        const std::size_t parent = (i - 1) / 2;
        if (!earlier(mHeap[i], mHeap[parent])) break;
        std::swap(mHeap[i], mHeap[parent]);
        i = parent;
    }
}

void BattleClock::siftDown(std::size_t i) noexcept {
    const std::size_t n = mHeap.size();
    for (;;) {
        const std::size_t l = 2 * i + 1;
        const std::size_t r = l + 1;
        std::size_t best = i;
        if (l < n && earlier(mHeap[l], mHeap[best])) best = l;
        if (r < n && earlier(mHeap[r], mHeap[best])) best = r;
        if (best == i) return;
        std::swap(mHeap[i], mHeap[best]);
        i = best;
    }
}

std::uint32_t BattleClock::popFirst() noexcept {
    const std::uint32_t first = mHeap.front();
    mHeap.front() = mHeap.back();
    mHeap.pop_back();
    if (!mHeap.empty()) siftDown(0);
    return first;
}

void BattleClock::moveJugglerTo(double time) {
    if (time > mJugglerTime) {
        const double step = time - mJugglerTime;
        mJugglerTime = time;
        mJuggler->advanceTime(step);
    }
}

void BattleClock::runEntry(std::uint32_t index) {
    Entry& e = mEntries[index];
    mNow = e.due;
    // Take the call out and free the entry first: the call may schedule, purge or advance.
    engine::utils::Callback call = std::move(e.call);
    std::vector<platform::Value> args = std::move(e.args);
    e.call = nullptr;
    e.args.clear();
    mFree.push_back(index);
    moveJugglerTo(mNow);
    ++mCallsRun;
    call.call(args);
}

void BattleClock::advance(double time) {
    if (!std::isfinite(time) || time <= 0.0) return;
    const double end = mNow + time;
    while (!mHeap.empty() && mEntries[mHeap.front()].due <= end) runEntry(popFirst());
    // A call may have advanced the clock itself past this window.
    if (end > mNow) mNow = end;
    moveJugglerTo(mNow);
}

std::size_t BattleClock::runUntilIdle(std::size_t maxCalls) {
    std::size_t ran = 0;
    while (!mHeap.empty() && ran < maxCalls) {
        runEntry(popFirst());
        ++ran;
    }
    return ran;
}

void BattleClock::purge() {
    for (std::uint32_t index : mHeap) {
        mEntries[index].call = nullptr;
        mEntries[index].args.clear();
        mFree.push_back(index);
    }
    mHeap.clear();
    mJuggler->purge();
}

double BattleClock::frameTime(double passedTime, bool isPlay, bool isShown, bool isReady, double speedFactor) noexcept {
    if (!isPlay || !isShown) return 0.0;
    return isReady ? passedTime * speedFactor : passedTime;
}

}  // namespace com::pelvan::game::module::map
