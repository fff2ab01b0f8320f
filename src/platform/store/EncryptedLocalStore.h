#pragma once
// The application's encrypted key-value store, reached statically like the runtime facility the game
// was written against: byte values by name, replaced whole on every write. The store opens on first
// use with the configured settings (StoreSettings::defaults() unless configure() chose others).
//
// Errors: opening or committing a write may throw StoreError; an entry that does not unseal reads as
// missing, and a damaged database is moved aside for an empty one (see SealedStore).

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/store/StoreSettings.h"

namespace platform::store {

class EncryptedLocalStore {
public:
    using Bytes = std::vector<std::uint8_t>;

    // Chooses where the store lives; closes the open store, the next call reopens there.
    static void configure(const StoreSettings& settings);

    static void setItem(const std::string& name, const Bytes& bytes);
    static std::optional<Bytes> getItem(const std::string& name);
    static void removeItem(const std::string& name);
    static void reset();   // deletes every entry
    static std::string installId();

    // Where warnings about dropped entries go (key names only, never values). Standard error when
    // no handler is set. Also used by the game's store gateway for values that fail to decode.
    static void setWarningHandler(std::function<void(const std::string&)> handler);
    static void warn(const std::string& message);
    // Reports an entry dropped because it was unreadable: `why` and the key name (escaped), nothing
    // of its value.
    static void warnDroppedEntry(const std::string& why, const std::string& name);

    static void close();
    // Closes the store and forgets the settings and the warning handler.
    static void resetForTests();
};

}  // namespace platform::store
