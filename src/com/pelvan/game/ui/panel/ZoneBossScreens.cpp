/*
 * Connects the zone boss pages to the rest of the interface: panel factories go to the registry,
 * two row types register themselves, and two hooks are filled in. The factories ignore their
 * arguments and make a new panel on each call, so a page has to get its data by another way than
 * its constructor.
 */
#include "com/pelvan/game/ui/panel/ZoneBossScreens.h"

#include <memory>

#include "com/pelvan/game/ui/element/ItemBossRank.h"
#include "com/pelvan/game/ui/element/ItemBossTeam.h"
#include "com/pelvan/game/ui/panel/BossOverlay.h"
#include "com/pelvan/game/ui/panel/PanelBossBattle.h"
#include "com/pelvan/game/ui/panel/PanelBossEnd.h"
#include "com/pelvan/game/ui/panel/PanelBossInfo.h"
#include "com/pelvan/game/ui/panel/PanelBossList.h"
#include "com/pelvan/game/ui/panel/PanelChip.h"
#include "com/pelvan/game/ui/panel/PanelMaze.h"
#include "com/pelvan/game/ui/screen/PanelRegistry.h"

namespace com::pelvan::game::ui::panel {

void ZoneBossScreens::register_() {
    using screen::PanelRegistry;
    PanelRegistry::register_(PanelMaze::CLASS_NAME, [](const platform::Value&) { return std::make_shared<PanelMaze>(); });
    PanelRegistry::register_(PanelBossInfo::CLASS_NAME,
                             [](const platform::Value&) { return std::make_shared<PanelBossInfo>(); });
    PanelRegistry::register_(PanelBossBattle::CLASS_NAME,
                             [](const platform::Value&) { return std::make_shared<PanelBossBattle>(); });
    PanelRegistry::register_(PanelBossEnd::CLASS_NAME, [](const platform::Value&) { return std::make_shared<PanelBossEnd>(); });
    PanelRegistry::register_(PanelBossList::CLASS_NAME,
                             [](const platform::Value&) { return std::make_shared<PanelBossList>(); });
    // An existing PanelChip registration is kept, unlike the panels above, which are registered
    // without asking.
    if (!PanelRegistry::has("PanelChip"))
        PanelRegistry::register_("PanelChip", [](const platform::Value&) { return std::make_shared<PanelChip>(); });

    element::ItemBossTeam::registerRow();
    element::ItemBossRank::registerRow();
    // The entry page's team slots are the battle page's.
    PanelBossInfo::teamSlotFactory() = [](const platform::Value& hero) -> std::shared_ptr<engine::display::DisplayObject> {
        // The slot is filled before it is handed out, so the entry page receives it as a plain
        // display object and need not know its class.
        auto slot = std::make_shared<element::ItemBossTeam>();
        slot->setData(hero);
        return slot;
    };
    // An overlay that was set earlier stays in place; the top overlay is only the default.
    if (!BossOverlay::get()) BossOverlay::set(BossOverlay::topOverlay());
}

}  // namespace com::pelvan::game::ui::panel
