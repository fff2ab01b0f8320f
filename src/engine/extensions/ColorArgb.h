#pragma once
// A colour as four floating-point channels (nominally 0 to 1, not clamped when stored).

#include <cstdint>

namespace engine::extensions {

class ColorArgb {
public:
    explicit ColorArgb(double red = 0, double green = 0, double blue = 0, double alpha = 0)
        : red(red), green(green), blue(blue), alpha(alpha) {}

    // Channels clamped to 0..1 (NaN as 0), times 255, truncated: 0xRRGGBB.
    std::uint32_t toRgb() const;
    // The same with alpha in bits 24 to 31.
    std::uint32_t toArgb() const;
    // Red, green and blue from 0xRRGGBB; alpha unchanged.
    void fromRgbInPlace(std::uint32_t color);
    void fromArgbInPlace(std::uint32_t color);
    void copyFrom(const ColorArgb& other);

    // A new colour from 0xRRGGBB (alpha 0) or 0xAARRGGBB.
    static ColorArgb fromRgb(std::uint32_t color);
    static ColorArgb fromArgb(std::uint32_t color);

    double red;
    double green;
    double blue;
    double alpha;
};

}  // namespace engine::extensions
