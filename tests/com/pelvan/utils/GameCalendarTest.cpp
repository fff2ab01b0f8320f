/*
 * Checks the conversion between instants and calendar fields in the game's zone, and the date
 * texts and day comparisons in Tools that follow it. Every test runs under several device time
 * zones with the same expected values, so a result that leans on the device's local time fails in
 * at least one run. The game zone is a shared offset that a test may change midway; instants
 * computed before the change stay the same, while fields, texts and day borders read afterwards
 * move with it.
 */
#include "com/pelvan/utils/GameCalendar.h"
#include "com/pelvan/utils/Tools.h"
#include "ToolsFixture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <limits>
#include <string>

using com::pelvan::utils::GameCalendar;
using com::pelvan::utils::Tools;
using platform::Value;

namespace {

// In milliseconds, the unit of every instant here.
constexpr std::int64_t kHour = 3'600'000;
constexpr std::int64_t kDay = 24 * kHour;
// 14 November 2023, 22:13:20 UTC, a Tuesday.
constexpr std::int64_t kInstant = 1'700'000'000'000;

// Runs under a device time zone; the calendar must not notice it.
class GameCalendarTest : public ToolsFixture, public ::testing::WithParamInterface<const char*> {
protected:
    void SetUp() override {
        ToolsFixture::SetUp();
        const char* old = std::getenv("TZ");
        hadTz_ = old != nullptr;
        // Copied before setenv runs, as the pointer from getenv may not survive the change.
        if (old) oldTz_ = old;
        setenv("TZ", GetParam(), 1);
        // Makes the C library take up the new TZ; without it localtime_r could go on using the old
        // zone.
        tzset();
    }
    void TearDown() override {
        if (hadTz_) setenv("TZ", oldTz_.c_str(), 1);
        else unsetenv("TZ");
        tzset();
        ToolsFixture::TearDown();
    }

private:
    // Tells a TZ that was not set from one set to an empty text, so TearDown can put back either
    // state.
    bool hadTz_ = false;
    std::string oldTz_;
};

TEST_P(GameCalendarTest, FieldsOfAnInstantAndBack) {
    // The device's zone is in effect for the process (so the cases below do run under it).
    const std::time_t seconds = kInstant / 1000;
    std::tm local{};
    localtime_r(&seconds, &local);
    const std::string zone = GetParam();
    // 22:13 UTC is 06:13 the next morning in Taipei (+8) and 17:13 in New York, on winter time
    // (-5) in November.
    EXPECT_EQ(local.tm_hour, zone == "UTC" ? 22 : zone == "Asia/Taipei" ? 6 : 17);

    const auto f = GameCalendar::fields(kInstant + 5);
    EXPECT_EQ(f.year, 2023);
    // Months count from 0, so 10 is November; weekdays count from Sunday as 0, so the 2 below is
    // Tuesday.
    EXPECT_EQ(f.month, 10);
    EXPECT_EQ(f.day, 14);
    EXPECT_EQ(f.hours, 22);
    EXPECT_EQ(f.minutes, 13);
    EXPECT_EQ(f.seconds, 20);
    EXPECT_EQ(f.milliseconds, 5);
    EXPECT_EQ(f.weekday, 2);
    // The way back has to keep the milliseconds too, which is why 5 were added.
    EXPECT_EQ(GameCalendar::instant(f), kInstant + 5);

    // Before 1970, leap days, and fields that carry over.
    const auto old = GameCalendar::fields(-1);
    EXPECT_EQ(old.year, 1969);
    EXPECT_EQ(old.month, 11);
    EXPECT_EQ(old.day, 31);
    EXPECT_EQ(old.hours, 23);
    EXPECT_EQ(old.milliseconds, 999);
    EXPECT_EQ(old.weekday, 3);
    EXPECT_EQ(GameCalendar::fields(GameCalendar::instant(2024, 1, 29)).day, 29);
    // 2100 is no leap year, as it divides by 100 but not by 400, so 29 February carries over to 1
    // March.
    EXPECT_EQ(GameCalendar::fields(GameCalendar::instant(2100, 1, 29)).month, 2);
    EXPECT_EQ(GameCalendar::instant(2023, 12, 1), GameCalendar::instant(2024, 0, 1));
    // Day 0 is the last day of the month before, here 29 February 2024. Month 12, hour 24 and
    // month -1 carry in the same way into the neighbouring year or day.
    EXPECT_EQ(GameCalendar::instant(2024, 2, 0), GameCalendar::instant(2024, 1, 29));
    EXPECT_EQ(GameCalendar::instant(2023, 0, 1, 24), GameCalendar::instant(2023, 0, 2));
    EXPECT_EQ(GameCalendar::instant(2000, -1, 1), GameCalendar::instant(1999, 11, 1));
}

TEST_P(GameCalendarTest, DateFormatShowsTheGameCalendarWithOrWithoutTheShiftSwitch) {
    EXPECT_EQ(Tools::dateFormat(Value::date(kInstant), 8), "2023-11-14 22:13:20");
    // The second argument, 8 or 0, makes no difference to the text; only the calendar's own offset
    // moves it, as the lines after the switch show.
    EXPECT_EQ(Tools::dateFormat(Value::date(kInstant), 0), "2023-11-14 22:13:20");
    EXPECT_EQ(Tools::dateFormatByMS(kInstant), "2023-11-14 22:13:20");
    GameCalendar::setZoneOffsetMs(8 * kHour);
    EXPECT_EQ(Tools::dateFormat(Value::date(kInstant), 8), "2023-11-15 06:13:20");
    EXPECT_EQ(Tools::dateFormat(Value::date(kInstant), 0), "2023-11-15 06:13:20");
    // 22:13 plus 8 hours passes midnight, so the weekday moves from Tuesday to Wednesday along
    // with the date.
    EXPECT_EQ(Tools::dateFormatByMS(kInstant, "EEEE"), "Wednesday");
}

TEST_P(GameCalendarTest, InstantsOutsideTheDateRangeAreInvalidDates) {
    const std::string invalid = "NaN-NaN-NaN NaN:NaN:NaN";
    // The limit is 100,000,000 days on either side of 1970. At this size a double still holds
    // whole milliseconds exactly, so adding 1 really steps over the edge.
    for (double ms : {1e20, -1e20, 8.64e15 + 1, -8.64e15 - 1, std::numeric_limits<double>::infinity()}) {
        SCOPED_TRACE(ms);
        EXPECT_FALSE(GameCalendar::isValidTime(ms));
        EXPECT_EQ(Tools::dateFormatByMS(ms), invalid);
        // An invalid time is not even on the same day as itself, so two broken times never pass
        // for a match.
        EXPECT_FALSE(Tools::checkIsSameDay(ms, ms));
        EXPECT_FALSE(Tools::checkIsSameDay(ms, ms + 3 * kDay));
        EXPECT_FALSE(Tools::checkIsPrevDay(ms, ms + kDay));
    }
    // The edges themselves are dates.
    EXPECT_TRUE(GameCalendar::isValidTime(8.64e15));
    EXPECT_TRUE(GameCalendar::isValidTime(-8.64e15));
    // The expected text is midnight at offset 0; any other offset would show a different hour.
    GameCalendar::setZoneOffsetMs(0);
    EXPECT_EQ(Tools::dateFormatByMS(8.64e15), "275760-09-13 00:00:00");
}

TEST_P(GameCalendarTest, DayComparisonsFollowTheGameDay) {
    // Computed at offset 0, so it stays midnight UTC after the zone is switched further down.
    const std::int64_t midnight = GameCalendar::instant(2023, 10, 14);
    EXPECT_TRUE(Tools::checkIsSameDay(midnight, midnight + kDay - 60'000));
    EXPECT_FALSE(Tools::checkIsSameDay(midnight - 60'000, midnight));
    EXPECT_TRUE(Tools::checkIsPrevDay(midnight - 60'000, midnight));
    // The order of the two times does not matter: the earlier day may come second.
    EXPECT_TRUE(Tools::checkIsPrevDay(midnight, midnight - 60'000));
    // Only two hours lie between them. What counts is that their calendar days are neighbours, not
    // that 24 hours have passed.
    EXPECT_TRUE(Tools::checkIsPrevDay(midnight - kHour, midnight + kHour));   // 23:00 and 01:00
    EXPECT_FALSE(Tools::checkIsPrevDay(midnight - 60'000, midnight + kDay));  // two days apart
    EXPECT_FALSE(Tools::checkIsPrevDay(midnight, midnight + kHour));          // the same day
    EXPECT_FALSE(Tools::checkIsSameDay(0, midnight));
    // 31 December 1969 and 1 January 1970 are neighbours as well, yet the answer expected for this
    // pair is no.
    EXPECT_FALSE(Tools::checkIsPrevDay(-kDay, 0));

    // At +08:00 the game day turns at 16:00 UTC.
    GameCalendar::setZoneOffsetMs(8 * kHour);
    // 16:00 UTC on the 14th is 00:00 on the 15th at +08:00, so the instants just before and at
    // this point fall on different game days.
    const std::int64_t boundary = midnight + 16 * kHour;
    EXPECT_EQ(GameCalendar::startOfDay(boundary + kHour), boundary);
    EXPECT_TRUE(Tools::checkIsSameDay(boundary, boundary + kDay - 1));
    EXPECT_FALSE(Tools::checkIsSameDay(boundary - 1, boundary));
    EXPECT_TRUE(Tools::checkIsPrevDay(boundary - 1, boundary));
}

TEST_P(GameCalendarTest, ServerNowDateKeepsTheInstant) {
    // The added half millisecond checks that a server time with a fraction still gives a date
    // showing the same second.
    const Value date = Tools::getServerNowTimeDate(kInstant + 0.5);
    ASSERT_TRUE(date.isDate());
    EXPECT_EQ(Tools::dateFormat(date, 0, "YYYY-MM-DD HH:NN:SS"), "2023-11-14 22:13:20");
}

INSTANTIATE_TEST_SUITE_P(DeviceZones, GameCalendarTest,
                         ::testing::Values("UTC", "Asia/Taipei", "America/New_York"),
                         [](const auto& info) {
                             // A slash is not allowed in a test name, so it is replaced:
                             // "America/New_York" becomes "America_New_York".
                             std::string name = info.param;
                             for (char& c : name) if (c == '/') c = '_';
                             return name;
                         });

}  // namespace
