// The rules the tournament's match screens share and the audition list's rules: the action windows
// of the current match, the own side, popularity, the robot test, the audition rows' order and
// texts, and the schedule line on the game calendar whatever the device's zone.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>

#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/global/GlobalLanguageStr.h"
#include "com/pelvan/game/ui/element/ItemPVPEliteSelect.h"
#include "com/pelvan/game/ui/panel/PanelPVPEliteSelect.h"
#include "com/pelvan/game/ui/shape/ExtremeMatch.h"
#include "com/pelvan/global/GlobalConfig.h"
#include "com/pelvan/net/SendAndSelect.h"

namespace {

using com::pelvan::game::global::GlobalData;
using com::pelvan::game::global::GlobalLanguageStr;
using com::pelvan::game::ui::element::ItemPVPEliteSelect;
using com::pelvan::game::ui::panel::PanelPVPEliteSelect;
using com::pelvan::net::SendAndSelect;
using platform::Value;
namespace extreme = com::pelvan::game::ui::shape::extreme;

// The timetable is written in minutes while the rules take milliseconds, so times are built as
// minutes x kMinute.
constexpr double kMinute = 60'000;

// From 0: sign-up 60 min, auditions 120 min (a fight every 30 min), selection 60 min, then five
// matches of 30 min with team changes for 20 and support for 25.
void useTimetable() {
    // A start_time of 0 makes every offset in the cycle an absolute time too. Sign-up ends at 60
    // min, the auditions at 180 and the selection at 240, and the five matches fill 240 to 390 of
    // the 1440 minutes.
    GlobalData::s_mConfig_simple = Value::newObject(
        {{"extreme",
          Value::newObject({{"time", Value::newObject({{"start_time", Value::date(0)},
                                                       {"cycle", 1440},
                                                       {"signup", 60},
                                                       {"auditions", Value::newArray({120, 30})},
                                                       {"select_aud", 60},
                                                       {"battle_time", Value::newArray({30, 20, 25})}})},
                            {"flower", Value::newArray({Value::newArray({"coin", 20, 1}), Value::newArray({"gold", 5, 2}),
                                                        10, 2})}})}});
}

// The shared clock is kept in seconds, hence the division. Rules that are handed their time as an
// argument do not need it.
void clock(double ms) { SendAndSelect::s_systemTimer_nowSecond = ms / 1000; }

Value record(const char* phase, const Value& phaseData) {
    return Value::newObject({{"phase", phase}, {"phase_data", phaseData}});
}

TEST(TournamentMatchRules, TheActionWindowsOfTheCurrentMatch) {
    GlobalData::resetForTests();
    useTimetable();
    // Match 1 starts at 240 + 30 = 270 min: team changes until 290, support until 295.
    const double start = 270 * kMinute;
    // Both windows include their first millisecond and exclude their end: at start + 20 min the
    // team window is already shut while bets stay open until start + 25 min. Match 7 lies beyond
    // the five of the cycle, so it has no window at all.
    const struct {
        const char* name;
        Value rec;
        double now;
        bool bet, team;
    } cases[] = {
        {"at the start", record("battle", Value::newArray({1})), start, true, true},
        {"a millisecond before", record("battle", Value::newArray({1})), start - 1, false, false},
        {"at the team time", record("battle", Value::newArray({1})), start + 20 * kMinute, true, false},
        {"at the support time", record("battle", Value::newArray({1})), start + 25 * kMinute, false, false},
        {"the match as text", record("battle", Value::newArray({"1"})), start, true, true},
        {"another phase", record("grant", Value::newArray({1})), start, false, false},
        {"no phase_data", record("battle", Value::null()), start, false, false},
        {"a match out of the cycle", record("battle", Value::newArray({7})), start, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Both windows are asked about the same record and time, which shows that they share their
        // start and differ in their end.
        EXPECT_EQ(extreme::windowOpen(c.rec, extreme::Window::BetAndFlower, c.now), c.bet);
        EXPECT_EQ(extreme::windowOpen(c.rec, extreme::Window::Team, c.now), c.team);
    }
    GlobalData::resetForTests();
}

TEST(TournamentMatchRules, OwnSidePopularityAndRobots) {
    // A side belongs to the player only if both uid and zone match, since the same uid may occur
    // in another zone.
    const Value me = Value::newObject({{"uid", "20002"}, {"zone", "1-02"}});
    EXPECT_TRUE(extreme::isOwnSide(Value::newObject({{"uid", 20002}, {"zone", "1-02"}}), me)) << "a number equals its text";
    EXPECT_FALSE(extreme::isOwnSide(Value::newObject({{"uid", "20002"}, {"zone", "1-01"}}), me)) << "another zone";
    EXPECT_FALSE(extreme::isOwnSide(Value::newObject({{"uid", "20001"}, {"zone", "1-02"}}), me));
    // An empty side is nobody's, and asking about it must not fail.
    EXPECT_FALSE(extreme::isOwnSide(Value::null(), me));

    // The expected values follow the larger of score / f4 and f5 x sqrt(score), rounded up. For
    // 100 that is max(10, 20) = 20, for 1000 max(100, 63.2) = 100, and for 50 max(5, 14.14), which
    // becomes 15. An f4 of 0 gives 0 and not a division by zero.
    const struct {
        double score, f4, f5;
        std::int32_t moods;
    } moods[] = {{100, 10, 2, 20}, {0, 10, 2, 0}, {100, 0, 2, 0}, {0, 0, 2, 0}, {1000, 10, 2, 100}, {50, 10, 2, 15}};
    for (const auto& m : moods) EXPECT_EQ(extreme::countMoods(m.score, m.f4, m.f5), m.moods) << m.score << " " << m.f4;

    // What separates the two is the "|" part of the hero id: a robot's hero has none. The decision
    // rests on position 0, so a player's hero there settles it whatever follows.
    const Value hero = Value::newArray({"A_1001_3", 30});
    const Value heroOfPlayer = Value::newArray({"A_1001_3|4", 30});
    EXPECT_TRUE(extreme::isRobotTeam(Value::newArray({hero})));
    EXPECT_FALSE(extreme::isRobotTeam(Value::newArray({heroOfPlayer, hero})));
    EXPECT_FALSE(extreme::isRobotTeam(Value::newArray({Value::null(), hero}))) << "an empty position 0 is no robot's";
    EXPECT_FALSE(extreme::isRobotTeam(Value::null()));
}

TEST(TournamentMatchRules, AuditionRowsAreNewestFirstWithTheirNumbers) {
    // The input is oldest first. Numbers are given in that order before the list is turned round,
    // so A is 1 and C, shown at the top, is 3.
    const Value rows = PanelPVPEliteSelect::rowsOf(Value::newArray(
        {Value::newArray({"A", 1}), Value::newArray({"B", 0}), Value::newArray({"C", 1})}));
    ASSERT_EQ(rows.length(), 3u);
    const char* names[] = {"C", "B", "A"};
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(rows[i][std::size_t{0}].toString(), names[i]);
        EXPECT_EQ(rows[i]["id"].toInt32(), static_cast<int>(3 - i));
        // The number is set as a property named id and not pushed as an element, because the row
        // texts read the report by position.
        EXPECT_EQ(rows[i].length(), 2u) << "the report's elements stay as they were";
    }
    EXPECT_EQ(PanelPVPEliteSelect::rowsOf(Value::newObject({{"a", 1}})).length(), 0u) << "no list: no rows";
}

TEST(TournamentMatchRules, AuditionRowTextsFillTurnAndName) {
    GlobalLanguageStr::resetForTests();
    GlobalLanguageStr::setText("extreme_aud_bye", "Bye");
    GlobalLanguageStr::setText("extreme_aud_victory", "Fight @turn: beat @uname");
    GlobalLanguageStr::setText("extreme_aud_fail", "Fight @turn: lost to @uname");
    GlobalLanguageStr::setText("extreme_aud_aud", "Fight @turn: lost to @uname, still in");
    GlobalLanguageStr::setText("extreme_aud_before", "Fight @turn: to come");
    // The two report_unknown texts fill @turn and @uname when a report lacks its number or has an
    // empty name, so no raw marker reaches the screen.
    GlobalLanguageStr::setText("report_unknown_value", "?");
    GlobalLanguageStr::setText("report_unknown_player", "another player");
    // Attaches the fight number the way the list screen does, so the cases can use plain arrays.
    auto report = [](Value list, int id) {
        list.set("id", id);
        return list;
    };
    // Element 0 is the opponent, element 1 the result and element 4 may be 2 for a loss that does
    // not end the audition. A win without an opponent is a bye, an empty report is a fight to
    // come, and a loss without an opponent has no text. Results may come as text, so "0" counts as
    // a loss too.
    const struct {
        Value report;
        const char* id;
        const char* words;
    } cases[] = {
        {report(Value::newArray({Value::null(), 1, Value::null()}), 1), "extreme_aud_bye", "Bye"},
        {report(Value::newArray({"Ostrel", 1, "9101"}), 2), "extreme_aud_victory", "Fight 2: beat Ostrel"},
        {report(Value::newArray({"Mirava", "0", "9103", Value::null(), 0}), 3), "extreme_aud_fail", "Fight 3: lost to Mirava"},
        {report(Value::newArray({"Tannic", 0, "9104"}), 4), "extreme_aud_fail", "Fight 4: lost to Tannic"},
        {report(Value::newArray({"Belloc", 0, "9105", Value::null(), "2"}), 5), "extreme_aud_aud",
         "Fight 5: lost to Belloc, still in"},
        {report(Value::newArray(), 6), "extreme_aud_before", "Fight 6: to come"},
        {report(Value::newArray({Value::null(), 0}), 7), "", ""},
        // A report without its fight's number or with an empty name.
        {Value::newArray({"Ostrel", 1, "9101"}), "extreme_aud_victory", "Fight ?: beat Ostrel"},
        {report(Value::newArray({"", 0, "9104"}), 8), "extreme_aud_fail", "Fight 8: lost to another player"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.words);
        // The id is checked apart from the finished words, so a failure tells a wrong choice of
        // text from a wrongly filled one.
        EXPECT_EQ(ItemPVPEliteSelect::textId(c.report), c.id);
        EXPECT_EQ(ItemPVPEliteSelect::rowText(c.report), c.words);
    }
    GlobalLanguageStr::resetForTests();
}

TEST(TournamentMatchRules, TheScheduleLine) {
    GlobalData::resetForTests();
    GlobalLanguageStr::resetForTests();
    com::pelvan::global::GlobalConfig::resetForTests();
    GlobalLanguageStr::setText("90254", "Next fight in @0 min");
    GlobalLanguageStr::setText("90377", "Knockout from @0");
    useTimetable();
    // The auditions end at 180 min, a fight every 30 min.
    const struct {
        double now;
        const char* words;
    } running[] = {{180 * kMinute - 7.5 * kMinute, "Next fight in 7 min"},
                   {180 * kMinute - 20'000, "Next fight in 1 min"},
                   {150 * kMinute, "Next fight in 1 min"},
                   {61 * kMinute, "Next fight in 29 min"}};
    for (const auto& r : running) {
        clock(r.now);
        const auto line = PanelPVPEliteSelect::scheduleLine(r.now);
        EXPECT_EQ(line.text, r.words);
        // The two lines differ in length and have their own x: 170 for the countdown, 60 for the
        // longer date line.
        EXPECT_EQ(line.x, 170);
    }
    // After the auditions: the selection's end (240 min) on the game calendar, whatever the
    // device's zone.
    const char* old = std::getenv("TZ");
    // The value is copied because the pointer from getenv may no longer be valid after setenv.
    const std::string saved = old ? old : "";
    for (const char* zone : {"UTC", "Asia/Taipei", "America/New_York"}) {
        SCOPED_TRACE(zone);
        setenv("TZ", zone, 1);
        // Makes the C library read TZ again. Without it local time could stay in the previous zone
        // and the loop would prove nothing.
        tzset();
        clock(200 * kMinute);
        const auto line = PanelPVPEliteSelect::scheduleLine(200 * kMinute);
        // 240 min after the epoch is 04:00, and it must read so in each of the three device zones.
        EXPECT_EQ(line.text, "Knockout from 1970-01-01 04:00:00");
        EXPECT_EQ(line.x, 60);
    }
    // A game zone of +08:00 writes the same instant as its own time.
    com::pelvan::global::GlobalConfig::setGameZone(8 * 3'600'000);
    EXPECT_EQ(PanelPVPEliteSelect::scheduleLine(200 * kMinute).text, "Knockout from 1970-01-01 12:00:00");
    // A variable that was not set before is removed again and not left behind with an empty value,
    // so later tests see the environment they started with.
    if (old) setenv("TZ", saved.c_str(), 1);
    else unsetenv("TZ");
    tzset();
    com::pelvan::global::GlobalConfig::resetForTests();
    GlobalLanguageStr::resetForTests();
    GlobalData::resetForTests();
}

}  // namespace
