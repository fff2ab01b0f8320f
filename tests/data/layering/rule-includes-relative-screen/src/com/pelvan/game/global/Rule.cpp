// A rule that includes a screen by a path from its own folder: the layering check fails on it.
#include "GlobalData.h"
#include "../ui/panel/PanelTopMain.h"
