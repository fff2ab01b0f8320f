#pragma once
// The battlefield's geometry stands with the game's plain rules, below the model: global/Position.h.
#include "com/pelvan/game/global/Position.h"

namespace com::pelvan::game::module::map {
using Position = global::Position;
}  // namespace com::pelvan::game::module::map
