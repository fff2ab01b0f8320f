#pragma once
// A texture cut into nine regions by a grid rectangle: the stretchable centre (x, y, width,
// height in the texture's points), the corners that keep their size and the edges between them.
// The regions are sub-textures of the texture, which stays the caller's.

#include <array>
#include <memory>

#include "platform/geom/Rectangle.h"

namespace engine::textures { class Texture; }

namespace lattice::textures {

class Scale9Textures {
public:
    using TexturePtr = std::shared_ptr<engine::textures::Texture>;

    // ArgumentError "The width and height of the scale9Grid must be greater than zero." for a grid
    // without area.
    Scale9Textures(TexturePtr texture, const platform::geom::Rectangle& scale9Grid);

    const TexturePtr& texture() const noexcept { return mTexture; }
    const platform::geom::Rectangle& scale9Grid() const noexcept { return mScale9Grid; }
    // Row by row: top left, top centre, top right, middle left ... bottom right (index 0 to 8).
    const std::array<TexturePtr, 9>& regions() const noexcept { return mRegions; }
    const TexturePtr& topLeft() const noexcept { return mRegions[0]; }
    const TexturePtr& topCenter() const noexcept { return mRegions[1]; }
    const TexturePtr& topRight() const noexcept { return mRegions[2]; }
    const TexturePtr& middleLeft() const noexcept { return mRegions[3]; }
    const TexturePtr& middleCenter() const noexcept { return mRegions[4]; }
    const TexturePtr& middleRight() const noexcept { return mRegions[5]; }
    const TexturePtr& bottomLeft() const noexcept { return mRegions[6]; }
    const TexturePtr& bottomCenter() const noexcept { return mRegions[7]; }
    const TexturePtr& bottomRight() const noexcept { return mRegions[8]; }

private:
    TexturePtr mTexture;
    platform::geom::Rectangle mScale9Grid;
    std::array<TexturePtr, 9> mRegions;
};

}  // namespace lattice::textures
