#pragma once
// A region of another texture (its parent, which may itself be a sub-texture), optionally stored
// turned by a quarter turn and optionally placed inside a larger frame. It owns no GPU object: it maps
// texture coordinates into the parent's. Disposing it disposes the parent only when it owns it.

#include <memory>
#include <optional>

#include "engine/textures/Texture.h"
#include "platform/geom/Matrix.h"

namespace engine::textures {

class SubTexture : public Texture {
public:
    // region is in the parent's points (null: the whole parent); the frame is copied.
    explicit SubTexture(std::shared_ptr<Texture> parentTexture, const platform::geom::Rectangle* region = nullptr,
                        bool ownsParent = false, const platform::geom::Rectangle* frame = nullptr,
                        bool rotated = false);
    ~SubTexture() override;

    void dispose() override;
    // Maps the texture coordinates; with a frame (count must be 4, else ArgumentError "Textures with a
    // frame can only be used on quads") the corners move onto the trimmed region.
    void adjustVertexData(engine::utils::VertexData& vertexData, int vertexID, int count) override;
    void adjustTexCoords(std::vector<double>& texCoords, int startIndex = 0, int stride = 0, int count = -1) override;
    const platform::geom::Rectangle* frame() const override { return mFrame ? &*mFrame : nullptr; }
    bool repeat() const override { return mParent->repeat(); }
    double width() const override { return mWidth; }
    double height() const override { return mHeight; }
    double nativeWidth() const override { return mWidth * scale(); }
    double nativeHeight() const override { return mHeight * scale(); }
    double scale() const override { return mParent->scale(); }
    platform::gpu::TextureBase* base() const override { return mParent->base(); }
    ConcreteTexture* root() const override { return mParent->root(); }
    std::string_view format() const override { return mParent->format(); }
    bool mipMapping() const override { return mParent->mipMapping(); }
    bool premultipliedAlpha() const override { return mParent->premultipliedAlpha(); }
    bool isDisposed() const override { return mParent->isDisposed(); }

    const std::shared_ptr<Texture>& parent() const noexcept { return mParent; }
    bool ownsParent() const noexcept { return mOwnsParent; }
    bool rotated() const noexcept { return mRotated; }
    // This texture's area in the parent's 0-to-1 coordinates (one level), normalised.
    platform::geom::Rectangle clipping() const;
    // Maps this texture's coordinates (0 to 1) to the parent's.
    const platform::geom::Matrix& transformationMatrix() const noexcept { return mTransformationMatrix; }

protected:
    // For a texture that chooses its parent after construction (a render texture).
    void initialize(std::shared_ptr<Texture> parentTexture, const platform::geom::Rectangle* region, bool ownsParent,
                    const platform::geom::Rectangle* frame, bool rotated);
    SubTexture() = default;

private:
    std::shared_ptr<Texture> mParent;
    bool mOwnsParent = false;
    std::optional<platform::geom::Rectangle> mFrame;
    bool mRotated = false;
    double mWidth = 0.0;
    double mHeight = 0.0;
    platform::geom::Matrix mTransformationMatrix;
};

}  // namespace engine::textures
