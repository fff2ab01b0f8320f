#pragma once
// A quad that maps a texture onto its rectangle. The image keeps its unadjusted corners and 0..1
// texture coordinates and a cache of them as the texture adjusts them (region coordinates, frame
// offsets), rebuilt lazily after every change. An image never disposes its texture.

#include <memory>
#include <string>
#include <string_view>

#include "engine/display/Quad.h"

namespace engine::textures { class Texture; }
namespace platform::display { class Bitmap; }

namespace engine::display {

class Image : public Quad {
public:
    // Raises ArgumentError "Texture cannot be null". The size is the texture's frame size, or its
    // size when it has no frame.
    explicit Image(std::shared_ptr<textures::Texture> texture);
    ~Image() override;

    // An image of a new texture made from the bitmap (not for render targets, "bgra", no repeat).
    static std::shared_ptr<Image> fromBitmap(const std::shared_ptr<platform::display::Bitmap>& bitmap,
                                             bool generateMipMaps = true, double scale = 1);

    // Sets the corners to the texture's current size (texture coordinates, colours and scale stay).
    virtual void readjustSize();
    virtual void setTexCoords(int vertexID, const Point& coords);
    virtual void setTexCoordsTo(int vertexID, double u, double v);
    virtual Point getTexCoords(int vertexID, Point* resultPoint = nullptr) const;
    const std::shared_ptr<textures::Texture>& texture() const noexcept { return mTexture; }
    // Raises ArgumentError "Texture cannot be null"; the size is kept (call readjustSize).
    virtual void setTexture(std::shared_ptr<textures::Texture> value);
    const std::string& smoothing() const noexcept { return *mSmoothing; }
    // "none", "bilinear" or "trilinear"; anything else raises ArgumentError.
    virtual void setSmoothing(std::string_view value);

    const engine::utils::VertexData& drawnVertexData() override;
    void render(core::RenderSupport& support, double parentAlpha) override;

protected:
    void onVertexDataChanged() override {
        mVertexDataCacheInvalid = true;
        Quad::onVertexDataChanged();
    }

private:
    // The texture is known not to be null here.
    Image(std::shared_ptr<textures::Texture> texture, const textures::Texture& checkedTexture);

    // Rebuilds the cache when the vertices or the texture changed.
    void validateCache();

    bool mVertexDataCacheInvalid = true;
    std::shared_ptr<textures::Texture> mTexture;
    const std::string* mSmoothing;  // one of the shared smoothing names
    engine::utils::VertexData mVertexDataCache;
};

}  // namespace engine::display
