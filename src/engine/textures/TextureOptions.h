#pragma once
// The loading options of a texture: scale (pixels per point), pixel format, mip maps, the render
// target hint, repeat, and what to call when an asynchronous compressed upload is done.

#include <string>
#include <string_view>

#include "engine/textures/TextureReadyCallback.h"

namespace engine::textures {

class TextureOptions {
public:
    // Stores every argument unchanged (a scale of 0 or below too).
    explicit TextureOptions(double scale = 1.0, bool mipMapping = false, std::string format = "bgra",
                            bool repeat = false);
    virtual ~TextureOptions() = default;

    // Options equal in all six values.
    virtual TextureOptions clone() const;

    double scale() const noexcept { return mScale; }
    // A value that is not above 0 (NaN included) stores the engine's content scale factor.
    void setScale(double value);
    const std::string& format() const noexcept { return mFormat; }
    void setFormat(std::string_view value) { mFormat.assign(value); }
    bool mipMapping() const noexcept { return mMipMapping; }
    void setMipMapping(bool value) noexcept { mMipMapping = value; }
    bool optimizeForRenderToTexture() const noexcept { return mOptimizeForRenderToTexture; }
    void setOptimizeForRenderToTexture(bool value) noexcept { mOptimizeForRenderToTexture = value; }
    bool repeat() const noexcept { return mRepeat; }
    void setRepeat(bool value) noexcept { mRepeat = value; }
    const TextureReadyCallback& onReady() const noexcept { return mOnReady; }
    void setOnReady(TextureReadyCallback value) { mOnReady = std::move(value); }

private:
    double mScale;
    std::string mFormat;
    bool mMipMapping;
    bool mOptimizeForRenderToTexture = false;
    TextureReadyCallback mOnReady;
    bool mRepeat;
};

}  // namespace engine::textures
