#pragma once
// One open device store: a database file with one row per key, each value sealed with an
// authenticated cipher under the key of the key file. The key name is bound into every seal, so a
// value copied into another key's row does not unseal. Every write is one committed transaction
// (write-ahead log, full sync), so a crash at any moment loses no earlier value.
//
// An entry that does not unseal (damaged, tampered with, moved, or sealed under another key) reads
// as missing: it is deleted and only its key name is reported to the warning handler.
//
// A database damaged as a whole (not a database, or pages that do not read) is moved aside, kept
// under its name with the date added ("store.db.damaged-20261217T123456Z", its journal files
// likewise), and an empty store takes its place; the warning and the fault handlers hear of it
// once. The server holds the account, so the client starts again with what it fetches. A key file
// that holds no key (empty, short, not readable) is kept likewise ("store.key.damaged-..."), with
// the database sealed under it ("store.db.old-key-..."), and the store starts empty under a new key.
//
// Opening reads every row once. A database of which not one row unseals (of two or more; one row
// alone is taken as damaged) was sealed under another
// key: the key file was missing and a new key made ("store.db.old-key-..."), or it holds another
// key, or the database is another installation's ("store.db.other-key-..."); it is kept under that
// name and the store starts empty. Rows that do not unseal among rows that do were damaged: they
// are dropped and the rest kept. A database file of zero bytes holds nothing to keep: the store
// starts empty in it. Each of these goes to the fault handler once. A new database is made whole
// under a temporary name beside it ("store.db.new-XXXXXX") and linked into place, so no start (the
// next one after a start killed while making it, or another process starting at the same moment)
// finds a database half made and takes it for one that lost what it held; where two make one at
// once, the first linked is the store of both.
//
// A store opened read-only (a folder that cannot be written, a full device) reads what the files
// hold and never writes: it makes no key, moves nothing aside, and every write throws StoreError.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/store/StoreFault.h"
#include "platform/store/StoreSettings.h"

namespace platform::store {

class SealedStore {
public:
    using Bytes = std::vector<std::uint8_t>;
    using WarningHandler = std::function<void(const std::string& message)>;
    using FaultHandler = std::function<void(const StoreFault& fault)>;

    // Opens (creating when missing) the database and the key file named by the settings.
    // Throws StoreError when either cannot be opened or made (a damaged database or key file is
    // replaced, see above). `warn` receives the warnings from the start (standard error when
    // empty), `notice` each file set aside and each start afresh (the kinds of StoreFault from
    // KeySetAside on), also later ones. Read-only, it throws StoreError when there is no key file or
    // no database to read (or the database is damaged: it cannot be moved aside).
    enum class Access { ReadWrite, ReadOnly };
    explicit SealedStore(const StoreSettings& settings, WarningHandler warn = {}, FaultHandler notice = {},
                         Access access = Access::ReadWrite);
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

    // Receives one line per dropped entry (its key name only) and per damaged database moved aside.
    // Defaults to standard error.
    void setWarningHandler(WarningHandler handler);

    // Called inside every write transaction, after the write and before the commit (tests stop a
    // writer there).
    void setBeforeCommitHookForTests(std::function<void()> hook);
    // Called at each step of making the key and the database ("key made", "key written", "key
    // linked", "database made", "database being written", "database linked", "database's journal
    // names removed"; tests kill a start there). Process-wide, empty outside tests.
    static void setStepHookForTests(std::function<void(const char* step)> hook);

    // A key name fit for a log line: control bytes and backslashes written as \xNN (key names carry
    // ids that come from the server).
    static std::string printableName(const std::string& name);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace platform::store
