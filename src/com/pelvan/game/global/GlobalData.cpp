#include "com/pelvan/game/global/GlobalData.h"

#include "engine/events/EventDispatcher.h"

namespace com::pelvan::game::global {

bool GlobalData::s_isForceGuide() { return s_currentGuide == "A" || s_currentGuide == "B"; }

void GlobalData::resetForTests() {
    s_mEventDispatcher.reset();
    s_gameIsOut = false;
    s_currentGuide.clear();
    s_mConfig_msg = platform::Value();
}

}  // namespace com::pelvan::game::global
