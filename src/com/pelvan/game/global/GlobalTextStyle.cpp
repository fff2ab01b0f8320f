#include "com/pelvan/game/global/GlobalTextStyle.h"
