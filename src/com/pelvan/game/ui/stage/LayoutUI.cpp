/*
 * Gives stage layers their shared defaults: the constructor arms a one-shot stage listener that
 * leads to the virtual `init`, and both clearing methods check the child count first, so a layer
 * with nothing to remove is left alone.
 */
#include "com/pelvan/game/ui/stage/LayoutUI.h"

#include "engine/events/Event.h"
#include "engine/events/Listener.h"

namespace com::pelvan::game::ui::stage {

using engine::events::Event;
using engine::events::listen;

LayoutUI::LayoutUI() { addEventListener(Event::ADDED_TO_STAGE, listen(this, &LayoutUI::addedToStageHandler)); }

LayoutUI::~LayoutUI() = default;

void LayoutUI::addedToStageHandler(Event*) {
    removeEventListener(Event::ADDED_TO_STAGE, listen(this, &LayoutUI::addedToStageHandler));
    init();
}

void LayoutUI::init() {}

void LayoutUI::layoutSelf(const platform::Value& _configObj) {
    setX(_configObj["x"].toNumber());
    setY(_configObj["y"].toNumber());
}

void LayoutUI::clear() {
    if (numChildren() > 0) removeChildren();
}

void LayoutUI::clearMore() {
    // Index 0 stays: of three children the last two go, and a lone child is kept.
    if (numChildren() > 1) removeChildren(1);
}

void LayoutUI::showPanel(const std::string&, bool, bool, const platform::Value&, bool) {}

}  // namespace com::pelvan::game::ui::stage
