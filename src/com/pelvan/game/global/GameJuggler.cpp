/*
 * Looks the juggler up afresh on each call, so a change of s_mEngine shows at the next call.
 */
#include "com/pelvan/game/global/GameJuggler.h"

#include "com/pelvan/game/global/GlobalData.h"
#include "engine/core/Engine.h"

namespace com::pelvan::game::global {

engine::animation::Juggler* gameJuggler() {
    if (const auto& engine = GlobalData::s_mEngine) return engine->instanceJuggler();
    return engine::core::Engine::juggler();
}

}  // namespace com::pelvan::game::global
