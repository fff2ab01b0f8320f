// The battle clock of the running battle: where the model schedules its visible steps.
#include <utility>

#include "com/pelvan/game/module/map/BattleClock.h"
#include "com/pelvan/game/module/map/GameMap.h"

namespace com::pelvan::game::module::map {

namespace {

BattleClock* installedClock = nullptr;

}  // namespace

void GameMap::setClock(BattleClock* clock) noexcept { installedClock = clock; }

BattleClock& GameMap::clock() noexcept {
    if (installedClock) return *installedClock;
    static BattleClock own;
    return own;
}

void GameMap::schedule(engine::utils::Callback&& _call, double _offset) {
    if (!_call) return;
    clock().delayCall(std::move(_call), actionDelay + _offset);
}

}  // namespace com::pelvan::game::module::map
