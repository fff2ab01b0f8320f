// Animated scrolling and floating bars: pending requests, immediate scrolls, stopScrolling,
// display modes, reveal and fade.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/Tween.h"
#include "lattice/controls/support/ScrollerFixture.h"

namespace {

using lattice::controls::Scroller;
using scrolltest::FakeScrollBar;
using scrolltest::NaN;
using Strings = std::vector<std::string>;

struct ScrollerAnimation : testing::Test, scrolltest::ScrollerFixture {
    std::shared_ptr<FakeScrollBar> bar = std::make_shared<FakeScrollBar>(false);
    void verticalList(std::string_view mode = Scroller::SCROLL_BAR_DISPLAY_MODE_FLOAT) {
        scroller->setScrollBarDisplayMode(mode);
        scroller->setVerticalScrollBarFactory([this] { return bar; });
        content(100, 1000);
        show(100, 200);
    }
};

TEST_F(ScrollerAnimation, AnImmediateScrollStartsAndCompletesAndFlashesTheBar) {
    verticalList();
    scroller->scrollToPosition(NaN, 300, 0);
    EXPECT_EQ(scroller->verticalScrollPosition(), 0);  // carried out by the next validation
    frame();
    EXPECT_EQ(scroller->verticalScrollPosition(), 300);
    // The completion validates at once; the pass that moved the content sends "scroll" after it.
    EXPECT_EQ(take(), (Strings{"scrollStart", "scrollComplete", "scroll"}));
    EXPECT_EQ(bar->alpha(), 1);  // shown, now fading
    ASSERT_TRUE(scroller->_verticalScrollBarHideTween);
    frames(20);
    EXPECT_EQ(bar->alpha(), 0);
}

TEST_F(ScrollerAnimation, RequestsMergeAndCancelEachOther) {
    verticalList();
    scroller->scrollToPosition(NaN, 300, 0.5);
    frame();
    scroller->validate();
    // Merged: the same request twice invalidates once; the last request wins.
    scroller->scrollToPosition(0, 300, 1);
    EXPECT_TRUE(scroller->isInvalid(Scroller::INVALIDATION_FLAG_PENDING_SCROLL));
    scroller->validate();
    const int draws = scroller->draws;
    scroller->scrollToPosition(5, 100, 1);
    scroller->scrollToPosition(5, 100, 1);
    scroller->scrollToPosition(5, 200, 1);
    EXPECT_EQ(scroller->pendingScrollDuration, 1);
    scroller->validate();
    EXPECT_EQ(scroller->draws, draws + 1);
    ASSERT_TRUE(scroller->_verticalAutoScrollTween);
    EXPECT_EQ(scroller->_verticalAutoScrollTween->getEndValue("verticalScrollPosition"), 200);

    // A page request cancels a pending position request, and the other way round.
    settle();
    scroller->scrollToPosition(NaN, 400, 0);
    scroller->scrollToPageIndex(-1, 0, 0);
    frame();
    settle();
    EXPECT_EQ(scroller->verticalScrollPosition(), 0);
    scroller->scrollToPageIndex(-1, 2, 0);
    scroller->scrollToPosition(NaN, 50, 0);
    frame();
    EXPECT_EQ(scroller->verticalScrollPosition(), 50);
}

TEST_F(ScrollerAnimation, APageRequestForTheCurrentPageDoesNothingUnlessItsDurationChangesWhilePending) {
    verticalList();
    scroller->scrollToPageIndex(0, 0);
    EXPECT_FALSE(scroller->isInvalid(Scroller::INVALIDATION_FLAG_PENDING_SCROLL));
    scroller->scrollToPageIndex(-1, 1, 0.5);
    scroller->validate();
    scroller->scrollToPageIndex(-1, 2, 0.5);
    scroller->scrollToPageIndex(-1, 2, 0.25);
    EXPECT_EQ(scroller->pendingScrollDuration, 0.25);
}

// The dynamic duration is that of the throw whose distance is the distance to go: its velocity is
// distance × ln(rate) + 0.02, so up to 0.04 / |ln rate| (about 20 px) the duration is zero or
// negative and the animation ends at its first frame.
TEST_F(ScrollerAnimation, ADynamicDurationIsThatOfTheThrowCoveringTheDistance) {
    verticalList();
    scroller->setUseFixedThrowDuration(false);
    const double kLog = std::log(0.998);
    scroller->scrollToPosition(0, 10);
    EXPECT_NEAR(scroller->pendingScrollDuration, std::log(0.02 / std::abs(10 * kLog + 0.02)) / kLog / 1000, 1e-9);
    EXPECT_LT(scroller->pendingScrollDuration, 0);
    scroller->validate();
    frame();  // the short move still animates, and ends at its first frame
    EXPECT_EQ(scroller->verticalScrollPosition(), 10);
    scroller->scrollToPosition(0, 10 + 489.5);  // 489.5 px to go: a throw at 0.96 px/ms
    EXPECT_NEAR(scroller->pendingScrollDuration, std::log(0.02 / 0.96) / kLog / 1000, 1e-3);
    EXPECT_NEAR(scroller->calculateThrowDistance(489.5 * kLog + 0.02), 489.5, 1e-9);
    // A position that is not a number: the fixed throw duration.
    scroller->scrollToPosition(NaN, 100);
    EXPECT_NEAR(scroller->pendingScrollDuration, scroller->fixedThrowDuration(), 1e-12);
}

TEST_F(ScrollerAnimation, StopScrollingWithNoFingerDownCompletesTheScroll) {
    verticalList();
    scroller->scrollToPosition(NaN, 600, 2);
    frames(10);
    take();
    const double stoppedAt = scroller->verticalScrollPosition();
    scroller->stopScrolling();
    frames(5);
    EXPECT_EQ(scroller->verticalScrollPosition(), stoppedAt);
    EXPECT_FALSE(scroller->isScrolling());
    EXPECT_EQ(scroller->_touchBlocker->parent(), nullptr);
    EXPECT_EQ(lifecycle(), Strings{"scrollComplete"});
}

TEST_F(ScrollerAnimation, StopScrollingUnderAFingerLeavesTheCompletionToTheRelease) {
    verticalList();
    scroller->setMinimumDragDistance(0);
    drag(50, 150, 0, -60, 6);
    take();
    scroller->stopScrolling();
    move(50, 20);
    frame();
    EXPECT_TRUE(scroller->isScrolling());
    const double position = scroller->verticalScrollPosition();
    EXPECT_EQ(take(), Strings{});
    release(50, 20);
    frame();
    EXPECT_EQ(scroller->verticalScrollPosition(), position);
    EXPECT_FALSE(scroller->isScrolling());
    EXPECT_EQ(take(), (Strings{"endInteraction", "scrollComplete"}));
}

TEST_F(ScrollerAnimation, FixedBarsStayShownAndNoneMakesNoBars) {
    verticalList(Scroller::SCROLL_BAR_DISPLAY_MODE_FIXED);
    EXPECT_EQ(bar->alpha(), 1);
    scroller->revealScrollBars();
    scroller->scrollToPosition(NaN, 100, 0);
    frames(100);
    EXPECT_EQ(bar->alpha(), 1);

    scroller->setScrollBarDisplayMode(Scroller::SCROLL_BAR_DISPLAY_MODE_NONE);
    scroller->invalidate(Scroller::INVALIDATION_FLAG_SCROLL_BAR_RENDERER);
    frame();
    EXPECT_EQ(scroller->verticalScrollBar(), nullptr);
    EXPECT_EQ(bar->parent(), nullptr);
    scroller->revealScrollBars();
    frame();
}

TEST_F(ScrollerAnimation, RevealShowsTheBarsForTheirDurationThenFades) {
    verticalList();
    EXPECT_EQ(bar->alpha(), 0);
    scroller->revealScrollBars();
    frame();
    EXPECT_EQ(bar->alpha(), 1);
    frames(60);  // 0.96 s of the 1 s reveal
    EXPECT_EQ(bar->alpha(), 1);
    frames(3);
    EXPECT_LT(bar->alpha(), 1);
    frames(20);
    EXPECT_EQ(bar->alpha(), 0);
}

TEST_F(ScrollerAnimation, BarPropertiesReachTheBarAndLaterChangesInvalidateTheScroller) {
    verticalList();
    scroller->setVerticalScrollBarProperties(platform::Value::newObject({{"minHeight", 7}}));
    auto proxy = scroller->verticalScrollBarProperties();
    scroller->setVerticalScrollBarProperties(proxy);  // the proxy held: nothing
    frame();
    EXPECT_EQ(bar->minHeight(), 7);
    proxy->setProperty("minHeight", 9);
    EXPECT_TRUE(scroller->isInvalid(Scroller::INVALIDATION_FLAG_STYLES));
    frame();
    EXPECT_EQ(bar->minHeight(), 9);
}

TEST_F(ScrollerAnimation, ANullFactoryOrPolicyOffRemovesTheBar) {
    verticalList();
    scroller->setVerticalScrollBarFactory([] { return std::make_shared<FakeScrollBar>(false); });
    scroller->setVerticalScrollPolicy(Scroller::SCROLL_POLICY_OFF);
    frame();
    EXPECT_EQ(scroller->verticalScrollBar(), nullptr);
    scroller->setVerticalScrollPolicy(Scroller::SCROLL_POLICY_AUTO);
    frame();
    EXPECT_NE(scroller->verticalScrollBar(), nullptr);
    scroller->setVerticalScrollBarFactory(nullptr);
    frame();
    EXPECT_EQ(scroller->verticalScrollBar(), nullptr);
}

}  // namespace

namespace {

// The fade of the floating bars and an animated scroll are the scroller's own tweens: once it
// leaves the stage, is disposed or goes away they stop, and nothing calls it back.
struct ScrollerTweenLifetime : ScrollerAnimation {
    void startFadeAndScroll() {
        verticalList();
        scroller->revealScrollBars();
        scroller->scrollToPosition(NaN, 300, 2);
        frame();
        ASSERT_TRUE(scroller->_verticalScrollBarHideTween);
        ASSERT_TRUE(scroller->_verticalAutoScrollTween);
        ASSERT_TRUE(juggler()->containsTweens(platform::Value(std::static_pointer_cast<engine::display::DisplayObject>(bar))));
    }
    engine::animation::Juggler* juggler() { return rec.engine->instanceJuggler(); }
    bool barFades() {
        return juggler()->containsTweens(platform::Value(std::static_pointer_cast<engine::display::DisplayObject>(bar)));
    }
};

TEST_F(ScrollerTweenLifetime, LeavingTheStageEndsTheFadeAndTheScrollerMayGo) {
    startFadeAndScroll();
    rec.stage->removeChild(scroller);
    EXPECT_FALSE(barFades());
    EXPECT_FALSE(scroller->_verticalScrollBarHideTween);
    EXPECT_EQ(bar->alpha(), 0) << "the bar ends hidden, as the fade would have left it";
    std::weak_ptr<scrolltest::TestContainer> gone = scroller;
    scroller.reset();
    EXPECT_TRUE(gone.expired());
    frames(200);   // nothing left to call the freed scroller
}

TEST_F(ScrollerTweenLifetime, ADisposedOrDroppedScrollerIsNotCalledBack) {
    startFadeAndScroll();
    scroller->dispose();   // disposed while shown, then taken away
    EXPECT_FALSE(barFades());
    rec.stage->removeChild(scroller);
    scroller.reset();
    frames(200);

    // Dropped without dispose while still fading: a tween the juggler still holds keeps no way back.
    scroller = std::make_shared<scrolltest::TestContainer>();
    bar = std::make_shared<FakeScrollBar>(false);
    startFadeAndScroll();
    auto fade = scroller->_verticalScrollBarHideTween;
    rec.stage->removeChild(scroller);
    scroller.reset();
    juggler()->add(fade);   // as if someone had kept it going
    frames(200);
}

}  // namespace
