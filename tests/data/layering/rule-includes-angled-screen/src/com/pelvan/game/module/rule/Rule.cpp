// A rule of the model that includes a screen in angle brackets: the layering check fails on it.
#include <string>
#include <com/pelvan/game/ui/screen/PanelCenterDNTeam.h>
