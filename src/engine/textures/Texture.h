#pragma once
// The abstract base of every engine texture, as the display tree, the render state and the quad
// batches use it. The base answers with defaults that the concrete textures (a GPU texture of its
// own, a region of a parent texture, a render texture) override. Display objects show textures
// without owning them: they never dispose a texture.

#include <memory>
#include <string_view>

#include "platform/Value.h"
#include "platform/geom/Rectangle.h"

namespace platform::gpu { class TextureBase; }
namespace engine::utils { class VertexData; }

namespace engine::textures {

class Texture : public platform::Object {
public:
    Texture() = default;
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;
    ~Texture() override = default;

    // Size and offset of the whole picture around a trimmed region, or null.
    virtual const platform::geom::Rectangle* frame() const { return nullptr; }
    // Size in points.
    virtual double width() const { return 0.0; }
    virtual double height() const { return 0.0; }
    virtual bool premultipliedAlpha() const { return false; }
    virtual bool repeat() const { return false; }
    virtual bool mipMapping() const { return false; }
    // "bgra", "compressed" or "compressedAlpha".
    virtual std::string_view format() const { return "bgra"; }
    // The GPU object holding the pixels; regions of one atlas share it.
    virtual platform::gpu::TextureBase* base() const { return nullptr; }
    // The texture at the bottom of the chain (a region answers for its parent), or null.
    virtual const Texture* root() const { return nullptr; }
    // Width and height in pixels of the GPU texture; meaningful on the root texture.
    virtual double nativeWidth() const { return 0.0; }
    virtual double nativeHeight() const { return 0.0; }
    // Adapts count vertices from vertexID to the texture (texture coordinates into the region, corners
    // into the frame); the base leaves them unchanged.
    virtual void adjustVertexData(engine::utils::VertexData& vertexData, int vertexID, int count) {
        (void)vertexData;
        (void)vertexID;
        (void)count;
    }
    // Frees what the texture holds (nothing in the base).
    virtual void dispose() {}
};

}  // namespace engine::textures
