/*
 * Draws a texture on a quad. The plain texture coordinates live in mVertexData, while a second
 * copy, adjusted by the texture, is rebuilt on demand when drawnVertexData is asked for. Changes
 * to the vertices or the texture therefore end in onVertexDataChanged, and render hands the image
 * to the batch of the render support.
 */
#include "engine/display/Image.h"

#include "engine/core/RenderSupport.h"
#include "platform/errors/ArgumentError.h"
#include "engine/textures/Texture.h"
#include "engine/textures/TextureSmoothing.h"

namespace engine::display {

namespace {

// Lets the constructor refuse null before the Quad base needs the texture's size.
const textures::Texture& checked(const std::shared_ptr<textures::Texture>& texture) {
    if (!texture) throw platform::errors::ArgumentError("Texture cannot be null");
    return *texture;
}

// A texture with a frame counts with the frame's size, not its own.
double frameWidth(const textures::Texture& t) { return t.frame() ? t.frame()->width : t.width(); }
double frameHeight(const textures::Texture& t) { return t.frame() ? t.frame()->height : t.height(); }

}  // namespace

Image::Image(std::shared_ptr<textures::Texture> texture) : Image(texture, checked(texture)) {}

Image::Image(std::shared_ptr<textures::Texture> texture, const textures::Texture& checkedTexture)
    : Quad(frameWidth(checkedTexture), frameHeight(checkedTexture), 0xFFFFFF, checkedTexture.premultipliedAlpha()),
      mTexture(std::move(texture)),
      mSmoothing(textures::TextureSmoothing::sharedName(textures::TextureSmoothing::BILINEAR)),
      mVertexDataCache(4, mTexture->premultipliedAlpha()) {
    // Corners run left to right, then top to bottom, the same order readjustSize uses for
    // positions.
    mVertexData.setTexCoords(0, 0.0, 0.0);
    mVertexData.setTexCoords(1, 1.0, 0.0);
    mVertexData.setTexCoords(2, 0.0, 1.0);
    mVertexData.setTexCoords(3, 1.0, 1.0);
    onVertexDataChanged();
}

Image::~Image() = default;

std::shared_ptr<Image> Image::fromBitmap(const std::shared_ptr<platform::display::Bitmap>& bitmap,
                                         bool generateMipMaps, double scale) {
    return std::make_shared<Image>(
        textures::Texture::fromBitmap(bitmap, generateMipMaps, false, scale, "bgra", false));
}

void Image::readjustSize() {
    const double width = frameWidth(*mTexture);
    const double height = frameHeight(*mTexture);
    mVertexData.setPosition(0, 0.0, 0.0);
    mVertexData.setPosition(1, width, 0.0);
    mVertexData.setPosition(2, 0.0, height);
    mVertexData.setPosition(3, width, height);
    onVertexDataChanged();
}

void Image::setTexCoords(int vertexID, const Point& coords) { setTexCoordsTo(vertexID, coords.x, coords.y); }

void Image::setTexCoordsTo(int vertexID, double u, double v) {
    mVertexData.setTexCoords(vertexID, u, v);
    onVertexDataChanged();
}

Image::Point Image::getTexCoords(int vertexID, Point* resultPoint) const {
    Point local;
    Point& result = resultPoint ? *resultPoint : local;
    mVertexData.getTexCoords(vertexID, result);
    return result;
}

// The quad keeps its size; call readjustSize to fit it to a texture of other dimensions.
void Image::setTexture(std::shared_ptr<textures::Texture> value) {
    if (!value) throw platform::errors::ArgumentError("Texture cannot be null");
    if (value == mTexture) return;
    mTexture = std::move(value);
    mVertexData.setPremultipliedAlpha(mTexture->premultipliedAlpha(), true);
    // The cache's contents need no conversion, since validateCache overwrites them from
    // mVertexData.
    mVertexDataCache.setPremultipliedAlpha(mTexture->premultipliedAlpha(), false);
    onVertexDataChanged();
}

void Image::setSmoothing(std::string_view value) {
    if (!textures::TextureSmoothing::isValid(value))
        throw platform::errors::ArgumentError("Invalid smoothing mode: " + std::string(value));
    // Keeps the shared name instead of the caller's view, whose text may not last.
    mSmoothing = textures::TextureSmoothing::sharedName(value);
}

void Image::validateCache() {
    if (!mVertexDataCacheInvalid) return;
    mVertexDataCacheInvalid = false;
    mVertexData.copyTo(mVertexDataCache);
    // Adjusts only the fresh copy. Adjusting mVertexData itself would apply the texture's mapping
    // again at each rebuild and change what getTexCoords returns.
    mTexture->adjustVertexData(mVertexDataCache, 0, 4);
}

// The reference shows the vertices as of this call; after a change, call again to have the cache
// rebuilt.
const engine::utils::VertexData& Image::drawnVertexData() {
    validateCache();
    return mVertexDataCache;
}

void Image::render(core::RenderSupport& support, double parentAlpha) {
    support.batchQuad(*this, parentAlpha, mTexture, *mSmoothing);
}

}  // namespace engine::display
