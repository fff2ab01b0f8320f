/*
 * Checks the angle, in radians, read from a matrix. The expected values are those of atan(-c / d),
 * so they stay within a quarter turn either side of zero, and the table covers scaling, a lost
 * half turn and a zero divisor.
 */
#include "lattice/utils/geom/matrixToRotation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>

namespace {

using lattice::utils::geom::matrixToRotation;
using platform::geom::Matrix;

// Scale multiplies all four terms alike, so it cancels in c / d and must not change the angle.
Matrix rotated(double degrees, double scale = 1) {
    const double r = degrees * std::numbers::pi / 180;
    Matrix m;
    m.a = scale * std::cos(r);
    m.b = scale * std::sin(r);
    m.c = -scale * std::sin(r);
    m.d = scale * std::cos(r);
    return m;
}

struct Case {
    const char* name;
    Matrix matrix;
    double expected;
};

class MatrixToRotation : public testing::TestWithParam<Case> {};

TEST_P(MatrixToRotation, ReadsOnlyCAndD) {
    const Case& c = GetParam();
    // The tolerance absorbs the rounding of sin and cos in the built matrices.
    EXPECT_NEAR(matrixToRotation(c.matrix), c.expected, 1e-12);
}

Matrix cd(double c, double d) {
    Matrix m;
    m.c = c;
    m.d = d;
    m.a = 7;   // not read
    m.tx = 3;
    return m;
}

// At 135 degrees c and d are both negative and equal, so -c / d is -1 and the result is -45
// degrees: the signs of the two terms are not told apart.
INSTANTIATE_TEST_SUITE_P(Cases, MatrixToRotation,
                         testing::Values(Case{"Identity", Matrix(), 0.0},
                                         Case{"Thirty", rotated(30), std::numbers::pi / 6},
                                         Case{"ThirtyScaled", rotated(30, 3.5), std::numbers::pi / 6},
                                         Case{"HundredThirtyFiveIsMinusFortyFive", rotated(135), -std::numbers::pi / 4},
                                         Case{"DZeroCMinusOne", cd(-1, 0), std::numbers::pi / 2}),
                         [](const testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

TEST(MatrixToRotationEdge, CAndDZeroGiveNaN) { EXPECT_TRUE(std::isnan(matrixToRotation(cd(0, 0)))); }

}  // namespace
