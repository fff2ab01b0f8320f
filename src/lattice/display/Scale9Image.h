#pragma once
// A picture of nine slices that stretches only its middle row and column: the corners keep their
// size. Its natural size is the texture's (times textureScale). A size below the corners shrinks
// them proportionally and gives the middle 0, so nothing is ever drawn flipped. The slices are
// images of one texture, so they draw in one batch; children may be added after them. A grid on
// the texture's edge leaves its outer slices without area: they have no image.

#include <array>
#include <memory>

#include "engine/display/Sprite.h"
#include "lattice/textures/Scale9Textures.h"

namespace engine::display { class Image; }

namespace lattice::display {

class Scale9Image : public engine::display::Sprite {
public:
    explicit Scale9Image(textures::Scale9Textures textures, double textureScale = 1);
    ~Scale9Image() override;

    const textures::Scale9Textures& textures() const noexcept { return mTextures; }
    double width() override { return mWidth * scaleX(); }
    double height() override { return mHeight * scaleY(); }
    void setWidth(double value) override;
    void setHeight(double value) override;

    // The slice images, row by row (for tests); null for a slice of the texture without area.
    const std::array<std::shared_ptr<engine::display::Image>, 9>& slices() const noexcept { return mSlices; }

private:
    void layout();

    textures::Scale9Textures mTextures;
    double mTextureScale;
    double mWidth;
    double mHeight;
    std::array<std::shared_ptr<engine::display::Image>, 9> mSlices;
};

}  // namespace lattice::display
