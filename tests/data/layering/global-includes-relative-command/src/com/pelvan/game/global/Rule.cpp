// A plain rule that includes a command package above it by a path from its own folder: the layering
// check fails on it.
#include "../command/avatar/AvatarData.h"
