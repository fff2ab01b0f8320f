// GlobalFunction: the display factories and the small effects.

#include "com/pelvan/game/global/GlobalFunction.h"
#include "engine/textures/Texture.h"
#include "lattice/display/Scale3Image.h"
#include "lattice/display/Scale9Image.h"
#include "lattice/textures/Scale3Textures.h"
#include "lattice/textures/Scale9Textures.h"
#include "platform/errors/ArgumentError.h"
#include "platform/geom/Rectangle.h"

namespace com::pelvan::game::global {

namespace {

// Resolves a frame name for both factories below. An empty name means FRAME_DEFAULT; a name
// without a texture throws here, before a null pointer can reach the slicing classes.
std::shared_ptr<engine::textures::Texture> frameTexture(const std::string& ui) {
    auto texture = GlobalFunction::getTexture(ui.empty() ? std::string(GlobalFunction::FRAME_DEFAULT) : ui);
    if (!texture) throw platform::errors::ArgumentError("Texture cannot be null");
    return texture;
}

}  // namespace

// The rectangle marks the stretchable centre of the texture; the corners around it keep their size
// when the image is resized.
std::shared_ptr<lattice::display::Scale9Image> GlobalFunction::createScale9Image(const std::string& ui, int w, int h,
                                                                                 const platform::geom::Rectangle& rect) {
    auto image = std::make_shared<lattice::display::Scale9Image>(
        lattice::textures::Scale9Textures(frameTexture(ui), rect), 1);
    // Both sizes must be positive to count. With w 200 and h 0 neither is applied and the image
    // keeps its initial size.
    if (w > 0 && h > 0) {
        image->setWidth(w);
        image->setHeight(h);
    }
    return image;
}

std::shared_ptr<lattice::display::Scale3Image> GlobalFunction::createScale3Image(const std::string& ui,
                                                                                 double firstRegionSize,
                                                                                 double secondRegionSize, int w) {
    auto image = std::make_shared<lattice::display::Scale3Image>(
        lattice::textures::Scale3Textures(frameTexture(ui), firstRegionSize, secondRegionSize,
                                          lattice::textures::Scale3Textures::DIRECTION_HORIZONTAL),
        1);
    // Slices run horizontally, so only the width is set; zero or a negative value leaves the
    // initial width.
    if (w > 0) image->setWidth(w);
    return image;
}

}  // namespace com::pelvan::game::global
