#pragma once
// The real clock: the system's monotonic clock, counted from the moment this object was made.

#include <cstdint>

#include "platform/utils/Clock.h"

namespace platform::utils {

class SteadyClock : public Clock {
public:
    SteadyClock();
    double nowMs() const override;

private:
    std::int64_t startNs_;
};

}  // namespace platform::utils
