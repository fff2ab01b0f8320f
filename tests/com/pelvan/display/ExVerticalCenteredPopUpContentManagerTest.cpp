// The game's pop-up manager behind the root's queue: award pop-ups and their tap delay, touches
// that move the waiting list on, outside touches, the back key, the two play flags, modal and
// non-modal openings and centring on a resize.
#include "com/pelvan/display/PopUpQueueFixture.h"

#include "com/pelvan/game/ui/screen/PanelPlaceholder.h"
#include "engine/events/Listener.h"
#include "engine/events/TouchEvent.h"
#include "engine/events/TouchPhase.h"
#include "platform/errors/IllegalOperationError.h"

namespace {

using namespace popupqueue;

constexpr double kOutsideX = 20, kOutsideY = 20;
constexpr double kInsideX = 320, kInsideY = 480;

TEST_F(PopUpQueueTest, TheTapThatOpensAnAwardDoesNotCloseItALaterTapAnywhereDoes) {
    auto award = dialog<TapDialog>();
    down(kInsideX, kInsideY);
    game->openPopUp(award, true);
    up(kInsideX, kInsideY);   // ends 16 ms after the opening
    EXPECT_EQ(shown(), award);
    down(kOutsideX, kOutsideY);
    frame(752);
    up(kOutsideX, kOutsideY);   // ends 800 ms after the opening: not more than the delay
    EXPECT_EQ(shown(), award);
    frame(10);
    tap(kInsideX, kInsideY);   // on the pop-up itself, after the delay
    EXPECT_EQ(shown(), nullptr);
}

TEST_F(PopUpQueueTest, TwoWaitingAwardsFollowEachOtherWithTheDelayEachTime) {
    auto first = dialog<TapDialog>();
    auto second = dialog<TapDialog>();
    auto third = dialog<TapDialog>();
    game->openPopUp(first, true);
    game->openPopUp(second, true);
    game->openPopUp(third, true);
    ASSERT_EQ(game->mlist.size(), 2u);
    frame(900);
    tap(kOutsideX, kOutsideY);
    EXPECT_EQ(shown(), second);
    tap(kOutsideX, kOutsideY);   // within 800 ms of the tap that opened it
    EXPECT_EQ(shown(), second);
    frame(900);
    tap(kOutsideX, kOutsideY);
    EXPECT_EQ(shown(), third);
    EXPECT_TRUE(game->mlist.empty());
}

TEST_F(PopUpQueueTest, ATipWithADialogWaitingIsReplacedWhenTheFirstTouchEnds) {
    auto tip = dialog();
    auto waiting = dialog();
    game->openPopUp(tip, true);
    game->openPopUp(waiting, true);
    down(kInsideX, kInsideY);   // even on the tip
    EXPECT_EQ(shown(), tip);
    up(kInsideX, kInsideY);
    EXPECT_EQ(shown(), waiting);
    EXPECT_TRUE(game->mlist.empty());
    down(kInsideX, kInsideY);
    up(kInsideX, kInsideY);
    EXPECT_EQ(shown(), waiting);   // a touch that began inside does not close it
}

// A tap is several touch events (began, moved, ended): with dialogs waiting, each tap shows the
// next one, and none is skipped while the finger is down.
TEST_F(PopUpQueueTest, EachTapMovesTheListOnOnce) {
    auto first = dialog();
    auto middle = dialog();
    auto last = dialog();
    game->openPopUp(first, true);
    game->openPopUp(middle, true);
    game->openPopUp(last, true);
    down(kInsideX, kInsideY);
    mouse(platform::NativeEvent::Type::MouseMove, kInsideX + 5, kInsideY);
    mouse(platform::NativeEvent::Type::MouseMove, kInsideX + 10, kInsideY);
    EXPECT_EQ(shown(), first);
    up(kInsideX + 10, kInsideY);
    EXPECT_EQ(shown(), middle);
    EXPECT_EQ(game->mlist.size(), 1u);
    tap(kInsideX, kInsideY);
    EXPECT_EQ(shown(), last);
    EXPECT_TRUE(game->mlist.empty());
}

// A dialog whose button closes it through the queue as the tap ends: the tap moves the list on
// once, so the next dialog shows and none is skipped.
TEST_F(PopUpQueueTest, ATapOnADialogsOwnCloseButtonShowsTheNextDialogOnly) {
    auto first = dialog();
    auto button = engine::events::listen([this](engine::events::TouchEvent* e) {
        if (e->getTouch(rec.stage.get(), engine::events::TouchPhase::ENDED)) game->closePopUp();
    });
    first->getChildAt(0)->addEventListener(engine::events::TouchEvent::TOUCH, button);
    auto second = dialog();
    auto third = dialog();
    game->openPopUp(first, true);
    game->openPopUp(second, true);
    game->openPopUp(third, true);
    tap(kInsideX, kInsideY);
    EXPECT_EQ(shown(), second);
    EXPECT_EQ(game->mlist.size(), 1u);
}

// The router's stand-in for a class nobody registered, opened as a dialog of the queue: a tap on it
// closes it, and the dialog waiting behind it follows.
TEST_F(PopUpQueueTest, APlaceholderDialogClosesOnATap) {
    game->openPopUp(std::make_shared<com::pelvan::game::ui::screen::PanelPlaceholder>("notice", "PanelHelpNotice"), true);
    auto* placeholder = dynamic_cast<com::pelvan::game::ui::screen::PanelPlaceholder*>(shown().get());
    ASSERT_NE(placeholder, nullptr);
    EXPECT_EQ(placeholder->mPop_currID, -1);
    auto waiting = dialog();
    game->openPopUp(waiting, true);
    frame();
    const auto bounds = placeholder->getBounds(rec.stage.get());
    tap(bounds.x + bounds.width / 2, bounds.y + bounds.height / 2);
    EXPECT_EQ(shown(), waiting);
    EXPECT_TRUE(game->mlist.empty());
}

TEST_F(PopUpQueueTest, ADialogClosesOnATouchThatBeginsAndEndsOutsideIt) {
    auto info = dialog();
    game->openPopUp(info, true);
    down(kInsideX, kInsideY);
    up(kOutsideX, kOutsideY);
    EXPECT_EQ(shown(), info);
    down(kOutsideX, kOutsideY);
    up(kOutsideX, kOutsideY);
    EXPECT_EQ(shown(), nullptr);
}

TEST_F(PopUpQueueTest, TheBackKeyClosesStartsTheClocksAndShowsTheNextDialog) {
    auto first = dialog();
    auto second = dialog();
    game->openPopUp(first, true);
    game->openPopUp(second, true);
    EXPECT_FALSE(GameMapLayer::isPlay);
    key(ExVerticalCenteredPopUpContentManager::KEY_BACK);
    EXPECT_EQ(shown(), second);
    EXPECT_FALSE(GameMapLayer::isPlay);
    key(ExVerticalCenteredPopUpContentManager::KEY_ESCAPE);
    EXPECT_EQ(shown(), nullptr);
    EXPECT_TRUE(GameMapLayer::isPlay);
    EXPECT_EQ(overlayPlay.back(), true);
    EXPECT_EQ(first->parent(), nullptr);
}

TEST_F(PopUpQueueTest, CloseWithNothingShownRunsTheClocksAndDispatchesNothing) {
    GameMapLayer::isPlay = false;
    int closes = 0;
    auto onClose = engine::events::listen([&closes] { ++closes; });
    manager()->addEventListener(engine::events::Event::CLOSE, onClose);
    manager()->close();
    EXPECT_TRUE(GameMapLayer::isPlay);
    EXPECT_EQ(overlayPlay, std::vector<bool>{true});
    EXPECT_EQ(closes, 0);
    manager()->removeEventListener(engine::events::Event::CLOSE, onClose);
}

TEST_F(PopUpQueueTest, WhileTouchClosingIsOffTouchesNeitherCloseNorMoveTheList) {
    auto alert = dialog();
    auto waiting = dialog();
    game->openPopUp(alert, true);
    game->openPopUp(waiting, true);
    manager()->isRandomTouchClose = false;   // what an alert with buttons does while shown
    tap(kOutsideX, kOutsideY);
    tap(kInsideX, kInsideY);
    EXPECT_EQ(shown(), alert);
    EXPECT_EQ(game->mlist.size(), 1u);
    game->closePopUp();   // its button
    EXPECT_EQ(shown(), waiting);
}

TEST_F(PopUpQueueTest, OnlyAModalOpeningHasAnOverlay) {
    game->openPopUp(dialog(), false);
    ASSERT_EQ(popUps->added.size(), 1u);
    EXPECT_FALSE(popUps->added[0].isModal);
    EXPECT_FALSE(popUps->added[0].isCentered);
    game->closePopUp();
    game->openPopUp(dialog(), true);
    ASSERT_EQ(popUps->added.size(), 2u);
    EXPECT_TRUE(popUps->added[1].isModal);
}

TEST_F(PopUpQueueTest, AResizeCentresTheDialogAgain) {
    auto d = dialog(200, 100);
    game->openPopUp(d, true);
    EXPECT_EQ(d->x(), 220);
    EXPECT_EQ(d->y(), 430);
    resizeStage(960, 640);
    EXPECT_EQ(d->x(), 380);
    EXPECT_EQ(d->y(), 270);
}

TEST_F(PopUpQueueTest, OpeningOverAShownDialogIsRefusedAndTheClocksStayStopped) {
    game->openPopUp(dialog(), true);
    EXPECT_THROW(manager()->openOne(dialog(), true), platform::errors::IllegalOperationError);
    EXPECT_FALSE(GameMapLayer::isPlay);
    EXPECT_EQ(overlayPlay, (std::vector<bool>{true, false, false}));   // the opening's leading close, then two
}

TEST_F(PopUpQueueTest, AReplacingCloseLeavesTheListWhereAButtonCloseMovesItOn) {
    auto first = dialog();
    auto second = dialog();
    auto third = dialog();
    game->openPopUp(first, true);
    game->openPopUp(second, true);
    game->mPopUpContentManager->close();   // room for a replacement
    EXPECT_EQ(shown(), nullptr);
    ASSERT_EQ(game->mlist.size(), 1u);
    game->openPopUp(third, true);   // goes ahead of the older waiting one
    EXPECT_EQ(shown(), third);
    game->closePopUp();
    EXPECT_EQ(shown(), second);
}

}  // namespace
