/*
 * Connects the coin shop's panels to the parts of the game that must reach them without knowing
 * their classes: the panel registry, the screen router and the logout resets. It has to run before
 * a panel is opened or the router uses its hooks.
 */
#include "com/pelvan/game/ui/panel/ShopCoinScreens.h"

#include <memory>

#include "com/pelvan/game/global/LogoutResets.h"
#include "com/pelvan/game/ui/element/ItemShopCoin.h"
#include "com/pelvan/game/ui/panel/PanelActivityFund.h"
#include "com/pelvan/game/ui/panel/PanelInfoVIP.h"
#include "com/pelvan/game/ui/panel/PanelPayPop.h"
#include "com/pelvan/game/ui/panel/PanelShopCoin.h"
#include "com/pelvan/game/ui/screen/PanelRegistry.h"
#include "com/pelvan/game/ui/stage/ScreenRouterHooks.h"

namespace com::pelvan::game::ui::panel {

void ShopCoinScreens::register_() {
    using screen::PanelRegistry;
    PanelRegistry::register_(PanelShopCoin::CLASS_NAME,
                             [](const platform::Value&) { return std::make_shared<PanelShopCoin>(); });
    PanelRegistry::register_(PanelPayPop::CLASS_NAME,
                             [](const platform::Value&) { return std::make_shared<PanelPayPop>(); });
    PanelRegistry::register_(PanelInfoVIP::CLASS_NAME,
                             [](const platform::Value&) { return std::make_shared<PanelInfoVIP>(); });
    element::ItemShopCoin::registerRow();
    auto& hooks = stage::ScreenRouterHooks::get();
    // The router passes a plain PanelBase, so the cast picks out the pay pop-up and other panels
    // are left untouched. Both hooks are simple assignments: running this again replaces them.
    hooks.payPopSetList = [](screen::PanelBase& panel) {
        if (auto* pop = dynamic_cast<PanelPayPop*>(&panel)) pop->setList();
    };
    hooks.payPopAddList = [](screen::PanelBase& panel) {
        if (auto* pop = dynamic_cast<PanelPayPop*>(&panel)) pop->addList();
    };
    // Both values are static and outlive the panels, so without these resets the next player to
    // log in would start with the last one's.
    global::LogoutResets::register_("PanelInfoVIP level", [] { PanelInfoVIP::resetForTests(); });
    global::LogoutResets::register_("PanelActivityFund pay flag", [] { PanelActivityFund::s_isPay = false; });
}

}  // namespace com::pelvan::game::ui::panel
