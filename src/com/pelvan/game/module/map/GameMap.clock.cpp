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
    // Never destroyed: a battle kept in a static (the formation's, a test build's) may go at the
    // end of the process after a static clock would have, and its end purges this clock.
    static BattleClock* const own = new BattleClock();
    return *own;
}

void GameMap::schedule(engine::utils::Callback&& _call, double _offset) {
    if (!_call) return;
    clock().delayCall(std::move(_call), actionDelay + _offset);
}

}  // namespace com::pelvan::game::module::map
