/*
 * Gives the wall-clock time in whole milliseconds, from a replaced source if one is set and from
 * the system clock otherwise.
 */
#include "platform/utils/DateNow.h"

#include <chrono>
#include <cmath>

namespace platform::utils {

namespace {

std::function<double()>& testSource() {
    static std::function<double()> source;
    return source;
}

}  // namespace

double dateNowMs() {
    // An empty std::function tests false; floor turns a source's 12.7 into 12.
    if (auto& source = testSource()) return std::floor(source());
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    return static_cast<double>(std::chrono::duration_cast<std::chrono::milliseconds>(now).count());
}

void setDateSourceForTests(std::function<double()> source) { testSource() = std::move(source); }

}  // namespace platform::utils
