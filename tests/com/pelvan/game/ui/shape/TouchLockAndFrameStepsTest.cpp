// The game-wide touch lock (the root is touchable exactly while no lock is held; a lock ends with
// its owner, and releasing twice or releasing a moved-from lock frees nobody else's) and the
// frame-counted steps (counted in enter-frame events whatever their time, only while the step's
// condition holds; dropped steps never run; nothing runs once the screen left the stage).
#include <gtest/gtest.h>

#include <memory>
#include <utility>

#include "com/pelvan/game/Game.h"
#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/ui/screen/PanelBase.h"
#include "com/pelvan/game/ui/shape/FrameSteps.h"
#include "com/pelvan/game/ui/shape/TouchLock.h"
#include "engine/display/Sprite.h"
#include "engine/events/EnterFrameEvent.h"

namespace {

using com::pelvan::game::global::GlobalData;
namespace shape = com::pelvan::game::ui::shape;

struct TouchLocks : testing::Test {
    std::shared_ptr<com::pelvan::game::Game> game = std::make_shared<com::pelvan::game::Game>();
    TouchLocks() { GlobalData::s_mGameClassObject = game; }
    ~TouchLocks() override { GlobalData::s_mGameClassObject.reset(); }
};

TEST_F(TouchLocks, TheRootIsTouchableExactlyWhileNoLockIsHeld) {
    auto first = std::make_unique<shape::TouchLock>();
    shape::TouchLock second;
    first->take();
    first->take();   // twice: still one lock
    second.take();
    EXPECT_EQ(shape::TouchLock::heldCount(), 2u);
    EXPECT_FALSE(game->touchable());
    second.release();
    second.release();   // a second release frees nobody else's lock
    EXPECT_FALSE(game->touchable());
    shape::TouchLock moved = std::move(*first);
    first.reset();   // the moved-from lock holds nothing
    EXPECT_FALSE(game->touchable());
    EXPECT_TRUE(moved.held());
    {
        shape::TouchLock gone = std::move(moved);
    }   // ends with its owner
    EXPECT_TRUE(game->touchable());
    EXPECT_EQ(shape::TouchLock::heldCount(), 0u);
}

TEST_F(TouchLocks, SettlingPutsBackWhatTheLocksSay) {
    shape::TouchLock lock;
    lock.take();
    game->setTouchable(true);   // somebody set it by hand
    shape::TouchLock::settle();
    EXPECT_FALSE(game->touchable());
    lock.release();
    game->setTouchable(false);
    shape::TouchLock::settle();
    EXPECT_TRUE(game->touchable());
}

struct Panel : com::pelvan::game::ui::screen::PanelBase {};

void frame(engine::display::DisplayObject& target, double seconds) {
    engine::events::EnterFrameEvent event(engine::events::EnterFrameEvent::ENTER_FRAME, seconds);
    target.dispatchEvent(&event);
}

TEST(FrameSteps, StepsCountFramesWhileTheirConditionHoldsWhateverTheFramesTime) {
    auto stageRoot = std::make_shared<engine::display::Sprite>();
    auto panel = std::make_shared<Panel>();
    stageRoot->addChild(panel);
    shape::FrameSteps steps(*panel);
    int plain = 0, gated = 0, dropped = 0;
    bool open = false;
    steps.afterFrames(3, [&] { ++plain; });
    steps.afterFrames(2, [&] { ++gated; }, [&] { return open; });
    const auto id = steps.afterFrames(1, [&] { ++dropped; });
    steps.cancel(id);
    frame(*panel, 5.0);   // a long frame counts once
    frame(*panel, 0.001);
    EXPECT_EQ(plain, 0);
    frame(*panel, 0.016);
    EXPECT_EQ(plain, 1);
    EXPECT_EQ(gated, 0) << "the gate was shut";
    open = true;
    frame(*panel, 0.016);
    EXPECT_EQ(gated, 0);
    frame(*panel, 0.016);
    EXPECT_EQ(gated, 1);
    EXPECT_EQ(dropped, 0);
    EXPECT_EQ(steps.pendingCount(), 0u);
    EXPECT_EQ(plain, 1) << "a step runs once";
}

TEST(FrameSteps, NothingRunsOnceTheScreenLeftTheStage) {
    auto stageRoot = std::make_shared<engine::display::Sprite>();
    auto panel = std::make_shared<Panel>();
    stageRoot->addChild(panel);
    shape::FrameSteps steps(*panel);
    int ran = 0;
    steps.afterFrames(1, [&] { ++ran; });
    auto target = std::make_shared<engine::display::Sprite>();
    steps.tween(platform::Value(target), 0.5, "linear", {{"alpha", 0}}, [&] { ++ran; });
    panel->subscriptions().clear();   // what leaving the stage does to a panel's subscriptions
    frame(*panel, 1.0);
    EXPECT_EQ(ran, 0);
}

}  // namespace
