/*
 * Derives rectangles from edges, scale factors and transformed corners. Functions with a result
 * build it in a local and store it last, so resultRect may point at one of the inputs. fit takes
 * its factor from the two size ratios, rounds it through nextSuitableScaleFactor when pixelPerfect
 * is set, and centres the scaled size; getBounds relies on MatrixUtil::transformCoords for each
 * corner.
 */
#include "engine/utils/RectangleUtil.h"

#include <cmath>
#include <limits>
#include <string>

#include "platform/errors/ArgumentError.h"
#include "engine/utils/MatrixUtil.h"
#include "engine/utils/ScaleMode.h"

namespace engine::utils {

using platform::geom::Matrix;
using platform::geom::Point;
using platform::geom::Rectangle;

namespace {

// The smaller of the two, NaN when either is NaN.
double minOf(double x, double y) noexcept {
    if (std::isnan(x) || std::isnan(y)) return std::numeric_limits<double>::quiet_NaN();
    return x < y ? x : y;
}

double maxOf(double x, double y) noexcept {
    if (std::isnan(x) || std::isnan(y)) return std::numeric_limits<double>::quiet_NaN();
    return x > y ? x : y;
}

}  // namespace

Rectangle RectangleUtil::intersect(const Rectangle& rect1, const Rectangle& rect2,
                                   Rectangle* resultRect) noexcept {
    const double left = rect1.x > rect2.x ? rect1.x : rect2.x;
    const double right = rect1.right() < rect2.right() ? rect1.right() : rect2.right();
    const double top = rect1.y > rect2.y ? rect1.y : rect2.y;
    const double bottom = rect1.bottom() < rect2.bottom() ? rect1.bottom() : rect2.bottom();
    Rectangle r;
    // Strict comparisons let touching edges through: spans 0 to 10 and 10 to 20 give x = 10 and
    // width 0.
    if (!(left > right || top > bottom)) r.setTo(left, top, right - left, bottom - top);
    if (resultRect) *resultRect = r;
    return r;
}

Rectangle RectangleUtil::fit(const Rectangle& rectangle, const Rectangle& into,
                             std::string_view scaleMode, bool pixelPerfect, Rectangle* resultRect) {
    if (!ScaleMode::isValid(scaleMode)) {
        throw platform::errors::ArgumentError("Invalid scaleMode: " + std::string(scaleMode));
    }
    const double w = rectangle.width;
    const double h = rectangle.height;
    // 100 x 50 into 320 x 200 gives 3.2 and 4: showAll with pixelPerfect takes 3 and yields 300 x
    // 150 at offset (10, 25), noBorder takes 4 and yields 400 x 200 at offset (-40, 0).
    const double factorX = into.width / w;
    const double factorY = into.height / h;
    double factor = 1.0;
    if (scaleMode == ScaleMode::SHOW_ALL) {
        factor = minOf(factorX, factorY);
        if (pixelPerfect) factor = nextSuitableScaleFactor(factor, false);
    } else if (scaleMode == ScaleMode::NO_BORDER) {
        factor = maxOf(factorX, factorY);
        if (pixelPerfect) factor = nextSuitableScaleFactor(factor, true);
    }
    const double width = w * factor;
    const double height = h * factor;
    const Rectangle r(into.x + (into.width - width) / 2, into.y + (into.height - height) / 2, width,
                      height);
    if (resultRect) *resultRect = r;
    return r;
}

double RectangleUtil::nextSuitableScaleFactor(double factor, bool up) noexcept {
    if (std::isnan(factor)) return 1.0;
    if (factor <= 0.0) return factor;
    if (up) {
        // 0.5 gives 1 and 2.1 gives 3; below 0.5 the search takes over, and 0.3 gives 1/3.
        if (factor >= 0.5) return std::ceil(factor);
        // Smallest n >= 1 with 1 / (n + 1) <= factor.
        double n = std::ceil(1.0 / factor) - 1.0;
        // For a tiny factor 1 / factor overflows to infinity, on which the loops below would never
        // end.
        if (!std::isfinite(n)) return 0.0;
        // The division can round across a whole number, so the loops step n until the condition
        // holds for the computed fractions.
        if (n < 1.0) n = 1.0;
        while (n > 1.0 && 1.0 / n <= factor) n -= 1.0;
        while (1.0 / (n + 1.0) > factor) n += 1.0;
        return 1.0 / n;
    }
    // 3.7 gives 3, 0.3 gives 1/4, and 0.25 stays as it is.
    if (factor >= 1.0) return std::floor(factor);
    // Smallest n >= 1 with 1 / n <= factor.
    double n = std::ceil(1.0 / factor);
    if (!std::isfinite(n)) return 0.0;
    if (n < 1.0) n = 1.0;
    while (n > 1.0 && 1.0 / (n - 1.0) <= factor) n -= 1.0;
    while (1.0 / n > factor) n += 1.0;
    return 1.0 / n;
}

void RectangleUtil::normalize(Rectangle& rect) noexcept {
    if (rect.width < 0) {
        rect.width = -rect.width;
        // width is positive by now: x = 10 with width -4 becomes x = 6 with width 4.
        rect.x -= rect.width;
    }
    if (rect.height < 0) {
        rect.height = -rect.height;
        rect.y -= rect.height;
    }
}

Rectangle RectangleUtil::getBounds(const Rectangle& rectangle, const Matrix& transformationMatrix,
                                   Rectangle* resultRect) noexcept {
    // All four are needed, since a rotation or skew can put any of them at an extreme: 10 x 20
    // turned by 90 degrees spans x from -20 to 0 and y from 0 to 10.
    static constexpr Point kCorners[4] = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
    double minX = std::numeric_limits<double>::max();
    double minY = minX;
    double maxX = -minX;
    double maxY = -minX;
    for (const Point& corner : kCorners) {
        const Point p = MatrixUtil::transformCoords(transformationMatrix, corner.x * rectangle.width,
                                                    corner.y * rectangle.height);
        if (minX > p.x) minX = p.x;
        if (maxX < p.x) maxX = p.x;
        if (minY > p.y) minY = p.y;
        if (maxY < p.y) maxY = p.y;
    }
    const Rectangle r(minX, minY, maxX - minX, maxY - minY);
    if (resultRect) *resultRect = r;
    return r;
}

}  // namespace engine::utils

