/*
 * Builds each path on its first call, so static initialisers elsewhere can use it.
 */
#include "support/SourcePaths.h"

namespace zavtest {

const std::string& sourceDir() {
    static const std::string dir = ZAV_SOURCE_DIR;
    return dir;
}

const std::string& binaryDir() {
    static const std::string dir = ZAV_BINARY_DIR;
    return dir;
}

}  // namespace zavtest
