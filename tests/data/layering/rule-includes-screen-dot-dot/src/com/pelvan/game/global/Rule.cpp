// A rule that names a screen's header through a step back (global/../ui): the layering check
// fails on it.
#include "com/pelvan/game/global/../ui/panel/PanelTopMain.h"
