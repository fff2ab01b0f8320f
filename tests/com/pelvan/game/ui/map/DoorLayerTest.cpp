// The versus doors: timing by kind of fight, the power panel and first-move sign, the scene swap
// on the root screen, the heroes' reset and walk-in, and clearing.

#include <gtest/gtest.h>

#include <cmath>

#include "HudFixture.h"
#include "engine/support/RecordingEngine.h"
#include "com/pelvan/game/Game.h"
#include "com/pelvan/game/GameHooks.h"
#include "com/pelvan/game/ui/element/ZAV_Button.h"
#include "engine/display/Image.h"
#include "engine/display/MovieClip.h"
#include "engine/text/TextField.h"

namespace {

using namespace hudtest;
using com::pelvan::game::Game;

// The drawing context comes before the fixture's pictures.
struct Context {
    zavtest::RecordingEngine gpu;
};

// The order of the bases matters: they are built from left to right and destroyed in reverse, so
// the drawing context exists before the HudFixture and outlives it.
class DoorLayerTest : public ::testing::Test, public Context, public HudFixture {
protected:
    void SetUp() override {
        // An empty hook, so the tests do not depend on any effect of switching auto play.
        com::pelvan::game::GameHooks::get().setAuto = [](bool) {};
        root = std::make_shared<Game>();
        GlobalData::s_mGameClassObject = root;
        // Four children give the scene swap something to keep or remove.
        for (int i = 0; i < 4; ++i) root->addChild(std::make_shared<engine::display::Sprite>());
    }
    void TearDown() override {
        map.reset();
        scene->clear();
        // Releases the global's hold on the root; the fixture's own pointer lasts until the
        // fixture is destroyed.
        GlobalData::s_mGameClassObject.reset();
    }
    // A battle of one lane (no heroes: their figures are not what these tests look at); an arena fight
    // when `re` is set.
    void fight(Value re = Value::null(), int firstTeam = 1) {
        // Read before the reply is moved into the map below.
        GlobalData::s_combatType = re.toBoolean() ? 1 : 0;
        battle(stage(1));
        // The map comes from battle(), so its reply and first team can only be set after that
        // call.
        map->re = std::move(re);
        map->firstTeam = firstTeam;
    }
    DoorLayer& doors() { return *scene->doorLayer; }
    // Battle time from the last doorClose, in frames of 1/16 s, up to the last frame at or before `t`.
    void runTo(double t) {
        // 1/16 has an exact binary form, so `now` gathers no rounding error, and 1e-9 covers the
        // rounding in `t`. With t = 1.95 it stops after 31 frames, at 1.9375.
        while (now + 0.0625 <= t + 1e-9) {
            frame(0.0625);
            now += 0.0625;
        }
    }
    // Restarts the count together with the doors. A test that calls doorClose() itself leaves
    // `now` as it was and must use run() instead of runTo().
    void closeDoors() {
        now = 0;
        scene->doorClose();
    }
    double now = 0;
    bool attached() { return doors().parent() == root.get(); }

    std::shared_ptr<Game> root;
};

Value arenaReply() {
    // One power is text and the other a number, so both forms a reply can hold are read.
    return Value::newObject({{"data", Value::newObject({{"my_pr_power", "123456"}, {"pr_power", 98765}})}});
}

TEST_F(DoorLayerTest, StageAndArenaFightsHoldTheirOwnTimes) {
    struct Case {
        const char* what;
        Value re;
        double opening;   // from doorClose: 0.5 closing + the time to opening
        bool panel;
    };
    for (const Case& c : {Case{"stage", Value::null(), 0.5 + 1.47, false}, Case{"arena", arenaReply(), 0.5 + 1.97, true}}) {
        fight(c.re);
        closeDoors();
        EXPECT_TRUE(attached()) << c.what;
        EXPECT_EQ(root->getChildIndex(scene->doorLayer.get()), root->numChildren() - 1) << "on top of the root";
        // The map layer takes no touches once the doors start to close.
        EXPECT_FALSE(scene->mgLayer->touchable());
        runTo(0.5);
        // Closed, each door stands 35 px further towards its own screen edge than half its height
        // would put it: a door 500 px high has door2 at 250 - 35 = 215, and door1 mirrors that
        // from the bottom.
        const double closedY = doors().door1->y();
        EXPECT_DOUBLE_EQ(closedY, Position::SCREEN_HEIGHT - doors().door1->height() / 2 + 35);
        EXPECT_DOUBLE_EQ(doors().door2->y(), doors().door2->height() / 2 - 35);
        // The panel and the first-move sign belong to fights with a reply; a stage fight shows
        // neither.
        EXPECT_EQ(static_cast<bool>(doors().powerPanel()), c.panel) << c.what;
        EXPECT_EQ(static_cast<bool>(doors().firstSign), c.panel) << c.what;
        // Still closed just before the opening time, moving just after it, gone 0.5 s later.
        runTo(c.opening - 0.02);
        EXPECT_DOUBLE_EQ(doors().door1->y(), closedY) << c.what;
        runTo(c.opening + 0.1);
        // A growing y means that door1, the lower door, leaves downwards.
        EXPECT_GT(doors().door1->y(), closedY) << c.what;
        runTo(c.opening + 0.5 - 0.02);
        EXPECT_TRUE(attached()) << c.what;
        // For the stage fight the doors are due to go at 1.97 + 0.5 = 2.47. The check before this
        // one sees the frame at 2.4375 and this one the frame at 2.5, so they lie on either side
        // of it.
        runTo(c.opening + 0.5 + 0.04);
        EXPECT_FALSE(attached()) << c.what;
        EXPECT_FALSE(doors().door1);
        EXPECT_EQ(doors().numChildren(), 0) << c.what;
        map.reset();
        scene->clear();
    }
}

TEST_F(DoorLayerTest, ThePowerPanelShowsBothPowersAndTheFirstMoverAboveItsRow) {
    for (int firstTeam : {1, 2}) {
        fight(arenaReply(), firstTeam);
        scene->doorClose();
        run(0.5);
        // The two rows lie 126 px below and above the middle of the screen, one's own power in the
        // lower one.
        const double myY = Position::SCREEN_HEIGHT / 2.0 + 126;
        const double othersY = Position::SCREEN_HEIGHT / 2.0 - 126;
        ASSERT_TRUE(doors().myPowerBg && doors().othersPowerBg);
        EXPECT_DOUBLE_EQ(doors().myPowerBg->y(), myY);
        EXPECT_DOUBLE_EQ(doors().othersPowerBg->y(), othersY);
        EXPECT_DOUBLE_EQ(doors().myPowerBg->x(), 300 / 2 + 10);
        // Large powers are shown in units of ten thousand: 123456 is 12.3456 of them and shows as
        // 12w. The other power, 98765, is still written in full.
        EXPECT_EQ(doors().myPower->text(), "12w");
        EXPECT_EQ(doors().othersPower->text(), "98765");
        // The mask drops the bits above the 24-bit colour before comparing.
        EXPECT_EQ(doors().myPower->color() & 0xFFFFFF, 0xFF9900u);
        EXPECT_DOUBLE_EQ(doors().myPowerShadow->y(), doors().myPower->y() + 5);
        const auto sign = doors().firstSign;
        // The sign sits 8 px above the row of the team that moves first, and starts invisible.
        EXPECT_DOUBLE_EQ(sign->y(), (firstTeam == 1 ? myY : othersY) - 8) << firstTeam;
        EXPECT_DOUBLE_EQ(sign->alpha(), 0);
        run(0.6 + 0.15);
        EXPECT_DOUBLE_EQ(sign->x(), Position::SCREEN_WIDTH - 80) << "above the right of the row";
        EXPECT_DOUBLE_EQ(sign->alpha(), 1);
        // The panel fades out at 0.15 + hold and is gone after.
        run(0.15 + 1.7 + 0.15 - 0.75 + 0.0625);
        // The run above ends 2.0625 s after the doors closed: 0.75 s had passed already, and
        // 1.3125 s bring it one frame beyond 0.15 + 1.7 + 0.15 = 2.
        EXPECT_FALSE(doors().powerPanel());
        map.reset();
        scene->clear();
    }
}

TEST_F(DoorLayerTest, APowerTheReplyLeavesOutShowsZero) {
    struct Case {
        const char* what;
        Value data;
        const char* mine;
        const char* others;
    };
    for (const Case& c : {Case{"neither", Value::newObject(), "0", "0"},
                          Case{"only mine", Value::newObject({{"my_pr_power", 5210}}), "5210", "0"},
                          Case{"no number", Value::newObject({{"my_pr_power", "many"}, {"pr_power", Value::null()}}), "0", "0"}}) {
        // The reply object counts as true even when its data is empty, so all three cases are
        // arena fights and get the panel. A missing key, a null and text that is no number all
        // read as 0.
        fight(Value::newObject({{"data", c.data}}), 1);
        scene->doorClose();
        run(0.5);
        ASSERT_TRUE(doors().myPower && doors().othersPower) << c.what;
        EXPECT_EQ(doors().myPower->text(), c.mine) << c.what;
        EXPECT_EQ(doors().othersPower->text(), c.others) << c.what;
        map.reset();
        scene->clear();
    }
}

TEST_F(DoorLayerTest, TheSwapKeepsOneOrTwoRootChildrenOrNoneWithTheFightTestSwitch) {
    struct Case {
        const char* what;
        Value re;
        bool fightTest;
        int kept;   // of the four the root had
    };
    for (const Case& c : {Case{"no reply", Value::null(), false, 2}, Case{"reply", arenaReply(), false, 1},
                          Case{"fight test", arenaReply(), true, 4}}) {
        // Clears what SetUp or the case before left on the root, so the indexes below start at 0.
        root->removeChildren(0, -1, false);
        // Holds the sprites, so their parent can still be asked after the swap has taken them off
        // the root.
        std::vector<std::shared_ptr<engine::display::Sprite>> before;
        for (int i = 0; i < 4; ++i) {
            before.push_back(std::make_shared<engine::display::Sprite>());
            root->addChild(before.back());
        }
        // Set before the fight starts and put back at the end of the case, as the switch is
        // global.
        MainConfig::s_isFightTest = c.fightTest;
        fight(c.re);
        scene->doorClose();
        // The four sprites and the doors: nothing is swapped while the doors are closing.
        ASSERT_EQ(root->numChildren(), 5);
        run(0.5 + 0.1875);
        // The first children are the ones that stay: with two kept, 0 and 1 remain and 2 and 3 are
        // gone.
        for (int i = 0; i < 4; ++i) EXPECT_EQ(before[static_cast<std::size_t>(i)]->parent() == root.get(), i < c.kept) << c.what << " child " << i;
        if (!c.fightTest) {
            ASSERT_EQ(root->numChildren(), c.kept + 2) << c.what;
            EXPECT_EQ(root->getChildAt(c.kept), scene->mapStage);
            EXPECT_EQ(root->getChildAt(c.kept + 1), scene->doorLayer) << "the doors stay on top";
        }
        EXPECT_TRUE(scene->uiLayer->m_sprFg->visible()) << c.what;
        map.reset();
        scene->clear();
        MainConfig::s_isFightTest = false;
    }
}

TEST_F(DoorLayerTest, TheSwapShowsTheAutoButtonUnlessARandomHeroComes) {
    for (const bool random : {false, true}) {
        fight(random ? Value::newObject({{"data", Value::newObject({{"random_av", 1}})}}) : arenaReply());
        // The button is static, so each case puts in a new one. It starts hidden, so a visible
        // button can only come from the swap.
        UiLayer::btnToAuto = std::make_shared<com::pelvan::game::ui::element::ZAV_Button>("", "UI_btn_enterGame_0_0000", true, false);
        UiLayer::btnToAuto->setVisible(false);
        // Called directly, without closing the doors first: the swap does not need the sequence
        // around it.
        doors().swapMap(0);
        EXPECT_EQ(UiLayer::btnToAuto->visible(), !random);
        EXPECT_TRUE(scene->mapStage->parent() == root.get());
        map.reset();
        scene->clear();
    }
}

TEST_F(DoorLayerTest, ClearingIsHarmlessAtAnyTimeAndCancelsTheSequence) {
    // Clearing twice before any door was made must do nothing.
    doors().clearDoor();
    doors().clearDoor();
    doors().doorOpen();   // no doors: only the sound
    fight();
    scene->doorClose();
    // Half of the closing time, so the first sequence is cut off in the middle of its movement.
    run(0.25);
    scene->doorClose();   // a second sequence replaces the first
    // One pair of doors and not two: the second call removed the first pair.
    EXPECT_EQ(doors().numChildren(), 2);
    run(0.6);
    EXPECT_TRUE(doors().doorFg);
    scene->clear();
    EXPECT_FALSE(attached());
    EXPECT_EQ(doors().numChildren(), 0);
    EXPECT_FALSE(doors().doorFg);
    // Longer than the 2.47 s a whole stage sequence takes, so a step left on the clock would have
    // run by now.
    run(3);
    EXPECT_FALSE(attached()) << "nothing of the cancelled sequence runs on";
}

}  // namespace
