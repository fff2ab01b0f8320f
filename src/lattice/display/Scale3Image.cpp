/*
 * Draws a texture as three images in a row, or in a column when the direction is vertical. The
 * constructor takes the scaled texture size as the starting size and adds the three slices as
 * children, and each real change of width or height runs layout again, which recomputes all
 * positions and sizes from the stored values.
 */
#include "lattice/display/Scale3Image.h"

#include <cmath>

#include "engine/display/Image.h"
#include "engine/textures/Texture.h"

namespace lattice::display {

Scale3Image::Scale3Image(textures::Scale3Textures textures, double textureScale)
    : mTextures(std::move(textures)), mTextureScale(textureScale) {
    mWidth = mTextures.texture()->width() * textureScale;
    mHeight = mTextures.texture()->height() * textureScale;
    // Read from the member, since the parameter has been moved from.
    const std::shared_ptr<engine::textures::Texture> parts[3] = {mTextures.first(), mTextures.second(),
                                                                 mTextures.third()};
    for (std::size_t i = 0; i < 3; ++i) {
        mSlices[i] = std::make_shared<engine::display::Image>(parts[i]);
        addChild(mSlices[i]);
    }
    // Has to come last: layout dereferences every slice and uses both sizes.
    layout();
}

Scale3Image::~Scale3Image() = default;

void Scale3Image::setWidth(double value) {
    // NaN needs its own test, because it compares unequal to everything and would otherwise be
    // stored and spread through layout.
    if (mWidth == value || std::isnan(value)) return;
    mWidth = value;
    layout();
}

void Scale3Image::setHeight(double value) {
    if (mHeight == value || std::isnan(value)) return;
    mHeight = value;
    layout();
}

void Scale3Image::setColor(std::uint32_t value) {
    for (auto& slice : mSlices) slice->setColor(value);
}

void Scale3Image::layout() {
    const bool horizontal = mTextures.direction() != textures::Scale3Textures::DIRECTION_VERTICAL;
    const double total = horizontal ? mWidth : mHeight;
    const double across = horizontal ? mHeight : mWidth;
    const double textureLength = horizontal ? mTextures.texture()->width() : mTextures.texture()->height();
    const double first = mTextures.firstRegionSize() * mTextureScale;
    // The last region is whatever the first two leave of the texture's length.
    const double last = (textureLength - mTextures.firstRegionSize() - mTextures.secondRegionSize()) * mTextureScale;
    double sizes[3];
    const double fixed = first + last;
    // With ends of 10 each, a total of 50 gives 10, 30, 10, and a total of 10 gives a ratio of 0.5
    // and sizes 5, 0, 5.
    if (total >= fixed) {
        sizes[0] = first;
        sizes[1] = total - fixed;
        sizes[2] = last;
    } else {
        // Guards the division when both ends are 0 and keeps a negative total from producing
        // negative sizes.
        const double ratio = fixed > 0 && total > 0 ? total / fixed : 0;
        sizes[0] = first * ratio;
        sizes[1] = 0;
        sizes[2] = last * ratio;
    }
    double position = 0;
    for (std::size_t i = 0; i < 3; ++i) {
        auto& image = *mSlices[i];
        image.setX(horizontal ? position : 0);
        image.setY(horizontal ? 0 : position);
        image.setWidth(horizontal ? sizes[i] : across);
        image.setHeight(horizontal ? across : sizes[i]);
        image.setVisible(sizes[i] > 0 && across > 0);
        position += sizes[i];
    }
}

}  // namespace lattice::display
