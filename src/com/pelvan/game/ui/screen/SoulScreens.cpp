/*
 * Makes the soul screen, the DN detail pop-up and the destiny list available under their class
 * names. Each panel is given to PanelRegistry as a factory, while the row elements register
 * themselves through their own static calls.
 */
#include "com/pelvan/game/ui/screen/SoulScreens.h"

#include <memory>

#include "com/pelvan/game/ui/element/ItemDNavatar.h"
#include "com/pelvan/game/ui/element/ItemDestinyTeam.h"
#include "com/pelvan/game/ui/element/ItemSoulExchange.h"
#include "com/pelvan/game/ui/element/ItemSoulShop.h"
#include "com/pelvan/game/ui/panel/PanelDestinyList.h"
#include "com/pelvan/game/ui/panel/PanelDetailDN.h"
#include "com/pelvan/game/ui/screen/PanelCenterSoul.h"
#include "com/pelvan/game/ui/screen/PanelRegistry.h"

namespace com::pelvan::game::ui::screen {

void SoulScreens::register_() {
    // The factory ignores the Value it receives, so opening data never reaches the panel's
    // constructor. Each call makes a fresh object, so no state carries over from an earlier
    // instance.
    PanelRegistry::register_(panel::PanelDetailDN::CLASS_NAME,
                             [](const platform::Value&) { return std::make_shared<panel::PanelDetailDN>(); });
    PanelRegistry::register_(panel::PanelDestinyList::CLASS_NAME,
                             [](const platform::Value&) { return std::make_shared<panel::PanelDestinyList>(); });
    element::ItemDestinyTeam::registerRow();
    element::ItemDNavatar::registerRow();
    element::ItemSoulShop::registerRow();
    element::ItemSoulExchange::registerRows();
    PanelRegistry::register_(PanelCenterSoul::CLASS_NAME,
                             [](const platform::Value&) { return std::make_shared<PanelCenterSoul>(); });
}

}  // namespace com::pelvan::game::ui::screen
