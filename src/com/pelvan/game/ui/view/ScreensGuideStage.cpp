/*
 * Shows the tutorial's pictures as children of GameRoot's sprite, which is fetched afresh on each
 * use and may be null. Without a root, layers() gives 0, while clearFrom and layOver do nothing.
 */
#include "com/pelvan/game/ui/view/ScreensGuideStage.h"

#include <utility>

#include "com/pelvan/game/ui/view/GameRoot.h"
#include "engine/display/DisplayObject.h"
#include "engine/display/Sprite.h"

namespace com::pelvan::game::ui::view {

using global::GameRoot;

ScreensGuideStage& ScreensGuideStage::instance() {
    static ScreensGuideStage stage;
    return stage;
}

bool ScreensGuideStage::up() { return GameRoot::sprite() != nullptr; }

int ScreensGuideStage::layers() {
    const auto root = GameRoot::sprite();
    return root ? root->numChildren() : 0;
}

void ScreensGuideStage::clearFrom(int first, const engine::display::DisplayObject* kept) {
    const auto root = GameRoot::sprite();
    if (!root) return;
    // The index stays at first because later children move down after each removal: with five
    // children and first = 2, three removals leave children 0 and 1. The kept picture is taken off
    // too, but with false as the second argument.
    while (root->numChildren() > first) {
        const bool keep = root->getChildAt(first).get() == kept;
        root->removeChildAt(first, !keep);
    }
}

void ScreensGuideStage::layOver(std::shared_ptr<engine::display::DisplayObject> picture) {
    if (const auto root = GameRoot::sprite(); root && picture) root->addChild(std::move(picture));
}

bool ScreensGuideStage::centreLayerUp() { return GameRoot::hasCentreLayer(); }
void ScreensGuideStage::layOutUI() { GameRoot::initUILayout(); }
void ScreensGuideStage::openNext() { GameRoot::openNext(); }
void ScreensGuideStage::setBackdrop(const std::string& name) { GameRoot::setBgImg(name); }

}  // namespace com::pelvan::game::ui::view
