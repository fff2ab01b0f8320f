#pragma once
// A point (or vector) in a 2D space. Plain value type.

namespace platform::geom {

struct Point {
    double x = 0.0;
    double y = 0.0;

    constexpr Point() noexcept = default;
    constexpr Point(double px, double py) noexcept : x(px), y(py) {}

    // Distance from (0, 0).
    double length() const noexcept;

    Point add(const Point& v) const noexcept { return {x + v.x, y + v.y}; }
    Point subtract(const Point& v) const noexcept { return {x - v.x, y - v.y}; }
    Point clone() const noexcept { return *this; }
    void copyFrom(const Point& p) noexcept { x = p.x; y = p.y; }
    void setTo(double px, double py) noexcept { x = px; y = py; }
    void offset(double dx, double dy) noexcept { x += dx; y += dy; }
    // Exact comparison of both coordinates.
    bool equals(const Point& p) const noexcept { return x == p.x && y == p.y; }
    bool operator==(const Point& p) const noexcept { return equals(p); }

    // Scales the vector to the given length; the zero vector stays unchanged.
    void normalize(double thickness) noexcept;

    static double distance(const Point& p1, const Point& p2) noexcept;
    // The point at f between the two: f = 1 gives p1, f = 0 gives p2.
    static Point interpolate(const Point& p1, const Point& p2, double f) noexcept;
    // The point at distance len from the origin in the direction angle (radians).
    static Point polar(double len, double angle) noexcept;
};

}  // namespace platform::geom
