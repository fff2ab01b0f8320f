// The hero health bar: build order and placement, tick marks by the maximum (spread over the whole
// bar even when it is built below full health), the fill clipped to the fraction, and the flash
// over the stretch just lost, fading on the overlay's clock (hidden at the fastest battle speed).
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "com/pelvan/game/ui/element/ProgressBar.h"
#include "com/pelvan/game/ui/element/WidgetHooks.h"
#include "engine/animation/Juggler.h"
#include "engine/display/Image.h"
#include "engine/display/Quad.h"
#include "engine/support/RecordingEngine.h"
#include "platform/Value.h"
#include "com/pelvan/game/ui/WidgetSheetAtlas.h"

namespace {

using com::pelvan::game::ui::element::ProgressBar;
using com::pelvan::game::ui::element::WidgetHooks;
using engine::display::Quad;

// Frame 104 x 18, fill 100 x 14, flash 100 x 14: W = 100, H = 14; left = -52; flash top = -7.
struct HealthBarTest : testing::Test {
    // Members are built in this order and destroyed in reverse, so the engine is there before the
    // atlas and the juggler and outlives both.
    zavtest::RecordingEngine gpu;
    // Frame and fill differ in width, and the two clips are measured differently: the flash on the
    // frame's 104, the fill on its own 100. At 0.25 the flash starts 26 from the left end while
    // the fill is 25 wide.
    zavtest::WidgetSheetAtlas atlas{{{"aFrame10000", 104, 18, 0x333333},
                                     {"aHp10000", 100, 14, 0x33CC33},
                                     {"aHp30000", 100, 14, 0xFFFFFF}}};
    std::shared_ptr<engine::animation::Juggler> overlay = std::make_shared<engine::animation::Juggler>();
    bool fastest = false;

    HealthBarTest() {
        // The hook hands out a raw pointer; the fixture keeps the juggler, so a test can advance
        // it by hand and watch the fade.
        WidgetHooks::get().effectJuggler = [this] { return overlay.get(); };
        WidgetHooks::get().isBattleFastest = [this] { return fastest; };
    }
    // Both hooks capture this fixture and are global, so they must be taken back here; left in
    // place, a later bar would call into a destroyed object.
    ~HealthBarTest() override { WidgetHooks::resetForTests(); }

    // An absent container and an empty one both give an empty vector, so callers can compare
    // counts without a null test. A child that is not a Quad would come back as a null pointer.
    static std::vector<std::shared_ptr<Quad>> marks(const ProgressBar& bar) {
        std::vector<std::shared_ptr<Quad>> result;
        if (!bar.marks()) return result;
        for (const auto& child : bar.marks()->children()) result.push_back(std::dynamic_pointer_cast<Quad>(child));
        return result;
    }
    // Dereferences the clip, so use it only after a refresh that sets one; tests that expect no
    // clip compare the pointer itself with nullptr.
    static platform::geom::Rectangle clip(engine::display::Sprite& s) { return *s.clipRect(); }
};

TEST_F(HealthBarTest, AFullBarHasNoClipNoFlashAndIsCentred) {
    ProgressBar bar(1);
    EXPECT_FALSE(bar.touchable());
    ASSERT_EQ(bar.numChildren(), 1);
    auto all = std::dynamic_pointer_cast<engine::display::Sprite>(bar.getChildAt(0));
    ASSERT_EQ(all->numChildren(), 3);
    // Children are drawn in index order: the frame at the bottom, the fill over it and the flash
    // on top.
    EXPECT_EQ(all->getChildAt(0), bar.bottom());
    EXPECT_EQ(all->getChildAt(1), bar.middleSpr());
    EXPECT_EQ(all->getChildAt(2), bar.topSpr());
    EXPECT_DOUBLE_EQ(bar.middle()->y(), -1);
    EXPECT_DOUBLE_EQ(bar.top()->x(), 2);
    EXPECT_DOUBLE_EQ(bar.top()->y(), 1);
    EXPECT_FALSE(bar.top()->visible());
    EXPECT_EQ(bar.middleSpr()->clipRect(), nullptr);
    EXPECT_EQ(bar.topSpr()->clipRect(), nullptr);
    EXPECT_EQ(bar.marks(), nullptr);  // a maximum of 0 draws no marks
    const auto b = bar.bounds();
    EXPECT_DOUBLE_EQ(b.x, -52);
    EXPECT_DOUBLE_EQ(b.width, 104);
    // A bar built full starts no fade. The juggler looks tweens up by their target, which is why
    // the sprite is cast to its display base and wrapped in a Value.
    EXPECT_FALSE(overlay->containsTweens(
        platform::Value(std::static_pointer_cast<engine::display::DisplayObject>(bar.topSpr()))));
}

// One maximum and the marks it must give. Tick k stands for k thousand of the maximum, so 60000
// has ticks up to 60, of which 25 and 50 are marked.
struct MarkCase {
    const char* name;
    double maxHp;
    int count;
    std::vector<int> ks;      // the ticks that get a mark
    int width, height;
    std::uint32_t color;
    double alpha;             // of the marks other than the fifth ones (8000 only)
};

class HealthBarMarks : public HealthBarTest, public testing::WithParamInterface<MarkCase> {};

TEST_P(HealthBarMarks, DensityDependsOnTheMaximum) {
    const MarkCase& c = GetParam();
    // The second argument is the fraction at build time, the third the maximum.
    ProgressBar bar(1, 1, c.maxHp);
    const auto quads = marks(bar);
    ASSERT_EQ(static_cast<int>(quads.size()), c.count);
    // Without marks the container may be null, and the checks below would go through that pointer.
    if (c.count == 0) return;
    // The marks hang in the fill's sprite, so the fill's clip also cuts off the marks past the
    // current health.
    EXPECT_EQ(bar.marks()->parent(), bar.middleSpr().get());
    EXPECT_TRUE(bar.marks()->isFlattened());
    for (std::size_t i = 0; i < quads.size(); ++i) {
        const int k = c.ks[i];
        Quad& q = *quads[i];
        // The bar's 100 units are shared out by thousands and centred on 0: for 8000 tick 1 is at
        // 12.5 - 50 = -37.5, for 60000 tick 25 is at about -8.33.
        EXPECT_DOUBLE_EQ(q.x(), 100.0 * k / (c.maxHp / 1000) - 50) << "tick " << k;
        EXPECT_DOUBLE_EQ(q.y(), -7);
        // The middle one of the seven ticks of 8000 is wider, taller and darker than its
        // neighbours: 2 x 7 at 0.8 against 1 x 3 at 0.5.
        if (c.maxHp == 8000 && k == 5) {
            EXPECT_DOUBLE_EQ(q.bounds().width, 2);
            EXPECT_DOUBLE_EQ(q.bounds().height, 7);
            EXPECT_DOUBLE_EQ(q.alpha(), 0.8);
            EXPECT_EQ(q.color(), 0x111111u);
            continue;
        }
        EXPECT_DOUBLE_EQ(q.bounds().width, c.width) << "tick " << k;
        EXPECT_DOUBLE_EQ(q.bounds().height, c.height);
        EXPECT_EQ(q.color(), c.color);
        EXPECT_DOUBLE_EQ(q.alpha(), c.alpha);
    }
}

// For 8000 the marks stop at tick 7, as tick 8 would fall on the bar's right end; the single whole
// thousand of 1052 gets no mark either. The names become test names, so they must be unique and
// hold no spaces.
INSTANTIATE_TEST_SUITE_P(
    ProgressBar, HealthBarMarks,
    testing::Values(MarkCase{"BelowOneMark", 1052, 0, {}, 0, 0, 0, 0},
                    MarkCase{"Thin8000", 8000, 7, {1, 2, 3, 4, 5, 6, 7}, 1, 3, 0x111111, 0.5},
                    MarkCase{"Every25th60000", 60000, 2, {25, 50}, 3, 11, 0x111111, 1},
                    MarkCase{"Every125th300000", 300000, 2, {125, 250}, 1, 11, 0xFFFF99, 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(HealthBarTest, MarksSpanTheWholeBarWhenBuiltBelowFullHealth) {
    ProgressBar bar(1, 0.5, 8000);
    const auto quads = marks(bar);
    ASSERT_EQ(quads.size(), 7u);
    // The spacing comes from the full width, not from the half that is filled: the last mark is at
    // 37.5, while the fill's clip ends at -52 + 50 = -2.
    EXPECT_DOUBLE_EQ(quads.back()->x(), 12.5 * 7 - 50);  // beyond the fill's end, clipped with it
    EXPECT_DOUBLE_EQ(quads.front()->y(), -7);
}

TEST_F(HealthBarTest, ABarBuiltBelowFullHealthShowsItAtOnceWithAOnePixelFlash) {
    ProgressBar bar(1, 0.5);
    EXPECT_DOUBLE_EQ(bar.per(), 0.5);
    // The flash stands at left + newFill = -52 + 52, lost 0 raised to 1.
    const auto flash = clip(*bar.topSpr());
    EXPECT_DOUBLE_EQ(flash.x, 0);
    EXPECT_DOUBLE_EQ(flash.y, -7);
    EXPECT_DOUBLE_EQ(flash.width, 1);
    EXPECT_DOUBLE_EQ(flash.height, 14);
    const auto fill = clip(*bar.middleSpr());
    EXPECT_DOUBLE_EQ(fill.x, -52);
    EXPECT_DOUBLE_EQ(fill.y, -7);
    EXPECT_DOUBLE_EQ(fill.width, 50);
    EXPECT_DOUBLE_EQ(fill.height, 14);
    EXPECT_TRUE(bar.middleSpr()->isFlattened());
}

TEST_F(HealthBarTest, TheFlashCoversTheStretchJustLostAndFadesInOneSecond) {
    ProgressBar bar(1);
    // From 1 to 0.25 the new fill is 26 of 104 and the lost stretch 78; together they reach the
    // frame's right end.
    bar.refresh(0.25);
    EXPECT_DOUBLE_EQ(bar.per(), 0.25);
    const auto flash = clip(*bar.topSpr());
    EXPECT_DOUBLE_EQ(flash.x, -52 + 26);   // left + newFill
    EXPECT_DOUBLE_EQ(flash.width, 78);     // rnd(104 x 0.75)
    EXPECT_TRUE(bar.topSpr()->visible());
    EXPECT_TRUE(bar.top()->visible());     // the flash picture shows
    EXPECT_DOUBLE_EQ(bar.topSpr()->alpha(), 1);
    EXPECT_TRUE(bar.topSpr()->isFlattened());
    EXPECT_DOUBLE_EQ(clip(*bar.middleSpr()).width, 25);

    overlay->advanceTime(0.5);
    EXPECT_NEAR(bar.topSpr()->alpha(), 0.5, 1e-9);  // easeInOut is half way at half time
    EXPECT_TRUE(bar.topSpr()->visible());
    // The end of the fade must also hide the sprite, not just bring its alpha to 0.
    overlay->advanceTime(0.5);
    EXPECT_DOUBLE_EQ(bar.topSpr()->alpha(), 0);
    EXPECT_FALSE(bar.topSpr()->visible());
}

TEST_F(HealthBarTest, ANewLossCancelsTheRunningFade) {
    ProgressBar bar(1);
    bar.refresh(0.75);
    // The first fade is nearly over here. The next loss has to drop it and start again from alpha
    // 1; if it were left running, it would hide the new flash 0.1 seconds later.
    overlay->advanceTime(0.9);
    bar.refresh(0.5);
    EXPECT_DOUBLE_EQ(bar.topSpr()->alpha(), 1);
    overlay->advanceTime(0.5);  // the first fade would have ended and hidden the flash by now
    EXPECT_TRUE(bar.topSpr()->visible());
    EXPECT_GT(bar.topSpr()->alpha(), 0);
    overlay->advanceTime(0.5);
    EXPECT_FALSE(bar.topSpr()->visible());
}

TEST_F(HealthBarTest, AtTheFastestSpeedTheFlashIsHiddenAndStillFades) {
    ProgressBar bar(1);
    // Set after the bar is built, so the refresh itself has to ask for the speed. The flash then
    // gets no clip and stays hidden, while the fill is clipped as usual.
    fastest = true;
    bar.refresh(0.5);
    EXPECT_FALSE(bar.topSpr()->visible());
    EXPECT_EQ(bar.topSpr()->clipRect(), nullptr);
    EXPECT_DOUBLE_EQ(clip(*bar.middleSpr()).width, 50);
    overlay->advanceTime(1);
    EXPECT_DOUBLE_EQ(bar.topSpr()->alpha(), 0);
}

// Two refreshes in a row, with the clips expected after the second one.
struct RefreshCase {
    const char* name;
    double from, to;
    double flashX, flashWidth;
    double fillWidth;
};

class HealthBarRefresh : public HealthBarTest, public testing::WithParamInterface<RefreshCase> {};

TEST_P(HealthBarRefresh, ClipsFillAndFlash) {
    const RefreshCase& c = GetParam();
    ProgressBar bar(1);
    // This brings the bar from full to the starting fraction, so the second refresh measures its
    // loss from there. For 0.8 to 0.4 the new fill is 41.6, rounded to 42, and the loss is 41.6,
    // again 42.
    bar.refresh(c.from);
    bar.refresh(c.to);
    EXPECT_DOUBLE_EQ(clip(*bar.topSpr()).x, c.flashX);
    EXPECT_DOUBLE_EQ(clip(*bar.topSpr()).width, c.flashWidth);
    EXPECT_DOUBLE_EQ(clip(*bar.middleSpr()).x, -52);
    EXPECT_DOUBLE_EQ(clip(*bar.middleSpr()).width, c.fillWidth);
}

// A rise from 0.3 to 0.6 gives a loss of -31.2, kept as -31. For -0.2 the fill stops at 0 but the
// loss still counts from the raw value: 104 x 0.7 = 72.8, so 73. At 0.01 the fill of 1 is drawn 2
// wide, while 0 stays 0.
INSTANTIATE_TEST_SUITE_P(
    ProgressBar, HealthBarRefresh,
    testing::Values(RefreshCase{"Loss", 0.8, 0.4, -52 + 42, 42, 40},
                    RefreshCase{"RiseKeepsANegativeWidth", 0.3, 0.6, -52 + 62, -31, 60},
                    RefreshCase{"NegativeIsEmpty", 0.5, -0.2, -52, 73, 0},
                    RefreshCase{"OneUnitIsDrawnTwoWide", 0.5, 0.01, -52 + 1, 51, 2},
                    RefreshCase{"Zero", 0.5, 0, -52, 52, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(HealthBarTest, TheSameFractionRedrawsOnlyWhenForced) {
    ProgressBar bar(1);
    bar.refresh(0.5);
    // The fade is run to its end first, so a visible flash afterwards can only come from a new
    // redraw. The same fraction returns without one; forced, it shows a loss of 0 raised to 1.
    overlay->advanceTime(1);
    ASSERT_FALSE(bar.topSpr()->visible());
    bar.refresh(0.5);
    EXPECT_FALSE(bar.topSpr()->visible());
    bar.refresh(0.5, true);
    EXPECT_TRUE(bar.topSpr()->visible());
    EXPECT_DOUBLE_EQ(clip(*bar.topSpr()).width, 1);
}

TEST_F(HealthBarTest, WithoutAnOverlayTheFlashFadesOnTheEngineClock) {
    // Takes away the fixture's overlay before the bar is built, so the fade has to fall back on
    // the engine's own juggler, which is advanced here instead.
    WidgetHooks::resetForTests();
    ProgressBar bar(1);
    bar.refresh(0.5);
    engine::core::Engine::juggler()->advanceTime(1);
    EXPECT_FALSE(bar.topSpr()->visible());
}

}  // namespace
