// The busy overlay of the root screen.
#include "com/pelvan/game/Game.h"
#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/global/GlobalFunction.h"
#include "com/pelvan/game/ui/stage/LayoutUILoading.h"
#include "engine/display/Sprite.h"

namespace com::pelvan::game::global {

// Calls are not counted: a second show while the overlay is up does nothing, and a single hide
// removes it. The second parameter is ignored.
void GlobalFunction::setLoading(bool _visble, bool) {
    if (!_visble) {
        delLoading();
        return;
    }
    const auto& root = GlobalData::s_mGameClassObject;
    if (!root || root->mLayoutLoading) return;
    root->mLayoutLoading = std::make_shared<engine::display::Sprite>();
    root->mLayoutLoading->addChild(std::make_shared<ui::stage::LayoutUILoading>());
    root->addChild(root->mLayoutLoading);
}

void GlobalFunction::delLoading() {
    const auto& root = GlobalData::s_mGameClassObject;
    if (!root) return;
    // The local pointer keeps the holder alive while it is detached; the reset below is what lets
    // setLoading build a new overlay.
    if (auto holder = root->mLayoutLoading) {
        holder->removeChildren();
        holder->removeFromParent(true);
    }
    root->mLayoutLoading.reset();
}

}  // namespace com::pelvan::game::global
