/*
 * Fills two registries with factories: the formation screen goes into the panel registry, its two
 * tile types into the row registry. The keys are the classes' own CLASS_NAME constants, so a
 * lookup has to use those names, and each call of a factory makes a new object.
 */
#include "com/pelvan/game/ui/panel/FormationClasses.h"

#include <memory>

#include "com/pelvan/game/ui/element/ItemTeam.h"
#include "com/pelvan/game/ui/element/ItemTeamEmbattle.h"
#include "com/pelvan/game/ui/element/ItemRowRegistry.h"
#include "com/pelvan/game/ui/panel/PanelPVEembattle.h"
#include "com/pelvan/game/ui/screen/PanelRegistry.h"

namespace com::pelvan::game::ui::panel {

void FormationClasses::register_() {
    screen::PanelRegistry::register_(PanelPVEembattle::CLASS_NAME,
                                     [](const platform::Value&) { return std::make_shared<PanelPVEembattle>(); });
    element::ItemRowRegistry::register_(element::ItemTeam::CLASS_NAME, [] { return std::make_shared<element::ItemTeam>(); });
    element::ItemRowRegistry::register_(element::ItemTeamEmbattle::CLASS_NAME,
                                        [] { return std::make_shared<element::ItemTeamEmbattle>(); });
}

}  // namespace com::pelvan::game::ui::panel
