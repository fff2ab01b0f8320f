// A rule that calls the screens' own way back to the login instead of the player's view: nothing
// calls it, so a test program's link never sees it; the rules' library linked whole must stop on it.
#include "com/pelvan/game/global/GlobalFunction.h"

namespace com::pelvan::game::global {

void plantedLeaveThroughTheScreens() { GlobalFunction::quitGame(); }

}  // namespace com::pelvan::game::global
