/*
 * Stores the monotonic time at construction and reports the difference to it.
 */
#include "platform/utils/SteadyClock.h"

#include <chrono>

namespace platform::utils {

namespace {
std::int64_t steadyNs() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}
}  // namespace

SteadyClock::SteadyClock() : startNs_(steadyNs()) {}

// The subtraction is done in whole nanoseconds, before the conversion can round: 1500000 ns become
// 1.5 ms.
double SteadyClock::nowMs() const { return static_cast<double>(steadyNs() - startNs_) / 1.0e6; }

}  // namespace platform::utils
