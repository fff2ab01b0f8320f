/*
 * Keeps one program-wide set of hooks, created on first use, and calls a slot after testing that
 * it is filled; an empty one gives null or does nothing.
 */
#include "com/pelvan/game/ui/screen/PanelCenterPVPHooks.h"

#include "engine/display/Sprite.h"

namespace com::pelvan::game::ui::screen {

PanelCenterPVPHooks& PanelCenterPVPHooks::get() {
    static PanelCenterPVPHooks hooks;
    return hooks;
}

void PanelCenterPVPHooks::resetForTests() { get() = PanelCenterPVPHooks{}; }

std::shared_ptr<engine::display::Sprite> PanelCenterPVPHooks::fragmentPanel() {
    const auto& make = get().makeFragmentPanel;
    return make ? make() : nullptr;
}

void PanelCenterPVPHooks::openRankUp() {
    if (const auto& open = get().openRankUpPopup) open();
}

}  // namespace com::pelvan::game::ui::screen
