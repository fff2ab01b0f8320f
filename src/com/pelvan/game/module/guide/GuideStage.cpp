/*
 * Holds one static stage pointer that install() sets and get() follows, falling back to an inert
 * base-class instance while it is null.
 */
#include "com/pelvan/game/module/guide/GuideStage.h"

#include "engine/display/DisplayObject.h"

namespace com::pelvan::game::module::guide {

namespace {

// Returns a reference so that install() can assign through it; as a function-local static it is
// already null on first use, even during static initialisation.
GuideStage*& installedStage() {
    static GuideStage* stage = nullptr;
    return stage;
}

}  // namespace

GuideStage::~GuideStage() = default;

GuideStage& GuideStage::get() {
    static GuideStage bare;
    GuideStage* stage = installedStage();
    return stage ? *stage : bare;
}

void GuideStage::install(GuideStage* stage) { installedStage() = stage; }

bool GuideStage::installed() { return installedStage() != nullptr; }

// The bare stage: nothing is up, nothing is done.
bool GuideStage::up() { return false; }
int GuideStage::layers() { return 0; }
void GuideStage::clearFrom(int, const engine::display::DisplayObject*) {}
void GuideStage::layOver(std::shared_ptr<engine::display::DisplayObject>) {}
bool GuideStage::centreLayerUp() { return false; }
void GuideStage::layOutUI() {}
void GuideStage::openNext() {}
void GuideStage::setBackdrop(const std::string&) {}

}  // namespace com::pelvan::game::module::guide
