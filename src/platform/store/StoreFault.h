#pragma once
// What went wrong with the device store, told once to whoever shows it to the player. The store
// goes on where it can: a store that cannot be written keeps this session's values in memory only,
// and a damaged key file or database is kept under another name while a new one takes its place.

#include <string>

namespace platform::store {

struct StoreFault {
    enum class Kind {
        NoSpace,            // a write found no room on the device: the session goes on without the store
        ReadOnly,           // the store's folder or files cannot be written: likewise
        Unusable,           // the store failed otherwise: likewise
        KeySetAside,        // the key file held no key: kept as `keptAs`, a new key made, the store empty
        DatabaseSetAside,   // the database was damaged: kept as `keptAs`, an empty store started
    };
    Kind kind = Kind::Unusable;
    std::string path;     // the file or folder concerned
    std::string keptAs;   // where the old file is kept (the two set-aside kinds)
    std::string detail;   // what the system said, for the log
};

}  // namespace platform::store
