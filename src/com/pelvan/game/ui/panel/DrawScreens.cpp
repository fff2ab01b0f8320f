/*
 * Makes the draw hub, both pools and the result screen available by name, and connects the
 * router's free-draw hook. The factories ignore their argument and build a new panel on each call.
 */
#include "com/pelvan/game/ui/panel/DrawScreens.h"

#include <memory>

#include "com/pelvan/game/ui/panel/PanelCasinoA.h"
#include "com/pelvan/game/ui/panel/PanelCasinoB.h"
#include "com/pelvan/game/ui/panel/PanelCasinoResult.h"
#include "com/pelvan/game/ui/screen/PanelCenterCasino.h"
#include "com/pelvan/game/ui/screen/PanelRegistry.h"
#include "com/pelvan/game/ui/stage/ScreenRouterHooks.h"

namespace com::pelvan::game::ui::panel {

void DrawScreens::register_() {
    using screen::PanelRegistry;
    // These names are literals rather than class constants, so a renamed class does not change its
    // key.
    PanelRegistry::register_("PanelCenterCasino",
                             [](const platform::Value&) { return std::make_shared<screen::PanelCenterCasino>(); });
    PanelRegistry::register_("PanelCasinoA", [](const platform::Value&) { return std::make_shared<PanelCasinoA>(); });
    PanelRegistry::register_("PanelCasinoB", [](const platform::Value&) { return std::make_shared<PanelCasinoB>(); });
    PanelRegistry::register_("PanelCasinoResult",
                             [](const platform::Value&) { return std::make_shared<PanelCasinoResult>(); });
    // One static function serves both pools, told apart by the flag, so the hook needs no open
    // panel instance to hold on to.
    stage::ScreenRouterHooks::get().free_wager = [](bool coinPool) { PanelCasinoA::free_wager(coinPool); };
}

}  // namespace com::pelvan::game::ui::panel
