// The PVP hub's tournament tab: the entry button per phase, the phase agreement of the reply and
// of the ticks, the daily blessing windows (lines, flags, claim button, the tick that sees a
// window open), the term line, the claim's record part, the gift badge and replies that come
// after the hub has gone.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>
#include <vector>

#include "com/pelvan/display/TabBarLattice.h"
#include "com/pelvan/game/global/GlobalLanguageStr.h"
#include "com/pelvan/game/ui/element/ZAV_Scale9Button.h"
#include "com/pelvan/game/ui/panel/AlertButtonGroup.h"
#include "com/pelvan/game/ui/screen/PanelBaseFixture.h"
#include "com/pelvan/game/ui/screen/PanelCenterPVP.h"
#include "com/pelvan/game/ui/screen/PanelCenterPVPHooks.h"
#include "com/pelvan/net/DispatcherFixture.h"
#include "com/pelvan/net/SendAndSelect.h"
#include "com/pelvan/utils/GameCalendar.h"
#include "engine/display/Sprite.h"
#include "engine/events/EventDispatcher.h"
#include "engine/text/TextField.h"
#include "lattice/controls/ToggleButton.h"

namespace {

using com::pelvan::game::global::GlobalData;
using com::pelvan::game::global::GlobalFunction;
using com::pelvan::game::global::GlobalLanguageStr;
using com::pelvan::game::ui::screen::PanelCenterPVP;
using com::pelvan::game::ui::screen::PanelCenterPVPHooks;
using com::pelvan::net::SendAndSelect;
using com::pelvan::utils::GameCalendar;
using platform::Value;
using BlessState = PanelCenterPVP::BlessState;

// Times in these tests are milliseconds; the clock of SendAndSelect is in seconds, and
// TournamentTab::clock converts between the two.
constexpr std::int64_t kMinute = 60'000;
constexpr std::int64_t kHour = 60 * kMinute;

// 2 March 2024 at hh:mm (+ days) in the game zone.
std::int64_t at(int h, int m, int days = 0, int ms = 0) { return GameCalendar::instant(2024, 2, 2 + days, h, m, 0, ms); }

// Builds the blessing configuration: the two daily start times, the two amounts 30 and 10, and one
// length in minutes shared by both windows. grantGift(12, 0, 18, 0, 60) gives 12:00-13:00 and
// 18:00-19:00.
Value grantGift(int h1, int m1, int h2, int m2, int length) {
    return Value::newArray({Value::newArray({Value::newArray({h1, m1}), Value::newArray({h2, m2})}),
                            Value::newArray({30, 10}), length});
}

// Gives every text id its own words, so a wrong id shows up as a wrong string. The three window
// texts differ only in their ending, and that ending tells whether a window is to come, open or
// over.
void setWords() {
    for (const auto& [id, words] : std::vector<std::pair<const char*, const char*>>{
             {"90300", "@0:@1-@2:@3 to come"}, {"90301", "@0:@1-@2:@3 open"}, {"90302", "@0:@1-@2:@3 over"},
             {"90351", "Sign-up. "}, {"90376", "Closes @0"}, {"90352", "Auditions"}, {"90353", "Knockout:"},
             {"90355", "R32"}, {"90343", "R32b"}, {"90342", "R16"}, {"90340", "Semi"}, {"90339", "Final"},
             {"90354", "Prizes"}, {"90533", "None"}, {"90297", "no blessing"}, {"90298", "no window"},
             {"90303", "claimed"}, {"90090", "x"}})
        GlobalLanguageStr::setText(id, words);
}

// Base for the rules that need no hub. Teardown restores the calendar's zone and the texts,
// because several tests move the zone to +08:00 and the expected strings of others depend on it.
struct TournamentRules : ::testing::Test {
    void SetUp() override { setWords(); }
    void TearDown() override {
        GameCalendar::resetForTests();
        GlobalLanguageStr::resetForTests();
    }
};

// A zone that is out always gives the disabled info button. In sign-up the apply button is enabled
// and glows until the player has signed up. During auditions and selection the info button is open
// only to those signed up, and from the battle phase on to everyone.
TEST_F(TournamentRules, TheEntryButtonFollowsZonePhaseAndSignUp) {
    struct Case {
        const char* name;
        // The status comes as a number or as text, and the sign-up flag as a boolean, a number or
        // not at all. A missing flag counts as "not signed up" during sign-up but does not lock
        // the button during auditions.
        Value status, phase, signup;
        // The phase by the client's own timetable, passed separately from the record's phase.
        const char* client;
        const char* button;
        int label;
        bool enabled, glows;
    };
    const Case cases[] = {
        {"zone out", 0, "battle", true, "battle", "battleinfoBtn", 90255, false, false},
        {"zone out, sign-up", "0", "signup", false, "signup", "battleinfoBtn", 90255, false, false},
        {"signed up", 1, "signup", true, "signup", "applyBtn", 90369, true, false},
        {"not signed up", 1, "signup", 0, "signup", "applyBtn", 90255, true, true},
        {"flag missing in sign-up", 1, "signup", Value(), "signup", "applyBtn", 90255, true, true},
        {"auditions, not signed up", 1, "audition", false, "audition", "battleinfoBtn", 90251, false, false},
        {"selection, signed up as 1", "1", "select_aud", 1, "select_aud", "battleinfoBtn", 90251, true, false},
        {"auditions, flag missing", 1, "audition", Value(), "audition", "battleinfoBtn", 90251, true, false},
        {"battle, not signed up", 1, "battle", false, "battle", "battleinfoBtn", 90251, true, false},
        {"grant", 1, "grant", 0, "grant", "battleinfoBtn", 90251, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto e = PanelCenterPVP::tournamentEntry(
            Value::newObject({{"status", c.status}, {"phase", c.phase}, {"is_signup", c.signup}}), c.client);
        EXPECT_EQ(e.name, c.button);
        EXPECT_EQ(e.label, c.label);
        EXPECT_EQ(e.enabled, c.enabled);
        EXPECT_EQ(e.glows, c.glows);
    }
}

// The record names its phase in "phase" and the client in "time". Outside the battle phase those
// two decide; in battle the first element of phase_data must also equal the client's timeNum.
TEST_F(TournamentRules, PhasesAgreeOnPhaseAndInBattleOnTheMatch) {
    // The match number is added only when one is given, so that a phase without the key can be
    // tested and not just one with an undefined value.
    const auto client = [](const char* time, Value num = Value()) {
        Value v = Value::newObject({{"time", time}});
        if (!num.isUndefined()) v.set("timeNum", num);
        return v;
    };
    const auto rec = [](const char* phase, Value data = Value()) {
        Value v = Value::newObject({{"phase", phase}});
        if (!data.isUndefined()) v.set("phase_data", data);
        return v;
    };
    EXPECT_TRUE(PanelCenterPVP::phaseAgrees(rec("grant"), client("grant")));
    EXPECT_FALSE(PanelCenterPVP::phaseAgrees(rec("grant"), client("signup")));
    EXPECT_TRUE(PanelCenterPVP::phaseAgrees(rec("battle", Value::newArray({2})), client("battle", 2)));
    // The server may send the match number as text, and "2" has to agree with 2.
    EXPECT_TRUE(PanelCenterPVP::phaseAgrees(rec("battle", Value::newArray({"2"})), client("battle", 2)));
    EXPECT_FALSE(PanelCenterPVP::phaseAgrees(rec("battle", Value::newArray({1})), client("battle", 2)));
    // Both sides lack a phase here. Two missing values must not count as agreement, or a tab would
    // be built from no record at all.
    EXPECT_FALSE(PanelCenterPVP::phaseAgrees(Value::null(), Value::newObject()));
    EXPECT_FALSE(PanelCenterPVP::phaseAgrees(rec("battle"), Value::newObject()));
}

// One moment against one pair of windows, with the expected state and the exact text of both
// lines. The texts are empty when the configuration gives no usable windows.
struct BlessCase {
    const char* name;
    std::int64_t zone;
    Value gift;
    std::int64_t now;
    BlessState state;
    const char* first;
    const char* second;
};

// Each case runs under three device time zones and two game zones with the same expected strings,
// so a calculation that used the device's local time would fail in at least one of them.
TEST_F(TournamentRules, BlessingWindowsAreDailyWindowsOnTheGameCalendar) {
    for (const char* tz : {"UTC", "Asia/Taipei", "America/New_York"}) {
        const char* old = std::getenv("TZ");
        // The value is copied because the pointer from getenv may no longer hold after setenv. The
        // pointer itself is used later only to tell whether the variable existed.
        const std::string saved = old ? old : "";
        setenv("TZ", tz, 1);
        // Makes the C library read the changed variable now, so that local time conversions follow
        // it.
        tzset();
        for (const std::int64_t zone : {std::int64_t{0}, 8 * kHour}) {
            // Must come before the table: at() converts with the zone in force, so the instants
            // below belong to this zone.
            GameCalendar::setZoneOffsetMs(zone);
            // A window includes its start and excludes its end: 12:00 is open, 13:00 is over, and
            // when the second window starts at 13:00 that instant belongs to it. A 23:00 window of
            // 90 minutes is still open at 00:15, with the first window shown as over, and at 00:30
            // the new day begins with both to come. Minute 0 is written "00" but minute 5 as "5".
            const BlessCase cases[] = {
                {"before", zone, grantGift(12, 0, 18, 0, 60), at(11, 59), BlessState::Before, "12:00-13:00 to come",
                 "18:00-19:00 to come"},
                {"at start 1", zone, grantGift(12, 0, 18, 0, 60), at(12, 0), BlessState::Window1, "12:00-13:00 open",
                 "18:00-19:00 to come"},
                {"at end 1", zone, grantGift(12, 0, 18, 0, 60), at(13, 0), BlessState::Between, "12:00-13:00 over",
                 "18:00-19:00 to come"},
                {"end 1 is start 2", zone, grantGift(12, 0, 13, 0, 60), at(13, 0), BlessState::Window2,
                 "12:00-13:00 over", "13:00-14:00 open"},
                {"after", zone, grantGift(12, 0, 18, 0, 60), at(19, 0), BlessState::After, "12:00-13:00 over",
                 "18:00-19:00 over"},
                {"minute 5 is 5", zone, grantGift(12, 5, 18, 0, 60), at(12, 10), BlessState::Window1, "12:5-13:5 open",
                 "18:00-19:00 to come"},
                {"23:00 for 90 minutes, at 00:15 the next day", zone, grantGift(12, 0, 23, 0, 90), at(0, 15, 1),
                 BlessState::Window2, "12:00-13:30 over", "23:00-0:30 open"},
                {"23:00 for 90 minutes, at 00:30 the next day", zone, grantGift(12, 0, 23, 0, 90), at(0, 30, 1),
                 BlessState::Before, "12:00-13:30 to come", "23:00-0:30 to come"},
                {"windows out of order", zone, grantGift(18, 0, 12, 0, 60), at(14, 0), BlessState::None, "", ""},
                {"no windows", zone, Value(), at(12, 0), BlessState::None, "", ""},
            };
            for (const BlessCase& c : cases) {
                SCOPED_TRACE(std::string(c.name) + " TZ=" + tz + " zone " + std::to_string(zone / kHour));
                const auto lines = PanelCenterPVP::blessLines(c.now, c.gift);
                EXPECT_EQ(lines.state, c.state);
                EXPECT_EQ(lines.first, c.first);
                EXPECT_EQ(lines.second, c.second);
                // The line of the open window is white. The colour is checked only in the states
                // where the configured windows make one of the lines active.
                if (c.state == BlessState::Window1) {
                    EXPECT_EQ(lines.firstColour, 0xFFFFFFu);
                }
                if (c.state == BlessState::Window2) {
                    EXPECT_EQ(lines.secondColour, 0xFFFFFFu);
                }
            }
        }
        // A variable that was not set before is removed again and not left as an empty string,
        // which would be a different setting.
        if (old) setenv("TZ", saved.c_str(), 1);
        else unsetenv("TZ");
        // Needed after the restore as well, or the library would go on using the last zone of the
        // loop.
        tzset();
    }
}

// The claimed list holds window indexes, 0 for the first and 1 for the second, as numbers or text.
// With 0 claimed, the button is off in window 1 and on again in window 2. With a blessing to give
// but no known window, the rule returns no answer instead of on or off.
TEST_F(TournamentRules, TheClaimButtonFollowsTheOpenWindowAndTheClaimedList) {
    const Value first = Value::newArray({0});
    const Value none = Value::newArray();
    struct Case { BlessState state; bool bless; Value claimed; std::optional<bool> enabled; };
    const Case cases[] = {
        {BlessState::Window1, true, first, false}, {BlessState::Window1, true, none, true},
        {BlessState::Window2, true, first, true},  {BlessState::Window2, true, Value::newArray({"1"}), false},
        {BlessState::Between, true, none, false},  {BlessState::Before, true, none, false},
        {BlessState::Window1, false, none, false}, {BlessState::None, true, none, std::nullopt},
        {BlessState::None, false, none, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PanelCenterPVP::blessButtonEnabled(c.state, c.bless, c.claimed), c.enabled)
            << static_cast<int>(c.state) << " " << c.bless << " " << c.claimed.toString();
}

// The check takes the previous and the current tick and looks for a start between them, because
// ticks need not land on the exact instant. From 11:59:59.5 to 12:00:00.5 the start at 12:00 is
// crossed; the next tick, from 12:00:00.5 on, must not report it again.
TEST_F(TournamentRules, AWindowsOpeningIsSeenByTheTickThatCrossesIt) {
    GameCalendar::setZoneOffsetMs(8 * kHour);
    const Value gift = grantGift(12, 0, 18, 0, 60);
    // A clock with half seconds: no tick lands on 12:00:00.000.
    EXPECT_TRUE(PanelCenterPVP::blessWindowOpened(at(11, 59, 0, 59'500), at(12, 0, 0, 500), gift));
    EXPECT_FALSE(PanelCenterPVP::blessWindowOpened(at(12, 0, 0, 500), at(12, 0, 0, 1500), gift));
    EXPECT_FALSE(PanelCenterPVP::blessWindowOpened(at(12, 59, 0, 59'500), at(13, 0, 0, 500), gift));   // an end
    EXPECT_TRUE(PanelCenterPVP::blessWindowOpened(at(17, 59), at(18, 0, 0, 3000), gift));              // skipped ticks
}

// In battle, timeNum picks the name of the round, 0 for the first and 4 for the final. The number
// 5 has no name, so the line ends after "Knockout:". Prize phase and missing phase keep the
// leading space in front of their words.
TEST_F(TournamentRules, TheTermLineNamesThePhaseAndTheMatch) {
    struct Case { Value phase; std::string text; };
    const Case cases[] = {
        {Value::newObject({{"time", "audition"}}), "Auditions"},
        {Value::newObject({{"time", "select_aud"}}), "Auditions"},
        {Value::newObject({{"time", "battle"}, {"timeNum", 0}}), "Knockout: R32"},
        {Value::newObject({{"time", "battle"}, {"timeNum", 2}}), "Knockout: R16"},
        {Value::newObject({{"time", "battle"}, {"timeNum", 4}}), "Knockout: Final"},
        {Value::newObject({{"time", "battle"}, {"timeNum", 5}}), "Knockout:"},
        {Value::newObject({{"time", "grant"}}), " Prizes"},
        {Value::newObject(), " None"},
        // The end of sign-up on the game calendar: 2026-03-01 12:00 UTC is 20:00 at +08:00.
        {Value::newObject({{"time", "signup"}, {"end", 1772366400000.0}}), "Sign-up. Closes 2026-03-01 12:00:00"},
    };
    // The calendar is still at its initial zone here, so the end of sign-up prints as 12:00. After
    // the change below the same instant prints as 20:00.
    for (const Case& c : cases) EXPECT_EQ(PanelCenterPVP::termName(c.phase), c.text) << c.phase["time"].toString();
    GameCalendar::setZoneOffsetMs(8 * kHour);
    EXPECT_EQ(PanelCenterPVP::termName(Value::newObject({{"time", "signup"}, {"end", 1772366400000.0}})),
              "Sign-up. Closes 2026-03-01 20:00:00");
}

// applyExtremeGrant writes the claimed list and the extra energy into the user record, and returns
// the refill date of the reply or null if it has none. It leaves the record's energy alone, so
// storing the date is up to the caller.
TEST_F(TournamentRules, TheClaimsRecordPartTakesOnlyFieldsOfTheirKind) {
    GlobalData::resetForTests();
    GlobalData::s_userData(Value::newObject({{"uid", "1"},
                                             {"energy", 123},
                                             {"attrs", Value::newObject({{"energy_extra", 5}})},
                                             {"records", Value::newObject({{"extreme_grant", Value::newArray()}})}}));
    // No energy in the reply: no refill date to show, the record's energy stays.
    EXPECT_TRUE(PanelCenterPVP::applyExtremeGrant(Value::newObject(
                    {{"record_extreme_grant", Value::newArray({0})}, {"attr_energy_extra", 30}}))
                    .isNull());
    // The empty list was replaced by the one from the reply, which holds window 0.
    EXPECT_EQ(GlobalData::s_userData()["records"]["extreme_grant"].length(), 1u);
    EXPECT_EQ(GlobalData::s_userData()["attrs"]["energy_extra"].toInt32(), 30);
    EXPECT_EQ(GlobalData::s_userData()["energy"].toInt32(), 123);
    // Fields of the wrong kind change nothing.
    PanelCenterPVP::applyExtremeGrant(Value::newObject({{"record_extreme_grant", "0"}, {"attr_energy_extra", "lots"}}));
    // The list still has its one element and the extra energy is still 30: text in the place of a
    // list or a number is dropped and not converted.
    EXPECT_EQ(GlobalData::s_userData()["records"]["extreme_grant"].length(), 1u);
    EXPECT_EQ(GlobalData::s_userData()["attrs"]["energy_extra"].toInt32(), 30);
    const Value date = Value::date(1772366400000.0);
    EXPECT_TRUE(PanelCenterPVP::applyExtremeGrant(Value::newObject({{"energy", date}})).isDate());
    // Only a real date is handed back; text under the same key counts as no date.
    EXPECT_TRUE(PanelCenterPVP::applyExtremeGrant(Value::newObject({{"energy", "soon"}})).isNull());
    GlobalData::resetForTests();
}

// The first amount, 30, goes to players whose zone matches that of a winner, and the second, 10,
// to everyone else. A missing record or a grant_data that is not a list has no winners and so
// gives 10.
TEST_F(TournamentRules, TheChampionsZoneGetsTheFirstAmountAndOnlyAListHasWinners) {
    const Value gift = grantGift(12, 0, 18, 0, 60);
    const auto rec = [](Value grant) { return Value::newObject({{"grant_data", std::move(grant)}}); };
    const Value champion = Value::newArray({Value::newObject({{"zone", "1-01"}, {"name", "C"}})});
    EXPECT_EQ(PanelCenterPVP::blessAmount(rec(champion), "1-01", gift), 30);
    EXPECT_EQ(PanelCenterPVP::blessAmount(rec(champion), "1-02", gift), 10);
    // A number (as another reader of the record takes it) is no list of winners.
    EXPECT_EQ(PanelCenterPVP::blessAmount(rec(1), "1-01", gift), 10);
    EXPECT_EQ(PanelCenterPVP::blessAmount(Value::null(), "1-01", gift), 10);
}

// ---- The tab on a hub ----

struct TournamentTab : paneltest::PanelFixture {
    // Requests wait here until a test answers them, which allows a tick, a tab change or the
    // removal of the hub to come between request and reply.
    std::shared_ptr<testing_net::FakeTransport> transport = std::make_shared<testing_net::FakeTransport>();
    std::shared_ptr<PanelCenterPVP> hub;
    std::vector<std::string> alerts;
    // Counts "update_timer" events. The hub sends them when a reply arrives, whether or not the
    // tab could be built from it.
    int updateTimers = 0;

    // Sets up a hub that opens on the tournament tab, at 00:35 of a timetable that starts at 0.
    // Every feature opens at level 1, so only the switch, the phase and the blessing windows
    // decide what a test sees.
    TournamentTab() {
        setWords();
        GlobalData::s_mStageHeight = 960;
        GlobalData::s_center_height = 850;
        // A new dispatcher for each test, so that listeners registered by an earlier one cannot
        // raise this count.
        GlobalData::s_mEventDispatcher = std::make_shared<engine::events::EventDispatcher>();
        GlobalData::s_mEventDispatcher->addEventListener(
            "update_timer", engine::events::listen([this](engine::events::Event*) { ++updateTimers; }));
        SendAndSelect::resetForTests();
        SendAndSelect::setTransport(transport);
        PanelCenterPVP::resetForTests();
        PanelCenterPVPHooks::resetForTests();
        for (const char* name : {"UI_tab_defaultSkin_0_0000", "UI_tab_selectedSkin_0_0000", "UI_tab_disabledSkin_0_0000"})
            addPicture(name, 120, 60);
        for (const char* name : {"UI_bg_0_0000", "UI_bar_info_base_0000", "UI_bg_9slice_0_0000", "UI_btn_normalFun_0000",
                                 "UI_money_mark_0_0000", "UI_bg_head_0_0000", "UI_bg_9slice_7_0000", "pic_extreme_bg_0",
                                 "UI_extreme_bg_0050000", "UI_pvp_icon_2_0001", "UI_pvp_icon_2_0002",
                                 "UI_extreme_bg_0170000", "UI_extreme_bg_0040000", "UI_tag_pop_0_0000", "guideClick0000"})
            addPicture(name, 300, 100);
        lattice::core::LatticeControl::defaultTextRendererFactory = [] {
            return std::make_shared<paneltest::FormatLabel>();
        };
        // Keeps the text of each dialog and shows none; the null object leaves the stage as it
        // was.
        GlobalFunction::s_alertFactory = [this](const std::string&, const std::string& info,
                                                std::optional<com::pelvan::game::ui::panel::AlertButtonGroup>) {
            alerts.push_back(info);
            return std::shared_ptr<engine::display::DisplayObject>();
        };
        Value startLv = Value::newArray();
        for (int i = 0; i < 20; ++i) startLv.push(1);
        // A timetable whose battle phase begins at 0 (no sign-up, auditions or selection): match
        // windows of 30 minutes, team changes until 20, support until 25.
        GlobalData::s_mConfig_simple = Value::newObject(
            {{"start_lv", startLv},
             {"extreme",
              Value::newObject({{"open_status", 1},
                                {"time", Value::newObject({{"start_time", Value::date(0)},
                                                           {"cycle", 1440},
                                                           {"signup", 0},
                                                           {"auditions", Value::newArray({0})},
                                                           {"select_aud", 0},
                                                           {"battle_time", Value::newArray({30, 20, 25})}})},
                                {"grant_gift", grantGift(12, 0, 18, 0, 60)}})}});
        // The player's zone is the one used for the champion in openAtABlessingWindow, and the
        // claimed list starts empty, so a claim in an open window is allowed.
        GlobalData::s_userData(Value::newObject({{"uid", "10001"}, {"zone", "1-01"}, {"lv", 30},
                                                 {"records", Value::newObject({{"extreme_grant", Value::newArray()}})}}));
        PanelCenterPVP::s_tabBarSelectedIndex = 2;
        clock(35 * kMinute);   // match window 1
    }
    // The hub goes first, while the transport and the texts it was built with are still there. The
    // alert factory is cleared because it captures this fixture.
    ~TournamentTab() override {
        if (hub) hub->removeFromParent(true);
        hub.reset();
        GlobalFunction::s_alertFactory = nullptr;
        SendAndSelect::resetForTests();
        GlobalLanguageStr::resetForTests();
    }
    // Takes milliseconds and stores seconds: 35 minutes, or 2,100,000 ms, become 2100. The clock
    // moves only through this call, so running frames does not change the phase.
    static void clock(std::int64_t ms) { SendAndSelect::s_systemTimer_nowSecond = static_cast<double>(ms) / 1000.0; }
    // Shows the hub and leaves its first user.my_extreme request unanswered. Nothing of the tab's
    // content can be built before a test replies.
    void open() {
        hub = std::make_shared<PanelCenterPVP>();
        show(hub);
        settle();
    }
    void settle() {
        for (int i = 0; i < 3; ++i) frame();
    }
    std::size_t count(const std::string& method) const {
        std::size_t n = 0;
        for (const auto& c : transport->calls) n += c.envelope["method"].toString() == method;
        return n;
    }
    // Answers the newest request of a method with its own method and params and then stops. The
    // search runs backwards because a tick may have sent the same method several times.
    void answerLast(const std::string& method, const Value& data) {
        for (std::size_t i = transport->calls.size(); i-- > 0;) {
            const Value& envelope = transport->calls[i].envelope;
            if (envelope["method"].toString() != method) continue;
            transport->calls[i].onResult(Value::newObject(
                {{"method", envelope["method"]}, {"params", envelope["params"]}, {"return_code", 0}, {"data", data}}));
            settle();
            return;
        }
        ADD_FAILURE() << "nothing sent: " << method;
    }
    // The hub opened at 12:35 UTC with the own zone's champion: blessing window 1 is open; the battle
    // phase ended at 02:30, so the phase is "grant".
    void openAtABlessingWindow() {
        const Value champion = Value::newObject({{"uid", "3"}, {"zone", "1-01"}, {"name", "Ostrel"}, {"lv", 40},
                                                 {"data", Value::newArray({Value::newArray({"A_1001_3", 40, 3})})}});
        // The order matters. The hub sends its request at 00:35, then the clock moves on, and only
        // then does the reply arrive. With the clock still at 00:35 the client would be in the
        // battle phase, would disagree with "grant", and would build nothing.
        open();
        clock(12 * kHour + 35 * kMinute);
        answerLast("user.my_extreme", record("grant", 0, Value::newObject({{"grant_data", Value::newArray({champion})}})));
    }
    // A server record for a phase and match: zone in, signed up, two gifts and no winners unless
    // overridden.
    static Value record(const char* phase, int match, Value extra = Value::newObject()) {
        Value r = Value::newObject({{"phase", phase}, {"phase_data", Value::newArray({match})}, {"status", 1},
                                    {"is_signup", true}, {"gifts_count", 2}, {"grant_data", Value::null()}});
        // Only these three keys are taken over from extra; others are ignored. The check is for
        // presence, so an explicit null also replaces the default.
        if (extra.isObject())
            for (const char* key : {"gifts_count", "grant_data", "status"})
                if (extra.has(key)) r.set(key, extra[key]);
        return r;
    }
};

// The client works out its own phase from the timetable and draws only when the record agrees with
// it. At 00:35 it is in match 1, so a record for match 0 is kept but not drawn, and the next tick
// sends a new request.
TEST_F(TournamentTab, AReplyWhosePhaseDiffersBuildsNothingAndTheNextTickAsksAgain) {
    open();
    ASSERT_EQ(count("user.my_extreme"), 1u);
    ASSERT_TRUE(hub->tournamentTicking());
    // A tick while the first request is still open must not send a second one, or a slow reply
    // would cause a request on every tick.
    hub->onTimerHandler();   // no reply yet: nothing
    EXPECT_EQ(count("user.my_extreme"), 1u);
    answerLast("user.my_extreme", record("battle", 0));   // the client is in match 1
    EXPECT_TRUE(hub->tournamentReplied());
    EXPECT_FALSE(hub->tournamentBuilt());
    // The event goes out even though nothing was built, since the record itself was stored.
    EXPECT_EQ(updateTimers, 1);
    hub->onTimerHandler();
    EXPECT_EQ(count("user.my_extreme"), 2u);
    answerLast("user.my_extreme", record("battle", 1));
    EXPECT_TRUE(hub->tournamentBuilt());
    EXPECT_EQ(updateTimers, 2);
    // Ticks in agreement only look at the blessing windows.
    hub->onTimerHandler();
    EXPECT_EQ(count("user.my_extreme"), 2u);
}

TEST_F(TournamentTab, AnUnbuiltTabIsBuiltByTheFirstTickThatAgrees) {
    open();
    answerLast("user.my_extreme", record("battle", 2));   // the server is a moment ahead
    EXPECT_FALSE(hub->tournamentBuilt());
    // Minute 61 with windows of 30 minutes is match 2, the match the stored record already names.
    // The tick therefore builds from that record, and the request count stays at 1.
    clock(61 * kMinute);   // match window 2
    hub->onTimerHandler();
    EXPECT_TRUE(hub->tournamentBuilt());
    EXPECT_EQ(count("user.my_extreme"), 1u);
}

// A "grant" record while the client is in sign-up means that the record belongs to the cycle
// before. Pop-ups opened from it are closed before the new request goes out.
TEST_F(TournamentTab, ANewCycleClosesThePopUpsBeforeItAsksAgain) {
    // A timetable with an hour of sign-up; 00:10 is in it.
    Value extreme = GlobalData::s_mConfig_simple["extreme"];
    Value time = extreme["time"];
    // Sixty minutes of sign-up push the battle phase back by an hour, so 00:10 now falls in
    // sign-up, where the fixture's own timetable would already be in battle.
    time.set("signup", 60);
    extreme.set("time", time);
    GlobalData::s_mConfig_simple.set("extreme", extreme);
    clock(10 * kMinute);
    open();
    answerLast("user.my_extreme", record("grant", 0));   // the record of the cycle that ended
    EXPECT_FALSE(hub->tournamentBuilt());
    // Clears what was recorded while the hub opened, so the next check sees only the closing done
    // by the tick.
    closed.clear();
    hub->onTimerHandler();
    // Exactly one closing call is expected, with -1 as its argument.
    EXPECT_EQ(closed, std::vector<int>{-1});
    EXPECT_EQ(count("user.my_extreme"), 2u);
    // Any other disagreement asks again without closing anything.
    answerLast("user.my_extreme", record("battle", 0));
    closed.clear();
    hub->onTimerHandler();
    // A battle record against the client's sign-up is an ordinary disagreement: the hub asks a
    // third time and leaves open pop-ups alone.
    EXPECT_TRUE(closed.empty());
    EXPECT_EQ(count("user.my_extreme"), 3u);
}

TEST_F(TournamentTab, SignUpRepliesSendNoUpdateTimer) {
    open();
    answerLast("user.my_extreme", record("signup", 0));
    // A record in sign-up is stored without the event. The later "grant" record sends it although
    // it does not agree with the client's battle phase either, so the record's phase decides and
    // not the agreement.
    EXPECT_EQ(updateTimers, 0);
    hub->onTimerHandler();   // the client is in the battle phase: ask again
    answerLast("user.my_extreme", record("grant", 0));
    EXPECT_EQ(updateTimers, 1);
}

TEST_F(TournamentTab, TheGiftBadgeAndTheButtonsOfABuiltTab) {
    open();
    // The record agrees with match 1 at 00:35, so the tab is built at once, and zero gifts puts
    // the badge in its hidden state.
    answerLast("user.my_extreme", record("battle", 1, Value::newObject({{"gifts_count", 0}})));
    ASSERT_TRUE(hub->tournamentBuilt());
    ASSERT_TRUE(hub->giftBadge());
    // The badge's tag shows only for a count of at least 1.
    EXPECT_FALSE(hub->giftBadge()->getChildAt(0)->visible());
    EXPECT_EQ(hub->tournamentCards(), 4u);        // no winners: four empty cards
    EXPECT_FALSE(hub->championBanner());
    const auto& bless = hub->tournamentButton(PanelCenterPVP::BLESS_BTN);
    ASSERT_TRUE(bless);
    // The time is 00:35, long before the first window at 12:00, and there are no winners, so there
    // is no blessing to claim.
    EXPECT_FALSE(bless->enabled());
    ASSERT_TRUE(hub->tournamentButton(PanelCenterPVP::BATTLEINFO_BTN));
    EXPECT_TRUE(hub->tournamentButton(PanelCenterPVP::BATTLEINFO_BTN)->enabled());
    ASSERT_TRUE(hub->termLine());

    // A claim without winners is refused with its text.
    bless->dispatchEventWith(engine::events::Event::TRIGGERED);
    ASSERT_FALSE(alerts.empty());
    EXPECT_NE(alerts.back().find("no blessing"), std::string::npos);
    EXPECT_EQ(count("user.extreme_grant"), 0u);

    // The badge follows the record's count.
    Value rec = GlobalData::s_useExtreme();
    // The changed record is stored before the event is sent, because the hub reads the count from
    // there when the event arrives.
    rec.set("gifts_count", 3);
    GlobalData::s_useExtreme(rec);
    GlobalData::s_mEventDispatcher->dispatchEventWith("update_pvpelite_updateaward");
    // The badge is fetched again after the event and not kept from before, so the check also holds
    // if the hub made a new one.
    ASSERT_TRUE(hub->giftBadge());
    EXPECT_TRUE(hub->giftBadge()->getChildAt(0)->visible());
}

// Follows a claim from start to end: one winner gives one card and the banner, the open window
// enables the button, a tap sends one request, and the reply's list with window 0 disables the
// button without a further tick.
TEST_F(TournamentTab, AChampionOfTheOwnZoneAndAClaim) {
    openAtABlessingWindow();
    ASSERT_TRUE(hub->tournamentBuilt());
    EXPECT_TRUE(hub->championBanner());
    EXPECT_EQ(hub->tournamentCards(), 1u);
    // Index 0 is the first window, 12:00 to 13:00, and the clock stands at 12:35.
    EXPECT_TRUE(hub->blessOpen(0));
    const auto& bless = hub->tournamentButton(PanelCenterPVP::BLESS_BTN);
    ASSERT_TRUE(bless && bless->enabled());
    bless->dispatchEventWith(engine::events::Event::TRIGGERED);
    ASSERT_EQ(count("user.extreme_grant"), 1u);
    answerLast("user.extreme_grant", Value::newObject({{"record_extreme_grant", Value::newArray({0})},
                                                       {"attr_energy_extra", 30}}));
    EXPECT_FALSE(bless->enabled());
    EXPECT_EQ(GlobalData::s_userData()["attrs"]["energy_extra"].toInt32(), 30);
    // Tapping again: this window's bonus is claimed.
    bless->dispatchEventWith(engine::events::Event::TRIGGERED);
    EXPECT_NE(alerts.back().find("claimed"), std::string::npos);
}

// When the reply carries a refill date, the hub stores it under "energy" in the user record. That
// must also work on this stage, where no status bar is present to take the date.
TEST_F(TournamentTab, ABlessingsRefillDateIsKeptInTheRecordWithoutAStatusBar) {
    openAtABlessingWindow();
    ASSERT_TRUE(hub->tournamentBuilt());
    const auto& bless = hub->tournamentButton(PanelCenterPVP::BLESS_BTN);
    ASSERT_TRUE(bless && bless->enabled());
    bless->dispatchEventWith(engine::events::Event::TRIGGERED);
    ASSERT_EQ(count("user.extreme_grant"), 1u);
    const Value date = Value::date(1772366400000.0);
    answerLast("user.extreme_grant", Value::newObject({{"record_extreme_grant", Value::newArray({0})}, {"energy", date}}));
    ASSERT_TRUE(GlobalData::s_userData()["energy"].isDate());
    // Compared by its milliseconds, which shows that the same instant was stored and not merely
    // some date.
    EXPECT_EQ(GlobalData::s_userData()["energy"].dateMs(), date.dateMs());
}

TEST_F(TournamentTab, AReplyAfterTheHubLeftStoresTheRecordAndDrawsNothing) {
    open();
    // The hub is taken off the stage without being disposed and the fixture still holds it, so the
    // callback finds a live object and must notice by itself that it is no longer shown.
    hub->removeFromParent(false);
    answerLast("user.my_extreme", record("battle", 1));
    // The record is global data that other screens can read, so it is stored and announced
    // although this hub draws nothing from it.
    EXPECT_EQ(GlobalData::s_useExtreme()["phase"].toString(), "battle");
    EXPECT_EQ(updateTimers, 1);
    EXPECT_FALSE(hub->tournamentBuilt());
    EXPECT_FALSE(hub->tournamentTicking());
}

TEST_F(TournamentTab, LeavingTheTabStopsTheTimerAndAReplyForItDrawsNothing) {
    open();
    // Level 30 is well above the arena's opening level of 1, so the change is accepted and the
    // tournament tab is really left.
    hub->mTabBar->getActiveTabs(1)->setIsSelected(true);
    settle();
    EXPECT_FALSE(hub->tournamentTicking());
    // The reply agrees with the client's phase at 00:35 and would build the tab if it were still
    // shown. Leaving the tab is thus the only thing that prevents it.
    answerLast("user.my_extreme", record("battle", 1));
    EXPECT_FALSE(hub->tournamentBuilt());
}

}  // namespace
