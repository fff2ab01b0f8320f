/*
 * Checks the helpers for 2D affine matrices: widening to a 4x4 matrix, transforming a point, and
 * adding an operation before or after an existing matrix. Throughout, a point maps to x' = a*x +
 * c*y + tx and y' = b*x + d*y + ty. The order of operations is the main concern, so the expected
 * matrices for the prepend helpers are built independently with concat.
 */
#include "engine/utils/MatrixUtil.h"

#include <gtest/gtest.h>

#include <cmath>

using engine::utils::MatrixUtil;
using platform::geom::Matrix;
using platform::geom::Matrix3D;
using platform::geom::Point;

namespace {

constexpr double kPi = 3.141592653589793;

// Compares element by element, so a failure names the one that differs. The tolerance absorbs
// rounding, since sines, cosines and differently ordered products seldom match to the last bit.
void expectNear(const Matrix& m, const Matrix& want) {
    EXPECT_NEAR(m.a, want.a, 1e-12);
    EXPECT_NEAR(m.b, want.b, 1e-12);
    EXPECT_NEAR(m.c, want.c, 1e-12);
    EXPECT_NEAR(m.d, want.d, 1e-12);
    EXPECT_NEAR(m.tx, want.tx, 1e-12);
    EXPECT_NEAR(m.ty, want.ty, 1e-12);
}

TEST(MatrixUtil, ConvertTo3DPlacesTheSixValues) {
    const Matrix m(1, 2, 3, 4, 5, 6);
    Matrix3D result;
    result.rawData.fill(9);  // everything else must come out as the identity's
    Matrix3D& same = MatrixUtil::convertTo3D(m, result);
    EXPECT_EQ(&same, &result);
    // Groups of four hold a, b, then c, d, then the z axis, then tx, ty. The translation therefore
    // sits at indexes 12 and 13, and the ones at 10 and 15 come from the identity.
    EXPECT_EQ(result.rawData, (std::array<double, 16>{1, 2, 0, 0, 3, 4, 0, 0, 0, 0, 1, 0, 5, 6, 0, 1}));
    EXPECT_EQ(MatrixUtil::convertTo3D(m), result);
}

TEST(MatrixUtil, TransformCoords) {
    const Matrix m(2, 3, 5, 7, 11, 13);
    Point out(-1, -1);
    // Gives x = 2*1 + 5*10 + 11 = 63 and y = 3*1 + 7*10 + 13 = 86. The point starts at (-1, -1) so
    // that a missing write would show.
    const Point p = MatrixUtil::transformCoords(m, 1, 10, &out);
    EXPECT_EQ(p, Point(2 + 50 + 11, 70 + 3 + 13));
    EXPECT_EQ(out, p);
    EXPECT_EQ(MatrixUtil::transformCoords(Matrix(), 4, 5), Point(4, 5));
}

// Each prepend operation must act on points before the matrix does: prepending X to M equals
// X concatenated with M.
TEST(MatrixUtil, PrependOperationsActFirst) {
    const Matrix base(1.5, 0.25, -0.5, 2, 10, -20);
    struct Case {
        const char* name;
        void (*prepend)(Matrix&);
        // The same operation written out as a matrix of its own.
        Matrix first;
    };
    const double cs = std::cos(0.4);
    const double sn = std::sin(0.4);
    const Case cases[] = {
        {"matrix", [](Matrix& m) { MatrixUtil::prependMatrix(m, Matrix(1, 2, 3, 4, 5, 6)); }, Matrix(1, 2, 3, 4, 5, 6)},
        {"translation", [](Matrix& m) { MatrixUtil::prependTranslation(m, 7, -3); }, Matrix(1, 0, 0, 1, 7, -3)},
        {"scale", [](Matrix& m) { MatrixUtil::prependScale(m, 2, -3); }, Matrix(2, 0, 0, -3, 0, 0)},
        {"rotation", [](Matrix& m) { MatrixUtil::prependRotation(m, 0.4); }, Matrix(cs, sn, -sn, cs, 0, 0)},
    };
    for (const Case& tc : cases) {
        SCOPED_TRACE(tc.name);
        Matrix m = base;
        tc.prepend(m);
        Matrix want = tc.first;
        // concat applies base after what is already in want, which is the order a prepend has to
        // produce.
        want.concat(base);
        expectNear(m, want);
    }
    // Skew: prepending equals skewing an identity and concatenating the base after it.
    Matrix skewed = base;
    MatrixUtil::prependSkew(skewed, 0.3, -0.2);
    Matrix skewFirst;
    // Skewing an identity gives the bare skew matrix, so this check leans on skew, which the next
    // test covers by itself.
    MatrixUtil::skew(skewFirst, 0.3, -0.2);
    skewFirst.concat(base);
    expectNear(skewed, skewFirst);
}

TEST(MatrixUtil, SkewAppends) {
    Matrix m(1, 0, 0, 1, 10, 0);
    MatrixUtil::skew(m, 0, kPi / 2);  // skewY of 90 degrees turns the x axis onto y
    // The translation is turned as well, from (10, 0) to (0, 10), which shows that skew acts after
    // the matrix.
    expectNear(m, Matrix(0, 1, 0, 1, 0, 10));
    Matrix n(2, 3, 5, 7, 11, 13);
    MatrixUtil::skew(n, 0.1, 0.2);
    const double sx = std::sin(0.1), cx = std::cos(0.1), sy = std::sin(0.2), cy = std::cos(0.2);
    // Each pair (a, b), (c, d) and (tx, ty) is treated as a point: x' = x*cos(skewY) -
    // y*sin(skewX), y' = x*sin(skewY) + y*cos(skewX).
    EXPECT_EQ(n, Matrix(2 * cy - 3 * sx, 2 * sy + 3 * cx, 5 * cy - 7 * sx, 5 * sy + 7 * cx,
                        11 * cy - 13 * sx, 11 * sy + 13 * cx));
}

}  // namespace
