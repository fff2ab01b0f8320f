#pragma once
// A file of the shrinking list that no longer makes its include: the layering check asks for the
// entry to go.
#include "com/pelvan/game/global/GlobalData.h"
