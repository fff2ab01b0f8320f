// libFuzzer target for the image decoders (PNG, JPEG, GIF) and the compressed texture (CTF) reader.
// Every input must either decode or raise its decoder's error, within the size limits: a picture
// that decodes is no larger than the limits, and as large as its header says; a CTF file that reads
// has levels of the sizes its format gives, and decoding them to pixels never fails.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "platform/display/BitmapData.h"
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
    return 0;
}
