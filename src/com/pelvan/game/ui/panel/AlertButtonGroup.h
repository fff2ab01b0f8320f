#pragma once
// The alert's button group, under the alert's own package: the plain data lives with the rules
// that build dialogs (global/AlertButtonGroup.h), and the alert reads it from there.

#include "com/pelvan/game/global/AlertButtonGroup.h"

namespace com::pelvan::game::ui::panel {

using AlertButtonGroup = global::AlertButtonGroup;
using AlertCallback = global::AlertCallback;

}  // namespace com::pelvan::game::ui::panel
