#pragma once
// A clock that moves only when told to: tests and the headless host step time by hand, so nothing
// ever sleeps and every run sees the same times.

#include "platform/utils/Clock.h"

namespace platform::utils {

class ManualClock : public Clock {
public:
    explicit ManualClock(double startMs = 0.0);

    double nowMs() const override { return nowMs_; }

    // Moves the clock forward by `ms` (fractions allowed). A negative or non-finite step throws
    // std::invalid_argument and leaves the clock where it was.
    void advance(double ms);

    // Sets the clock to `ms`; moving it backwards throws std::invalid_argument.
    void set(double ms);

private:
    double nowMs_;
};

}  // namespace platform::utils
