// A helper beside the game that reaches the game's state from its own folder: the layering check
// fails on it.
#include "../game/global/GlobalData.h"
