// libFuzzer target for the image decoders (PNG, JPEG, GIF) and the compressed texture (CTF) reader.
// Every input must either decode or raise its decoder's error, within the size limits: a picture
// that decodes is no larger than the limits, and as large as its header says; a CTF file that reads
// has levels of the sizes its format gives, and decoding them to pixels never fails.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <span>
#include <vector>

#include <zlib.h>

#include "platform/display/BitmapData.h"
#include "platform/display/PngCodec.h"
#include "platform/display/PngPlainReader.h"
#include "platform/gpu/CompressedTextureReader.h"
#include "platform/gpu/GpuError.h"
#include "platform/loader/ImageDecoder.h"

using platform::loader::ImageDecoder;

namespace {

void checkImage(const std::uint8_t* data, std::size_t size) {
    // Small limits keep every run fast; the size checks are the same at any limit.
    ImageDecoder::Limits limits;
    limits.maxWidth = 1024;
    limits.maxHeight = 1024;
    limits.maxPixels = 256 * 1024;
    int headerWidth = 0, headerHeight = 0;
    const bool hasHeader = ImageDecoder::readImageSize(data, size, headerWidth, headerHeight);
    try {
        const auto bitmap = ImageDecoder::decode(data, size, limits);
        if (!bitmap || bitmap->width() < 1 || bitmap->height() < 1 || bitmap->width() > limits.maxWidth ||
            bitmap->height() > limits.maxHeight ||
            std::int64_t(bitmap->width()) * bitmap->height() > limits.maxPixels)
            std::abort();
        if (hasHeader && (bitmap->width() != headerWidth || bitmap->height() != headerHeight)) std::abort();
    } catch (const platform::loader::ImageDecodeError&) {
    }
}

// A PNG file with every chunk's CRC made right, so that mutations get past the chunk checks to the
// inflater and the row filters. Empty when the input is no PNG file.
std::vector<std::uint8_t> withCrcsMended(const std::uint8_t* data, std::size_t size) {
    static const std::uint8_t signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (size < 8 || std::memcmp(data, signature, 8) != 0) return {};
    std::vector<std::uint8_t> out(data, data + size);
    for (std::size_t at = 8; size - at >= 12;) {
        const std::uint32_t length = (std::uint32_t(out[at]) << 24) | (std::uint32_t(out[at + 1]) << 16) |
                                     (std::uint32_t(out[at + 2]) << 8) | out[at + 3];
        if (length > size - at - 12) break;
        const std::uint32_t crc = std::uint32_t(crc32(0, out.data() + at + 4, uInt(length + 4)));
        for (int k = 0; k < 4; ++k) out[at + 8 + length + std::size_t(k)] = std::uint8_t(crc >> (24 - 8 * k));
        at += 12 + length;
    }
    return out;
}

// The quick reader of plain PNG files gives exactly the general reader's pixels wherever it takes
// a file, and takes none that the general reader refuses.
void checkPlainPng(const std::uint8_t* data, std::size_t size) {
    int width = 0, height = 0;
    if (!ImageDecoder::readImageSize(data, size, width, height) || width > 1024 || height > 1024 ||
        std::int64_t(width) * height > 256 * 1024)
        return;
    const auto quick = platform::display::readPlainPng(data, size);
    if (!quick) return;
    using platform::display::PngCodec;
    PngCodec::setQuickReader(false);
    std::shared_ptr<platform::display::BitmapData> general;
    try {
        general = PngCodec::decode(data, size);
    } catch (const platform::display::PngError&) {
        std::abort();
    }
    PngCodec::setQuickReader(true);
    if (general->width() != quick->width() || general->height() != quick->height() ||
        general->transparent() != quick->transparent() ||
        std::memcmp(general->data(), quick->data(), std::size_t(quick->width()) * quick->height() * 4) != 0)
        std::abort();
}

void checkCtf(const std::uint8_t* data, std::size_t size) {
    using platform::gpu::CompressedTextureReader;
    try {
        const auto file = CompressedTextureReader::read(std::span<const std::uint8_t>(data, size), 0, 1024);
        for (const auto& level : file.levels) {
            if (level.data.size() != CompressedTextureReader::levelSize(file.format, level.width, level.height))
                std::abort();
            const auto rgba = CompressedTextureReader::toRgba(file.format, level);
            if (rgba.size() != std::size_t(level.width) * std::size_t(level.height) * 4) std::abort();
        }
    } catch (const platform::gpu::GpuError&) {
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    checkImage(data, size);
    checkCtf(data, size);
    const std::vector<std::uint8_t> mended = withCrcsMended(data, size);
    if (!mended.empty()) {
        checkImage(mended.data(), mended.size());
        checkPlainPng(mended.data(), mended.size());
    }
    return 0;
}
