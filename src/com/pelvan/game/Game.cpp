#include "com/pelvan/game/Game.h"

namespace com::pelvan::game {

Game::Game() = default;

Game::~Game() = default;

}  // namespace com::pelvan::game
