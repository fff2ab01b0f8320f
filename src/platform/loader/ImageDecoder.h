#pragma once
// Decodes image files held in memory into platform bitmaps (premultiplied ARGB): PNG, JPEG and GIF
// (the first frame, on the image's logical screen), told apart by their signatures, not by names.
// Anything else, and any damaged file, raises ImageDecodeError with the reason.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <stdexcept>

namespace platform::display { class BitmapData; }

namespace platform::loader {

class ImageDecodeError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class ImageDecoder {
public:
    ImageDecoder() = delete;

    static std::shared_ptr<platform::display::BitmapData> decode(const std::uint8_t* bytes, std::size_t size);

    // Each kind on its own (no signature check beyond the library's own).
    static std::shared_ptr<platform::display::BitmapData> decodeJpeg(const std::uint8_t* bytes, std::size_t size);
    static std::shared_ptr<platform::display::BitmapData> decodeGif(const std::uint8_t* bytes, std::size_t size);

    // Largest width or height accepted, in pixels.
    static constexpr int kMaxSide = 16384;
};

}  // namespace platform::loader
