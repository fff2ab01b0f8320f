#include "com/pelvan/game/ui/panel/ZoneBossScreens.h"

#include <memory>

#include "com/pelvan/game/ui/panel/PanelBossInfo.h"
#include "com/pelvan/game/ui/panel/PanelChip.h"
#include "com/pelvan/game/ui/panel/PanelMaze.h"
#include "com/pelvan/game/ui/screen/PanelRegistry.h"

namespace com::pelvan::game::ui::panel {

void ZoneBossScreens::register_() {
    using screen::PanelRegistry;
    PanelRegistry::register_(PanelMaze::CLASS_NAME, [](const platform::Value&) { return std::make_shared<PanelMaze>(); });
    PanelRegistry::register_(PanelBossInfo::CLASS_NAME,
                             [](const platform::Value&) { return std::make_shared<PanelBossInfo>(); });
    if (!PanelRegistry::has("PanelChip"))
        PanelRegistry::register_("PanelChip", [](const platform::Value&) { return std::make_shared<PanelChip>(); });
}

}  // namespace com::pelvan::game::ui::panel
