#pragma once
// The application's encrypted key-value store, reached statically like the runtime facility the game
// was written against: byte values by name, replaced whole on every write. The store opens on first
// use with the configured settings (StoreSettings::defaults() unless configure() chose others).
//
// Errors: none reach the caller. An entry that does not unseal reads as missing, and a damaged
// database or key file, or a database sealed under another key, is moved aside for an empty store
// (see SealedStore). A store that cannot be written (a full device, a read-only folder) is opened
// read-only when it cannot be opened for writing: what it holds stays readable. From the first
// failure to write on, this session's writes are kept in memory only, reads see them over what the
// database still gives, and nothing more is written to it until the store is configured or closed.
// A store that cannot be read either is one the session does without (and, when its files are
// there, one that cannot be used: a second fault). Each such fault, each file
// set aside and each start afresh goes once to the fault handler (see setFaultHandler).

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/store/StoreFault.h"
#include "platform/store/StoreSettings.h"

namespace platform::store {

class EncryptedLocalStore {
public:
    using Bytes = std::vector<std::uint8_t>;
    using FaultHandler = std::function<void(const StoreFault&)>;

    // Chooses where the store lives; closes the open store, the next call reopens there.
    static void configure(const StoreSettings& settings);

    static void setItem(const std::string& name, const Bytes& bytes);
    static std::optional<Bytes> getItem(const std::string& name);
    static void removeItem(const std::string& name);
    static void reset();   // deletes every entry
    // This installation's id; for a session without a store, one made for the session.
    static std::string installId();

    // Where warnings about dropped entries go (key names only, never values). Standard error when
    // no handler is set. Also used by the game's store gateway for values that fail to decode.
    static void setWarningHandler(std::function<void(const std::string&)> handler);
    static void warn(const std::string& message);
    // Reports an entry dropped because it was unreadable: `why` and the key name (escaped), nothing
    // of its value.
    static void warnDroppedEntry(const std::string& why, const std::string& name);

    // Who tells the player of the store's faults. Faults met before a handler is set wait for it
    // and go to it when it is set, in order; each fault is also a warning line. Empty: faults wait.
    static void setFaultHandler(FaultHandler handler);
    // True once the session does without the store (its writes are kept in memory only).
    static bool sessionOnly();

    // Called with the entry's name ("" for a wipe or the install id) before each write to the
    // database: a non-zero system error number makes that write fail as the system would have
    // (ENOSPC: the device is full); an empty function removes it.
    static void setWriteFaultForTests(std::function<int(const std::string& name)> hook);

    // Closes the store; the next call opens it again (and tries the disk again).
    static void close();
    // Closes the store and forgets the settings and the handlers.
    static void resetForTests();
};

}  // namespace platform::store
