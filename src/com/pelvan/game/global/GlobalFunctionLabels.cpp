// Label sizes of GlobalFunction.
#include "com/pelvan/game/global/GlobalFunction.h"

#include "com/pelvan/global/MainConfig.h"

namespace com::pelvan::game::global {

int GlobalFunction::getPF_Size(int size) { return com::pelvan::global::MainConfig::s_isEnglish ? size - 5 : size; }

}  // namespace com::pelvan::game::global
