#pragma once
// The abstract base of every engine texture: a ConcreteTexture owns one GPU texture object, a
// SubTexture shows a region of another texture (a RenderTexture is one that can be drawn into).
// The base answers with defaults that the kinds override. Display objects show textures without
// owning them: they never dispose a texture.
//
// Sizes: width and height are in points, nativeWidth and nativeHeight in pixels, scale is pixels
// per point. Textures are made through the static factories below and held by std::shared_ptr.
// dispose() releases the GPU object; a texture whose root is disposed is no longer drawn.

#include <cstdint>
#include <memory>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/textures/TextureReadyCallback.h"
#include "platform/Value.h"
#include "platform/geom/Rectangle.h"

namespace platform { class AssetClass; }
namespace platform::display {
class Bitmap;
class BitmapData;
}
namespace platform::gpu { class TextureBase; }
namespace platform::utils { class ByteArray; }
namespace engine::utils { class VertexData; }

namespace engine::textures {

class ConcreteTexture;
class TextureOptions;

class Texture : public platform::Object {
public:
    // What fromData takes: a bitmap display object, a platform bitmap, a byte buffer of compressed
    // texture data, an asset class, or any other value (a Value holding a Ref to one of the first,
    // or a byte buffer, is unpacked; anything else is refused).
    using DataSource = std::variant<std::shared_ptr<platform::display::Bitmap>,
                                    std::shared_ptr<platform::display::BitmapData>,
                                    std::shared_ptr<platform::utils::ByteArray>,
                                    std::shared_ptr<platform::AssetClass>, platform::Value>;

    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;
    ~Texture() override = default;

    // Frees what the texture holds (nothing in the base).
    virtual void dispose() {}
    // Adapts count vertices from vertexID to the texture (texture coordinates into the region, corners
    // into the frame); the base leaves them unchanged.
    virtual void adjustVertexData(engine::utils::VertexData& vertexData, int vertexID, int count);
    // Maps (u, v) pairs of a flat array, each pair followed by stride other values, from startIndex;
    // count -1 maps every pair to the end. The base leaves them unchanged.
    virtual void adjustTexCoords(std::vector<double>& texCoords, int startIndex = 0, int stride = 0, int count = -1);
    // Size and offset of the whole picture around a trimmed region, or null.
    virtual const platform::geom::Rectangle* frame() const { return nullptr; }
    virtual bool repeat() const { return false; }
    // Size in points.
    virtual double width() const { return 0.0; }
    virtual double height() const { return 0.0; }
    // Size in pixels.
    virtual double nativeWidth() const { return 0.0; }
    virtual double nativeHeight() const { return 0.0; }
    // Pixels per point.
    virtual double scale() const { return 1.0; }
    // The GPU object holding the pixels; regions of one atlas share it.
    virtual platform::gpu::TextureBase* base() const { return nullptr; }
    // The texture that owns the GPU object (a region answers for its parent), or null.
    virtual ConcreteTexture* root() const { return nullptr; }
    // "bgra", "compressed" or "compressedAlpha".
    virtual std::string_view format() const { return "bgra"; }
    virtual bool mipMapping() const { return false; }
    virtual bool premultipliedAlpha() const { return false; }
    // True once the GPU object behind the texture has been released: it is not drawn any more.
    virtual bool isDisposed() const { return false; }

    // ---- factories (every one needs the current engine's GPU context, MissingContextError else)

    // A bitmap (display object or platform bitmap), compressed texture data, or an asset class,
    // loaded with the options (null: the defaults of TextureOptions). Other values raise
    // ArgumentError "Unsupported 'data' type: " + the value's class name.
    static std::shared_ptr<Texture> fromData(const DataSource& data, const TextureOptions* options = nullptr);
    // A new instance of the asset class (a bitmap or compressed texture data); the restore after a
    // lost context makes a new instance again.
    static std::shared_ptr<Texture> fromEmbeddedAsset(const std::shared_ptr<platform::AssetClass>& assetClass,
                                                      bool mipMapping = true, bool optimizeForRenderToTexture = false,
                                                      double scale = 1, std::string_view format = "bgra",
                                                      bool repeat = false);
    static std::shared_ptr<Texture> fromBitmap(const std::shared_ptr<platform::display::Bitmap>& bitmap,
                                               bool generateMipMaps = true, bool optimizeForRenderToTexture = false,
                                               double scale = 1, std::string_view format = "bgra", bool repeat = false);
    // Premultiplied pixels of the bitmap; the restore keeps the bitmap to upload it again.
    static std::shared_ptr<Texture> fromBitmapData(const std::shared_ptr<platform::display::BitmapData>& data,
                                                   bool generateMipMaps = true, bool optimizeForRenderToTexture = false,
                                                   double scale = 1, std::string_view format = "bgra",
                                                   bool repeat = false);
    // A texture of compressed texture data (straight alpha), asynchronous when async is a callback.
    static std::shared_ptr<Texture> fromCtfData(const std::shared_ptr<platform::utils::ByteArray>& data,
                                                double scale = 1, bool useMipMaps = true,
                                                const TextureReadyCallback& async = {}, bool repeat = false);
    // A texture of one colour, 0xAARRGGBB.
    static std::shared_ptr<Texture> fromColor(double width, double height, std::uint32_t color = 0xFFFFFFFF,
                                              bool optimizeForRenderToTexture = false, double scale = -1,
                                              std::string_view format = "bgra");
    // A texture of width x height points without defined pixels. A size whose pixel count is not
    // finite or beyond the GPU's largest side raises ArgumentError "Invalid texture size: WxH".
    static std::shared_ptr<Texture> empty(double width, double height, bool premultipliedAlpha = true,
                                          bool mipMapping = true, bool optimizeForRenderToTexture = false,
                                          double scale = -1, std::string_view format = "bgra", bool repeat = false);
    // A region of the texture (in its points), which stays owned by the caller.
    static std::shared_ptr<Texture> fromTexture(std::shared_ptr<Texture> texture,
                                                const platform::geom::Rectangle* region = nullptr,
                                                const platform::geom::Rectangle* frame = nullptr,
                                                bool rotated = false);

protected:
    Texture() = default;
};

}  // namespace engine::textures
