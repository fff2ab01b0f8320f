#pragma once
// An axis-aligned rectangle: x, y, width, height, with right = x + width and bottom = y + height.
// A rectangle whose width or height is 0 or less is empty. Containment tests include the left
// and top edges and exclude the right and bottom ones.
//
// Operations that produce a Rectangle take an optional result: when given it is overwritten, and
// the same value is returned.

#include "platform/geom/Point.h"

namespace platform::geom {

class Rectangle {
public:
    double x = 0.0;
    double y = 0.0;
    double width = 0.0;
    double height = 0.0;

    constexpr Rectangle() noexcept = default;
    constexpr Rectangle(double px, double py, double w, double h) noexcept
        : x(px), y(py), width(w), height(h) {}

    double left() const noexcept { return x; }
    double top() const noexcept { return y; }
    double right() const noexcept { return x + width; }
    double bottom() const noexcept { return y + height; }
    Point topLeft() const noexcept { return {x, y}; }
    Point bottomRight() const noexcept { return {x + width, y + height}; }
    Point size() const noexcept { return {width, height}; }

    // Moving an edge keeps the opposite edge where it is.
    void setLeft(double v) noexcept { width -= v - x; x = v; }
    void setTop(double v) noexcept { height -= v - y; y = v; }
    // Moving the right or bottom edge changes the width or height.
    void setRight(double v) noexcept { width = v - x; }
    void setBottom(double v) noexcept { height = v - y; }

    void setTo(double px, double py, double w, double h) noexcept;
    void copyFrom(const Rectangle& r) noexcept { *this = r; }
    Rectangle clone() const noexcept { return *this; }
    // All four values 0.
    void setEmpty() noexcept { setTo(0.0, 0.0, 0.0, 0.0); }
    bool isEmpty() const noexcept { return width <= 0.0 || height <= 0.0; }

    // x <= px < right and y <= py < bottom.
    bool contains(double px, double py) const noexcept;
    bool containsPoint(const Point& p) const noexcept { return contains(p.x, p.y); }
    // True when r lies wholly inside; an empty r must lie strictly inside.
    bool containsRect(const Rectangle& r) const noexcept;

    // The overlap of both; the empty rectangle (0, 0, 0, 0) when they do not overlap with a
    // positive area or either is empty.
    Rectangle intersection(const Rectangle& r, Rectangle* result = nullptr) const noexcept;
    // True when the intersection is not empty.
    bool intersects(const Rectangle& r) const noexcept;
    // The smallest rectangle holding both; an empty operand does not count (two empty ones
    // give the empty rectangle).
    Rectangle union_(const Rectangle& r, Rectangle* result = nullptr) const noexcept;

    // Grows the rectangle by dx on the left and the right, dy at the top and the bottom.
    void inflate(double dx, double dy) noexcept;
    void inflatePoint(const Point& p) noexcept { inflate(p.x, p.y); }
    void offset(double dx, double dy) noexcept { x += dx; y += dy; }
    void offsetPoint(const Point& p) noexcept { offset(p.x, p.y); }

    // Exact comparison of the four values.
    bool equals(const Rectangle& r) const noexcept;
    bool operator==(const Rectangle& r) const noexcept { return equals(r); }
};

}  // namespace platform::geom
