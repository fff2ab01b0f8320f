// The scroller's properties and validation pass: positions, measuring, ranges, pages, clamping,
// re-aimed animations, fixed and floating bars, background and clipping.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/Tween.h"
#include "engine/display/Quad.h"
#include "engine/events/TouchEvent.h"
#include "lattice/controls/supportClasses/LayoutViewPort.h"
#include "lattice/controls/support/ScrollerFixture.h"
#include "platform/errors/ArgumentError.h"

namespace {

using engine::display::Quad;
using lattice::controls::Scroller;
using scrolltest::FakeScrollBar;
using scrolltest::NaN;

// Each test fills the scroller through content(), gives it a size with show(), changes a property
// or the content, and lets frame() run the validation pass before reading the result. Setters act
// at once on the stored values, while ranges, bar layout, clipping and the "scroll" event are
// settled by the pass, so the place of each frame() call matters. Dispatched events collect in the
// shared events list, which tests clear before counting a later step. Content resized from outside
// is followed by readjustLayout(), or by another property change, so that the next pass measures
// again. The parameterized suites derive from this fixture and add only their case table.
struct ScrollerPass : testing::Test, scrolltest::ScrollerFixture {
    // Counts over the whole list gathered so far, so a test that wants the events of one step must
    // clear events first.
    int count(const std::string& type) const { return int(std::count(events.begin(), events.end(), type)); }
};

// Both snapping modes are tried because rounding NaN still gives NaN. NaN also compares unequal to
// everything, itself included, so a plain "has it changed" test would let it through. FAIL()
// returns from the test when no exception comes.
TEST_F(ScrollerPass, NaNPositionsAreRefusedWithTheirMessagesAndKeepTheOldValue) {
    scroller->setHorizontalScrollPosition(5);
    scroller->setVerticalScrollPosition(6);
    for (bool snap : {false, true}) {
        scroller->setSnapScrollPositionsToPixels(snap);
        try {
            scroller->setHorizontalScrollPosition(NaN);
            FAIL();
        } catch (const platform::errors::ArgumentError& e) {
            EXPECT_EQ(e.message(), "horizontalScrollPosition cannot be NaN.");
        }
        try {
            scroller->setVerticalScrollPosition(NaN);
            FAIL();
        } catch (const platform::errors::ArgumentError& e) {
            EXPECT_EQ(e.message(), "verticalScrollPosition cannot be NaN.");
        }
        EXPECT_EQ(scroller->horizontalScrollPosition(), 5);
        EXPECT_EQ(scroller->verticalScrollPosition(), 6);
    }
}

// Halves go toward positive infinity, not away from zero: 7.5 becomes 8 and 10.5 becomes 11, but
// -2.5 becomes -2. Turning snapping on rewrites the positions already held and flags a scroll;
// turning it off leaves the rounded value, as the fraction is gone.
TEST_F(ScrollerPass, PixelSnappingRoundsHalvesUpAndSnapsTheHeldPositionsWhenTurnedOn) {
    content(1000, 1000);
    show(200, 100);
    scroller->setHorizontalScrollPosition(3.4);
    scroller->setVerticalScrollPosition(7.5);
    frame();
    scroller->setSnapScrollPositionsToPixels(true);
    EXPECT_EQ(scroller->horizontalScrollPosition(), 3);
    EXPECT_EQ(scroller->verticalScrollPosition(), 8);
    EXPECT_TRUE(scroller->isInvalid(Scroller::INVALIDATION_FLAG_SCROLL));
    frame();
    scroller->setHorizontalScrollPosition(10.5);
    EXPECT_EQ(scroller->horizontalScrollPosition(), 11);
    scroller->setHorizontalScrollPosition(-2.5);
    EXPECT_EQ(scroller->horizontalScrollPosition(), -2);
    // This pass clears the scroll flag. Without it the flag left by the two earlier setters would
    // still be up, and the check after -2.4 could not show that an unchanged rounded value
    // invalidates nothing.
    frame();
    scroller->setHorizontalScrollPosition(-2.4);  // rounds to the position held
    EXPECT_FALSE(scroller->isInvalid(Scroller::INVALIDATION_FLAG_SCROLL));
    scroller->setSnapScrollPositionsToPixels(false);
    EXPECT_EQ(scroller->horizontalScrollPosition(), -2);
}

// The setter does not clamp, and neither does a pass whose range stays the same. With content 400
// in a window of 200 the maximum is 200, yet 350 is kept and the view port is placed at -350. Only
// the new maximum, 300 - 200 = 100, pulls the position back.
TEST_F(ScrollerPass, APositionPastTheMaximumStaysUntilTheRangeChanges) {
    content(400, 100);
    show(200, 100);
    ASSERT_EQ(scroller->maxHorizontalScrollPosition(), 200);
    scroller->setHorizontalScrollPosition(350);
    frame();
    EXPECT_EQ(scroller->horizontalScrollPosition(), 350);
    EXPECT_EQ(scroller->viewPortControl()->x(), -350);
    EXPECT_EQ(count("scroll"), 1);
    scroller->getChildAt(0)->setWidth(300);  // the range shrinks to 100
    scroller->readjustLayout();
    frame();
    EXPECT_EQ(scroller->maxHorizontalScrollPosition(), 100);
    EXPECT_EQ(scroller->horizontalScrollPosition(), 100);
}

// Two effective position changes before one pass collapse into a single event. A changed maximum
// also counts as a reason to dispatch, since listeners may depend on the range: 500 - 200 = 300
// replaces the earlier 200 while the position stays at 20.
TEST_F(ScrollerPass, ScrollIsDispatchedAtMostOncePerPassAndWhenOnlyAMaximumChanged) {
    auto quad = content(400, 100);
    show(200, 100);
    scroller->setHorizontalScrollPosition(10);
    scroller->setHorizontalScrollPosition(20);
    scroller->setVerticalScrollPosition(0);
    frame();
    EXPECT_EQ(count("scroll"), 1);
    events.clear();
    quad->setWidth(500);  // the content grows: no scroll flag, a new maximum
    scroller->readjustLayout();
    frame();
    EXPECT_EQ(scroller->maxHorizontalScrollPosition(), 300);
    EXPECT_EQ(count("scroll"), 1);
    events.clear();
    scroller->readjustLayout();  // the same content again: no new maximum
    frame();
    EXPECT_EQ(count("scroll"), 0);
}

// With 200 px of content and 10 px of padding on either side the measured width is 220. A skin 300
// px wide raises it to 300, and a maximum width of 250 cuts that down to 250, so the limit is
// applied after the skin.
struct MeasureCase {
    const char* name;
    bool skin;
    double maxWidth;
    double expected;
};

class ScrollerMeasures : public ScrollerPass, public testing::WithParamInterface<MeasureCase> {};

TEST_P(ScrollerMeasures, TheViewPortPlusOffsetsAtLeastTheFirstSkinWithinTheLimits) {
    const MeasureCase& p = GetParam();
    content(200, 50);
    scroller->setPaddingLeft(10);
    scroller->setPaddingRight(10);
    if (p.skin) scroller->setBackgroundSkin(std::make_shared<Quad>(300, 20));
    scroller->setMaxWidth(p.maxWidth);
    // NaN for both sizes leaves them unset, which makes the scroller measure itself. The height
    // stays at the content's 50 because the skin is only 20 high.
    show(NaN, NaN);
    EXPECT_EQ(scroller->width(), p.expected);
    EXPECT_EQ(scroller->height(), 50);
}

INSTANTIATE_TEST_SUITE_P(Cases, ScrollerMeasures,
                         testing::Values(MeasureCase{"SkinWider", true, 1e9, 300},
                                         MeasureCase{"NoSkin", false, 1e9, 220},
                                         MeasureCase{"SkinWithMaximum", true, 250, 250}),
                         [](const testing::TestParamInfo<MeasureCase>& info) { return info.param.name; });

// The content of 50 x 50 has no influence on the size here. The view port sees the box less the
// padding on both sides: 200 - 10 = 190 and 100 - 10 = 90.
TEST_F(ScrollerPass, BothExplicitSizesNeverMeasureAndTheViewPortGetsTheWindow) {
    content(50, 50);
    scroller->setPadding(5);
    EXPECT_EQ(scroller->padding(), 5);
    show(200, 100);
    EXPECT_EQ(scroller->width(), 200);
    EXPECT_EQ(scroller->viewPort()->visibleWidth(), 190);
    EXPECT_EQ(scroller->viewPort()->visibleHeight(), 90);
}

// A view port that grows by one pixel in each of its validations, for a number of them.
class GrowingViewPort : public lattice::controls::supportClasses::LayoutViewPort {
public:
    // Growths still to come. A test sets it after the first frame, so the initial layout is not
    // disturbed and the draws can be counted from a known start.
    int growthsLeft = 0;
    int draws = 0;

protected:
    void draw() override {
        ++draws;
        LayoutViewPort::draw();
        if (growthsLeft > 0) {
            --growthsLeft;
            // The size changes after the base class has laid out, so the scroller meets a view
            // port whose bounds differ from those it has just worked with.
            setSizeInternal(_actualWidth + 1, _actualHeight + 1, false);
            invalidate(INVALIDATION_FLAG_SIZE);  // and again at its next validation
        }
    }
};

class GrowingScroller : public Scroller {
public:
    std::shared_ptr<GrowingViewPort> port = std::make_shared<GrowingViewPort>();
    // The port member is initialized before the constructor body runs, so a valid view port is
    // handed over. Keeping the typed pointer lets the test reach growthsLeft and draws.
    GrowingScroller() { setViewPort(port); }
};

// The loop repeats while the view port's bounds keep changing, and the cap keeps a view port that
// never settles from hanging the pass. Each growing iteration validates the view port twice: 2
// growths cost 2 draws plus 1 that finds nothing new, while 1000 growths are cut off at 10 x 2 =
// 20.
TEST_F(ScrollerPass, AViewPortGrowingInItsValidationRunsTheBoundsLoopAgainUpToTenTimes) {
    for (int growths : {2, 1000}) {
        auto growing = std::make_shared<GrowingScroller>();
        growing->setSize(100, 100);
        rec.stage->addChild(growing);
        frame();
        const int before = growing->port->draws;
        growing->port->growthsLeft = growths;
        growing->port->invalidate();
        // The scroller needs its own flag besides the view port's, so that the validate() call
        // below has a reason to run the bounds loop.
        growing->invalidate(Scroller::INVALIDATION_FLAG_SIZE);
        growing->validate();
        const int draws = growing->port->draws - before;
        if (growths == 2) {
            // Two growing validations in the first iteration; the second iteration finds no change.
            EXPECT_EQ(draws, 3);
        } else {
            EXPECT_EQ(draws, 20);  // ten iterations, then the pass stops
        }
        growing->removeFromParent(true);
    }
}

// Content starting at x = -50 moves the whole range: the minimum is -50 and the maximum is -50 +
// 500 - 200 = 250. In the second scroller the raw maximum of 100.4 - 50 = 50.4 has to come out as
// the whole number 50, or a snapped position could never reach it.
TEST_F(ScrollerPass, RangesFollowTheContentOffsetAndSnappedMaxima) {
    content(500, 100, -50, 0);
    show(200, 100);
    EXPECT_EQ(scroller->minHorizontalScrollPosition(), -50);
    EXPECT_EQ(scroller->maxHorizontalScrollPosition(), 250);

    auto other = std::make_shared<scrolltest::TestContainer>();
    other->addChild(std::make_shared<Quad>(10, 100.4));
    other->setSnapScrollPositionsToPixels(true);
    other->setSize(10, 50);
    rec.stage->addChild(other);
    frame();
    EXPECT_EQ(other->maxVerticalScrollPosition(), 50);
}

// The window is 200 wide but a page is 300, so pages are counted over the scroll range and not
// over the content. A range of 1000 holds 1000 / 300 = 3.33 steps, rounded up to 4, plus the first
// page: 5. A range of 900 divides evenly into 3 steps and gives 4.
struct PageCase {
    const char* name;
    double contentWidth;
    double position;
    int count;
    int index;
};

class ScrollerPages : public ScrollerPass, public testing::WithParamInterface<PageCase> {};

// The index rounds down: 450 / 300 = 1.5 reads as page 1. An overscrolled -20 reads as page 0,
// never as a negative page.
TEST_P(ScrollerPages, CountAndIndexFollowTheRangeAndThePosition) {
    const PageCase& p = GetParam();
    content(p.contentWidth, 100);
    scroller->setSnapToPages(true);
    scroller->setPageWidth(300);
    show(200, 100);
    scroller->setHorizontalScrollPosition(p.position);
    frame();
    EXPECT_EQ(scroller->horizontalPageCount(), p.count);
    EXPECT_EQ(scroller->horizontalPageIndex(), p.index);
}

INSTANTIATE_TEST_SUITE_P(Cases, ScrollerPages,
                         testing::Values(PageCase{"Range1000", 1200, 0, 5, 0}, PageCase{"Range900", 1100, 0, 4, 0},
                                         PageCase{"Position450", 1200, 450, 5, 1},
                                         PageCase{"AtTheMaximum", 1100, 900, 4, 3},
                                         PageCase{"Overscrolled", 1100, -20, 4, 0}),
                         [](const testing::TestParamInfo<PageCase>& info) { return info.param.name; });

TEST_F(ScrollerPass, WithoutPagesTheCountIsOneAndAPendingPageIsWhatTheIndexReads) {
    content(1200, 100);
    show(200, 100);
    scroller->setHorizontalScrollPosition(700);
    frame();
    EXPECT_EQ(scroller->horizontalPageCount(), 1);
    EXPECT_EQ(scroller->horizontalPageIndex(), 0);
    // No frame runs between the request and the check, so the index must already report the page
    // asked for, although the position is still 700.
    scroller->scrollToPageIndex(3, -1);
    EXPECT_EQ(scroller->horizontalPageIndex(), 3);
}

// With content 1100 the maximum is 1000, so 900 is valid; at 700 it falls to 600 and the position
// is moved there. While a finger is down the same change leaves 900 alone, because moving the
// content under the finger would make it jump. The correction then happens after the release.
TEST_F(ScrollerPass, AShrinkingRangeClampsWithoutAFingerAndWaitsWithOne) {
    auto quad = content(100, 1100);
    show(100, 100);
    scroller->setVerticalScrollPosition(900);
    frame();
    ASSERT_EQ(scroller->maxVerticalScrollPosition(), 1000);
    events.clear();
    quad->setHeight(700);
    scroller->readjustLayout();
    frame();
    EXPECT_EQ(scroller->maxVerticalScrollPosition(), 600);
    EXPECT_EQ(scroller->verticalScrollPosition(), 600);
    EXPECT_EQ(scroller->viewPortControl()->y(), -600);
    EXPECT_GE(count("scroll"), 1);

    quad->setHeight(1100);
    scroller->readjustLayout();
    frame();
    scroller->setVerticalScrollPosition(900);
    frame();
    press(50, 50);
    frame();
    quad->setHeight(700);
    scroller->readjustLayout();
    frame();
    EXPECT_EQ(scroller->verticalScrollPosition(), 900);
    release(50, 50);
    frame();
    settle();
    EXPECT_EQ(scroller->verticalScrollPosition(), 600);
}

// The new maximum is 1250 - 100 = 1150, so 640 is still within the range and plain clamping would
// leave it. With paging on it goes to the nearest multiple of 300, which is 600 (40 px away,
// against 260 px to 900).
TEST_F(ScrollerPass, PagedClampingFirstSnapsToTheNearestPage) {
    auto quad = content(1300, 100);
    scroller->setSnapToPages(true);
    scroller->setPageWidth(300);
    show(100, 100);
    scroller->setHorizontalScrollPosition(640);
    frame();
    quad->setWidth(1250);  // any range change clamps
    scroller->readjustLayout();
    frame();
    EXPECT_EQ(scroller->horizontalScrollPosition(), 600);
}

TEST_F(ScrollerPass, ARunningAnimationPastTheNewMaximumIsReaimedWithItsRemainingTime) {
    auto quad = content(100, 1600);
    show(100, 100);
    // NaN leaves the horizontal axis out of the throw, so only a vertical tween is created.
    scroller->throwTo(NaN, 1500, 2);
    frames(10);
    ASSERT_TRUE(scroller->_verticalAutoScrollTween);
    // Read before the content shrinks. The replacement tween should last this long, within a
    // tolerance of 0.02 s that leaves room for the frame that runs in between.
    const double remaining =
        scroller->_verticalAutoScrollTween->totalTime() - scroller->_verticalAutoScrollTween->currentTime();
    quad->setHeight(1300);
    scroller->readjustLayout();
    frame();
    ASSERT_TRUE(scroller->_verticalAutoScrollTween);
    EXPECT_EQ(scroller->_verticalAutoScrollTween->getEndValue("verticalScrollPosition"), 1200);
    EXPECT_NEAR(scroller->_verticalAutoScrollTween->totalTime(), remaining, 0.02);

    // The counter case: the maximum drops to 1200 - 100 = 1100, but the target of 800 is still
    // reachable, so the tween keeps its end value.
    scroller->throwTo(NaN, 800, 2);
    frame();
    quad->setHeight(1200);
    scroller->readjustLayout();
    frame();
    EXPECT_EQ(scroller->_verticalAutoScrollTween->getEndValue("verticalScrollPosition"), 800);
}

// The fake bars are 10 px thick, which is where the offsets of 10 in these tests come from. Tests
// that want floating bars set the factories themselves and leave the display mode alone.
struct FixedBars : ScrollerPass {
    void useFakeBars() {
        scroller->setScrollBarDisplayMode(Scroller::SCROLL_BAR_DISPLAY_MODE_FIXED);
        scroller->setHorizontalScrollBarFactory([] { return std::make_shared<FakeScrollBar>(true); });
        scroller->setVerticalScrollBarFactory([] { return std::make_shared<FakeScrollBar>(false); });
    }
};

// Showing one bar can make the other necessary. The height of 500 exceeds 400, so the vertical bar
// takes 10 px of width, and only that makes 295 too wide. Each bar then sits at the far edge less
// its thickness: 300 - 10 = 290 and 400 - 10 = 390.
TEST_F(FixedBars, ATallContentShowsTheVerticalBarAndANarrowedWindowTheHorizontalOne) {
    useFakeBars();
    auto quad = content(295, 500);
    show(300, 400);
    EXPECT_TRUE(scroller->_hasVerticalScrollBar);
    EXPECT_EQ(scroller->_rightViewPortOffset, 10);
    // 295 fits 300 but not the 290 left beside the bar: the horizontal check runs again.
    EXPECT_TRUE(scroller->_hasHorizontalScrollBar);
    EXPECT_EQ(scroller->_bottomViewPortOffset, 10);
    EXPECT_TRUE(scroller->verticalScrollBarControl()->visible());
    EXPECT_EQ(scroller->verticalScrollBarControl()->x(), 290);
    EXPECT_EQ(scroller->horizontalScrollBarControl()->y(), 390);

    // At 100 px wide the content fits again. The horizontal bar is hidden rather than destroyed,
    // and its reserved space goes back to 0.
    quad->setWidth(100);
    scroller->readjustLayout();
    frame();
    EXPECT_FALSE(scroller->_hasHorizontalScrollBar);
    EXPECT_FALSE(scroller->horizontalScrollBarControl()->visible());
    EXPECT_EQ(scroller->_bottomViewPortOffset, 0);
}

// The content is 50 high in a height of 100, so nothing but the policy calls for the vertical bar.
// Capped at 40, the scroller is narrower than its content, yet the off policy keeps the horizontal
// bar from being created even though a factory is set.
TEST_F(FixedBars, PolicyOnReservesRoomForSmallContentAndOffMakesNoBar) {
    useFakeBars();
    content(50, 50);
    scroller->setVerticalScrollPolicy(Scroller::SCROLL_POLICY_ON);
    scroller->setHorizontalScrollPolicy(Scroller::SCROLL_POLICY_OFF);
    scroller->setMaxWidth(40);
    show(NaN, 100);
    EXPECT_TRUE(scroller->_hasVerticalScrollBar);
    EXPECT_EQ(scroller->_rightViewPortOffset, 10);
    EXPECT_EQ(scroller->horizontalScrollBar(), nullptr);
    EXPECT_FALSE(scroller->_hasHorizontalScrollBar);
    EXPECT_EQ(scroller->_bottomViewPortOffset, 0);
}

// The offsets hold only the padding of 4, so the window is 192 x 92 and the bars lie over the
// content's edges. They start at alpha 0 and become opaque once a scroll is running.
TEST_F(FixedBars, FloatingBarsTakeNoRoomAndTheHorizontalOneIsShortenedByTheVerticalOne) {
    scroller->setHorizontalScrollBarFactory([] { return std::make_shared<FakeScrollBar>(true); });
    scroller->setVerticalScrollBarFactory([] { return std::make_shared<FakeScrollBar>(false); });
    content(1000, 1000);
    scroller->setPadding(4);
    show(200, 100);
    EXPECT_EQ(scroller->_rightViewPortOffset, 4);
    EXPECT_EQ(scroller->horizontalScrollBarControl()->y(), 4 + 92 - 10);
    EXPECT_EQ(scroller->horizontalScrollBarControl()->width(), 192);
    EXPECT_EQ(scroller->verticalScrollBarControl()->x(), 4 + 192 - 10);
    EXPECT_EQ(scroller->horizontalScrollBarControl()->alpha(), 0);
    // While both axes move, the horizontal bar leaves the corner to the vertical one.
    scroller->throwTo(100, 100, 1);
    // The size flag makes the next pass lay the bars out again while both tweens run. Each bar
    // then gives up the other's 10 px: 192 becomes 182 and 92 becomes 82.
    scroller->invalidate(Scroller::INVALIDATION_FLAG_SIZE);
    frame();
    EXPECT_EQ(scroller->horizontalScrollBarControl()->width(), 182);
    EXPECT_EQ(scroller->verticalScrollBarControl()->height(), 82);
    EXPECT_EQ(scroller->horizontalScrollBarControl()->alpha(), 1);
    // The vertical bar on top, the horizontal one below it.
    const int n = scroller->numRawChildren();
    EXPECT_EQ(scroller->getRawChildAt(n - 1).get(), scroller->verticalScrollBarControl());
    EXPECT_EQ(scroller->getRawChildAt(n - 2).get(), scroller->horizontalScrollBarControl());
}

TEST_F(FixedBars, AFloatingBarOnTheLeftSitsAtTheLeftPadding) {
    scroller->setVerticalScrollBarFactory([] { return std::make_shared<FakeScrollBar>(false); });
    scroller->setVerticalScrollBarPosition(Scroller::VERTICAL_SCROLL_BAR_POSITION_LEFT);
    scroller->setPaddingLeft(6);
    content(100, 1000);
    show(200, 100);
    EXPECT_EQ(scroller->verticalScrollBarControl()->x(), 6);
}

// The maximum is 1400 - 400 = 1000. The page is that range scaled by page height over content
// height, so that the thumb is in proportion to the visible part: 1000 * 400 / 1400 = 285.7.
TEST_F(FixedBars, TheVerticalBarIsFedTheRangeAndItsPage) {
    auto bar = std::make_shared<FakeScrollBar>(false);
    scroller->setVerticalScrollBarFactory([bar] { return bar; });
    content(100, 1400);
    scroller->setPageHeight(400);
    show(100, 400);
    EXPECT_EQ(bar->minimum(), 0);
    EXPECT_EQ(bar->maximum(), 1000);
    EXPECT_NEAR(bar->page(), 1000.0 * 400 / 1400, 1e-9);
    EXPECT_NEAR(bar->page(), 285.7, 0.05);
    EXPECT_EQ(bar->step(), 10);  // a tenth of the view port's smaller side
    bar->setValue(300);          // a bar drag moves the content
    EXPECT_EQ(scroller->verticalScrollPosition(), 300);
}

// The skin is needed only where something shows through. Content of 400 x 400 hides it completely
// at position 0, while overscrolling to -10 opens a 10 px gap at the top edge.
TEST_F(ScrollerPass, AnAutoHiddenBackgroundShowsOnlyWhereTheContentLeavesTheBoxUncovered) {
    auto skin = std::make_shared<Quad>(10, 10);
    scroller->setBackgroundSkin(skin);
    scroller->setAutoHideBackground(true);
    auto quad = content(400, 400);
    show(200, 100);
    EXPECT_EQ(scroller->getRawChildAt(0), skin);
    EXPECT_FALSE(skin->visible());
    EXPECT_EQ(skin->width(), 200);
    scroller->setVerticalScrollPosition(-10);
    frame();
    EXPECT_TRUE(skin->visible());
    scroller->setVerticalScrollPosition(0);
    frame();
    EXPECT_FALSE(skin->visible());
    quad->setWidth(100);  // narrower than the window: the view port takes the window's 190
    scroller->setPadding(5);
    frame();
    EXPECT_TRUE(skin->visible());
}

// Measuring keeps using the size the first skin had, so the box stays 300 wide although the
// disabled skin is 500. The skin swapped out loses its parent but must stay usable, as it returns
// when the scroller is enabled again.
TEST_F(ScrollerPass, DisabledSkinSwapsInAndOutWithoutDisposalAndTheFirstSizeStays) {
    auto skin = std::make_shared<Quad>(300, 20);
    auto disabled = std::make_shared<Quad>(500, 20);
    scroller->setBackgroundSkin(skin);
    scroller->setBackgroundDisabledSkin(disabled);
    content(10, 10);
    show(NaN, NaN);
    scroller->setIsEnabled(false);
    frame();
    EXPECT_EQ(scroller->getRawChildAt(0), disabled);
    EXPECT_EQ(skin->parent(), nullptr);
    EXPECT_EQ(scroller->width(), 300);
    scroller->setIsEnabled(true);
    frame();
    EXPECT_EQ(scroller->getRawChildAt(0), skin);
    EXPECT_TRUE(scroller->viewPortControl()->isEnabled());
    auto other = std::make_shared<Quad>(50, 50);
    scroller->setBackgroundSkin(other);  // the shown skin leaves at once
    EXPECT_EQ(skin->parent(), nullptr);
}

// The rectangle is in the view port's own coordinates. The view port moves left by the scroll
// position, so the rectangle has to start at x = 40 to stay over the same 190 x 90 window.
TEST_F(ScrollerPass, TheClipRectangleCoversTheWindowAndGoesWhenNothingCanMove) {
    content(1000, 100);
    scroller->setPadding(5);
    show(200, 100);
    scroller->setHorizontalScrollPosition(40);
    frame();
    auto* clip = static_cast<engine::display::Sprite*>(scroller->viewPortControl())->clipRect();
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->x, 40);
    EXPECT_EQ(clip->width, 190);
    EXPECT_EQ(clip->height, 90);

    // Content smaller than the window: elastic edges in a touch mode still clip; without them not.
    auto small = std::make_shared<scrolltest::TestContainer>();
    small->addChild(std::make_shared<Quad>(50, 50));
    small->setSize(100, 100);
    rec.stage->addChild(small);
    frame();
    auto* port = static_cast<engine::display::Sprite*>(small->viewPortControl());
    EXPECT_NE(port->clipRect(), nullptr);
    // With these two changes nothing can pull the 50 px content out of its 100 px box, so the clip
    // is dropped. The scroller above still has a range to scroll, and there the clip goes only
    // because clipping is switched off.
    small->setHasElasticEdges(false);
    small->setInteractionMode(Scroller::INTERACTION_MODE_MOUSE);
    frame();
    EXPECT_EQ(port->clipRect(), nullptr);
    scroller->setClipContent(false);
    frame();
    EXPECT_EQ(static_cast<engine::display::Sprite*>(scroller->viewPortControl())->clipRect(), nullptr);
}

// Leaving the touch modes drops both the blocker and the scroller's touch listener. Coming back
// builds a new blocker, so a pointer to the old one must not be kept across a mode change.
TEST_F(ScrollerPass, TheTouchBlockerIsSizedToTheWindowAndGoesWithTheTouchModes) {
    content(1000, 1000);
    scroller->setPadding(5);
    show(200, 100);
    auto blocker = scroller->_touchBlocker;
    ASSERT_TRUE(blocker);
    EXPECT_EQ(blocker->x(), 5);
    EXPECT_EQ(blocker->width(), 190);
    EXPECT_EQ(blocker->height(), 90);
    EXPECT_EQ(blocker->alpha(), 0);
    scroller->setInteractionMode(Scroller::INTERACTION_MODE_MOUSE);
    frame();
    EXPECT_EQ(scroller->_touchBlocker, nullptr);
    EXPECT_FALSE(scroller->hasEventListener(engine::events::TouchEvent::TOUCH));
    scroller->setInteractionMode(Scroller::INTERACTION_MODE_TOUCH);
    frame();
    EXPECT_TRUE(scroller->_touchBlocker);
    EXPECT_NE(scroller->_touchBlocker, blocker);
}

// A drag has to be able to start where there is no content. Here (2, 2) lies in the 20 px padding
// and (150, 80) beyond the 10 x 10 content, and both report the scroller. A point past the width
// of 200, or any point on an invisible scroller, reports nothing.
TEST_F(ScrollerPass, TouchesOnPaddingOrEmptySpaceHitTheScrollerItself) {
    content(10, 10);
    scroller->setPadding(20);
    show(200, 100);
    EXPECT_EQ(scroller->hitTest({2, 2}, true), scroller.get());
    EXPECT_EQ(scroller->hitTest({150, 80}, true), scroller.get());
    EXPECT_EQ(scroller->hitTest({250, 80}, true), nullptr);
    scroller->setVisible(false);
    EXPECT_EQ(scroller->hitTest({150, 80}, true), nullptr);
}

// The duration is inversely proportional to the size of the rate's natural logarithm: 0.006 / |ln
// 0.998| is about 2.997 s. It must be derived again whenever the rate changes.
TEST_F(ScrollerPass, DecelerationRateDerivesItsLogarithmAndTheFixedThrowDuration) {
    EXPECT_NEAR(scroller->fixedThrowDuration(), 2.996998998998728, 1e-12);
    scroller->setDecelerationRate(Scroller::DECELERATION_RATE_FAST);
    EXPECT_NEAR(scroller->fixedThrowDuration(), 0.5969949748405327, 1e-12);
}

// The child count at the end shows that setting the view port already in use neither adds it twice
// nor loses it.
TEST_F(ScrollerPass, ReplacingTheViewPortRemovesTheOldOneWithoutDisposingIt) {
    auto old = scroller->viewPort();
    auto* oldControl = scroller->viewPortControl();
    auto replacement = std::make_shared<lattice::controls::supportClasses::LayoutViewPort>();
    scroller->setViewPort(replacement);
    EXPECT_EQ(oldControl->parent(), nullptr);
    EXPECT_EQ(scroller->getRawChildAt(0), replacement);
    scroller->setViewPort(replacement);
    EXPECT_EQ(scroller->numRawChildren(), 1);
}

}  // namespace
