#include "platform/display/BitmapData.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace platform::display {

namespace {
inline std::uint32_t mul255(std::uint32_t c, std::uint32_t a) { return (c * a + 127) / 255; }
}  // namespace

BitmapData::BitmapData(int width, int height, bool transparent, std::uint32_t fillColor)
    : width_(width), height_(height), transparent_(transparent) {
    if (width < 1 || height < 1) throw std::invalid_argument("BitmapData: width and height must be at least 1");
    pixels_.assign(std::size_t(width) * std::size_t(height), stored(fillColor));
}

std::uint32_t BitmapData::premultiply(std::uint32_t argb) {
    const std::uint32_t a = argb >> 24;
    if (a == 255) return argb;
    if (a == 0) return 0;
    const std::uint32_t r = mul255((argb >> 16) & 0xFF, a);
    const std::uint32_t g = mul255((argb >> 8) & 0xFF, a);
    const std::uint32_t b = mul255(argb & 0xFF, a);
    return (a << 24) | (r << 16) | (g << 8) | b;
}

std::uint32_t BitmapData::unmultiply(std::uint32_t p) {
    const std::uint32_t a = p >> 24;
    if (a == 255) return p;
    if (a == 0) return 0;
    auto un = [a](std::uint32_t c) { return std::min<std::uint32_t>(255, (c * 255 + a / 2) / a); };
    return (a << 24) | (un((p >> 16) & 0xFF) << 16) | (un((p >> 8) & 0xFF) << 8) | un(p & 0xFF);
}

std::uint32_t BitmapData::stored(std::uint32_t argb) const {
    return transparent_ ? premultiply(argb) : (argb | 0xFF000000u);
}

std::uint32_t BitmapData::getPixel(int x, int y) const { return getPixel32(x, y) & 0xFFFFFF; }

std::uint32_t BitmapData::getPixel32(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
    return unmultiply(pixels_[std::size_t(y) * width_ + x]);
}

void BitmapData::setPixel32(int x, int y, std::uint32_t argb) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    pixels_[std::size_t(y) * width_ + x] = stored(argb);
}

void BitmapData::fillRect(const geom::Rectangle& rect, std::uint32_t argb) {
    auto clampInt = [](double v, int hi) {
        if (!(v > 0.0)) return 0;  // also NaN
        return v >= hi ? hi : int(v);
    };
    const int x0 = clampInt(std::trunc(rect.x), width_);
    const int y0 = clampInt(std::trunc(rect.y), height_);
    const int x1 = clampInt(std::trunc(rect.x) + std::trunc(rect.width), width_);
    const int y1 = clampInt(std::trunc(rect.y) + std::trunc(rect.height), height_);
    if (x1 <= x0 || y1 <= y0) return;
    const std::uint32_t v = stored(argb);
    for (int y = y0; y < y1; ++y)
        std::fill(pixels_.begin() + std::size_t(y) * width_ + x0, pixels_.begin() + std::size_t(y) * width_ + x1, v);
}

}  // namespace platform::display
