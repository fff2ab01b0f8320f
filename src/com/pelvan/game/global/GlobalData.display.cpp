// GlobalData: the game's list scroll bar.

#include <memory>

#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/global/GlobalFunction.h"
#include "engine/textures/Texture.h"
#include "lattice/controls/Button.h"
#include "lattice/controls/SimpleScrollBar.h"
#include "lattice/display/Scale3Image.h"
#include "lattice/textures/Scale3Textures.h"

namespace com::pelvan::game::global {

namespace {

constexpr const char* kThumb = "UI_bar_0_0000";

// The thumb's slices, cut again only when the picture behind the name changed.
std::shared_ptr<lattice::textures::Scale3Textures> thumbTextures() {
    static std::weak_ptr<engine::textures::Texture> source;
    static std::shared_ptr<lattice::textures::Scale3Textures> slices;
    auto texture = GlobalFunction::getTexture(kThumb);
    if (!texture) return nullptr;
    // An expired weak pointer locks to null, which can't equal the non-null texture, so a picture
    // that was released and loaded again under the same name is cut afresh.
    if (!slices || source.lock() != texture) {
        slices = std::make_shared<lattice::textures::Scale3Textures>(
            texture, 5, 10, lattice::textures::Scale3Textures::DIRECTION_VERTICAL);
        source = texture;
    }
    return slices;
}

}  // namespace

std::shared_ptr<lattice::controls::IScrollBar> GlobalData::verticalScrollBarFactory() {
    auto bar = std::make_shared<lattice::controls::SimpleScrollBar>();
    bar->setDirection(lattice::controls::SimpleScrollBar::DIRECTION_VERTICAL);
    // The lambda captures nothing, so it stays valid after this function returns, and the picture
    // is looked up only when the factory runs. Each run makes its own button and image, while the
    // cut slices are shared between the bars.
    bar->setThumbFactory([] {
        auto thumb = std::make_shared<lattice::controls::Button>();
        // Without a texture the button is still returned, just with no default skin; a factory run
        // after the picture has loaded gets the slices.
        if (const auto slices = thumbTextures()) thumb->setDefaultSkin(std::make_shared<lattice::display::Scale3Image>(*slices));
        return thumb;
    });
    return bar;
}

}  // namespace com::pelvan::game::global
