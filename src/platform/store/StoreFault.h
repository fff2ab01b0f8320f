#pragma once
// What went wrong with the device store, told once to whoever shows it to the player. The store
// goes on where it can: a store that cannot be written is read as it stands and keeps this
// session's values in memory only, and a damaged key file or database, or one sealed under another
// key, is kept under another name while a new one takes its place.

#include <string>

namespace platform::store {

struct StoreFault {
    enum class Kind {
        NoSpace,            // a write found no room on the device: what the store holds still reads,
                            // the session's writes stay in memory
        ReadOnly,           // the store's folder or files cannot be written: likewise
        Unusable,           // the store failed otherwise: the session goes on without it
        KeySetAside,        // the key file held no key: kept as `keptAs`, a new key made, the store empty
        DatabaseSetAside,   // the database was damaged: kept as `keptAs`, an empty store started
        DatabaseEmpty,      // the database file was there but held nothing (zero bytes): the store is empty
        KeyMissing,         // the key file was gone, the database full of entries sealed under it: the
                            // database kept as `keptAs`, a new key made, the store empty
        KeyMismatch,        // no entry of the database unseals under the key file's key (the key or the
                            // database was replaced, one of another installation): kept as `keptAs`
                            // (the database itself where it cannot be moved), the store empty
        EntriesDropped,     // some entries did not unseal (damaged bytes) and were dropped, the rest kept
    };
    Kind kind = Kind::Unusable;
    std::string path;     // the file or folder concerned
    std::string keptAs;   // where the old file is kept (the set-aside kinds, KeyMissing, KeyMismatch)
    std::string detail;   // what the system said, for the log
};

}  // namespace platform::store
