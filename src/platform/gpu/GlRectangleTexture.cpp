/*
 * Forwards to a GlTextureStorage made with the uncompressed "bgra" format and a single level, so
 * that uploads go to level 0.
 */
#include "platform/gpu/GlRectangleTexture.h"

namespace platform::gpu {

GlRectangleTexture::GlRectangleTexture(std::shared_ptr<GlDevice> device, int width, int height)
    : storage_(std::move(device), width, height, "bgra", 1) {}

void GlRectangleTexture::uploadFromBitmapData(const platform::display::BitmapData& source) {
    storage_.uploadBitmap(source, 0, "RectangleTexture.uploadFromBitmapData");
}

void GlRectangleTexture::dispose() { storage_.dispose(); }

}  // namespace platform::gpu
