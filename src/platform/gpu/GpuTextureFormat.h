/*
 * Lists the texture formats and checks names against them.
 */
#pragma once
// Pixel formats of GPU textures.

#include <string_view>

namespace platform::gpu {

struct GpuTextureFormat {
    static constexpr std::string_view BGRA = "bgra";
    static constexpr std::string_view COMPRESSED = "compressed";
    static constexpr std::string_view COMPRESSED_ALPHA = "compressedAlpha";

    // Rectangle textures take fewer: RecordingGpuContext::createRectangleTexture compares with
    // BGRA directly.
    static bool isValid(std::string_view name) noexcept {
        return name == BGRA || name == COMPRESSED || name == COMPRESSED_ALPHA;
    }
};

}  // namespace platform::gpu
