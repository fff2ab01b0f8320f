// A stage record that includes a header of the model above it: the layering check fails on it. Its
// include of a plain rule below it passes.
#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/module/avatar/Avatar.h"
