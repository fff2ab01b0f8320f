#include "com/pelvan/game/global/PlayerRecordPatch.h"
