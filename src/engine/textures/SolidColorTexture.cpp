/*
 * Stores a size, a colour and a shared GPU object, and answers the texture queries from them
 * without creating any GPU resource.
 */
#include "engine/textures/SolidColorTexture.h"

#include "platform/gpu/TextureBase.h"

namespace engine::textures {

SolidColorTexture::SolidColorTexture(double width, double height, std::uint32_t color,
                                     std::shared_ptr<platform::gpu::TextureBase> base)
    : SolidColorTexture(width, height, color, std::move(base), Options{}) {}

SolidColorTexture::SolidColorTexture(double width, double height, std::uint32_t color,
                                     std::shared_ptr<platform::gpu::TextureBase> base, Options options)
    : mBase(std::move(base)), mOptions(std::move(options)), mWidth(width), mHeight(height), mColor(color) {}

const platform::geom::Rectangle* SolidColorTexture::frame() const {
    return mOptions.frame ? &*mOptions.frame : nullptr;
}

void SolidColorTexture::dispose() {
    // A count of 1 means no other holder is left to draw with it. After the reset base() is null
    // and a second call does nothing.
    if (mBase && mBase.use_count() == 1) mBase->dispose();
    mBase.reset();
}

}  // namespace engine::textures
