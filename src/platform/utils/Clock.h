#pragma once
// The clock every timer and frame step of the client reads. One clock is current at a time: the
// real steady clock by default, or a ManualClock that tests and the headless host move by hand.

#include <cstdint>
#include <memory>

namespace platform::utils {

class Clock {
public:
    virtual ~Clock() = default;
    // Milliseconds since the clock started, with the fraction kept. Never goes backwards.
    virtual double nowMs() const = 0;
};

// Whole milliseconds since the current clock started (the fraction is dropped).
std::int64_t getTimer();

// The current clock; the steady clock unless another one was installed.
Clock& currentClock();

// Makes `clock` the current clock and returns the one it replaces. A null clock restores the
// steady clock of the process.
std::shared_ptr<Clock> setClock(std::shared_ptr<Clock> clock);

// The current clock as a shared pointer (for code that restores it later).
std::shared_ptr<Clock> currentClockPtr();

}  // namespace platform::utils
