#pragma once
// Compressed texture files (CTF) for engine tests, as shared byte buffers: the short header layout
// with levels (see tests/platform/gpu/CtfFile.h), or an extended header of the given bytes.

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/gpu/CompressedTextureReader.h"
#include "platform/gpu/CtfFile.h"
#include "platform/utils/ByteArray.h"

namespace zavtest {

inline std::shared_ptr<platform::utils::ByteArray> bytes(std::vector<std::uint8_t> data) {
    return std::make_shared<platform::utils::ByteArray>(std::move(data));
}

// A complete file of the format code with every level from log2w x log2h down to 1 x 1 (count of
// them: -1 all), each level filled with the byte value.
inline std::shared_ptr<platform::utils::ByteArray> ctfTexture(int code, int log2w, int log2h, int count = -1,
                                                              std::uint8_t fill = 0x80) {
    static const char* formats[] = {"bgra", "bgra", "compressed", "compressed", "compressedAlpha", "compressedAlpha"};
    std::vector<std::vector<std::uint8_t>> levels;
    const int all = std::max(log2w, log2h) + 1;
    for (int k = 0; k < (count < 0 ? all : count); ++k) {
        const int w = std::max(1, (1 << log2w) >> k), h = std::max(1, (1 << log2h) >> k);
        levels.emplace_back(platform::gpu::CompressedTextureReader::levelSize(formats[code], w, h), fill);
    }
    return bytes(ctfFile(code, log2w, log2h, levels));
}

}  // namespace zavtest
