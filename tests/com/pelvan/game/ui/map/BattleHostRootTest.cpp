// What the game's battle host does to the root screen: the touch lock while the versus doors close
// (one token among the game's others, ended by the battle's start or by the scene's clear), and the
// battle scene shown alone over the root's background for a logged combat's replay.
#include <gtest/gtest.h>

#include <memory>

#include "SceneFixture.h"
#include "com/pelvan/game/Game.h"
#include "com/pelvan/game/GameBattleHost.h"
#include "com/pelvan/game/ui/map/BaseLayer.h"
#include "com/pelvan/game/ui/shape/TouchLock.h"
#include "engine/display/Quad.h"
#include "engine/display/Sprite.h"
#include "engine/support/RecordingEngine.h"

using namespace scenetest;
using com::pelvan::game::GameBattleHost;
using com::pelvan::game::ui::shape::TouchLock;

namespace {

class BattleHostRootTest : public ::testing::Test {
protected:
    void SetUp() override {
        root = std::make_shared<com::pelvan::game::Game>();
        root->removeChildren(0, -1, true);
        background = std::make_shared<engine::display::Quad>(640, 960, 0x2E5A3A);
        root->addChild(background);
        GlobalData::s_mGameClassObject = root;
    }
    void TearDown() override {
        host().setTouchable(true);
        GlobalData::s_mGameClassObject.reset();
    }
    static GameBattleHost& host() { return GameBattleHost::instance(); }

    zavtest::RecordingEngine gpu;
    SceneFixture s;
    std::shared_ptr<com::pelvan::game::Game> root;
    std::shared_ptr<engine::display::Quad> background;
};

TEST_F(BattleHostRootTest, TheDoorsLockTouchesUntilTheyGiveTheirTokenBack) {
    ASSERT_TRUE(root->touchable());
    host().setTouchable(false);
    EXPECT_FALSE(root->touchable());
    EXPECT_EQ(TouchLock::heldCount(), 1u);
    host().setTouchable(false);   // asked twice: still one token
    EXPECT_EQ(TouchLock::heldCount(), 1u);
    host().setTouchable(true);
    EXPECT_TRUE(root->touchable());
    EXPECT_EQ(TouchLock::heldCount(), 0u);
    host().setTouchable(true);   // nothing held: nothing given back
    EXPECT_EQ(TouchLock::heldCount(), 0u);
}

// A screen's own lock outlives the doors: the fight's start does not free the game under it, and
// the doors keep it locked after the screen lets go.
TEST_F(BattleHostRootTest, AnotherLockKeepsTheRootLockedWhateverTheDoorsDo) {
    {
        TouchLock screen;
        screen.take();
        host().setTouchable(false);
        host().setTouchable(true);
        EXPECT_FALSE(root->touchable());
        host().setTouchable(false);
    }
    EXPECT_FALSE(root->touchable()) << "the doors still hold theirs";
    host().setTouchable(true);
    EXPECT_TRUE(root->touchable());
}

// A battle torn down while its doors close (left, or logged out) gives the game its touches back.
TEST_F(BattleHostRootTest, TheScenesClearEndsTheDoorsLock) {
    GameMap::setHost(&host());
    host().setTouchable(false);
    ASSERT_FALSE(root->touchable());
    s.scene->clear();
    EXPECT_TRUE(root->touchable());
    EXPECT_EQ(TouchLock::heldCount(), 0u);
    GameMap::setHost(&s.host);
}

TEST_F(BattleHostRootTest, TheBattleSceneIsShownAloneOverTheBackground) {
    auto screens = std::make_shared<engine::display::Sprite>();
    screens->addChild(std::make_shared<engine::display::Quad>(10, 10));
    auto bars = std::make_shared<engine::display::Sprite>();
    root->addChild(screens);
    root->addChild(bars);
    host().showBattleScene();
    ASSERT_EQ(root->numChildren(), 2);
    EXPECT_EQ(root->getChildAt(0), background);
    EXPECT_EQ(root->getChildAt(1), s.scene->mapStage);
    // The layers are off the root, kept for the way back.
    EXPECT_EQ(screens->parent(), nullptr);
    EXPECT_EQ(bars->parent(), nullptr);
    EXPECT_EQ(screens->numChildren(), 1) << "not disposed: its screen is still in it";
    // Shown again (a second logged combat): still one scene over the background.
    host().showBattleScene();
    ASSERT_EQ(root->numChildren(), 2);
    EXPECT_EQ(root->getChildAt(1), s.scene->mapStage);
}

TEST_F(BattleHostRootTest, WithoutARootNothingIsShownOrLocked) {
    GlobalData::s_mGameClassObject.reset();
    host().showBattleScene();
    EXPECT_EQ(s.scene->mapStage->parent(), nullptr);
    host().setTouchable(false);
    host().setTouchable(true);
    EXPECT_EQ(TouchLock::heldCount(), 0u);
}

}  // namespace
