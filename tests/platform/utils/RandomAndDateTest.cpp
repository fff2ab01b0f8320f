/*
 * Checks the form of randomNumber and dateNowMs, first with the real sources and then with sources
 * the tests put in. A source stays in place after the call that sets it, so both tests end by
 * passing nullptr to bring the real one back.
 */
#include "platform/utils/DateNow.h"
#include "platform/utils/Random.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <limits>

using namespace platform::utils;

TEST(RandomNumber, StaysInTheHalfOpenUnitRangeAndTestSourcesAreClamped) {
    for (int i = 0; i < 1000; ++i) {
        const double v = randomNumber();
        ASSERT_GE(v, 0.0);
        ASSERT_LT(v, 1.0);
    }
    // nextafter(1.0, 0.0) is the largest double below 1, so a source giving 1.0 or 7 still ends
    // inside the range.
    const double sources[][2] = {{0.25, 0.25}, {-3, 0}, {1.0, std::nextafter(1.0, 0.0)}, {7, std::nextafter(1.0, 0.0)}};
    for (const auto& [given, expected] : sources) {
        setRandomSourceForTests([v = given] { return v; });
        EXPECT_EQ(randomNumber(), expected) << given;
    }
    // NaN fails every ordered comparison, so a plain clamp could let it through; it must come out
    // as 0.
    setRandomSourceForTests([] { return std::numeric_limits<double>::quiet_NaN(); });
    EXPECT_EQ(randomNumber(), 0.0);
    setRandomSourceForTests(nullptr);
    EXPECT_LT(randomNumber(), 1.0);
}

TEST(DateNow, WholeMillisecondsOfTheSystemClockOrTheTestSource) {
    const double before = static_cast<double>(std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::system_clock::now().time_since_epoch()).count());
    const double now = dateNowMs();
    EXPECT_GE(now, before);
    EXPECT_LT(now - before, 60000);
    EXPECT_EQ(now, std::floor(now));
    // The fraction is dropped, not rounded: 123.75 at the end becomes 123, not 124.
    setDateSourceForTests([] { return 1500000000123.75; });
    EXPECT_EQ(dateNowMs(), 1500000000123.0);
    setDateSourceForTests(nullptr);
    EXPECT_GE(dateNowMs(), before);
}
