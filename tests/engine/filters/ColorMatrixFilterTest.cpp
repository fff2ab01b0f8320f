// The colour matrix: its adjustments as tables of values, the shader's form of the matrix and the
// length checks.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/filters/ColorMatrixFilter.h"
#include "engine/support/RecordingEngine.h"
#include "platform/errors/ArgumentError.h"

using engine::filters::ColorMatrixFilter;

namespace {

// Four rows of five, for red, green, blue and alpha. Each row has four factors and then an offset
// on the 0 to 255 scale.
const std::vector<double> IDENTITY = {1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0};

// The size check guards the indexing below. Being an ASSERT in a helper, it leaves only this
// function, and the calling test runs on. A reported entry is row x 5 + column.
void expectMatrix(const std::vector<double>& actual, const std::vector<double>& expected, double tolerance = 1e-9) {
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < actual.size(); ++i) EXPECT_NEAR(actual[i], expected[i], tolerance) << "entry " << i;
}

struct ColorMatrix : ::testing::Test {
    zavtest::RecordingEngine gpu;
    // Declared after gpu because members are built in order: create() needs the running engine for
    // its program.
    std::shared_ptr<ColorMatrixFilter> filter = ColorMatrixFilter::create();
};

}  // namespace

TEST_F(ColorMatrix, StartsAsTheIdentityAndSharesOneProgram) {
    expectMatrix(filter->matrix(), IDENTITY);
    EXPECT_TRUE(gpu.engine->hasProgram("CMF"));
    // Counted after the fixture's filter has made the program, so a second filter must leave the
    // number unchanged.
    const auto programs = gpu.log().counters().programsCreated;
    auto second = ColorMatrixFilter::create();
    EXPECT_EQ(gpu.log().counters().programsCreated, programs);
}

TEST_F(ColorMatrix, SaturationMinusOneGivesLuminanceRows) {
    filter->adjustSaturation(-1);
    // All three colour rows become the same luminance weights. They add up to 1, so greys keep
    // their value.
    expectMatrix(filter->matrix(), {0.299, 0.587, 0.114, 0, 0, 0.299, 0.587, 0.114, 0, 0, 0.299, 0.587, 0.114, 0, 0,
                                    0, 0, 0, 1, 0});
}

TEST_F(ColorMatrix, BrightnessThenContrastComposeInCallOrder) {
    filter->adjustBrightness(-0.2);
    filter->adjustContrast(-0.2);
    // Brightness adds -0.2 x 255 = -51. Contrast then scales by 0.8 and adds 128 x 0.2 = 25.6,
    // giving -40.8 + 25.6 = -15.2. The other order would give -25.4.
    expectMatrix(filter->matrix(), {0.8, 0, 0, 0, -15.2, 0, 0.8, 0, 0, -15.2, 0, 0, 0.8, 0, -15.2, 0, 0, 0, 1, 0});
    // The shader takes the factors row by row, then the offsets in 0..1.
    const auto& shader = filter->shaderMatrix();
    ASSERT_EQ(shader.size(), 20u);
    EXPECT_NEAR(shader[0], 0.8, 1e-12);
    EXPECT_NEAR(shader[15], 1.0, 1e-12);
    // Entry 16 is the red offset, entry 4 of matrix(), divided by 255.
    EXPECT_NEAR(shader[16], -15.2 / 255, 1e-12);
    EXPECT_NEAR(shader[19], 0.0, 1e-12);
}

TEST_F(ColorMatrix, InvertTwiceAndResetGiveTheIdentity) {
    filter->invert();
    // Each colour v becomes 255 - v, so a second inversion returns v.
    expectMatrix(filter->matrix(), {-1, 0, 0, 0, 255, 0, -1, 0, 0, 255, 0, 0, -1, 0, 255, 0, 0, 0, 1, 0});
    filter->invert();
    expectMatrix(filter->matrix(), IDENTITY);
    filter->adjustHue(0.3);
    filter->tint(0x00FF00, 0.5);
    filter->reset();
    expectMatrix(filter->matrix(), IDENTITY);
}

TEST_F(ColorMatrix, RedTint) {
    // 16711680 is 0xFF0000. At full strength the red row carries the luminance and the green and
    // blue rows are empty.
    filter->tint(16711680, 1);
    expectMatrix(filter->matrix(), {0.299, 0.587, 0.114, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0});
}

TEST_F(ColorMatrix, HueZeroChangesNothingAndHalfTurnsEitherWayAgree) {
    filter->adjustHue(0);
    expectMatrix(filter->matrix(), IDENTITY);
    filter->adjustHue(1);
    // A vector of its own, so the reset below cannot change it.
    const std::vector<double> plus = filter->matrix();
    filter->reset();
    filter->adjustHue(-1);
    // Half a turn either way differs only in the sign of a sine that is almost 0, hence a small
    // tolerance.
    expectMatrix(filter->matrix(), plus, 1e-12);
}

TEST_F(ColorMatrix, WrongLengthsAreRefusedAndChangeNothing) {
    // Starting away from the identity shows that a refused call does not reset the matrix either.
    filter->adjustBrightness(0.5);
    const std::vector<double> before = filter->matrix();
    const std::vector<double> nineteen(19, 1.0);
    // The unary plus turns each lambda into a plain function pointer. Without it the two would
    // have different types and could not share one list.
    for (auto* call : {+[](ColorMatrixFilter& f, const std::vector<double>& m) { f.setMatrix(&m); },
                       +[](ColorMatrixFilter& f, const std::vector<double>& m) { f.concat(m); }}) {
        try {
            call(*filter, nineteen);
            ADD_FAILURE();
        } catch (const platform::errors::ArgumentError& e) {
            EXPECT_EQ(e.message(), "Invalid matrix length: must be 20");
        }
        expectMatrix(filter->matrix(), before);
    }
    EXPECT_THROW(ColorMatrixFilter::create(&nineteen), platform::errors::ArgumentError);
    std::vector<double> doubled = IDENTITY;
    doubled[0] = 2;
    auto given = ColorMatrixFilter::create(&doubled);
    EXPECT_EQ(given->matrix()[0], 2);
}
