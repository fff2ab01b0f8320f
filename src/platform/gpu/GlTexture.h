#pragma once
// A power-of-two texture of the GL backend, with a full chain of mip levels.

#include <memory>

#include "platform/gpu/GlTextureStorage.h"
#include "platform/gpu/GpuTexture.h"

namespace platform::gpu {

class GlTexture : public GpuTexture {
public:
    GlTexture(std::shared_ptr<GlDevice> device, int width, int height, std::string format);

    void uploadFromBitmapData(const platform::display::BitmapData& source, int miplevel = 0) override;
    void uploadPaddedBitmapData(const platform::display::BitmapData& source, int width, int height) override;
    void uploadCompressedTextureFromByteArray(std::span<const std::uint8_t> data, int byteArrayOffset,
                                              bool async = false) override;
    void dispose() override;

    // The storage, with its level 0 in place (it is about to be sampled or drawn into).
    GlTextureStorage& storage() {
        storage_.ensureStorage("setTextureAt");
        return storage_;
    }

private:
    GlTextureStorage storage_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);  // expires with the texture
};

}  // namespace platform::gpu
