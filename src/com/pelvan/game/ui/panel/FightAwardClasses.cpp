/*
 * Registers a factory under the name "PanelFightAward" that ignores the value it is passed and
 * makes a new panel on each call.
 */
#include "com/pelvan/game/ui/panel/FightAwardClasses.h"

#include <memory>

#include "com/pelvan/game/ui/panel/PanelFightAward.h"
#include "com/pelvan/game/ui/screen/PanelRegistry.h"

namespace com::pelvan::game::ui::panel {

void FightAwardClasses::register_() {
    screen::PanelRegistry::register_("PanelFightAward",
                                     [](const platform::Value&) { return std::make_shared<PanelFightAward>(); });
}

}  // namespace com::pelvan::game::ui::panel
