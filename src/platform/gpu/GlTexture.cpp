/*
 * Passes uploads on to a GlTextureStorage that is given the full mip chain. Uploads run at once,
 * even the one marked async, where only the ready event waits for a later turn.
 */
#include "platform/gpu/GlTexture.h"

#include <bit>

#include "platform/utils/TimerQueue.h"

namespace platform::gpu {

namespace {
// The bit width of the longer side counts the halvings down to 1: 256 x 64 gives 9 levels (256,
// 128, ... 1), and 1 x 1 gives 1.
int levelCount(int width, int height) { return std::bit_width(unsigned(std::max(width, height))); }
}  // namespace

GlTexture::GlTexture(std::shared_ptr<GlDevice> device, int width, int height, std::string format)
    : storage_(std::move(device), width, height, std::move(format), levelCount(width, height)) {}

void GlTexture::uploadFromBitmapData(const platform::display::BitmapData& source, int miplevel) {
    storage_.uploadBitmap(source, miplevel, "Texture.uploadFromBitmapData");
}

void GlTexture::uploadPaddedBitmapData(const platform::display::BitmapData& source, int width, int height) {
    if (width != storage_.width() || height != storage_.height()) {
        GpuTexture::uploadPaddedBitmapData(source, width, height);   // not this texture's size: as a copy
        return;
    }
    // At the texture's own size the storage pads with transparent zeros while uploading, which
    // saves the padded copy.
    storage_.uploadBitmap(source, 0, "Texture.uploadFromBitmapData", true);
}

void GlTexture::uploadCompressedTextureFromByteArray(std::span<const std::uint8_t> data, int byteArrayOffset,
                                                     bool async) {
    storage_.uploadCompressed(data, byteArrayOffset, "Texture.uploadCompressedTextureFromByteArray");
    if (async) {
        // The upload itself is done; the news of it comes on a later turn, as callers expect.
        std::weak_ptr<bool> alive = alive_;
        // The weak pointer expires with the texture, so a texture destroyed before the timer fires
        // is not touched.
        platform::utils::setTimeout([this, alive] {
            if (!alive.expired()) dispatchTextureReady();
        }, 0);
    }
}

void GlTexture::dispose() { storage_.dispose(); }

}  // namespace platform::gpu
