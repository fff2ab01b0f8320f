#pragma once
// A texture of any size with one level, of the GL backend.

#include <memory>

#include "platform/gpu/GlTextureStorage.h"
#include "platform/gpu/RectangleTexture.h"

namespace platform::gpu {

class GlRectangleTexture : public RectangleTexture {
public:
    GlRectangleTexture(std::shared_ptr<GlDevice> device, int width, int height);

    void uploadFromBitmapData(const platform::display::BitmapData& source) override;
    void dispose() override;

    // The storage, with its level 0 in place (it is about to be sampled or drawn into).
    GlTextureStorage& storage() {
        storage_.ensureStorage("setTextureAt");
        return storage_;
    }

private:
    GlTextureStorage storage_;
};

}  // namespace platform::gpu
