// Touch dragging, elastic edges, throws (free and to pages), nested claims, catching, the mouse
// wheel, orientation changes and leaving the stage mid-scroll.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/Tween.h"
#include "engine/display/Quad.h"
#include "engine/display/Sprite.h"
#include "engine/events/TouchEvent.h"
#include "lattice/controls/support/ScrollerFixture.h"
#include "lattice/core/ExclusiveTouch.h"

namespace {

using lattice::controls::Scroller;
using lattice::core::ExclusiveTouch;
using scrolltest::NaN;
using Strings = std::vector<std::string>;

// The tests put a window over larger content, play a finger path one frame at a time with press(),
// move(), drag() and release(), and then read the position, the tween and the order of the
// dispatched events. A release may start a tween, and settle() lets it finish before the end
// position is checked. Scroll position and finger movement have opposite signs: a finger going
// right, with positive velocity, leads to lower positions. Claims on a touch pass through the
// stage's ExclusiveTouch registry, which the nested, ordering and disposal tests use directly. The
// constant below is the logarithm of the deceleration rate, by which a velocity is divided to get
// a throw distance.
const double kLog = std::log(0.998);

struct ScrollerTouch : testing::Test, scrolltest::ScrollerFixture {
    // A horizontal strip: a window of 300 x 100 on content 3000 wide.
    void horizontalStrip(double contentWidth = 3000) {
        content(contentWidth, 100);
        show(300, 100);
    }
    // Where the running throw will end, not where the content is now. A tween must exist, so the
    // tests assert that first.
    double horizontalTarget() const { return scroller->_horizontalAutoScrollTween->getEndValue("horizontalScrollPosition"); }
};

TEST_F(ScrollerTouch, AShortMoveDoesNotScrollButEndsTheInteraction) {
    horizontalStrip();
    drag(100, 50, 10, 0, 5);  // 10 px < 0.04 inch at 326 dpi (13 px)
    release(110, 50);
    frame();
    EXPECT_EQ(scroller->horizontalScrollPosition(), 0);
    EXPECT_EQ(take(), Strings{"endInteraction"});
    EXPECT_FALSE(scroller->isScrolling());
}

// At 100 dpi the 10 px move in five steps of 2 px passes the 4 px threshold, whereas the same
// distance is too short at 326 dpi. The distance used up by the threshold is not scrolled, so the
// position stays below 10.
TEST_F(ScrollerTouch, TheDragThresholdFollowsTheDensity) {
    horizontalStrip();
    lattice::system::DeviceCapabilities::setDpi(100);  // 0.04 inch = 4 px
    drag(100, 50, -10, 0, 5);
    EXPECT_TRUE(scroller->isScrolling());
    // The drag starts where the threshold was reached, without a jump.
    EXPECT_LT(scroller->horizontalScrollPosition(), 10);
    EXPECT_GT(scroller->horizontalScrollPosition(), 0);
}

// Beyond an edge the content follows at 0.33 of the finger's movement: 300 px to the right from
// position 0 gives -99. The minimum drag distance is set to 0 so that no part of the 300 px is
// lost to the threshold.
TEST_F(ScrollerTouch, DraggingPastAnEdgeShowsAThirdAndTheReleaseSnapsBack) {
    horizontalStrip();
    scroller->setMinimumDragDistance(0);
    drag(50, 50, 300, 0, 10, 3);
    EXPECT_NEAR(scroller->horizontalScrollPosition(), -99, 1e-9);
    release(350, 50);
    frame();
    ASSERT_TRUE(scroller->_horizontalAutoScrollTween);
    EXPECT_EQ(horizontalTarget(), 0);
    EXPECT_DOUBLE_EQ(scroller->_horizontalAutoScrollTween->totalTime(), scroller->elasticSnapDuration());
    settle();
    EXPECT_EQ(scroller->horizontalScrollPosition(), 0);
    EXPECT_EQ(lifecycle(), (Strings{"beginInteraction", "scrollStart", "endInteraction", "scrollComplete"}));
}

TEST_F(ScrollerTouch, WithoutElasticEdgesTheDragStopsAtTheEdge) {
    horizontalStrip();
    scroller->setMinimumDragDistance(0);
    scroller->setHasElasticEdges(false);
    drag(50, 50, 300, 0);
    EXPECT_EQ(scroller->horizontalScrollPosition(), 0);
}

// The finger moves at 1 / 50 = 0.02 px/ms, which does not exceed the minimum velocity, so no tween
// starts and the content stays at 500 + 6 = 506. The scroll still has to be completed at the
// release, since no tween will do it later.
TEST_F(ScrollerTouch, ASlowReleaseDoesNotThrow) {
    horizontalStrip();
    scroller->setHorizontalScrollPosition(500);
    frame();
    scroller->setMinimumDragDistance(0);
    press(100, 50);
    frame(50);
    for (int i = 1; i <= 6; ++i) {
        move(100 - i, 50);  // 1 px per 50 ms: 0.02 px/ms
        frame(50);
    }
    release(94, 50);
    frame(50);
    EXPECT_EQ(scroller->_horizontalAutoScrollTween, nullptr);
    EXPECT_EQ(scroller->horizontalScrollPosition(), 506);
    EXPECT_FALSE(scroller->isScrolling());
    EXPECT_EQ(take().back(), "scrollComplete");
}

// The minimum velocity comes off the signed velocity, so a throw toward higher positions goes
// 0.04 / |ln 0.998| (about 20 px) further than one of the same speed toward lower ones.
TEST_F(ScrollerTouch, ThrowDistanceTakesTheMinimumVelocityOffTheSignedVelocity) {
    EXPECT_NEAR(scroller->calculateThrowDistance(1), -489.5, 0.05);
    EXPECT_NEAR(scroller->calculateThrowDistance(-1), 509.5, 0.05);
    EXPECT_NEAR(scroller->calculateThrowDistance(1), (1 - 0.02) / kLog, 1e-9);
    EXPECT_NEAR(scroller->calculateThrowDistance(-1), (-1 - 0.02) / kLog, 1e-9);

    for (double direction : {1.0, -1.0}) {
        auto other = std::make_shared<scrolltest::TestContainer>();
        other->addChild(std::make_shared<engine::display::Quad>(3000, 100));
        other->setSize(300, 100);
        other->setHorizontalScrollPosition(1000);
        other->setMinimumDragDistance(0);
        scroller->removeFromParent();
        scroller = other;
        rec.stage->addChild(scroller);
        frame();
        drag(150, 50, direction * 160, 0, 10);  // 16 px per 16 ms frame: 1 px/ms
        release(150 + direction * 160, 50);
        frame();
        ASSERT_TRUE(scroller->_horizontalAutoScrollTween);
        // A finger going right lowers the position to 840 and one going left raises it to 1160.
        // The throws then end near 350 and 1670, well inside the range of 0 to 2700, so no edge
        // shortens them.
        const double start = 1000 - direction * 160;
        EXPECT_NEAR(horizontalTarget() - start, (direction - 0.02) / kLog, 1e-6) << direction;
        EXPECT_NEAR(scroller->_horizontalAutoScrollTween->totalTime(), scroller->fixedThrowDuration(), 1e-9);
        other->removeFromParent(true);
    }
}

TEST_F(ScrollerTouch, AThrowPastTheEdgeOvershootsByTheThrowElasticityAndTakesLessTime) {
    horizontalStrip(1300);  // maximum 1000
    scroller->setHorizontalScrollPosition(600);
    frame();
    // A throw of 500 px toward the maximum: 100 px of it lie beyond.
    const double velocity = 500 * kLog + 0.02;
    scroller->throwHorizontally(velocity);
    ASSERT_TRUE(scroller->_horizontalAutoScrollTween);
    EXPECT_NEAR(horizontalTarget(), 1003, 1e-6);
    // Of the 100 px beyond the maximum only 3 are kept, so the throw covers 403 of its 500 px. The
    // duration is cut in the same proportion: 403 / 500 = 0.806.
    EXPECT_NEAR(scroller->_horizontalAutoScrollTween->totalTime(), scroller->fixedThrowDuration() * 0.806, 1e-9);
    settle();
    EXPECT_EQ(scroller->horizontalScrollPosition(), 1000);  // and back
}

// Pages start at multiples of 300, but the last one begins at 600 and ends at the maximum of 700,
// so the halfway point there is 650: 680 goes on to 700 and 620 goes back to 600. A fast throw
// ignores which page is nearer: from 500 a finger going right leads to 300 although 600 is closer.
struct PageThrowCase {
    const char* name;
    double position;
    double velocity;  // px/ms; 2 px/ms is about 6.1 inches per second at 326 dpi
    double target;
    int page;
};

class ScrollerPageThrows : public ScrollerTouch, public testing::WithParamInterface<PageThrowCase> {};

TEST_P(ScrollerPageThrows, GoToTheNearestPageOrTheNextOneInTheFingersDirection) {
    const PageThrowCase& p = GetParam();
    content(1000, 100);  // maximum 700: pages at 0, 300, 600 and a short last page to 700
    scroller->setSnapToPages(true);
    show(300, 100);
    ASSERT_EQ(scroller->horizontalPageCount(), 4);
    scroller->setHorizontalScrollPosition(p.position);
    frame();
    scroller->throwHorizontally(p.velocity);
    if (p.target == p.position) {
        EXPECT_EQ(scroller->_horizontalAutoScrollTween, nullptr);
    } else {
        ASSERT_TRUE(scroller->_horizontalAutoScrollTween);
        EXPECT_EQ(horizontalTarget(), p.target);
        EXPECT_EQ(scroller->_horizontalAutoScrollTween->totalTime(), scroller->pageThrowDuration());
    }
    // Read while the tween is still running, so the index must already name the page being thrown
    // to.
    EXPECT_EQ(scroller->horizontalPageIndex(), p.page);
    settle();
    EXPECT_EQ(scroller->horizontalScrollPosition(), p.target);
}

INSTANTIATE_TEST_SUITE_P(Cases, ScrollerPageThrows,
                         testing::Values(PageThrowCase{"SlowToTheNearest", 400, 0, 300, 1},
                                         PageThrowCase{"FastFingerRight", 500, 2, 300, 1},
                                         PageThrowCase{"FastFingerLeft", 400, -2, 600, 2},
                                         PageThrowCase{"ShortLastPageToTheMaximum", 680, 0, 700, 3},
                                         PageThrowCase{"ShortLastPageToItsStart", 620, 0, 600, 2}),
                         [](const testing::TestParamInfo<PageThrowCase>& info) { return info.param.name; });

// Claims are written into the same list as the scroller's own events, which makes their relative
// order visible to the tests.
struct ClaimLog : ScrollerTouch {
    engine::events::Listener onClaim =
        engine::events::listen([this](engine::events::Event*) { events.push_back("claim"); });
    void watchClaims() { ExclusiveTouch::forStage(rec.stage.get())->addEventListener("change", onClaim); }
};

// The two axes differ in order, and listeners can tell: on a horizontal drag "beginInteraction"
// comes before the touch is claimed, on a vertical one after it. In both cases "scrollStart" comes
// last.
TEST_F(ClaimLog, TheHorizontalDragDispatchesBeforeItClaimsAndTheVerticalOneAfter) {
    horizontalStrip();
    watchClaims();
    drag(100, 50, -50, 0, 5);
    EXPECT_EQ(lifecycle(), (Strings{"beginInteraction", "claim", "scrollStart"}));
    release(50, 50);
    frame();
    settle();
    scroller->removeFromParent(true);

    // A new scroller has none of the fixture's listeners, so the ones needed are added by hand.
    // Only these two event types are recorded for it.
    scroller = std::make_shared<scrolltest::TestContainer>();
    scroller->addEventListener("beginInteraction", record);
    scroller->addEventListener("scrollStart", record);
    content(100, 1000);
    show(100, 200);
    watchClaims();
    drag(50, 150, 0, -50, 5);
    EXPECT_EQ(lifecycle(), (Strings{"claim", "beginInteraction", "scrollStart"}));
}

// Both axes cross the threshold during this move. The second axis to start dragging must join the
// running interaction and not announce another one.
TEST_F(ClaimLog, ADiagonalDragBeginsOnce) {
    content(1000, 1000);
    show(300, 200);
    drag(200, 150, -60, -60, 6);
    EXPECT_EQ(lifecycle(), (Strings{"beginInteraction", "scrollStart"}));
    EXPECT_TRUE(scroller->_isDraggingHorizontally);
    EXPECT_TRUE(scroller->_isDraggingVertically);
}

// A plain sprite stands in for the inner scroller, since a claim by any other object is enough.
// The outer one forgets its touch at once (the id becomes -1), and the later move of 60 px, far
// over the threshold, must not scroll it.
TEST_F(ScrollerTouch, ANestedScrollerThatClaimsFirstTakesTheTouch) {
    horizontalStrip();
    press(100, 50);
    frame();
    const int id = scroller->_touchPointID;
    ASSERT_GE(id, 0);
    auto inner = std::make_shared<engine::display::Sprite>();
    rec.stage->addChild(inner);
    ExclusiveTouch::forStage(rec.stage.get())->claimTouch(id, inner);
    EXPECT_EQ(scroller->_touchPointID, -1);
    move(40, 50);
    frame();
    EXPECT_EQ(scroller->horizontalScrollPosition(), 0);
    EXPECT_EQ(take(), Strings{"endInteraction"});
}

TEST_F(ScrollerTouch, ATouchCatchesAThrownListAndALiftCompletesTheScroll) {
    horizontalStrip();
    scroller->throwTo(1500, NaN, 2);
    frames(20);
    take();
    // Touching moving content takes hold of it at once: the tween is dropped and dragging begins
    // without the minimum distance. The finger then rests for three frames, so the release carries
    // no velocity and the content stays where it was caught.
    press(100, 50);
    frame();
    EXPECT_EQ(scroller->_horizontalAutoScrollTween, nullptr);
    EXPECT_TRUE(scroller->_isDraggingHorizontally);
    const double caught = scroller->horizontalScrollPosition();
    frames(3);
    release(100, 50);
    frame();
    EXPECT_EQ(scroller->horizontalScrollPosition(), caught);
    EXPECT_EQ(lifecycle(), (Strings{"endInteraction", "scrollComplete"}));
}

// A positive delta moves toward the start: 100 - 3 * 10 = 70. A delta of 50 would lead far below 0
// and is held at the minimum. The tween is created as the event is pushed, without a frame, so the
// checks for no tween right after a push are meaningful.
TEST_F(ScrollerTouch, TheWheelScrollsByItsStepTimesTheDeltaWithinTheRange) {
    content(100, 1000);
    show(100, 200, 50, 50);
    scroller->setVerticalMouseWheelScrollStep(10);
    scroller->setVerticalScrollPosition(100);
    frame();
    rec.host.push(platform::NativeEvent::mouseWheel(100, 100, 3));
    ASSERT_TRUE(scroller->_verticalAutoScrollTween);
    EXPECT_EQ(scroller->_verticalAutoScrollTween->getEndValue("verticalScrollPosition"), 70);
    EXPECT_EQ(scroller->_verticalAutoScrollTween->totalTime(), scroller->mouseWheelScrollDuration());
    settle();
    EXPECT_EQ(scroller->verticalScrollPosition(), 70);
    rec.host.push(platform::NativeEvent::mouseWheel(100, 100, 50));  // clamped to the minimum
    settle();
    EXPECT_EQ(scroller->verticalScrollPosition(), 0);
    rec.host.push(platform::NativeEvent::mouseWheel(10, 10, -3));  // outside the scroller
    EXPECT_EQ(scroller->_verticalAutoScrollTween, nullptr);
    scroller->setVerticalScrollPolicy(Scroller::SCROLL_POLICY_OFF);
    frame();
    rec.host.push(platform::NativeEvent::mouseWheel(100, 100, -3));
    EXPECT_EQ(scroller->_verticalAutoScrollTween, nullptr);
}

// Wheel events arrive in native pixels. Halved, (500, 400) becomes (250, 200), which lies inside
// the scroller placed at (200, 150) with a size of 100 x 100; taken unscaled, the point would miss
// it.
TEST_F(ScrollerTouch, TheWheelFindsTheScrollerThroughTheContentScale) {
    content(100, 1000);
    show(100, 100, 200, 150);
    rec.setBackBufferSize(800, 600);  // two native pixels per stage point
    rec.host.push(platform::NativeEvent::mouseWheel(500, 400, -1));
    ASSERT_TRUE(scroller->_verticalAutoScrollTween);
    EXPECT_EQ(scroller->_verticalAutoScrollTween->getEndValue("verticalScrollPosition"), 10);
}

// The change must reset the point from which the drag is measured. Nothing moves when it arrives,
// and the next 10 px of finger movement, from 150 to 140, add exactly 10 to the position.
TEST_F(ScrollerTouch, AnOrientationChangeMovesTheDragReferenceWithoutAJump) {
    horizontalStrip();
    scroller->setMinimumDragDistance(0);
    drag(200, 50, -50, 0, 5);
    const double position = scroller->horizontalScrollPosition();
    rec.host.push(platform::NativeEvent::simple(platform::NativeEvent::Type::OrientationChange));
    frame();
    EXPECT_EQ(scroller->horizontalScrollPosition(), position);
    move(140, 50);
    frame();
    EXPECT_EQ(scroller->horizontalScrollPosition(), position + 10);
}

TEST_F(ScrollerTouch, LeavingTheStageMidDragEndsTheScrollAndTheReturnedListTakesATapAtOnce) {
    horizontalStrip();
    // The drag of 40 px loses its threshold distance, so the content is still short of 0 when the
    // scroller leaves the stage. Removal therefore has to bring the position back to the edge
    // itself, which is why a "scroll" comes before "scrollComplete".
    scroller->setHorizontalScrollPosition(-40);  // scrolled out past the edge
    frame();
    drag(100, 50, -40, 0, 5);
    ASSERT_TRUE(scroller->isScrolling());
    ASSERT_EQ(scroller->_touchBlocker->parent(), scroller.get());
    take();
    scroller->removeFromParent();
    EXPECT_FALSE(scroller->isScrolling());
    EXPECT_FALSE(scroller->_isDraggingHorizontally);
    EXPECT_EQ(scroller->_touchBlocker->parent(), nullptr);
    EXPECT_EQ(scroller->horizontalScrollPosition(), 0);
    EXPECT_EQ(take(), (Strings{"scroll", "scrollComplete"}));

    release(60, 50);
    frame();
    rec.stage->addChild(scroller);
    frame();
    // The blocker must not come back with the scroller, or it would take this first tap in place
    // of the content.
    auto* hit = rec.stage->hitTest({100, 50}, true);
    EXPECT_EQ(hit, scroller->getChildAt(0).get());
}

// Disposed in the middle of a touch (before the drag won, or while dragging), the scroller leaves
// the stage's touches and the touch claims at once; dropped afterwards, nothing calls it.
TEST_F(ScrollerTouch, AScrollerDisposedMidTouchLeavesTheStageAndTheClaims) {
    struct Case {
        const char* name;
        double dx;   // moved this far before the disposal
    };
    for (const Case c : {Case{"beforeTheDragWins", -5}, Case{"whileDragging", -60}}) {
        SCOPED_TRACE(c.name);
        scroller = std::make_shared<scrolltest::TestContainer>();
        horizontalStrip();
        drag(100, 50, c.dx, 0, 5);
        // Confirms that each case is in the state its name promises: 5 px stays under the 13 px
        // threshold, 60 px passes it.
        ASSERT_EQ(scroller->isScrolling(), c.dx < -20);
        const double position = scroller->horizontalScrollPosition();
        // The registry is fetched before the disposal and used to the end of the case, so the
        // later claim goes through the same object the scroller had been listening to.
        auto claims = ExclusiveTouch::forStage(rec.stage.get());
        ASSERT_TRUE(rec.stage->hasEventListener(engine::events::TouchEvent::TOUCH));

        scroller->dispose();
        // (While dragging the claim registry itself watches the stage for the touch's end.)
        if (!scroller->isScrolling()) {
            EXPECT_FALSE(rec.stage->hasEventListener(engine::events::TouchEvent::TOUCH));
        }
        EXPECT_FALSE(claims->hasEventListener(engine::events::Event::CHANGE));
        move(40, 50);
        frame();
        EXPECT_EQ(scroller->horizontalScrollPosition(), position);

        std::weak_ptr<Scroller> weak = scroller;
        scroller->removeFromParent();
        release(40, 50);   // the touch held its target until now
        frame();
        // Drops the test's own reference. If the weak pointer has not expired after this, a
        // listener or a touch is still holding the scroller.
        scroller.reset();
        ASSERT_TRUE(weak.expired());
        // Touches and claims after it went reach nothing (no freed scroller under the address sanitizer).
        press(100, 50);
        frame();
        auto other = std::make_shared<engine::display::Sprite>();
        rec.stage->addChild(other);
        claims->claimTouch(0, other);
        move(20, 50);
        frame();
        release(20, 50);
        frame();
        other->removeFromParent();
        // The next case starts with a fresh registry, without the claim made above.
        ExclusiveTouch::resetForTests();
    }
}

}  // namespace
