#include "com/pelvan/game/module/map/BattleClock.h"

#include <cmath>
#include <string>

#include "engine/animation/Juggler.h"
#include "engine/animation/Tween.h"
#include "platform/utils/Trace.h"

namespace com::pelvan::game::module::map {

BattleClock::BattleClock() : mJuggler(std::make_shared<engine::animation::Juggler>()) {}

BattleClock::~BattleClock() = default;

// The sifts take the key to place in its parts and write it once, at its final slot: a key read
// back from memory just written in parts waits on the stores. Sifting up is part of scheduling.
[[gnu::always_inline]] inline void BattleClock::siftUp(std::size_t i, double due, std::uint64_t order, Entry* entry) noexcept {
    while (i > 0) {
        const std::size_t parent = (i - 1) / 2;
        const Key& p = mHeap[parent];
        if (!(due != p.due ? due < p.due : order < p.order)) break;
        mHeap[i] = p;
        i = parent;
    }
    mHeap[i] = Key{due, order, entry};
}

void BattleClock::delayCallWith(engine::utils::Callback&& call, double delay, std::vector<platform::Value>&& args) {
    if (!call) return;
    if (!std::isfinite(delay) || delay <= 0.0) [[unlikely]] {
        runAtOnce(call, delay, args);
        return;
    }
    Entry* e = mFirstFree;
    if (e) [[likely]] {
        mFirstFree = e->nextFree;
    } else {
        e = newEntry();
    }
    e->call = std::move(call);
    if (!args.empty()) [[unlikely]] takeArgs(*e, std::move(args));   // an unused entry's list is empty
    mHeap.emplace_back();
    siftUp(mHeap.size() - 1, mNow + delay, mNextOrder++, e);
}

[[gnu::noinline]] void BattleClock::runAtOnce(engine::utils::Callback& call, double delay,
                                              const std::vector<platform::Value>& args) {
#ifndef NDEBUG
    if (!std::isfinite(delay)) {
        platform::utils::trace("[BattleClock] delayCall with delay " + platform::NumberToString(delay) +
                               " runs at once");
    }
#else
    (void)delay;
#endif
    ++mCallsRun;
    call.call(args);
}

[[gnu::noinline]] BattleClock::Entry* BattleClock::newEntry() {
    const std::uint32_t index = mEntryCount;
    if (index % BLOCK == 0) {
        mBlocks.push_back(std::make_unique<Entry[]>(BLOCK));
        mHeap.reserve(mBlocks.size() * BLOCK);
    }
    ++mEntryCount;
    return &mBlocks[index / BLOCK][index % BLOCK];
}

[[gnu::noinline]] void BattleClock::takeArgs(Entry& e, std::vector<platform::Value>&& args) {
    e.args = std::move(args);
}

[[gnu::noinline]] void BattleClock::dropArgs(Entry& e) noexcept { e.args.clear(); }

[[gnu::always_inline]] inline void BattleClock::releaseEntry(Entry& e) noexcept {
    e.call = nullptr;
    if (!e.args.empty()) [[unlikely]] dropArgs(e);
    e.nextFree = mFirstFree;
    mFirstFree = &e;
}

void BattleClock::addTween(std::shared_ptr<engine::animation::Tween> tween) {
    if (tween) mJuggler->add(std::move(tween));
}

void BattleClock::siftDown(std::size_t i, double due, std::uint64_t order, Entry* entry) noexcept {
    const std::size_t n = mHeap.size();
    for (;;) {
        std::size_t child = 2 * i + 1;
        if (child >= n) break;
        if (child + 1 < n && mHeap[child + 1] < mHeap[child]) ++child;
        const Key& c = mHeap[child];
        if (!(c.due != due ? c.due < due : c.order < order)) break;
        mHeap[i] = c;
        i = child;
    }
    mHeap[i] = Key{due, order, entry};
}

BattleClock::Key BattleClock::popFirst() noexcept {
    const Key first = mHeap.front();
    const double due = mHeap.back().due;
    const std::uint64_t order = mHeap.back().order;
    Entry* const entry = mHeap.back().entry;
    mHeap.pop_back();
    if (!mHeap.empty()) siftDown(0, due, order, entry);
    return first;
}

void BattleClock::moveJugglerTo(double time) {
    if (time > mJugglerTime) {
        const double step = time - mJugglerTime;
        mJugglerTime = time;
        // The clock's juggler is its own, made as a Juggler: its pass is called directly, and one
        // with nothing to juggle costs only its count of time.
        mJuggler->Juggler::advanceTime(step);
    }
}

[[gnu::always_inline]] inline void BattleClock::runEntry(const Key& key) {
    mNow = key.due;
    // The entry is out of the queue and not yet free, and entries never move: the call runs in
    // place even when it schedules, purges or advances. Its closure goes after the call.
    Entry& e = *key.entry;
    moveJugglerTo(mNow);
    ++mCallsRun;
    struct Release {
        BattleClock& clock;
        Entry& entry;
        ~Release() { clock.releaseEntry(entry); }
    } release{*this, e};
    e.call.call(e.args);
}

void BattleClock::advance(double time) {
    if (!std::isfinite(time) || time <= 0.0) return;
    const double end = mNow + time;
    while (!mHeap.empty() && mHeap.front().due <= end) runEntry(popFirst());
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
    for (const Key& key : mHeap) releaseEntry(*key.entry);
    mHeap.clear();
    mJuggler->purge();
}

double BattleClock::frameTime(double passedTime, bool isPlay, bool isShown, bool isReady, double speedFactor) noexcept {
    if (!isPlay || !isShown) return 0.0;
    return isReady ? passedTime * speedFactor : passedTime;
}

}  // namespace com::pelvan::game::module::map
