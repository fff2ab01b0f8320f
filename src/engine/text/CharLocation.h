#pragma once
// A glyph placed by a bitmap font's layout: the glyph, its position and its scale. Records belong
// to the font's pool and are overwritten by the font's next layout.

#include <limits>

namespace engine::text {

class BitmapChar;

class CharLocation {
public:
    explicit CharLocation(const BitmapChar* character = nullptr) : char_(character) {}

    const BitmapChar* char_;
    double scale = std::numeric_limits<double>::quiet_NaN();
    double x = std::numeric_limits<double>::quiet_NaN();
    double y = std::numeric_limits<double>::quiet_NaN();
};

}  // namespace engine::text
