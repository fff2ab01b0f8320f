#pragma once
// Decodes image files held in memory into platform bitmaps (premultiplied ARGB): PNG, JPEG and GIF
// (the first frame, on the image's logical screen), told apart by their signatures, not by names.
// Anything else, and any damaged file, raises ImageDecodeError with the reason.
//
// Sizes are checked before memory is spent on pixels: one set of limits for every kind (a side of
// at most kMaxSide pixels and at most kMaxPixels pixels in all, or the tighter limits a caller
// gives), read from the file's own header wherever it stands (the PNG header chunk, the JPEG frame
// header after any other segments, the GIF screen and the first frame's descriptor); an image
// over them raises ImageSizeError without being decoded. Only the first GIF frame is decoded.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>

namespace platform::display { class BitmapData; }

namespace platform::loader {

class ImageDecodeError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// An image (or a GIF frame) whose declared size is over the limits.
class ImageSizeError : public ImageDecodeError {
public:
    ImageSizeError(const std::string& what, int width, int height)
        : ImageDecodeError(what), width(width), height(height) {}
    int width;
    int height;
};

// The sizes a decoder takes: the largest width, height and number of pixels.
struct ImageLimits {
    int maxWidth = 16384;
    int maxHeight = 16384;
    std::int64_t maxPixels = std::int64_t(4096) * 4096;
};

class ImageDecoder {
public:
    ImageDecoder() = delete;

    using Limits = ImageLimits;
    // Largest width or height accepted, in pixels, and the largest number of pixels.
    static constexpr int kMaxSide = ImageLimits().maxWidth;
    static constexpr std::int64_t kMaxPixels = ImageLimits().maxPixels;

    // Limits tighter than the defaults are kept; looser ones are brought down to them.
    static std::shared_ptr<platform::display::BitmapData> decode(const std::uint8_t* bytes, std::size_t size,
                                                                 const Limits& limits = Limits());

    // Each kind on its own (no signature check beyond the library's own).
    static std::shared_ptr<platform::display::BitmapData> decodeJpeg(const std::uint8_t* bytes, std::size_t size,
                                                                     const Limits& limits = Limits());
    static std::shared_ptr<platform::display::BitmapData> decodeGif(const std::uint8_t* bytes, std::size_t size,
                                                                    const Limits& limits = Limits());

    // The width and height a PNG, JPEG or GIF header declares (for a GIF its logical screen); false
    // when no such header is found.
    static bool readImageSize(const std::uint8_t* bytes, std::size_t size, int& width, int& height);
};

}  // namespace platform::loader
