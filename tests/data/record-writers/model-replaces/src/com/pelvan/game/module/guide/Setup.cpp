// The model sets up the tutorial's own record by assigning it: the check fails.
#include "com/pelvan/game/global/GlobalData.h"

void setUp(const Value& record) { GlobalData::s_gUserData = record; }
