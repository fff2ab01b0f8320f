#pragma once
// The wall-clock date and time: what the runtime's `new Date()` holds, in whole milliseconds since
// 1970-01-01 UTC. Timers and frame steps never read it (they use getTimer); it serves dates that
// travel in records (send times, local answers) and ids made from the date. Tests fix it by hand.

#include <functional>

namespace platform::utils {

// Milliseconds since 1970-01-01 UTC, whole.
double dateNowMs();

// Replaces the source of dateNowMs; an empty function restores the system clock.
void setDateSourceForTests(std::function<double()> source);

}  // namespace platform::utils
