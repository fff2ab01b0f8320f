/*
 * Keeps one process-wide set of panel slots, built on first use, and wraps building and clean-up
 * so callers need not test for empty slots.
 */
#include "com/pelvan/game/ui/stage/LayerPanels.h"

#include "com/pelvan/game/ui/screen/PanelBase.h"
#include "engine/display/Sprite.h"

namespace com::pelvan::game::ui::stage {

LayerPanels& LayerPanels::get() {
    static LayerPanels slots;
    return slots;
}

void LayerPanels::resetForTests() { get() = LayerPanels(); }

std::shared_ptr<engine::display::Sprite> LayerPanels::make(const Factory& factory) {
    std::shared_ptr<engine::display::Sprite> panel = factory ? factory() : nullptr;
    return panel ? panel : std::make_shared<engine::display::Sprite>();
}

void LayerPanels::clear(engine::display::Sprite* panel) {
    if (!panel) return;
    // A plain sprite fails this cast and goes to the slot alone; a game panel gets both, its own
    // clear first.
    if (auto* gamePanel = dynamic_cast<screen::PanelBase*>(panel)) gamePanel->clear();
    if (get().clearPanel) get().clearPanel(*panel);
}

}  // namespace com::pelvan::game::ui::stage
