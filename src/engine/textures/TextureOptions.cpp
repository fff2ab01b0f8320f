/*
 * Creates, copies and adjusts texture loading options.
 */
#include "engine/textures/TextureOptions.h"

#include "engine/core/Engine.h"

namespace engine::textures {

TextureOptions::TextureOptions(double scale, bool mipMapping, std::string format, bool repeat)
    : mScale(scale), mFormat(std::move(format)), mMipMapping(mipMapping), mRepeat(repeat) {}

TextureOptions TextureOptions::clone() const {
    // The constructor stores the scale as it is, so a clone keeps even a 0 that setScale would
    // replace. The two values it takes no argument for follow separately.
    TextureOptions result(mScale, mMipMapping, mFormat, mRepeat);
    result.mOptimizeForRenderToTexture = mOptimizeForRenderToTexture;
    result.mOnReady = mOnReady;
    return result;
}

void TextureOptions::setScale(double value) { mScale = value > 0.0 ? value : core::Engine::contentScaleFactor(); }

}  // namespace engine::textures
