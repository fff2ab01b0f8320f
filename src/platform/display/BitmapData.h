#pragma once
// A platform bitmap: width x height pixels held as 32-bit premultiplied ARGB words in native byte
// order, rows top first, no padding between rows (the layout of a Cairo ARGB32 image surface).
// getPixel32/setPixel32 speak unmultiplied 0xAARRGGBB, as the runtime's bitmaps do; an opaque
// bitmap (transparent false) keeps every alpha at 0xFF.

#include <cstdint>
#include <vector>

#include "platform/geom/Rectangle.h"

namespace platform::display {

class BitmapData {
public:
    // width and height must be at least 1 (else std::invalid_argument). fillColor is 0xAARRGGBB.
    BitmapData(int width, int height, bool transparent = true, std::uint32_t fillColor = 0xFFFFFFFF);

    int width() const { return width_; }
    int height() const { return height_; }
    bool transparent() const { return transparent_; }
    geom::Rectangle rect() const { return {0.0, 0.0, double(width_), double(height_)}; }

    // 0xRRGGBB of the pixel (colour unmultiplied), 0 outside the bitmap.
    std::uint32_t getPixel(int x, int y) const;
    // 0xAARRGGBB of the pixel (colour unmultiplied), 0 outside the bitmap.
    std::uint32_t getPixel32(int x, int y) const;
    // Sets one pixel from unmultiplied 0xAARRGGBB; outside the bitmap nothing happens.
    void setPixel32(int x, int y, std::uint32_t argb);
    // Fills the part of `rect` inside the bitmap (edges truncated to whole pixels) with 0xAARRGGBB.
    void fillRect(const geom::Rectangle& rect, std::uint32_t argb);

    // Raw premultiplied ARGB words, width() per row, height() rows, top row first.
    std::uint32_t* data() { return pixels_.data(); }
    const std::uint32_t* data() const { return pixels_.data(); }
    int stride() const { return width_ * 4; }  // bytes per row

    // Conversions between unmultiplied and premultiplied 0xAARRGGBB (rounded to nearest).
    static std::uint32_t premultiply(std::uint32_t argb);
    static std::uint32_t unmultiply(std::uint32_t premultipliedArgb);

private:
    std::uint32_t stored(std::uint32_t argb) const;

    int width_;
    int height_;
    bool transparent_;
    std::vector<std::uint32_t> pixels_;
};

}  // namespace platform::display
