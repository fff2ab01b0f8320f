/*
 * Gives the panel registry one factory for each of the two daily panels, keyed by the panel's own
 * class name. Each factory ignores the value it is handed and makes a new panel per call, so
 * registering builds no panel.
 */
#include "com/pelvan/game/ui/panel/AdventureDailyScreens.h"

#include <memory>

#include "com/pelvan/game/ui/panel/PanelActivityBoxKey.h"
#include "com/pelvan/game/ui/panel/PanelActivitySign.h"
#include "com/pelvan/game/ui/screen/PanelRegistry.h"

namespace com::pelvan::game::ui::panel {

void AdventureDailyScreens::register_() {
    using screen::PanelRegistry;
    PanelRegistry::register_(PanelActivitySign::CLASS_NAME,
                             [](const platform::Value&) { return std::make_shared<PanelActivitySign>(); });
    PanelRegistry::register_(PanelActivityBoxKey::CLASS_NAME,
                             [](const platform::Value&) { return std::make_shared<PanelActivityBoxKey>(); });
}

}  // namespace com::pelvan::game::ui::panel
