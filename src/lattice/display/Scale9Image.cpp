#include "lattice/display/Scale9Image.h"

#include <cmath>

#include "engine/display/Image.h"
#include "engine/textures/Texture.h"

namespace lattice::display {

namespace {

// Sizes of the three bands along one axis: the fixed ends keep their size while they fit, and
// shrink proportionally (with a middle of 0) when they do not.
void bands(double total, double first, double last, double out[3]) {
    const double fixed = first + last;
    if (total >= fixed) {
        out[0] = first;
        out[1] = total - fixed;
        out[2] = last;
        return;
    }
    const double ratio = fixed > 0 && total > 0 ? total / fixed : 0;
    out[0] = first * ratio;
    out[1] = 0;
    out[2] = last * ratio;
}

}  // namespace

Scale9Image::Scale9Image(textures::Scale9Textures textures, double textureScale)
    : mTextures(std::move(textures)), mTextureScale(textureScale) {
    mWidth = mTextures.texture()->width() * textureScale;
    mHeight = mTextures.texture()->height() * textureScale;
    for (std::size_t i = 0; i < 9; ++i) {
        // A slice of the texture with no area (a grid on the texture's edge) has no image.
        const auto& region = mTextures.regions()[i];
        if (region->width() == 0 || region->height() == 0) continue;
        mSlices[i] = std::make_shared<engine::display::Image>(region);
        addChild(mSlices[i]);
    }
    layout();
}

Scale9Image::~Scale9Image() = default;

void Scale9Image::setWidth(double value) {
    if (mWidth == value || std::isnan(value)) return;
    mWidth = value;
    layout();
}

void Scale9Image::setHeight(double value) {
    if (mHeight == value || std::isnan(value)) return;
    mHeight = value;
    layout();
}

void Scale9Image::layout() {
    const auto& grid = mTextures.scale9Grid();
    const double texW = mTextures.texture()->width(), texH = mTextures.texture()->height();
    double cols[3], rows[3];
    bands(mWidth, grid.x * mTextureScale, (texW - grid.x - grid.width) * mTextureScale, cols);
    bands(mHeight, grid.y * mTextureScale, (texH - grid.y - grid.height) * mTextureScale, rows);
    double y = 0;
    for (int row = 0; row < 3; ++row) {
        double x = 0;
        for (int col = 0; col < 3; ++col) {
            if (const auto& image = mSlices[std::size_t(row * 3 + col)]) {
                image->setX(x);
                image->setY(y);
                image->setWidth(cols[col]);
                image->setHeight(rows[row]);
                image->setVisible(cols[col] > 0 && rows[row] > 0);
            }
            x += cols[col];
        }
        y += rows[row];
    }
}

}  // namespace lattice::display
