// The screen router: requests by id (what is made, torn down, placed and recorded), its extra
// steps, the placeholder for unregistered classes, routed refresh events and the tear-down.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "com/pelvan/game/Game.h"
#include "com/pelvan/game/global/GlobalFunction.h"
#include "com/pelvan/game/ui/screen/UnregisteredPanels.h"
#include "com/pelvan/game/ui/stage/LayoutUIPop.h"
#include "com/pelvan/game/ui/stage/ScreenRouterFixture.h"
#include "engine/display/Quad.h"
#include "platform/Json.h"

namespace {

using namespace routertest;
using com::pelvan::game::global::GlobalFunction;
using Strings = std::vector<std::string>;

using ScreenRouterTest = ScreenRouterFixture;

// An id is the key that requests, tests and the saved current screen use, so each must name
// exactly one row. The home screen comes first and the size is fixed at 96, so adding or removing
// a route means changing this number as well.
TEST_F(ScreenRouterTest, TheTableHoldsEveryIdOnceWithTheHomeScreenFirst) {
    const auto& table = PanelRoute::table();
    ASSERT_EQ(table.size(), 96u);
    EXPECT_EQ(table.front().id, "center_main");
    EXPECT_EQ(table.back().id, "panel_gold_metallurgy");
    // The lookup is compared by address with the row being walked. If two rows had the same id,
    // find could return only one of them, and the loop would fail at the other.
    for (const auto& route : table) EXPECT_EQ(PanelRoute::find(route.id), &route) << route.id;
    // Two ids share one slot; the formation screen class fills five slots.
    EXPECT_EQ(PanelRoute::find("center_better")->slot, PanelRoute::find("center_social_main_avatar")->slot);
    // The comparison yields 0 or 1, so the sum counts the rows whose class is PanelPVEembattle.
    // One class behind several ids is allowed; the rows still differ in slot.
    int embattle = 0;
    for (const auto& route : table) embattle += route.className == "PanelPVEembattle";
    EXPECT_EQ(embattle, 5);
    // An id may be in the table and still have no branch: a request for it runs the common steps
    // and then makes nothing. A lookup is also case-sensitive, so "Center_Main" finds no row and
    // gives null.
    EXPECT_FALSE(PanelRoute::find("center_boss")->hasBranch());
    EXPECT_EQ(PanelRoute::find("Center_Main"), nullptr);
}

// The test makes no request of its own: what it checks was left by the fixture's set-up. The other
// tests start from this state, with home shown and "center_main" as the single history entry.
TEST_F(ScreenRouterTest, InitShowsTheHomeScreenOnce) {
    ASSERT_NE(shown(), nullptr);
    EXPECT_EQ(shown()->cls, "PanelCenterMain");
    EXPECT_EQ(layer->mCurrPanel, "center_main");
    EXPECT_EQ(history(), Strings{"center_main"});
    EXPECT_EQ(layer->y(), 110);
    // Made with _isF: no team refresh; the tutorial advances, the mail holder goes, the bar shows.
    EXPECT_EQ(initLog, (Strings{"make PanelCenterMain", "toolBar -1", "clearAnimation", "update PanelCenterMain",
                                "toolBar 1", "guide "}));

}

// A request for the screen shown makes nothing and closes nothing, but the screen updates, and
// for the home screen the tutorial step runs: a step whose hole lies over Home while home is shown
// goes on when Home is tapped. Other screens take no step: the draw screen is asked for again by
// the end of the hero reveal that lies over it, which must not take the tutorial's step twice.
TEST_F(ScreenRouterTest, ARepeatUpdatesTheShownScreenAndTakesOnlyTheHomeScreensTutorialStep) {
    // steps is the whole log that the repeated request may leave. An empty list therefore also
    // proves that the tool bar, the animation clearing and the closing of pop-ups did not run.
    struct Case {
        const char* id;
        Strings steps;
    };
    for (const Case& c : {Case{"center_main", {"update PanelCenterMain", "guide "}},
                          Case{"center_pve", {}},
                          Case{"center_shopAndVIP", {}},
                          Case{"center_casino", {"update PanelCenterCasino"}},
                          Case{"equip_fun_change", {}},
                          Case{"center_social", {}}}) {
        // Home is already shown after the set-up. Every other id has to be requested once here, so
        // that the request below really is a repeat of the screen on display.
        if (std::string(c.id) != "center_main") showPanel(c.id);
        const auto* before = shown();
        showPanel("center_help_name", false, true);   // a pop-up over it, which the repeat leaves open
        log.clear();
        // The last argument asks for all pop-ups to be closed. The repeat must return before that
        // step, which is why center_help_name is still listed as open afterwards.
        showPanel(c.id, false, false, platform::Value::null(), true);
        EXPECT_EQ(log, c.steps) << c.id;
        EXPECT_EQ(shown(), before) << c.id;
        EXPECT_EQ(countMade(before->cls), 0) << c.id;
        EXPECT_EQ(router()->openPopUpIds(), Strings{"center_help_name"}) << c.id;
        // Closing with -1 empties the pop-up layer between rounds. Without it the next round would
        // find a pop-up left by this one, and the list of open ids would not match.
        PanelPopHost::close(-1);
    }
}

// The empty id goes to home even when home is already up, so the second round must log an update
// just like the first. It leaves the history alone: center_social stays the newest entry although
// home is what is shown.
TEST_F(ScreenRouterTest, TheEmptyIdAlwaysShowsTheHomeScreenWithoutHistoryOrTutorialStep) {
    showPanel("center_social");
    for (int i = 0; i < 2; ++i) {
        log.clear();
        showPanel("");
        EXPECT_EQ(shown()->cls, "PanelCenterMain");
        EXPECT_EQ(layer->mCurrPanel, "center_main");
        EXPECT_EQ(countLog("update PanelCenterMain"), 1) << "round " << i;
        EXPECT_EQ(countLog("guide "), 0);
    }
    EXPECT_EQ(history(), (Strings{"center_main", "center_social"}));
}

// Three requests trace the life of a slot: the repeat keeps the panel, another id only takes it
// off the stage, and a return to the first id disposes it and makes a second one.
TEST_F(ScreenRouterTest, ARequestTearsDownOnlyTheSameIdsEarlierPanel) {
    showPanel("center_social");
    // This shared pointer keeps the first panel alive after the router lets go of it, so its
    // disposed flag can still be read below.
    auto first = slot("mPanelCenterSocial");
    showPanel("center_social");
    EXPECT_EQ(countMade("PanelCenterSocial"), 1);

    showPanel("center_pvp");
    EXPECT_EQ(shown()->cls, "PanelCenterPVP");
    EXPECT_FALSE(first->isDisposed()) << "a replaced screen stays in its slot";
    EXPECT_EQ(first->parent(), nullptr);

    showPanel("center_social");
    EXPECT_EQ(countMade("PanelCenterSocial"), 2);
    EXPECT_TRUE(first->isDisposed());
    EXPECT_NE(slot("mPanelCenterSocial"), first);
    // The history holds two ids. After center_social it is center_main, center_social; center_pvp
    // pushes out center_main; the last request pushes out the older center_social and adds it
    // again at the end.
    EXPECT_EQ(history(), (Strings{"center_pvp", "center_social"}));
}

// The second id differs from the current one, so it is no repeat and builds a new panel. Because
// both ids write to the same slot, the panel made for the first id has to be disposed before the
// slot is overwritten.
TEST_F(ScreenRouterTest, TwoIdsShareTheSlotOfTheHeroListScreen) {
    showPanel("center_better");
    auto first = slot("mPanelSocialMainAvatar");
    showPanel("center_social_main_avatar");
    EXPECT_TRUE(first->isDisposed());
    EXPECT_EQ(countMade("PanelSocialMainAvatar"), 2);
}

// The exact order matters: old pop-ups are closed and the animation is cleared before the new
// panel is made. If closing came after opening, it would take the new pop-up with it. The request
// also resets the re-login flag.
TEST_F(ScreenRouterTest, CommonStepsRunInOrderBeforeTheBranch) {
    GlobalData::s_reLoginGame = true;
    showPanel("center_help_setting", false, true, platform::Value::null(), true);
    EXPECT_FALSE(GlobalData::s_reLoginGame);
    EXPECT_EQ(log, (Strings{"toolBar -1", "closePop -1", "clearAnimation", "make PanelHelpSetting", "openPop 1000"}));
}

TEST_F(ScreenRouterTest, PopUpsKeepTheirHandleAndStayOutOfTheCurrentScreen) {
    showPanel("center_shop_vip_gift");  // a pop-up asked for without _noSave
    auto pop = slot("mPanelVIPGifts");
    // The first handle given out is 1000. The panel stores it because closing goes by handle, and
    // a pop-up has to be able to close itself later.
    EXPECT_EQ(pop->mPop_currID, 1000);
    EXPECT_EQ(pop->parent(), popLayer.get());
    EXPECT_EQ(layer->mCurrPanel, "center_main");
    EXPECT_EQ(shown()->cls, "PanelCenterMain") << "pop-ups do not touch the centre layer";
    // Recording in the history and becoming the current screen are separate. Without _noSave the
    // pop-up id enters the history, yet mCurrPanel stays at center_main, since the screen beneath
    // has not changed.
    EXPECT_EQ(history(), (Strings{"center_main", "center_shop_vip_gift"}));

    pop->onCLOSE_PANEL_SELF();
    EXPECT_EQ(pop->parent(), nullptr);
    showPanel("center_shop_vip_gift");
    EXPECT_EQ(countMade("PanelVIPGifts"), 2) << "a closed pop-up can be asked for again";
    // Handles count up and are not given out again after a close, so a late close with the old
    // handle 1000 could not hit the pop-up that now has 1001.
    EXPECT_EQ(slot("mPanelVIPGifts")->mPop_currID, 1001);
}

// A pop-up closes by its own handle and not by its place in the stack. If closing took the topmost
// one, closing the exchange pop-up would remove the name-change pop-up above it.
TEST_F(ScreenRouterTest, APopUpClosingItselfUnderAnotherLeavesTheOtherOpen) {
    showPanel("center_exchange", false, true);
    showPanel("center_help_name", false, true);
    auto below = slot("mPanelExchange");
    auto above = slot("mPanelHelpNameChange");
    below->onCLOSE_PANEL_SELF();
    EXPECT_EQ(below->parent(), nullptr);
    EXPECT_EQ(above->parent(), popLayer.get());
}

// Asking again for a pop-up id while its pop-up is open: the old instance leaves the pop-up layer
// with its handle before it is torn down, and only the new one stays open.
TEST_F(ScreenRouterTest, APopUpAskedForAgainWhileOpenLeavesThePopUpLayerFirst) {
    showPanel("center_exchange", false, true);
    const auto old = slot("mPanelExchange");
    // The handle is read before the second request, because the log check below needs the value
    // under which the old pop-up was opened, whatever the router does with the field later.
    const int oldHandle = old->mPop_currID;
    log.clear();
    showPanel("center_exchange", false, true);
    const auto fresh = slot("mPanelExchange");
    ASSERT_NE(fresh, old);
    EXPECT_EQ(old->parent(), nullptr);
    EXPECT_TRUE(old->isDisposed());
    EXPECT_EQ(countLog("removePop " + std::to_string(oldHandle)), 1);
    ASSERT_EQ(pops.size(), 1u);
    EXPECT_EQ(pops[0].second, fresh);
    // The panel's stored handle must agree with the one the pop-up host keeps for it. If they
    // differed, the panel's own close would reach no pop-up or the wrong one.
    EXPECT_EQ(fresh->mPop_currID, pops[0].first);
    // A pop-up that closed itself before is only torn down.
    fresh->onCLOSE_PANEL_SELF();
    log.clear();
    showPanel("center_exchange", false, true);
    // The panel had already left the layer through its own close, so the router must not remove it
    // a second time; disposal is all that remains to be done with the slot's old content.
    EXPECT_EQ(countLog("removePop " + std::to_string(fresh->mPop_currID)), 0);
    EXPECT_TRUE(fresh->isDisposed());
}

// The same on the game's pop-up layer: when the new pop-up closes, the layer is empty (no backdrop
// left over a disposed pop-up that would take every touch).
TEST_F(ScreenRouterTest, OnThePopUpLayerAReplacedPopUpLeavesNoBackdropBehind) {
    using com::pelvan::game::ui::stage::LayoutUIPop;
    GlobalData::s_mStageWidth = 640;
    GlobalData::s_mStageHeight = 960;
    // The deleter does nothing because the recording engine still owns the engine. A normal shared
    // pointer here would delete it a second time.
    GlobalData::s_mEngine = std::shared_ptr<engine::core::Engine>(rec.engine.get(), [](engine::core::Engine*) {});
    // This local pops is a real pop-up layer and hides the fixture's recorded list of the same
    // name. The three host functions below are pointed at it, so requests take the game's own
    // open, close and remove path.
    auto pops = std::make_shared<LayoutUIPop>();
    show(pops);
    auto& host = PanelPopHost::get();
    host.openPopForPanel = [pops](const std::shared_ptr<engine::display::DisplayObject>& p) { return pops->addPop(p); };
    host.closePopForPanel = [pops](int id, PanelPopHost::Done func) { pops->closePop(id, std::move(func)); };
    host.removePopForPanel = [pops](const std::shared_ptr<engine::display::DisplayObject>& p) { pops->removePop(p.get()); };

    showPanel("center_exchange", false, true);
    const auto old = slot("mPanelExchange");
    // The frames let the opening animation run before the same id is asked for again, so the
    // replacement meets a pop-up that is already up and not one that was just added.
    for (int i = 0; i < 20; ++i) frame();
    showPanel("center_exchange", false, true);
    const auto fresh = slot("mPanelExchange");
    EXPECT_EQ(old->parent(), nullptr);
    ASSERT_EQ(pops->mArr.size(), 1u);
    EXPECT_EQ(pops->mArr[0], fresh);
    EXPECT_EQ(pops->numChildren(), 2);   // the backdrop and the new pop-up
    // The backdrop has to be the lowest child. If it lay above the new pop-up, it would cover it
    // and take its touches.
    EXPECT_EQ(pops->getChildIndex(pops->mBg_quad.get()), 0);
    for (int i = 0; i < 20; ++i) frame();
    fresh->onCLOSE_PANEL_SELF();
    // Closing needs frames to finish, so the layer is checked for emptiness only after they have
    // run, not directly after the close call.
    for (int i = 0; i < 20; ++i) frame();
    EXPECT_EQ(pops->numChildren(), 0);
    EXPECT_TRUE(pops->mArr.empty());
    pops->clearListener();
    pops->removeFromParent(true);
}

// What scripted play reads: the screen shown now and the pop-ups open now, oldest first.
TEST_F(ScreenRouterTest, TheShownScreenAndTheOpenPopUpsCanBeRead) {
    EXPECT_EQ(router()->shownScreenId(*layer), "center_main");
    EXPECT_TRUE(router()->openPopUpIds().empty());
    showPanel("center_pve");
    showPanel("center_exchange", false, true);
    showPanel("center_help_name", false, true);
    EXPECT_EQ(router()->shownScreenId(*layer), "center_pve");
    EXPECT_EQ(router()->openPopUpIds(), (Strings{"center_exchange", "center_help_name"}));
    slot("mPanelExchange")->onCLOSE_PANEL_SELF();
    EXPECT_EQ(router()->openPopUpIds(), (Strings{"center_help_name"}));
    // Two ids fill this slot, so the slot alone cannot tell which screen is up. The router has to
    // answer with the id that was asked for, here center_better and not center_social_main_avatar.
    showPanel("center_better");   // the slot the hero list screens share
    EXPECT_EQ(router()->shownScreenId(*layer), "center_better");
}

// These ids never become the current screen, so the second request is not taken for a repeat. That
// shows as two "toolBar -1" entries, while screen, current id and history stay those of home.
TEST_F(ScreenRouterTest, IdsWithoutABranchRecordNothingAndCanBeAskedForAgain) {
    for (const char* id : {"center_boss", "equip_fun_rise_select"}) {
        log.clear();
        showPanel(id);
        showPanel(id);
        EXPECT_EQ(layer->mCurrPanel, "center_main") << id;
        EXPECT_EQ(history(), Strings{"center_main"}) << id;
        EXPECT_EQ(countLog("toolBar -1"), 2) << id << ": both requests run the common steps";
        EXPECT_EQ(shown()->cls, "PanelCenterMain");
    }
}

TEST_F(ScreenRouterTest, AScreenReplacedThroughANoSaveRequestCanBeShownAgain) {
    showPanel("center_social");
    showPanel("center_pvp", false, true);
    // After a _noSave request the recorded id and the screen on display differ: center_social is
    // recorded, center_pvp is shown. A repeat check on the recorded id alone would ignore the next
    // request and leave the player on the wrong screen.
    EXPECT_EQ(layer->mCurrPanel, "center_social");
    showPanel("center_social");
    EXPECT_EQ(shown()->cls, "PanelCenterSocial");
    EXPECT_EQ(countMade("PanelCenterSocial"), 2);
}

// The same flag is sent twice. The first time the screen asked for is already up, so the request
// ends before pop-ups are closed; the second names another screen and closes them once.
TEST_F(ScreenRouterTest, CloseAllRunsOnlyForARequestThatIsNotARepeat) {
    showPanel("center_social");
    log.clear();
    showPanel("center_social", false, false, platform::Value::null(), true);
    EXPECT_EQ(countLog("closePop -1"), 0);
    showPanel("center_pvp", false, false, platform::Value::null(), true);
    EXPECT_EQ(countLog("closePop -1"), 1);
}

TEST_F(ScreenRouterTest, TheHubClearsItsListBeforeItIsTornDown) {
    showPanel("center_pve");
    auto first = slot("mPanelCenterPVE");
    EXPECT_EQ(first->name(), "center_pve");
    EXPECT_EQ(countLog("clearList PanelCenterPVE"), 0) << "nothing to clear on the first request";
    showPanel("center_social");
    log.clear();
    showPanel("center_pve");
    // Entries 0 and 1 are the common steps, toolBar and clearAnimation. The list must be cleared
    // on the old panel before the new one is made, so it comes at index 2. The size is asserted
    // first because the indexing below would otherwise read past the end.
    ASSERT_GE(log.size(), 4u);
    EXPECT_EQ(log[2], "clearList PanelCenterPVE");
    EXPECT_EQ(log[3], "make PanelCenterPVE");
    EXPECT_TRUE(first->isDisposed());
    EXPECT_EQ(log.back(), "guide ");
}

TEST_F(ScreenRouterTest, TheHomeScreenSendsItsTeamRefreshUnlessIsF) {
    int teamSets = 0;
    GlobalData::s_mEventDispatcher->addEventListener("update_center_main_teamset",
                                                     engine::events::Listener([&teamSets] { ++teamSets; }));
    struct Case {
        bool isF;
        int teamSets;
    };
    for (const Case c : {Case{true, 0}, Case{false, 1}}) {
        teamSets = 0;
        // Leaving home first is needed in each round. Otherwise the request for center_main would
        // be a repeat and take the short path, which does not send the team refresh.
        showPanel("center_social");
        log.clear();
        showPanel("center_main", c.isF);
        EXPECT_EQ(teamSets, c.teamSets) << "isF " << c.isF;
        // The refresh goes out on the event bus and not into this log, so the steps are the same
        // for both values of isF. No "make" appears, since home is kept in its slot and put back,
        // unlike the other screens.
        EXPECT_EQ(log, (Strings{"toolBar -1", "clearAnimation", "update PanelCenterMain", "toolBar 1", "guide "}));
    }
    EXPECT_EQ(countMade("PanelCenterMain"), 0) << "the home screen is made once";
}

// The request's data is turned into constructor arguments by a rule per route. The cases cover
// unpacking an object, a default for null or undefined, conversion to text, fixed arguments that
// ignore the data, passing it unchanged, and no arguments at all.
TEST_F(ScreenRouterTest, ConstructorArgumentsFollowTheirRule) {
    struct Case {
        const char* id;
        const char* slot;
        platform::Value data;
        const char* args;  // as JSON
    };
    // isLock is the number 1 here and must arrive as true, so the rule converts it to a boolean
    // and does not hand the raw value on.
    const platform::Value detail = platform::Value::newObject({{"data", "hero7"}, {"isLock", 1}});
    const std::vector<Case> cases = {
        {"panel_detail_avatar", "mPanelDetailAvatar", detail, R"(["hero7",true])"},
        {"panel_team_avatar", "mPanelTeamAvatar", platform::Value::null(), R"(["team"])"},
        {"panel_team_avatar", "mPanelTeamAvatar", platform::Value(3), R"(["3"])"},
        {"equip_fun_change", "mPanelTeamList", platform::Value::undefined(), R"(["show_type_team"])"},
        {"equip_fun_change", "mPanelTeamList", platform::Value("pvp"), R"(["pvp"])"},
        {"center_DNTeam", "mPanelCenterDNTeam", platform::Value("x"), R"([null,true])"},
        {"panelequipattrs", "mPanelEquipAtt", platform::Value(5), R"([5])"},
        {"center_social", "mPanelCenterSocial", platform::Value(5), R"([])"},
    };
    for (const auto& c : cases) {
        // The requests use _noSave, so the current id stays center_main. Otherwise the second
        // equip_fun_change would count as a repeat, and the panel made with "show_type_team" would
        // stay instead of one made with "pvp".
        showPanel(c.id, false, true, c.data);
        auto panel = slot(c.slot);
        ASSERT_NE(panel, nullptr) << c.id;
        // Comparing JSON text keeps types apart: the team panel must get the string "3" while the
        // equipment panel gets the number 5, a difference that a loose comparison of values could
        // hide.
        EXPECT_EQ(platform::Json::stringify(panel->args), c.args) << c.id;
    }
}

TEST_F(ScreenRouterTest, FightModesAndTheNoFriendSwitch) {
    struct Case {
        const char* id;
        int mode;
    };
    for (const Case c : {Case{"center_pve_embattle", 0}, Case{"center_pvp_embattle", 1},
                         Case{"center_pvp_fragment_embattle", 2}, Case{"center_pvp_elite_battle", 3},
                         Case{"center_exploration_battle", 4}, Case{"center_pvp_elite_bet", 3},
                         Case{"center_pvp_elite_view", 3}}) {
        // Both globals are set afresh for each id. Three of the ids expect mode 3, and without the
        // -1 a value left by an earlier round could pass for one that this request had set.
        GlobalData::s_combatType = -1;
        GlobalData::s_isNoFriendToPVE = true;
        showPanel(c.id, false, true);
        EXPECT_EQ(GlobalData::s_combatType, c.mode) << c.id;
        const bool clearsNoFriend = std::string(c.id) == "center_pvp_embattle" ||
                                    std::string(c.id) == "center_pvp_fragment_embattle";
        EXPECT_EQ(GlobalData::s_isNoFriendToPVE, !clearsNoFriend) << c.id;
    }
}

// With guide "A" the request must stop before the common steps, because clearing the animation
// would also remove the tutorial overlay. With guide "C" the same request goes through and makes
// the pop-up.
TEST_F(ScreenRouterTest, TheDetailPopUpIsSkippedDuringTheForcedTutorial) {
    GlobalData::s_currentGuide = "A";
    showPanel("panel_detail_avatar", false, true, platform::Value::newObject({{"data", 1}}));
    EXPECT_EQ(countMade("PanelDetailAvatar"), 0);
    EXPECT_EQ(countLog("clearAnimation"), 0) << "the tutorial overlay stays";
    GlobalData::s_currentGuide = "C";
    showPanel("panel_detail_avatar", false, true, platform::Value::newObject({{"data", 1}}));
    EXPECT_EQ(countMade("PanelDetailAvatar"), 1);
}

// A class nobody registered is a fault of the program: it is reported, and the player keeps the
// screen shown before, with nothing made in the class's place.
TEST_F(ScreenRouterTest, AnUnregisteredClassIsReportedAndShowsNothing) {
    // Registering null takes the class away while its route stays in the table, so the request
    // gets as far as making the panel and fails there.
    PanelRegistry::register_("PanelCenterSocial", nullptr);
    auto* before = shown();
    ASSERT_NE(before, nullptr);
    zavtest::UnregisteredPanels faults;
    showPanel("center_social");
    EXPECT_EQ(faults.asked, (std::vector<std::string>{"center_social PanelCenterSocial"}));
    ASSERT_EQ(layer->numChildren(), 1);
    EXPECT_EQ(shown(), before);
    EXPECT_FALSE(router()->slot("mPanelCenterSocial"));
}

// ---- Routed refresh events ----

TEST_F(ScreenRouterTest, EachRefreshTypeReachesThePanelOfItsSlot) {
    struct Case {
        const char* type;
        const char* id;
        const char* slot;
    };
    const std::vector<Case> cases = {
        {"update_center_avatar", "center_main_avatar", "mPanelCenterMainAvatar"},
        {"update_shop_vip_info", "center_shop_vip_info", "mPanelInfoVIP"},
        {"update_pve_battle", "center_pve", "mPanelCenterPVE"},
        {"update_social_search", "center_social_search", "mPanelSocialSearch"},
        {"update_social_request", "center_social_request", "mPanelSocialRequest"},
        {"update_social_mail", "center_social_mail", "mPanelSocialMail"},
        {"update_avatar_sell", "center_sell", "mPanelAvatarSell"},
        {"update_avatar_starup", "center_starup", "mPanelAvatarStarUp"},
        {"update_avatar_starup_start", "center_starup_start", "mPanelStarUpStart"},
        {"update_casino_result", "center_casino_result", "mPanelCasinoResult"},
        {"update_game_end_award", "center_GameEndAward", "mPanelGameEndAward"},
        {"update_casino_A", "center_casino_A", "mPanelCasinoA"},
        {"update_casino_B", "center_casino_B", "mPanelCasinoB"},
        {"update_shop_coin", "center_shop_coin", "mPanelShopCoin"},
    };
    for (const auto& c : cases) {
        // Sent before the id was ever requested, the event must pass without effect. The panel's
        // update count of exactly 1 after the second dispatch then shows that nothing was stored
        // up and delivered late.
        dispatch(c.type);
        EXPECT_EQ(countLog("update " + PanelRoute::find(c.id)->className), 0) << c.type << " before its id was shown";
        showPanel(c.id, false, true);
        dispatch(c.type);
        EXPECT_EQ(slot(c.slot)->updates, 1) << c.type;
    }
    // Sixteen is the fourteen types in the list above plus the two free-draw types. Repeated or
    // shared requests must not add entries, so the total is fixed.
    EXPECT_EQ(router()->subscriptions().size(), 16u);
}

// The free-draw events are heard once the shop screen has been shown. Their handling must not
// reach for the draw panel: at the end its slot is still empty, and each event has nevertheless
// been handled once.
TEST_F(ScreenRouterTest, FreeDrawEventsNeedNoDrawPanel) {
    dispatch("update_casino_free_B");
    EXPECT_EQ(countLog("free coin"), 0);
    showPanel("center_shopAndVIP");
    dispatch("update_casino_free_B");
    dispatch("update_casino_free_A");
    EXPECT_EQ(countLog("free coin"), 1);
    EXPECT_EQ(countLog("free point"), 1);
    EXPECT_EQ(slot("mPanelCasinoB"), nullptr);
}

TEST_F(ScreenRouterTest, ACoinRefreshRebuildsThePayPopUpToo) {
    showPanel("center_shop_coin");
    dispatch("update_shop_coin");
    EXPECT_EQ(countLog("setList PanelPayPop"), 0) << "no pay pop-up was ever opened";

    showPanel("center_pvp_pay", false, true);
    auto shop = slot("mPanelShopCoin");
    // A replaced screen keeps its slot, so a refresh still reaches it while it is off the stage.
    // The shop is updated first, then the pay pop-up's list is set and added again.
    showPanel("center_social");  // the shop screen is replaced, not disposed
    log.clear();
    dispatch("update_shop_coin");
    EXPECT_EQ(log, (Strings{"update PanelShopCoin", "setList PanelPayPop", "addList PanelPayPop"}));
}

// A slot may still point to a panel that has been disposed. The router has to check this for the
// shop and the pay pop-up separately: with the shop gone the pay list is still rebuilt, and with
// both gone nothing runs.
TEST_F(ScreenRouterTest, RefreshesForDisposedPanelsAreDropped) {
    showPanel("center_shop_coin");
    showPanel("center_pvp_pay", false, true);
    auto shop = slot("mPanelShopCoin");
    showPanel("center_social");
    shop->dispose();  // a list screen disposes itself when it is replaced
    log.clear();
    dispatch("update_shop_coin");
    EXPECT_EQ(shop->updates, 0);
    EXPECT_EQ(log, (Strings{"setList PanelPayPop", "addList PanelPayPop"}));

    slot("mPanelPVPPay")->dispose();
    log.clear();
    dispatch("update_shop_coin");
    EXPECT_TRUE(log.empty());
}

TEST_F(ScreenRouterTest, ClearListenerEndsEverySubscriptionAndLetsGoOfThePanels) {
    for (const char* id : {"center_casino_A", "center_casino_B", "center_shop_coin", "center_pve", "center_sell"})
        showPanel(id, false, true);
    // Weak pointers are used so that the test itself keeps no panel alive. Home is added by hand,
    // read from the router's own field.
    std::vector<std::weak_ptr<PanelBase>> panels;
    for (const auto& p : made) panels.push_back(p.lock());
    panels.push_back(router()->mPanelCenterMain);
    ASSERT_FALSE(router()->subscriptions().empty());

    layer->clearListener();
    for (const auto& type : ScreenRouter::routedTypes())
        EXPECT_FALSE(GlobalData::s_mEventDispatcher->hasEventListener(type)) << type;
    EXPECT_EQ(countLog("clearByManual PanelCenterMain"), 1);
    layer.reset();
    // The pop-up layer's children and the recorded list also hold panels. Both are emptied after
    // the router is gone, so a panel that is still alive at the check below is being held by
    // something else, such as a forgotten listener.
    popLayer->removeChildren(0, -1, true);
    pops.clear();
    for (const auto& p : panels) EXPECT_TRUE(p.expired());
}

TEST_F(ScreenRouterTest, ALayerDroppedWithoutItsTearDownLeavesNothingOnTheBus) {
    for (const char* id : {"center_casino_A", "center_shop_coin", "center_pve"}) showPanel(id, false, true);
    const Strings subscribed = router()->subscriptions();
    ASSERT_FALSE(subscribed.empty());
    // Asked for again: still one listener per type.
    showPanel("center_pve", false, true);
    EXPECT_EQ(router()->subscriptions(), subscribed);

    std::weak_ptr<LayoutUICenter> weak = layer;
    // The parent holds a reference too, so the layer must leave the stage before the test's
    // pointer is reset. The assertion that follows makes sure that the layer, and with it the
    // router, is really destroyed before any event is sent.
    layer->removeFromParent();
    layer.reset();   // the router goes with its layer, clearListener never ran
    ASSERT_TRUE(weak.expired());
    for (const auto& type : subscribed) {
        EXPECT_FALSE(GlobalData::s_mEventDispatcher->hasEventListener(type)) << type;
        dispatch(type);   // reaches nothing (no freed router under the address sanitizer)
    }
    popLayer->removeChildren(0, -1, true);
    pops.clear();
}

// ---- Slide-out ----

TEST_F(ScreenRouterTest, SlideOutKeepsOnlyTheBottomScreen) {
    auto bottom = std::make_shared<engine::display::Sprite>();
    auto top = std::make_shared<RecordingPanel>("Top", platform::Value::null(), &log);
    layer->removeChildren();
    layer->addChild(bottom);
    layer->addChild(top);
    top->isOut = true;  // not ready: the continuation runs at once
    // The router keeps the child at index 0, makes it visible and removes what lies above. It also
    // sets the flag on the top panel back to false, so the same slide-out is not handled twice.
    router()->check_uiIsOut(*layer);
    EXPECT_EQ(layer->numChildren(), 1);
    EXPECT_EQ(layer->getChildAt(0), bottom);
    EXPECT_TRUE(bottom->visible());
    EXPECT_FALSE(top->isOut);
}

// ---- State dump ----

TEST_F(ScreenRouterTest, TheStateDumpShowsScreenHistorySlotsAndSubscriptions) {
    showPanel("center_social");
    showPanel("center_casino_A", false, true);
    const std::string json = platform::Json::stringify(router()->dumpState(*layer));
    // The dump gives the run-time type name, whose spelling depends on the compiler. The expected
    // text is therefore built from typeid and not written out.
    const std::string centre = std::string(R"("center":[{"name":"","class":")") + typeid(RecordingPanel).name() + "\"}]";
    for (const std::string& part :
         {std::string(R"("currPanel":"center_social")"), std::string(R"("history":["center_main","center_social"])"),
          std::string(R"("mPanelCenterSocial":{"id":"center_social","class":"PanelCenterSocial","onStage":true,"disposed":false,"popId":-1})"),
          std::string(R"("popId":1000)"), std::string(R"("subscriptions":["update_casino_A","update_casino_free_A"])"), centre})
        EXPECT_NE(json.find(part), std::string::npos) << part << "\n in " << json;
}

// ---- Hand-overs of the shared functions ----

TEST_F(ScreenRouterTest, TheScreenHistoryKeepsTheLastTwoIds) {
    // The set-up left center_main in the history. Clearing it means that the result depends on the
    // three ids below alone, of which the oldest is dropped.
    GlobalData::s_panelSortArr.clear();
    for (const char* id : {"a", "b", "c"}) GlobalFunction::set_panelIDsort(id);
    EXPECT_EQ(history(), (Strings{"b", "c"}));
    struct Case {
        platform::Value arr;
        bool result;
    };
    auto arr = [](std::initializer_list<platform::Value> v) {
        auto a = platform::Value::newArray();
        for (const auto& x : v) a.push(x);
        return a;
    };
    // The argument is compared as a leading part of the history: an empty array matches, a shorter
    // one matches, and a longer one does not. Entries are compared as text, so the number 5 equals
    // the stored "5".
    GlobalData::s_panelSortArr = {"stage_game", "5"};
    for (const auto& c : {Case{arr({}), true}, Case{arr({"stage_game", "5"}), true}, Case{arr({"stage_game", 5}), true},
                          Case{arr({"stage_game"}), true}, Case{arr({"stage_game", "center_pvp"}), false},
                          Case{arr({"stage_game", "5", "x"}), false}})
        EXPECT_EQ(GlobalFunction::check_panelIDsort(c.arr), c.result) << platform::Json::stringify(c.arr);
}

TEST_F(ScreenRouterTest, MailHolderAndTheMailPopUp) {
    GlobalFunction::delMail();  // no root: nothing to do
    auto game = std::make_shared<com::pelvan::game::Game>();
    game->mLayoutUICenter = layer;
    GlobalData::s_mGameClassObject = game;

    GlobalFunction::delMail();
    EXPECT_EQ(router()->mPanelMail, nullptr);

    GlobalFunction::setMail(com::pelvan::game::ui::panel::PanelMail::TYPE_MAIL_GET, platform::Value(7));
    auto holder = router()->mPanelMail;
    ASSERT_NE(holder, nullptr);
    holder->addChild(std::make_shared<engine::display::Sprite>());
    EXPECT_EQ(com::pelvan::game::ui::panel::PanelMail::mType, "type_mail_get");
    EXPECT_EQ(com::pelvan::game::ui::panel::PanelMail::mCfg.toNumber(), 7);
    EXPECT_EQ(countMade("PanelMail"), 1);
    EXPECT_EQ(history(), Strings{"center_main"}) << "the mail pop-up is not recorded";

    GlobalFunction::showPanel_Center("center_social");
    // The two entries come from the two requests so far, the mail pop-up and center_social. The
    // holder survives both and is torn down by the request for home that follows.
    EXPECT_EQ(countLog("clearAnimation"), 2);
    GlobalFunction::showPanel_Center("center_main");  // the home screen tears the holder down
    EXPECT_EQ(router()->mPanelMail, nullptr);
    EXPECT_EQ(holder->numChildren(), 0);
    // The global holds the game and the game holds the layer. Both links are cut here, so that the
    // layer does not outlive the fixture's tear-down.
    GlobalData::s_mGameClassObject.reset();
    game->mLayoutUICenter.reset();
}

}  // namespace
