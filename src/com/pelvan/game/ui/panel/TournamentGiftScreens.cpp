/*
 * Registers factories that build the three gift and fan panels without reading the router's
 * arguments, then the row classes, and last a logout reset. The reset clears the shared
 * GiftsContext, which otherwise outlives the panels because it is one static object for the whole
 * run.
 */
#include "com/pelvan/game/ui/panel/TournamentGiftScreens.h"

#include <memory>

#include "com/pelvan/game/global/LogoutResets.h"
#include "com/pelvan/game/ui/element/ItemPVPFansRows.h"
#include "com/pelvan/game/ui/element/ItemPVPGiftTables.h"
#include "com/pelvan/game/ui/element/ItemPVPaward.h"
#include "com/pelvan/game/ui/panel/PanelPVPFans.h"
#include "com/pelvan/game/ui/panel/PanelPVPWinGift.h"
#include "com/pelvan/game/ui/panel/PanelPVPaward.h"
#include "com/pelvan/game/ui/panel/TournamentGifts.h"
#include "com/pelvan/game/ui/screen/PanelRegistry.h"

namespace com::pelvan::game::ui::panel {

void TournamentGiftScreens::register_() {
    using screen::PanelRegistry;
    PanelRegistry::register_(PanelPVPaward::CLASS_NAME, [](const platform::Value&) { return std::make_shared<PanelPVPaward>(); });
    PanelRegistry::register_(PanelPVPWinGift::CLASS_NAME,
                             [](const platform::Value&) { return std::make_shared<PanelPVPWinGift>(); });
    PanelRegistry::register_(PanelPVPFans::CLASS_NAME, [](const platform::Value&) { return std::make_shared<PanelPVPFans>(); });
    // TabContent names its row class by text, such as "ItemPVPBattleGift", instead of creating
    // rows itself. The rows must therefore be registered before a list can look them up by name.
    element::ItemPVPaward::registerRow();
    element::ItemPVPWinGift::registerRow();
    element::ItemPVPBattleGift::registerRow();
    element::ItemPVPFlowerGift::registerRow();
    element::ItemPVPAudGift::registerRow();
    element::ItemPVPFansAward::registerRow();
    element::ItemPVPFansList::registerRow();
    // Another player's prizes are not shown before his own answer.
    global::LogoutResets::register_("tournament gifts", [] { gifts::GiftsContext::current().reset(); });
}

}  // namespace com::pelvan::game::ui::panel
