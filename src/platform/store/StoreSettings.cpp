#include "platform/store/StoreSettings.h"

#include <cstdlib>

#include "platform/utils/UserFolders.h"

namespace platform::store {

namespace {

const char* const kAppDir = "zav-varanta";

// An XDG base directory: the variable when it holds an absolute path, else the fallback below the
// user's home (below the working folder when no home is known).
std::string baseDir(const char* variable, const char* fallbackBelowHome) {
    const std::string dir = utils::xdgBaseFolder(std::getenv(variable), utils::userHome(), fallbackBelowHome);
    return dir.empty() ? std::string("./") + fallbackBelowHome : dir;
}

}  // namespace

StoreSettings StoreSettings::defaults() {
    StoreSettings s;
    s.dataDir = baseDir("XDG_DATA_HOME", ".local/share") + "/" + kAppDir;
    s.configDir = baseDir("XDG_CONFIG_HOME", ".config") + "/" + kAppDir;
    return s;
}

StoreSettings StoreSettings::inDirectory(const std::string& dir) {
    StoreSettings s;
    s.dataDir = dir;
    s.configDir = dir;
    return s;
}

std::string StoreSettings::databasePath() const { return dataDir + "/store.db"; }

std::string StoreSettings::keyPath() const { return configDir + "/store.key"; }

}  // namespace platform::store
