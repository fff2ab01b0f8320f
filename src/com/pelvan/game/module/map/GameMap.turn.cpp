// The end of a hero's action.
#include "com/pelvan/game/module/avatar/Avatar.h"
#include "com/pelvan/game/module/map/GameMap.h"

namespace com::pelvan::game::module::map {

void GameMap::endAction() {
    actionDelay = 0.4;
    if (currentAvatar) currentAvatar->hideRange();
    currentAvatar.reset();
}

}  // namespace com::pelvan::game::module::map
