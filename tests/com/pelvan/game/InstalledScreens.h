#pragma once
// The screen registries the start-up's installSubsystems fills for the whole process: the panel
// classes, the root layers' panel factories (the title screen among them), the router's hooks and
// the row classes. A test that runs it empties them after, so that a later test in the same
// process meets them as a process that never started up (its own screens registered by itself,
// or none).

#include "com/pelvan/game/ui/element/ItemRowRegistry.h"
#include "com/pelvan/game/ui/screen/PanelRegistry.h"
#include "com/pelvan/game/ui/stage/LayerPanels.h"
#include "com/pelvan/game/ui/stage/ScreenRouterHooks.h"

namespace zavtest {

inline void resetInstalledScreens() {
    com::pelvan::game::ui::screen::PanelRegistry::resetForTests();
    com::pelvan::game::ui::stage::LayerPanels::resetForTests();
    com::pelvan::game::ui::stage::ScreenRouterHooks::resetForTests();
    com::pelvan::game::ui::element::ItemRowRegistry::resetForTests();
}

}  // namespace zavtest
