/*
 * Adds two panels and their two row types to the registries; it has to run before either panel is
 * asked for by name.
 */
#include "com/pelvan/game/ui/panel/PveStageScreens.h"

#include <memory>

#include "com/pelvan/game/ui/element/ItemPVEcombat.h"
#include "com/pelvan/game/ui/element/ItemPVEfriend.h"
#include "com/pelvan/game/ui/panel/PanelPVEcombat.h"
#include "com/pelvan/game/ui/panel/PanelPVEfriend.h"
#include "com/pelvan/game/ui/screen/PanelRegistry.h"

namespace com::pelvan::game::ui::panel {

void PveStageScreens::register_() {
    // The name given here is the key that openers must use. The factory ignores its argument and
    // makes a new panel on each call.
    screen::PanelRegistry::register_("PanelPVEcombat",
                                     [](const platform::Value&) { return std::make_shared<PanelPVEcombat>(); });
    screen::PanelRegistry::register_("PanelPVEfriend",
                                     [](const platform::Value&) { return std::make_shared<PanelPVEfriend>(); });
    element::ItemPVEcombat::registerRow();
    element::ItemPVEfriend::registerRow();
}

}  // namespace com::pelvan::game::ui::panel
