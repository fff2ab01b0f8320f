#include "platform/store/StoreSettings.h"

#include <cstdlib>
#include <pwd.h>
#include <unistd.h>

namespace platform::store {

namespace {

const char* const kAppDir = "zav-varanta";

std::string homeDir() {
    const char* home = std::getenv("HOME");
    if (home && home[0] == '/') return home;
    if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir) return pw->pw_dir;
    return ".";
}

// An XDG base directory: the variable when it holds an absolute path, else the fallback below HOME.
std::string baseDir(const char* variable, const char* fallbackBelowHome) {
    const char* value = std::getenv(variable);
    if (value && value[0] == '/') return value;
    return homeDir() + "/" + fallbackBelowHome;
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
