/*
 * Keeps the process's one slot table in a function-local static, made on first use; a reset
 * assigns empty slots into that same object.
 */
#include "com/pelvan/game/GameHooks.h"

#include "com/pelvan/global/MainConfig.h"
#include "platform/utils/Trace.h"

namespace com::pelvan::game {

GameHooks& GameHooks::get() {
    static GameHooks hooks;
    return hooks;
}

void GameHooks::resetForTests() { get() = GameHooks(); }

void GameHooks::logEmpty(const char* slot) {
    if (global::MainConfig::isDebugBuild()) platform::utils::trace(std::string("Game: no hook for ") + slot);
}

}  // namespace com::pelvan::game
