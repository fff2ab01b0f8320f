/*
 * Holds a time that moves forward by hand, checking each new value before storing it.
 */
#include "platform/utils/ManualClock.h"

#include <cmath>
#include <stdexcept>

namespace platform::utils {

// Starting at 0 before calling set means a negative start throws like a backward move.
ManualClock::ManualClock(double startMs) : nowMs_(0.0) { set(startMs); }

void ManualClock::advance(double ms) {
    if (!std::isfinite(ms) || ms < 0.0) throw std::invalid_argument("ManualClock: a clock step must be finite and >= 0");
    nowMs_ += ms;
}

void ManualClock::set(double ms) {
    if (!std::isfinite(ms) || ms < nowMs_) throw std::invalid_argument("ManualClock: the clock cannot go backwards");
    nowMs_ = ms;
}

}  // namespace platform::utils
