// The tournament's bracket screen: the count-downs (what each bar is given, no re-entry from a bar
// with no time left), the bet label's place, the group drawn first, the knocked-out and bet-on
// portraits, the buttons per round, group E's tab, the redraw on "update_timer", the pulse of the
// bet buttons and the actions' hand-over.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "com/pelvan/display/TabBarLattice.h"
#include "com/pelvan/game/global/GlobalLanguageStr.h"
#include "com/pelvan/game/ui/element/ZAV_TimeStatus.h"
#include "com/pelvan/game/ui/panel/AlertButtonGroup.h"
#include "com/pelvan/game/ui/panel/PanelPVPEliteGroupSelect.h"
#include "com/pelvan/game/ui/map/StandinArtAtlases.h"
#include "com/pelvan/game/ui/screen/PanelBaseFixture.h"
#include "com/pelvan/game/ui/shape/ExtremeHandOver.h"
#include "com/pelvan/net/DispatcherFixture.h"
#include "com/pelvan/net/SendAndSelect.h"
#include "engine/display/Quad.h"
#include "engine/events/EventDispatcher.h"

namespace {

using com::pelvan::game::global::GlobalData;
using com::pelvan::game::global::GlobalFunction;
using com::pelvan::game::global::GlobalLanguageStr;
using com::pelvan::game::ui::panel::PanelPVPEliteGroupSelect;
using com::pelvan::net::SendAndSelect;
using platform::Value;

// The screen's rules count in milliseconds, so the tests write their moments as minutes times this
// factor: 31 * kMinute is 1,860,000.
constexpr double kMinute = 60'000;

// battle_time [30, 20, 25] from b = 0: window k is [k x 30, (k + 1) x 30) minutes.
Value timetable(double cycleMinutes = 1440) {
    // The three battle_time values are the window's length and, counted from the window's start,
    // the team time and the support time. Window 1 starts at 30 minutes, so its team time is
    // minute 50 (3,000,000 ms) and its support time minute 55 (3,300,000 ms). With start_time at 0
    // a clock reading is also the offset into the cycle. A cycle of 0 gives a timetable without a
    // phase.
    return Value::newObject({{"start_time", Value::date(0)},
                             {"cycle", cycleMinutes},
                             {"signup", 0},
                             {"auditions", Value::newArray({0})},
                             {"select_aud", 0},
                             {"battle_time", Value::newArray({30, 20, 25})}});
}

// Takes milliseconds but stores seconds, the unit of the shared timer. Code that reads the global
// clock and code that is handed `now` must be given the same moment, so the rule tests set both.
void clock(double ms) { SendAndSelect::s_systemTimer_nowSecond = ms / 1000.0; }

// A player is an array read by position: uid, zone, name, then the hero's own array. Even numbers
// get zone 1-01 and odd ones 1-02, so the fixture's user, u9 of zone 1-02, matches player(9) in
// both uid and zone.
Value player(int i) {
    return Value::newArray({"u" + std::to_string(i), i % 2 == 0 ? "1-01" : "1-02", "P" + std::to_string(i),
                            Value::newArray({"A_1001_3", 30, 3})});
}

// 32 players; `matches` decided, the first player winning each (its result written as text
// for every third match).
Value bracketRecord(const char* phase, int window, std::size_t matches) {
    // `users` keeps all 32 entrants in bracket order, while `field` shrinks to the winners of each
    // round. Groups are runs of eight: u0 to u7 are group A, u8 to u15 group B, and so on.
    Value users = Value::newArray();
    std::vector<Value> field;
    for (int i = 0; i < 32; ++i) {
        users.push(player(i));
        field.push_back(player(i));
    }
    Value battles = Value::newArray();
    // Match ids run on from 500 in the order played, so an id minus 500 is the match's index in
    // `battles`. The fifth match, u8 against u9, is 504.
    int id = 500;
    // Stops at one player left or at the wanted number of matches, whichever comes first. Whole
    // rounds end at 16, 24, 28, 30 and 31 matches; 0 leaves `battles` empty, a bracket not yet
    // played.
    while (field.size() > 1 && battles.length() < matches) {
        std::vector<Value> next;
        for (std::size_t k = 0; k + 1 < field.size() && battles.length() < matches; k += 2) {
            // The length is read before the push, so matches 0, 3, 6 and so on carry the result as
            // text "1" and the others as the number 1. Readers of the record have to accept both.
            battles.push(Value::newArray({field[k], field[k + 1], battles.length() % 3 == 0 ? Value("1") : Value(1),
                                          std::to_string(id++)}));
            // The first player of the pair moves on, so the lower number wins each match: u0, u2,
            // u4 after round 1, then u0, u4, u8 after round 2.
            next.push_back(field[k]);
        }
        field = next;
    }
    // phase_data holds the match window, which is independent of `matches`: a caller must pass a
    // pair that fits, such as window 1 with 16 decided matches. There is no bet until a test sets
    // "gamble".
    return Value::newObject({{"phase", phase},
                             {"phase_data", Value::newArray({window})},
                             {"gamble", Value::null()},
                             {"battle_info", Value::newObject({{"users", users}, {"battles", battles}})}});
}

TEST(PanelPVPEliteGroupSelectRules, WhatTheCountDownsAreGiven) {
    // The rule tests use no fixture, so they clear the global state themselves, here and again at
    // the end, to keep the timetable from reaching other tests.
    GlobalData::resetForTests();
    GlobalData::s_mConfig_simple = Value::newObject({{"extreme", Value::newObject({{"time", timetable()}})}});
    const Value rec = bracketRecord("battle", 1, 16);
    struct Case {
        const char* name;
        double now;
        double second;
        int secondEnd, secondInfo;
    };
    // Expected seconds are the distance to the next limit of window 1: at minute 31 it is 1,140 s
    // to the team time, at 50.5 it is 270 s to the support time. The third case stands 999 ms
    // before the team time and already counts 300.999 s to the support time. At minute 56 both
    // limits are past, so there is an end text and no info text.
    const Case cases[] = {
        {"window 1, team changes open", 31 * kMinute, (3'000'000 - 31 * kMinute) / 1000, 0, 90345},
        {"window 1, support open", 50.5 * kMinute, (3'300'000 - 50.5 * kMinute) / 1000, 0, 90346},
        {"team time less than a second away counts to support", 3'000'000 - 999, (3'300'000 - 2'999'001.0) / 1000, 0,
         90346},
        {"support closed", 56 * kMinute, 0, 90347, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        clock(c.now);
        const auto plan = PanelPVPEliteGroupSelect::timerPlan(rec, GlobalFunction::getExtremeTime(), c.now);
        EXPECT_EQ(plan.first.infoText, 90344);
        EXPECT_EQ(plan.first.roundText, 90342);   // match 1: round 2
        EXPECT_EQ(plan.first.endText, 90349);
        EXPECT_TRUE(plan.second.touched);
        EXPECT_DOUBLE_EQ(plan.second.seconds, c.second);
        EXPECT_EQ(plan.second.endText, c.secondEnd);
        EXPECT_EQ(plan.second.infoText, c.secondInfo);
        // A bar may trigger a new check at its end only if it had at least one second to count.
        // Otherwise a bar that starts at its end would call the check again and again.
        EXPECT_EQ(plan.second.checksAtEnd(), c.second >= 1);
    }
    // Group E opens at b + 3 x window: the timetable's match 3.
    clock(90 * kMinute);
    // 90 minutes divided by windows of 30 gives 3, exactly on the boundary, so a window's first
    // moment already belongs to it.
    EXPECT_EQ(GlobalFunction::getExtremeTime()["timeNum"].toInt32(), 3);

    // Grant: the first bar shows its end text at once, the second counts to the cycle's end.
    clock(200 * kMinute);
    auto grant = PanelPVPEliteGroupSelect::timerPlan(bracketRecord("grant", 4, 31), GlobalFunction::getExtremeTime(),
                                                     200 * kMinute);
    EXPECT_EQ(grant.first.endText, 90349);
    EXPECT_EQ(grant.first.seconds, 0);
    EXPECT_FALSE(grant.first.checksAtEnd());
    // The cycle lasts 1,440 minutes, of which 200 are gone: 1,240 minutes, or 74,400 s.
    EXPECT_DOUBLE_EQ(grant.second.seconds, (1440 - 200) * 60.0);
    EXPECT_EQ(grant.second.infoText, 90350);

    // No phase (a cycle that is no positive number): both bars show their end texts.
    GlobalData::s_mConfig_simple = Value::newObject({{"extreme", Value::newObject({{"time", timetable(0)}})}});
    // The record still says "battle" with window 1, yet both bars end: without a phase in the
    // timetable the record alone starts no count-down.
    auto none = PanelPVPEliteGroupSelect::timerPlan(rec, GlobalFunction::getExtremeTime(), 31 * kMinute);
    EXPECT_EQ(none.first.seconds, 0);
    EXPECT_FALSE(none.first.checksAtEnd());
    EXPECT_EQ(none.second.endText, 90347);
    EXPECT_FALSE(none.second.checksAtEnd());
    // Without phase_data the second bar is left alone.
    Value noData = rec;
    noData.set("phase_data", Value::null());
    EXPECT_FALSE(PanelPVPEliteGroupSelect::timerPlan(noData, GlobalFunction::getExtremeTime(), 0).second.touched);
    GlobalData::resetForTests();
}

TEST(PanelPVPEliteGroupSelectRules, TheBetLabelSitsOnItsGroupsTabOrOnGroupE) {
    const auto phase = [](int n) { return Value::newObject({{"time", "battle"}, {"timeNum", n}}); };
    // Tabs lie 110 apart from x = 40, so group index 2 gives 40 + 2 * 110 = 260. From timeNum 3
    // on, the label moves to group E at 40 + 4 * 110 = 480, whatever group the bet was made in. In
    // the grant phase it sits on the group's own tab again.
    EXPECT_EQ(PanelPVPEliteGroupSelect::betLabelX(2, phase(1)), 260);
    EXPECT_EQ(PanelPVPEliteGroupSelect::betLabelX(2, phase(2)), 260);
    EXPECT_EQ(PanelPVPEliteGroupSelect::betLabelX(2, phase(3)), 480);
    EXPECT_EQ(PanelPVPEliteGroupSelect::betLabelX(2, phase(4)), 480);
    EXPECT_EQ(PanelPVPEliteGroupSelect::betLabelX(0, Value::newObject({{"time", "grant"}})), 40);
}

struct GroupScreen : paneltest::PanelFixture {
    // Records each request and answers nothing by itself. A test plays the server by calling the
    // stored onResult, which lets it choose the moment of the reply.
    std::shared_ptr<testing_net::FakeTransport> transport = std::make_shared<testing_net::FakeTransport>();
    std::shared_ptr<PanelPVPEliteGroupSelect> screen;
    std::vector<std::string> alerts;

    GroupScreen() {
        GlobalData::s_mStageHeight = 960;
        GlobalData::s_center_height_curr = 850;
        // Each test gets a new dispatcher, so listeners of an earlier screen can't react to this
        // test's events.
        GlobalData::s_mEventDispatcher = std::make_shared<engine::events::EventDispatcher>();
        SendAndSelect::resetForTests();
        SendAndSelect::setTransport(transport);
        for (const auto& [id, words] : std::vector<std::pair<const char*, const char*>>{
                 {"90356", "Group E opens later"}, {"32009", "No report"}})
            GlobalLanguageStr::setText(id, words);
        lattice::core::LatticeControl::defaultTextRendererFactory = [] {
            return std::make_shared<paneltest::FormatLabel>();
        };
        // Alerts are collected as their info text and no window is built. The lambda captures this
        // fixture, so the destructor has to clear the factory before the fixture is gone.
        GlobalFunction::s_alertFactory = [this](const std::string&, const std::string& info,
                                                std::optional<com::pelvan::game::ui::panel::AlertButtonGroup>) {
            alerts.push_back(info);
            return std::shared_ptr<engine::display::DisplayObject>();
        };
        // Small pictures of one size are enough for screens whose layout is not measured; the
        // overlap test replaces the button pictures because their real extent matters there.
        for (const char* name : {"UI_extreme_btn_0080000", "UI_extreme_btn_0070000", "loadFight0000", "UI_line_g_00000",
                                 "UI_line_g_10000", "UI_line_g_20000", "UI_line_y_00000", "UI_line_y_10000",
                                 "UI_line_y_20000", "UI_extreme_bg_0060000", "UI_extreme_bg_0160000",
                                 "UI_btn_normalFun_0000", "UI_elite_btn_0000", "UI_elite_btn_0001", "UI_elite_btn_0002",
                                 "UI_elite_btn_0003", "UI_bg_time_bar_0000", "UI_activity_time_0000",
                                 "UI_tag_warn_0_0000", "guideClick0000"})
            addPicture(name, 60, 40);
        GlobalData::s_mConfig_simple = Value::newObject({{"extreme", Value::newObject({{"time", timetable()}})}});
        // The player is u9 of zone 1-02: group B, slot 1.
        GlobalData::s_userData(Value::newObject({{"uid", "u9"}, {"zone", "1-02"}, {"lv", 30}}));
        // Minute 35 lies in window 1 (30 to 60), before its team time at 50. Tests that need
        // another moment must set the clock before open().
        clock(35 * kMinute);   // match window 1
    }
    ~GroupScreen() override {
        // The screen is taken off the stage and released first, while the transport, texts and
        // alert factory it may use are still in place.
        if (screen) screen->removeFromParent(true);
        screen.reset();
        GlobalFunction::s_alertFactory = nullptr;
        SendAndSelect::resetForTests();
        GlobalLanguageStr::resetForTests();
    }
    void open(Value record) {
        // The record must be stored before the screen is built, since the constructor gets no
        // data. The four frames let the work done after showing finish before a test reads the
        // tabs or portraits.
        GlobalData::s_useExtreme(std::move(record));
        screen = std::make_shared<PanelPVPEliteGroupSelect>();
        show(screen);
        for (int i = 0; i < 4; ++i) frame();
    }
    // -1 means that there is no tab bar yet, which can't be mistaken for group A at index 0.
    int selected() const { return screen->mTabBar ? screen->mTabBar->selectedIndex() : -1; }
    // A field name without a button reads as a default ButtonState instead of failing, so a
    // misspelt name in a test is not reported as such.
    bool shown(const char* field) const { return screen->buttonState(field).value_or(PanelPVPEliteGroupSelect::ButtonState{}).visible; }
    bool on(const char* field) const { return screen->buttonState(field).value_or(PanelPVPEliteGroupSelect::ButtonState{}).enabled; }
};

TEST_F(GroupScreen, TheOwnGroupIsDrawnWithItsLosersAndButtons) {
    open(bracketRecord("battle", 1, 16));   // round 1 decided
    // u9 is in the second run of eight, 9 / 8 = 1, so group B opens without a tap.
    EXPECT_EQ(selected(), 1);
    EXPECT_EQ(GlobalData::s_extreme_groupIndex, 1);
    // Group B: u8 to u15; the first player of every match won, so the odd ones are out.
    EXPECT_EQ(screen->portraits(), (std::vector<std::string>{"u8", "u9x", "u10", "u11x", "u12", "u13x", "u14", "u15x"}));
    // Round-1 results only: the state of round 2.
    EXPECT_FALSE(shown("action_1"));
    // Round 1 is over, so its bet button gives way to the view button. Matches 5 and 7 form round
    // 2 and take bets. Match 6, the group's last, is shown but disabled until those two are
    // decided.
    EXPECT_TRUE(shown("look_1"));
    EXPECT_TRUE(shown("action_5") && on("action_5"));
    EXPECT_TRUE(shown("action_7") && on("action_7"));
    EXPECT_TRUE(shown("action_6") && !on("action_6"));
    // Match 1 of each half won by its first player: the mirrored sprites light their bottom arm.
    EXPECT_EQ(screen->litParts("line_0"), std::vector<std::string>{"top"});
    EXPECT_EQ(screen->litParts("line_1"), std::vector<std::string>{"bottom"});
    EXPECT_EQ(screen->timer(1) != nullptr, true);
    EXPECT_EQ(screen->timer(2) != nullptr, true);
}

// Drawn with the stand-in art's buttons, each match's bet and view buttons keep to their own place:
// no button of one match reaches into another match's, on the bracket of a group or of group E.
TEST_F(GroupScreen, TheBracketBuiltAgainAfterAReplayComesBackOnTheGroupLeft) {
    open(bracketRecord("battle", 1, 16));
    ASSERT_EQ(selected(), 1);   // the player's own group
    // Choosing another tab must also reach s_extreme_groupIndex, because that global outlives the
    // screen and is what the rebuilt bracket can return to. The frames give the change time to
    // arrive.
    screen->mTabBar->setSelectedIndex(0);
    for (int i = 0; i < 2; ++i) frame();
    ASSERT_EQ(GlobalData::s_extreme_groupIndex, 0);
    // Group A's match replayed: the way back builds the bracket anew.
    GlobalData::s_mEventDispatcher->dispatchEventWith("stage_game", false,
                                                      Value::newObject({{"fun", "loadExtreme"}, {"re", Value::newObject()}}));
    screen->removeFromParent(true);
    open(bracketRecord("battle", 1, 16));
    EXPECT_EQ(selected(), 0) << "group A, where the player was";
    EXPECT_EQ(GlobalData::s_extreme_groupIndex, 0);
    EXPECT_EQ(screen->portraits().front().substr(0, 2), "u0");
    // Opened again without a replay: the player's own group.
    screen->removeFromParent(true);
    // The return to the group left holds for one opening only. Without a new "stage_game" event
    // the next screen starts at group B again, although the global still said group A.
    open(bracketRecord("battle", 1, 16));
    EXPECT_EQ(selected(), 1);
}

TEST_F(GroupScreen, TheButtonsOfTwoMatchesDoNotOverlap) {
    // The fixture's 60 x 40 pictures go first so that these names are taken from the atlases,
    // whose sizes decide whether the boxes touch.
    for (const char* name : {"UI_extreme_btn_0080000", "UI_extreme_btn_0070000", "loadFight0000"})
        assets->removeTexture(name);
    standinart::addAtlases(*assets);
    open(bracketRecord("battle", 1, 16));
    // The group's matches and group E's are separate lists because the two brackets are never
    // compared with each other, only matches within one.
    const std::vector<std::vector<std::string>> brackets = {
        {"1", "2", "3", "4", "5", "6", "7"}, {"win_1", "win_2", "win_3"}};
    for (const auto& matches : brackets)
        for (std::size_t i = 0; i < matches.size(); ++i)
            for (std::size_t j = i + 1; j < matches.size(); ++j)
                for (const char* a : {"action_", "look_"})
                    for (const char* b : {"action_", "look_"}) {
                        auto field = [](const char* kind, const std::string& match) {
                            // Group E's fields put the kind in the middle: "win_2" with "action_"
                            // becomes "win_action_2", while a group's "2" becomes "action_2".
                            return match.rfind("win_", 0) == 0 ? "win_" + std::string(kind) + match.substr(4)
                                                               : kind + match;
                        };
                        const auto one = screen->buttonState(field(a, matches[i]));
                        const auto two = screen->buttonState(field(b, matches[j]));
                        // Stops the test when a button is absent, as the boxes below are read
                        // through both optionals.
                        ASSERT_TRUE(one && two) << field(a, matches[i]) << " " << field(b, matches[j]);
                        EXPECT_FALSE(one->box.intersects(two->box))
                            << field(a, matches[i]) << " " << field(b, matches[j]);
                    }
}

TEST_F(GroupScreen, GroupEIsClosedBeforeTheSemiFinals) {
    open(bracketRecord("battle", 1, 16));
    EXPECT_FALSE(screen->groupEOpen());
    // Index 4 is group E. The clock stands in window 1, so the tap is answered with an
    // explanation.
    screen->setInfo(4);
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_NE(alerts[0].find("Group E opens later"), std::string::npos);
    // Once the timetable moved on, the tap explains nothing.
    clock(95 * kMinute);
    // The record still names window 1 and only the clock has moved to window 3, so the tap follows
    // the timetable. The alert count stays at 1.
    screen->setInfo(4);
    EXPECT_EQ(alerts.size(), 1u);
}

TEST_F(GroupScreen, FromTheSemiFinalsOnGroupEIsShownWithTheGroupWinners) {
    clock(95 * kMinute);   // match window 3
    // 28 matches are rounds 1 to 3 (16 + 8 + 4), which leaves one winner per group: u0, u8, u16
    // and u24.
    open(bracketRecord("battle", 3, 28));
    EXPECT_EQ(selected(), 4);
    EXPECT_TRUE(screen->groupEOpen());
    EXPECT_EQ(screen->portraits(), (std::vector<std::string>{"u0", "u8", "u16", "u24"}));
    // Group E's matches 1 and 3 are the semi-finals, open for bets; match 2 is the final, visible
    // but disabled until both are decided. No semi-final has a result yet, so there is nothing to
    // view.
    EXPECT_TRUE(shown("win_action_1"));
    EXPECT_TRUE(shown("win_action_2") && !on("win_action_2"));
    EXPECT_TRUE(shown("win_action_3"));
    EXPECT_FALSE(shown("win_look_1"));
}

TEST_F(GroupScreen, ThePlayersBetIsMarkedOnceAndTheLabelSitsOnItsTab) {
    Value rec = bracketRecord("battle", 1, 16);
    // The first element is the bet's group index, here 1 for group B, and the third names the
    // player by uid and zone.
    rec.set("gamble", Value::newArray({1, 2, Value::newArray({"u10", "1-01"})}));
    open(rec);
    ASSERT_TRUE(screen->betLabel());
    // Group B's tab: 40 + 1 * 110 = 150, as the timetable has not reached window 3.
    EXPECT_EQ(screen->betLabel()->x(), 150);
    // Group B starts at u8, so u10 is the portrait at index 2. The star marks the bet, as an "x"
    // marks a player who is out.
    EXPECT_EQ(screen->portraits()[2], "u10*");
    // A redraw of the same group marks it once again, not twice.
    GlobalData::s_mEventDispatcher->dispatchEventWith("update_betui");
    for (int i = 0; i < 3; ++i) frame();
    EXPECT_EQ(screen->portraits()[2], "u10*");
}

TEST_F(GroupScreen, UpdateTimerRedrawsTheGroupShownLast) {
    open(bracketRecord("battle", 1, 16));
    // Changes the remembered group without touching the tab, so the redraw can only take group D
    // from the global. Its first portrait is u24, 3 * 8.
    GlobalData::s_extreme_groupIndex = 3;
    GlobalData::s_useExtreme(bracketRecord("battle", 1, 24));
    const int before = screen->checkTimerRuns();
    GlobalData::s_mEventDispatcher->dispatchEventWith("update_timer");
    EXPECT_EQ(screen->portraits().front().substr(0, 3), "u24");
    // The event also runs the timer check once, so the bars follow the new record together with
    // the bracket.
    EXPECT_EQ(screen->checkTimerRuns(), before + 1);
}

TEST_F(GroupScreen, ButtonsPerRound) {
    open(bracketRecord("battle", 1, 0));
    struct Row { int num; std::vector<std::pair<const char*, std::pair<bool, bool>>> expect; };
    // `num` is the number of players still in: 32, 16 and 8 within the groups, 4 and 2 in group E,
    // 1 when the winner is known. Each pair is {visible, enabled}.
    const Row rows[] = {
        {32, {{"action_1", {true, true}}, {"action_5", {true, false}}, {"action_6", {true, false}}, {"look_1", {false, true}}}},
        {16, {{"action_1", {false, true}}, {"action_5", {true, true}}, {"action_7", {true, true}}, {"look_4", {true, true}}}},
        {8, {{"action_5", {false, true}}, {"action_6", {true, true}}, {"look_5", {true, true}}, {"look_6", {false, true}}}},
        {4, {{"action_6", {false, true}}, {"look_6", {true, true}}, {"win_action_2", {true, false}}}},
        {2, {{"win_action_1", {false, true}}, {"win_action_2", {true, true}}, {"win_look_1", {true, true}}}},
        {1, {{"win_action_2", {false, true}}, {"win_look_2", {true, true}}}},
    };
    for (const Row& r : rows) {
        // All rows run on the same screen, so a row also proves that buttons of the round before
        // are put away: action_5 is shown at 16 and hidden at 8.
        screen->updateBtn(r.num);
        for (const auto& [field, state] : r.expect) {
            SCOPED_TRACE(std::to_string(r.num) + " " + field);
            EXPECT_EQ(shown(field), state.first);
            // The enabled flag of a hidden button has no meaning here, so the second value in rows
            // such as {false, true} is not checked.
            if (state.first) {
                EXPECT_EQ(on(field), state.second);
            }
        }
    }
    // Counts of no round change nothing.
    std::vector<bool> before;
    for (const char* f : {"action_1", "action_5", "look_1", "win_action_2", "win_look_2"}) before.push_back(shown(f));
    // 0 and 64 lie on either side of the valid counts. The buttons must keep the state the last
    // row left, that of a finished tournament.
    screen->updateBtn(0);
    screen->updateBtn(64);
    std::vector<bool> after;
    for (const char* f : {"action_1", "action_5", "look_1", "win_action_2", "win_look_2"}) after.push_back(shown(f));
    EXPECT_EQ(before, after);
}

TEST_F(GroupScreen, ANoPhaseTimetableEndsBothBarsWithoutReentry) {
    GlobalData::s_mConfig_simple = Value::newObject({{"extreme", Value::newObject({{"time", timetable(0)}})}});
    open(bracketRecord("battle", 1, 16));
    // The single run is the one made on opening. A bar at zero that asked for a new check would
    // raise this number during the frames of open().
    EXPECT_EQ(screen->checkTimerRuns(), 1);
    ASSERT_TRUE(screen->timer(1));
    ASSERT_TRUE(screen->timer(2));
    EXPECT_EQ(screen->timer(1)->time(), 0);
    EXPECT_EQ(screen->timer(2)->time(), 0);
}

TEST_F(GroupScreen, BetButtonsPulseOnlyWhileTheMatchTakesSupport) {
    open(bracketRecord("battle", 1, 16));
    // action_5 is open in round 2; the icon swells frame by frame.
    screen->pulseButtons(40 * kMinute);
    // Kept for the comparison below: the test needs only that the icon grew, not by how much.
    const double swollen = screen->pulseScale("action_5");
    EXPECT_GT(swollen, 1.0);
    EXPECT_DOUBLE_EQ(screen->pulseScale("action_6"), 1.0);   // disabled
    // After the support time the icon keeps its scale.
    clock(56 * kMinute);
    screen->pulseButtons(56 * kMinute);
    // Minute 56 is past the support time of window 1 at minute 55. The pulse stops where it is and
    // does not go back to 1.
    EXPECT_DOUBLE_EQ(screen->pulseScale("action_5"), swollen);
}

TEST_F(GroupScreen, ABetButtonHandsOverItsMatchAndAViewButtonItsReport) {
    open(bracketRecord("battle", 1, 16));
    screen->clickNamed("ACTION_5", true);
    EXPECT_EQ(GlobalData::s_tempExtremeBetLevel, 1);
    // Match 5 is fought by the winners of group B's first two matches, u8 over u9 and u10 over
    // u11, so the two sides come from the results and not from the entrants' list.
    EXPECT_EQ(GlobalData::s_tempExtremeBetUser[std::size_t{0}][std::size_t{0}].toString(), "u8");
    EXPECT_EQ(GlobalData::s_tempExtremeBetUser[std::size_t{1}][std::size_t{0}].toString(), "u10");
    ASSERT_EQ(transport->calls.size(), 1u);
    EXPECT_EQ(transport->calls[0].envelope["method"].toString(), "user.get_battle_users");
    // A disabled button explains instead.
    screen->clickNamed("ACTION_6", false);
    EXPECT_NE(alerts.back().find("Group E opens later"), std::string::npos);
    // The view of round-1 match 1 of group B asks for its report.
    screen->clickNamed("LOOK_1", true);
    ASSERT_EQ(transport->calls.size(), 2u);
    EXPECT_EQ(transport->calls[1].envelope["method"].toString(), "user.get_combat_playback");
    // Group A's four matches come first, so group B's first is index 4 in `battles` and has id 500
    // + 4. The request carries both the id and the index.
    EXPECT_EQ(transport->calls[1].envelope["params"]["cpb_id"].toString(), "504");
    EXPECT_EQ(transport->calls[1].envelope["params"]["ebi"].toInt32(), 4);
    // A null or unknown id gives 0, which is also the index of the first match; callers can't tell
    // the two apart by the result.
    EXPECT_EQ(screen->getBattleIndex(Value::null()), 0);
    EXPECT_EQ(screen->getBattleIndex("nowhere"), 0);
}

}  // namespace

namespace {

TEST_F(GroupScreen, AReplyAfterTheScreenClosedStoresItsDataAndOpensNothing) {
    open(bracketRecord("battle", 1, 16));
    screen->clickNamed("ACTION_5", true);
    // Both requests are sent while the screen is open: call 0 asks for the teams, call 1 for a
    // fresh record. They are answered only after it has closed.
    screen->clickNamed("fresh", true);
    ASSERT_EQ(transport->calls.size(), 2u);
    screen->removeFromParent(true);
    auto answer = [this](std::size_t i, const Value& data) {
        const Value& envelope = transport->calls[i].envelope;
        // The reply repeats the request's own method and params, with return code 0 for success,
        // so it is handled as the answer to that call.
        transport->calls[i].onResult(Value::newObject(
            {{"method", envelope["method"]}, {"params", envelope["params"]}, {"return_code", 0}, {"data", data}}));
    };
    const Value teams = Value::newArray({Value::newObject({{"uid", "u8"}}), Value::newObject({{"uid", "u10"}})});
    answer(0, teams);
    EXPECT_EQ(GlobalData::s_tempExtremeBetTeam.length(), 2u);
    answer(1, bracketRecord("battle", 2, 24));
    EXPECT_EQ(GlobalData::s_useExtreme()["battle_info"]["battles"].length(), 24u);
    // The new record is kept in the global state, but the closed screen must not draw it. The
    // frames afterwards give any delayed work a chance to show itself.
    EXPECT_TRUE(screen->portraits().empty());
    for (int i = 0; i < 3; ++i) frame();
}

}  // namespace

namespace {

// Window 1 from b = 0 with battle_time [30, 20, 25]: the second bar counts to the team time
// (3 000 000), then to the support time (3 300 000), then shows its end text and stops.
TEST_F(GroupScreen, TheSecondBarCountsToTeamThenToSupportThenEnds) {
    // Set before open() so that the first check finds 5 s left to the team time; the fixture's
    // minute 35 would give 900 s.
    clock(2'995'000);
    open(bracketRecord("battle", 1, 16));
    ASSERT_TRUE(screen->timer(2));
    auto bar = screen->timer(2);
    EXPECT_EQ(bar->time(), 5);
    const int runs = screen->checkTimerRuns();
    // The clock moves before the ticks because the bar's end starts a check that reads it. Left at
    // 2,995,000, that check would count to the team time again.
    clock(3'000'000);
    for (int i = 0; i < 5; ++i) bar->timer_Tick(0);
    EXPECT_EQ(screen->checkTimerRuns(), runs + 1);
    EXPECT_EQ(screen->timer(2)->time(), 300);
    clock(3'300'000);
    // The bar is fetched anew for each tick, since the check at the end of a count may put another
    // one in its place. 300 ticks use up the 300 s to the support time, and the last one causes
    // the second check.
    for (int i = 0; i < 300; ++i) screen->timer(2)->timer_Tick(0);
    EXPECT_EQ(screen->checkTimerRuns(), runs + 2);
    EXPECT_EQ(screen->timer(2)->time(), 0);
    // A bar with no time left is not entered again by its own end.
    for (int i = 0; i < 3; ++i) screen->timer(2)->timer_Tick(0);
    EXPECT_EQ(screen->checkTimerRuns(), runs + 2);
}

}  // namespace
