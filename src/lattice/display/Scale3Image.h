#pragma once
// A picture of three slices that stretches only its middle slice along the textures' direction.
// Its natural size is the texture's (times textureScale). A length below the two ends shrinks
// them proportionally and gives the middle 0, so nothing is ever drawn flipped. The slices are
// images of one texture, so they draw in one batch.

#include <array>
#include <cstdint>
#include <memory>

#include "engine/display/Sprite.h"
#include "lattice/textures/Scale3Textures.h"

namespace engine::display { class Image; }

namespace lattice::display {

class Scale3Image : public engine::display::Sprite {
public:
    explicit Scale3Image(textures::Scale3Textures textures, double textureScale = 1);
    ~Scale3Image() override;

    const textures::Scale3Textures& textures() const noexcept { return mTextures; }
    double width() override { return mWidth * scaleX(); }
    double height() override { return mHeight * scaleY(); }
    void setWidth(double value) override;
    void setHeight(double value) override;
    // Tints every slice.
    void setColor(std::uint32_t value);

    const std::array<std::shared_ptr<engine::display::Image>, 3>& slices() const noexcept { return mSlices; }

private:
    void layout();

    textures::Scale3Textures mTextures;
    double mTextureScale;
    double mWidth;
    double mHeight;
    std::array<std::shared_ptr<engine::display::Image>, 3> mSlices;
};

}  // namespace lattice::display
