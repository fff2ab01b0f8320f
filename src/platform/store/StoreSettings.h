#pragma once
// Where the device store keeps its files. The database lives under the user's data directory and
// the 32-byte sealing key in a separate file under the user's configuration directory, so a copy of
// one without the other reveals nothing. Tests point both at a temporary directory.

#include <string>

namespace platform::store {

struct StoreSettings {
    std::string dataDir;     // directory of the database file
    std::string configDir;   // directory of the key file

    // $XDG_DATA_HOME/zav-varanta and $XDG_CONFIG_HOME/zav-varanta, falling back to
    // ~/.local/share/zav-varanta and ~/.config/zav-varanta when the variables are unset or not
    // absolute paths.
    static StoreSettings defaults();
    // Both directories set to one folder (tests, portable installs).
    static StoreSettings inDirectory(const std::string& dir);

    std::string databasePath() const;   // dataDir + "/store.db"
    std::string keyPath() const;        // configDir + "/store.key"
};

}  // namespace platform::store
