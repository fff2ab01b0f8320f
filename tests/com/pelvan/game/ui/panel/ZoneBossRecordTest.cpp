// The zone boss's day: the window table, which layout the entry page shows, the ended marks and
// the countdown's target, on the game calendar of the server instant whatever the device's zone.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <vector>

#include "com/pelvan/game/ui/panel/ZoneBossRecord.h"

namespace {

using com::pelvan::game::ui::panel::BossWindow;
using com::pelvan::game::ui::panel::ZoneBossRecord;
using platform::Value;

// The value is a whole number of days since 1970, 20513 x 86'400'000 ms, so midnight on the game
// calendar falls together with midnight UTC here. The times in these tests are offsets from it.
constexpr double kDay = 1'772'323'200'000;   // 2026-03-01 00:00 on the game calendar
constexpr double kMin = 60'000;
// Plain arithmetic with no time library, so an expected instant cannot move with the device's
// zone: at(11, 30) is kDay + 690 x 60'000. The hours are not wrapped, and other days are reached
// by adding or subtracting DAY_MS.
double at(int h, int m, int s = 0) { return kDay + (h * 60 + m) * kMin + s * 1000; }

// Each pair becomes an [hour, minute] entry. The alive time is in minutes: the default 60 makes a
// window that starts at 20:00 end at 21:00.
Value config(std::vector<std::pair<int, int>> times, int alive = 60) {
    Value list = Value::newArray();
    for (auto [h, m] : times) list.push(Value::newArray({h, m}));
    return Value::newObject({{"open_times", list}, {"max_alive_time", alive}});
}

// A null end time makes a living boss and a date an ended one. is_end is derived from the same
// argument, so the two fields cannot contradict each other.
Value record(Value endTime) {
    return Value::newObject({{"boss", Value::newObject({{"end_time", endTime}, {"is_end", !endTime.isNull()}})}});
}

TEST(ZoneBossWindows, ThePreviousAndNextStartsAndTheSameTableInEveryDeviceZone) {
    for (const char* zone : {"UTC", "America/Los_Angeles", "Asia/Tokyo"}) {
        // The C library takes up a changed TZ reliably only after tzset, so both calls are needed
        // for each round to run in its own zone.
        setenv("TZ", zone, 1);
        tzset();
        const auto one = ZoneBossRecord::windows(config({{20, 0}}), at(12, 0));
        ASSERT_EQ(one.size(), 1u) << zone;
        EXPECT_EQ(one[0].startT, at(20, 0)) << zone;
        EXPECT_EQ(one[0].endT, at(21, 0)) << zone;
        EXPECT_EQ(one[0].nextStartT, at(20, 0) + ZoneBossRecord::DAY_MS) << "one window: its own start a day later";
        EXPECT_EQ(one[0].prevStartT, at(20, 0) - ZoneBossRecord::DAY_MS) << "and a day earlier";

        // At 23:59 both windows are over, yet the table still describes this day. Each window's
        // neighbours wrap around the list: the one before 11:30 is yesterday's 20:00, and the one
        // after 20:00 is tomorrow's 11:30.
        const auto two = ZoneBossRecord::windows(config({{11, 30}, {20, 0}}), at(23, 59));
        ASSERT_EQ(two.size(), 2u);
        EXPECT_EQ(two[0].nextStartT, at(20, 0));
        EXPECT_EQ(two[0].prevStartT, at(20, 0) - ZoneBossRecord::DAY_MS);
        EXPECT_EQ(two[1].nextStartT, at(11, 30) + ZoneBossRecord::DAY_MS);
        EXPECT_EQ(two[1].prevStartT, at(11, 30));
    }
    // Removing the variable and reading the zone again keeps the last round's zone from reaching
    // later tests in the same process.
    unsetenv("TZ");
    tzset();
    EXPECT_TRUE(ZoneBossRecord::windows(Value::newObject(), at(12, 0)).empty()) << "no open_times";
    // The first instant of a day already belongs to that day, so midnight gives the 11:30 of the
    // day just begun and not of the day before.
    EXPECT_EQ(ZoneBossRecord::windows(config({{11, 30}}), at(0, 0))[0].startT, at(11, 30)) << "the day of now";
}

TEST(ZoneBossWindows, LayoutMarksAndCountdown) {
    // One table serves all the cases because their instants lie on the same day. With 60 minutes
    // each, its windows run 11:30 to 12:30 and 20:00 to 21:00.
    const auto w = ZoneBossRecord::windows(config({{11, 30}, {20, 0}}), at(12, 0));
    struct Case {
        const char* what;
        double now;
        Value rec;
        int open;                   // the window of the open layout, -1 closed
        std::vector<bool> marks;
        double target;              // 0: no countdown
    } cases[] = {
        {"inside a window, no boss", at(12, 0), Value::newObject(), 0, {false, false}, at(20, 0)},
        {"inside a window, the boss alive", at(12, 0), record(Value::null()), 0, {false, false}, 0},
        {"the boss ended inside the window: closed, marked, counting to the next window", at(12, 0),
         record(Value::date(at(11, 50))), -1, {true, false}, at(20, 0)},
        {"an end of yesterday's last window keeps today's window open", at(12, 0),
         record(Value::date(at(20, 40) - ZoneBossRecord::DAY_MS)), 0, {false, false}, 0},
        {"between windows, no boss: no marks at all",
         at(15, 0), Value::newObject(), -1, {false, false}, at(20, 0)},
        {"between windows with a boss alive: the past window marked", at(15, 0), record(Value::null()), -1,
         {true, false}, 0},
        {"after the last window, no boss: to the first window of the next day", at(22, 0), Value::newObject(), -1,
         {false, false}, at(11, 30) + ZoneBossRecord::DAY_MS},
        {"the boss ended in the last window: no target", at(20, 30), record(Value::date(at(20, 20))), -1,
         {true, true}, 0},
        {"before the first window, no boss", at(9, 0), Value::newObject(), -1, {false, false}, at(11, 30)},
    };
    for (const auto& c : cases) {
        // The end folds three states into one number: 0 for no boss, -1 for a living one,
        // otherwise the instant it ended. The layout and the countdown take this number, while the
        // marks take the record itself.
        const double end = ZoneBossRecord::bossEnd(c.rec);
        EXPECT_EQ(ZoneBossRecord::openWindow(w, c.now, end), c.open) << c.what;
        EXPECT_EQ(ZoneBossRecord::endedMarks(w, c.now, c.rec), c.marks) << c.what;
        EXPECT_EQ(ZoneBossRecord::countdownTarget(w, c.now, end), c.target) << c.what;
    }
    // The count covers the windows that have started by the given instant, whether or not they are
    // over: 20:20 lies after both starts, 11:50 only after the first.
    EXPECT_EQ(ZoneBossRecord::windowsOpenedBy(w, at(20, 20)), 2u);
    EXPECT_EQ(ZoneBossRecord::windowsOpenedBy(w, at(11, 50)), 1u);
}

TEST(ZoneBossWindows, RecordReads) {
    EXPECT_EQ(ZoneBossRecord::bossEnd(Value()), 0);
    EXPECT_EQ(ZoneBossRecord::bossEnd(Value::newObject({{"boss", false}})), 0) << "a boss of false is no boss";
    // A living boss must read differently from no boss, because between windows the first marks
    // the past window and stops the countdown, while the second does neither.
    EXPECT_EQ(ZoneBossRecord::bossEnd(record(Value::null())), -1);
    EXPECT_EQ(ZoneBossRecord::bossEnd(record(Value::date(at(11, 50)))), at(11, 50));

    EXPECT_EQ(ZoneBossRecord::reportTimer(Value::newObject()), 10);
    // A stored 0 falls back to the same 10 as a missing field.
    EXPECT_EQ(ZoneBossRecord::reportTimer(Value::newObject({{"report_timer", 0}})), 10);
    EXPECT_EQ(ZoneBossRecord::reportTimer(Value::newObject({{"report_timer", 4}})), 4);

    EXPECT_EQ(ZoneBossRecord::attackNum(Value()), 0) << "no stored record";
    EXPECT_EQ(ZoneBossRecord::attackNum(Value::newObject()), 0) << "no attack_log";
    // A fractional count loses its fraction and is not rounded: 3.7 reads as 3.
    EXPECT_EQ(ZoneBossRecord::attackNum(Value::newObject({{"attack_log", Value::newObject({{"attack_num", 3.7}})}})), 3);
}

}  // namespace
