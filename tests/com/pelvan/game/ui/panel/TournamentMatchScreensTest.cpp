// The tournament's match screens as the player sees them, over the default scenario's tables and
// replies: the audition list (newest first, the replay, a reply after closing), the match page
// (own side, button places, windows, popularity, hero taps, the refreshes, the team change), the
// bet pop-up (stakes, confirmation, the events of a bet), the flower pop-up (kinds, values, price
// checks, the reply's record part, names as typed) and the finished-match view.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "com/pelvan/game/command/avatar/AvatarManager.h"
#include "com/pelvan/game/command/equip/EquipManager.h"
#include "com/pelvan/game/command/skill/SkillSetManager.h"
#include "com/pelvan/game/events/MainEvent.h"
#include "com/pelvan/game/module/avatar/Avatar.h"
#include "com/pelvan/game/ui/element/HeroCardHooks.h"
#include "com/pelvan/game/ui/element/ItemPVPEliteSelect.h"
#include "com/pelvan/game/ui/element/ZAV_Button.h"
#include "com/pelvan/game/ui/element/ZAV_Scale9Button.h"
#include "com/pelvan/game/ui/panel/AlertButtonGroup.h"
#include "com/pelvan/game/ui/panel/PanelPVPEliteBet.h"
#include "com/pelvan/game/ui/panel/PanelPVPEliteSelect.h"
#include "com/pelvan/game/ui/panel/PanelPVPEliteView.h"
#include "com/pelvan/game/ui/panel/PanelPopBet.h"
#include "com/pelvan/game/ui/panel/PanelPopFlower.h"
#include "com/pelvan/game/ui/screen/PanelPopHost.h"
#include "com/pelvan/game/ui/panel/EventScreenFixture.h"
#include "com/pelvan/game/ui/screen/ScreenFixture.h"
#include "com/pelvan/game/ui/shape/ExtremeHandOver.h"
#include "com/pelvan/game/ui/stage/LayoutUIPop.h"
#include "com/pelvan/net/DispatcherFixture.h"
#include "com/pelvan/net/SendAndSelect.h"
#include "engine/events/Event.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/Listener.h"
#include "lattice/controls/List.h"
#include "lattice/controls/supportClasses/ListDataViewPort.h"
#include "platform/Json.h"

namespace {

using com::pelvan::game::ui::element::ItemPVPEliteSelect;
using com::pelvan::game::ui::panel::AlertButtonGroup;
using com::pelvan::game::ui::panel::FlwButton;
using com::pelvan::game::ui::panel::PanelPopBet;
using com::pelvan::game::ui::panel::PanelPopFlower;
using com::pelvan::game::ui::panel::PanelPVPEliteBet;
using com::pelvan::game::ui::panel::PanelPVPEliteSelect;
using com::pelvan::game::ui::panel::PanelPVPEliteView;
using com::pelvan::game::ui::screen::PanelPopHost;
using com::pelvan::game::ui::stage::LayoutUIPop;
using com::pelvan::net::SendAndSelect;
using platform::Value;
using screentest::GlobalData;
namespace events = com::pelvan::game::events;

// Dates written {"$date": ms} come as dates, as the gateway sends them.
Value parsed(const std::string& json) {
    // Without this option a {"$date": ms} entry would stay an ordinary object, and the age checks
    // on reports would have no date to compare.
    platform::JsonOptions options;
    options.datesAsObjects = true;
    return platform::Json::parse(json, options);
}
// Parses the reply anew on each call, so a test may change what it gets without touching another
// copy.
Value scenario(const std::string& method) { return parsed(testing_net::defaultReply(method)); }

// Match window 3 of the default scenario's cycle: from 2026-03-01 10:30 UTC, team changes for 90
// minutes, support for 105.
constexpr double kStart = 1'772'364'600'000;
constexpr double kTeam = kStart + 90 * 60'000.0;
constexpr double kFans = kStart + 105 * 60'000.0;

// An empty group marks a plain message. A group that is present means the dialog asks for a
// decision, and tests answer it through ok() and no().
struct Alert {
    std::string info;
    std::optional<AlertButtonGroup> group;
};

// Puts the game in the middle of match 3 with the player as side B and no bet placed, then records
// what the screens do: dialogs in alerts, event types in heard and battle scene requests in
// stageGames. Tests change the shared records and the clock from there.
struct MatchScreens : activitytest::EventScreenFixture {
    // The dialogs shown, with their buttons (the fixture's `alerts` keep only the words).
    std::vector<Alert> alerts;
    // Event types in the order they arrived. The order matters to the bet test, which expects the
    // timer update before the buttons' update.
    std::vector<std::string> heard;
    std::vector<Value> stageGames;
    std::vector<std::string> opened;

    MatchScreens() {
        com::pelvan::game::module::avatar::Avatar::installDisplay();
        GlobalData::s_mConfig_simple = activitytest::defaultTables()["system_simple"];
        // Thirty minutes after the start lies inside both windows, so a test that does not move
        // the clock finds bets and team changes open.
        clock(kStart + 30 * 60'000.0);
        // Takes the place of the real dialog: the words and buttons are recorded and an empty
        // pointer is returned, so nothing is drawn and the test decides when a button is pressed.
        com::pelvan::game::global::GlobalFunction::s_alertFactory =
            [this](const std::string&, const std::string& info, std::optional<AlertButtonGroup> group) {
                alerts.push_back({info, std::move(group)});
                return std::shared_ptr<engine::display::DisplayObject>();
            };
        // The uid is a number here while the contestants carry theirs as text, so each own side
        // check in these tests also covers that comparison.
        GlobalData::s_userData(platform::Json::parse(
            R"({"uid": 20002, "zone": "1-02", "name": "Mirava", "lv": 40, "coin": 100, "gold": 5000, "vip_lv": 2,
                "vip_exp": 5, "avatars": {}, "attrs": {"dust": 7}})"));
        Value rec = scenario("user.my_extreme")["data"];
        // A null gamble means that no bet has been placed. The page then offers bet buttons; once
        // it holds a bet, flower buttons take their place.
        rec.set("gamble", Value::null());
        GlobalData::s_useExtreme(rec);
        GlobalData::s_tempExtremeBetLevel = 3;
        // The contestants as id, zone and name, side A first. The teams below follow the same
        // order, so index 0 is side A and index 1 side B throughout.
        GlobalData::s_tempExtremeBetUser = Value::newArray(
            {Value::newArray({"20001", "1-01", "Ostrel"}), Value::newArray({"20002", "1-02", "Mirava"})});
        GlobalData::s_tempExtremeBetTeam = scenario("user.get_battle_users")["data"];
        for (const char* type : {events::MainEvent::UPDATE_EXTREME_UPDATETIME, events::MainEvent::UPDATE_EXTREME_BETUI,
                                 events::MainEvent::UPDATE_PANELPVPFLOWER, events::MainEvent::UPDATE_PANELPVPELITEBET})
            GlobalData::s_mEventDispatcher->addEventListener(type, engine::events::listen(this, &MatchScreens::onEvent));
        // This event has a listener of its own because its data is what counts, while for the
        // others the type is enough.
        GlobalData::s_mEventDispatcher->addEventListener(events::MainEvent::STAGE_GAME,
                                                         engine::events::listen(this, &MatchScreens::onStageGame));
    }
    // The managers, the card hooks and the bet flag are static and outlive the fixture, so heroes
    // or a bet from one test would otherwise show up in the next.
    ~MatchScreens() override {
        com::pelvan::game::command::avatar::AvatarManager::clear();
        com::pelvan::game::command::equip::EquipManager::clear();
        com::pelvan::game::command::skill::SkillSetManager::clear();
        com::pelvan::game::ui::element::HeroCardHooks::resetForTests();
        PanelPVPEliteBet::isbet = false;
    }
    static void clock(double ms) { SendAndSelect::s_systemTimer_nowSecond = ms / 1000; }
    void onEvent(engine::events::Event* e) { heard.push_back(e->type()); }
    void onStageGame(engine::events::Event* e) { stageGames.push_back(e->data()); }

    // Returns the parameters of the last call to the method. If nothing was sent it throws with
    // the method's name, so the test ends with a clear message and no null pointer is followed.
    const Value& params(const std::string& method) {
        const auto* call = transport->last(method);
        if (!call) throw std::runtime_error("nothing sent: " + method);
        return call->envelope["params"];
    }
    // Answers with the default scenario's reply read with its dates as dates.
    void answer(const std::string& method, Value reply = Value::null()) {
        // The base class is named because a plain answer(...) would call this same method again
        // without end.
        EventScreenFixture::answer(method, reply.isNull() ? scenario(method) : std::move(reply));
    }
    template <class P>
    P& open(const std::string& id) { return openPop<P>(id); }
    std::vector<std::shared_ptr<ItemPVPEliteSelect>> auditionRows(PanelPVPEliteSelect& screen) {
        return rows<ItemPVPEliteSelect>(screen.mList.get());
    }
    static std::string words(int id) { return text(id); }
    // Looks for a part of the text, since a dialog may wrap the words in more. It searches all
    // alerts since the last clear, so a test that expects a new one must clear the list or count.
    bool saw(const std::string& words) const {
        return std::any_of(alerts.begin(), alerts.end(), [&](const Alert& a) { return a.info.find(words) != std::string::npos; });
    }
};

// ---- Auditions ----

TEST_F(MatchScreens, TheAuditionListShowsTheReportsNewestFirstAndReplaysOne) {
    auto& screen = open<PanelPVPEliteSelect>("center_pvp_elite_select");
    EXPECT_EQ(sentCount("user.extreme_reports"), 1);
    EXPECT_TRUE(auditionRows(screen).empty()) << "nothing before the answer";
    answer("user.extreme_reports");
    // The rows are created while the list is laid out, so they can be read only after this wait.
    settle(60);
    const auto rows = auditionRows(screen);
    ASSERT_EQ(rows.size(), 6u);
    EXPECT_EQ(rows[0]->words(), ItemPVPEliteSelect::rowText(rows[0]->data()));
    // Six reports are numbered from the oldest, so the first row shows number 6 and the last
    // number 1.
    EXPECT_EQ(rows[0]->data()["id"].toInt32(), 6);
    EXPECT_EQ(rows[5]->data()["id"].toInt32(), 1);
    EXPECT_NE(rows[5]->words().find("Ostrel"), std::string::npos);
    EXPECT_EQ(rows[5]->words().find("@"), std::string::npos) << "turn and uname filled";
    EXPECT_FALSE(rows[0]->replayButton()->visible()) << "a fight to come has no replay";
    EXPECT_FALSE(rows[4]->replayButton()->visible()) << "a bye without a playback id";
    // The report older than reload_time: shown, disabled, explained.
    EXPECT_TRUE(rows[1]->replayButton()->visible());
    EXPECT_FALSE(rows[1]->replayButton()->enabled());
    // The handler is called directly, which gets past the disabled button. The refusal must
    // therefore come from the handler's own check, shown by the text and by no request being sent.
    rows[1]->onTRIGGERED_btns(nullptr);
    EXPECT_EQ(rows[1]->info(), words(90283));
    EXPECT_EQ(sentCount("user.get_combat_playback"), 0);
    compareFrame("com/tournament-auditions.png", zavtest::PixelTolerance{24, 500, 2.0});

    rows[5]->onTRIGGERED_btns(nullptr);
    // The oldest report's playback id is what asks for the recording, not its row or its number.
    EXPECT_EQ(params("user.get_combat_playback")["cpb_id"].toString(), "9101");
    answer("user.get_combat_playback");
    ASSERT_EQ(stageGames.size(), 1u);
    EXPECT_EQ(stageGames[0]["fun"].toString(), "loadExtreme");
    EXPECT_TRUE(stageGames[0]["re"]["data"]["seed"].isNumber()) << "the whole reply goes to the battle scene";
}

TEST_F(MatchScreens, AByeWithAnOldPlaybackIdExplainsWith90284) {
    auto& screen = open<PanelPVPEliteSelect>("center_pvp_elite_select");
    // The null opponent with result 1 makes the report a bye, the id "77" makes the replay button
    // visible and the old date disables it. The three are decided separately, which is why a bye
    // can have a button at all.
    answer("user.extreme_reports", parsed(R"({"data": [[null, 1, "77", {"$date": 1700000000000}, 0]]})"));
    settle(60);
    const auto rows = auditionRows(screen);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_TRUE(rows[0]->replayButton()->visible());
    EXPECT_FALSE(rows[0]->replayButton()->enabled());
    rows[0]->onTRIGGERED_btns(nullptr);
    // A bye gets its own explanation here, while an old report of a real fight gives 90283.
    EXPECT_EQ(rows[0]->info(), words(90284));
    EXPECT_EQ(ItemPVPEliteSelect::textId(rows[0]->data()), "extreme_aud_bye");
}

TEST_F(MatchScreens, AReportListForAClosedScreenIsKeptAndDrawsNothing) {
    auto& screen = open<PanelPVPEliteSelect>("center_pvp_elite_select");
    // Holds the screen in memory after the host lets it go, so the late reply can still be
    // delivered and the screen inspected.
    auto keep = std::dynamic_pointer_cast<PanelPVPEliteSelect>(screen.shared_from_this());
    PanelPopHost::close(-1);
    settle();
    answer("user.extreme_reports");
    EXPECT_EQ(keep->reports().length(), 0u) << "a closed screen takes no reply";
    EXPECT_FALSE(keep->scheduleText());
    // A player who is not signed up sees the line and no rows.
    Value rec = GlobalData::s_useExtreme();
    rec.set("is_signup", false);
    auto& again = open<PanelPVPEliteSelect>("center_pvp_elite_select");
    answer("user.extreme_reports");
    // The schedule line does not depend on signing up, but the reply's reports are ignored for a
    // player who has not.
    EXPECT_TRUE(again.scheduleText());
    EXPECT_TRUE(auditionRows(again).empty());
}

// ---- The match page ----

TEST_F(MatchScreens, TheMatchPageShowsBothSidesWithTheOwnSidesButtons) {
    auto& page = open<PanelPVPEliteBet>("center_pvp_elite_bet");
    // The player is side B (uid 20002 as a number, zone 1-02).
    EXPECT_TRUE(page.changeTeamShown(1));
    EXPECT_FALSE(page.changeTeamShown(0));
    // The places depend on how many buttons a side has. Side A has two, at 160 and 350; the own
    // side has three, at 80, 255 and 430, with the team change in the middle.
    const struct {
        const char* name;
        double x;
    } places[] = {{"fansa", 160}, {"beta", 350}, {"fansb", 80}, {"change_teamb", 255}, {"betb", 430}};
    for (const auto& p : places) {
        // Asserted and not merely expected, because the next line follows the pointer.
        ASSERT_NE(page.button(p.name), nullptr) << p.name;
        EXPECT_EQ(page.button(p.name)->x(), p.x) << p.name;
    }
    EXPECT_EQ(page.button("fansa")->y(), 310);
    EXPECT_EQ(page.button("fansb")->y(), 610);
    EXPECT_EQ(page.nameLine(0), "Ostrel");
    EXPECT_EQ(page.nameLine(1), "Mirava");
    // Popularity with flower [.., 10, 2]: score 120 gives ceil(2 x sqrt(120)) = 22, 80 gives 18.
    EXPECT_EQ(page.moodsLine(0), words(90280) + "22");
    EXPECT_EQ(page.moodsLine(1), words(90280) + "18");
    EXPECT_EQ(page.flowerLine(0), words(90316) + "120");
    // rfind with position 0 asks whether the line begins with the words. The number behind them
    // comes from the hero tables and is left open here.
    EXPECT_EQ(page.powerLine(0).rfind(words(90279), 0), 0u);
    // Cards stand 105 apart, so two heroes give 0 and 105.
    EXPECT_EQ(page.cardXs(0), (std::vector<double>{0, 105}));
    // Inside both windows at the road's time.
    EXPECT_TRUE(page.button("beta")->enabled());
    EXPECT_TRUE(page.button("change_teamb")->enabled());
    EXPECT_TRUE(page.button("fansa")->enabled());
}

TEST_F(MatchScreens, TheWindowsSetTheButtonsAndEveryTapChecksThemAgain) {
    const struct {
        const char* name;
        double now;
        bool bet, team;
    } cases[] = {{"at the start", kStart, true, true},
                 {"at the team time", kTeam, true, false},
                 {"at the support time", kFans, false, false},
                 {"before the start", kStart - 1, false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The clock is set before the page opens because the enabled state is decided while the
        // page is built.
        clock(c.now);
        auto& page = open<PanelPVPEliteBet>("center_pvp_elite_bet");
        EXPECT_EQ(page.button("beta")->enabled(), c.bet);
        EXPECT_EQ(page.button("betb")->enabled(), c.bet);
        EXPECT_EQ(page.button("change_teamb")->enabled(), c.team);
        // Looking at the fans is tied to no window, so this button stays enabled in all four
        // cases.
        EXPECT_TRUE(page.button("fansa")->enabled());
        // The page is closed after each case so that the next one is built anew at its own time.
        PanelPopHost::close(-1);
        settle();
    }
    // Built inside the windows, tapped after them: refused with the window's text.
    clock(kStart);
    auto& page = open<PanelPVPEliteBet>("center_pvp_elite_bet");
    // Time passes without a rebuild, so the buttons keep the state they were built with. The check
    // on the tap is what stops a bet that comes too late.
    clock(kFans);
    page.clickNamed("beta");
    EXPECT_TRUE(saw(words(90307)));
    page.clickNamed("change_teamb");
    EXPECT_TRUE(saw(words(90309)));
    // Other phases: everything closed, the fans buttons still open the fans screen.
    Value rec = GlobalData::s_useExtreme();
    rec.set("phase", "grant");
    clock(kStart);
    page.clickNamed("betb");
    // The alerts were not cleared, so two matches mean the earlier refusal of "beta" and this one
    // of "betb".
    EXPECT_EQ(std::count_if(alerts.begin(), alerts.end(), [](const Alert& a) { return a.info.find(words(90307)) != std::string::npos; }), 2);
    page.clickNamed("fansb");
    EXPECT_EQ(GlobalData::s_tempExtremeBetTeamDate["name"].toString(), "Mirava");
}

TEST_F(MatchScreens, BetFlowerAndFansButtonsHandOverTheirSide) {
    auto& page = open<PanelPVPEliteBet>("center_pvp_elite_bet");
    page.clickNamed("beta");
    // The chosen side travels to the next pop-up through this shared value, so each tap must
    // replace it before the pop-up reads it.
    EXPECT_EQ(GlobalData::s_tempExtremeBetTeamDate["name"].toString(), "Ostrel");
    EXPECT_TRUE(alerts.empty()) << "inside the window: no refusal";
    page.clickNamed("betb");
    EXPECT_EQ(GlobalData::s_tempExtremeBetTeamDate["name"].toString(), "Mirava");
    // After a bet the third buttons are flower buttons, and the flower window is the bet window.
    Value rec = GlobalData::s_useExtreme();
    // A bet on side A. What matters to the page is that gamble is no longer null.
    rec.set("gamble", Value::newArray({3, 1, Value::newArray({"20001", "1-01"})}));
    // Changing the record does not redraw the page. It swaps its buttons when this event arrives,
    // as it does after a real bet.
    GlobalData::s_mEventDispatcher->dispatchEventWith(events::MainEvent::UPDATE_EXTREME_BETUI);
    ASSERT_NE(page.button("flwa"), nullptr);
    ASSERT_NE(page.button("flwb"), nullptr);
    EXPECT_EQ(page.button("flwa")->text(), words(90276));
    page.clickNamed("flwa");
    EXPECT_TRUE(alerts.empty());
    EXPECT_EQ(GlobalData::s_tempExtremeBetTeamDate["name"].toString(), "Ostrel");
    // Flowers close together with bets but are refused with their own text, 90308 instead of
    // 90307.
    clock(kFans);
    page.clickNamed("flwb");
    EXPECT_TRUE(saw(words(90308)));
}

TEST_F(MatchScreens, ATeamChangeNeedsCoinsEqualToThePriceAndAConfirmation) {
    auto& page = open<PanelPVPEliteBet>("center_pvp_elite_bet");
    // The price is 50, so having exactly 50 is enough and 49 is one short.
    const struct {
        double coins;
        bool confirmed;
    } cases[] = {{50, true}, {49, false}, {100, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.coins);
        Value user = GlobalData::s_userData();
        user.set("coin", c.coins);
        alerts.clear();
        // Cleared each time, so the next expectation proves that this tap set the flag and not the
        // one before.
        GlobalData::s_tempIsApplyorChangeTeam = false;
        page.clickNamed("change_teamb");
        // The flag is set even when the coins do not suffice, so it says which action was begun
        // and not that it went through.
        EXPECT_TRUE(GlobalData::s_tempIsApplyorChangeTeam);
        // Both outcomes show exactly one dialog. The words tell the confirmation from the lack of
        // coins.
        ASSERT_EQ(alerts.size(), 1u);
        EXPECT_EQ(alerts[0].info.find("Change your tournament team") != std::string::npos, c.confirmed);
        if (c.confirmed) {
            EXPECT_EQ(alerts[0].group ? alerts[0].group->aid.value_or("") : "", "A_2009_5");
        }
    }
    EXPECT_FALSE(page.changeTeamShown(0)) << "side A is not the player's";
}

TEST_F(MatchScreens, AnEmptyPositionLeavesAGapAndBothSidesHandTheirLevel) {
    Value team = GlobalData::s_tempExtremeBetTeam;
    const Value hero = team[std::size_t{0}]["data"][std::size_t{0}];
    // Position 2 is empty and the sixth element is no hero. The cards go by position, so 210 stays
    // free, the next hero stands at 315, and nothing is drawn at 525 for the last element.
    Value five = Value::newArray({hero, hero, Value::null(), hero, hero, Value::newObject({{"dn", 1}})});
    Value a = team[std::size_t{0}];
    a.set("data", five);
    auto& page = open<PanelPVPEliteBet>("center_pvp_elite_bet");
    EXPECT_EQ(page.cardXs(0), (std::vector<double>{0, 105, 315, 420}));
    for (int side : {0, 1}) {
        SCOPED_TRACE(side);
        // Cleared first, so that the values below can come only from this tap and not from the
        // other side's.
        GlobalData::s_pvp_rival = Value::null();
        page.tapHero(side);
        EXPECT_TRUE(GlobalData::s_pvp_rival["data"].isArray());
        // The level is the contestant's own, 42 for side A and 40 for side B. Handing over one
        // level for both sides would fail here.
        EXPECT_EQ(GlobalData::s_pvp_rival["lv"].toInt32(), side == 0 ? 42 : 40);
        EXPECT_TRUE(GlobalData::s_pvp_rival["data_base"].isUndefined());
    }
}

TEST_F(MatchScreens, TheRefreshesFollowTheNewScoresAndTheChangedTeam) {
    clock(kFans);   // the bet buttons are built disabled
    auto& page = open<PanelPVPEliteBet>("center_pvp_elite_bet");
    EXPECT_FALSE(page.button("beta")->enabled());
    // A separate copy of the reply, so the page still holds the old scores until it is told to
    // refresh.
    Value again = scenario("user.get_battle_users")["data"];
    Value a = again[std::size_t{0}];
    // For so high a score the linear part wins: 10,000,000 / 10 = 1,000,000, while 2 x
    // sqrt(10,000,000) is only about 6325.
    a.set("score", 10'000'000);   // popularity 1 000 000
    // The new teams are put in place before the event goes out, because the page reads them from
    // here when it handles the event.
    GlobalData::s_tempExtremeBetTeam = again;
    const std::string before = page.powerLine(0);
    GlobalData::s_mEventDispatcher->dispatchEventWith(events::MainEvent::UPDATE_PANELPVPFLOWER);
    EXPECT_EQ(page.moodsLine(0), words(90280) + "1000000");
    EXPECT_EQ(page.flowerLine(0), words(90316) + "10000000");
    EXPECT_NE(page.powerLine(0), before) << "popularity raises every hero's hit points";
    EXPECT_TRUE(page.button("beta")->enabled()) << "rebuilt bet buttons are enabled";
    // Two heroes on each side: the refresh replaces the cards and does not add a second set.
    EXPECT_EQ(page.heroes().size(), 4u);

    // A team change: the page is rebuilt from the new record.
    Value changed = scenario("user.get_battle_users")["data"];
    Value b = changed[std::size_t{1}];
    // Side B is left with one hero, so its row has the single place 0 and the page holds 2 + 1 = 3
    // heroes.
    b.set("data", Value::newArray({b["data"][std::size_t{0}]}));
    GlobalData::s_tempExtremeBetTeam = changed;
    // This event rebuilds the whole page, including the window checks. The flower event above
    // renews the numbers and buttons without them, so the same time gives enabled buttons there
    // and disabled ones here.
    GlobalData::s_mEventDispatcher->dispatchEventWith(events::MainEvent::UPDATE_PANELPVPELITEBET);
    EXPECT_EQ(page.cardXs(1), (std::vector<double>{0}));
    EXPECT_EQ(page.heroes().size(), 3u);
    EXPECT_FALSE(page.button("beta")->enabled()) << "the rebuilt page checks the windows again";
}

// ---- The bet pop-up ----

TEST_F(MatchScreens, TheBetPopUpStakesConfirmsAndReports) {
    Value table = GlobalData::s_mConfig_simple["extreme"];
    // The first list holds the base stake for each match and 1.5 is the factor for the higher one.
    // The fixture's level 3 picks 15, and 15 x 1.5 = 22.5 becomes 22. With the factor 2 the
    // truncation would not show.
    table.set("gambling", Value::newArray({Value::newArray({5, 8, 10, 15, 20}), 1.5}));
    // Set before the pop-up opens, since this is where it learns which side the bet is for.
    GlobalData::s_tempExtremeBetTeamDate = GlobalData::s_tempExtremeBetTeam[std::size_t{0}];
    auto& bet = open<PanelPopBet>("center_popbet");
    EXPECT_EQ(bet.level1, 15);
    EXPECT_EQ(bet.level2, 22) << "15 x 1.5 truncated";
    EXPECT_EQ(bet.stakeText(2), "22");
    bet.clickNamed("bet2_btn");
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_NE(alerts[0].info.find("22"), std::string::npos);
    EXPECT_NE(alerts[0].info.find("Ostrel"), std::string::npos);
    ASSERT_TRUE(alerts[0].group);
    // Both answers are tried on the same dialog. The first must leave nothing sent, so the single
    // request counted afterwards belongs to ok().
    alerts[0].group->no();
    EXPECT_EQ(sentCount("user.extreme_gamble"), 0) << "no sends nothing";
    alerts[0].group->ok();
    ASSERT_EQ(sentCount("user.extreme_gamble"), 1);
    const Value& p = params("user.extreme_gamble");
    EXPECT_EQ(p["uid"].toString(), "20001");
    EXPECT_EQ(p["zone"].toString(), "1-01");
    // The request names the stake by its level and not by its amount.
    EXPECT_EQ(p["level"].toInt32(), 2);
    answer("user.extreme_gamble");
    // Exact equality also shows that the match page is not told to refresh yet. That waits for the
    // new teams.
    EXPECT_EQ(heard, (std::vector<std::string>{"update_timer", "update_betui"}));
    // The new gold is the reply's. The stake of 22 taken from 5000 would give 4978, so nothing is
    // worked out on the client.
    EXPECT_EQ(GlobalData::s_userData()["gold"].toInt32(), 4600);
    EXPECT_TRUE(GlobalData::s_useExtreme()["gamble"].isArray());
    EXPECT_TRUE(saw(words(90372)));
    ASSERT_EQ(sentCount("user.get_battle_users"), 1);
    // Both contestants are asked for, not just the one who was bet on. The second of the pair is
    // side B.
    EXPECT_EQ(params("user.get_battle_users")["users"][std::size_t{1}][std::size_t{0}].toString(), "20002");
    answer("user.get_battle_users");
    EXPECT_EQ(heard.back(), "update_PanelPVPFlower");
    EXPECT_EQ(heard.size(), 3u);
}

TEST_F(MatchScreens, BetsOpenAtTheStartAndCloseAtTheSupportTime) {
    GlobalData::s_tempExtremeBetTeamDate = GlobalData::s_tempExtremeBetTeam[std::size_t{1}];
    auto& bet = open<PanelPopBet>("center_popbet");
    // The last millisecond before the support time still counts, and the support time itself does
    // not.
    for (const auto& [now, open] : std::vector<std::pair<double, bool>>{{kStart, true}, {kFans - 1, true}, {kFans, false}}) {
        alerts.clear();
        clock(now);
        bet.clickNamed("bet1_btn");
        ASSERT_EQ(alerts.size(), 1u);
        // Inside the window the tap leads to a confirmation with buttons. Outside it there is a
        // plain message, so the presence of a group tells the two apart.
        EXPECT_EQ(alerts[0].group.has_value(), open) << now;
        if (!open) {
            EXPECT_NE(alerts[0].info.find(words(90371)), std::string::npos);
        }
    }
    EXPECT_EQ(sentCount("user.extreme_gamble"), 0);
}

// ---- The flower pop-up ----

TEST_F(MatchScreens, TheFlowerPopUpShowsFourKindsWithTheirValues) {
    Value table = GlobalData::s_mConfig_simple["extreme"];
    // Entries that are lists are the kinds of flower. The two plain numbers at the end belong to
    // the popularity formula and must not become buttons, hence four buttons from six elements.
    table.set("flower", Value::newArray({Value::newArray({"coin", 50, 3}), Value::newArray({"coin", 60, 1.5}),
                                         Value::newArray({"gold", 10, 10}), Value::newArray({"gold", 50, 60}), 10, 2}));
    // The factor is chosen by the match level: level 2 gives 2, so the value 3 shows as 6 and 1.5
    // shows as 3 without decimals.
    table.set("flower_times", Value::newArray({1, 1, 2, 2, 3}));
    GlobalData::s_tempExtremeBetLevel = 2;
    GlobalData::s_tempExtremeBetTeamDate = GlobalData::s_tempExtremeBetTeam[std::size_t{0}];
    auto& flower = open<PanelPopFlower>("center_flower");
    ASSERT_EQ(flower.buttons().size(), 4u);
    // The value begins with the mark itself, without the blank its words may begin with.
    std::string mark = words(20193);
    // If the words were blanks only, find_first_not_of would return npos. The min turns that into
    // the full length, so the mark is emptied and the next line reports it.
    mark.erase(0, std::min(mark.size(), mark.find_first_not_of(' ')));
    ASSERT_FALSE(mark.empty());
    EXPECT_EQ(flower.buttons()[0]->valueLine(), mark + "6") << "3 x 2 shows 6";
    EXPECT_EQ(flower.buttons()[1]->valueLine(), mark + "3");
    EXPECT_EQ(flower.buttons()[3]->label(), "50 " + words(20162)) << "the price, a space, the currency";
    // The level sent is the kind's position in the table, counted from 0.
    EXPECT_EQ(flower.buttons()[2]->sendDate()["level"].toInt32(), 2);
    EXPECT_EQ(flower.buttons()[2]->sendDate()["uid"].toString(), "20001") << "the receiver, not the sender";
    // Places are compared with the first button's, so the grid may move as a whole: columns are
    // 282 apart and rows 75.
    const double x0 = flower.buttons()[0]->x();
    EXPECT_EQ(flower.buttons()[1]->x() - x0, 282);
    EXPECT_EQ(flower.buttons()[2]->y() - flower.buttons()[0]->y(), 75);
}

TEST_F(MatchScreens, FlowerPricesWindowsAndTheReplysRecordPart) {
    Value table = GlobalData::s_mConfig_simple["extreme"];
    table.set("flower", Value::newArray({Value::newArray({"coin", 50, 3}), Value::newArray({"gold", 10, 10}), 10, 2}));
    Value entry = GlobalData::s_tempExtremeBetTeam[std::size_t{0}];
    // Square brackets and angle brackets both mean something to the text display, so this name
    // would change the dialog if it were shown unescaped.
    entry.set("name", "[Bob]<b>");
    GlobalData::s_tempExtremeBetTeamDate = entry;
    auto& flower = open<PanelPopFlower>("center_flower");
    ASSERT_EQ(flower.buttons().size(), 2u);
    Value user = GlobalData::s_userData();
    // A gold flower whatever the gold; a coin flower with coins equal to the price.
    user.set("gold", 0);
    user.set("coin", 50);
    // Gold comes first and coin last on purpose: after the loop alerts[0] is the coin flower's
    // dialog, and the request below is expected to carry level 0.
    for (std::size_t kind : {std::size_t{1}, std::size_t{0}}) {
        alerts.clear();
        flower.buttons()[kind]->gotoFlower();
        ASSERT_EQ(alerts.size(), 1u) << kind;
        ASSERT_TRUE(alerts[0].group) << kind;
        EXPECT_NE(alerts[0].info.find("&lt;b&gt;"), std::string::npos) << "the name is no markup";
        EXPECT_NE(alerts[0].info.find("&#91;Bob&#93;"), std::string::npos) << "the markers show as typed";
    }
    alerts[0].group->ok();
    ASSERT_EQ(sentCount("user.extreme_flower"), 1);
    EXPECT_EQ(params("user.extreme_flower")["level"].toInt32(), 0);
    // Escaping is for display. The server gets the name exactly as it is stored.
    EXPECT_EQ(params("user.extreme_flower")["name"].toString(), "[Bob]<b>");
    // One coin short: the coin dialog, nothing sent.
    user.set("coin", 49);
    alerts.clear();
    flower.buttons()[0]->gotoFlower();
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts[0].info.find("Send flowers to"), std::string::npos) << "no confirmation";
    // Outside the window.
    clock(kFans);
    alerts.clear();
    // The gold kind is used because the player is still one coin short. The coin kind could be
    // refused for its price, which would say nothing about the window.
    flower.buttons()[1]->gotoFlower();
    EXPECT_TRUE(saw(words(90374)));
    EXPECT_EQ(sentCount("user.extreme_flower"), 1);

    // A reply without gold and vip_lv keeps them; the match is fetched again.
    answer("user.extreme_flower", platform::Json::parse(R"({"data": {"dust": [9, 0, 0, 2], "coin": "lots", "vip_exp": 11}})"));
    // The list replaces the former number 7 as it is, without being added up or shortened.
    EXPECT_EQ(platform::Json::stringify(GlobalData::s_userData()["attrs"]["dust"]), "[9,0,0,2]");
    EXPECT_EQ(GlobalData::s_userData()["gold"].toInt32(), 0);
    EXPECT_EQ(GlobalData::s_userData()["coin"].toInt32(), 49) << "coins as text change nothing";
    EXPECT_EQ(GlobalData::s_userData()["vip_lv"].toInt32(), 2);
    EXPECT_EQ(GlobalData::s_userData()["vip_exp"].toInt32(), 11);
    // The flower reply alone announces nothing. The page is told to refresh only after the new
    // teams have arrived, or it would redraw the old scores.
    EXPECT_TRUE(heard.empty());
    answer("user.get_battle_users");
    EXPECT_EQ(heard, (std::vector<std::string>{"update_PanelPVPFlower"}));
}

// ---- The finished match view ----

Value playbackWith(const std::function<void(Value& combat, Value& data)>& change) {
    Value re = scenario("user.get_combat_playback");
    Value data = re["data"];
    Value combat = data["combat"];
    change(combat, data);
    return re;
}

TEST_F(MatchScreens, TheFinishedMatchViewShowsBothTeamsTheWinnerAndTheMarker) {
    // The playback is handed over before the view opens, because the view takes it while it is
    // being built.
    com::pelvan::game::ui::shape::handOver(com::pelvan::game::ui::shape::ExtremeReportCtx{scenario("user.get_combat_playback")});
    auto& view = open<PanelPVPEliteView>("center_pvp_elite_view");
    EXPECT_EQ(view.nameLine('A'), "Ostrel");
    EXPECT_EQ(view.nameLine('B'), "Mirava");
    EXPECT_EQ(view.powerLine('A'), words(90279) + "5210");
    EXPECT_EQ(view.winSide(), "team_sign_2");
    // The winner's mark is placed by the winner's own row, 20 below the power line, so it moves
    // with the side and has no fixed place.
    EXPECT_EQ(view.winRowY(), view.powerY('B') + 20);
    EXPECT_NE(view.markerText().find("200"), std::string::npos) << "the marker on side B's row";
    EXPECT_EQ(view.markerRow(), static_cast<int>(view.powerY('B')));
    EXPECT_EQ(view.cardXs('A'), (std::vector<double>{0, 105, 210}));
    EXPECT_TRUE(view.replayButton()->enabled());
    view.onTRIGGERED_btns(nullptr);
    ASSERT_EQ(stageGames.size(), 1u);
    EXPECT_EQ(stageGames[0]["fun"].toString(), "loadExtreme");
    // The view strips one level: the combat part becomes data. The audition list passes the whole
    // reply to the same loader, so the loader meets both forms.
    EXPECT_TRUE(stageGames[0]["re"]["data"]["users"].isObject()) << "the view hands over {data: combat}";
    EXPECT_TRUE(stageGames[0]["re"]["data"]["combat"].isUndefined());
}

TEST_F(MatchScreens, TheViewsWinMarksMarkerIdsAndReplayLimit) {
    // Replays older than this time are refused. The cases sit on it and 1 ms before it to fix the
    // boundary: an equal time can still be replayed.
    const double reload = GlobalData::s_mConfig_simple["reload_time"].dateMs();
    // Signs 0 and 1 both mark side A, and "2" marks side B also as text. A marker of 0 means that
    // no row is marked, which happens when id and zone do not belong to the same contestant: 20001
    // is side A's id, but 1-02 is side B's zone.
    const struct {
        const char* name;
        Value sign;
        Value markerIds;
        double subtime;
        char winner;
        char marker;
        bool replay;
    } cases[] = {
        {"A won; the marker's ids as text match the numeric id", Value(1), Value::newArray({"20001", "1-01"}), reload,
         'A', 'A', true},
        {"sign 0 marks A; a marker of another zone", Value(0), Value::newArray({"20001", "1-02"}), reload, 'A', 0, true},
        {"B won by text, 1 ms before reload_time", Value("2"), Value::newArray({"20002", "1-02"}), reload - 1, 'B', 'B',
         false},
        {"the marker names nobody", Value(1), Value::newArray({"99", "1-02"}), reload, 'A', 0, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Value re = playbackWith([&](Value& combat, Value& data) {
            combat.set("sign", c.sign);
            combat.set("subtime", Value::date(c.subtime));
            Value users = combat["users"];
            Value a = users["user_a"];
            // Together with the text ids of the marker this checks that the two are compared by
            // value and not by type.
            a.setAt(0, 20001);   // the contestant's id as a number
            data.set("extreme", Value::newArray({1500, c.markerIds[std::size_t{0}], c.markerIds[std::size_t{1}]}));
        });
        com::pelvan::game::ui::shape::handOver(com::pelvan::game::ui::shape::ExtremeReportCtx{re});
        stageGames.clear();
        alerts.clear();
        auto& view = open<PanelPVPEliteView>("center_pvp_elite_view");
        EXPECT_EQ(view.winSide(), c.winner == 'A' ? "team_sign_1" : "team_sign_2");
        EXPECT_EQ(view.winRowY(), view.powerY(c.winner) + 20);
        // Without a marker the row is 0 and the text is empty, so the two must agree in each case.
        EXPECT_EQ(view.markerRow(), c.marker ? static_cast<int>(view.powerY(c.marker)) : 0);
        EXPECT_EQ(view.markerText().empty(), c.marker == 0);
        EXPECT_EQ(view.replayButton()->enabled(), c.replay);
        // Called directly, as in the audition test, so the handler itself has to refuse when the
        // button is disabled.
        view.onTRIGGERED_btns(nullptr);
        EXPECT_EQ(stageGames.size(), c.replay ? 1u : 0u);
        if (!c.replay) {
            EXPECT_TRUE(saw(words(32009)));
        }
        // The next case hands over another playback, which a view left open would not show.
        PanelPopHost::close(-1);
        settle();
    }
}

}  // namespace
