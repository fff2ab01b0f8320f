#pragma once
// A platform bitmap: width x height pixels held as 32-bit premultiplied ARGB words in native byte
// order, rows top first, no padding between rows (the layout of a Cairo ARGB32 image surface).
// getPixel32/setPixel32 speak unmultiplied 0xAARRGGBB, as the runtime's bitmaps do; an opaque
// bitmap (transparent false) keeps every alpha at 0xFF.

#include <cstdint>
#include <vector>

#include "platform/display/PixelWords.h"

#include "platform/geom/Rectangle.h"

namespace platform::geom {
class Matrix;
class Point;
}
namespace platform::utils { class ByteArray; }

namespace platform::display {

class BitmapData {
public:
    // width and height must be at least 1 (else std::invalid_argument). fillColor is 0xAARRGGBB.
    BitmapData(int width, int height, bool transparent = true, std::uint32_t fillColor = 0xFFFFFFFF);
    // A bitmap made in `storage` (taken over, whatever it holds, sized to width x height words): its
    // pixels are unset until the maker writes every one of them (a decoder). Else as above.
    BitmapData(int width, int height, bool transparent, PixelWords&& storage);
    BitmapData(const BitmapData& other);
    BitmapData(BitmapData&& other) noexcept;
    BitmapData& operator=(const BitmapData& other);
    BitmapData& operator=(BitmapData&& other) noexcept;
    ~BitmapData();
    // The bytes of pixels that the bitmaps of the process hold now, all together (measuring tools).
    static std::uint64_t liveBytes() noexcept;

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

    // Copies the part of sourceRect (edges truncated to whole pixels) inside source to destPoint,
    // pixel for pixel (no blending); what falls outside either bitmap is skipped. An opaque bitmap
    // keeps its alpha at 0xFF.
    void copyPixels(const BitmapData& source, const geom::Rectangle& sourceRect, const geom::Point& destPoint);
    // Draws source over this bitmap through the matrix (null: identity), sampled with bilinear
    // filtering when smoothing is on, else nearest-neighbour.
    void draw(const BitmapData& source, const geom::Matrix* matrix = nullptr, bool smoothing = false);
    // Draws source through the matrix (null: identity) only inside the circle of the centre and
    // radius given in this bitmap's pixels, with an anti-aliased edge.
    void drawClippedToCircle(const BitmapData& source, const geom::Matrix* matrix, double centerX, double centerY,
                             double radius);
    // The pixels of rect (clipped to the bitmap) as unmultiplied ARGB, 4 big-endian bytes each, rows
    // top first.
    utils::ByteArray getPixels(const geom::Rectangle& rect) const;
    // Reads 4 big-endian bytes of unmultiplied ARGB per pixel of rect (clipped to the bitmap) from the
    // input's position, rows top first, and stores them premultiplied. Input that ends early raises
    // platform::errors::EOFError; the pixels read before it stay written.
    void setPixels(const geom::Rectangle& rect, utils::ByteArray& input);
    // Frees the pixels; the bitmap is 0 x 0 from then on. A second call does nothing.
    void dispose();
    // As dispose, but the pixel words are handed to the caller to use again (empty when disposed).
    PixelWords takePixels();
    bool disposed() const noexcept { return disposed_; }

    // How many bitmaps have been constructed in this process (to tell temporary copies in tests).
    static std::uint64_t instancesCreated() noexcept;

    // Raw premultiplied ARGB words, width() per row, height() rows, top row first.
    std::uint32_t* data() { return pixels_.data(); }
    const std::uint32_t* data() const { return pixels_.data(); }
    int stride() const { return width_ * 4; }  // bytes per row

    // Conversions between unmultiplied and premultiplied 0xAARRGGBB (rounded to nearest).
    // premultiply is inline for the decoders' loops: each channel is (c * a + 127) / 255, taken
    // without a division (the same value for every c and a of 0..255).
    static std::uint32_t premultiply(std::uint32_t argb) {
        const std::uint32_t a = argb >> 24;
        if (a == 255) return argb;
        if (a == 0) return 0;
        const auto times = [a](std::uint32_t c) {
            const std::uint32_t x = c * a + 127;
            return (x + 1 + (x >> 8)) >> 8;
        };
        return (a << 24) | (times((argb >> 16) & 0xFF) << 16) | (times((argb >> 8) & 0xFF) << 8) |
               times(argb & 0xFF);
    }
    static std::uint32_t unmultiply(std::uint32_t premultipliedArgb);

private:
    // draw, inside the circle (x, y, radius) when one is given.
    void drawThrough(const BitmapData& source, const geom::Matrix* matrix, bool smoothing, const double* circle);
    std::uint32_t stored(std::uint32_t argb) const;

    int width_;
    int height_;
    bool transparent_;
    bool disposed_ = false;
    PixelWords pixels_;
};

}  // namespace platform::display
