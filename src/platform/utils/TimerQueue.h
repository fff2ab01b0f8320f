#pragma once
// The queue of pending timed calls that the main loop works off once per turn (see MainLoop).
//
// Order: due calls run by due time, then by the order in which they were scheduled. A call that
// schedules or cancels others while the queue runs is safe: a cancelled call never runs, and a call
// scheduled during a run waits for the next run even when it is already due (so a zero-delay call
// that re-schedules itself cannot starve the frame).
//
// Repeating entries (period >= 0) keep their id and their place in the order. After a big step of
// the clock a repeating entry catches up: it runs once for each period that came due, in order with
// the other due calls, up to the current time. A zero period runs once per run of the queue.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <tuple>

namespace platform::utils {

class TimerQueue {
public:
    using Id = std::uint32_t;  // 0 is never an id

    TimerQueue() = default;
    TimerQueue(const TimerQueue&) = delete;
    TimerQueue& operator=(const TimerQueue&) = delete;

    // Schedules `fn` at `dueMs` (the clock's milliseconds). periodMs < 0: once; periodMs >= 0:
    // again every periodMs after each due time until cancelled.
    Id schedule(double dueMs, std::function<void()> fn, double periodMs = -1.0);

    // Removes a pending call; false when the id is unknown or already done. Safe from inside a call,
    // including the call being run (a repeating entry then stops).
    bool cancel(Id id);

    bool pending(Id id) const { return entries_.count(id) != 0; }
    std::size_t size() const { return entries_.size(); }

    // Due time of the earliest pending call, or +infinity when none is pending.
    double nextDueMs() const;
    // The same for the calls that run once (repeating entries left out).
    double nextOnceDueMs() const;

    // Runs every call due at `nowMs` in order (see above); returns how many ran. A nested call
    // (from inside a running call) does nothing and returns 0. An exception from a call leaves the
    // queue consistent and propagates.
    int runDue(double nowMs);

    void clear();

private:
    struct Key {
        double due;
        std::uint64_t seq;
        Id id;
        bool operator<(const Key& o) const { return std::tie(due, seq, id) < std::tie(o.due, o.seq, o.id); }
    };
    struct Entry {
        Key key;
        std::function<void()> fn;
        double period;
        std::uint64_t minPass;  // earliest run of the queue this entry may run in
    };

    std::map<Id, Entry> entries_;
    std::set<Key> order_;
    Id nextId_ = 1;
    std::uint64_t nextSeq_ = 1;
    std::uint64_t pass_ = 0;
    bool running_ = false;
};

// The process-wide queue that setTimeout, Timer and the main loop share.
TimerQueue& timerQueue();

// Calls `fn` once, `delayMs` after now on the current clock (negative or non-finite delays count
// as 0), from the main loop's timer slot; never from inside this call. Returns the id for
// clearTimeout.
unsigned setTimeout(std::function<void()> fn, double delayMs);

// Cancels a call made with setTimeout; unknown or finished ids are ignored.
void clearTimeout(unsigned id);

// The milliseconds on the current clock until the shared queue's next call that runs once (a
// setTimeout; Timer periods left out), +infinity when none waits.
double msUntilNextTimeout();

// Runs the calls of the shared queue that are due on the current clock; returns how many ran.
int runDueTimers();

// Empties the shared queue and makes the steady clock current again.
void resetTimingForTests();

}  // namespace platform::utils
