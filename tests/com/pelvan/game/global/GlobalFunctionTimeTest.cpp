// Zone-boss openings with the personal delay, free draws and the date helpers, checked as one
// table under several device time zones and with the device clock moved: the rules read only
// the server clock and the game calendar, so every row gives the same answer everywhere.
#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/global/GlobalFunction.h"
#include "com/pelvan/game/global/GlobalLanguageStr.h"
#include "com/pelvan/game/global/RuleHooks.h"
#include "com/pelvan/net/SendAndSelect.h"
#include "com/pelvan/utils/GameCalendar.h"
#include "platform/utils/DateNow.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <optional>
#include <string>
#include <vector>

using com::pelvan::game::global::GlobalData;
using com::pelvan::game::global::GlobalFunction;
using com::pelvan::game::global::RuleHooks;
using com::pelvan::net::SendAndSelect;
using com::pelvan::utils::GameCalendar;
using platform::Value;

namespace {

// Seconds, like the server clock; places that need milliseconds multiply it by 1000.
constexpr double kDayS = 86400;

// Seconds of a date-time of November 2023 on the game calendar (the 14th is a Tuesday).
double at(int day, int hours, int minutes = 0, int seconds = 0, int ms = 0) {
    // Months count from 0 here, so 10 is November. The division is done in double, so milliseconds
    // survive as a fraction: at(14, 19, 59, 59, 500) ends in .5.
    return static_cast<double>(GameCalendar::instant(2023, 10, day, hours, minutes, seconds, ms)) / 1000.0;
}

// run is called only inside the test body, so a row sets its configuration and clock then, not
// when the table is built. Its answer comes back as text, which lets numbers, flags and messages
// share one comparison.
struct Row {
    std::string name;
    std::function<std::string()> run;
    std::string expected;
};

// Messages collected by the popError hook that SetUp installs. They pile up over the rows, so
// whoever counts them has to clear the list first.
std::vector<std::string> g_shown;

// The value may carry a fraction of a second, which the rows just before and after an opening
// depend on.
void setNow(double seconds) { SendAndSelect::s_systemTimer_nowSecond = seconds; }

// delayStep and lead are seconds, while maxAlive and predict are minutes: with 60 an opening at
// 20:00 is over at 21:00, and with 10 its hint window ends at 20:10. Only "zone_boss" is replaced,
// so the draw settings made in SetUp stay in place; s_mConfig_simple must already be an object.
void setBoss(const Value& openTimes, double delayStep, double lead, double maxAlive, double predict = 10) {
    GlobalData::s_mConfig_simple.set(
        "zone_boss", Value::newObject({{"open_times", openTimes},
                                       {"delay_times", Value::newArray({delayStep, lead})},
                                       {"max_alive_time", maxAlive},
                                       {"predict_alive_time", predict}}));
}

// Builds the list of [hour, minute] pairs in the order given. That order matters at 16:00, where
// 12:00 and 20:00 are both four hours away and the first one gives -14400.
Value openings(std::initializer_list<std::pair<int, int>> list) {
    Value out = Value::newArray();
    for (auto [h, m] : list) out.push(Value::newArray({h, m}));
    return out;
}

// checkBossIn's verdict, with the refusal shown.
std::string entry() {
    // Without this a message left by an earlier row would be counted as part of this refusal.
    g_shown.clear();
    // With b as opening plus personal delay minus now, entry is refused while 0 < b < lead. On
    // Wednesday the 20:00 opening shifts by 600 s to 20:10, so 20:09:59 gives b = 1 and "wait 1",
    // whereas b = 1800 or b = 0 lets the player in. The end is measured from the unshifted
    // opening: a delay of 3000 makes b = 0 at 20:50, yet a 30 minute opening is already over.
    const bool ok = GlobalFunction::checkBossIn(true);
    // A refusal has to show exactly one message. With none or several the count is returned
    // instead, so the row fails and its output tells how many there were.
    return ok ? "in" : (g_shown.size() == 1 ? g_shown[0] : "refused, shown " + std::to_string(g_shown.size()));
}

std::string flag(bool b) { return b ? "true" : "false"; }

// Rows run in this order on shared globals, so a row must set whatever it depends on beyond
// SetUp's values. The half milliseconds in two rows put the clock between whole milliseconds, on
// the near side of the opening's start or end whichever way it is rounded. The login rows count
// full days less one: two days ago gives 1, three give 2, and anything shorter than two days is
// "recent".
std::vector<Row> rows() {
    return {
        {"delay step on Tuesday", [] { setBoss(openings({{20, 0}}), 600, 1800, 60); setNow(at(14, 9)); return std::to_string(GlobalFunction::checkBossInDelay()); }, "0"},
        {"delay step on Wednesday", [] { setBoss(openings({{20, 0}}), 600, 1800, 60); setNow(at(15, 9)); return std::to_string(GlobalFunction::checkBossInDelay()); }, "600"},
        {"delay follows the game date, not the hour", [] { setBoss(openings({{20, 0}}), 600, 1800, 60); setNow(at(15, 0, 0, 0, 0) - 0.001); return std::to_string(GlobalFunction::checkBossInDelay()); }, "0"},
        {"16:00 ties, the first opening wins", [] { setBoss(openings({{12, 0}, {20, 0}}), 600, 1800, 60); setNow(at(14, 16)); return std::to_string(GlobalFunction::checkBossInCD()); }, "-14400"},
        {"16:01 picks 20:00", [] { setBoss(openings({{12, 0}, {20, 0}}), 600, 1800, 60); setNow(at(14, 16, 1)); return std::to_string(GlobalFunction::checkBossInCD()); }, "14340"},
        {"nearest opening plus the delay", [] { setBoss(openings({{12, 0}, {20, 0}}), 600, 1800, 60); setNow(at(15, 19)); return std::to_string(GlobalFunction::checkBossInCD()); }, "4200"},
        {"a fraction of a second rounds up", [] { setBoss(openings({{20, 0}}), 600, 1800, 60); setNow(at(14, 19, 59, 59, 500)); return std::to_string(GlobalFunction::checkBossInCD()); }, "0"},
        {"no openings: no wait", [] { setBoss(Value::null(), 600, 1800, 60); setNow(at(15, 19)); return std::to_string(GlobalFunction::checkBossInCD()); }, "0"},
        {"opening reached at 20:00 UTC", [] { setBoss(openings({{20, 0}}), 600, 1800, 60); setNow(at(14, 20)); return flag(GlobalFunction::checkBossIsOpen()); }, "true"},
        {"a millisecond before the opening", [] { setBoss(openings({{20, 0}}), 600, 1800, 60); setNow(at(14, 19, 59, 59, 999) - 0.0005); return flag(GlobalFunction::checkBossIsOpen()); }, "false"},
        {"last millisecond of the opening", [] { setBoss(openings({{20, 0}}), 600, 1800, 60); setNow(at(14, 20, 59, 59, 998) + 0.0005); return flag(GlobalFunction::checkBossIsOpen()); }, "true"},
        {"the opening's end is outside", [] { setBoss(openings({{20, 0}}), 600, 1800, 60); setNow(at(14, 21)); return flag(GlobalFunction::checkBossIsOpen()); }, "false"},
        {"no openings: never open", [] { setBoss(Value::null(), 600, 1800, 60); setNow(at(14, 20)); return flag(GlobalFunction::checkBossIsOpen()); }, "false"},
        {"hint window includes its start", [] { setBoss(openings({{20, 0}}), 600, 1800, 60, 10); setNow(at(14, 20)); return flag(GlobalFunction::checkBossInGuideTime()); }, "true"},
        {"hint window excludes its end", [] { setBoss(openings({{20, 0}}), 600, 1800, 60, 10); setNow(at(14, 20, 10)); return flag(GlobalFunction::checkBossInGuideTime()); }, "false"},
        {"entry refused at b = 1", [] { setBoss(openings({{20, 0}}), 600, 1800, 60); setNow(at(15, 20, 9, 59)); return entry(); }, "wait 1 <A_4015_6>"},
        {"entry refused just below the lead time", [] { setBoss(openings({{20, 0}}), 600, 1800, 60); setNow(at(15, 20, 10) - 1799); return entry(); }, "wait 1799 <A_4015_6>"},
        {"entry allowed an hour before the opening, beyond the lead time", [] { setBoss(openings({{20, 0}}), 600, 1800, 60); setNow(at(15, 19)); return entry(); }, "in"},
        {"entry allowed at the lead time", [] { setBoss(openings({{20, 0}}), 600, 1800, 60); setNow(at(15, 20, 10) - 1800); return entry(); }, "in"},
        {"entry allowed at b = 0", [] { setBoss(openings({{20, 0}}), 600, 1800, 60); setNow(at(15, 20, 10)); return entry(); }, "in"},
        {"entry allowed until the opening's length", [] { setBoss(openings({{20, 0}}), 0, 1800, 30); setNow(at(14, 20, 30)); return entry(); }, "in"},
        {"entry refused once the opening is over", [] { setBoss(openings({{20, 0}}), 0, 1800, 30); setNow(at(14, 20, 30, 1)); return entry(); }, "over -1801 <A_4015_6>"},
        {"entry refused after the opening even with a long delay", [] { setBoss(openings({{20, 0}}), 3000, 1800, 30); setNow(at(15, 20, 50)); return entry(); }, "over 0 <A_4015_6>"},
        {"a refusal without _show shows nothing", [] { setBoss(openings({{20, 0}}), 600, 1800, 60); setNow(at(15, 20, 9, 59)); g_shown.clear(); const bool ok = GlobalFunction::checkBossIn(false); return flag(ok) + " " + std::to_string(g_shown.size()); }, "false 0"},
        {"free score draw due at its moment", [] { setNow(at(14, 12)); return std::to_string(std::llround(GlobalFunction::checkWagerTime(0))); }, "0"},
        {"free coin draw still waiting", [] { setNow(at(14, 12)); return std::to_string(std::llround(GlobalFunction::checkWagerTime(1))); }, "3600"},
        {"draws the balance pays for", [] { return std::to_string(static_cast<int>(GlobalFunction::getWagerScoreTimes())) + " " + std::to_string(static_cast<int>(GlobalFunction::getWagerCoinTimes())); }, "3 0"},
        {"login just under two days ago", [] { setNow(at(14, 12)); return GlobalFunction::checkLoginTime(at(14, 12) - 2 * kDayS + 1); }, "recent"},
        {"login two days ago", [] { setNow(at(14, 12)); return GlobalFunction::checkLoginTime(at(14, 12) - 2 * kDayS); }, "1 days"},
        {"login just under three days ago", [] { setNow(at(14, 12)); return GlobalFunction::checkLoginTime(at(14, 12) - 3 * kDayS + 1); }, "1 days"},
        {"login three days ago", [] { setNow(at(14, 12)); return GlobalFunction::checkLoginTime(at(14, 12) - 3 * kDayS); }, "2 days"},
        {"newDate keeps the full value", [] {
             // This millisecond count is far beyond 32 bits, so a conversion that narrowed it
             // would yield another date.
             const Value d = GlobalFunction::newDate(Value(1700000000000.0));
             const auto f = GameCalendar::fields(static_cast<std::int64_t>(d.dateMs()));
             char buf[64];
             // fields() counts months from 0 as well, hence the + 1 that turns 10 into 11.
             std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d", f.year, f.month + 1, f.day, f.hours, f.minutes, f.seconds);
             return std::string(buf);
         }, "2023-11-14 22:13:20"},
    };
}

// zone is a name for the TZ variable; deviceShiftMs is added to the fixed device time, in
// milliseconds.
struct Setting {
    const char* zone;
    double deviceShiftMs;
};

class EventWindowsTest : public ::testing::TestWithParam<Setting> {
protected:
    void SetUp() override {
        const char* tz = std::getenv("TZ");
        // The text is copied because the pointer from getenv may no longer hold after setenv. An
        // empty optional records that TZ was not set, which differs from set but empty.
        savedTz_ = tz ? std::optional<std::string>(tz) : std::nullopt;
        ::setenv("TZ", GetParam().zone, 1);
        ::tzset();
        const double shift = GetParam().deviceShiftMs;
        // The device clock stands still at 2023-11-14 22:13:20 UTC plus the shift. The shift is
        // captured by value, since the function is called after SetUp has returned.
        platform::utils::setDateSourceForTests([shift] { return 1700000000000.0 + shift; });

        // The resets come before the assignments below, which they would otherwise wipe out.
        GlobalData::resetForTests();
        GameCalendar::resetForTests();
        RuleHooks::resetForTests();
        // The refusal before the personal opening shows the hero picture beside its message.
        RuleHooks::get().popError = [](const std::string& m, const std::string& picture) {
            g_shown.push_back(picture.empty() ? m : m + " <" + picture + ">");
        };
        // @0 is the slot for the value, so id 32007 with 1 second left reads "wait 1".
        GlobalData::s_mConfig_msg = Value::newObject(
            {{"32007", "wait @0"}, {"10087", "over @0"}, {"20293", "recent"}, {"20294", "@0 days"}});
        // The free draws wait 120 minutes for score and 180 for coins. A paid draw costs 300 coins
        // or 50 score, the latter given as text.
        GlobalData::s_mConfig_simple = Value::newObject({{"wager_free", Value::newArray({120, 180})},
                                                         {"wager_avatar", Value::newArray({300, 0, "50"})}});
        // 170 score pays for three draws at 50, and 299 coins fall one short of a draw at 300.
        // Both free draws were last taken at 10:00, so at 12:00 the score draw is due and the coin
        // draw has 3600 s left.
        GlobalData::s_mUserData = Value::newObject(
            {{"uid", "12"}, {"score", 170}, {"coin", 299},
             {"attrs", Value::newObject({{"wager_free_score", Value::date((at(14, 12) - 120 * 60) * 1000)},
                                         {"wager_free_coin", Value::date((at(14, 12) - 120 * 60) * 1000)}})}});
    }
    void TearDown() override {
        RuleHooks::resetForTests();
        GlobalData::resetForTests();
        GameCalendar::resetForTests();
        SendAndSelect::s_systemTimer_nowSecond = 0;
        platform::utils::setDateSourceForTests({});
        // TZ belongs to the whole process, so the saved value goes back, or the variable is
        // removed if there was none. tzset then makes the C library read it again.
        if (savedTz_) ::setenv("TZ", savedTz_->c_str(), 1);
        else ::unsetenv("TZ");
        ::tzset();
    }

private:
    std::optional<std::string> savedTz_;
};

TEST_P(EventWindowsTest, SameAnswersWhateverTheDeviceZoneAndClock) {
    // EXPECT_EQ lets the remaining rows run after a failure, and the row's name tells which one
    // failed.
    for (const Row& row : rows()) EXPECT_EQ(row.run(), row.expected) << row.name;
}

INSTANTIATE_TEST_SUITE_P(
    DeviceSettings, EventWindowsTest,
    ::testing::Values(Setting{"UTC", 0}, Setting{"Asia/Taipei", 0}, Setting{"America/New_York", 0},
                      Setting{"UTC", kDayS * 1000}, Setting{"Asia/Taipei", -kDayS * 1000},
                      Setting{"America/New_York", kDayS * 1000 + 3600 * 1000}),
    [](const ::testing::TestParamInfo<Setting>& info) {
        // Test names may hold only letters, digits and underscores and must differ within the
        // suite. The slash is therefore replaced, and the suffix separates the two settings that
        // share a zone: "UTC" and "UTC_clockMoved".
        std::string name = info.param.zone;
        for (char& c : name)
            if (c == '/') c = '_';
        if (info.param.deviceShiftMs != 0) name += "_clockMoved";
        return name;
    });

// A game zone other than UTC moves the openings with it: 20:00 at UTC+8 is 12:00 UTC.
TEST(EventWindowsZoneTest, OpeningsFollowTheConfiguredGameZone) {
    GlobalData::resetForTests();
    GameCalendar::resetForTests();
    // This has to follow the reset and precede instant(), which reads the offset to turn 20:00 in
    // the game zone into a moment.
    GameCalendar::setZoneOffsetMs(8 * 3600 * 1000);
    GlobalData::s_mConfig_simple = Value::newObject();
    setBoss(openings({{20, 0}}), 600, 1800, 60);
    GlobalData::s_mUserData = Value::newObject({{"uid", 12}});
    const double utcNoon = static_cast<double>(GameCalendar::instant(2023, 10, 14, 20)) / 1000.0;
    // The moment comes from the same calendar the rules use, so a wrong offset could cancel out in
    // the checks below; the absolute number pins it.
    EXPECT_EQ(utcNoon, 1699963200.0) << "2023-11-14 12:00 UTC";
    setNow(utcNoon);
    EXPECT_TRUE(GlobalFunction::checkBossIsOpen());
    setNow(utcNoon - 1);
    EXPECT_FALSE(GlobalFunction::checkBossIsOpen());
    // 17:00 UTC on Tuesday is already Wednesday 01:00 in the game zone.
    setNow(utcNoon + 5 * 3600);
    // On a UTC calendar it would still be Tuesday and the delay would be 0.
    EXPECT_EQ(GlobalFunction::checkBossInDelay(), 600);
    // The offset is static and would carry over to tests that expect UTC.
    GameCalendar::resetForTests();
    GlobalData::resetForTests();
    SendAndSelect::s_systemTimer_nowSecond = 0;
}

}  // namespace
