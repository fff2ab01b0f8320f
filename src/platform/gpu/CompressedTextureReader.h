#pragma once
// Reads compressed texture files (CTF) as the GPU upload takes them: the header (short or extended
// layout), then per texture level a 4-byte big-endian length and the level's data: raw BGRA pixels
// (format "bgra"), DXT1 blocks ("compressed") or DXT5 blocks ("compressedAlpha"). Also decodes the
// blocks to RGBA on the CPU for drivers without block-compressed textures.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace platform::gpu {

class CompressedTextureReader {
public:
    struct Level {
        int width = 0;
        int height = 0;
        std::span<const std::uint8_t> data;
    };
    struct File {
        std::string format;  // "bgra", "compressed" or "compressedAlpha"
        int width = 0;
        int height = 0;
        std::vector<Level> levels;
    };

    // Parses the file starting at offset; raises GpuError "Invalid CTF data: ..." when the header,
    // a level length or the size does not fit (maxSize: the largest side the GPU takes).
    static File read(std::span<const std::uint8_t> data, int offset, int maxSize);

    // Straight-alpha RGBA bytes of one level, rows top first.
    static std::vector<std::uint8_t> toRgba(const std::string& format, const Level& level);

    // Bytes a level of this format and size holds.
    static std::size_t levelSize(const std::string& format, int width, int height);
};

}  // namespace platform::gpu
