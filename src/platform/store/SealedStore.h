#pragma once
// One open device store: a database file with one row per key, each value sealed with an
// authenticated cipher under the key of the key file. The key name is bound into every seal, so a
// value copied into another key's row does not unseal. Every write is one committed transaction
// (write-ahead log, full sync), so a crash at any moment loses no earlier value.
//
// An entry that does not unseal (damaged, tampered with, moved, or sealed under another key) reads
// as missing: it is deleted and only its key name is reported to the warning handler.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/store/StoreSettings.h"

namespace platform::store {

class SealedStore {
public:
    using Bytes = std::vector<std::uint8_t>;
    using WarningHandler = std::function<void(const std::string& message)>;

    // Opens (creating when missing) the database and the key file named by the settings.
    // Throws StoreError when either cannot be opened.
    explicit SealedStore(const StoreSettings& settings);
    ~SealedStore();
    SealedStore(const SealedStore&) = delete;
    SealedStore& operator=(const SealedStore&) = delete;

    // Stores `bytes` under `name`, replacing any earlier value. Throws StoreError when the write
    // cannot be committed; the earlier value is then kept.
    void setItem(const std::string& name, const Bytes& bytes);
    // The value stored under `name`, or no value when there is none or it does not unseal.
    std::optional<Bytes> getItem(const std::string& name);
    void removeItem(const std::string& name);
    // Deletes every entry. The install id is not an entry and survives.
    void reset();

    // This installation's id: 32 lower-case hex digits (128 random bits), made on first use and kept
    // sealed in the same database, outside the entries that reset() deletes.
    std::string installId();

    // Receives one line per dropped entry (its key name only). Defaults to standard error.
    void setWarningHandler(WarningHandler handler);

    // A key name fit for a log line: control bytes and backslashes written as \xNN (key names carry
    // ids that come from the server).
    static std::string printableName(const std::string& name);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace platform::store
