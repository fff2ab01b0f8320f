// A network helper beside the game that includes the game's state: the layering check fails on it.
#include "com/pelvan/game/global/GlobalData.h"
