/*
 * Checks a window that opens daily at a fixed game-zone time for a given length, and the test for
 * a clock passing a boundary. Expected instants are built through GameCalendar, whose zone offset
 * is shared state: it has to be set before an instant is computed or a window is asked, and is
 * reset after each parameterized test. Those tests run under several device time zones, which must
 * not change a result. They cover the occurrence holding a moment, the openings around it, and the
 * opening seen between two ticks.
 */
#include "com/pelvan/utils/DailyWindow.h"
#include "com/pelvan/utils/GameCalendar.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

using com::pelvan::utils::crossed;
using com::pelvan::utils::DailyWindow;
using com::pelvan::utils::GameCalendar;

namespace {

// These lengths are all in milliseconds, the unit of GameCalendar's instants.
constexpr std::int64_t kMinute = 60'000;
constexpr std::int64_t kHour = 60 * kMinute;
constexpr std::int64_t kDay = 24 * kHour;
constexpr std::int64_t kZone8 = 8 * kHour;

// A wall-clock time of 2 March 2024 (+ `dayShift` days) in the game zone.
std::int64_t at(int hour, int minute, int dayShift = 0, int ms = 0) {
    // Months count from 0, so 2 is March. The result depends on the zone offset in force at the
    // call; a day shift of -1 gives 1 March.
    return GameCalendar::instant(2024, 2, 2 + dayShift, hour, minute, 0, ms);
}

struct Case {
    const char* name;
    std::int64_t zone;
    int hour, minute;
    std::int64_t length;
    std::int64_t now;            // computed in the case's zone
    bool open;
    // Left at 0 in closed cases, where it is not compared.
    std::int64_t start;          // of the occurrence holding now (when open)
    std::int64_t next;           // the next opening
};

// The parameter is the device's time zone, put into the TZ variable for the length of one test.
class DailyWindowZones : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override {
        // Copied into a string because the pointer from getenv may no longer be valid once setenv
        // has changed the variable.
        if (const char* old = std::getenv("TZ")) oldTz_ = old;
        setenv("TZ", GetParam(), 1);
        // Makes the C library read the changed TZ; the same is needed after restoring it.
        tzset();
    }
    void TearDown() override {
        if (oldTz_) setenv("TZ", oldTz_->c_str(), 1);
        else unsetenv("TZ");
        tzset();
        // The offset outlives the test object, so without this the next test would start in the
        // last zone used here.
        GameCalendar::resetForTests();
    }
    std::optional<std::string> oldTz_;
};

// Windows may reach past midnight: 23:00 plus 90 minutes ends at 00:30, so 00:15 on the 3rd still
// belongs to the occurrence of the 2nd. A 24-hour length joins each occurrence to the next, so
// 05:59 falls in the one opened at 06:00 the day before. Minutes carry over too: 11:75 opens at
// 12:15, and 24:30 at 00:30.
TEST_P(DailyWindowZones, OccurrencesOnTheGameCalendar) {
    // Each case reads its instants in its own game zone; the device's zone must not matter.
    const auto cases = [](std::int64_t zone) {
        // Must come before the table is built, since every at() in it reads the offset.
        GameCalendar::setZoneOffsetMs(zone);
        return std::vector<Case>{
            {"at the start", zone, 12, 0, 90 * kMinute, at(12, 0), true, at(12, 0), at(12, 0, 1)},
            {"just before the start", zone, 12, 0, 90 * kMinute, at(11, 59, 0, 59'999), false, 0, at(12, 0)},
            {"at the end", zone, 12, 0, 90 * kMinute, at(13, 30), false, 0, at(12, 0, 1)},
            {"just before the end", zone, 12, 0, 90 * kMinute, at(13, 29, 0, 59'999), true, at(12, 0), at(12, 0, 1)},
            {"past midnight, yesterday's still open", zone, 23, 0, 90 * kMinute, at(0, 15, 1), true, at(23, 0),
             at(23, 0, 1)},
            {"past midnight, yesterday's over", zone, 23, 0, 90 * kMinute, at(0, 30, 1), false, 0, at(23, 0, 1)},
            {"before today's late window", zone, 23, 0, 90 * kMinute, at(22, 0), false, 0, at(23, 0)},
            {"a length of a whole day is always open", zone, 6, 0, kDay, at(5, 59), true, at(6, 0, -1), at(6, 0)},
            {"no length never opens", zone, 6, 0, 0, at(6, 0), false, 0, at(6, 0, 1)},
            {"a negative length never opens", zone, 6, 0, -kHour, at(6, 10), false, 0, at(6, 0, 1)},
            {"minutes carry into hours", zone, 11, 75, kHour, at(12, 20), true, at(12, 15), at(12, 15, 1)},
            {"hour 24 is the next midnight", zone, 24, 30, kHour, at(0, 40), true, at(0, 30), at(0, 30, 1)},
        };
    };
    for (const std::int64_t zone : {std::int64_t{0}, kZone8, -5 * kHour}) {
        for (const Case& c : cases(zone)) {
            SCOPED_TRACE(std::string(c.name) + " in zone " + std::to_string(zone / kHour));
            GameCalendar::setZoneOffsetMs(c.zone);
            const DailyWindow w(c.hour, c.minute, c.length);
            const auto held = w.holding(c.now);
            EXPECT_EQ(held.has_value(), c.open);
            EXPECT_EQ(w.isOpen(c.now), c.open);
            // A wrong has_value() above does not stop the test, so both sides are checked before
            // `held` is dereferenced.
            if (held && c.open) {
                EXPECT_EQ(held->start, c.start);
                EXPECT_EQ(held->end, c.start + c.length);
            }
            EXPECT_EQ(w.nextOpening(c.now), c.next);
            // The next opening is strictly later than now, while the last may equal it. At exactly
            // 12:00 a noon window's last opening is now and its next is tomorrow. This holds for
            // lengths of 0 or less as well, which have openings but never hold a moment.
            EXPECT_GT(w.nextOpening(c.now), c.now);
            EXPECT_LE(w.lastOpening(c.now), c.now);
        }
    }
}

TEST_P(DailyWindowZones, TheHoursAreGameHours) {
    // 12:00 at +08:00 is 04:00 UTC.
    GameCalendar::setZoneOffsetMs(kZone8);
    // The window keeps no zone of its own: built under +08:00, it answers by the offset in force
    // when it is asked, as the last check shows.
    const DailyWindow noon(12, 0, kHour);
    const std::int64_t utc4 = GameCalendar::instant(2024, 2, 2, 12, 0);
    GameCalendar::resetForTests();
    EXPECT_EQ(utc4, GameCalendar::instant(2024, 2, 2, 4, 0));
    GameCalendar::setZoneOffsetMs(kZone8);
    EXPECT_TRUE(noon.isOpen(utc4));
    // The end is read back while +08:00 is still set, so noon plus one hour shows as 13:00 and not
    // as 05:00.
    const auto f = GameCalendar::fields(noon.holding(utc4)->end);
    EXPECT_EQ(f.hours, 13);
    EXPECT_EQ(f.minutes, 0);
    // The same instant at UTC is outside a noon window.
    GameCalendar::resetForTests();
    EXPECT_FALSE(noon.isOpen(utc4));
}

// An opening counts when last < opening <= now. A tick from 500 ms before to 500 ms after sees it
// though neither lands on it; the following tick, starting on the opening or later, does not see
// it again. A clock that stands still or goes back reports nothing.
TEST_P(DailyWindowZones, OpeningsAreSeenByTheTickThatCrossesThem) {
    GameCalendar::setZoneOffsetMs(kZone8);
    const DailyWindow noon(12, 0, kHour);
    const std::int64_t start = at(12, 0);
    struct Tick { const char* name; std::int64_t last, now; bool opened; };
    const Tick ticks[] = {
        {"a tick lands on the start", start - 1000, start, true},
        {"the clock has a fraction", start - 500, start + 500, true},
        {"a skipped tick", start - 1000, start + 2000, true},
        {"the tick after the opening one", start, start + 1000, false},
        {"before the start", start - 2000, start - 1000, false},
        {"the clock went back", start + 1000, start - 1000, false},
        {"the same instant twice", start, start, false},
        {"the window's end is no opening", start + kHour - 500, start + kHour + 500, false},
        {"a day passed between ticks", start + 5000, start + kDay + 5000, true},
    };
    for (const Tick& t : ticks) {
        SCOPED_TRACE(t.name);
        EXPECT_EQ(noon.openedBetween(t.last, t.now), t.opened);
    }
}

// The boundary belongs to the tick that reaches it: 9 to 10 crosses 10, but 10 to 11 does not,
// because the earlier tick already stood on it. From 11 back to 9 is no crossing either.
TEST(DailyWindowCrossing, LastBeforeBoundaryAtOrBeforeNow) {
    struct Row { std::int64_t last, boundary, now; bool crossed; };
    const Row rows[] = {
        {9, 10, 10, true},  {9, 10, 11, true},  {10, 10, 11, false}, {8, 10, 9, false},
        {10, 10, 10, false}, {11, 10, 9, false}, {-5, 0, 0, true},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(std::to_string(r.last) + " " + std::to_string(r.boundary) + " " + std::to_string(r.now));
        EXPECT_EQ(crossed(r.last, r.boundary, r.now), r.crossed);
    }
    // Holds `crossed` to being usable in constant expressions; the build fails if it stops being
    // constexpr.
    static_assert(crossed(0, 1, 1));
}

INSTANTIATE_TEST_SUITE_P(DeviceZones, DailyWindowZones,
                         ::testing::Values("UTC", "Asia/Taipei", "America/New_York"),
                         [](const auto& info) {
                             // Test names may not contain a slash, so "Asia/Taipei" becomes
                             // "Asia_Taipei".
                             std::string name = info.param;
                             for (char& ch : name)
                                 if (ch == '/') ch = '_';
                             return name;
                         });

}  // namespace
