#include "com/pelvan/game/ui/screen/ScreenClasses.h"

#include <memory>

#include "com/pelvan/game/ui/screen/PanelCenterMainAvatar.h"
#include "com/pelvan/game/ui/screen/PanelCenterPVE.h"
#include "com/pelvan/game/ui/screen/PanelRegistry.h"

namespace com::pelvan::game::ui::screen {

void ScreenClasses::register_() {
    PanelRegistry::register_("PanelCenterMainAvatar",
                             [](const platform::Value&) { return std::make_shared<PanelCenterMainAvatar>(); });
    PanelRegistry::register_("PanelCenterPVE",
                             [](const platform::Value&) { return std::make_shared<PanelCenterPVE>(); });
}

}  // namespace com::pelvan::game::ui::screen
