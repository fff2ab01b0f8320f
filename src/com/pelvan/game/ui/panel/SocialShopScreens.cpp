/*
 * Registers the social, shop and exchange panels by class name, along with two row types and one
 * logout reset. It has to run before one of the panels is opened, since the registry can only
 * create what it was given.
 */
#include "com/pelvan/game/ui/panel/SocialShopScreens.h"

#include <memory>

#include "com/pelvan/game/global/LogoutResets.h"
#include "com/pelvan/game/ui/element/ItemShop.h"
#include "com/pelvan/game/ui/element/ItemSocial.h"
#include "com/pelvan/game/ui/panel/PanelCenterShop.h"
#include "com/pelvan/game/ui/panel/PanelCenterSocial.h"
#include "com/pelvan/game/ui/panel/PanelExchange.h"
#include "com/pelvan/game/ui/screen/PanelRegistry.h"

namespace com::pelvan::game::ui::panel {

void SocialShopScreens::register_() {
    using screen::PanelRegistry;
    // Each factory makes a new panel per call, so whatever must survive closing and reopening has
    // to be kept outside the instance.
    PanelRegistry::register_(PanelCenterSocial::CLASS_NAME,
                             [](const platform::Value&) { return std::make_shared<PanelCenterSocial>(); });
    PanelRegistry::register_(PanelCenterShop::CLASS_NAME,
                             [](const platform::Value&) { return std::make_shared<PanelCenterShop>(); });
    PanelRegistry::register_(PanelExchange::CLASS_NAME,
                             [](const platform::Value&) { return std::make_shared<PanelExchange>(); });
    element::ItemSocial::registerRow();
    element::ItemShop::registerRow();
    // The reset works on the class and needs no open panel, so it also takes effect when the
    // player logs out from another screen.
    global::LogoutResets::register_("PanelCenterSocial tab", [] { PanelCenterSocial::resetForTests(); });
}

}  // namespace com::pelvan::game::ui::panel
