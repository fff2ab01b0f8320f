#pragma once
// The battle's time base, owned by the battle core.
//
// Delayed calls are kept in due-time order (now + delay), first in first out among equal due times,
// and advance(t) runs every call that falls due inside the window in that order, each with now() at
// its due time; calls scheduled while the window runs join it when they fall due inside it. So a
// replay reaches the same order of game steps whatever the frame pacing (one frame at ten times
// speed may cover ten seconds of battle). Tweens go to a juggler that moves on with the clock: it is
// brought up to each call's due time before that call runs.
//
// A call whose delay is 0 or less, or not a finite number, runs at once, before delayCall returns.
// Queue entries are pooled and never move (a call runs in its entry): a queued call allocates
// nothing in steady state beyond what its own callback and arguments hold. The queue orders keys
// (due time, order of scheduling) kept beside the entries' indices.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "engine/utils/Callback.h"
#include "platform/Value.h"

namespace engine::animation { class Juggler; class Tween; }

namespace com::pelvan::game::module::map {

class BattleClock {
public:
    BattleClock();
    ~BattleClock();

    BattleClock(const BattleClock&) = delete;
    BattleClock& operator=(const BattleClock&) = delete;

    // Runs `call` with the arguments after `delay` seconds of battle time (at once when the delay is 0
    // or less, or not finite). A null call is ignored.
    template <class... A>
    void delayCall(engine::utils::Callback call, double delay, A&&... args) {
        delayCallWith(std::move(call), delay, {platform::Value(std::forward<A>(args))...});
    }
    void delayCall(engine::utils::Callback&& call, double delay) { delayCallWith(std::move(call), delay, {}); }
    void delayCall(const engine::utils::Callback& call, double delay) {
        delayCallWith(engine::utils::Callback(call), delay, {});
    }
    void delayCallWith(engine::utils::Callback&& call, double delay, std::vector<platform::Value>&& args);

    // Adds the tween to the clock's juggler.
    void addTween(std::shared_ptr<engine::animation::Tween> tween);
    const std::shared_ptr<engine::animation::Juggler>& juggler() const noexcept { return mJuggler; }

    // Moves battle time on by `time` seconds (nothing for 0, less, or a non-finite time).
    void advance(double time);
    // Jumps from due time to due time until no call is pending or `maxCalls` calls have run; answers
    // the number of calls run. For headless replays.
    std::size_t runUntilIdle(std::size_t maxCalls = SIZE_MAX);
    // Drops every pending call and tween.
    void purge();

    // Battle seconds since the clock was made; during a call, that call's due time.
    double now() const noexcept { return mNow; }
    std::size_t pendingCalls() const noexcept { return mHeap.size(); }
    // Calls run since the clock was made (at once or when due).
    std::size_t callsRun() const noexcept { return mCallsRun; }

    // The battle seconds one frame adds: nothing while paused or while the scene is not shown; the
    // frame's passed time, times the speed factor while the fight turns run.
    static double frameTime(double passedTime, bool isPlay, bool isShown, bool isReady, double speedFactor) noexcept;

private:
    struct Entry {
        engine::utils::Callback call;
        std::vector<platform::Value> args;   // empty for a call without arguments
        Entry* nextFree = nullptr;           // while unused: the next unused entry
    };
    // A pending call's place in the queue: earlier due time first, then earlier scheduling.
    struct Key {
        double due = 0.0;
        std::uint64_t order = 0;
        Entry* entry = nullptr;
        bool operator<(const Key& other) const noexcept {
            return due != other.due ? due < other.due : order < other.order;
        }
    };

    // Places the key (due, order, entry) at or above (below) slot i, moving the slots it passes.
    void siftUp(std::size_t i, double due, std::uint64_t order, Entry* entry) noexcept;
    void siftDown(std::size_t i, double due, std::uint64_t order, Entry* entry) noexcept;
    Key popFirst() noexcept;
    void runEntry(const Key& key);
    void moveJugglerTo(double time);
    // The rare ways out of the common ones, kept apart so that these stay short: a call run at
    // once, a new block of entries, a call's arguments taken into (dropped from) its entry.
    void runAtOnce(engine::utils::Callback& call, double delay, const std::vector<platform::Value>& args);
    Entry* newEntry();
    static void takeArgs(Entry& e, std::vector<platform::Value>&& args);
    static void dropArgs(Entry& e) noexcept;
    // Empties the entry and puts it back among the unused ones.
    void releaseEntry(Entry& e) noexcept;

    std::shared_ptr<engine::animation::Juggler> mJuggler;
    // Pooled entries in blocks that never move or shrink: entry i is block i / BLOCK, place i % BLOCK.
    static constexpr std::uint32_t BLOCK = 64;
    std::vector<std::unique_ptr<Entry[]>> mBlocks;
    std::uint32_t mEntryCount = 0;
    Entry* mFirstFree = nullptr;          // the unused entries, linked through nextFree
    std::vector<Key> mHeap;               // pending calls, earliest first
    std::uint64_t mNextOrder = 0;
    std::size_t mCallsRun = 0;
    double mNow = 0.0;
    double mJugglerTime = 0.0;
};

}  // namespace com::pelvan::game::module::map
