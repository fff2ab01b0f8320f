// The battle host's slot table of the tutorial, which the tutorial's controller fills at start-up:
// apart from the host's screen work, so that the rules link it without the screens.
#include "com/pelvan/game/GameBattleHost.h"

namespace com::pelvan::game {

GameBattleHost::GuideHooks& GameBattleHost::guideHooks() {
    static GuideHooks hooks;
    return hooks;
}

}  // namespace com::pelvan::game
