/*
 * Splits each axis into three spans from the grid rectangle and crosses them into nine
 * sub-textures, all in the constructor. The accessors rely on the row-by-row order in which the
 * regions are stored.
 */
#include "lattice/textures/Scale9Textures.h"

#include "engine/textures/SubTexture.h"
#include "engine/textures/Texture.h"
#include "platform/errors/ArgumentError.h"

namespace lattice::textures {

Scale9Textures::Scale9Textures(TexturePtr texture, const platform::geom::Rectangle& scale9Grid)
    : mTexture(std::move(texture)), mScale9Grid(scale9Grid) {
    // The negated tests refuse NaN along with zero and negative sizes.
    if (!(scale9Grid.width > 0) || !(scale9Grid.height > 0)) {
        throw platform::errors::ArgumentError("The width and height of the scale9Grid must be greater than zero.");
    }
    const double w = mTexture->width(), h = mTexture->height();
    const double xs[3] = {0, scale9Grid.x, scale9Grid.x + scale9Grid.width};
    // For a width of 90 and a grid with x 20 and width 40, the columns start at 0, 20, 60 and
    // measure 20, 40, 30.
    const double ws[3] = {scale9Grid.x, scale9Grid.width, w - scale9Grid.x - scale9Grid.width};
    const double ys[3] = {0, scale9Grid.y, scale9Grid.y + scale9Grid.height};
    const double hs[3] = {scale9Grid.y, scale9Grid.height, h - scale9Grid.y - scale9Grid.height};
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            const platform::geom::Rectangle region(xs[col], ys[row], ws[col], hs[row]);
            // Row 1, column 2 lands at index 5, the middle right.
            mRegions[std::size_t(row * 3 + col)] = std::make_shared<engine::textures::SubTexture>(mTexture, &region);
        }
    }
}

}  // namespace lattice::textures
