/*
 * Registers the shop-and-VIP screen, the gift pop-up and the row types, so that they can later be
 * created by name.
 */
#include "com/pelvan/game/ui/panel/ShopVipScreens.h"

#include <memory>

#include "com/pelvan/game/ui/element/ItemExchange.h"
#include "com/pelvan/game/ui/element/ItemShopHelp.h"
#include "com/pelvan/game/ui/element/ItemVIP.h"
#include "com/pelvan/game/ui/element/ItemVIPGift.h"
#include "com/pelvan/game/ui/element/ItemVIPShopping.h"
#include "com/pelvan/game/ui/panel/PanelCenterShopVIP.h"
#include "com/pelvan/game/ui/panel/PanelVIPGifts.h"
#include "com/pelvan/game/ui/screen/PanelRegistry.h"

namespace com::pelvan::game::ui::panel {

void ShopVipScreens::register_() {
    screen::PanelRegistry::register_(PanelCenterShopVIP::CLASS_NAME,
                                     [](const platform::Value&) { return std::make_shared<PanelCenterShopVIP>(); });
    element::ItemShopHelp::registerRow();
    element::ItemVIP::registerRow();
    element::ItemVIPShopping::registerRow();
    // The gift pop-up looks this row up by name when it fills its list, so the row must be
    // registered before the pop-up is first shown.
    element::ItemVIPGift::registerRow();
    element::ItemExchange::registerRow();
    // The gift pop-up registers its own factory, which keeps its name and its creation together in
    // its class.
    PanelVIPGifts::registerScreen();
}

}  // namespace com::pelvan::game::ui::panel
