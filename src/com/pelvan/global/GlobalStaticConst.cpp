/*
 * Puts the scale factor and platform flags back to their declared defaults.
 */
#include "com/pelvan/global/GlobalStaticConst.h"

namespace com::pelvan::global {

void GlobalStaticConst::resetForTests() {
    s_scaleFactor = 1;
    s_isIOS = false;
    s_isAndroid = false;
    s_IOS_iPad = false;
}

}  // namespace com::pelvan::global
