// The tournament's gifts screen, win-gift table and fans screen as the player sees them, over the
// default scenario's tables and replies: the tabs and badges after the opening's answer (and
// nothing before it), the tab shown last coming back, one "user.my_extreme" for a rebuild of many
// bet rows, a claim and its answer (also after the screen closed), a greyed button, and the fans
// in the server's order with the player's own place.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "lattice/display/Scale3Image.h"
#include "com/pelvan/display/TabBarLattice.h"
#include "com/pelvan/display/TextFieldHtmlRenderer.h"
#include "com/pelvan/game/ui/element/ZAV_TextField.h"
#include "engine/text/TextField.h"
#include "lattice/controls/supportClasses/ListDataViewPort.h"
#include "com/pelvan/game/command/avatar/AvatarManager.h"
#include "com/pelvan/game/command/equip/EquipManager.h"
#include "com/pelvan/game/command/skill/SkillSetManager.h"
#include "com/pelvan/game/events/MainEvent.h"
#include "com/pelvan/game/global/AwardHooks.h"
#include "com/pelvan/game/module/avatar/Avatar.h"
#include "com/pelvan/game/ui/element/HeroCardHooks.h"
#include "com/pelvan/game/ui/element/ItemPVPFansRows.h"
#include "com/pelvan/game/ui/element/ItemPVPGiftTables.h"
#include "com/pelvan/game/ui/element/ItemPVPaward.h"
#include "com/pelvan/game/ui/element/ZAV_Scale9Button.h"
#include "com/pelvan/game/ui/panel/AlertButtonGroup.h"
#include "com/pelvan/game/ui/panel/PanelPVPFans.h"
#include "com/pelvan/game/ui/panel/PanelPVPWinGift.h"
#include "com/pelvan/game/ui/panel/PanelPVPaward.h"
#include "com/pelvan/game/ui/panel/TournamentGifts.h"
#include "com/pelvan/game/ui/screen/PanelPopHost.h"
#include "com/pelvan/game/ui/panel/EventScreenFixture.h"
#include "com/pelvan/game/ui/screen/ScreenFixture.h"
#include "com/pelvan/game/ui/stage/LayoutUIPop.h"
#include "com/pelvan/net/DispatcherFixture.h"
#include "com/pelvan/net/SendAndSelect.h"
#include "engine/display/Sprite.h"
#include "engine/events/Event.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/Listener.h"
#include "lattice/controls/List.h"
#include "lattice/display/Scale9Image.h"
#include "lattice/layout/VerticalLayout.h"
#include "lattice/data/ListCollection.h"
#include "platform/Json.h"
#include "com/pelvan/game/global/GlobalLocalStore.h"
#include "com/pelvan/game/global/ShownRefresh.h"

namespace {

using com::pelvan::game::ui::element::ItemPVPaward;
using com::pelvan::game::ui::element::ItemPVPFansList;
using com::pelvan::game::ui::panel::PanelPVPaward;
using com::pelvan::game::ui::panel::PanelPVPFans;
using com::pelvan::game::ui::panel::PanelPVPWinGift;
using com::pelvan::game::ui::screen::PanelPopHost;
using com::pelvan::game::ui::stage::LayoutUIPop;
using com::pelvan::net::SendAndSelect;
using platform::Value;
using screentest::GlobalData;
namespace gifts = com::pelvan::game::ui::panel::gifts;
namespace events = com::pelvan::game::events;

// The managers keep definitions in static state, so the fixture calls this in both its constructor
// and its destructor: no test starts with another's definitions, and none are left behind for
// other fixtures.
void clearDefinitions() {
    com::pelvan::game::command::avatar::AvatarManager::clear();
    com::pelvan::game::command::equip::EquipManager::clear();
    com::pelvan::game::command::skill::SkillSetManager::clear();
}

// Gives the whole default reply, not its payload; a caller that needs the record itself has to
// take ["data"], as the constructor does for the tournament record.
Value scenario(const std::string& method) { return platform::Json::parse(testing_net::defaultReply(method)); }

// Puts the shared globals, the gifts context and the hooks into a known state before a test and
// resets the context and hooks after it. The screens read the user, the tournament record and the
// remembered tabs from those globals, so a test that needs other values must write them before it
// opens its screen.
struct GiftScreens : activitytest::EventScreenFixture {
    // Types of the two events registered in the constructor, in the order they were dispatched; a
    // claim is expected to add exactly two.
    std::vector<std::string> heard;
    // One entry for each award pop-up the game would have shown, written by the popAward hook.
    std::vector<std::string> awards;

    GiftScreens() {
        com::pelvan::game::module::avatar::Avatar::installDisplay();
        clearDefinitions();
        SendAndSelect::s_systemTimer_nowSecond = 1'766'000'000;
        // The claim tests compare against these numbers: coin 100 and gold 5000, with one avatar
        // and one equip, so a length still at 1 after a claim shows that nothing was added or
        // lost.
        GlobalData::s_userData(platform::Json::parse(
            R"({"uid": "u1", "name": "Aldren", "lv": 30, "coin": 100, "gold": 5000,
                "avatars": {"A_1001_3|1": {"id": "A_1001_3|1", "lv": 12, "slv": 2}}, "my_equips": {"E_1101_3|1": {"id": "E_1101_3|1"}},
                "attrs": {"avatar_len": 50}})"));
        // With this record in place the bet rows find their players and send no "user.my_extreme";
        // the test of five bet rows replaces it with null to force the request.
        GlobalData::s_useExtreme(scenario("user.my_extreme")["data"]);
        // The hook captures this fixture but is stored in a global object, so the destructor has
        // to reset it before the fixture is gone.
        com::pelvan::game::global::AwardHooks::get().popAward = [this](const std::string& type, const std::string&,
                                                                      const Value& item, bool, const Value&) {
            // An object is noted by the name of its first member, anything else by its text: type
            // "gold" with the item 2400 gives "gold 2400".
            awards.push_back(type + " " + (item.isObject() ? item.object()->members().front().first.str() : item.toString()));
        };
        // The tab ids are static and outlive a screen, so without this a tab chosen in one test
        // would be the opening tab of the next.
        GlobalData::s_tempPVP_Elite_award_tab_id = 0;
        GlobalData::s_tempPVP_Elite_fans_tab_id = 0;
        gifts::GiftsContext::current().reset();
        for (const char* type : {events::MainEvent::UPDATE_PANELPVPAWARD, events::MainEvent::UPDATE_PVPELITE_UPDATEAWARD})
            GlobalData::s_mEventDispatcher->addEventListener(type, engine::events::listen(this, &GiftScreens::onEvent));
    }
    ~GiftScreens() override {
        clearDefinitions();
        gifts::GiftsContext::current().reset();
        com::pelvan::game::global::AwardHooks::resetForTests();
        com::pelvan::game::ui::element::HeroCardHooks::resetForTests();
    }
    void onEvent(engine::events::Event* e) { heard.push_back(e->type()); }
    template <class P>
    P& open(const std::string& id) { return openPop<P>(id); }
    // Reads the rows the list holds at this moment. A claim rebuilds the list, so callers fetch
    // the rows again afterwards instead of relying on the earlier vector.
    std::vector<std::shared_ptr<ItemPVPaward>> claimRows(PanelPVPaward& screen) {
        return rows<ItemPVPaward>(screen.mList.get());
    }
    // Sets the index on the tab bar itself, so the screen reacts through the bar's own change
    // handling, and then lets that work finish.
    void selectTab(PanelPVPaward& screen, int index) {
        screen.mTabBar->setSelectedIndex(index);
        settle();
    }
    // A badge shows its picture only for an unclaimed prize.
    static bool lit(const std::shared_ptr<engine::display::Sprite>& badge) {
        // A missing badge and a badge without children both count as unlit; the checks run in this
        // order so that child 0 is not read before it is known to exist.
        return badge && badge->numChildren() > 0 && badge->getChildAt(0)->visible();
    }
    // Joins the rows as "type:key" with single spaces, so one comparison covers both content and
    // order: round prizes 8 and 16 give "battle:8 battle:16", and no rows give an empty string.
    static std::string describe(const Value& rows) {
        std::string out;
        for (std::size_t i = 0; i < rows.length(); ++i)
            out += (out.empty() ? "" : " ") + rows[i]["type"].toString() + ":" + rows[i]["key"].toString();
        return out;
    }
};

// Walks through all three tabs in one opening. The single answer feeds every tab, so switching
// needs no further reply from the test.
TEST_F(GiftScreens, TheThreeTabsAfterTheOpeningsAnswer) {
    PanelPVPaward& screen = open<PanelPVPaward>(PanelPVPaward::PANEL_ID);
    EXPECT_EQ(sent().back(), "user.extreme_gifts");
    EXPECT_FALSE(screen.answered());
    EXPECT_FALSE(screen.mList) << "the tab bar only, before the answer";
    answer("user.extreme_gifts");
    settle(30);
    ASSERT_TRUE(screen.answered());
    // Round 8 is still open and round 16 is already claimed, which is why the first badge is lit
    // and just the first row's button is enabled below.
    EXPECT_EQ(describe(screen.rows()), "battle:8 battle:16");
    ASSERT_TRUE(screen.badges()[0] && screen.badges()[1] && screen.badges()[2]);
    EXPECT_TRUE(lit(screen.badges()[0]));
    EXPECT_TRUE(lit(screen.badges()[1]));
    EXPECT_FALSE(lit(screen.badges()[2])) << "the audition prize is claimed";
    const auto rounds = claimRows(screen);
    ASSERT_EQ(rounds.size(), 2u);
    EXPECT_TRUE(rounds[0]->claimButton()->enabled());
    EXPECT_FALSE(rounds[1]->claimButton()->enabled());
    compareFrame("com/tournament-gifts-rounds.png");

    selectTab(screen, 1);
    settle(30);
    // The fans prize leads, then the bets. The last two parts of a bet key are a player's uid and
    // zone, here 20009 in 2-01 and 20002 in 1-02.
    EXPECT_EQ(describe(screen.rows()), "fans:2 gamble:1|2|0|20009|2-01 gamble:0|1|1|20002|1-02");
    EXPECT_EQ(sentCount("user.my_extreme"), 0) << "the record holds the players";
    // The rows end inside the frame, above the navigation bar its foot stands on.
    ASSERT_TRUE(screen.mList && screen.mImg9_baseBg);
    // The two limits form a band: the list must end between 15 and 40 units above the frame's
    // foot. With a foot at 800 it may end at 785 but not at 786, and it must end below 760. The
    // upper limit keeps rows off the frame's edge, the lower one catches a list that is cut too
    // short.
    const double frameFoot = screen.mImg9_baseBg->y() + screen.mImg9_baseBg->height();
    EXPECT_LE(screen.mList->y() + screen.mList->height(), frameFoot - 15);
    EXPECT_GT(screen.mList->y() + screen.mList->height(), frameFoot - 40);
    compareFrame("com/tournament-gifts-bets-and-fans.png");

    selectTab(screen, 2);
    settle(30);
    EXPECT_EQ(describe(screen.rows()), "audition:1");
    compareFrame("com/tournament-gifts-audition.png");
    // Choosing a tab also stores its index in the global that the next opening reads.
    EXPECT_EQ(GlobalData::s_tempPVP_Elite_award_tab_id, 2);
}

TEST_F(GiftScreens, TheTabShownLastComesBackWhenTheAnswerHasCome) {
    // Starting with 2 and then going back to 0 shows that the screen follows the stored id in both
    // directions and does not simply keep the default tab or the one from the previous pass.
    for (const int tab : {2, 0, 1}) {
        GlobalData::s_tempPVP_Elite_award_tab_id = tab;
        PanelPVPaward& screen = open<PanelPVPaward>(PanelPVPaward::PANEL_ID);
        // Even with a remembered tab the rows wait for the answer, unlike the fans screen's reward
        // tab, which can be filled at once.
        EXPECT_EQ(screen.rows().length(), 0u) << tab;
        answer("user.extreme_gifts");
        EXPECT_EQ(screen.shownTab(), tab);
        EXPECT_EQ(screen.mTabBar->selectedIndex(), tab);
        EXPECT_GT(screen.rows().length(), 0u) << tab;
        // The next pass has to build a new screen, so this one is closed first; its reference is
        // not used afterwards.
        screen.onTRIGGERED_closePanel(nullptr);
        settle();
    }
}

TEST_F(GiftScreens, ARebuildOfFiveBetRowsAsksForThePlayersOnce) {
    // Takes away the record set by the constructor. It must happen before the screen opens,
    // because the rows look for the players while they are being built.
    GlobalData::s_useExtreme(Value::null());
    GlobalData::s_tempPVP_Elite_award_tab_id = 1;
    PanelPVPaward& screen = open<PanelPVPaward>(PanelPVPaward::PANEL_ID);
    answer("user.extreme_gifts", platform::Json::parse(R"({"data": {"gamble": {
        "0|1|1|20002|1-02": 0, "1|1|1|20002|1-02": 0, "2|1|0|20009|2-01": 0, "3|1|1|20002|1-02": 1, "4|1|0|20009|2-01": 0}}})"));
    // All five rows lack their players in the same rebuild, yet one request serves them together.
    EXPECT_EQ(sentCount("user.my_extreme"), 1);
    ASSERT_EQ(screen.rows().length(), 5u);
    // The rows are listed without waiting for the players; the text is null until the record
    // arrives and the list is rebuilt.
    EXPECT_TRUE(screen.rows()[0]["info"].isNull());
    answer("user.my_extreme");
    // The record's answer triggers a rebuild by itself. If that rebuild asked again, answer and
    // request would follow each other without end.
    EXPECT_EQ(sentCount("user.my_extreme"), 1) << "the answer's rebuild has the players";
    ASSERT_EQ(screen.rows().length(), 5u);
    for (std::size_t i = 0; i < 5; ++i) EXPECT_FALSE(screen.rows()[i]["info"].isNull()) << i;
    EXPECT_NE(screen.rows()[0]["info"].toString().find("Aldra"), std::string::npos) << screen.rows()[0]["info"].toString();
    EXPECT_EQ(screen.rows()[0]["gameid"].toString(), "1") << "the final first";
    // The claimed bet was fourth in the reply and stands after bet "4|1|0|20009|2-01", so a
    // claimed row goes behind the unclaimed ones whatever its place in the reply.
    EXPECT_EQ(screen.rows()[4]["key"].toString(), "3|1|1|20002|1-02") << "the claimed bet last";
}

TEST_F(GiftScreens, AClaimWritesWhatTheAnswerHoldsAndTellsBothScreens) {
    PanelPVPaward& screen = open<PanelPVPaward>(PanelPVPaward::PANEL_ID);
    answer("user.extreme_gifts");
    settle(30);
    auto rounds = claimRows(screen);
    ASSERT_EQ(rounds.size(), 2u);
    // Dispatching TRIGGERED on the button stands for the player's tap and runs the row's own claim
    // handling.
    rounds[0]->claimButton()->dispatchEventWith(engine::events::Event::TRIGGERED);
    ASSERT_EQ(sent().back(), "user.extreme_get_gift");
    EXPECT_EQ(transport->calls.back().envelope["params"]["type"].toString(), "battle");
    EXPECT_EQ(transport->calls.back().envelope["params"]["key"].toString(), "8");
    // A short answer: no heroes, no items, coins as text.
    answer("user.extreme_get_gift", platform::Json::parse(R"({"data": {"coin": "lots", "gold": 5020}})"));
    const Value& user = GlobalData::s_userData();
    // "lots" is not a number, so the coins stay at 100, while the gold is replaced by the answer's
    // total: 5000 becomes 5020, not 10020.
    EXPECT_EQ(user["coin"].toString(), "100");
    EXPECT_EQ(user["gold"].toString(), "5020");
    // The answer names no heroes or items, and absent parts must leave the player's existing ones
    // untouched.
    EXPECT_EQ(user["avatars"].length(), 1u);
    EXPECT_EQ(user["my_equips"].length(), 1u);
    // The claim is also marked in the shared prize data, from which the rows and badges are
    // rebuilt, so it survives a rebuild and a later opening.
    EXPECT_EQ(PanelPVPaward::gift_data()["battle"]["8"].toString(), "1");
    EXPECT_EQ(GlobalData::s_useExtreme()["gifts_count"].toString(), "1");
    // The order is part of the check: the gifts screen's own event comes first, then the one for
    // the other screen.
    EXPECT_EQ(heard, (std::vector<std::string>{"update_PanelPVPAward", "update_pvpelite_updateaward"}));
    settle(30);
    EXPECT_EQ(describe(screen.rows()), "battle:8 battle:16");
    EXPECT_FALSE(lit(screen.badges()[0])) << "the last unclaimed round";
    EXPECT_TRUE(lit(screen.badges()[1]));
    rounds = claimRows(screen);
    ASSERT_EQ(rounds.size(), 2u);
    EXPECT_FALSE(rounds[0]->claimButton()->enabled());

    // A greyed button explains and sends nothing.
    const auto before = transport->calls.size();
    // The event is dispatched directly, so it reaches the handler although the button is disabled;
    // the handler itself has to refuse the claim, and it does so with one alert and no request.
    rounds[0]->claimButton()->dispatchEventWith(engine::events::Event::TRIGGERED);
    EXPECT_EQ(transport->calls.size(), before);
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_NE(alerts[0].find(text(90294)), std::string::npos) << alerts[0];
}

// The claim's answer is lost after the server gave the prize, and the retry is refused (given
// already): no refusal is told; the record and the prizes are asked for again and shown as the
// server holds them.
TEST_F(GiftScreens, AClaimRefusedWhenSentAgainShowsThePrizeAndRecordTheServerHolds) {
    com::pelvan::game::global::ShownRefresh::install();   // as the game does when it starts
    // The recovery below goes through "user.login". The login data is static, so the test sets it
    // back to null in its last line.
    SendAndSelect::s_uid = "u1";
    com::pelvan::game::global::GlobalLocalStore::s_login_SendData = Value::newObject({{"zone", "1"}});
    PanelPVPaward& screen = open<PanelPVPaward>(PanelPVPaward::PANEL_ID);
    answer("user.extreme_gifts");
    settle(30);
    claimRows(screen)[0]->claimButton()->dispatchEventWith(engine::events::Event::TRIGGERED);
    ASSERT_EQ(sent().back(), "user.extreme_get_gift");
    // This is a failed connection, not a reply from the server: the client cannot know whether the
    // claim was carried out, and the same request goes out again on a retry.
    transport->calls.back().onFailed(Value::newObject({{"code", "NetConnection.Call.Failed"}}));
    SendAndSelect::reSend();   // the retry dialog's Retry
    const auto& again = transport->calls.back();
    ASSERT_EQ(again.envelope["method"].toString(), "user.extreme_get_gift");
    // The refusal echoes the method and params of the retried call and carries a nonzero
    // return_code with empty data, so there is no reward in it that could be shown.
    again.onResult(Value::newObject({{"method", again.envelope["method"]}, {"params", again.envelope["params"]},
                                     {"return_code", 5}, {"data", Value::newObject()}}));
    settle();
    ASSERT_EQ(sent().back(), "user.login") << "the record asked for again";
    // Gold stands at 5100 instead of 5000 here, which is how the test expresses that the server
    // did give the prize the first time.
    answer("user.login", platform::Json::parse(R"({"data": {"uid": "u1", "name": "Aldren", "lv": 30, "coin": 100,
        "gold": 5100, "avatars": {"A_1001_3|1": {"id": "A_1001_3|1", "lv": 12, "slv": 2}}, "attrs": {"avatar_len": 50}}})"));
    // The two requests follow one another: the prizes are asked for after the player's record has
    // been answered.
    ASSERT_EQ(sent().back(), "user.extreme_gifts") << "then the prizes";
    Value prizes = defaultReplyOf("user.extreme_gifts");
    // The temporary Value refers to the same object as the reply, so setting key 8 on it changes
    // prizes itself; the reply then says the round is claimed.
    Value(prizes["data"]["battle"]).set("8", 1);
    answer("user.extreme_gifts", prizes);
    settle(30);

    // The message after the stream operator is evaluated just when the expectation fails, that is
    // when alerts has an entry, so front() is not called on an empty vector.
    EXPECT_TRUE(alerts.empty()) << alerts.front();
    EXPECT_EQ(GlobalData::s_userData()["gold"].toNumber(), 5100);
    EXPECT_EQ(PanelPVPaward::gift_data()["battle"]["8"].toString(), "1");
    EXPECT_FALSE(lit(screen.badges()[0])) << "no round prize waits";
    const auto rounds = claimRows(screen);
    ASSERT_EQ(rounds.size(), 2u);
    EXPECT_FALSE(rounds[0]->claimButton()->enabled()) << "no claim offered";
    EXPECT_TRUE(awards.empty()) << "the rewards were never seen: none is shown";
    com::pelvan::game::global::GlobalLocalStore::s_login_SendData = Value::null();
}

TEST_F(GiftScreens, AnAnswerAfterTheScreenClosedStillWritesTheRecord) {
    PanelPVPaward& screen = open<PanelPVPaward>(PanelPVPaward::PANEL_ID);
    answer("user.extreme_gifts");
    settle(30);
    GlobalData::s_tempPVP_Elite_award_tab_id = 1;
    selectTab(screen, 1);
    settle(30);
    auto rows = claimRows(screen);
    ASSERT_FALSE(rows.empty());
    // This handle shares the row's data and outlives the row, so the test can still see whether
    // the late answer wrote to it.
    const Value record = rows[0]->data();
    ASSERT_EQ(record["type"].toString(), "fans");
    rows[0]->claimButton()->dispatchEventWith(engine::events::Event::TRIGGERED);
    // The claim is on its way when the screen closes; its answer must still reach the global
    // record, which does not depend on a screen.
    screen.onTRIGGERED_closePanel(nullptr);
    settle(30);
    // Lets go of the test's own references, so that the vector does not keep the closed screen's
    // rows alive when the answer comes.
    rows.clear();
    answer("user.extreme_get_gift");
    EXPECT_EQ(GlobalData::s_userData()["coin"].toString(), "5100");
    EXPECT_EQ(PanelPVPaward::gift_data()["fans"]["2"].toString(), "1");
    // The shared prize data now says 1 while the old row's data still says 0. With a live row,
    // applyClaim writes both, as the claim row test further down shows.
    EXPECT_EQ(record["data"].toString(), "0") << "no row showed it any more";
    EXPECT_EQ(heard.size(), 2u);
}

// Both answers arrive after their screens are gone. Apart from the kept prize data the test has
// nothing to compare; it passes when the late answers and the frames after them run through
// without a failure.
TEST_F(GiftScreens, AnswersForClosedScreensChangeNoScreen) {
    PanelPVPaward& gifts = open<PanelPVPaward>(PanelPVPaward::PANEL_ID);
    gifts.onTRIGGERED_closePanel(nullptr);
    settle(30);
    answer("user.extreme_gifts");
    EXPECT_TRUE(PanelPVPaward::gift_data().isObject()) << "the data is kept for the next opening";
    GlobalData::s_tempExtremeBetTeamDate = Value::newObject({{"uid", "20002"}, {"zone", "1-02"}});
    PanelPVPFans& fans = open<PanelPVPFans>(PanelPVPFans::PANEL_ID);
    fans.onTRIGGERED_closePanel(nullptr);
    settle(30);
    answer("user.extreme_get_fans");
    settle(30);
}

TEST_F(GiftScreens, TheWinnersRewards) {
    PanelPVPWinGift& table = open<PanelPVPWinGift>(PanelPVPWinGift::PANEL_ID);
    settle(30);
    EXPECT_EQ(table.rows().length(), 2u);
    // The table fills without asking for the prizes. The empty check comes first because back()
    // must not be called when nothing has been sent.
    EXPECT_TRUE(transport->calls.empty() || sent().back() != "user.extreme_gifts");
    compareFrame("com/tournament-win-gift.png");
}

TEST_F(GiftScreens, TheFansOfAPlayerWithTheOwnPlace) {
    // The screen takes the player whose fans it asks for from this global, so it has to be set
    // before the opening; both values appear again in the request's params.
    GlobalData::s_tempExtremeBetTeamDate = Value::newObject({{"uid", "20002"}, {"zone", "1-02"}});
    PanelPVPFans& fans = open<PanelPVPFans>(PanelPVPFans::PANEL_ID);
    ASSERT_EQ(sent().back(), "user.extreme_get_fans");
    EXPECT_EQ(transport->calls.back().envelope["params"]["uid"].toString(), "20002");
    EXPECT_EQ(transport->calls.back().envelope["params"]["zone"].toString(), "1-02");
    EXPECT_FALSE(fans.mList) << "nothing before the answer";
    answer("user.extreme_get_fans");
    settle(30);
    ASSERT_EQ(fans.rows().length(), 3u);
    const auto shown = rows<ItemPVPFansList>(fans.mList.get());
    ASSERT_EQ(shown.size(), 3u);
    // The player's own fan row is marked where it stands, in second place, and is not moved to the
    // front.
    EXPECT_FALSE(shown[0]->ownMark());
    EXPECT_TRUE(shown[1]->ownMark()) << "Aldren is the second fan";
    EXPECT_FALSE(shown[2]->ownMark());
    // The fans' column: a gap of -3 and a left padding of 100, the layout's defaults otherwise.
    const auto column = std::dynamic_pointer_cast<lattice::layout::VerticalLayout>(fans.mList->layout());
    // The cast gives null for any other kind of layout, so the test stops here before the values
    // are read through it.
    ASSERT_TRUE(column);
    // A negative gap lets neighbouring rows overlap: rows 50 high would start at 0, 47 and 94.
    EXPECT_EQ(column->gap(), -3);
    EXPECT_EQ(column->paddingLeft(), 100);
    EXPECT_EQ(column->paddingTop(), 0);
    EXPECT_EQ(column->horizontalAlign(), lattice::layout::VerticalLayout::HORIZONTAL_ALIGN_LEFT);
    EXPECT_FALSE(column->hasVariableItemDimensions());
    ASSERT_TRUE(fans.placeText());
    EXPECT_NE(fans.placeText()->text().find("2"), std::string::npos);
    ASSERT_TRUE(fans.bottomBar());
    EXPECT_LE(fans.mList->y() + fans.mList->height(), fans.bottomBar()->y()) << "the column ends above the bar";
    compareFrame("com/tournament-fans.png");

    // The second tab lists rewards instead of fans, so the bar with the player's own place must be
    // gone and the row count changes from three to four.
    fans.mTabBar->setSelectedIndex(1);
    settle(30);
    EXPECT_EQ(GlobalData::s_tempPVP_Elite_fans_tab_id, 1);
    EXPECT_FALSE(fans.bottomBar());
    EXPECT_EQ(fans.rows().length(), 4u);
    compareFrame("com/tournament-fan-rewards.png");
}

TEST_F(GiftScreens, WithTheRewardTabRememberedTheRewardsShowBeforeTheAnswer) {
    GlobalData::s_tempPVP_Elite_fans_tab_id = 1;
    GlobalData::s_tempExtremeBetTeamDate = Value::newObject({{"uid", "20002"}, {"zone", "1-02"}});
    PanelPVPFans& fans = open<PanelPVPFans>(PanelPVPFans::PANEL_ID);
    // The fans are requested although the tab shown does not need them, and restoring that tab
    // must not send a second request.
    EXPECT_EQ(sentCount("user.extreme_get_fans"), 1) << "the opening's one request";
    EXPECT_EQ(fans.shownTab(), 1);
    EXPECT_EQ(fans.rows().length(), 4u);
    // The number shown is not the row's position: the fourth row carries 10.
    EXPECT_EQ(fans.rows()[3]["indexID_s"].toString(), "10");
}

// ---- Rows built alone ----

struct GiftRows : GiftScreens {
    // Builds a single row on the stage without a screen or list around it. The row is added to the
    // root before it gets its data, and a reference is kept so that the destructor can take it
    // down.
    template <class Row>
    std::shared_ptr<Row> build(const Value& data) {
        auto row = std::make_shared<Row>();
        gpu.root().addChild(row);
        row->setData(data);
        built.push_back(row);
        return row;
    }
    // A derived destructor runs before its base's, so the rows leave the stage while the
    // definitions and hooks that GiftScreens clears are still there.
    ~GiftRows() override {
        for (auto& row : built) row->removeFromParent(true);
    }
    std::vector<std::shared_ptr<engine::display::DisplayObject>> built;
};

TEST_F(GiftRows, RoundPrizeRowsLabelsAndRewardOrder) {
    using com::pelvan::game::ui::element::ItemPVPBattleGift;
    // A text of 0 means the label must be empty. Index 1 has the picture in place of a text, and
    // 3, which belongs to no round, has neither but still shows its rewards.
    const struct {
        int index;
        bool image;
        int text;
    } labels[] = {{1, true, 0}, {2, false, 90320}, {4, false, 90321}, {8, false, 90322}, {16, false, 90323}, {3, false, 0}};
    for (const auto& c : labels) {
        auto row = build<ItemPVPBattleGift>(platform::Json::parse(
            R"({"index": )" + std::to_string(c.index) + R"(, "name": "x_gifts", "data": {"gold": 60, "Coin": 900}})"));
        EXPECT_EQ(bool(row->winnerImage()), c.image) << c.index;
        EXPECT_EQ(row->label()->text(), c.text ? text(c.text) : std::string()) << c.index;
        ASSERT_EQ(row->icons().size(), 2u) << c.index << ": rewards whatever the label";
        // The data names gold first, yet the coins are the first icon and take the place further
        // right: icons are laid out from the right edge towards the left.
        EXPECT_EQ(row->icons()[0].pair.kind, "Coin");
        EXPECT_GT(row->icons()[0].x, row->icons()[1].x) << "the coins right of the gold";
    }
    auto items = build<ItemPVPBattleGift>(platform::Json::parse(
        R"({"index": 4, "data": {"equip": {"E_1101_3": 1, "E_1102_2": 1, "E_1103_4": 2}}})"));
    ASSERT_EQ(items->icons().size(), 3u);
    // Item icons are 90 apart, so the three stand at 474, 384 and 294.
    EXPECT_EQ(items->icons()[0].x - items->icons()[1].x, 90);
    EXPECT_EQ(items->icons()[1].x - items->icons()[2].x, 90);
    EXPECT_EQ(items->icons()[0].x, 570 - 90 - 6);
    EXPECT_DOUBLE_EQ(items->icons()[0].ui->scaleX(), 0.8);
}

TEST_F(GiftRows, FansAndAuditionPrizeRows) {
    using com::pelvan::game::ui::element::ItemPVPAudGift;
    using com::pelvan::game::ui::element::ItemPVPFlowerGift;
    // The rewards are a list of pairs here. The last pair becomes icon 0 on the right, which is
    // why the row still reads avatar first, then gold.
    auto fans = build<ItemPVPFlowerGift>(platform::Json::parse(R"({"index": 0, "data": [["A_2001_3", 1], ["gold", 100]]})"));
    ASSERT_EQ(fans->icons().size(), 2u);
    EXPECT_EQ(fans->icons()[0].cls.awardType, "gold") << "drawn as gold, not dust";
    EXPECT_EQ(fans->icons()[1].cls.awardType, "avatar");
    EXPECT_LT(fans->icons()[1].x, fans->icons()[0].x) << "they read in the table's order";
    // An object where this row expects a list of pairs gives no icons and no failure.
    EXPECT_TRUE(build<ItemPVPFlowerGift>(platform::Json::parse(R"({"index": 1, "data": {"gold": 1}})"))->icons().empty());
    auto gold = build<ItemPVPAudGift>(platform::Json::parse(R"({"order": 0, "name": "gold", "data": 30})"));
    ASSERT_EQ(gold->icons().size(), 1u);
    EXPECT_EQ(gold->icons()[0].y, 18);
    // The same row with "coin" instead of "gold" draws nothing.
    EXPECT_TRUE(build<ItemPVPAudGift>(platform::Json::parse(R"({"order": 0, "name": "coin", "data": 30})"))->icons().empty());
}

// A fan's name is one word of up to 16 characters: it stands on one line inside its field, drawn
// smaller where it is wider, and a short name keeps the row's size.
TEST_F(GiftRows, AFansNameStandsOnOneLineInsideItsField) {
    // Both long names have the full 16 characters; the one made of W is the wide extreme. The flag
    // tells whether the font must drop below the row's size of 20.
    for (const auto& [name, smaller] : std::vector<std::pair<std::string, bool>>{
             {"Brisa", false}, {"Maximilianswerth", true}, {"WWWWWWWWWWWWWWWW", true}}) {
        auto row = build<ItemPVPFansList>(Value::newObject(
            {{"indexID_s", 1}, {"data", Value::newArray({"u1", "1-01", name, 30, Value::null(), 100})}}));
        ASSERT_TRUE(row->nameText()) << name;
        const auto bounds = row->nameText()->textBounds();
        EXPECT_LE(bounds.width, row->nameText()->width()) << name;
        EXPECT_LT(bounds.height, 30) << name << ": one line, above the mood line 30 points below";
        // Comparing with the flag checks both directions: a long name must shrink and a short one
        // must not.
        EXPECT_EQ(row->nameText()->fontSize() < 20, smaller) << name;
    }
}

// A knockout round of three awards (coin, gold and an item) reaches past where the caption and the
// final's banner stand: they begin after the last award instead of under it; one award leaves them where
// they are (the round and the final above).
TEST_F(GiftRows, ARoundOfThreeAwardsKeepsItsCaptionAndBannerClearOfThem) {
    // A piece of JSON without braces, put in after a trailing comma, so that the round and the
    // final are tested with the same three awards.
    const char* sets = R"("sets": [["coin", 50], ["gold", 20000], ["E_1101_3", 1]])";
    auto round = build<ItemPVPaward>(platform::Json::parse(std::string(R"({"type": "battle", "key": 2, "data": 0, "info": "Top 2 of 4", )") + sets + "}"));
    ASSERT_EQ(round->icons().size(), 3u);
    auto& last = *round->icons()[2].ui;
    EXPECT_GE(round->infoText()->x(), last.x() + last.width()) << "the caption stands after the third award";
    const auto caption = round->infoText()->textBounds();
    // Text bounds are relative to the field, so the field's own x is added before comparing with
    // the button's position.
    EXPECT_LT(round->infoText()->x() + caption.x + caption.width, round->claimButton()->x())
        << "and ends before the button";
    auto final_ = build<ItemPVPaward>(platform::Json::parse(std::string(R"({"type": "battle", "key": 1, "data": 0, )") + sets + "}"));
    ASSERT_TRUE(final_->winnerImage());
    auto& lastOfFinal = *final_->icons()[2].ui;
    EXPECT_GE(final_->winnerImage()->x(), lastOfFinal.x() + lastOfFinal.width()) << "the banner too";
    EXPECT_LT(final_->winnerImage()->x() + final_->winnerImage()->width(), final_->claimButton()->x());
}

TEST_F(GiftRows, ClaimRowsIconsTextAndButton) {
    auto fans = build<ItemPVPaward>(platform::Json::parse(
        R"({"type": "fans", "key": "1", "data": 0, "info": "", "sets": [["A_2001_3", 1], ["E_1101_3", 1], ["coin", 500]]})"));
    ASSERT_EQ(fans->icons().size(), 3u);
    // Claim rows fill from the left in steps of 80, unlike the round prize rows, which start at
    // the right edge.
    const double xs[] = {25, 105, 185};
    const char* types[] = {"avatar", "equip", "coin"};
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(fans->icons()[i].x, xs[i]);
        EXPECT_EQ(fans->icons()[i].cls.awardType, types[i]);
        EXPECT_DOUBLE_EQ(fans->icons()[i].ui->scaleX(), i < 2 ? 0.8 : 1);
    }
    EXPECT_FALSE(fans->winnerImage()) << "only the final's round prize shows the winner's picture";
    // The caption's place depends on the kind of row: 113 for fans and audition prizes, 196 for
    // the round prize below.
    EXPECT_EQ(fans->infoText()->x(), 113);
    EXPECT_TRUE(fans->claimButton()->enabled());
    EXPECT_EQ(fans->claimButton()->x(), 570 - 125 - 25);

    // A claim is offered at data 0; both 1 here and 2 in the next row leave the button disabled.
    // The sets may also be an object instead of a list of pairs.
    auto winner = build<ItemPVPaward>(platform::Json::parse(R"({"type": "battle", "key": 1, "data": 1, "sets": {"gold": 100}})"));
    EXPECT_TRUE(winner->winnerImage());
    EXPECT_FALSE(winner->claimButton()->enabled());
    auto round = build<ItemPVPaward>(platform::Json::parse(R"({"type": "battle", "key": 8, "data": 2, "info": "x", "sets": {"gold": 100}})"));
    EXPECT_EQ(round->infoText()->x(), 196);
    EXPECT_FALSE(round->claimButton()->enabled());
    auto audition = build<ItemPVPaward>(platform::Json::parse(R"({"type": "audition", "key": 1, "data": 0, "info": "A", "sets": {"gold": 30}})"));
    EXPECT_FALSE(audition->winnerImage());
    EXPECT_EQ(audition->infoText()->x(), 113);

    auto bet = build<ItemPVPaward>(platform::Json::parse(
        R"({"type": "gamble", "key": "3|2|1|20002|1-02", "data": 0, "num": 2400, "info": "won", "sets": {"gold": 2400}})"));
    ASSERT_EQ(bet->icons().size(), 1u);
    EXPECT_EQ(bet->icons()[0].x, 25);
    EXPECT_EQ(bet->icons()[0].pair.value.toString(), "2400");
    ASSERT_TRUE(bet->betText());
    // The pop-up after the claim shows the row's amount.
    ItemPVPaward::applyClaim(bet->data(), platform::Json::parse(R"({"data": {}})"), bet.get());
    // The answer's data is empty, so the 2400 can come from nowhere but the row.
    EXPECT_EQ(awards, (std::vector<std::string>{"gold 2400"}));
    EXPECT_FALSE(bet->claimButton()->enabled());
    EXPECT_EQ(bet->data()["data"].toString(), "1");
}

TEST_F(GiftRows, FanRewardRowsEndAtTheSamePlace) {
    using com::pelvan::game::ui::element::ItemPVPFansAward;
    auto three = build<ItemPVPFansAward>(platform::Json::parse(
        R"({"indexID_s": 10, "dataBase": [["A_2001_3", 1], ["coin", 500], ["gold", 9]]})"));
    ASSERT_EQ(three->icons().size(), 3u);
    // The icon places are measured from this base. The slots are 75 apart, at 290, 215 and 140 to
    // the right of it.
    const double base = three->stripBase();
    EXPECT_EQ(three->icons()[2].x, base + 290);
    EXPECT_EQ(three->icons()[1].x, base + 215);
    EXPECT_EQ(three->icons()[0].x, base + 140);
    EXPECT_EQ(three->number()->text(), "10");
    auto one = build<ItemPVPFansAward>(platform::Json::parse(R"({"indexID_s": 1, "dataBase": [["E_1101_3", 1]]})"));
    ASSERT_EQ(one->icons().size(), 1u);
    EXPECT_EQ(one->icons()[0].x, one->stripBase() + 290 - 1) << "items one unit further left";
    EXPECT_EQ(one->icons()[0].y, 17);
    auto score = build<ItemPVPFansAward>(platform::Json::parse(R"({"indexID_s": 2, "dataBase": [["score", 5], ["coin", 1]]})"));
    // The score has no icon but still uses up the slot at 290, so the coin stands at 215 instead
    // of moving up.
    ASSERT_EQ(score->icons().size(), 1u) << "a score places nothing";
    EXPECT_EQ(score->icons()[0].x, score->stripBase() + 215) << "the rightmost slot stays empty";
    EXPECT_TRUE(build<ItemPVPFansAward>(platform::Json::parse(R"({"indexID_s": 3, "dataBase": []})"))->icons().empty());
}

}  // namespace
