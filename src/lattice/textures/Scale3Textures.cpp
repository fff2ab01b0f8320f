/*
 * Works out three adjoining strips along the chosen direction and makes a sub-texture for each,
 * all in the constructor. Across that direction every strip spans the full texture. The strips
 * share the source texture, and the accessors just hand out the results.
 */
#include "lattice/textures/Scale3Textures.h"

#include "engine/textures/SubTexture.h"
#include "engine/textures/Texture.h"
#include "platform/errors/ArgumentError.h"
#include "platform/geom/Rectangle.h"

namespace lattice::textures {

Scale3Textures::Scale3Textures(TexturePtr texture, double firstRegionSize, double secondRegionSize,
                               std::string_view direction)
    : mTexture(std::move(texture)), mFirstRegionSize(firstRegionSize), mSecondRegionSize(secondRegionSize),
      mDirection(direction) {
    // Written as a negation so that NaN is refused too.
    if (!(secondRegionSize > 0)) {
        throw platform::errors::ArgumentError("The size of the second region must be greater than zero.");
    }
    const double w = mTexture->width(), h = mTexture->height();
    // Any direction other than "vertical" is cut as horizontal, though direction() still answers
    // the string that was given.
    const bool horizontal = direction != DIRECTION_VERTICAL;
    const double total = horizontal ? w : h;
    const double starts[3] = {0, firstRegionSize, firstRegionSize + secondRegionSize};
    // The third strip takes what is left: a width of 100 with sizes 20 and 50 gives starts 0, 20,
    // 70 and sizes 20, 50, 30.
    const double sizes[3] = {firstRegionSize, secondRegionSize, total - firstRegionSize - secondRegionSize};
    for (std::size_t i = 0; i < 3; ++i) {
        const platform::geom::Rectangle region = horizontal ? platform::geom::Rectangle(starts[i], 0, sizes[i], h)
                                                            : platform::geom::Rectangle(0, starts[i], w, sizes[i]);
        mRegions[i] = std::make_shared<engine::textures::SubTexture>(mTexture, &region);
    }
}

}  // namespace lattice::textures
