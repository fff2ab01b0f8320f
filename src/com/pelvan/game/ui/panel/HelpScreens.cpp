/*
 * Makes the settings, gift-code and name-change pop-ups available by class name and calls for the
 * three row types of the help lists. The panel factories take no arguments into account.
 */
#include "com/pelvan/game/ui/panel/HelpScreens.h"

#include <memory>

#include "com/pelvan/game/ui/element/ItemHelp.h"
#include "com/pelvan/game/ui/element/ItemHelpSetting.h"
#include "com/pelvan/game/ui/element/ItemMyService.h"
#include "com/pelvan/game/ui/panel/HelpPopUps.h"
#include "com/pelvan/game/ui/screen/PanelRegistry.h"

namespace com::pelvan::game::ui::panel {

void HelpScreens::register_() {
    using screen::PanelRegistry;
    PanelRegistry::register_(PanelHelpSetting::CLASS_NAME,
                             [](const platform::Value&) { return std::make_shared<PanelHelpSetting>(); });
    PanelRegistry::register_(PanelHelpAwardCode::CLASS_NAME,
                             [](const platform::Value&) { return std::make_shared<PanelHelpAwardCode>(); });
    PanelRegistry::register_(PanelHelpNameChange::CLASS_NAME,
                             [](const platform::Value&) { return std::make_shared<PanelHelpNameChange>(); });
    // The row types answered are dropped here; a list asks for its type again when it is filled,
    // as PanelHelpSetting::addList does with ItemHelpSetting.
    element::ItemHelp::rowType();
    element::ItemHelpSetting::rowType();
    element::ItemMyService::rowType();
}

}  // namespace com::pelvan::game::ui::panel
