// A rule of the model that includes the game's root screen, which includes the screens: the layering
// check fails on it. The slot table the top fills is no screen and passes.
#include "com/pelvan/game/GameHooks.h"
#include "com/pelvan/game/Game.h"
