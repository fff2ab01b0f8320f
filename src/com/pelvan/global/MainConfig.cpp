#include "com/pelvan/global/MainConfig.h"

namespace com::pelvan::global {

void MainConfig::resetForTests() {
    VERSION_CURR.clear();
    VERSION_CLEAR.clear();
    s_isDebug = false;
    s_isTest = false;
    s_testReSend = false;
}

}  // namespace com::pelvan::global
