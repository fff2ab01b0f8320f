#pragma once
// Operations on the 2D affine Matrix that the display tree and the renderer run many times per
// frame. All work in place on the objects given; operations with a result take an optional
// result object, overwrite it when given and return the same value.
//
// "prepend" places the new transformation before the matrix, so that it acts on points first.

#include "platform/geom/Matrix.h"
#include "platform/geom/Matrix3D.h"
#include "platform/geom/Point.h"

namespace engine::utils {

class MatrixUtil {
public:
    using Matrix = platform::geom::Matrix;
    using Matrix3D = platform::geom::Matrix3D;
    using Point = platform::geom::Point;

    MatrixUtil() = delete;  // class-level members only

    // The 4 x 4 form of the matrix: a, b, c, d, tx, ty go to raw values 0, 1, 4, 5, 12, 13; the
    // other values are those of the identity. The first form overwrites and returns `result`.
    static Matrix3D& convertTo3D(const Matrix& matrix, Matrix3D& result) noexcept;
    static Matrix3D convertTo3D(const Matrix& matrix) noexcept;

    // (a*x + c*y) + tx, (d*y + b*x) + ty, summed in this order.
    static Point transformCoords(const Matrix& matrix, double x, double y,
                                 Point* resultPoint = nullptr) noexcept;

    // Appends a skew: each pair (a, b), (c, d), (tx, ty) becomes
    // (first*cos(skewY) - second*sin(skewX), first*sin(skewY) + second*cos(skewX)).
    static void skew(Matrix& matrix, double skewX, double skewY) noexcept;

    // base becomes base x prep (prep acts first).
    static void prependMatrix(Matrix& base, const Matrix& prep) noexcept;
    static void prependTranslation(Matrix& matrix, double tx, double ty) noexcept;
    static void prependScale(Matrix& matrix, double sx, double sy) noexcept;
    static void prependRotation(Matrix& matrix, double angle) noexcept;
    static void prependSkew(Matrix& matrix, double skewX, double skewY) noexcept;
};

}  // namespace engine::utils
