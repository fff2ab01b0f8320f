// The simple scroll bar: thumb size and place, value rules, thumb drags, track paging with its
// repeat timer, and leaving the stage.
#include "lattice/controls/SimpleScrollBar.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/display/Quad.h"
#include "lattice/controls/Button.h"
#include "lattice/controls/support/UiFixture.h"
#include "platform/utils/TimerQueue.h"

namespace {

using engine::display::Quad;
using lattice::controls::Button;
using lattice::controls::SimpleScrollBar;
using Strings = std::vector<std::string>;

struct ScrollBar : zavtest::UiFixture {
    std::shared_ptr<SimpleScrollBar> bar = std::make_shared<SimpleScrollBar>();
    double thumbMinHeight = 0;

    // The factory runs when the bar builds its thumb, not here, and reads thumbMinHeight at that
    // moment, so a test has to set the minimum before it shows the bar.
    ScrollBar() {
        bar->setThumbFactory([this] {
            auto thumb = std::make_shared<Button>();
            thumb->setDefaultSkin(std::make_shared<Quad>(10, 10));
            thumb->setMinHeight(thumbMinHeight);
            return thumb;
        });
    }
    // The timer queue outlives a single test, and the test of paging to the value under the press
    // ends with the press still held. The reset keeps a timer left over from one test out of the
    // next.
    ~ScrollBar() override { platform::utils::resetTimingForTests(); }

    // A vertical bar 10 x 200 at the stage's origin over the range 0 to 300.
    void vertical(double page, double value) {
        bar->setDirection(SimpleScrollBar::DIRECTION_VERTICAL);
        bar->setSize(10, 200);
        bar->setMaximum(300);
        bar->setPage(page);
        bar->setValue(value);
        show(bar);
    }
    Button& thumb() { return *bar->thumbButton(); }
    // Moves the clock on and lets due timers fire.
    void wait(double ms) {
        // Steps of 10 ms run the timers at each point on the way rather than once at the end, so a
        // repeat of 50 ms gets its turn each time it falls due.
        for (double passed = 0; passed < ms; passed += 10) {
            rec.host.manualClock().advance(10);
            platform::utils::runDueTimers();
        }
    }
};

TEST_F(ScrollBar, ANewBarIsHorizontalWithAnEmptyRange) {
    EXPECT_EQ(bar->direction(), "horizontal");
    EXPECT_EQ(bar->value(), 0);
    EXPECT_EQ(bar->minimum(), 0);
    EXPECT_EQ(bar->maximum(), 0);
    EXPECT_EQ(bar->page(), 0);
    EXPECT_EQ(bar->step(), 0);
    EXPECT_EQ(bar->repeatDelay(), 0.05);
    EXPECT_TRUE(bar->liveDragging);
    EXPECT_FALSE(bar->clampToRange);
    show(bar);
    EXPECT_FALSE(thumb().visible());
    EXPECT_FALSE(thumb().isEnabled());
    EXPECT_EQ(thumb().styleNameList().contains("lattice-simple-scroll-bar-thumb"), true);
    // An empty range hides and disables the thumb; giving the bar a range brings it back, but not
    // before the next validation.
    bar->setMaximum(100);
    frame();
    EXPECT_TRUE(thumb().visible());
    EXPECT_TRUE(thumb().isEnabled());
}

struct ThumbCase {
    const char* name;
    double page;
    double value;
    double minHeight;
    double length;
    double top;
};

class ScrollBarThumb : public ScrollBar, public testing::WithParamInterface<ThumbCase> {};

TEST_P(ScrollBarThumb, IsSizedByThePageAndShrunkByTheOvershoot) {
    const ThumbCase& p = GetParam();
    thumbMinHeight = p.minHeight;
    vertical(p.page, p.value);
    EXPECT_NEAR(thumb().height(), p.length, 0.01);
    EXPECT_NEAR(thumb().y(), p.top, 0.01);
    EXPECT_EQ(thumb().width(), 10);
}

// With a track of 200 and a range of 300, a page of 100 makes the thumb 66.67 long. A value of -30
// overshoots by 0.3 of the page and takes that share off the length. At -290 nothing would be
// left, so the skin's height of 10 holds; at 590 the minimum of 20 holds and the top is 200 - 20 =
// 180.
INSTANTIATE_TEST_SUITE_P(
    Cases, ScrollBarThumb,
    testing::Values(ThumbCase{"InTheMiddle", 100, 150, 0, 200.0 * 100 / 300, (200 - 200.0 / 3) * 150 / 300},
                    ThumbCase{"OvershootAtTheTop", 100, -30, 0, 200.0 / 3 - 200.0 / 3 * 0.3, 0},
                    ThumbCase{"NeverShorterThanItsOwnHeight", 100, -290, 0, 10, 0},
                    ThumbCase{"NeverShorterThanItsMinimum", 100, 590, 20, 20, 180},
                    ThumbCase{"PageZeroFillsTheTrack", 0, 100, 0, 200, 0}),
    [](const testing::TestParamInfo<ThumbCase>& info) { return info.param.name; });

TEST_F(ScrollBar, ValueChangesAreAnnouncedOnceAndClampedWhenAsked) {
    vertical(100, 0);
    record(*bar, "change");
    bar->setValue(0);
    EXPECT_EQ(events, Strings{});
    bar->setValue(500);
    EXPECT_EQ(events, Strings{"change"});
    bar->clampToRange = true;
    bar->setValue(600);
    EXPECT_EQ(bar->value(), 300);
    // Works off the invalidation from the clamped value; without it the bar would still be invalid
    // after setStep and the check below would fail.
    frame();
    const double y = thumb().y();
    bar->setStep(7);  // the step alone lays nothing out
    EXPECT_FALSE(bar->isInvalid());
    EXPECT_EQ(thumb().y(), y);
}

TEST_F(ScrollBar, WithoutLiveDraggingTheThumbAnnouncesItsValueAtTheRelease) {
    vertical(100, 0);
    bar->liveDragging = false;
    record(*bar, "change");
    record(*bar, "beginInteraction");
    record(*bar, "endInteraction");
    down(5, 10);
    move(5, 80);
    // The thumb can travel 200 - 66.67 = 133.33, so a drag of 70 gives 300 x 70 / 133.33 = 157.5.
    // The value follows the drag while its event waits for the release.
    EXPECT_NEAR(bar->value(), 300 * 70 / (200 - 200.0 / 3), 1e-9);
    EXPECT_EQ(events, Strings{"beginInteraction"});
    up(5, 80);
    EXPECT_EQ(events, (Strings{"beginInteraction", "change", "endInteraction"}));
}

TEST_F(ScrollBar, APressOnTheTrackPagesAtOnceThenRepeatsAfterFiveDelays) {
    vertical(10, 0);
    down(5, 150);
    EXPECT_EQ(bar->value(), 10);
    wait(240);
    EXPECT_EQ(bar->value(), 10);
    wait(20);  // 0.25 s after the press
    EXPECT_EQ(bar->value(), 20);
    wait(50);
    EXPECT_EQ(bar->value(), 30);
    up(5, 150);
    wait(500);
    EXPECT_EQ(bar->value(), 30);
}

TEST_F(ScrollBar, PagingStopsAtTheValueUnderThePress) {
    vertical(100, 0);
    // The value that puts the thumb's top at the press: 300 x 95 / (200 - 66.67) = 213.75.
    down(5, 95);
    EXPECT_EQ(bar->value(), 100);
    // The first repeat, at 250 ms, pages to 200; the next would reach 300 and is cut to 213.75.
    // Further repeats within the 400 ms leave it there.
    wait(400);
    EXPECT_NEAR(bar->value(), 300 * 95 / (200 - 200.0 / 3), 1e-9);
}

TEST_F(ScrollBar, WithoutARepeatDelayAPressPagesOnce) {
    bar->setRepeatDelay(0);
    vertical(10, 0);
    down(5, 150);
    wait(1000);
    EXPECT_EQ(bar->value(), 10);
    up(5, 150);
    EXPECT_EQ(bar->value(), 10);
}

TEST_F(ScrollBar, LeavingTheStageStopsThePagingAndEndsAThumbDrag) {
    vertical(10, 0);
    down(5, 150);
    bar->removeFromParent();
    wait(1000);
    EXPECT_EQ(bar->value(), 10);
    up(5, 150);

    show(bar);
    bar->liveDragging = false;
    record(*bar, "change");
    record(*bar, "endInteraction");
    down(5, 10);  // on the thumb, at 6.3 to 16.3
    move(5, 60);
    ASSERT_TRUE(bar->dragging());
    // Leaving the stage has to act like a release: the withheld change comes first, then the end
    // of the interaction.
    bar->removeFromParent();
    EXPECT_FALSE(bar->dragging());
    EXPECT_EQ(events, (Strings{"change", "endInteraction"}));
    up(5, 60);
    show(bar);
    events.clear();
    bar->setValue(3);  // no drag left behind: the value is announced again
    EXPECT_EQ(events, Strings{"change"});
}

}  // namespace
