// A rule that names a screen's header through a ./ step: the layering check fails on it.
#include "com/pelvan/game/./ui/panel/PanelTopMain.h"
