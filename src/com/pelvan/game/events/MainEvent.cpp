#include "com/pelvan/game/events/MainEvent.h"
