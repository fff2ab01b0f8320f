// The blur filter: Gaussian weights and tap offsets, the plan of passes, margins, the tinted last
// pass and the drop-shadow and glow presets.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/display/Quad.h"
#include "engine/filters/BlurFilter.h"
#include "engine/support/RecordingEngine.h"

using engine::filters::BlurFilter;

namespace {

// Googletest builds a new fixture for each test, so every test starts with its own engine and its
// own log.
struct Blur : ::testing::Test {
    zavtest::RecordingEngine gpu;
};

}  // namespace

// One blur amount along x with the Gaussian expected from it. Sigma is twice the blur, so an
// amount of 0.5 gives sigma 1 and the centre weight 0.398943. w1 and w2 each serve two taps, one
// on either side, so w0 + 2 w1 + 2 w2 is 1: 0.204164 + 0.608010 + 0.187826.
struct SigmaCase {
    const char* name;
    double blur;
    double w0, w1, w2, offset1, offset2;
};

class BlurWeights : public Blur, public ::testing::WithParamInterface<SigmaCase> {};

TEST_P(BlurWeights, MatchTheGaussianToSixDigits) {
    const auto& c = GetParam();
    auto filter = BlurFilter::create(c.blur, 0);
    filter->updateParameters(0, 1, 1);  // a pixel size of 1: offsets in texels
    // The weights and offsets describe the pass last given to updateParameters, so that call has
    // to come before these reads.
    EXPECT_NEAR(filter->weights()[0], c.w0, 1e-6);
    EXPECT_NEAR(filter->weights()[1], c.w1, 1e-6);
    EXPECT_NEAR(filter->weights()[2], c.w2, 1e-6);
    EXPECT_EQ(filter->weights()[3], 0);
    // The offsets are two x, y pairs: entries 0 and 1 for the inner tap, 2 and 3 for the outer.
    // Pass 0 runs horizontally, so both y entries are 0. Fractional offsets let one linear read
    // blend two neighbouring texels, 1 and 2 for the inner tap, 3 and 4 for the outer.
    EXPECT_NEAR(filter->offsets()[0], c.offset1, 1e-6);
    EXPECT_NEAR(filter->offsets()[2], c.offset2, 1e-6);
    EXPECT_EQ(filter->offsets()[1], 0);
    EXPECT_EQ(filter->offsets()[3], 0);
    // The pixel size scales the offsets.
    filter->updateParameters(0, 64, 32);
    // A horizontal pass divides by the width, 64; dividing by the height would give twice the
    // value. The table is rounded to six decimals, and 5e-7 / 64 is about 8e-9, which still fits
    // the tolerance.
    EXPECT_NEAR(filter->offsets()[0], c.offset1 / 64, 1e-8);
}

INSTANTIATE_TEST_SUITE_P(BlurFilter, BlurWeights,
                         ::testing::Values(SigmaCase{"Sigma2", 1.0, 0.204164, 0.304005, 0.093913, 1.374987, 3.218500},
                                           SigmaCase{"Sigma1", 0.5, 0.398943, 0.295963, 0.004566, 1.182422, 3.029303}),
                         [](const auto& info) { return std::string(info.param.name); });

struct PlanCase {
    const char* name;
    double blurX, blurY;
    std::string directions;      // one letter per pass
    std::vector<double> centre;  // the centre weight of each pass (its sigma)
    double marginX, marginY;
};

class BlurPlan : public Blur, public ::testing::WithParamInterface<PlanCase> {};

TEST_P(BlurPlan, PassesRunHorizontalThenVerticalWithTheRemainderLast) {
    const auto& c = GetParam();
    auto filter = BlurFilter::create(c.blurX, c.blurY);
    // This has to stop the test on a mismatch, because the loop indexes directions and centre by
    // pass number.
    ASSERT_EQ(filter->numPasses(), int(c.directions.size()));
    for (int pass = 0; pass < filter->numPasses(); ++pass) {
        filter->updateParameters(pass, 64, 64);
        const bool horizontal = filter->offsets()[1] == 0 && filter->offsets()[3] == 0;
        // If all four offsets were 0, both flags would be true. Such a pass counts as horizontal,
        // so the vertical check also demands that horizontal is false.
        const bool vertical = filter->offsets()[0] == 0 && filter->offsets()[2] == 0;
        if (c.directions[std::size_t(pass)] == 'h') EXPECT_TRUE(horizontal) << "pass " << pass;
        else EXPECT_TRUE(vertical && !horizontal) << "pass " << pass;
        // The centre weight tells how much of the blur a pass carries: 0.204164 for a full amount
        // of 1, 0.398943 for a remainder of 0.5, and 1.0 when nothing is blurred.
        EXPECT_NEAR(filter->weights()[0], c.centre[std::size_t(pass)], 1e-6) << "pass " << pass;
    }
    // At resolution 1 a margin is 3 plus the number of passes on that axis.
    EXPECT_DOUBLE_EQ(filter->marginX(), c.marginX);
    EXPECT_DOUBLE_EQ(filter->marginY(), c.marginY);
}

// An amount of 1.5 splits into passes of 1 and 0.5, which gives two centre weights and a margin of
// 3 + 2 = 5, while the idle axis keeps 3. The minimum of 0.001 goes to x only if both axes are
// empty, so a negative x beside a y of 2 adds no horizontal pass. An infinite amount ends at 64
// passes and a margin of 67.
INSTANTIATE_TEST_SUITE_P(
    BlurFilter, BlurPlan,
    ::testing::Values(PlanCase{"Default", 1, 1, "hv", {0.204164, 0.204164}, 4, 4},
                      PlanCase{"OneAndAHalfAcross", 1.5, 0, "hh", {0.204164, 0.398943}, 5, 3},
                      PlanCase{"TwoDown", 0, 2, "vv", {0.204164, 0.204164}, 3, 5},
                      // 0.001 across: one pass whose outer taps carry nothing
                      PlanCase{"None", 0, 0, "h", {1.0}, 4, 3},
                      // Negative and not-a-number amounts blur nothing on their axis.
                      PlanCase{"MinusOne", -1, -1, "h", {1.0}, 4, 3},
                      PlanCase{"NotANumber", NAN, NAN, "h", {1.0}, 4, 3},
                      PlanCase{"NegativeAcrossTwoDown", -1, 2, "vv", {0.204164, 0.204164}, 3, 5},
                      // An endless amount is held at the largest one.
                      PlanCase{"Infinite", INFINITY, 0, std::string(64, 'h'), std::vector<double>(64, 0.204164),
                               67, 3}),
    [](const auto& info) { return std::string(info.param.name); });

// A blur of -1 or NaN used to run no pass at all and leave the rest of the frame drawing into a
// pass texture.
TEST_F(Blur, ABlurOfNothingStillEndsTheFrameInTheBackBuffer) {
    auto quad = std::make_shared<engine::display::Quad>(10, 10);
    static_cast<engine::display::Sprite&>(*gpu.engine->root()).addChild(quad);
    for (double amount : {-1.0, double(NAN)}) {
        auto filter = BlurFilter::create(amount, amount);
        EXPECT_EQ(filter->numPasses(), 1);
        // Only x is raised from nothing, which is enough to get the single pass that finishes the
        // frame.
        EXPECT_DOUBLE_EQ(filter->blurX(), 0.001);
        EXPECT_EQ(filter->blurY(), 0);
        quad->setFilter(filter);
        gpu.log().clear();
        gpu.engine->render();
        // A null render target means the back buffer.
        EXPECT_EQ(gpu.context().renderTarget(), nullptr) << amount;
        EXPECT_EQ(gpu.log().countOf("drawTriangles"), 2u) << gpu.log().dump();  // the object, the pass
        // The quad still holds the disposed filter here, but no frame is rendered before the next
        // setFilter or the quad's removal.
        filter->dispose();
    }
    quad->removeFromParent(true);
}

TEST_F(Blur, NoBlurLeavesOnlyTheCentreTap) {
    auto filter = BlurFilter::create(0, 0);
    EXPECT_DOUBLE_EQ(filter->blurX(), 0.001);
    filter->updateParameters(0, 64, 64);
    // With a sigma of 0.002 the Gaussian at one texel underflows to exactly 0, so exact comparison
    // works.
    EXPECT_EQ(filter->weights()[1], 0);
    EXPECT_EQ(filter->weights()[2], 0);
    // Dividing by the weight of a tap pair that sums to 0 would give NaN, so the offsets need this
    // check.
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(std::isfinite(filter->offsets()[i]));
}

TEST_F(Blur, MarginsFollowTheResolutionOnlyWhenTheBlurIsSetAgain) {
    auto filter = BlurFilter::create(1, 1, 1);
    filter->setResolution(0.5);
    EXPECT_EQ(filter->marginX(), 4);
    // Setting the same value again must still recompute the margins, for both axes: (3 + 1) / 0.5
    // = 8.
    filter->setBlurX(1);
    EXPECT_EQ(filter->marginX(), 8);
    EXPECT_EQ(filter->marginY(), 8);
}

TEST_F(Blur, OnlyTheLastPassIsTinted) {
    auto quad = std::make_shared<engine::display::Quad>(10, 10);
    static_cast<engine::display::Sprite&>(*gpu.engine->root()).addChild(quad);
    auto filter = BlurFilter::createGlow();
    filter->setBlurY(2);  // three passes
    // In the "below" mode the quad would be drawn after its glow, and the last program in the log
    // would not be the filter's.
    filter->setMode("replace");  // the filter draws last
    quad->setFilter(filter);
    gpu.log().clear();
    gpu.engine->render();
    auto* tintedProgram = gpu.engine->getProgram("BF_t").get();
    ASSERT_NE(gpu.engine->getProgram("BF_n"), nullptr);
    ASSERT_NE(tintedProgram, nullptr);
    std::vector<std::string> programs;
    for (const auto& line : gpu.log().linesOf("setProgram")) programs.push_back(line);
    // The quad's own program, then the three passes.
    ASSERT_GE(programs.size(), 4u) << gpu.log().dump();
    // Counting from the end keeps the check independent of how many programs are set before the
    // filter's passes.
    const std::size_t n = programs.size();
    EXPECT_EQ(programs[n - 3], programs[n - 2]);
    EXPECT_NE(programs[n - 2], programs[n - 1]);
    EXPECT_EQ(gpu.context().program(), tintedProgram);
    // Fragment constant 1 holds the tint. The default glow is opaque yellow, so red is 1 and blue
    // is 0.
    EXPECT_DOUBLE_EQ(gpu.context().fragmentConstant(1, 0), 1.0);
    EXPECT_DOUBLE_EQ(gpu.context().fragmentConstant(1, 2), 0.0);
}

TEST_F(Blur, DropShadowAndGlowDefaults) {
    auto shadow = BlurFilter::createDropShadow();
    // These are 4 cos 0.785 and 4 sin 0.785. An exact quarter of pi would give 2.8284 for both and
    // fail the tolerance.
    EXPECT_NEAR(shadow->offsetX(), 2.8296, 1e-4);
    EXPECT_NEAR(shadow->offsetY(), 2.8273, 1e-4);
    EXPECT_EQ(shadow->mode(), "below");
    EXPECT_EQ(shadow->resolution(), 0.5);
    EXPECT_TRUE(shadow->uniformColor());
    EXPECT_EQ(std::vector<double>(shadow->color(), shadow->color() + 4), (std::vector<double>{0, 0, 0, 0.5}));
    EXPECT_EQ(shadow->marginX(), 8);  // (3 + 1) / 0.5

    auto glow = BlurFilter::createGlow();
    EXPECT_EQ(glow->offsetX(), 0);
    EXPECT_EQ(glow->offsetY(), 0);
    EXPECT_EQ(glow->mode(), "below");
    EXPECT_EQ(glow->resolution(), 0.5);
    EXPECT_EQ(std::vector<double>(glow->color(), glow->color() + 4), (std::vector<double>{1, 1, 0, 1}));

    // The colour is kept even when the uniform colour is off.
    auto plain = BlurFilter::create();
    plain->setUniformColor(false, 0x336699, 0.25);
    EXPECT_FALSE(plain->uniformColor());
    // 0x33 is 51, and 51 / 255 = 0.2.
    EXPECT_NEAR(plain->color()[0], 0.2, 1e-12);
    EXPECT_EQ(plain->color()[3], 0.25);
}
