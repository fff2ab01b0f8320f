/*
 * Builds the rules table for a hero benchmark and empties the static caches its heroes fill, so
 * that one run's heroes do not carry over into the next.
 */
#include "support/HeroTables.h"

#include "com/pelvan/game/command/avatar/AvatarManager.h"
#include "com/pelvan/game/command/equip/EquipManager.h"
#include "com/pelvan/game/command/skill/SkillSetManager.h"
#include "com/pelvan/game/global/GlobalData.h"

namespace zavbench {

platform::Value heroRulesSimple() {
    using platform::Value;
    // Built anew at each call, so callers do not share one table.
    return Value::newObject({
        {"avatar_exp", Value::newArray({2, 3, 5})},
        {"love_up", Value::newArray({3, 10, 20, 1})},
        {"power", Value::newArray({1e-8, 0.5, 2, 0.625, 0.625, 1000, 0.1, 0.1, 0.5, 0.5, 2, 0.1, 0.1})},
        {"slv_config", Value::newArray({10})},
    });
}

void releaseHeroTables() {
    // The three managers are emptied first, while GlobalData still stands.
    com::pelvan::game::command::avatar::AvatarManager::clear();
    com::pelvan::game::command::skill::SkillSetManager::clear();
    com::pelvan::game::command::equip::EquipManager::clear();
    com::pelvan::game::global::GlobalData::resetForTests();
}

}  // namespace zavbench
