/*
 * Keeps the current clock in a function-local static that starts out as the process's steady clock
 * and is swapped by setClock.
 */
#include "platform/utils/Clock.h"

#include <cmath>

#include "platform/utils/SteadyClock.h"

namespace platform::utils {

namespace {

std::shared_ptr<Clock>& steadyClock() {
    static std::shared_ptr<Clock> clock = std::make_shared<SteadyClock>();
    return clock;
}

std::shared_ptr<Clock>& installedClock() {
    static std::shared_ptr<Clock> clock = steadyClock();
    return clock;
}

}  // namespace

std::int64_t getTimer() {
    return static_cast<std::int64_t>(std::floor(currentClock().nowMs()));
}

// Once setClock replaces it, the clock lives on only while someone else holds a pointer to it, so
// do not store this reference.
Clock& currentClock() { return *installedClock(); }

std::shared_ptr<Clock> currentClockPtr() { return installedClock(); }

std::shared_ptr<Clock> setClock(std::shared_ptr<Clock> clock) {
    std::shared_ptr<Clock> previous = installedClock();
    installedClock() = clock ? std::move(clock) : steadyClock();
    return previous;
}

}  // namespace platform::utils
