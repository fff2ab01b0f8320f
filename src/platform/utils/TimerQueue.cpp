/*
 * Keeps pending calls in two structures that must agree: a map by id that owns the callables, and
 * a set sorted by due time and then sequence number that gives the run order. While runDue calls a
 * repeating entry, that entry is in the map but not in the set, which lets the call cancel itself.
 * The free functions below apply one shared queue to the current clock.
 */
#include "platform/utils/TimerQueue.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "platform/utils/Clock.h"

namespace platform::utils {

TimerQueue::Id TimerQueue::schedule(double dueMs, std::function<void()> fn, double periodMs) {
    // The set needs a strict order, which a NaN key would break; such a call sorts last instead.
    if (!std::isfinite(dueMs)) dueMs = std::numeric_limits<double>::max();
    if (std::isnan(periodMs)) periodMs = -1.0;
    Id id = nextId_++;
    if (nextId_ == 0) nextId_ = 1;
    while (entries_.count(id)) id = nextId_++;
    Key key{dueMs, nextSeq_++, id};
    // runDue has already raised pass_, so an entry added from inside a call must wait for the
    // following run.
    entries_.emplace(id, Entry{key, std::move(fn), periodMs, running_ ? pass_ + 1 : 0});
    order_.insert(key);
    return id;
}

bool TimerQueue::cancel(Id id) {
    auto it = entries_.find(id);
    if (it == entries_.end()) return false;
    // Erasing a key that runDue has already taken out of the set does nothing, so a running entry
    // can be cancelled too.
    order_.erase(it->second.key);
    entries_.erase(it);
    return true;
}

double TimerQueue::nextDueMs() const {
    return order_.empty() ? std::numeric_limits<double>::infinity() : order_.begin()->due;
}

double TimerQueue::nextOnceDueMs() const {
    for (const Key& key : order_)
        if (entries_.at(key.id).period < 0) return key.due;
    return std::numeric_limits<double>::infinity();
}

int TimerQueue::runDue(double nowMs) {
    if (running_) return 0;
    running_ = true;
    ++pass_;
    int ran = 0;
    struct Guard {
        bool& flag;
        ~Guard() { flag = false; }
    } guard{running_};

    for (;;) {
        // The first due entry allowed in this run. Entries scheduled during the run are skipped.
        Entry* next = nullptr;
        for (const Key& key : order_) {
            if (key.due > nowMs) break;
            Entry& e = entries_.at(key.id);
            if (e.minPass <= pass_) {
                next = &e;
                break;
            }
        }
        if (!next) break;

        const Id id = next->key.id;
        order_.erase(next->key);
        ++ran;
        if (next->period < 0.0) {
            // The callable leaves the map before it runs, so whatever it does to the queue cannot
            // destroy it mid-call.
            std::function<void()> fn = std::move(next->fn);
            entries_.erase(id);
            fn();
            continue;
        }

        // A repeating entry: it stays registered (so it can cancel itself) and goes back in the
        // order after the call unless it was cancelled meanwhile.
        std::function<void()> fn = std::move(next->fn);
        const Key old = next->key;
        auto restore = [&] {
            auto it = entries_.find(id);
            if (it == entries_.end()) return;
            Entry& e = it->second;
            e.fn = std::move(fn);
            // Counts from the old due time, not from now: due 100 with period 50 at time 220 runs
            // for 100, 150 and 200, then waits for 250.
            e.key = Key{old.due + e.period, old.seq, id};
            // A zero period leaves the due time unchanged, so without this the loop would pick the
            // entry forever.
            if (e.period <= 0.0) e.minPass = pass_ + 1;
            order_.insert(e.key);
        };
        try {
            fn();
        } catch (...) {
            restore();
            throw;
        }
        restore();
    }
    return ran;
}

void TimerQueue::clear() {
    entries_.clear();
    order_.clear();
}

TimerQueue& timerQueue() {
    static TimerQueue queue;
    return queue;
}

unsigned setTimeout(std::function<void()> fn, double delayMs) {
    if (!std::isfinite(delayMs) || delayMs < 0.0) delayMs = 0.0;
    return timerQueue().schedule(currentClock().nowMs() + delayMs, std::move(fn));
}

void clearTimeout(unsigned id) { timerQueue().cancel(id); }

double msUntilNextTimeout() {
    const double due = timerQueue().nextOnceDueMs();
    return std::isfinite(due) ? std::max(0.0, due - currentClock().nowMs()) : due;
}

int runDueTimers() { return timerQueue().runDue(currentClock().nowMs()); }

void resetTimingForTests() {
    timerQueue().clear();
    setClock(nullptr);
}

}  // namespace platform::utils
