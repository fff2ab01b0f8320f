#include "com/pelvan/game/global/GlobalConstUIName.h"
