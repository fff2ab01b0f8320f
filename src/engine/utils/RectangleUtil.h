#pragma once
// Rectangle operations of the engine: intersection that keeps zero-size overlaps, fitting one
// rectangle into another, and bounds under a matrix. Operations with a result take an optional
// result object, overwrite it when given and return the same value.

#include <string_view>

#include "platform/geom/Matrix.h"
#include "platform/geom/Rectangle.h"

namespace engine::utils {

class RectangleUtil {
public:
    using Matrix = platform::geom::Matrix;
    using Rectangle = platform::geom::Rectangle;

    RectangleUtil() = delete;  // class-level members only

    // The overlap of both. Unlike Rectangle::intersection, rectangles that only touch give a
    // rectangle of zero width or height there; rectangles apart give (0, 0, 0, 0).
    static Rectangle intersect(const Rectangle& rect1, const Rectangle& rect2,
                               Rectangle* resultRect = nullptr) noexcept;

    // `rectangle`'s size scaled by the scale mode ("showAll", "noBorder" or "none") and centred in
    // `into`; its own position plays no part. With pixelPerfect the factor is rounded to a whole
    // number or a unit fraction (down for "showAll", up for "noBorder"). Throws
    // platform::errors::ArgumentError "Invalid scaleMode: <mode>" for any other mode.
    static Rectangle fit(const Rectangle& rectangle, const Rectangle& into,
                         std::string_view scaleMode = "showAll", bool pixelPerfect = false,
                         Rectangle* resultRect = nullptr);

    // Rounds a factor to a whole number (factors >= 0.5 up, >= 1 down) or to a unit fraction 1/n
    // (the nearest one above the factor when rounding up, below it when rounding down).
    // NaN gives 1; a factor of 0 or less is returned as it is.
    static double nextSuitableScaleFactor(double factor, bool up) noexcept;

    // Makes width and height non-negative, keeping the covered area.
    static void normalize(Rectangle& rect) noexcept;

    // Bounds of the corners (0, 0), (width, 0), (0, height), (width, height) under the matrix;
    // the rectangle's own x and y do not enter.
    static Rectangle getBounds(const Rectangle& rectangle, const Matrix& transformationMatrix,
                               Rectangle* resultRect = nullptr) noexcept;
};

}  // namespace engine::utils
