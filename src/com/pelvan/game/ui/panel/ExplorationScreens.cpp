/*
 * Maps the class name of each exploration screen to a factory that builds a fresh instance, and
 * registers the two row classes their lists draw with. Since screens and rows are looked up by
 * name later, register_ has to run before any of them is opened.
 */
#include "com/pelvan/game/ui/panel/ExplorationScreens.h"

#include <memory>

#include "com/pelvan/game/ui/panel/ExplorationArmy.h"
#include "com/pelvan/game/ui/panel/ExplorationTeamScreen.h"
#include "com/pelvan/game/ui/panel/PanelActivityExploration.h"
#include "com/pelvan/game/ui/panel/PanelActivityExplorationMap.h"
#include "com/pelvan/game/ui/screen/PanelRegistry.h"

namespace com::pelvan::game::ui::panel {

void ExplorationScreens::register_() {
    using screen::PanelRegistry;
    PanelRegistry::register_(PanelActivityExploration::CLASS_NAME,
                             [](const platform::Value&) { return std::make_shared<PanelActivityExploration>(); });
    PanelRegistry::register_(PanelActivityExplorationMap::CLASS_NAME,
                             [](const platform::Value&) { return std::make_shared<PanelActivityExplorationMap>(); });
    PanelRegistry::register_(PanelActivityExplorationSelect::CLASS_NAME,
                             [](const platform::Value&) { return std::make_shared<PanelActivityExplorationSelect>(); });
    PanelRegistry::register_(PanelActivityExplorationSure::CLASS_NAME, [](const platform::Value& args) {
        // The confirmation gets the first element of the argument list. When the arguments are
        // missing, no array or empty, it gets null, so the index is not read out of range.
        return std::make_shared<PanelActivityExplorationSure>(args.isArray() && args.length() > 0 ? args[std::size_t{0}]
                                                                                                  : platform::Value::null());
    });
    // The team screen takes its opponent the same way; with null it still builds, showing three
    // numbered empty cards instead of enemy heroes.
    PanelRegistry::register_(PanelActivityExplorationMyTeam::CLASS_NAME, [](const platform::Value& args) {
        return std::make_shared<PanelActivityExplorationMyTeam>(args.isArray() && args.length() > 0 ? args[std::size_t{0}]
                                                                                                    : platform::Value::null());
    });
    // The rows go to their own registry, from which the team screen's addList fetches its cell
    // type by name.
    rows::ItemExplorationSelect::registerRow();
    rows::ItemExplorationSelectTeam::registerRow();
}

}  // namespace com::pelvan::game::ui::panel
