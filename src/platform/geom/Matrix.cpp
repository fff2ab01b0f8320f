/*
 * Composes, inverts and applies affine maps held as six doubles. concat does the general product
 * and rotate goes through it, while translate and scale change the values in place, so successive
 * calls act on a point in the order they were made.
 */
#include "platform/geom/Matrix.h"

#include <cmath>

namespace platform::geom {

void Matrix::setTo(double pa, double pb, double pc, double pd, double ptx, double pty) noexcept {
    a = pa;
    b = pb;
    c = pc;
    d = pd;
    tx = ptx;
    ty = pty;
}

// All six results are computed before setTo stores them, so m may be this same matrix.
void Matrix::concat(const Matrix& m) noexcept {
    const double na = a * m.a + b * m.c;
    const double nb = a * m.b + b * m.d;
    const double nc = c * m.a + d * m.c;
    const double nd = c * m.b + d * m.d;
    const double ntx = tx * m.a + ty * m.c + m.tx;
    const double nty = tx * m.b + ty * m.d + m.ty;
    setTo(na, nb, nc, nd, ntx, nty);
}

void Matrix::invert() noexcept {
    const double det = a * d - b * c;
    if (det == 0.0) {
        identity();
        return;
    }
    const double na = d / det;
    const double nb = -b / det;
    const double nc = -c / det;
    const double nd = a / det;
    // The inverse translation is the old one mapped through the inverted linear part and negated:
    // a = 2, d = 4, tx = 6, ty = 8 give na = 0.5, nd = 0.25, ntx = -3, nty = -2.
    const double ntx = -(na * tx + nc * ty);
    const double nty = -(nb * tx + nd * ty);
    setTo(na, nb, nc, nd, ntx, nty);
}

void Matrix::translate(double dx, double dy) noexcept {
    tx += dx;
    ty += dy;
}

void Matrix::scale(double sx, double sy) noexcept {
    a *= sx;
    b *= sy;
    c *= sx;
    d *= sy;
    tx *= sx;
    ty *= sy;
}

void Matrix::rotate(double angle) noexcept {
    const double cs = std::cos(angle);
    const double sn = std::sin(angle);
    concat(Matrix(cs, sn, -sn, cs, 0.0, 0.0));
}

void Matrix::createBox(double scaleX, double scaleY, double rotation, double ptx,
                       double pty) noexcept {
    if (rotation != 0.0) {
        const double cs = std::cos(rotation);
        const double sn = std::sin(rotation);
        // The scale follows the rotation, so scaleX multiplies a and c, and scaleY multiplies b
        // and d: a quarter turn with scales 2 and 3 sends (1, 0) to (0, 3).
        setTo(cs * scaleX, sn * scaleY, -sn * scaleX, cs * scaleY, ptx, pty);
    } else {
        setTo(scaleX, 0.0, 0.0, scaleY, ptx, pty);
    }
}

Point Matrix::transformPoint(const Point& p, Point* result) const noexcept {
    // Computed in a local first, so result may point at p itself.
    const Point r(a * p.x + c * p.y + tx, b * p.x + d * p.y + ty);
    if (result) *result = r;
    return r;
}

Point Matrix::deltaTransformPoint(const Point& p, Point* result) const noexcept {
    const Point r(a * p.x + c * p.y, b * p.x + d * p.y);
    if (result) *result = r;
    return r;
}

bool Matrix::equals(const Matrix& m) const noexcept {
    return a == m.a && b == m.b && c == m.c && d == m.d && tx == m.tx && ty == m.ty;
}

}  // namespace platform::geom
