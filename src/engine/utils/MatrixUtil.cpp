/*
 * Works out 2D affine maps directly on the six matrix fields, where a point goes to x' = a*x + c*y
 * + tx and y' = b*x + d*y + ty. The prepend functions act on the input side: they combine the
 * pairs (a, b) and (c, d), and tx and ty change only when the new part carries a translation. skew
 * acts on the output side and so mixes x with y in every pair, tx and ty included. No state is
 * kept between calls.
 */
#include "engine/utils/MatrixUtil.h"

#include <cmath>

namespace engine::utils {

using platform::geom::Matrix;
using platform::geom::Matrix3D;
using platform::geom::Point;

Matrix3D& MatrixUtil::convertTo3D(const Matrix& matrix, Matrix3D& result) noexcept {
    result.rawData = {matrix.a,  matrix.b,  0.0, 0.0,   //
                      matrix.c,  matrix.d,  0.0, 0.0,   //
                      0.0,       0.0,       1.0, 0.0,   //
                      matrix.tx, matrix.ty, 0.0, 1.0};
    return result;
}

Matrix3D MatrixUtil::convertTo3D(const Matrix& matrix) noexcept {
    Matrix3D result;
    convertTo3D(matrix, result);
    return result;
}

Point MatrixUtil::transformCoords(const Matrix& matrix, double x, double y,
                                  Point* resultPoint) noexcept {
    const Point r((matrix.a * x + matrix.c * y) + matrix.tx, (matrix.d * y + matrix.b * x) + matrix.ty);
    if (resultPoint) *resultPoint = r;
    return r;
}

void MatrixUtil::skew(Matrix& matrix, double skewX, double skewY) noexcept {
    const double sinX = std::sin(skewX);
    const double cosX = std::cos(skewX);
    const double sinY = std::sin(skewY);
    const double cosY = std::cos(skewY);
    // Both inputs are copied first because second needs the old first. Equal skews make this a
    // rotation: at 90 degrees (1, 0) becomes (0, 1), up to rounding.
    auto turn = [&](double& first, double& second) {
        const double f = first;
        const double s = second;
        first = f * cosY - s * sinX;
        second = f * sinY + s * cosX;
    };
    turn(matrix.a, matrix.b);
    turn(matrix.c, matrix.d);
    turn(matrix.tx, matrix.ty);
}

void MatrixUtil::prependMatrix(Matrix& base, const Matrix& prep) noexcept {
    const Matrix m = base;
    // The arguments are all worked out before setTo runs, so base and prep may be the same matrix.
    base.setTo(m.a * prep.a + m.c * prep.b,              //
               m.b * prep.a + m.d * prep.b,              //
               m.a * prep.c + m.c * prep.d,              //
               m.b * prep.c + m.d * prep.d,              //
               m.tx + m.a * prep.tx + m.c * prep.ty,     //
               m.ty + m.b * prep.tx + m.d * prep.ty);
}

void MatrixUtil::prependTranslation(Matrix& matrix, double tx, double ty) noexcept {
    // The offset passes through the linear part first: with a = 2, c = 0 and matrix.tx = 10, a tx
    // of 5 gives 20.
    matrix.tx = matrix.tx + (matrix.a * tx + matrix.c * ty);
    matrix.ty = matrix.ty + (matrix.b * tx + matrix.d * ty);
}

void MatrixUtil::prependScale(Matrix& matrix, double sx, double sy) noexcept {
    matrix.a *= sx;
    matrix.b *= sx;
    matrix.c *= sy;
    matrix.d *= sy;
}

void MatrixUtil::prependRotation(Matrix& matrix, double angle) noexcept {
    const double cs = std::cos(angle);
    const double sn = std::sin(angle);
    // c and d need a and b from before the turn, hence the copy.
    const Matrix m = matrix;
    matrix.a = m.a * cs + m.c * sn;
    matrix.b = m.b * cs + m.d * sn;
    matrix.c = m.c * cs - m.a * sn;
    matrix.d = m.d * cs - m.b * sn;
}

void MatrixUtil::prependSkew(Matrix& matrix, double skewX, double skewY) noexcept {
    const double sinX = std::sin(skewX);
    const double cosX = std::cos(skewX);
    const double sinY = std::sin(skewY);
    const double cosY = std::cos(skewY);
    const Matrix m = matrix;
    // Equal skews give the same result as prependRotation.
    matrix.a = m.a * cosY + m.c * sinY;
    matrix.b = m.b * cosY + m.d * sinY;
    matrix.c = m.c * cosX - m.a * sinX;
    matrix.d = m.d * cosX - m.b * sinX;
}

}  // namespace engine::utils
