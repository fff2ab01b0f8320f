// The clipped progress bar: the background 4 wider than the fill, ratios shown by clipping (at
// least one unit, clamped at 1, hidden at 0 while the last ratio stays), the end marker, the
// flash bar of the stretch just lost fading over eleven frames, and disposal.
#include <gtest/gtest.h>

#include <memory>
#include <cmath>
#include <string>

#include "com/pelvan/display/ProgressBar.h"
#include "engine/display/Image.h"
#include "engine/events/Event.h"
#include "engine/support/RecordingEngine.h"
#include "lattice/display/Scale3Image.h"
#include "platform/Value.h"

namespace {

using com::pelvan::display::ProgressBar;
using platform::Value;

// The bar is put on no stage, so it changes only through a test's own calls. Its full fill width
// of 200 is the base of the clip widths expected below.
struct ProgressBarTest : testing::Test {
    zavtest::RecordingEngine gpu;
    std::shared_ptr<platform::gpu::TextureBase> base = gpu.newBase();
    std::shared_ptr<ProgressBar> bar = std::make_shared<ProgressBar>(
        gpu.texture(base, 200, 20), gpu.texture(base, 30, 10),
        Value::newObject({{"f", 10}, {"s", 10}, {"x", 2}, {"y", 5}}));

    // Sends the event to the bar by hand, so the number of fade steps is exactly n and no clock is
    // involved.
    void frames(int n) {
        for (int i = 0; i < n; ++i) bar->dispatchEventWith(engine::events::Event::ENTER_FRAME);
    }
    static std::uint32_t tint(const lattice::display::Scale3Image& s) {
        return std::static_pointer_cast<engine::display::Image>(s.getChildAt(0))->color();
    }
    // A missing clip gives -1, which no test expects, so the comparison fails instead of reading
    // through null.
    static double clipX(lattice::display::Scale3Image& s) { return s.clipRect() ? s.clipRect()->x : -1; }
    static double clipWidth(lattice::display::Scale3Image& s) { return s.clipRect() ? s.clipRect()->width : -1; }
};

TEST_F(ProgressBarTest, TheBackgroundIsFourWiderThanTheFullFill) {
    EXPECT_DOUBLE_EQ(bar->background()->width(), 204);
    EXPECT_DOUBLE_EQ(bar->background()->height(), 20);
    EXPECT_DOUBLE_EQ(bar->maxWidth(), 200);
    EXPECT_DOUBLE_EQ(bar->bar()->width(), 200);
    EXPECT_DOUBLE_EQ(bar->bar()->x(), 2);
    EXPECT_DOUBLE_EQ(bar->bar()->y(), 5);
    EXPECT_EQ(bar->ratio(), 0);
}

// The clip is ratio times 200: 0.5 gives 100, 0.001 gives 0.2 and is raised to 1, and 1.7 is first
// clamped to 1. The marker shows only while the fill is short of full.
struct RatioCase {
    const char* name;
    double ratio;
    double clip;       // width of the fill's clip
    bool topVisible;
    double shown;      // ratio() afterwards
};

class ProgressBarRatio : public ProgressBarTest, public testing::WithParamInterface<RatioCase> {};

TEST_P(ProgressBarRatio, ClipsTheFillAndPlacesTheMarker) {
    const RatioCase& c = GetParam();
    bar->addTop(gpu.texture(base, 20, 30));
    bar->setRatio(c.ratio);
    EXPECT_TRUE(bar->bar()->visible());
    EXPECT_DOUBLE_EQ(clipWidth(*bar->bar()), c.clip);
    EXPECT_DOUBLE_EQ(bar->bar()->clipRect()->height, bar->bar()->height());
    // The marker stands at the end of the clip, measured without the fill's own x of 2.
    EXPECT_DOUBLE_EQ(bar->top()->x(), c.clip);
    EXPECT_EQ(bar->top()->visible(), c.topVisible);
    EXPECT_DOUBLE_EQ(bar->ratio(), c.shown);
}

INSTANTIATE_TEST_SUITE_P(ProgressBar, ProgressBarRatio,
                         testing::Values(RatioCase{"Half", 0.5, 100, true, 0.5},
                                         RatioCase{"Tiny", 0.001, 1, true, 0.001},
                                         RatioCase{"Full", 1, 200, false, 1},
                                         RatioCase{"Above", 1.7, 200, false, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

// Zero hides both parts without being stored, so ratio() still says 0.4, and NaN hides the fill
// just as zero does. Hiding must not stick: 0.3 shows both again with a clip of 0.3 * 200 = 60.
TEST_F(ProgressBarTest, ZeroHidesBarAndMarkerAndKeepsTheLastRatio) {
    bar->addTop(gpu.texture(base, 20, 30));
    bar->setRatio(0.4);
    bar->setRatio(0);
    EXPECT_FALSE(bar->bar()->visible());
    EXPECT_FALSE(bar->top()->visible());
    EXPECT_DOUBLE_EQ(bar->ratio(), 0.4);
    bar->setRatio(std::nan(""));
    EXPECT_FALSE(bar->bar()->visible());
    bar->setRatio(0.3);
    EXPECT_TRUE(bar->bar()->visible());
    EXPECT_TRUE(bar->top()->visible());
    EXPECT_DOUBLE_EQ(clipWidth(*bar->bar()), 60);
}

TEST_F(ProgressBarTest, TheMarkerIsCentredAtYFiveInFrontOfTheFill) {
    bar->addTop(gpu.texture(base, 20, 30));
    EXPECT_DOUBLE_EQ(bar->top()->pivotX(), 10);
    EXPECT_DOUBLE_EQ(bar->top()->pivotY(), 15);
    EXPECT_DOUBLE_EQ(bar->top()->y(), 5);
    EXPECT_DOUBLE_EQ(bar->top()->x(), 0);
    EXPECT_EQ(bar->getChildIndex(bar->top().get()), bar->numChildren() - 1);
    EXPECT_EQ(bar->getChildIndex(bar->bar().get()), bar->numChildren() - 2);
    // Odd sizes and offsets show the rounding: 21 / 2 + 2 and 31 / 2 - 3 are both 12.5, and the
    // fraction is dropped. This second call also makes top() return the new marker.
    bar->addTop(gpu.texture(base, 21, 31), 2, -3);
    EXPECT_DOUBLE_EQ(bar->top()->pivotX(), 12);
    EXPECT_DOUBLE_EQ(bar->top()->pivotY(), 12);
}

TEST_F(ProgressBarTest, TheFlashCoversTheLostStretchAndFadesOutOnTheEleventhFrame) {
    bar->setRatio(0.75);
    // Called while 0.75 is still shown, because the flash runs from the new ratio to the one
    // shown: 0.25 * 200 = 50 up to 0.75 * 200 = 150. After setRatio(0.25) there would be no
    // stretch left to cover.
    bar->setClip(0.25);
    bar->setRatio(0.25);
    auto flash = bar->flashBar();
    ASSERT_NE(flash, nullptr);
    EXPECT_EQ(tint(*flash), 0xFFFF00u);
    EXPECT_EQ(bar->getChildIndex(flash.get()), bar->numChildren() - 1);
    EXPECT_DOUBLE_EQ(clipX(*flash), 50);
    EXPECT_DOUBLE_EQ(clipX(*flash) + clipWidth(*flash), 150);
    EXPECT_DOUBLE_EQ(flash->alpha(), 1);
    EXPECT_DOUBLE_EQ(clipWidth(*bar->bar()), 50);
    // Ten frames must leave some alpha and the eleventh must bring exactly 0, not a small
    // remainder or a negative value. Further frames leave it there.
    frames(10);
    EXPECT_GT(flash->alpha(), 0);
    frames(1);
    EXPECT_EQ(flash->alpha(), 0);
    frames(3);
    EXPECT_EQ(flash->alpha(), 0);

    // A new flash shows at full alpha again, in the first colour.
    bar->setClip(0.1, 0xFF0000);
    // The pointer taken before the first fade sees the change, so the same flash object is used
    // again. The colour passed with this second call does not retint it.
    EXPECT_DOUBLE_EQ(flash->alpha(), 1);
    EXPECT_EQ(tint(*flash), 0xFFFF00u);
}

// The flash bar and its frame listener are made only when there is a stretch to show. A new bar
// has ratio 0, so setClip(0) makes neither.
TEST_F(ProgressBarTest, ClippingToTheRatioShownMakesNoFlash) {
    bar->setClip(0);
    EXPECT_EQ(bar->flashBar(), nullptr);
    EXPECT_FALSE(bar->hasEventListener(engine::events::Event::ENTER_FRAME));
    bar->setRatio(0.5);
    bar->setClip(0.5);
    EXPECT_EQ(bar->flashBar(), nullptr);
}

TEST_F(ProgressBarTest, DisposeLeavesNoEnterFrameListenerAndMayRunTwice) {
    bar->setRatio(0.75);
    bar->setClip(0.5);
    ASSERT_TRUE(bar->hasEventListener(engine::events::Event::ENTER_FRAME));
    bar->dispose();
    EXPECT_FALSE(bar->hasEventListener(engine::events::Event::ENTER_FRAME));
    EXPECT_EQ(bar->bar(), nullptr);
    EXPECT_EQ(bar->flashBar(), nullptr);
    EXPECT_NO_THROW(bar->dispose());

    // Disposal must also work for a bar that never flashed. This one is built without x and y,
    // which the constructor accepts.
    auto never = std::make_shared<ProgressBar>(gpu.texture(base, 50, 8), gpu.texture(base, 30, 10),
                                               Value::newObject({{"f", 10}, {"s", 10}}));
    never->dispose();
    EXPECT_FALSE(never->hasEventListener(engine::events::Event::ENTER_FRAME));
}

}  // namespace
