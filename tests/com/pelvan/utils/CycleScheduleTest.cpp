// The event tables' windows: a period runs from its start up to its end, a cycle of days counted
// from a start takes its texts in turn, and a table that gives no usable length, start or date
// gives no window at all.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>

#include "com/pelvan/utils/CycleSchedule.h"
#include "platform/Value.h"

namespace {

using com::pelvan::utils::CycleSchedule;
using platform::Value;

// Start of every period and cycle below; the case rows add seconds to it to place their clock.
constexpr double kStartS = 1772366400;   // 2026-03-01 12:00 UTC
// Counted in seconds, like the `now` handed to CycleSchedule. The tables' dates and the returned
// startMs and endMs are in milliseconds, so a factor of 1000 appears wherever the two meet.
constexpr double kDay = 86400;

// Builds a row with both dates in place. The "no end" case writes its object by hand because this
// helper would always put an `end_time` key in it.
Value period(const Value& start, const Value& end) {
    return Value::newObject({{"start_time", start}, {"end_time", end}, {"info", "x"}});
}

// The end is exclusive: for a one-hour period, 3599.5 s after the start is still inside and 3600 s
// is not. Numbers are accepted as milliseconds as well as dates, while a text, a missing end, a
// non-object or a NaN clock counts as inactive and does not throw.
TEST(CycleSchedule, APeriodRunsFromItsStartUpToItsEnd) {
    const Value p = period(Value::date(kStartS * 1000), Value::date((kStartS + 3600) * 1000));
    struct Case {
        const char* what;
        Value table;
        double now;
        bool active;
    } cases[] = {
        {"at the start", p, kStartS, true},
        {"a second before the start", p, kStartS - 1, false},
        {"a moment before the end", p, kStartS + 3599.5, true},
        {"at the end", p, kStartS + 3600, false},
        {"dates as milliseconds", period(Value(kStartS * 1000), Value((kStartS + 10) * 1000)), kStartS + 5, true},
        {"no end", Value::newObject({{"start_time", Value::date(kStartS * 1000)}}), kStartS + 5, false},
        {"a text for a date", period(Value("2026-03-01"), Value::date((kStartS + 10) * 1000)), kStartS + 5, false},
        {"not an object", Value::newArray(), kStartS, false},
        {"a clock that is no number", p, std::nan(""), false},
    };
    for (const auto& c : cases) EXPECT_EQ(CycleSchedule::active(c.table, c.now), c.active) << c.what;
}

TEST(CycleSchedule, ACycleCountsWholeCyclesFromItsStartAndTakesItsTextsInTurn) {
    const Value start = Value::date(kStartS * 1000);
    struct Case {
        const char* what;
        Value days;
        double now;
        // Whole cycles passed since the start, nullopt where no cycle may come back at all. With
        // half days, one day after the start is 86400 / 43200 = 2.
        std::optional<std::int64_t> index;
        // Place in a list of three texts, which is the index wrapped by the list's size: index 2
        // gives place 2, index 3 gives place 0 again.
        std::optional<std::size_t> placeOfThree;
    } cases[] = {
        {"at the start", Value(7), kStartS, 0, 0},
        {"a second before the second cycle", Value(7), kStartS + 7 * kDay - 1, 0, 0},
        {"at the start of the second cycle", Value(7), kStartS + 7 * kDay, 1, 1},
        {"the fourth week shows the first text again", Value(7), kStartS + 21 * kDay + 100, 3, 0},
        {"half days", Value(0.5), kStartS + kDay, 2, 2},
        {"before the start", Value(7), kStartS - 1, std::nullopt, std::nullopt},
        {"a length of 0", Value(0), kStartS + kDay, std::nullopt, std::nullopt},
        {"a length below 0", Value(-7), kStartS + kDay, std::nullopt, std::nullopt},
        {"a length that is text", Value("7"), kStartS + kDay, std::nullopt, std::nullopt},
        {"no length", Value::undefined(), kStartS + kDay, std::nullopt, std::nullopt},
        {"an endless length", Value(std::numeric_limits<double>::infinity()), kStartS + kDay, std::nullopt,
         std::nullopt},
    };
    for (const auto& c : cases) {
        const auto cycle = CycleSchedule::cycle(start, c.days, c.now);
        // Stops the test on a mismatch, so past the `continue` below both optionals are known to
        // hold a value and may be dereferenced.
        ASSERT_EQ(cycle.has_value(), c.index.has_value()) << c.what;
        if (!cycle) continue;
        EXPECT_EQ(cycle->index, *c.index) << c.what;
        EXPECT_EQ(CycleSchedule::place(*cycle, 3), c.placeOfThree) << c.what;
        // Days to milliseconds: 7 days are 604,800,000 ms, so the cycle with index 3 begins
        // 1,814,400,000 ms after the start.
        const double length = c.days.asDouble() * kDay * 1000;
        EXPECT_DOUBLE_EQ(cycle->startMs, kStartS * 1000 + double(*c.index) * length) << c.what;
        // The end equals the start of the next cycle, which leaves no gap or overlap between
        // neighbours.
        EXPECT_DOUBLE_EQ(cycle->endMs, cycle->startMs + length) << c.what;
    }
}

TEST(CycleSchedule, NoStartOrAnEmptyListGivesNoPlace) {
    EXPECT_FALSE(CycleSchedule::cycle(Value::undefined(), Value(7), kStartS));
    EXPECT_FALSE(CycleSchedule::cycle(Value::null(), Value(7), kStartS));
    // A clock exactly on the start gives a valid cycle, so the missing place below can only come
    // from the list size of 0.
    const auto cycle = CycleSchedule::cycle(Value::date(kStartS * 1000), Value(7), kStartS);
    ASSERT_TRUE(cycle);
    EXPECT_FALSE(CycleSchedule::place(*cycle, 0));
}

}  // namespace
