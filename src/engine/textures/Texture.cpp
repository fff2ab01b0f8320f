/*
 * Builds textures from bitmaps, compressed data, assets, plain colours or nothing. fromData picks
 * a factory by the kind of value; the bitmap and colour paths end in empty, which sizes and
 * creates the GPU object, while fromCtfData creates its own from the data's header. Each of these
 * also gives the root a restore callback that can refill it after a lost context. The result may
 * be a SubTexture over a larger concrete texture, so pixel work goes through root(). fromTexture
 * only wraps an existing texture and creates nothing on the GPU.
 */
#include "engine/textures/Texture.h"

#include <cmath>
#include <cstdlib>

#include "engine/core/Engine.h"
#include "engine/errors/MissingContextError.h"
#include "engine/textures/ConcreteTexture.h"
#include "engine/textures/CtfData.h"
#include "engine/textures/SubTexture.h"
#include "engine/textures/TextureOptions.h"
#include "engine/utils/Color.h"
#include "engine/utils/getNextPowerOfTwo.h"
#include "platform/AssetClass.h"
#include "platform/QualifiedClassName.h"
#include "platform/display/Bitmap.h"
#include "platform/display/BitmapData.h"
#include "platform/errors/ArgumentError.h"
#include "platform/gpu/CompressedTextureReader.h"
#include "platform/gpu/GpuContext.h"
#include "platform/gpu/GpuTexture.h"
#include "platform/gpu/RectangleTexture.h"
#include "platform/utils/ByteArray.h"

namespace engine::textures {

namespace {

using platform::display::Bitmap;
using platform::display::BitmapData;
using platform::utils::ByteArray;

// Turns a missing context into an exception, so callers can use the reference without a check.
platform::gpu::GpuContext& requireContext() {
    platform::gpu::GpuContext* context = core::Engine::context();
    if (!context) throw errors::MissingContextError();
    return *context;
}

std::string numberText(double value) { return platform::Value(value).toString(); }

}  // namespace

void Texture::adjustVertexData(engine::utils::VertexData&, int, int) {}

void Texture::adjustTexCoords(std::vector<double>&, int, int, int) {}

std::shared_ptr<Texture> Texture::fromData(const DataSource& data, const TextureOptions* options) {
    const TextureOptions defaults;
    const TextureOptions& o = options ? *options : defaults;
    return std::visit(
        [&o](const auto& value) -> std::shared_ptr<Texture> {
            using T = std::decay_t<decltype(value)>;
            // A dynamic value is unwrapped into one of the typed alternatives and sent through
            // fromData again with the same options, so the typed branches below do the loading for
            // both routes.
            if constexpr (std::is_same_v<T, platform::Value>) {
                if (auto bitmap = value.template refAs<Bitmap>()) return fromData(DataSource(bitmap), &o);
                if (auto assetClass = value.template refAs<platform::AssetClass>())
                    return fromData(DataSource(assetClass), &o);
                if (value.isBytes() && value.bytes()) return fromData(DataSource(value.bytes()), &o);
                // Reached also by a Value that holds an empty byte buffer pointer, since the test
                // above asks for both the type and the pointer.
                throw platform::errors::ArgumentError("Unsupported 'data' type: " + platform::qualifiedClassName(value, "Object"));
            } else if constexpr (std::is_same_v<T, std::shared_ptr<Bitmap>>) {
                if (!value) throw platform::errors::ArgumentError("Unsupported 'data' type: null");
                return fromData(DataSource(value->bitmapData()), &o);
            } else if constexpr (std::is_same_v<T, std::shared_ptr<platform::AssetClass>>) {
                if (!value) throw platform::errors::ArgumentError("Unsupported 'data' type: null");
                return fromEmbeddedAsset(value, o.mipMapping(), o.optimizeForRenderToTexture(), o.scale(), o.format(),
                                         o.repeat());
            } else if constexpr (std::is_same_v<T, std::shared_ptr<BitmapData>>) {
                if (!value) throw platform::errors::ArgumentError("Unsupported 'data' type: null");
                return fromBitmapData(value, o.mipMapping(), o.optimizeForRenderToTexture(), o.scale(), o.format(),
                                      o.repeat());
            } else {
                if (!value) throw platform::errors::ArgumentError("Unsupported 'data' type: null");
                return fromCtfData(value, o.scale(), o.mipMapping(), o.onReady(), o.repeat());
            }
        },
        data);
}

std::shared_ptr<Texture> Texture::fromEmbeddedAsset(const std::shared_ptr<platform::AssetClass>& assetClass,
                                                    bool mipMapping, bool optimizeForRenderToTexture, double scale,
                                                    std::string_view format, bool repeat) {
    if (!assetClass) throw platform::errors::ArgumentError("Invalid asset type: null");
    // Checked before the asset is instantiated, so that no decoding work is done when there is
    // nothing to upload to.
    requireContext();
    const platform::Value asset = assetClass->newInstance();
    std::shared_ptr<Texture> texture;
    if (auto bitmap = asset.refAs<Bitmap>()) {
        texture = fromBitmap(bitmap, mipMapping, optimizeForRenderToTexture, scale, format, repeat);
        ConcreteTexture* root = texture->root();
        // Set after fromBitmap has installed its own callback, and captures the asset class
        // instead of the bitmap: the restore makes a fresh instance. root is a plain pointer
        // because the callback is stored in that same texture, and a shared pointer would make it
        // keep itself alive.
        root->setOnRestore([root, assetClass] {
            if (auto fresh = assetClass->newInstance().refAs<Bitmap>()) root->uploadBitmap(*fresh);
        });
    } else if (asset.isBytes() && asset.bytes()) {
        // The empty callback argument asks for an upload without notification, so no caller code
        // is run from here.
        texture = fromCtfData(asset.bytes(), scale, mipMapping, {}, repeat);
        ConcreteTexture* root = texture->root();
        root->setOnRestore([root, assetClass] {
            const platform::Value fresh = assetClass->newInstance();
            if (fresh.isBytes() && fresh.bytes()) root->uploadCtfData(*fresh.bytes(), 0);
        });
    } else {
        throw platform::errors::ArgumentError("Invalid asset type: " + platform::qualifiedClassName(asset, "Object"));
    }
    return texture;
}

std::shared_ptr<Texture> Texture::fromBitmap(const std::shared_ptr<Bitmap>& bitmap, bool generateMipMaps,
                                             bool optimizeForRenderToTexture, double scale, std::string_view format,
                                             bool repeat) {
    if (!bitmap || !bitmap->bitmapData()) throw platform::errors::ArgumentError("Bitmap cannot be null");
    return fromBitmapData(bitmap->bitmapData(), generateMipMaps, optimizeForRenderToTexture, scale, format, repeat);
}

std::shared_ptr<Texture> Texture::fromBitmapData(const std::shared_ptr<BitmapData>& data, bool generateMipMaps,
                                                 bool optimizeForRenderToTexture, double scale,
                                                 std::string_view format, bool repeat) {
    if (!data) throw platform::errors::ArgumentError("Bitmap cannot be null");
    // The bitmap's pixels become points here and empty multiplies them back: 256 pixels at scale 2
    // are 128 points, then 256 pixels again.
    auto texture = empty(data->width() / scale, data->height() / scale, true, generateMipMaps,
                         optimizeForRenderToTexture, scale, format, repeat);
    ConcreteTexture* root = texture->root();
    // The upload goes to the root because empty may have returned a region of a larger
    // power-of-two texture.
    root->uploadBitmapData(*data);
    // Takes the place of the clearing restore set by empty. The bitmap is shared, not copied, so
    // it stays in memory with the callback, and a restore uploads the pixels it holds at that
    // time.
    root->setOnRestore([root, data] { root->uploadBitmapData(*data); });
    return texture;
}

std::shared_ptr<Texture> Texture::fromCtfData(const std::shared_ptr<ByteArray>& data, double scale, bool useMipMaps,
                                              const TextureReadyCallback& async, bool repeat) {
    platform::gpu::GpuContext& context = requireContext();
    const CtfData ctf(data);
    const int maxSide = context.maxTextureSize();
    // The size comes from the header of the data, so it is compared with the GPU's limit before a
    // texture is requested.
    if (ctf.width() > maxSide || ctf.height() > maxSide)
        throw platform::errors::ArgumentError("Invalid texture size: " + std::to_string(ctf.width()) + "x" +
                                              std::to_string(ctf.height()));
    // The whole body is checked against the header before GPU memory of the header's size is taken:
    // a short file claiming a large texture is refused for the bytes it has.
    platform::gpu::CompressedTextureReader::read(std::span<const std::uint8_t>(data->data(), data->length()), 0,
                                                 maxSide);
    auto native = context.createTexture(ctf.width(), ctf.height(), ctf.format(), false, 0);
    // Mipmapping is switched on only if the data holds more than one level, whatever the caller
    // asked for.
    auto concrete = std::make_shared<ConcreteTexture>(native, ctf.format(), ctf.width(), ctf.height(),
                                                      useMipMaps && ctf.numTextures() > 1, false, false, scale,
                                                      repeat);
    ConcreteTexture::Async mode;
    // Carries over whichever callback form was given. An empty function is skipped, so mode keeps
    // its default state and is not mistaken for a callback to run.
    if (const auto* none = std::get_if<std::function<void()>>(&async)) {
        if (*none) mode = *none;
    } else if (const auto* one = std::get_if<std::function<void(const std::shared_ptr<ConcreteTexture>&)>>(&async)) {
        if (*one) mode = *one;
    }
    try {
        concrete->uploadCtfData(*data, 0, std::move(mode));
    } catch (...) {
        // The GPU object already exists when the upload fails and no caller will receive the
        // texture, so it is released before the error goes on.
        concrete->dispose();
        throw;
    }
    ConcreteTexture* root = concrete.get();
    // Keeps the compressed bytes alive for another upload. No mode is passed, so the caller's
    // callback belongs to the first upload alone.
    concrete->setOnRestore([root, data] { root->uploadCtfData(*data, 0); });
    return concrete;
}

std::shared_ptr<Texture> Texture::fromColor(double width, double height, std::uint32_t color,
                                            bool optimizeForRenderToTexture, double scale, std::string_view format) {
    auto texture = empty(width, height, true, false, optimizeForRenderToTexture, scale, format, false);
    ConcreteTexture* root = texture->root();
    // Scales the alpha byte to the range 0 to 1: for 0x80FF0000 it is 128 / 255, about 0.502.
    const double alpha = engine::utils::Color::getAlpha(color) / 255.0;
    root->clear(color, alpha);
    // The pixels can be rebuilt from two numbers, so nothing larger is kept; without this a
    // restore would leave the texture cleared by the callback of empty.
    root->setOnRestore([root, color, alpha] { root->clear(color, alpha); });
    return texture;
}

std::shared_ptr<Texture> Texture::empty(double width, double height, bool premultipliedAlpha, bool mipMapping,
                                        bool optimizeForRenderToTexture, double scale, std::string_view format,
                                        bool repeat) {
    // Resolved first, because every pixel size below is a product with the scale.
    if (scale <= 0.0) scale = core::Engine::contentScaleFactor();
    platform::gpu::GpuContext& context = requireContext();

    // A size that is no number or is infinite counts as 0: the texture is one pixel on that side.
    if (!std::isfinite(width * scale)) width = 0;
    if (!std::isfinite(height * scale)) height = 0;
    const double nativeWidth = width * scale;
    const double nativeHeight = height * scale;
    // Sizes larger than the GPU takes are refused before anything is made (a negative size stays a
    // 1-pixel texture, as long as it converts without wrapping).
    const double maxSide = context.maxTextureSize();
    // The lower bound is exclusive because conversion drops the fraction: -2147483648.5 still
    // becomes the lowest 32-bit integer, while -2147483649 would wrap to a positive number.
    auto invalid = [maxSide](double n) { return n > maxSide || n <= -2147483649.0; };
    if (invalid(nativeWidth) || invalid(nativeHeight))
        throw platform::errors::ArgumentError("Invalid texture size: " + numberText(width) + "x" +
                                              numberText(height));

    // Fractions of a pixel are cut off, so 100.6 becomes 100.
    const std::int32_t origWidth = platform::ToInt32(nativeWidth);
    const std::int32_t origHeight = platform::ToInt32(nativeHeight);
    const std::int32_t potWidth = engine::utils::getNextPowerOfTwo(origWidth);
    const std::int32_t potHeight = engine::utils::getNextPowerOfTwo(origHeight);
    const bool isPot = origWidth == potWidth && origHeight == potHeight;
    core::Engine* engine = core::Engine::current();
    // Rectangle textures take the exact size but are used only without mipmaps, repeat or
    // compression, and not on the constrained profile. With no current engine the profile test
    // does not rule them out.
    const bool useRectangle = !mipMapping && !repeat && !(engine && engine->profile() == "baselineConstrained") &&
                              context.supportsRectangleTextures() &&
                              format.find("compressed") == std::string_view::npos;

    std::shared_ptr<platform::gpu::TextureBase> native;
    int concreteWidth = 0;
    int concreteHeight = 0;
    if (useRectangle) {
        native = context.createRectangleTexture(origWidth, origHeight, format, optimizeForRenderToTexture);
        concreteWidth = origWidth;
        concreteHeight = origHeight;
    } else {
        // Both sides are raised to powers of two, so a 100x64 request allocates 128x64 and the
        // caller's area fills only the left part.
        native = context.createTexture(potWidth, potHeight, format, optimizeForRenderToTexture, 0);
        concreteWidth = potWidth;
        concreteHeight = potHeight;
    }
    auto concrete = std::make_shared<ConcreteTexture>(std::move(native), std::string(format), concreteWidth,
                                                      concreteHeight, mipMapping, premultipliedAlpha,
                                                      optimizeForRenderToTexture, scale, repeat);
    ConcreteTexture* root = concrete.get();
    // Default for textures without a source of pixels; factories that have one set their own
    // callback afterwards.
    concrete->setOnRestore([root] { root->clear(); });

    if (isPot || useRectangle) return concrete;
    // Hides the padding: 100 points at scale 1 in a 128-pixel texture map to coordinates 0 to
    // 0.78125. The SubTexture owns its parent, as the caller never sees the concrete texture and
    // could not dispose it separately.
    const platform::geom::Rectangle region(0.0, 0.0, width, height);
    return std::make_shared<SubTexture>(std::move(concrete), &region, true);
}

std::shared_ptr<Texture> Texture::fromTexture(std::shared_ptr<Texture> texture, const platform::geom::Rectangle* region,
                                              const platform::geom::Rectangle* frame, bool rotated) {
    // Ownership is false, so disposing the region leaves the given texture usable for its other
    // regions. A null texture raises ArgumentError in the SubTexture constructor.
    return std::make_shared<SubTexture>(std::move(texture), region, false, frame, rotated);
}

}  // namespace engine::textures
