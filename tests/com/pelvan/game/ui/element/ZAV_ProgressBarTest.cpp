// The animated progress bar: the fill inside the track, set at once or animated on the engine's
// default juggler, the icon on the fill's end (hidden at the total), the latched total, and a bar
// without an icon.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "com/pelvan/game/ui/element/ZAV_ProgressBar.h"
#include "engine/animation/Juggler.h"
#include "engine/core/Engine.h"
#include "engine/display/Image.h"
#include "engine/support/RecordingEngine.h"
#include "lattice/display/Scale3Image.h"
#include "com/pelvan/game/ui/WidgetSheetAtlas.h"

namespace {

using com::pelvan::game::ui::element::ZAV_ProgressBar;

// A track 208 wide: the full fill is 200 and starts at x 4.
struct AnimatedBarTest : testing::Test {
    zavtest::RecordingEngine gpu;
    // The fill's offsets come from these sizes: (208 - 200) / 2 gives x 4, and (20 - 16) / 2 gives
    // y 2.
    zavtest::WidgetSheetAtlas atlas{{{"bar_track", 208, 20, 0x222244},
                                     {"bar_fill", 20, 16, 0x44AAFF},
                                     {"bar_icon", 24, 24, 0xFFDD00}}};
    // Declared last because members are built in order: the bar needs the engine and the pictures
    // to exist first, and it is destroyed before them.
    std::shared_ptr<ZAV_ProgressBar> bar = std::make_shared<ZAV_ProgressBar>("bar_fill", "bar_track", "bar_icon", 0.3);

    // Animations move only when this is called, so a test picks the exact moment it looks at and
    // never waits on a clock.
    static void advance(double seconds) { engine::core::Engine::juggler()->advanceTime(seconds); }
};

TEST_F(AnimatedBarTest, TrackFillAndIconAreBuiltInPlace) {
    ASSERT_EQ(bar->numChildren(), 3);
    EXPECT_EQ(bar->getChildAt(0), bar->track());
    EXPECT_EQ(bar->getChildAt(1), bar->fill());
    EXPECT_EQ(bar->getChildAt(2), bar->icon());
    EXPECT_DOUBLE_EQ(bar->barWidth(), 208);
    EXPECT_DOUBLE_EQ(bar->maxImageWidth(), 200);
    EXPECT_DOUBLE_EQ(bar->fill()->x(), 4);
    EXPECT_DOUBLE_EQ(bar->fill()->y(), 2);
    // A new bar shows a fill 1 wide, not 0, until its first value is set.
    EXPECT_DOUBLE_EQ(bar->fill()->width(), 1);
    // The pivot is the middle of the 24 by 24 picture, so the icon's x and y below are those of
    // its centre.
    EXPECT_DOUBLE_EQ(bar->icon()->pivotX(), 12);
    EXPECT_DOUBLE_EQ(bar->icon()->pivotY(), 12);
    // The icon is not yet on the fill: it stays at the origin until a value is set.
    EXPECT_DOUBLE_EQ(bar->icon()->x(), 0);
    EXPECT_DOUBLE_EQ(bar->icon()->y(), 0);
    EXPECT_DOUBLE_EQ(bar->totalNum(), 0);
}

struct SetCase {
    const char* name;
    double current, total;
    double fill;
    bool iconVisible;
    double iconX;
};

class AnimatedBarSet : public AnimatedBarTest, public testing::WithParamInterface<SetCase> {};

TEST_P(AnimatedBarSet, IniSetBarSetsTheFillAtOnceAndPutsTheIconOnItsEnd) {
    const SetCase& c = GetParam();
    // No time is advanced after this call, so a width reached by animation would fail. 3 of 10
    // gives 200 * 0.3 = 60, and the icon stands at 4 + 60 = 64.
    bar->iniSetBar(c.current, c.total);
    EXPECT_DOUBLE_EQ(bar->fill()->width(), c.fill);
    EXPECT_EQ(bar->icon()->visible(), c.iconVisible);
    EXPECT_DOUBLE_EQ(bar->icon()->x(), c.iconX);
}

// The icon hides where current equals total, not where the bar is full: 12 of 10 is cut to 200 and
// keeps its icon, while 0 of 0 hides it. That last row also has to give a width of 0 despite the
// zero total.
INSTANTIATE_TEST_SUITE_P(ZAV_ProgressBar, AnimatedBarSet,
                         testing::Values(SetCase{"ThreeOfTen", 3, 10, 60, true, 64},
                                         SetCase{"TenOfTen", 10, 10, 200, false, 204},
                                         SetCase{"AboveTheTotalIsCapped", 12, 10, 200, true, 204},
                                         SetCase{"NegativeIsEmpty", -2, 10, 0, true, 4},
                                         SetCase{"NothingOfNothingIsEmpty", 0, 0, 0, false, 4}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AnimatedBarTest, SetBarAnimatesFillAndIconLinearlyOverTheSpeed) {
    bar->iniSetBar(0, 10);
    bar->setBar(5, 10);
    EXPECT_TRUE(bar->icon()->visible());
    // Half of the 0.3 seconds, so half of the way to 100.
    advance(0.15);
    EXPECT_NEAR(bar->fill()->width(), 50, 1e-9);
    EXPECT_NEAR(bar->icon()->x(), 4 + 50, 1e-9);
    advance(0.15);
    EXPECT_DOUBLE_EQ(bar->fill()->width(), 100);
    EXPECT_DOUBLE_EQ(bar->icon()->x(), 104);
}

TEST_F(AnimatedBarTest, AtTheTotalTheIconHidesAtOnceAndStopsShortOfTheFillsEnd) {
    bar->iniSetBar(3, 10);
    bar->setBar(10, 10);
    EXPECT_FALSE(bar->icon()->visible());
    // Hiding the icon doesn't wait for the animation, while the fill still has its old 60 until
    // time passes.
    EXPECT_DOUBLE_EQ(bar->fill()->width(), 60);  // not yet moved
    advance(0.3);
    EXPECT_DOUBLE_EQ(bar->fill()->width(), 200);
    // iniSetBar rests the icon at 204 for the same values; the animated path ends it at 200. The
    // icon is hidden at that point, so the difference is not seen.
    EXPECT_DOUBLE_EQ(bar->icon()->x(), 200);
}

TEST_F(AnimatedBarTest, AnOverlappingCallComesToRestAtTheLatestTarget) {
    bar->iniSetBar(0, 10);
    bar->setBar(2, 10);
    advance(0.1);
    // The first animation, towards 40, still has 0.2 seconds to run. It would finish inside the
    // next 0.3 seconds, so it must not pull the bar back from the new target of 160.
    bar->setBar(8, 10);
    advance(0.3);
    EXPECT_DOUBLE_EQ(bar->fill()->width(), 160);
    EXPECT_DOUBLE_EQ(bar->icon()->x(), 164);
}

TEST_F(AnimatedBarTest, UpdateBarKeepsTheFirstNonZeroTotal) {
    bar->iniSetBar(0, 10);
    // If this 0 were kept as the total, the 4 of 10 that follows could not give 80.
    bar->UpdateBar(0, 0);  // a total of 0 is not latched
    EXPECT_DOUBLE_EQ(bar->totalNum(), 0);
    bar->UpdateBar(4, 10);
    advance(0.3);
    EXPECT_DOUBLE_EQ(bar->fill()->width(), 80);
    // The total given here is ignored in favour of the kept 10, so the fill goes to 120; 6 of 12
    // would stop at 100.
    bar->UpdateBar(6, 12);
    EXPECT_DOUBLE_EQ(bar->totalNum(), 10);
    advance(0.3);
    EXPECT_DOUBLE_EQ(bar->fill()->width(), 120);  // 6 of 10, not 6 of 12
}

TEST_F(AnimatedBarTest, ABarWithoutAnIconChangesOnlyTheFill) {
    // An empty icon name leaves the icon null, so each of the three ways to set the bar has to
    // work without one.
    auto plain = std::make_shared<ZAV_ProgressBar>("bar_fill", "bar_track", "");
    EXPECT_EQ(plain->icon(), nullptr);
    EXPECT_EQ(plain->numChildren(), 2);
    plain->iniSetBar(3, 10);
    EXPECT_DOUBLE_EQ(plain->fill()->width(), 60);
    plain->setBar(5, 10);
    // Called before any time passes, so its animation overlaps the one towards 100 and has to win.
    plain->UpdateBar(10, 10);
    advance(0.5);  // the default speed
    EXPECT_DOUBLE_EQ(plain->fill()->width(), 200);
}

}  // namespace
