/*
 * Hands two factories to the screen registries and builds no panel itself. The hub's factory takes
 * no arguments, while the pop-up's receives the opening arguments as a list.
 */
#include "com/pelvan/game/ui/panel/WelfareScreens.h"

#include <memory>

#include "com/pelvan/game/ui/panel/PanelActivityWelfare.h"
#include "com/pelvan/game/ui/panel/PanelActivityWelfareInfo.h"
#include "com/pelvan/game/ui/screen/PanelCenterActivity.h"
#include "com/pelvan/game/ui/screen/PanelRegistry.h"

namespace com::pelvan::game::ui::panel {

void WelfareScreens::register_() {
    screen::PanelCenterActivity::registerPanel(PanelActivityWelfare::ACTIVITY_ID,
                                               [] { return std::make_shared<PanelActivityWelfare>(); });
    // The roll pop-up: [the purchase reply's data with the board's price list].
    screen::PanelRegistry::register_(PanelActivityWelfareInfo::CLASS_NAME, [](const platform::Value& args) {
        // Only element 0 reaches the pop-up, so an opener has to wrap its data in a one-element
        // list.
        return std::make_shared<PanelActivityWelfareInfo>(args[0]);
    });
}

}  // namespace com::pelvan::game::ui::panel
