#pragma once
// A power-of-two GPU texture with mip levels; it also takes compressed texture data.

#include <cstdint>
#include <span>

#include "platform/gpu/TextureBase.h"

namespace platform::display { class BitmapData; }

namespace platform::gpu {

class GpuTexture : public TextureBase {
public:
    // Uploads the bitmap's top-left corner of the level's size as mip level miplevel.
    virtual void uploadFromBitmapData(const platform::display::BitmapData& source, int miplevel = 0) = 0;
    // Uploads compressed texture data starting at byteArrayOffset.
    virtual void uploadCompressedTextureFromByteArray(std::span<const std::uint8_t> data,
                                                      int byteArrayOffset) = 0;
};

}  // namespace platform::gpu
