#include "com/pelvan/game/ui/panel/PveStageScreens.h"

#include <memory>

#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/ui/element/ItemPVEcombat.h"
#include "com/pelvan/game/ui/element/ItemPVEfriend.h"
#include "com/pelvan/game/ui/panel/PanelPVEcombat.h"
#include "com/pelvan/game/ui/panel/PanelPVEfriend.h"
#include "com/pelvan/game/ui/screen/PanelRegistry.h"
#include "com/pelvan/game/ui/screen/PveHubHooks.h"

namespace com::pelvan::game::ui::panel {

void PveStageScreens::register_() {
    screen::PanelRegistry::register_("PanelPVEcombat",
                                     [](const platform::Value&) { return std::make_shared<PanelPVEcombat>(); });
    screen::PanelRegistry::register_("PanelPVEfriend",
                                     [](const platform::Value&) { return std::make_shared<PanelPVEfriend>(); });
    element::ItemPVEcombat::registerRow();
    element::ItemPVEfriend::registerRow();
    auto& hub = screen::PveHubHooks::get();
    if (!hub.teamNowNum) hub.teamNowNum = &PveStageScreens::teamNowNum;
}

int PveStageScreens::teamNowNum() {
    const platform::Value& teams = global::GlobalData::s_userData()["team"];
    if (!teams.isArray() || global::GlobalData::s_tempTeamID < 0) return 0;
    const platform::Value& team = teams[static_cast<std::size_t>(global::GlobalData::s_tempTeamID)];
    int count = 0;
    for (std::size_t i = 0; team.isArray() && i < team.length(); ++i)
        if (team[i].toBoolean()) ++count;
    return count;
}

}  // namespace com::pelvan::game::ui::panel
