// The team screens on the real router and art, headless: the member pager's swipes, neighbours,
// DN page, card events and tutorial switch; the hero choice's order, marks, leadership and
// remembered tab; the team editor's selection and moves; another player's team; and the player's
// hero records, which none of them writes.
#include <gtest/gtest.h>

#include <cmath>

#include <memory>
#include <string>
#include <vector>

#include "../screen/ScreenFixture.h"
#include "com/pelvan/game/Game.h"
#include "com/pelvan/game/global/LogoutResets.h"
#include "com/pelvan/game/global/OptimisticRecordChange.h"
#include "com/pelvan/game/global/RuleHooks.h"
#include "com/pelvan/game/module/guide/Guide.h"
#include "com/pelvan/game/module/guide/GuideMaster.h"
#include "com/pelvan/game/ui/element/ItemAvatarForTeam.h"
#include "com/pelvan/game/ui/element/ItemEditTeam.h"
#include "com/pelvan/game/ui/element/ZAV_TextField.h"
#include "com/pelvan/game/ui/screen/ScreenKit.h"
#include "engine/text/TextField.h"
#include "com/pelvan/game/ui/element/ZAV_DetailAvatar.h"
#include "com/pelvan/game/ui/element/ZAV_Button.h"
#include "com/pelvan/game/ui/element/ZAV_TeamSet.h"
#include "com/pelvan/game/ui/panel/AlertButtonGroup.h"
#include "com/pelvan/game/ui/panel/PanelPop.h"
#include "com/pelvan/game/ui/panel/PanelEditTeam.h"
#include "com/pelvan/game/ui/panel/PanelTeamAvatar.h"
#include "com/pelvan/game/ui/panel/PanelTeamListInfo.h"
#include "com/pelvan/game/ui/panel/PanelTeamListInfoPVP.h"
#include "com/pelvan/game/ui/screen/PanelCenterDNTeam.h"
#include "com/pelvan/game/ui/shape/EquipFunFrame.h"
#include "com/pelvan/game/ui/shape/TabController.h"
#include "com/pelvan/game/ui/stage/LayoutUITop.h"
#include "com/pelvan/display/TabBarLattice.h"
#include "lattice/controls/List.h"
#include "lattice/data/ListCollection.h"
#include "engine/events/Touch.h"
#include "engine/events/TouchEvent.h"
#include "engine/events/TouchPhase.h"
#include "platform/Json.h"
#include "platform/geom/Point.h"

namespace {

using com::pelvan::game::global::GlobalData;
using com::pelvan::game::global::GlobalFunction;
using com::pelvan::game::ui::element::ItemAvatarForTeam;
using com::pelvan::game::ui::element::ItemEditTeam;
using com::pelvan::game::ui::element::ZAV_DetailAvatar;
using com::pelvan::game::ui::element::ZAV_TeamSet;
using com::pelvan::game::ui::panel::PanelEditTeam;
using com::pelvan::game::ui::panel::PanelTeamAvatar;
using com::pelvan::game::ui::panel::PanelTeamListInfo;
using com::pelvan::game::ui::panel::PanelTeamListInfoPVP;
using com::pelvan::game::ui::screen::PanelCenterDNTeam;
using engine::events::TouchPhase;
using platform::Value;
namespace guide = com::pelvan::game::module::guide;

std::string json(const Value& v) { return platform::Json::stringify(v); }

// Drives the team screens through the real router, with a layer of its own for pop-ups and a
// recorder for alerts. The helpers below install a player, open a pager at a slot, send it touches
// and name the page it shows.
struct TeamScreens : screentest::ScreenFixture {
    std::vector<std::string> alerts;

    std::shared_ptr<engine::display::Sprite> pops = std::make_shared<engine::display::Sprite>();

    void SetUp() override {
        useScenarioConfiguration();
        // The pop-up layer: pop-ups are drawn over the screens at the same scale.
        using com::pelvan::game::ui::screen::PanelPopHost;
        PanelPopHost::get().openPopForPanel = [this](const std::shared_ptr<engine::display::DisplayObject>& panel) {
            pops->addChild(panel);
            return 1;
        };
        PanelPopHost::get().closePopForPanel = [this](int, PanelPopHost::Done) { pops->removeChildren(0, -1, true); };
        pops->setScaleX(0.5);
        pops->setScaleY(0.5);
        pops->setY(55);
        // Alerts are recorded by their text and nothing is drawn, so a test can check a refusal by
        // the number and wording of `alerts`.
        GlobalFunction::s_alertFactory = [this](const std::string&, const std::string& info,
                                                std::optional<com::pelvan::game::ui::panel::AlertButtonGroup>) {
            alerts.push_back(info);
            return std::shared_ptr<engine::display::DisplayObject>();
        };
        player(30, R"([["A_1001_3|1", "A_2001_3|2", "A_3001_4|3", null, null]])");
    }
    void TearDown() override {
        // The pop-ups are disposed first, while the statics they were opened with still stand. The
        // resets follow.
        pops->removeChildren(0, -1, true);
        GlobalFunction::s_alertFactory = nullptr;
        guide::GuideMaster::resetForTests();
        com::pelvan::game::global::OptimisticRecordChange::resetForTests();
        ZAV_TeamSet::resetForTests();
        // These two statics outlive the panel, so without the reset the next test would open the
        // hero choice on this test's tab and in its mode.
        PanelTeamAvatar::s_tabBarSelectedIndex = 0;
        PanelTeamAvatar::s_mTypeFun.clear();
    }
    // A player of level `lv` with four heroes (a spare one outside the team) and team `team`.
    static void player(int lv, const char* team) {
        // The level and the team are spliced into the JSON text, so `team` has to be valid JSON
        // for a list of teams. With the usual three members, A_1001_3|4 is the spare hero, and
        // item 101 lies in the set of slot 0.
        GlobalData::s_userData(platform::Json::parse(std::string(R"({
            "uid": "10001", "name": "Aldren", "lv": )") + std::to_string(lv) + R"(, "team": )" + team + R"(,
            "avatars": {"A_1001_3|1": {"lv": 12}, "A_2001_3|2": {"lv": 12}, "A_3001_4|3": {"lv": 12},
                        "A_1001_3|4": {"lv": 3}},
            "attrs": {"dn": {"1": [1, null]}, "avatar_len": 50},
            "as_equips": [["101", null, null, null, null, null], [null, null, null, null, null, null],
                          [null, null, null, null, null, null]],
            "my_equips": {"101": {"eid": "E_1101_3", "lv": 5}}
        })"));
        // The current team is taken from the new record. If it were left alone, it would still be
        // the team of the player before.
        GlobalData::s_tempTeam = GlobalData::s_userData()["team"][std::size_t{0}];
        GlobalData::s_tempTeamID = 0;
    }
    // A pop-up over the screens' layer.
    void showPop(const std::string& id, const Value& data = Value::null()) {
        // The screens' layer goes on the stage before `pops`, as later children of the root are
        // drawn above earlier ones.
        if (!screens->parent()) showScreen("center_main_avatar");
        if (!pops->parent()) gpu.root().addChild(pops);
        showScreen(id, data);
    }
    com::pelvan::game::ui::stage::ScreenRouter* router() { return com::pelvan::game::ui::stage::ScreenRouter::of(screens.get()); }
    template <class T>
    std::shared_ptr<T> shown(const char* slot) {
        // An empty slot and a panel of another type both give null, so callers assert the result
        // before they use it.
        return std::dynamic_pointer_cast<T>(router()->slot(slot));
    }

    // ---- The pager ----
    std::shared_ptr<PanelTeamListInfo> openPager(int slot, const Value& type = Value::null()) {
        // The start slot is given twice, in the selected entry and in the strip's static index,
        // and the two have to agree.
        GlobalData::s_tempTeamSelect = Value::newObject({{"indexID_s", slot}, {"index", slot}});
        ZAV_TeamSet::s_mCurrIndex = slot;
        // A new pager even when one is shown: the old one leaves the stage first, as it does when
        // the player goes elsewhere in between.
        if (auto old = router()->slot("mPanelTeamList")) old->removeFromParent(false);
        // The current panel is cleared as well, since the same screen id is shown again on the
        // next line.
        screens->mCurrPanel.clear();
        showScreen("equip_fun_change", type);
        settle(5);
        return shown<PanelTeamListInfo>("mPanelTeamList");
    }
    // A touch on the pager at a point of the pager's own coordinates.
    static void touch(PanelTeamListInfo& pager, std::string_view phase, double x, double y) {
        auto t = std::make_shared<engine::events::Touch>(0);
        // Touches carry stage coordinates while the layer is scaled and moved, so the point is
        // converted. Distances in the tests are thus in the pager's own units.
        const auto at = pager.localToGlobal(platform::geom::Point(x, y));
        t->setGlobalX(at.x);
        t->setGlobalY(at.y);
        t->setTarget(&pager);
        t->setPhase(phase);
        engine::events::TouchEvent e(engine::events::TouchEvent::TOUCH, engine::events::TouchList{t});
        // The event goes straight to the pager without a hit test, so a drag that has no effect
        // was turned down by the pager itself and not by a display object in the way.
        pager.dispatchEvent(&e);
    }
    // A drag from the middle of the start area by (dx, dy), released there.
    static void swipe(PanelTeamListInfo& pager, double dx, double dy, bool fromArea = true) {
        // The area is asked for at the time of the swipe. A drag starts 200 and 100 points inside
        // it, or at (5, 5) when it is to begin outside, and makes its whole distance in one move.
        const Value area = pager.startArea();
        const double x = fromArea ? area["x"].toNumber() + 200 : 5;
        const double y = fromArea ? area["y"].toNumber() + 100 : 5;
        touch(pager, TouchPhase::BEGAN, x, y);
        touch(pager, TouchPhase::MOVED, x + dx, y + dy);
        touch(pager, TouchPhase::ENDED, x + dx, y + dy);
    }
    static std::string pageId(const PanelTeamListInfo& pager) {
        // The DN page is asked about first because it has no hero card. An empty slot is named by
        // its number, such as "empty 3", which keeps it apart from a pager with no page at all.
        if (pager.currentDN()) return "dn";
        const auto* card = pager.currentCard();
        if (!card) return "none";
        const Value id = card->data()["id"];
        return id.isNullish() ? "empty " + card->data()["indexID_s"].toString() : id.toString();
    }
};

// The status bar after a team strip goes. The home screen's strip and a team pager's set the bar
// themselves (shown, hidden) and show it when they go. Another player's team is shown over whatever
// screen asked (the world boss's hides the bar, which would cover its Back button): its strip
// leaves the bar as it found it.
TEST_F(TeamScreens, ATeamStripShowsTheStatusBarWhenItGoesOnlyIfItSetItself) {
    // The game object is shared by all tests, so the one found here is put back at the end.
    const auto before = GlobalData::s_mGameClassObject;
    auto game = std::make_shared<com::pelvan::game::Game>();
    game->mLayoutUITop = std::make_shared<com::pelvan::game::ui::stage::LayoutUITop>();
    GlobalData::s_mGameClassObject = game;
    // A team of empty slots is enough, as the test is about the status bar and not about what the
    // strip draws.
    const Value rival = platform::Json::parse(R"({"data": [null, null, null, null, null, null]})");
    struct Case {
        const char* type;
        bool barBefore, barAfter;
    };
    // The first two types start with the bar hidden and have to bring it back. The dynamic type is
    // tried from both states, since ending shown after starting shown could not tell leaving the
    // bar alone from showing it.
    for (const Case& c : {Case{ZAV_TeamSet::SHOW_TYPE_MAIN, false, true}, Case{ZAV_TeamSet::SHOW_TYPE_TEAM, false, true},
                          Case{ZAV_TeamSet::SHOW_TYPE_DN, true, true}, Case{ZAV_TeamSet::SHOW_TYPE_DYNAMIC, false, false},
                          Case{ZAV_TeamSet::SHOW_TYPE_DYNAMIC, true, true}}) {
        SCOPED_TRACE(std::string(c.type) + (c.barBefore ? ", the bar shown" : ", the bar hidden"));
        game->mLayoutUITop->setVisible(c.barBefore);
        auto strip = std::make_shared<ZAV_TeamSet>(45, 5, c.type, rival, true);
        gpu.root().addChild(strip);
        settle(2);
        // The strip is also disposed here, and the bar is compared after that, when its clean-up
        // has run.
        strip->removeFromParent(true);
        EXPECT_EQ(game->mLayoutUITop->visible(), c.barAfter);
    }
    GlobalData::s_mGameClassObject = before;
}

// The edit button stands 5 points after the right tag, and whole on the stage.
TEST_F(TeamScreens, TheStripsEditButtonStandsBesideTheRightTagInsideTheStage) {
    auto strip = std::make_shared<ZAV_TeamSet>(35, 15, ZAV_TeamSet::SHOW_TYPE_TEAM, Value::null(), true);
    gpu.root().addChild(strip);
    settle(2);
    // Both images have to exist, because the position below is worked out from the right tag's own
    // place and width instead of from fixed numbers.
    ASSERT_TRUE(strip->_editImg && strip->_rightImg);
    EXPECT_EQ(strip->_editImg->x(), strip->_rightImg->x() + strip->_rightImg->width() + 5);
    EXPECT_LE(strip->_editImg->x() + strip->_editImg->width(), GlobalData::s_mStageWidth);
    strip->removeFromParent(true);
}

TEST_F(TeamScreens, PagerSwipesTurnOnlyPastTheThresholdsAndFromTheStartArea) {
    struct Case {
        const char* what;
        int from;
        double dx, dy;
        bool fromArea;
        int index;        // the page after the turn and the settling
        const char* page;
    };
    // The sideways limit is strict: 150 springs back and 151 turns. Otherwise a vertical distance
    // above 50, in either direction, turns the page by the side it lies on: (-40, 51) goes from 1
    // to 2 and (40, -51) from 1 to 0. With a sideways distance of 0 there is no side to choose, so
    // nothing turns.
    const std::vector<Case> cases = {
        {"150 px left springs back", 1, -150, 0, true, 1, "A_2001_3|2"},
        {"151 px left turns to the next member", 1, -151, 0, true, 2, "A_3001_4|3"},
        {"151 px right turns to the previous member", 1, 151, 0, true, 0, "A_1001_3|1"},
        {"more than 50 px up with the page left of 0 turns forward", 1, -40, 51, true, 2, "A_3001_4|3"},
        {"more than 50 px up with the page right of 0 turns back", 1, 40, -51, true, 0, "A_1001_3|1"},
        {"more than 50 px up with the page at 0 does nothing", 1, 0, 60, true, 1, "A_2001_3|2"},
        {"exactly 50 px up and 150 px left springs back", 1, -150, 50, true, 1, "A_2001_3|2"},
        {"a touch begun outside the start area moves nothing", 1, -300, 0, false, 1, "A_2001_3|2"},
        {"the first member is not dragged right", 0, 300, 0, true, 0, "A_1001_3|1"},
        {"an empty unlocked slot has a page of its own", 2, -200, 0, true, 3, "empty 3"},
        {"after the fifth member comes the DN page", 4, -200, 0, true, 5, "dn"},
    };
    for (const auto& c : cases) {
        // A new pager for each case, so the page and neighbours left by the case before cannot
        // affect the result.
        auto pager = openPager(c.from);
        ASSERT_TRUE(pager) << c.what;
        // Without this check a pager that ignores touches would pass the cases that expect no
        // turn.
        ASSERT_TRUE(pager->touchOn()) << c.what;
        swipe(*pager, c.dx, c.dy, c.fromArea);
        // Looked at before the settling, because a page that did move and then sprang back would
        // also end at 0.
        if (!c.fromArea) {
            EXPECT_EQ(pager->_detailAvatar->x(), 0) << c.what << ": the page did not move";
        }
        settle(40);   // 0.5 s on the manual clock and a little more
        EXPECT_EQ(pager->_index, c.index) << c.what;
        EXPECT_EQ(pageId(*pager), c.page) << c.what;
        EXPECT_EQ(pager->_detailAvatar->x(), 0) << c.what;
        // The strip's static index has to follow the page, since it is kept outside the pager.
        EXPECT_EQ(ZAV_TeamSet::s_mCurrIndex, c.index) << c.what;
        EXPECT_TRUE(pager->touchOn()) << c.what << ": the pager takes touches again";
        // Neighbours wait one page width, 640, to either side. The pointer is null where there is
        // no page on that side.
        if (pager->_left) {
            EXPECT_EQ(pager->_left->x(), -640) << c.what;
        }
        // On the first member a drag right moves the right neighbour alone, away to the right.
        if (pager->_right) {
            // Dragging the first member right by 300 leaves its right neighbour at 640 + 300 =
            // 940, while in the other cases it is back at 640.
            EXPECT_EQ(pager->_right->x(), c.from == 0 && c.dx > 0 ? 640 + c.dx : 640) << c.what;
            EXPECT_FALSE(pager->_right->visible()) << c.what;
        }
    }
}

TEST_F(TeamScreens, PagerNeighboursLieAboveTheStripAndTheCurrentPageAfterEachRebuild) {
    // Slot 1 has a page on both sides, which the order checks need.
    auto pager = openPager(1);
    ASSERT_TRUE(pager && pager->_left && pager->_right && pager->_teamSet);
    const auto above = [&](const char* when) {
        // A higher child index is drawn later and therefore lies above, so comparing indices
        // compares what covers what.
        const int strip = pager->getChildIndex(pager->_teamSet.get());
        const int page = pager->getChildIndex(pager->_detailAvatar.get());
        for (const engine::display::DisplayObject* side :
             {static_cast<const engine::display::DisplayObject*>(pager->_left.get()),
              static_cast<const engine::display::DisplayObject*>(pager->_right.get())}) {
            // A failed assertion leaves this lambda and not the whole test. The message tells
            // which of the two rebuilds it belongs to.
            ASSERT_TRUE(side) << when;
            EXPECT_GT(pager->getChildIndex(side), strip) << when;
            EXPECT_GT(pager->getChildIndex(side), page) << when;
        }
    };
    // Opened: the current page was added last of all, over the neighbours.
    EXPECT_GT(pager->getChildIndex(pager->_detailAvatar.get()), pager->getChildIndex(pager->_left.get()));
    // Turns from 1 to 2. At level 30 slot 3 is empty but open, so the page still has a neighbour
    // on both sides.
    swipe(*pager, -200, 0);
    settle(40);
    ASSERT_EQ(pager->_index, 2);
    above("after a turn");
    // Names the slot already shown, so the pages are rebuilt without a turn.
    GlobalData::s_mEventDispatcher->dispatchEventWith("change_team_member", false, PanelTeamListInfo::getTeamData(2));
    settle(2);
    above("after a member change");
}

TEST_F(TeamScreens, PagerNeighboursFollowTheLocksAndTheDNLevel) {
    // Level 12: slot 4 opens at 15, the DN page at 20.
    player(12, R"([["A_1001_3|1", "A_2001_3|2", "A_3001_4|3", null, null]])");
    // Slot 3 is empty but open at level 12, so it has a page, while slot 4 to its right is still
    // locked.
    auto pager = openPager(3);
    ASSERT_TRUE(pager);
    EXPECT_TRUE(pager->_left);
    EXPECT_FALSE(pager->_right) << "a locked slot has no page";
    // 200 is past the turning distance of 150, so it is the missing neighbour that holds the page.
    swipe(*pager, -200, 0);
    settle(40);
    EXPECT_EQ(pager->_index, 3) << "nothing to turn to";

    // Level 16 lies between the two limits: slot 4 is open from 15 and the DN page still closed
    // until 20.
    player(16, R"([["A_1001_3|1", "A_2001_3|2", "A_3001_4|3", null, null]])");
    pager = openPager(4);
    EXPECT_FALSE(pager->_right) << "no DN neighbour below the DN level";
    swipe(*pager, -200, 0);
    settle(40);
    EXPECT_EQ(pager->_index, 4);
    EXPECT_EQ(pager->_detailAvatar->x(), 0) << "a drag left there moves nothing";

    player(30, R"([["A_1001_3|1", "A_2001_3|2", "A_3001_4|3", null, null]])");
    // Slot 0 is selected, but the type passed with the opening wins and the pager starts on the DN
    // page, index 5, one past the last member.
    pager = openPager(0, Value("show_type_dn"));
    EXPECT_EQ(pageId(*pager), "dn") << "the DN button opens on the DN page";
    ASSERT_TRUE(pager->_left);
    EXPECT_EQ(pager->_left->data()["indexID_s"].toInt32(), 4) << "member 4 is its left neighbour";
    EXPECT_FALSE(pager->_right);
    swipe(*pager, -200, 0);
    settle(40);
    EXPECT_EQ(pager->_index, 5) << "the DN page is not dragged left";
    // The way in decides this and not the page on show: the swipe back to member 4 below does not
    // switch the lock events on.
    EXPECT_FALSE(pager->lockEventOn()) << "a DN opening does not listen to lock changes";
    swipe(*pager, 200, 0);
    settle(40);
    EXPECT_EQ(pager->_index, 4);
    EXPECT_FALSE(pager->lockEventOn()) << "nor after a swipe to a member page";
}

TEST_F(TeamScreens, PagerTurningToTheDNPageEndsTheCardEventsAndTurningBackStartsThem) {
    // Starts on the last member, so that one swipe to the left reaches the DN page.
    auto pager = openPager(4);
    ASSERT_TRUE(pager->cardEventsOn());
    swipe(*pager, -200, 0);
    settle(40);
    ASSERT_EQ(pageId(*pager), "dn");
    EXPECT_FALSE(pager->cardEventsOn());
    // A card event now reaches no member page.
    GlobalData::s_mEventDispatcher->dispatchEventWith("update_panelequip");
    // The DN page has no hero card for the event to refresh, so the page has to stay as it is.
    EXPECT_EQ(pageId(*pager), "dn");
    swipe(*pager, 200, 0);
    settle(40);
    EXPECT_EQ(pager->_index, 4);
    EXPECT_TRUE(pager->cardEventsOn());
    // "change_team_member" with a placed member rebinds the page set around it.
    GlobalData::s_mEventDispatcher->dispatchEventWith("change_team_member", false,
                                                       Value::newObject({{"id", "A_2001_3|2"}, {"indexID_s", 1}}));
    // The page jumps from 4 to 1 by the slot number in the event, with no swipe in between.
    EXPECT_EQ(pager->_index, 1);
    EXPECT_EQ(pageId(*pager), "A_2001_3|2");
}

TEST_F(TeamScreens, PagerStripAndSwipeComeBackAfterTheTutorialStepsThatFreezeThem) {
    auto& master = guide::GuideMaster::getOnlyExample();
    // The step is set before the pager opens, because the pager checks it while it is built. The
    // master takes over ownership of the guide.
    master.currentGuide(std::make_unique<guide::Guide>("A", 3));
    auto pager = openPager(1);
    ASSERT_TRUE(pager);
    EXPECT_FALSE(pager->touchOn());
    // Two things are frozen and both have to be freed later: the pager's own swipe and the touches
    // on its strip.
    EXPECT_FALSE(pager->_teamSet->touchable());
    // This swipe is long enough to turn the page, so staying on 1 shows the freeze and not a drag
    // that was too short.
    swipe(*pager, -200, 0);
    settle(40);
    EXPECT_EQ(pager->_index, 1) << "step id3: dragging does nothing";
    // The step passes (here the tutorial ends with it): the next check lets the strip and the
    // swipe work again.
    master.currentGuide(std::make_unique<guide::Guide>("A", 4));
    pager->checkGuideDN();
    EXPECT_TRUE(pager->touchOn());
    EXPECT_TRUE(pager->_teamSet->touchable());
    // The check also has to work with no guide at all, and must not freeze again what the step
    // before has freed.
    master.currentGuide(nullptr);
    guide::GuideMaster::globalGuide("");
    pager->checkGuideDN();
    EXPECT_TRUE(pager->touchOn());
    EXPECT_TRUE(pager->_teamSet->touchable());
    swipe(*pager, 200, 0);
    settle(40);
    EXPECT_EQ(pager->_index, 0) << "the drag turns the page again";
}

TEST_F(TeamScreens, PagerSetsTheEquipmentPopupsFlagWhileItIsBuilt) {
    // Has to be false before the pager opens, or the checks below would prove nothing.
    EXPECT_FALSE(PanelTeamListInfo::isTeamListInfo());
    auto pager = openPager(0);
    EXPECT_TRUE(PanelTeamListInfo::isTeamListInfo());
    // The flag is read in two places, through the pager's class and through the shape namespace,
    // and both have to tell the same.
    EXPECT_TRUE(com::pelvan::game::ui::shape::s_teamListInfoBuilt);
    // Another screen takes the pager off, and the flag has to fall with it.
    showScreen("center_main_avatar");
    settle(5);
    EXPECT_FALSE(PanelTeamListInfo::isTeamListInfo());
}

// ---- The hero choice ----

TEST_F(TeamScreens, HeroChoiceListsTheEmptyTileTheCurrentHeroAndTheMembersInOrder) {
    // A fifth hero of action type 3 stands last; "A_3001_4" heroes are of that type in the
    // scenario's table when its definition says so: the test names the order by ids.
    struct Case {
        const char* what;
        Value slot;
        const char* mode;
        const char* order;
    };
    // With slot 2 filled the list is the empty tile, its hero A_3001_4|3, the other members in
    // team order, then the spare one. Slot 0 gets no empty tile in any of its three cases, and a
    // null id and an empty one count the same. The DN case gives its slot as text and lists just
    // the two A_1001_3 heroes.
    const std::vector<Case> cases = {
        {"slot 0 filled: no empty tile, the current hero first", platform::Json::parse(R"({"id": "A_1001_3|1", "indexID_s": 0})"),
         "team", R"(["A_1001_3|1","A_2001_3|2","A_3001_4|3","A_1001_3|4"])"},
        {"slot 0 empty (null id): no empty tile", platform::Json::parse(R"({"id": null, "indexID_s": 0})"), "team",
         R"(["A_1001_3|1","A_2001_3|2","A_3001_4|3","A_1001_3|4"])"},
        {"slot 0 empty (\"\" id): no empty tile", platform::Json::parse(R"({"id": "", "indexID_s": 0})"), "team",
         R"(["A_1001_3|1","A_2001_3|2","A_3001_4|3","A_1001_3|4"])"},
        {"slot 2 filled: the empty tile, the current hero, then the members", platform::Json::parse(R"({"id": "A_3001_4|3", "indexID_s": 2})"),
         "team", R"(["","A_3001_4|3","A_1001_3|1","A_2001_3|2","A_1001_3|4"])"},
        {"a filled DN slot offers the empty tile", platform::Json::parse(R"({"id": "A_1001_3|4", "indexID_s": "1"})"), "dn",
         R"(["","A_1001_3|4","A_1001_3|1"])"},
    };
    for (const auto& c : cases) {
        // The mode and the selected slot are statics that the list is built from, so both are set
        // before the entries are asked for.
        PanelTeamAvatar::s_mTypeFun = c.mode;
        GlobalData::s_tempTeamSelect = c.slot;
        // A DN slot is served by tab 1, the one tab that the panel itself offers in that mode.
        const int tab = std::string(c.mode) == "dn" ? 1 : 0;
        Value ids = Value::newArray();
        const Value entries = PanelTeamAvatar::teamChoiceEntries(tab);
        for (std::size_t i = 0; i < entries.length(); ++i) ids.push(entries[i]["id"]);
        EXPECT_EQ(json(ids), c.order) << c.what;
    }
}

TEST_F(TeamScreens, HeroChoiceMarksCountTheEditedTeamsLeadershipAndRefuse) {
    // Team 1 holds only the spare hero; team 0 the three others.
    Value record = GlobalData::s_userData();
    Value teams = record["team"];
    // `teams` is a handle on the player's record, so this gives the player a second team.
    teams.push(platform::Json::parse(R"(["A_1001_3|4", null, null, null, null])"));
    // Index and team are set together. With one left on team 0, the marks and the sum below could
    // be taken from different teams.
    GlobalData::s_tempTeamID = 1;
    GlobalData::s_tempTeam = teams[std::size_t{1}];
    PanelTeamAvatar::s_mTypeFun = "team";
    GlobalData::s_tempTeamSelect = platform::Json::parse(R"({"id": null, "indexID_s": 1})");
    const std::int32_t edited = GlobalFunction::getTeamLeaderShip(GlobalData::s_tempTeam);
    EXPECT_EQ(PanelTeamAvatar::usedLeadership(), edited) << "the edited team, not team 0";
    // The two teams must differ in leadership, or the check above could not tell which of them was
    // counted.
    EXPECT_NE(edited, GlobalFunction::getTeamLeaderShip(teams[std::size_t{0}]));

    const Value entries = PanelTeamAvatar::teamChoiceEntries(0);
    // Gives null when the hero is not in the list, so a missing entry shows up in the marks that
    // follow.
    const auto find = [&](const char* id) {
        for (std::size_t i = 0; i < entries.length(); ++i)
            if (entries[i]["id"].toString() == id) return entries[i];
        return Value::null();
    };
    // Type 1 marks a hero who is in the edited team and `place` is his slot. He is the leader here
    // because team 1 holds him in slot 0.
    const auto leader = ItemAvatarForTeam::markOf(find("A_1001_3|4"));
    EXPECT_EQ(leader.type, 1);
    EXPECT_EQ(leader.place, 0);
    EXPECT_TRUE(leader.mask) << "the leader is masked while the slot is empty";
    // The leader into an empty slot is refused.
    alerts.clear();
    // The refusal has two sides, a false result and exactly one alert. The list is emptied
    // beforehand so that the count belongs to this choice.
    EXPECT_FALSE(ItemAvatarForTeam::choose(find("A_1001_3|4")));
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_NE(alerts[0].find("empty"), std::string::npos) << alerts[0];   // text 10132, laid out

    // Over the limit: with a limit of the edited team's own leadership every outsider is masked.
    GlobalData::s_tempUserLS = edited;
    // The limit equals what the team already uses, so a hero that costs anything goes over it.
    // Type 2 is the mark for that, and type 0 below means no mark.
    const auto outsider = ItemAvatarForTeam::markOf(find("A_2001_3|2"));
    EXPECT_EQ(outsider.type, 2);
    EXPECT_TRUE(outsider.mask);
    alerts.clear();
    EXPECT_FALSE(ItemAvatarForTeam::choose(find("A_2001_3|2")));
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_NE(alerts[0].find("leadership"), std::string::npos) << alerts[0];   // text 10015, laid out
    // A large limit lets it in.
    GlobalData::s_tempUserLS = 1000;
    EXPECT_EQ(ItemAvatarForTeam::markOf(find("A_2001_3|2")).type, 0);
    // In DN mode there are no leadership masks, members keep their mark.
    PanelTeamAvatar::s_mTypeFun = "dn";
    // The tight limit is set again on purpose: the same hero had type 2 under it in team mode and
    // has type 0 here.
    GlobalData::s_tempUserLS = edited;
    EXPECT_EQ(ItemAvatarForTeam::markOf(find("A_2001_3|2")).type, 0);
    EXPECT_EQ(ItemAvatarForTeam::markOf(find("A_1001_3|4")).type, 1);
}

TEST_F(TeamScreens, HeroChoiceRemembersItsTabUntilLogoutAndOffersOnlyTabOneForADNSlot) {
    GlobalData::s_tempTeamSelect = platform::Json::parse(R"({"id": "A_2001_3|2", "indexID_s": 1})");
    showPop("panel_team_avatar");
    settle(10);
    auto choice = shown<PanelTeamAvatar>("mPanelTeamAvatar");
    ASSERT_TRUE(choice && choice->mTabBar && choice->tabs());
    // The bar takes the new index at its next validation, so `shown()` is read after the settling.
    choice->mTabBar->setSelectedIndex(2);
    settle(5);
    EXPECT_EQ(choice->tabs()->shown(), 2);
    // Closes the panel through its own handler, as its close button's event would, and leaves the
    // pop-up host to take it off.
    choice->onCLOSE_PANEL_SELF(nullptr);
    settle(30);
    // The tab is kept in a static and not in the panel, which is why a newly built panel can start
    // on it.
    EXPECT_EQ(PanelTeamAvatar::s_tabBarSelectedIndex, 2) << "the tab survives closing";
    showPop("panel_team_avatar");
    settle(10);
    choice = shown<PanelTeamAvatar>("mPanelTeamAvatar");
    ASSERT_TRUE(choice);
    EXPECT_EQ(choice->tabs()->shown(), 2);
    choice->onCLOSE_PANEL_SELF(nullptr);
    settle(30);
    // Runs the resets registered for a logout. They put the tab back to 0 so that another player
    // does not start on it.
    com::pelvan::game::global::LogoutResets::runAll();
    EXPECT_EQ(PanelTeamAvatar::s_tabBarSelectedIndex, 0) << "and is 0 after logout";

    // A DN slot gives its number as text, here "1", and the mode comes as the data passed with the
    // opening.
    GlobalData::s_tempTeamSelect = platform::Json::parse(R"({"id": null, "indexID_s": "1"})");
    showPop("panel_team_avatar", Value("dn"));
    settle(10);
    choice = shown<PanelTeamAvatar>("mPanelTeamAvatar");
    ASSERT_TRUE(choice);
    EXPECT_EQ(choice->tabs()->shown(), 1);
    // Tries to leave tab 1. The bar may be told another index, but the tab shown has to stay.
    choice->mTabBar->setSelectedIndex(0);
    settle(5);
    EXPECT_EQ(choice->tabs()->shown(), 1) << "the other tabs are switched off";
}

TEST_F(TeamScreens, HeroChoiceAcceptedChangeAnnouncesAndCloses) {
    std::vector<std::string> events;
    for (const char* type : {"update_team_dn_change_only", "change_team_member"})
        GlobalData::s_mEventDispatcher->addEventListener(
            type, engine::events::Listener([&events, type](engine::events::Event*, const Value& d) {
                // The slot comes either as the event's data or one level deeper under "data". Both
                // forms are reduced to one line of text, such as "change_team_member 3
                // A_1001_3|4".
                const Value& slot = d["data"].isObject() ? d["data"] : d;
                events.push_back(std::string(type) + " " + slot["indexID_s"].toString() + " " + slot["id"].toString());
            }));
    // Slot 3 is empty and open at level 30, so the choice adds a hero and replaces none.
    GlobalData::s_tempTeamSelect = platform::Json::parse(R"({"id": null, "indexID_s": 3})");
    showPop("panel_team_avatar");
    settle(10);
    // Set by hand, because the entries built on the next line depend on the mode.
    PanelTeamAvatar::s_mTypeFun = "team";
    const Value entries = PanelTeamAvatar::teamChoiceEntries(0);
    Value spare = Value::null();
    for (std::size_t i = 0; i < entries.length(); ++i)
        if (entries[i]["id"].toString() == "A_1001_3|4") spare = entries[i];
    // Lifts the limit out of the way, so that leadership cannot be the reason for a refusal.
    GlobalData::s_tempUserLS = 1000;
    ASSERT_TRUE(ItemAvatarForTeam::choose(spare));
    EXPECT_EQ(GlobalData::s_userData()["team"][std::size_t{0}][std::size_t{3}].toString(), "A_1001_3|4");
    // The order matters: the strip's update is announced before the member change, and both carry
    // the slot and the new hero.
    EXPECT_EQ(events, (std::vector<std::string>{"update_team_dn_change_only 3 A_1001_3|4", "change_team_member 3 A_1001_3|4"}));
    settle(30);
    // Passes when the router's slot is empty and also when it still holds a panel that is off the
    // stage.
    EXPECT_FALSE(shown<PanelTeamAvatar>("mPanelTeamAvatar") && shown<PanelTeamAvatar>("mPanelTeamAvatar")->stage())
        << "the choice closed";
}

// ---- The team editor ----

TEST_F(TeamScreens, EditorSelectionTable) {
    // Slots: 0 leader, 1 and 2 heroes, 3 empty unlocked, 4 locked (level 12: slot 4 opens at 15).
    player(12, R"([["A_1001_3|1", "A_2001_3|2", "A_3001_4|3", null, null]])");
    struct Case {
        const char* what;
        std::vector<int> taps;
        const char* states;
    };
    // A row's state is 1 when it is selected, 0 when the selection can be swapped with it, and -1
    // when it cannot. The leader cannot go to an empty slot, so selecting row 0 gives row 3 a -1,
    // and selecting row 3 gives row 0 one. Row 1 has no such limit and gives [0,1,0,0,-1]. Tapping
    // a row again clears the selection.
    const std::vector<Case> cases = {
        {"the leader", {0}, "[1,0,0,-1,-1]"},
        {"an empty unlocked row", {3}, "[-1,0,0,1,-1]"},
        {"a locked row", {4}, "[-1,-1,-1,-1,-1]"},
        {"the leader, then the leader again", {0, 0}, "[-1,-1,-1,-1,-1]"},
        {"three times the same row selects it again", {1, 1, 1}, "[0,1,0,0,-1]"},
        {"another row moves the selection there", {1, 2}, "[0,0,1,0,-1]"},
    };
    for (const auto& c : cases) {
        // Rows and selection start afresh for each case. A null selection means that no row was
        // tapped before.
        Value rows = PanelEditTeam::editRows();
        GlobalData::s_tempEditTeamSelect = Value::null();
        for (int tap : c.taps) {
            const Value tapped = rows[static_cast<std::size_t>(tap)];
            if (tap == 4) {
                for (std::size_t i = 0; i < rows.length(); ++i) {
                    Value row = rows[i];
                    row.set("selected", -1);
                }
            } else {
                // Takes the tap before as well as the new one, which is how a second tap on the
                // same row is told from a first.
                ItemEditTeam::selectRows(rows, tapped, GlobalData::s_tempEditTeamSelect);
            }
            // Stored after the call, so `selectRows` still sees the earlier tap. The row stays
            // stored after a tap that cleared it, and a third tap has to select it again all the
            // same.
            GlobalData::s_tempEditTeamSelect = tapped;
        }
        Value states = Value::newArray();
        for (std::size_t i = 0; i < rows.length(); ++i) states.push(rows[i]["selected"]);
        EXPECT_EQ(json(states), c.states) << c.what;
    }
}

// A screen's tutorial arrow (the pager's equipment slot, the formation's Fight) points at what the
// editor covers: the editor takes it off as it opens. A running tutorial's step is left alone.
TEST_F(TeamScreens, TheEditorTakesTheArrowOfTheScreenBeneathOffButNotATutorialsStep) {
    struct Case {
        const char* guide;
        int clears;
    };
    // With no tutorial running the arrow is taken off once. With tutorial "A" running it has to
    // stay, so the hook is not called.
    for (const Case& c : {Case{"", 1}, Case{"A", 0}}) {
        SCOPED_TRACE(std::string("tutorial '") + c.guide + "'");
        int clears = 0;
        auto& rules = com::pelvan::game::global::RuleHooks::get();
        // The hook is shared, and the replacement counts into a local of this pass, so the old one
        // is put back before the pass ends.
        const auto kept = rules.clearAnimation;
        rules.clearAnimation = [&](bool checkGuide) {
            EXPECT_TRUE(checkGuide);
            ++clears;
        };
        GlobalData::s_currentGuide = c.guide;
        screens->mCurrPanel.clear();
        showPop("panel_editteam");
        settle(2);
        EXPECT_TRUE(shown<PanelEditTeam>("mPanelEditTeam"));
        EXPECT_EQ(clears, c.clears);
        // Takes the editor off, so that the second pass builds a new one and its opening is
        // counted again.
        pops->removeChildren(0, -1, true);
        rules.clearAnimation = kept;
        GlobalData::s_currentGuide.clear();
    }
}

TEST_F(TeamScreens, EditorRowsDrawTheirButtonsAndAMoveSwapsHeroesAndSets) {
    showPop("panel_editteam");
    settle(10);
    auto editor = shown<PanelEditTeam>("mPanelEditTeam");
    ASSERT_TRUE(editor && editor->mList);
    auto rows = editor->mList->dataProvider();
    // Five rows for three heroes: empty slots have rows too.
    ASSERT_EQ(rows->length(), 5);
    // Select the leader as a tap would.
    Value all = Value::newArray();
    // Collects the list's own row objects, so a selection set through `all` is also in the list's
    // data.
    for (int i = 0; i < rows->length(); ++i) all.push(rows->getItemAt(i));
    ItemEditTeam::selectRows(all, all[std::size_t{0}], Value::null());
    GlobalData::s_tempEditTeamSelect = all[std::size_t{0}];
    // The list cannot see that a field inside an item has changed, so each row has to be reported
    // before it is drawn again.
    for (int i = 0; i < rows->length(); ++i) rows->updateItemAt(i);
    settle(2);
    EXPECT_EQ(all[std::size_t{0}]["selected"].toInt32(), 1);

    // A hero row's name and level are the game's plain labels (the level in its own colour).
    {
        // A row made on its own, outside the list, so its labels can be read without looking for
        // the list's renderers.
        auto row = std::make_shared<ItemEditTeam>();
        row->setData(com::pelvan::game::ui::screen::viewEntry(all[std::size_t{0}]));
        ASSERT_TRUE(row->_name && row->_level);
        // A plain label made the same way serves as the measure, so the check still holds if the
        // game's default size or colour changes.
        const com::pelvan::game::ui::element::ZAV_TextField plain("x", 150, 30, true);
        EXPECT_EQ(row->_name->textfield()->fontSize(), plain.textfield()->fontSize());
        EXPECT_EQ(row->_name->textfield()->color(), plain.textfield()->color());
        EXPECT_EQ(row->_level->textfield()->fontSize(), plain.textfield()->fontSize());
        EXPECT_EQ(row->_level->textfield()->color(), 0x4B2C1Bu);
    }

    // "wz" on a hero row swaps the two heroes and their sets.
    ASSERT_TRUE(ItemEditTeam::move(all[std::size_t{0}], all[std::size_t{2}], 2));
    const Value& team = GlobalData::s_userData()["team"][std::size_t{0}];
    // Slots 0 and 2 change places. Set 101 moves from 0 to 2 with the former leader, and the empty
    // set comes back to slot 0.
    EXPECT_EQ(json(team), R"(["A_3001_4|3","A_2001_3|2","A_1001_3|1",null,null])");
    EXPECT_EQ(json(GlobalData::s_userData()["as_equips"][std::size_t{2}]), R"(["101",null,null,null,null,null])");
    EXPECT_EQ(json(GlobalData::s_userData()["as_equips"][std::size_t{0}]), R"([null,null,null,null,null,null])");
    settle(2);
    // The provider is fetched again, because after a move the rows are built anew from the team.
    rows = editor->mList->dataProvider();
    EXPECT_EQ(rows->getItemAt(0)["id"].toString(), "A_3001_4|3") << "the rows were rebuilt from the team";
    // The move ends the selection, so no row keeps a state from before it.
    EXPECT_EQ(rows->getItemAt(0)["selected"].toInt32(), -1);

    // "wz" on an empty row moves the selected hero there; its slot becomes empty.
    GlobalData::s_tempEditTeamSelect = rows->getItemAt(1);
    ASSERT_TRUE(ItemEditTeam::move(rows->getItemAt(1), rows->getItemAt(3), 3));
    // Slot 1 becomes null and the others keep their places: the team is not closed up after a move
    // to an empty slot.
    EXPECT_EQ(json(GlobalData::s_userData()["team"][std::size_t{0}]), R"(["A_3001_4|3",null,"A_1001_3|1","A_2001_3|2",null])");
}

// ---- Another player's team ----

TEST_F(TeamScreens, RivalViewShowsTheRivalsTeamAndIgnoresThePlayersOwnEvents) {
    struct Case {
        const char* what;
        const char* rival;
        const char* firstId;
        bool stats;
    };
    // The first rival has no `data`, so the view has to turn to `data_base`, whose first entry is
    // long enough to carry stats. The robot's entry has three elements and no stats.
    const std::vector<Case> cases = {
        {"data null, data_base set", R"({"name": "Kest", "lv": 20, "data": null,
            "data_base": [["A_2001_3", 10, 2, 10, 5, 0, 0, 1, 0, 0, 0, 0], ["A_1001_3", 8, 1]]})", "A_2001_3", true},
        {"a robot's entry of three elements", R"({"name": "Robot", "lv": 5, "data": [["A_3001_4", 4, 1]]})", "A_3001_4", false},
    };
    for (const auto& c : cases) {
        GlobalData::s_pvp_rival = platform::Json::parse(c.rival);
        showPop("equip_fun_change_pvp");
        settle(10);
        auto view = shown<PanelTeamListInfoPVP>("mPanelEquipChangePVP");
        ASSERT_TRUE(view && view->_detailAvatar && view->TeamSet()) << c.what;
        const Value shownHero = view->_detailAvatar->data();
        EXPECT_EQ(shownHero["id"].toString(), c.firstId) << c.what;
        // Missing stats have to be undefined and not 0, so a short entry does not pass for a hero
        // with no health.
        EXPECT_EQ(shownHero["hp"].isUndefined(), !c.stats) << c.what;
        // The hero on show is also stored for the screens that open from this view, and the two
        // must not drift apart.
        EXPECT_EQ(json(GlobalData::s_tempTeamSelect_Other), json(shownHero)) << c.what;
        // The strip's first tile is the rival's first hero, an object the tile can draw.
        const Value tile = view->TeamSet()->mList->dataProvider()->getItemAt(0);
        EXPECT_TRUE(tile.isObject()) << c.what;
        EXPECT_EQ(tile["id"].toString(), c.firstId) << c.what;
        // The player's own team events leave the view as it was.
        const std::string before = json(view->_detailAvatar->data());
        GlobalData::s_tempTeamSelect = platform::Json::parse(R"({"id": "A_1001_3|1", "indexID_s": 0})");
        // These four events concern the player's own team and carry one of his heroes, so a view
        // that listened to them would change its text.
        for (const char* type : {"change_team_member", "update_team_avatar_list", "update_avatar_starup", "update_panelequip"})
            GlobalData::s_mEventDispatcher->dispatchEventWith(type, false, GlobalData::s_tempTeamSelect);
        EXPECT_EQ(json(view->_detailAvatar->data()), before) << c.what;
        // Closes the view before the next rival is set, so that the next case builds a new one.
        view->onCLOSE_PANEL_SELF(nullptr);
        settle(30);
    }
}

// A ranking row whose team the view cannot read (its heroes written as objects): the player is told
// so, and the view goes at once, leaving no empty "Team" frame behind the notice.
TEST_F(TeamScreens, RivalViewOfATeamThatCannotBeReadLeavesNoFrameBehind) {
    std::shared_ptr<com::pelvan::game::ui::panel::PanelPop> notice;
    // Replaces the recording factory of the set-up with one that also builds the notice, since
    // this test draws it. `TearDown` removes it again.
    GlobalFunction::s_alertFactory = [&](const std::string& title, const std::string& info,
                                         std::optional<com::pelvan::game::ui::panel::AlertButtonGroup> group) {
        alerts.push_back(info);
        notice = std::make_shared<com::pelvan::game::ui::panel::PanelPop>(title, info, std::move(group), 370);
        return notice;
    };
    GlobalData::s_pvp_rival =
        platform::Json::parse(R"({"name": "Kest", "lv": 20, "data": [{"aid": "A_1001_3", "lv": 24, "star": 3}]})");
    showPop("equip_fun_change_pvp");
    settle(10);
    // Exactly one notice: the unreadable team must not be reported twice while the view is built
    // and taken down.
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_NE(alerts[0].find("not be read"), std::string::npos) << alerts[0];
    const auto view = shown<PanelTeamListInfoPVP>("mPanelEquipChangePVP");
    // Either the slot is empty or the panel in it is off the stage.
    EXPECT_FALSE(view && view->stage()) << "the view is gone";
    // Also catches a frame that stayed on the layer after the router had let go of the view.
    EXPECT_EQ(pops->numChildren(), 0) << "nothing of it left on the pop-up layer";
    // The notice over what was there before, at the stage's scale.
    ASSERT_TRUE(notice);
    // A layer of its own on top of the root, so the check that `pops` is empty is not mixed up
    // with the notice.
    auto layer = std::make_shared<engine::display::Sprite>();
    layer->setScaleX(0.5);
    layer->setScaleY(0.5);
    gpu.root().addChild(layer);
    layer->addChild(notice);
    settle(30);
    // The size is known once the notice has settled, so it is centred after that. Rounding keeps
    // it on whole points: a width of 501 gives 69.5 and so 70.
    notice->setX(std::round((640 - notice->width()) / 2));
    notice->setY(std::round((960 - notice->height()) / 2));
    settle(2);
    compareFrame("com/rival-team-unreadable.png");
    layer->removeFromParent(true);
}

TEST_F(TeamScreens, RivalViewDNEntryThenHeroTap) {
    GlobalData::s_pvp_rival = platform::Json::parse(R"({"name": "Kest", "lv": 20,
        "data": [["A_2001_3", 10, 2], ["A_1001_3", 8, 1], null, null, null]})");
    showPop("equip_fun_change_pvp");
    settle(10);
    auto view = shown<PanelTeamListInfoPVP>("mPanelEquipChangePVP");
    ASSERT_TRUE(view);
    // Sends what a tap on the strip's DN button announces. The type in the data tells the view
    // which kind of page is wanted.
    const auto dn = [&] { GlobalData::s_mEventDispatcher->dispatchEventWith("update_team_dn_change", false,
                                                                             Value::newObject({{"type", "show_type_dn"}})); };
    dn();
    ASSERT_TRUE(view->mPanelCenterDNTeam);
    // Kept as a plain pointer for comparing identity: the second DN event has to leave the same
    // object in place.
    const auto* page = view->mPanelCenterDNTeam.get();
    EXPECT_FALSE(view->_detailAvatar->visible());
    EXPECT_EQ(page->x(), 30);
    EXPECT_EQ(page->y(), 180);
    EXPECT_DOUBLE_EQ(page->scaleX(), 0.92);
    dn();
    EXPECT_EQ(view->mPanelCenterDNTeam.get(), page) << "a second DN tap builds nothing again";
    // A hero tap right after: only "update_team_dn_change" with the hero's type.
    GlobalData::s_mEventDispatcher->dispatchEventWith("update_team_dn_change", false,
                                                       Value::newObject({{"type", "show_type_dynamic"}}));
    // The type alone brings the hero card back. It names no hero, so the card keeps the one it
    // had.
    EXPECT_FALSE(view->mPanelCenterDNTeam);
    EXPECT_TRUE(view->_detailAvatar->visible());
    EXPECT_EQ(view->_detailAvatar->data()["id"].toString(), "A_2001_3") << "still the hero shown before";
    // The next hero tap binds the tapped hero.
    Value entry = platform::Json::parse(R"(["A_1001_3", 8, 1])");
    // A rival's hero is an array that also carries named fields, so the tapped entry gets the
    // fields that the strip would add to it.
    entry.set("id", "A_1001_3");
    entry.set("lv", 8);
    entry.set("slv", 1);
    entry.set("indexID_s", 1);
    entry.set("index", 1);
    entry.set("type", "show_type_dynamic");
    // Binding a hero has its own event, apart from the change of page above, and the view takes
    // the hero from its data.
    GlobalData::s_mEventDispatcher->dispatchEventWith("change_team_member_other", true, entry);
    EXPECT_EQ(view->_detailAvatar->data()["id"].toString(), "A_1001_3");
}

// ---- The records ----

TEST_F(TeamScreens, NoTeamScreenWritesThePlayersHeroRecords) {
    // Taken as text, so a later write into the same record cannot change what it is compared with.
    const std::string before = json(GlobalData::s_userData()["avatars"]);
    GlobalData::s_pvp_rival = platform::Json::parse(R"({"name": "Kest", "lv": 20, "data": [["A_2001_3", 10, 2]]})");
    struct Open {
        const char* id;
        Value data;
    };
    for (const auto& open : std::vector<Open>{{"equip_fun_change", Value::null()},
                                               {"panel_team_avatar", Value::null()},
                                               {"panel_editteam", Value::null()},
                                               {"equip_fun_change_pvp", Value::null()}}) {
        // Set anew before each opening, since a screen may change the selection.
        GlobalData::s_tempTeamSelect = platform::Json::parse(R"({"id": "A_2001_3|2", "indexID_s": 1, "index": 1})");
        showPop(open.id, open.data);
        settle(10);
        // The event makes listening screens refresh, so the comparison covers a refresh as well as
        // the opening.
        GlobalData::s_mEventDispatcher->dispatchEventWith("update_equip_list_data");
        settle(5);
        EXPECT_EQ(json(GlobalData::s_userData()["avatars"]), before) << open.id;
    }
}

}  // namespace

namespace {

// Every team screen leaves the bus when it goes, whether it leaves the stage first or is disposed
// first; a page turn still running when the pager goes does nothing when its tween ends.
TEST_F(TeamScreens, EachScreenHearsNothingOnceGoneInEitherOrder) {
    GlobalData::s_pvp_rival = platform::Json::parse(R"({"name": "Kest", "lv": 20, "data": [["A_2001_3", 10, 2]]})");
    const std::vector<std::pair<const char*, const char*>> screensAndSlots = {
        {"equip_fun_change", "mPanelTeamList"},
        {"panel_team_avatar", "mPanelTeamAvatar"},
        {"panel_editteam", "mPanelEditTeam"},
        {"equip_fun_change_pvp", "mPanelEquipChangePVP"},
    };
    // Goes through the events of the team screens together, so each screen also gets those that
    // are meant for the others.
    const char* events[] = {"update_team_dn_change", "update_team_dn_change_only", "update_avatar_foster",
                            "update_equip_list_data", "update_avatar_starup", "change_team_member",
                            "update_panelequip", "change_team_member_lock", "panel_detailall_close",
                            "change_team_member_other", "update_team_avatar_list"};
    // Disposal and removal can come in either order in the game, and each order has to end the
    // listening by itself.
    for (const bool disposeFirst : {false, true}) {
        for (const auto& [id, slot] : screensAndSlots) {
            GlobalData::s_tempTeamSelect = platform::Json::parse(R"({"id": "A_2001_3|2", "indexID_s": 1, "index": 1})");
            screens->mCurrPanel.clear();
            showPop(id);
            settle(10);
            auto panel = router()->slot(slot);
            ASSERT_TRUE(panel) << id;
            // Only the pager has a turn that can be under way. Five frames after the swipe it is
            // still running, so its end falls after the pager has gone.
            if (auto* pager = dynamic_cast<PanelTeamListInfo*>(panel.get())) {
                swipe(*pager, -200, 0);   // a page turn under way
                settle(5);
            }
            // The removal is told not to dispose, so that `dispose()` is called once by this test
            // and at the place under trial.
            if (disposeFirst) {
                panel->dispose();
                panel->removeFromParent(false);
            } else {
                panel->removeFromParent(false);
                panel->dispose();
            }
            // `panel` still keeps the object alive, so a listener left behind would run on a
            // screen that has been taken down. The data has a type, an id and a slot, enough for a
            // handler to act on.
            for (const char* type : events)
                GlobalData::s_mEventDispatcher->dispatchEventWith(
                    type, false, Value::newObject({{"type", "show_type_team"}, {"id", "A_2001_3|2"}, {"indexID_s", 1}}));
            settle(40);   // the turn's tween ends
            // There is no value to compare: the pass succeeds when the events and the end of the
            // tween go by without a crash.
            SUCCEED() << id << (disposeFirst ? " disposed first" : " removed first");
        }
    }
    // The pager was opened and taken down in both orders, and neither may leave its flag set.
    EXPECT_FALSE(PanelTeamListInfo::isTeamListInfo());
}

}  // namespace
