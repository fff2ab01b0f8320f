/*
 * Converts between four floating-point channels and packed 8-bit-per-channel integers; packing
 * loses precision and range, while unpacking divides by 255 so that 0xFF becomes exactly 1.0.
 */
#include "engine/extensions/ColorArgb.h"

namespace engine::extensions {

namespace {

// Truncation takes 0.5 to 127 (127.5 cut). NaN fails both range comparisons, so it needs its own
// test before the cast, because converting NaN to an integer is undefined in C++.
std::uint32_t channel(double value) {
    if (value > 1) value = 1;
    if (value < 0) value = 0;
    if (!(value == value)) return 0;
    return std::uint32_t(value * 255);
}

}  // namespace

std::uint32_t ColorArgb::toRgb() const { return (channel(red) << 16) | (channel(green) << 8) | channel(blue); }

std::uint32_t ColorArgb::toArgb() const { return (channel(alpha) << 24) | toRgb(); }

void ColorArgb::fromRgbInPlace(std::uint32_t color) {
    red = ((color >> 16) & 0xFF) / 255.0;
    green = ((color >> 8) & 0xFF) / 255.0;
    blue = (color & 0xFF) / 255.0;
}

void ColorArgb::fromArgbInPlace(std::uint32_t color) {
    fromRgbInPlace(color);
    alpha = ((color >> 24) & 0xFF) / 255.0;
}

void ColorArgb::copyFrom(const ColorArgb& other) {
    red = other.red;
    green = other.green;
    blue = other.blue;
    alpha = other.alpha;
}

ColorArgb ColorArgb::fromRgb(std::uint32_t color) {
    ColorArgb result;
    result.fromRgbInPlace(color);
    return result;
}

ColorArgb ColorArgb::fromArgb(std::uint32_t color) {
    ColorArgb result;
    result.fromArgbInPlace(color);
    return result;
}

}  // namespace engine::extensions
