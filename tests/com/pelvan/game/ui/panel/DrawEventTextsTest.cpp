// The texts of the running draw, festival and exchange events, as the shop's statics give them to
// the pools and as the draw hub joins them: which period of a table is shown, the cycles taken in
// turn, the tables that give no text, and dates written on the game calendar whatever the
// device's zone.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/ui/panel/DrawRules.h"
#include "com/pelvan/game/ui/panel/PanelCenterShopVIP.h"
#include "com/pelvan/net/SendAndSelect.h"
#include "com/pelvan/utils/GameCalendar.h"
#include "com/pelvan/utils/Tools.h"
#include "platform/Value.h"

namespace {

namespace casino = com::pelvan::game::ui::panel::casino;
using com::pelvan::game::global::GlobalData;
using com::pelvan::game::ui::panel::PanelCenterShopVIP;
using com::pelvan::net::SendAndSelect;
using com::pelvan::utils::GameCalendar;
using platform::Value;

constexpr double kNowS = 1772366400;   // 2026-03-01 12:00 UTC
constexpr double kH = 3600;
constexpr double kDay = 86400;

Value at(double seconds) { return Value::date(seconds * 1000); }
Value period(double start, double end, const std::string& info) {
    return Value::newObject({{"start_time", at(start)}, {"end_time", at(end)}, {"info", info}});
}

// The clock stands still at kNowS, so `kNowS - 1` is past and `kNowS + 1` ahead in every test. The
// infoUIs calls take no time and depend on this clock, while the hub functions are handed theirs.
struct DrawEventTexts : testing::Test {
    DrawEventTexts() { SendAndSelect::s_systemTimer_nowSecond = kNowS; }
    ~DrawEventTexts() override {
        GlobalData::resetForTests();
        GameCalendar::resetForTests();
        SendAndSelect::s_systemTimer_nowSecond = 0;
    }
};

// Tests both edges at the very second: the score period starts at now, 12:00, and is shown; the
// coin period ran from 11:00 to 12:00 and is already over.
TEST_F(DrawEventTexts, APeriodShowsFromItsStartAndNotAtItsEnd) {
    GlobalData::s_mConfig_wager_festival = Value::newObject(
        {{"score", Value::newArray({period(kNowS, kNowS + kH, "S @0 @1;")})},
         {"coin", Value::newArray({period(kNowS - kH, kNowS, "ended;")})}});
    const auto texts = PanelCenterShopVIP::infoUIsA();
    EXPECT_EQ(texts.score, "S 2026-03-01 12:00 2026-03-01 13:00;");
    EXPECT_EQ(texts.coin, "");
}

// Two entries run at the same time in the score list and in the hero list: the last running one is
// taken for the draw, the first running one for the festival.
TEST_F(DrawEventTexts, TheLaterDrawPeriodButTheEarlierFestivalPeriodWins) {
    GlobalData::s_mConfig_wager_festival = Value::newObject(
        {{"score", Value::newArray({period(kNowS - kH, kNowS + kH, "first;"), period(kNowS - 1, kNowS + 1, "second;")})},
         {"other", Value::newArray({period(kNowS - kH, kNowS + kH, "other;")})}});
    // The equipment list opens with a period that starts in an hour, so entries not yet running
    // must be skipped before the first is taken.
    GlobalData::s_mConfig_festival = Value::newObject(
        {{"avatar", Value::newArray({period(kNowS - kH, kNowS + kH, "hero one;"), period(kNowS - 1, kNowS + 1, "hero two;")})},
         {"equip", Value::newArray({period(kNowS + kH, kNowS + 2 * kH, "later;"), period(kNowS - 1, kNowS + 1, "gear;")})}});
    const auto texts = PanelCenterShopVIP::infoUIsA();
    EXPECT_EQ(texts.score, "second;");
    EXPECT_EQ(texts.coin, "") << "no coin list: empty, and no cycle either";
    EXPECT_EQ(PanelCenterShopVIP::infoUIsB(), "hero one;gear;");
    // The hub lists every running draw period of every list, in the table's order.
    EXPECT_EQ(casino::hubFestivalText(kNowS), "first;second;other;");
}

TEST_F(DrawEventTexts, CyclesTakeTheirTextsInTurn) {
    // 21 days and an hour make three full weeks, so the index is 3, and 3 modulo 3 texts is 0: the
    // first text again. Its dates are those of the current week, from 11:00 today to seven days
    // later.
    const double start = kNowS - 21 * kDay - kH;   // in the fourth week
    GlobalData::s_mConfig_ploy_cycle = Value::newObject(
        {{"start_time", at(start)}, {"cycle_days", 7}, {"info", Value::newArray({"one @0-@1;", "two;", "three;"})}});
    EXPECT_EQ(PanelCenterShopVIP::infoUIsA().coin, "one 2026-03-01 11:00-2026-03-08 11:00;");

    // Eight days at 7 per cycle is one full cycle, so entry 1, B, is on, and @0 becomes that
    // cycle's start, one day before now.
    GlobalData::s_mConfig_exchange = Value::newObject(
        {{"avatar", Value::newObject({{"start_time", at(kNowS - 8 * kDay)},
                                      {"cycle_days", 7},
                                      {"cycle_exchange", Value::newArray({Value::newObject({{"info", "A;"}}),
                                                                          Value::newObject({{"info", "B @0;"}})})}})},
         {"equip", Value::newObject({{"info", "gear @0"}})}});
    EXPECT_EQ(PanelCenterShopVIP::infoUIsC(), "B 2026-02-28 12:00;gear @0") << "the equipment text is not filled";

    // These tables would upset the cycle's arithmetic or its lookup: a negative elapsed time, a
    // division by zero days, a remainder by zero entries, a string or nothing where a list
    // belongs. Each has to give an empty text.
    struct Case {
        const char* what;
        Value cycle;
    } none[] = {
        {"a start in the future", Value::newObject({{"start_time", at(kNowS + 1)}, {"cycle_days", 7}, {"info", Value::newArray({"x"})}})},
        {"a cycle of 0 days", Value::newObject({{"start_time", at(kNowS - kDay)}, {"cycle_days", 0}, {"info", Value::newArray({"x"})}})},
        {"an empty list", Value::newObject({{"start_time", at(kNowS - kDay)}, {"cycle_days", 7}, {"info", Value::newArray()}})},
        {"no list", Value::newObject({{"start_time", at(kNowS - kDay)}, {"cycle_days", 7}, {"info", "x"}})},
        {"no table", Value::null()},
    };
    for (const auto& c : none) {
        GlobalData::s_mConfig_ploy_cycle = c.cycle;
        EXPECT_EQ(PanelCenterShopVIP::infoUIsA().coin, "") << c.what;
    }
    // A Value copy refers to the same object, so the edits to `avatar` reach the table in
    // GlobalData without being stored back.
    Value exchange = GlobalData::s_mConfig_exchange;
    Value avatar = exchange["avatar"];
    avatar.set("cycle_days", 0);
    EXPECT_EQ(PanelCenterShopVIP::infoUIsC(), "gear @0") << "a cycle of 0 days gives no exchange text";
    // The seven days come back first, so that the object standing in place of the list is the only
    // reason left for the missing hero text.
    avatar.set("cycle_days", 7);
    avatar.set("cycle_exchange", Value::newObject());
    EXPECT_EQ(PanelCenterShopVIP::infoUIsC(), "gear @0");
}

TEST_F(DrawEventTexts, TheHubJoinsItsThreeParts) {
    GlobalData::s_mConfig_wager_festival = Value::newObject({{"coin", Value::newArray({period(kNowS - kH, kNowS + kH, "draw;")})}});
    GlobalData::s_mConfig_ploy_cycle = Value::newObject(
        {{"start_time", at(kNowS)}, {"cycle_days", 1}, {"info", Value::newArray({"cycle;"})}});
    GlobalData::s_mConfig_festival = Value::newObject({{"avatar", "not a list"}, {"equip", Value::newArray({period(kNowS, kNowS + 1, "gear;")})}});
    GlobalData::s_mConfig_exchange = Value::newObject({{"equip", Value::newObject({{"info", "exchange"}})}});
    EXPECT_EQ(casino::hubEventText(kNowS), "draw;cycle;gear;exchange");
    // Two hours on, the draw period (one hour) and the gear period (one second) are over, while
    // the one-day cycle still runs and the exchange text has no dates. The clock still stands at
    // kNowS, so this also shows that the hub goes by its argument.
    EXPECT_EQ(casino::hubEventText(kNowS + 2 * kH), "cycle;exchange");
}

TEST_F(DrawEventTexts, TheDrawBoxesReadTheColourMarkersOfTheTexts) {
    struct Case {
        const char* text;
        const char* marked;  // the word that must come out in red
        const char* gone;    // the marker characters left out
    };
    const Case cases[] = {
        {"Festival: (double) chances!", "double", "()"},
        {"Hero of the week [may 1] to [may 8].", "may 1", "[]"},
        {"Exchange {now}", "now", "{}"},
    };
    for (const Case& c : cases) {
        std::string html = casino::eventBoxHtml(c.text, 0x606060);
        for (char& ch : html) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
        // Either bracket alone is enough to fail here, so a half-removed pair is caught too.
        EXPECT_EQ(html.find_first_of(c.gone), std::string::npos) << html;
        const auto red = html.find("#ff0000");
        ASSERT_NE(red, std::string::npos) << html;
        EXPECT_NE(html.find(c.marked, red), std::string::npos) << html;
        EXPECT_NE(html.find("#606060"), std::string::npos) << "the plain text keeps the box's colour: " << html;
    }
}

class DrawEventTextZones : public DrawEventTexts, public testing::WithParamInterface<const char*> {
protected:
    // tzset makes the C library take up the new zone at once. `saved` stays empty when TZ was not
    // set, so TearDown knows to remove the variable instead of leaving an empty one.
    void SetUp() override {
        if (const char* tz = std::getenv("TZ")) saved = tz;
        ::setenv("TZ", GetParam(), 1);
        ::tzset();
    }
    void TearDown() override {
        if (saved) ::setenv("TZ", saved->c_str(), 1);
        else ::unsetenv("TZ");
        ::tzset();
    }
    std::optional<std::string> saved;
};

TEST_P(DrawEventTextZones, DatesAreWrittenOnTheGameCalendar) {
    // The period spans 00:00 to 23:30 UTC on March 1, so a device zone on either side would move a
    // date: in New York the start would fall on February 28, in Taipei the end on March 2.
    const double start = kNowS - 12 * kH, end = kNowS + 11.5 * kH;
    GlobalData::s_mConfig_wager_festival = Value::newObject({{"coin", Value::newArray({period(start, end, "@0|@1")})}});
    auto written = [](double s) { return com::pelvan::utils::Tools::dateFormatByMS(s * 1000, "YYYY-MM-DD HH:NN"); };
    const std::string utc = PanelCenterShopVIP::infoUIsA().coin;
    // This comparison alone would also hold if both sides used the device's zone, so the fixed
    // date and time below pin the calendar.
    EXPECT_EQ(utc, written(start) + "|" + written(end));
    EXPECT_NE(utc.find("2026-03-01"), std::string::npos) << utc;
    EXPECT_NE(utc.find("23:30"), std::string::npos) << utc << ": the end on the UTC calendar";
    // Eight hours on, 23:30 becomes 07:30 on March 2, while the start, now 08:00, stays on March
    // 1, so the new date can only come from the end.
    GameCalendar::setZoneOffsetMs(8 * 3600 * 1000);
    const std::string zoned = PanelCenterShopVIP::infoUIsA().coin;
    EXPECT_NE(zoned.find("2026-03-02"), std::string::npos) << zoned << ": the end on the configured game zone";
    EXPECT_NE(zoned.find("07:30"), std::string::npos) << zoned;
}

INSTANTIATE_TEST_SUITE_P(DeviceZones, DrawEventTextZones,
                         testing::Values("UTC", "Asia/Taipei", "America/New_York"),
                         [](const testing::TestParamInfo<const char*>& info) {
                             // Test names may hold only letters, digits and underscores, so
                             // Asia/Taipei becomes Asia_Taipei.
                             std::string name = info.param;
                             for (char& c : name)
                                 if (c == '/') c = '_';
                             return name;
                         });

}  // namespace
