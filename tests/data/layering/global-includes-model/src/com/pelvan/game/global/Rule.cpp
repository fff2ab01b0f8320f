// A plain rule that includes a header of the model above it: the layering check fails on it. Its
// include of a header beside it passes.
#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/module/map/Position.h"
