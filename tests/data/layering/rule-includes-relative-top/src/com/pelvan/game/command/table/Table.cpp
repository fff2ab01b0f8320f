// A definition table that includes the root screen by a path from its own folder: the layering
// check fails on it.
#include "../../Game.h"
