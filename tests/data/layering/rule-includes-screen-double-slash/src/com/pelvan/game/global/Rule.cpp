// A rule that names a screen's header through a doubled slash: the layering check fails on it.
#include "com/pelvan//game/ui/panel/PanelTopMain.h"
