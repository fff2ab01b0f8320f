#pragma once
// The lucky wheel's and the spending ranking's rules, the game core's, under the pages' name.

#include "com/pelvan/game/command/roulette/RouletteRules.h"

namespace com::pelvan::game::ui::panel {
namespace roulette = command::roulette;
}  // namespace com::pelvan::game::ui::panel
