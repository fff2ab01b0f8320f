#pragma once
// A GpuTexture of the recording fake: remembers its size, format and uploads, holds no pixels.

#include <memory>
#include <string>

#include "platform/gpu/GpuTexture.h"
#include "platform/gpu/RecordedTexture.h"

namespace platform::gpu {

class RecordingGpuTexture : public GpuTexture, public RecordedTexture {
public:
    using RecordedTexture::RecordedTexture;

    void uploadFromBitmapData(const platform::display::BitmapData& source, int miplevel = 0) override;
    // At the texture's own size the padded copy is left out, as the GL texture leaves it out: the
    // upload is recorded as that of the copy would be.
    void uploadPaddedBitmapData(const platform::display::BitmapData& source, int width, int height) override;
    // With async, "textureReady" follows through setTimeout (a later turn of the main loop).
    void uploadCompressedTextureFromByteArray(std::span<const std::uint8_t> data, int byteArrayOffset,
                                              bool async = false) override;
    void dispose() override;

private:
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);  // expires with the texture
};

}  // namespace platform::gpu
