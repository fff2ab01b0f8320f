/*
 * Registers the hero pop-ups under their class names, and the row used with the hero help. Two of
 * the factories unpack a positional argument array, so whoever opens those panels must keep to its
 * order; the others ignore what they are given.
 */
#include "com/pelvan/game/ui/panel/HeroGrowthScreens.h"

#include <memory>

#include "com/pelvan/game/ui/panel/PanelAvatarFoster.h"
#include "com/pelvan/game/ui/panel/PanelDetailAll.h"
#include "com/pelvan/game/ui/panel/PanelDetailAvatar.h"
#include "com/pelvan/game/ui/panel/PanelHelpAvatar.h"
#include "com/pelvan/game/ui/element/ItemHelpAvatar.h"
#include "com/pelvan/game/ui/panel/PanelStarUpStart.h"
#include "com/pelvan/game/ui/screen/PanelRegistry.h"

namespace com::pelvan::game::ui::panel {

void HeroGrowthScreens::register_() {
    screen::PanelRegistry::register_(PanelStarUpStart::CLASS_NAME,
                                     [](const platform::Value&) { return std::make_shared<PanelStarUpStart>(); });
    // The fostering pop-up: [the hero's selection record].
    screen::PanelRegistry::register_(PanelAvatarFoster::CLASS_NAME, [](const platform::Value& args) {
        // Only the first argument is used; anything after it is ignored.
        return std::make_shared<PanelAvatarFoster>(args[0]);
    });
    // The hero detail pop-up: [the hero data, the lock flag].
    screen::PanelRegistry::register_(PanelDetailAvatar::CLASS_NAME, [](const platform::Value& args) {
        // The order is fixed: data first, lock flag second. The flag goes through toBoolean, so it
        // need not arrive as a strict boolean.
        return std::make_shared<PanelDetailAvatar>(args[0], args[1].toBoolean());
    });
    screen::PanelRegistry::register_(PanelDetailAll::CLASS_NAME,
                                     [](const platform::Value&) { return std::make_shared<PanelDetailAll>(); });
    screen::PanelRegistry::register_(PanelHelpAvatar::CLASS_NAME,
                                     [](const platform::Value&) { return std::make_shared<PanelHelpAvatar>(); });
    // The row is registered separately because it goes through its own class, not through
    // PanelRegistry here.
    element::ItemHelpAvatar::registerRow();
}

}  // namespace com::pelvan::game::ui::panel
