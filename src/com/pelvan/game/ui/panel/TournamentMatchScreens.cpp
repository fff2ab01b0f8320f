/*
 * Registers five match panels and one row class, so that they can be opened by class name. The
 * factories take no router arguments, which means a panel has to get the match it shows by some
 * other way than its constructor. Each call of a factory returns a new shared panel, and no panel
 * is kept here.
 */
#include "com/pelvan/game/ui/panel/TournamentMatchScreens.h"

#include <memory>

#include "com/pelvan/game/ui/element/ItemPVPEliteSelect.h"
#include "com/pelvan/game/ui/panel/PanelPVPEliteBet.h"
#include "com/pelvan/game/ui/panel/PanelPVPEliteSelect.h"
#include "com/pelvan/game/ui/panel/PanelPVPEliteView.h"
#include "com/pelvan/game/ui/panel/PanelPopBet.h"
#include "com/pelvan/game/ui/panel/PanelPopFlower.h"
#include "com/pelvan/game/ui/screen/PanelRegistry.h"

namespace com::pelvan::game::ui::panel {

void TournamentMatchScreens::register_() {
    using screen::PanelRegistry;
    PanelRegistry::register_(PanelPVPEliteSelect::CLASS_NAME,
                             [](const platform::Value&) { return std::make_shared<PanelPVPEliteSelect>(); });
    PanelRegistry::register_(PanelPVPEliteBet::CLASS_NAME,
                             [](const platform::Value&) { return std::make_shared<PanelPVPEliteBet>(); });
    PanelRegistry::register_(PanelPVPEliteView::CLASS_NAME,
                             [](const platform::Value&) { return std::make_shared<PanelPVPEliteView>(); });
    PanelRegistry::register_(PanelPopBet::CLASS_NAME, [](const platform::Value&) { return std::make_shared<PanelPopBet>(); });
    PanelRegistry::register_(PanelPopFlower::CLASS_NAME,
                             [](const platform::Value&) { return std::make_shared<PanelPopFlower>(); });
    // This row class goes to the row registry, apart from the panels above, and has to be
    // registered before a list asks for it.
    element::ItemPVPEliteSelect::registerRow();
}

}  // namespace com::pelvan::game::ui::panel
