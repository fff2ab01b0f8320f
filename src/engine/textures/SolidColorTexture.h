#pragma once
// A concrete texture for tests and benchmarks: a size in points, one colour, and the GPU object it is
// bound as. Several SolidColorTextures made with the same GPU object behave as regions of one atlas
// (they batch together). It uploads no pixels and has no root.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/textures/Texture.h"

namespace engine::textures {

class SolidColorTexture : public Texture {
public:
    struct Options {
        bool premultipliedAlpha = true;
        bool repeat = false;
        bool mipMapping = false;
        std::string format = "bgra";
        std::optional<platform::geom::Rectangle> frame;
    };

    SolidColorTexture(double width, double height, std::uint32_t color,
                      std::shared_ptr<platform::gpu::TextureBase> base);
    SolidColorTexture(double width, double height, std::uint32_t color,
                      std::shared_ptr<platform::gpu::TextureBase> base, Options options);

    std::uint32_t color() const noexcept { return mColor; }

    const platform::geom::Rectangle* frame() const override;
    double width() const override { return mWidth; }
    double height() const override { return mHeight; }
    bool premultipliedAlpha() const override { return mOptions.premultipliedAlpha; }
    bool repeat() const override { return mOptions.repeat; }
    bool mipMapping() const override { return mOptions.mipMapping; }
    std::string_view format() const override { return mOptions.format; }
    platform::gpu::TextureBase* base() const override { return mBase.get(); }
    double nativeWidth() const override { return mWidth; }
    double nativeHeight() const override { return mHeight; }
    // Releases the GPU object when this texture is its last holder.
    void dispose() override;

private:
    std::shared_ptr<platform::gpu::TextureBase> mBase;
    Options mOptions;
    double mWidth;
    double mHeight;
    std::uint32_t mColor;
};

}  // namespace engine::textures
