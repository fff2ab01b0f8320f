#include "com/pelvan/global/MainConfig.h"

namespace com::pelvan::global {

void MainConfig::resetForTests() {
    VERSION_CURR.clear();
    VERSION_CLEAR.clear();
}

}  // namespace com::pelvan::global
