#pragma once
// PNG files to and from BitmapData. Files hold unmultiplied colour; the bitmap premultiplied, so
// encoding unmultiplies and decoding premultiplies. Failures throw PngError with the reason.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace platform::display {

class BitmapData;

class PngError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

enum class PngCompression {
    Default,  // the library's defaults: smallest files
    Fast,     // unfiltered rows and the quickest deflate: much faster to write and to read, small for flat pictures
};

class PngCodec {
public:
    PngCodec() = delete;

    // An opaque bitmap is written as RGB, a transparent one as RGBA (8 bits per channel). The
    // bytes hold no time stamp: the same bitmap always gives the same file.
    static std::vector<std::uint8_t> encode(const BitmapData& bitmap);
    static std::vector<std::uint8_t> encode(const BitmapData& bitmap, PngCompression compression);
    static void writeFile(const BitmapData& bitmap, const std::string& path);

    // Any PNG the library reads (palette, grey, 16-bit ...) becomes 8-bit ARGB; the bitmap is
    // transparent when the file has an alpha channel or a transparent colour.
    static std::shared_ptr<BitmapData> decode(const std::uint8_t* bytes, std::size_t size);
    static std::shared_ptr<BitmapData> readFile(const std::string& path);

    // Whether decode tries the quick reader of plain files first (readPlainPng; on by default).
    // Off, every file goes through the general reader, as before it (for comparing figures).
    static void setQuickReader(bool on);
};

}  // namespace platform::display
