/*
 * Hands the stage layers the factories for the top status bar and the bottom navigation bar; each
 * call of a factory builds a fresh bar, and none is built here.
 */
#include "com/pelvan/game/ui/screen/MainBars.h"

#include <memory>

#include "com/pelvan/game/ui/screen/PanelBottomMain.h"
#include "com/pelvan/game/ui/screen/PanelTopMain.h"
#include "com/pelvan/game/ui/stage/LayerPanels.h"

namespace com::pelvan::game::ui::screen {

void MainBars::register_() {
    auto& panels = stage::LayerPanels::get();
    panels.makeTopMain = [] { return std::make_shared<PanelTopMain>(); };
    panels.makeBottomMain = [] { return std::make_shared<PanelBottomMain>(); };
}

}  // namespace com::pelvan::game::ui::screen
