/*
 * Spreads the coin event panels over two registries. The three event panels go to the event hub
 * under their activity ids, with factories that take no argument, while the tier list goes to the
 * panel registry because it needs data from its opener. The list's row type is registered
 * alongside.
 */
#include "com/pelvan/game/ui/panel/CoinEventScreens.h"

#include <memory>

#include "com/pelvan/game/ui/element/ItemTimePay.h"
#include "com/pelvan/game/ui/panel/PanelActivityFund.h"
#include "com/pelvan/game/ui/panel/PanelActivityGamble.h"
#include "com/pelvan/game/ui/panel/PanelActivityTimePay.h"
#include "com/pelvan/game/ui/panel/PanelActivityTimePayInfo.h"
#include "com/pelvan/game/ui/screen/PanelCenterActivity.h"
#include "com/pelvan/game/ui/screen/PanelRegistry.h"

namespace com::pelvan::game::ui::panel {

void CoinEventScreens::register_() {
    screen::PanelCenterActivity::registerPanel(PanelActivityTimePay::ACTIVITY_ID,
                                               [] { return std::make_shared<PanelActivityTimePay>(); });
    screen::PanelCenterActivity::registerPanel(PanelActivityFund::ACTIVITY_ID,
                                               [] { return std::make_shared<PanelActivityFund>(); });
    screen::PanelCenterActivity::registerPanel(PanelActivityGamble::ACTIVITY_ID,
                                               [] { return std::make_shared<PanelActivityGamble>(); });
    // The tier list: [the recharge panel's tier records].
    screen::PanelRegistry::register_(PanelActivityTimePayInfo::CLASS_NAME, [](const platform::Value& args) {
        // Only the first argument is read; the opener must put the tier records there, not pass
        // them bare.
        return std::make_shared<PanelActivityTimePayInfo>(args[0]);
    });
    // The row has its own registration, apart from the panel that lists it.
    element::ItemTimePay::registerRow();
}

}  // namespace com::pelvan::game::ui::panel
