/*
 * Computes lengths, distances and points along a line or direction with plain double arithmetic.
 */
#include "platform/geom/Point.h"

#include <cmath>

namespace platform::geom {

double Point::length() const noexcept { return std::sqrt(x * x + y * y); }

void Point::normalize(double thickness) noexcept {
    const double len = length();
    // The test avoids a division by zero. A negative thickness reverses the direction.
    if (len > 0.0) {
        const double f = thickness / len;
        x *= f;
        y *= f;
    }
}

double Point::distance(const Point& p1, const Point& p2) noexcept {
    const double dx = p2.x - p1.x;
    const double dy = p2.y - p1.y;
    return std::sqrt(dx * dx + dy * dy);
}

Point Point::interpolate(const Point& p1, const Point& p2, double f) noexcept {
    // Starts at p2 and moves towards p1: x values 10 and 20 with f = 0.25 give 17.5.
    return {p2.x + f * (p1.x - p2.x), p2.y + f * (p1.y - p2.y)};
}

Point Point::polar(double len, double angle) noexcept {
    return {len * std::cos(angle), len * std::sin(angle)};
}

}  // namespace platform::geom
