// A rule of the model that includes a screen: the layering check fails on it.
#include "com/pelvan/game/module/avatar/Avatar.h"
#include "com/pelvan/game/ui/screen/PanelCenterDNTeam.h"
