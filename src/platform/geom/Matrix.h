#pragma once
// 2D affine transformation. A point (x, y) maps to (a*x + c*y + tx, b*x + d*y + ty).
//
// Operations that produce a Point take an optional result: when given it is overwritten, and the
// same value is returned, so hot paths need no temporaries.

#include "platform/geom/Point.h"

namespace platform::geom {

class Matrix {
public:
    double a = 1.0;
    double b = 0.0;
    double c = 0.0;
    double d = 1.0;
    double tx = 0.0;
    double ty = 0.0;

    constexpr Matrix() noexcept = default;
    constexpr Matrix(double pa, double pb, double pc, double pd, double ptx, double pty) noexcept
        : a(pa), b(pb), c(pc), d(pd), tx(ptx), ty(pty) {}

    void identity() noexcept { setTo(1.0, 0.0, 0.0, 1.0, 0.0, 0.0); }
    void setTo(double pa, double pb, double pc, double pd, double ptx, double pty) noexcept;
    void copyFrom(const Matrix& m) noexcept { *this = m; }
    Matrix clone() const noexcept { return *this; }

    // After concat(m) the matrix applies itself first and m after:
    //   a' = a*m.a + b*m.c      b' = a*m.b + b*m.d
    //   c' = c*m.a + d*m.c      d' = c*m.b + d*m.d
    //   tx' = tx*m.a + ty*m.c + m.tx    ty' = tx*m.b + ty*m.d + m.ty
    void concat(const Matrix& m) noexcept;

    // Replaces the matrix by its inverse. A singular matrix (a*d - b*c == 0) becomes the identity.
    void invert() noexcept;

    // Appends a translation: tx += dx, ty += dy.
    void translate(double dx, double dy) noexcept;
    // Appends a scale: a, c, tx are multiplied by sx; b, d, ty by sy.
    void scale(double sx, double sy) noexcept;
    // Appends a rotation by angle (radians): concat with (cos, sin, -sin, cos, 0, 0).
    void rotate(double angle) noexcept;
    // Sets the matrix to what identity, rotate(rotation), scale(scaleX, scaleY) and
    // translate(ptx, pty) give in turn.
    void createBox(double scaleX, double scaleY, double rotation = 0.0, double ptx = 0.0,
                   double pty = 0.0) noexcept;

    double determinant() const noexcept { return a * d - b * c; }

    Point transformPoint(const Point& p, Point* result = nullptr) const noexcept;
    // Like transformPoint without the translation.
    Point deltaTransformPoint(const Point& p, Point* result = nullptr) const noexcept;

    // Exact comparison of all six values.
    bool equals(const Matrix& m) const noexcept;
    bool operator==(const Matrix& m) const noexcept { return equals(m); }
};

}  // namespace platform::geom
