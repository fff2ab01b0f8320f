/*
 * Checks the 2D and 3D matrix types on small hand-computed cases. The 2D tests build a matrix from
 * its six fields, change it in place with concat, invert, scale, translate or rotate, and then
 * compare either the fields or where a point lands. Order is the main rule under test: an
 * operation added to a 2D matrix acts after what the matrix already does. The 3D test checks the
 * same rule for append, its reverse for prepend, and the storage order on which the raw data
 * copies depend.
 */
#include "platform/geom/Matrix.h"
#include "platform/geom/Matrix3D.h"

#include <gtest/gtest.h>

#include <cmath>

using platform::geom::Matrix;
using platform::geom::Matrix3D;
using platform::geom::Point;

namespace {

constexpr double kPi = 3.141592653589793;

// Compares field by field within an absolute tolerance, for results that pass through division or
// trigonometry and may differ in the last bits. Cases whose arithmetic is exact use EXPECT_EQ
// instead.
void expectNear(const Matrix& m, const Matrix& want, double eps = 1e-12) {
    EXPECT_NEAR(m.a, want.a, eps);
    EXPECT_NEAR(m.b, want.b, eps);
    EXPECT_NEAR(m.c, want.c, eps);
    EXPECT_NEAR(m.d, want.d, eps);
    EXPECT_NEAR(m.tx, want.tx, eps);
    EXPECT_NEAR(m.ty, want.ty, eps);
}

TEST(Matrix, DefaultIsIdentityAndMapsPoints) {
    Matrix m;
    EXPECT_EQ(m, Matrix(1, 0, 0, 1, 0, 0));
    m.setTo(2, 3, 5, 7, 11, 13);
    // (a*x + c*y + tx, b*x + d*y + ty)
    EXPECT_EQ(m.transformPoint({1, 10}), Point(2 + 50 + 11, 3 + 70 + 13));
    // The delta form leaves out tx and ty, so the result is (52, 73) where transformPoint gives
    // (63, 86).
    EXPECT_EQ(m.deltaTransformPoint({1, 10}), Point(2 + 50, 3 + 70));
    Point out(99, 99);
    // The zero point leaves only the translation. The out argument receives the same point that is
    // returned, and its starting value of 99 shows that it was really written.
    const Point r = m.transformPoint({0, 0}, &out);
    EXPECT_EQ(out, Point(11, 13));
    EXPECT_EQ(r, out);
}

TEST(Matrix, ConcatAppliesSelfFirstThenArgument) {
    struct Case {
        const char* name;
        Matrix first, second;
        Point in, out;
    };
    const Case cases[] = {
        {"scale then translate", Matrix(2, 0, 0, 2, 0, 0), Matrix(1, 0, 0, 1, 10, 0), {1, 1}, {12, 2}},
        {"translate then scale", Matrix(1, 0, 0, 1, 10, 0), Matrix(2, 0, 0, 2, 0, 0), {1, 1}, {22, 2}},
        {"rotate 90 then translate", Matrix(0, 1, -1, 0, 0, 0), Matrix(1, 0, 0, 1, 5, 5), {1, 0}, {5, 6}},
        {"general", Matrix(1, 2, 3, 4, 5, 6), Matrix(7, 8, 9, 10, 11, 12), {1, -1}, {68, 76}},
    };
    for (const Case& tc : cases) {
        SCOPED_TRACE(tc.name);
        Matrix m = tc.first;
        m.concat(tc.second);
        // Mapping through both matrices in turn must equal one mapping through the joined matrix.
        // In the general case, (1, -1) goes to (3, 4) through the first and then to (68, 76)
        // through the second.
        const Point expected = tc.second.transformPoint(tc.first.transformPoint(tc.in));
        const Point got = m.transformPoint(tc.in);
        EXPECT_DOUBLE_EQ(got.x, expected.x);
        EXPECT_DOUBLE_EQ(got.y, expected.y);
        EXPECT_EQ(got, tc.out);
    }
    // The exact formula of concat.
    Matrix m(1, 2, 3, 4, 5, 6);
    m.concat(Matrix(7, 8, 9, 10, 11, 12));
    EXPECT_EQ(m, Matrix(1 * 7 + 2 * 9, 1 * 8 + 2 * 10, 3 * 7 + 4 * 9, 3 * 8 + 4 * 10,
                        5 * 7 + 6 * 9 + 11, 5 * 8 + 6 * 10 + 12));
}

TEST(Matrix, InvertUndoesTheTransformation) {
    const Matrix cases[] = {
        Matrix(2, 0, 0, 4, 10, -6),
        Matrix(1, 2, 3, 4, 5, 6),
        Matrix(0, 1, -1, 0, 3, 7),
        Matrix(0.5, 0.25, -0.75, 2, -100, 0.125),
    };
    for (const Matrix& original : cases) {
        Matrix inv = original;
        inv.invert();
        Matrix round = original;
        // Original first, inverse second: the product must be the identity, translation included.
        round.concat(inv);
        expectNear(round, Matrix());
        const Point p(3.5, -2);
        const Point back = inv.transformPoint(original.transformPoint(p));
        EXPECT_NEAR(back.x, p.x, 1e-12);
        EXPECT_NEAR(back.y, p.y, 1e-12);
    }
    // Powers of two keep this inverse exact, so it can be compared without a tolerance: tx is -10
    // / 2 = -5 and ty is 6 / 4 = 1.5.
    Matrix scale(2, 0, 0, 4, 10, -6);
    scale.invert();
    EXPECT_EQ(scale, Matrix(0.5, 0, 0, 0.25, -5, 1.5));
}

TEST(Matrix, InvertOfSingularMatrixGivesIdentity) {
    // In each case a*d - b*c is 0, for example 1*4 - 2*2. The result is the whole identity, so the
    // old translation is dropped too.
    const Matrix cases[] = {
        Matrix(0, 0, 0, 0, 5, 5),
        Matrix(1, 2, 2, 4, 10, 20),  // rows proportional
        Matrix(0, 0, 0, 1, 3, 3),    // a = 0 with b = c = 0
        Matrix(2, 0, 0, 0, 1, 1),
    };
    for (Matrix m : cases) {
        m.invert();
        EXPECT_EQ(m, Matrix());
    }
}

TEST(Matrix, ScaleTranslateRotate) {
    Matrix m(1, 2, 3, 4, 5, 6);
    m.scale(2, 3);  // a, c, tx by sx; b, d, ty by sy
    EXPECT_EQ(m, Matrix(2, 6, 6, 12, 10, 18));
    m.translate(1, -1);
    EXPECT_EQ(m, Matrix(2, 6, 6, 12, 11, 17));

    // The point (1, 0) first moves to (11, 0), and the quarter turn takes it to (0, 11). Turning
    // before translating would give (10, 1).
    Matrix r(1, 0, 0, 1, 10, 0);
    r.rotate(kPi / 2);  // appended: the translation turns too
    const Point p = r.transformPoint({1, 0});
    EXPECT_NEAR(p.x, 0, 1e-12);
    EXPECT_NEAR(p.y, 11, 1e-12);

    Matrix rc(1, 2, 3, 4, 5, 6);
    rc.rotate(0.3);
    Matrix viaConcat(1, 2, 3, 4, 5, 6);
    viaConcat.concat(Matrix(std::cos(0.3), std::sin(0.3), -std::sin(0.3), std::cos(0.3), 0, 0));
    EXPECT_EQ(rc, viaConcat);
}

TEST(Matrix, CreateBoxEqualsRotateScaleTranslate) {
    Matrix box;
    box.createBox(2, 3, 0.7, 10, 20);
    Matrix steps;
    steps.rotate(0.7);
    steps.scale(2, 3);
    steps.translate(10, 20);
    expectNear(box, steps);
    // The omitted arguments mean no rotation and no translation, and nothing of the earlier box
    // stays behind.
    box.createBox(2, 3);
    EXPECT_EQ(box, Matrix(2, 0, 0, 3, 0, 0));
}

TEST(Matrix3D, ColumnOrderAppendPrependAndTranspose) {
    Matrix3D m;
    EXPECT_EQ(m.rawData, (std::array<double, 16>{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}));

    std::array<double, 16> translate{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 5, 6, 7, 1};
    std::array<double, 16> scale{2, 0, 0, 0, 0, 3, 0, 0, 0, 0, 4, 0, 0, 0, 0, 1};
    // Columns are stored one after another, so row 0, column 3 is rawData[12], the x translation.
    EXPECT_EQ(Matrix3D(translate).at(0, 3), 5);

    // Scale first, translation after: translation stays unscaled.
    Matrix3D a(scale);
    a.append(Matrix3D(translate));
    EXPECT_EQ(a.rawData, (std::array<double, 16>{2, 0, 0, 0, 0, 3, 0, 0, 0, 0, 4, 0, 5, 6, 7, 1}));
    // Translation first, scale after: translation is scaled.
    Matrix3D b(scale);
    b.prepend(Matrix3D(translate));
    // Each translation part is multiplied by the scale of its axis: 5*2, 6*3 and 7*4.
    EXPECT_EQ(b.rawData, (std::array<double, 16>{2, 0, 0, 0, 0, 3, 0, 0, 0, 0, 4, 0, 10, 18, 28, 1}));

    // With the last argument true the copy is written row by row, which moves the translation from
    // indices 12, 13 and 14 to 3, 7 and 11.
    double rows[16];
    a.copyRawDataTo(rows, 0, true);
    EXPECT_EQ(rows[3], 5);
    EXPECT_EQ(rows[7], 6);
    EXPECT_EQ(rows[11], 7);
    float frows[20] = {};
    a.copyRawDataTo(frows, 4, true);
    EXPECT_EQ(frows[4 + 3], 5.0f);

    Matrix3D c;
    c.copyRawDataFrom(rows, 0, true);
    EXPECT_EQ(c, a);
    c.transpose();
    EXPECT_EQ(c.rawData[3], 5);
    c.transpose();
    EXPECT_EQ(c, a);
    // The offset of 2 applies to the array on both copies, so 2 + 16 values fill it exactly.
    double src[18] = {0, 0};
    a.copyRawDataTo(src, 2);
    Matrix3D d;
    d.copyRawDataFrom(src, 2);
    EXPECT_EQ(d, a);
}

}  // namespace
