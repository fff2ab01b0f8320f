#include "platform/store/SealedStore.h"

#include "platform/store/KeyFile.h"
#include "platform/store/StoreError.h"
#include "platform/store/TempFiles.h"
#include "platform/utils/DateNow.h"

#include <sodium.h>
#include <sqlite3.h>

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <set>
#include <utility>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform::store {

namespace {

constexpr std::size_t kNonceSize = crypto_aead_xchacha20poly1305_ietf_NPUBBYTES;
constexpr std::size_t kTagSize = crypto_aead_xchacha20poly1305_ietf_ABYTES;
static_assert(crypto_aead_xchacha20poly1305_ietf_KEYBYTES == KeyFile::kKeySize);

// What a seal is bound to besides the key: the table and the key name, so a sealed value is only
// valid in the row it was written to.
std::string associatedData(const char* table, const std::string& name) {
    std::string ad(table);
    ad += ':';
    ad += name;
    return ad;
}

void stderrWarning(const std::string& message) { std::fprintf(stderr, "[Store] %s\n", message.c_str()); }

// The database file as a whole does not read: it is no database, or its pages are damaged.
class DamagedDatabase : public StoreError {
public:
    explicit DamagedDatabase(int rc) : StoreError(std::string("the device store is damaged: ") + sqlite3_errstr(rc)) {}
};

bool isDamage(int rc) {
    rc &= 0xff;
    return rc == SQLITE_CORRUPT || rc == SQLITE_NOTADB;
}

// Why a call on `db` failed with `rc`: no room, no writing allowed, or something else. A failure
// of the system underneath says more through its error number.
// `error` is the system's error number the connection recorded with the failure (0: none).
StoreError::Reason reasonOf(int rc, int error) {
    switch (rc & 0xff) {
        case SQLITE_FULL: return StoreError::Reason::NoSpace;
        case SQLITE_READONLY:
        case SQLITE_PERM: return StoreError::Reason::ReadOnly;
        case SQLITE_IOERR:
        case SQLITE_CANTOPEN: return StoreError::reasonOf(error);
        default: return StoreError::Reason::Other;
    }
}

std::string reasonText(int rc, int error) {
    std::string text = sqlite3_errstr(rc);
    if (error && ((rc & 0xff) == SQLITE_IOERR || (rc & 0xff) == SQLITE_CANTOPEN))
        text += std::string(" (") + std::strerror(error) + ")";
    return text;
}

StoreError::Reason reasonOf(sqlite3* db, int rc) { return reasonOf(rc, db ? sqlite3_system_errno(db) : 0); }

// "20261217T123456Z" for a date in milliseconds since 1970 (UTC).
std::string utcStamp(double ms) {
    const std::time_t seconds = std::isfinite(ms) ? std::time_t(std::floor(ms / 1000.0)) : 0;
    std::tm parts{};
    gmtime_r(&seconds, &parts);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &parts);
    return text;
}

// `path` as the name of a database file in a URI ("file:" + this), its special characters escaped.
std::string uriPath(const std::string& path) {
    std::string out;
    for (unsigned char c : path) {
        if (std::isalnum(c) || c == '/' || c == '-' || c == '_' || c == '.' || c == '~') {
            out += static_cast<char>(c);
        } else {
            char buf[4];
            std::snprintf(buf, sizeof buf, "%%%02X", c);
            out += buf;
        }
    }
    return out;
}

// True when `path` is a file of zero bytes with no write-ahead log that holds anything beside it.
bool emptyFile(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_size != 0) return false;
    struct stat wal {};
    return ::stat((path + "-wal").c_str(), &wal) != 0 || wal.st_size == 0;
}

constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS entries(name TEXT PRIMARY KEY NOT NULL, sealed BLOB NOT NULL) WITHOUT ROWID;"
    "CREATE TABLE IF NOT EXISTS device(name TEXT PRIMARY KEY NOT NULL, sealed BLOB NOT NULL) WITHOUT ROWID;";

class Statement {
public:
    Statement() = default;
    Statement(sqlite3* db, const char* sql, std::string path) : db_(db), path_(std::move(path)) {
        if (sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &stmt_, nullptr) != SQLITE_OK) {
            const int rc = sqlite3_extended_errcode(db);
            if (isDamage(rc)) throw DamagedDatabase(rc);
            throw StoreError(std::string("the device store cannot prepare a statement: ") + sqlite3_errmsg(db),
                             reasonOf(db, rc), path_);
        }
    }
    ~Statement() { sqlite3_finalize(stmt_); }
    Statement(const Statement&) = delete;
    Statement(Statement&& o) noexcept { *this = std::move(o); }
    Statement& operator=(Statement&& o) noexcept {
        std::swap(stmt_, o.stmt_);
        std::swap(db_, o.db_);
        std::swap(path_, o.path_);
        return *this;
    }

    Statement& text(int index, const std::string& s) {
        sqlite3_bind_text(stmt_, index, s.data(), static_cast<int>(s.size()), SQLITE_TRANSIENT);
        return *this;
    }
    Statement& blob(int index, const std::vector<unsigned char>& b) {
        sqlite3_bind_blob(stmt_, index, b.data(), static_cast<int>(b.size()), SQLITE_TRANSIENT);
        return *this;
    }
    // Steps to the next row: true on a row, false after the last.
    bool next() {
        const int rc = sqlite3_step(stmt_);
        if (rc == SQLITE_ROW) return true;
        const int error = sqlite3_system_errno(db_);
        finish();
        if (rc != SQLITE_DONE) fail(rc, error);
        return false;
    }
    std::string columnText(int index) const {
        const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, index));
        return p ? std::string(p, static_cast<std::size_t>(sqlite3_column_bytes(stmt_, index))) : std::string();
    }
    std::vector<unsigned char> columnBlob(int index) const {
        const auto* p = static_cast<const unsigned char*>(sqlite3_column_blob(stmt_, index));
        return p ? std::vector<unsigned char>(p, p + sqlite3_column_bytes(stmt_, index)) : std::vector<unsigned char>();
    }
    // Runs a statement that returns no rows.
    void run() {
        int rc = sqlite3_step(stmt_);
        const int error = sqlite3_system_errno(db_);
        finish();
        if (rc != SQLITE_DONE) fail(rc, error);
    }
    // Runs a one-column query; the blob of its first row, or no value without a row.
    std::optional<std::vector<unsigned char>> queryBlob() {
        int rc = sqlite3_step(stmt_);
        if (rc == SQLITE_ROW) {
            auto* p = static_cast<const unsigned char*>(sqlite3_column_blob(stmt_, 0));
            std::vector<unsigned char> out(p, p + sqlite3_column_bytes(stmt_, 0));
            finish();
            return out;
        }
        const int error = sqlite3_system_errno(db_);
        finish();
        if (rc != SQLITE_DONE) fail(rc, error);
        return std::nullopt;
    }

private:
    void finish() {
        sqlite3_reset(stmt_);
        sqlite3_clear_bindings(stmt_);
    }
    [[noreturn]] void fail(int rc, int error) {
        if (isDamage(rc)) throw DamagedDatabase(rc);
        throw StoreError("the device store " + path_ + " failed: " + reasonText(rc, error), reasonOf(rc, error), path_);
    }
    sqlite3_stmt* stmt_ = nullptr;
    sqlite3* db_ = nullptr;
    std::string path_;
};

}  // namespace

struct SealedStore::Impl {
    std::string path;
    sqlite3* db = nullptr;
    KeyFile::Key key{};
    WarningHandler warn = stderrWarning;
    FaultHandler notice;
    std::function<void()> beforeCommit;
    bool readOnly = false;
    // Read-only: the entries that did not unseal (they cannot be dropped), or all of them when none
    // did (`sealedElsewhere`): they read as missing without a word each time.
    std::set<std::string> unreadable;
    bool sealedElsewhere = false;
    Statement begin, commit, rollback, put, get, del, clear, devicePut, deviceGet;

    ~Impl() {
        closeDb();
        sodium_memzero(key.data(), key.size());
    }

    void closeDb() {
        // Statements before the connection.
        begin = Statement();
        commit = Statement();
        rollback = Statement();
        put = Statement();
        get = Statement();
        del = Statement();
        clear = Statement();
        devicePut = Statement();
        deviceGet = Statement();
        sqlite3_close_v2(db);
        db = nullptr;
    }

    void exec(const char* sql) {
        char* err = nullptr;
        const int rc = sqlite3_exec(db, sql, nullptr, nullptr, &err);
        if (rc != SQLITE_OK) {
            std::string message = err ? err : sqlite3_errmsg(db);
            sqlite3_free(err);
            const int code = sqlite3_extended_errcode(db);
            if (isDamage(rc)) throw DamagedDatabase(rc);
            const int error = sqlite3_system_errno(db);
            if (error && ((code & 0xff) == SQLITE_IOERR || (code & 0xff) == SQLITE_CANTOPEN))
                message += std::string(" (") + std::strerror(error) + ")";
            throw StoreError("the device store " + path + " cannot be opened: " + message, reasonOf(db, code), path);
        }
    }

    void prepareStatements() {
        begin = Statement(db, "BEGIN IMMEDIATE", path);
        commit = Statement(db, "COMMIT", path);
        rollback = Statement(db, "ROLLBACK", path);
        put = Statement(db,
            "INSERT INTO entries(name, sealed) VALUES(?1, ?2) ON CONFLICT(name) DO UPDATE SET sealed = excluded.sealed", path);
        get = Statement(db, "SELECT sealed FROM entries WHERE name = ?1", path);
        del = Statement(db, "DELETE FROM entries WHERE name = ?1", path);
        clear = Statement(db, "DELETE FROM entries", path);
        devicePut = Statement(db,
            "INSERT INTO device(name, sealed) VALUES(?1, ?2) ON CONFLICT(name) DO UPDATE SET sealed = excluded.sealed", path);
        deviceGet = Statement(db, "SELECT sealed FROM device WHERE name = ?1", path);
    }

    // Opens the database for reading only: first as a reader beside any writer; where not even the
    // index of its write-ahead log can be made (a folder that cannot be written, a full device), as
    // a file that does not change while this session reads it (the log is read all the same).
    void openReadOnly() {
        for (const bool unchanging : {false, true}) {
            const std::string name = unchanging ? "file:" + uriPath(path) + "?immutable=1" : path;
            const int flags = SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX | (unchanging ? SQLITE_OPEN_URI : 0);
            const int rc = sqlite3_open_v2(name.c_str(), &db, flags, nullptr);
            try {
                if (rc != SQLITE_OK) {
                    if (isDamage(rc)) throw DamagedDatabase(rc);
                    throw StoreError("the device store " + path + " cannot be opened for reading: " +
                                         (db ? sqlite3_errmsg(db) : sqlite3_errstr(rc)),
                                     reasonOf(db, rc), path);
                }
                sqlite3_extended_result_codes(db, 1);
                sqlite3_busy_timeout(db, 5000);
                prepareStatements();   // reads the schema: the first read of the file
                return;
            } catch (const DamagedDatabase&) {
                closeDb();
                throw;
            } catch (const StoreError&) {
                closeDb();
                if (unchanging) throw;
            }
        }
    }

    // Makes the database with its tables under a temporary name beside `path` and links it into
    // place; a database another process linked first is taken as it is.
    void create() {
        std::string temp = path + ".new-XXXXXX";
        // Held (locked) until it is gone, so that no other start takes it for a leftover.
        const int fd = TempFiles::makeLocked(temp);
        if (fd < 0) {
            const int error = errno;
            throw StoreError("the device store " + path + " cannot be made: " + std::strerror(error),
                             StoreError::reasonOf(error), path);
        }
        TempFiles::reachStep("database made");
        const auto removeTemp = [&temp, fd] {
            for (const char* suffix : {"-wal", "-shm", "-journal"}) ::unlink((temp + suffix).c_str());
            TempFiles::reachStep("database's journal names removed");
            ::unlink(temp.c_str());
            ::close(fd);
        };
        const std::string target = path;
        try {
            path = temp;
            const int rc = sqlite3_open_v2(temp.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
            if (rc != SQLITE_OK)
                throw StoreError("the device store " + target + " cannot be made: " +
                                     (db ? sqlite3_errmsg(db) : sqlite3_errstr(rc)),
                                 reasonOf(db, rc), target);
            sqlite3_extended_result_codes(db, 1);
            exec("PRAGMA journal_mode=WAL");
            exec("PRAGMA synchronous=FULL");
            exec(kSchema);
            TempFiles::reachStep("database being written");
            // Closing the only connection writes the log into the file and removes it.
            if (sqlite3_close(db) != SQLITE_OK)
                throw StoreError("the device store " + target + " cannot be made: " + sqlite3_errmsg(db),
                                 reasonOf(db, sqlite3_extended_errcode(db)), target);
            db = nullptr;
        } catch (const StoreError& error) {
            closeDb();
            path = target;
            removeTemp();
            throw StoreError(error.what(), error.reason(), target);
        }
        path = target;
        // link() never replaces a file: where another process linked its database first, that one
        // is the store.
        const int linked = ::link(temp.c_str(), path.c_str());
        const int error = errno;
        TempFiles::reachStep("database linked");
        removeTemp();
        if (linked != 0 && error != EEXIST)
            throw StoreError("the device store " + path + " cannot be made: " + std::strerror(error),
                             StoreError::reasonOf(error), path);
    }

    void open() {
        if (readOnly) {
            openReadOnly();
            return;
        }
        int rc = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                                 nullptr);
        if (rc != SQLITE_OK) {
            std::string message = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
            if (isDamage(rc)) throw DamagedDatabase(rc);
            throw StoreError("the device store " + path + " cannot be opened: " + message, reasonOf(db, rc), path);
        }
        sqlite3_extended_result_codes(db, 1);
        sqlite3_busy_timeout(db, 5000);
        exec("PRAGMA journal_mode=WAL");
        exec("PRAGMA synchronous=FULL");
        exec(kSchema);
        prepareStatements();
    }

    // Moves the database and its journal files to a free name with `why` and the date; returns that
    // name.
    std::string moveAside(const char* why = "damaged") {
        namespace fs = std::filesystem;
        const std::string base = path + "." + why + "-" + utcStamp(platform::utils::dateNowMs());
        std::string aside = base;
        std::error_code ec;
        for (int n = 2; fs::exists(aside, ec) || fs::exists(aside + "-wal", ec); ++n) aside = base + "-" + std::to_string(n);
        for (const char* suffix : {"", "-wal", "-shm"}) {
            if (!fs::exists(path + suffix, ec)) continue;
            fs::rename(path + suffix, aside + suffix, ec);
            if (ec)
                throw StoreError("the device store " + path + " cannot be moved aside: " + ec.message(),
                                 StoreError::reasonOf(ec.value()), path);
        }
        return aside;
    }

    // Replaces a damaged database with an empty one, keeping the damaged file.
    void recover(const DamagedDatabase& damage) {
        closeDb();
        if (readOnly) throw StoreError(std::string(damage.what()) + " and cannot be moved aside", StoreError::Reason::Other, path);
        const std::string aside = moveAside();
        unreadable.clear();
        open();
        if (warn) warn(std::string(damage.what()) + "; moved it to " + aside + " and started an empty store");
        if (notice) notice(StoreFault{StoreFault::Kind::DatabaseSetAside, path, aside, damage.what()});
    }

    // Moves a key file that holds no key to a free name with the date, and the database sealed
    // under it beside it (its entries cannot be unsealed any more); returns the key's new name.
    std::string setKeyAside(const std::string& keyPath) {
        namespace fs = std::filesystem;
        const std::string base = keyPath + ".damaged-" + utcStamp(platform::utils::dateNowMs());
        std::string aside = base;
        std::error_code ec;
        for (int n = 2; fs::exists(fs::symlink_status(aside, ec)); ++n) aside = base + "-" + std::to_string(n);
        fs::rename(keyPath, aside, ec);
        if (ec)
            throw StoreError("the store key file " + keyPath + " cannot be moved aside: " + ec.message(),
                             StoreError::reasonOf(ec.value()), keyPath);
        if (fs::exists(path, ec)) moveAside("old-key");
        return aside;
    }

    // Reads every row once (see the header): a database none of whose rows unseal is kept aside as
    // sealed under another key (`keyMade`: the key file was missing and a new key made), rows that
    // do not unseal among others are dropped.
    void verify(bool keyMade) {
        std::vector<std::string> bad;   // entry names
        bool badDevice = false;
        int good = 0;
        for (const char* table : {"device", "entries"}) {
            const bool entries = std::strcmp(table, "entries") == 0;
            Statement all(db, entries ? "SELECT name, sealed FROM entries" : "SELECT name, sealed FROM device", path);
            while (all.next()) {
                const std::string name = all.columnText(0);
                if (unseal(associatedData(entries ? "entry" : "device", name), all.columnBlob(1))) ++good;
                else if (entries) bad.push_back(name);
                else badDevice = true;
            }
        }
        if (bad.empty() && !badDevice) return;
        // One row alone that does not unseal says nothing of the key: it is dropped as damaged.
        if (good == 0 && (keyMade || bad.size() + (badDevice ? 1 : 0) >= 2)) {
            const std::string why = keyMade ? "the store key file was missing" : "no entry unseals under the store key";
            std::string kept = path;
            if (readOnly) {
                sealedElsewhere = true;
            } else {
                closeDb();
                kept = moveAside(keyMade ? "old-key" : "other-key");
                open();
            }
            if (warn)
                warn("the device store " + path + " was sealed under another key (" + why + "); " +
                     (readOnly ? std::string("it reads as empty") : "moved it to " + kept + " and started an empty store"));
            if (notice)
                notice(StoreFault{keyMade ? StoreFault::Kind::KeyMissing : StoreFault::Kind::KeyMismatch, path, kept, why});
            return;
        }
        for (const auto& name : bad) {
            if (readOnly) {
                unreadable.insert(name);
            } else {
                try {
                    transaction([&] { del.text(1, name).run(); });
                } catch (const StoreError&) {
                    unreadable.insert(name);
                }
            }
            if (warn) warn("dropped an entry that does not unseal: " + printableName(name));
        }
        if (!bad.empty() && notice)
            notice(StoreFault{StoreFault::Kind::EntriesDropped, path, {},
                              std::to_string(bad.size()) + " entries do not unseal"});
    }

    // Runs `op`; when the database turns out damaged, replaces it and runs `op` once more.
    template <class F>
    auto guarded(F&& op) -> decltype(op()) {
        try {
            return op();
        } catch (const DamagedDatabase& damage) {
            recover(damage);
        }
        return op();
    }

    // Runs `write` as one committed transaction; rolls back and rethrows on any failure.
    template <class F>
    void transaction(F&& write) {
        begin.run();
        try {
            write();
            if (beforeCommit) beforeCommit();
            commit.run();
        } catch (...) {
            if (!sqlite3_get_autocommit(db)) {
                try { rollback.run(); } catch (...) {}
            }
            throw;
        }
    }

    std::vector<unsigned char> seal(const std::string& ad, const unsigned char* data, std::size_t size) const {
        std::vector<unsigned char> out(kNonceSize + size + kTagSize);
        randombytes_buf(out.data(), kNonceSize);
        unsigned long long written = 0;
        crypto_aead_xchacha20poly1305_ietf_encrypt(
            out.data() + kNonceSize, &written, data, size,
            reinterpret_cast<const unsigned char*>(ad.data()), ad.size(), nullptr, out.data(), key.data());
        out.resize(kNonceSize + written);
        return out;
    }

    std::optional<Bytes> unseal(const std::string& ad, const std::vector<unsigned char>& sealed) const {
        if (sealed.size() < kNonceSize + kTagSize) return std::nullopt;
        Bytes out(sealed.size() - kNonceSize - kTagSize);
        unsigned long long written = 0;
        if (crypto_aead_xchacha20poly1305_ietf_decrypt(
                out.data(), &written, nullptr, sealed.data() + kNonceSize, sealed.size() - kNonceSize,
                reinterpret_cast<const unsigned char*>(ad.data()), ad.size(), sealed.data(), key.data()) != 0)
            return std::nullopt;
        out.resize(written);
        return out;
    }
};

SealedStore::SealedStore(const StoreSettings& settings, WarningHandler warn, FaultHandler notice, Access access)
    : impl_(std::make_unique<Impl>()) {
    if (warn) impl_->warn = std::move(warn);
    impl_->notice = std::move(notice);
    impl_->path = settings.databasePath();
    impl_->readOnly = access == Access::ReadOnly;
    if (impl_->readOnly) {
        impl_->key = KeyFile::load(settings.keyPath());
        try {
            impl_->open();
            impl_->verify(false);
        } catch (const DamagedDatabase& damage) {
            impl_->recover(damage);   // throws: nothing can be moved aside
        }
        return;
    }
    bool keyMade = false;
    try {
        impl_->key = KeyFile::loadOrCreate(settings.keyPath(), &keyMade);
    } catch (const DamagedKeyFile& damage) {
        // The entries sealed under the lost key are gone with it: the key and its database are kept
        // under other names and the store starts empty under a new key.
        const std::string aside = impl_->setKeyAside(settings.keyPath());
        impl_->key = KeyFile::loadOrCreate(settings.keyPath());
        if (impl_->warn) impl_->warn(std::string(damage.what()) + "; moved it to " + aside + " and made a new key");
        if (impl_->notice) impl_->notice(StoreFault{StoreFault::Kind::KeySetAside, settings.keyPath(), aside, damage.what()});
    }

    std::error_code ec;
    const std::filesystem::path dataDir(settings.dataDir);
    if (!std::filesystem::is_directory(dataDir, ec)) {
        std::filesystem::create_directories(dataDir, ec);
        if (ec)
            throw StoreError("cannot create the store directory " + settings.dataDir + ": " + ec.message(),
                             StoreError::reasonOf(ec.value()), settings.dataDir);
        std::filesystem::permissions(dataDir, std::filesystem::perms::owner_all, ec);
    }

    // A database file of zero bytes: whatever wrote it lost what it held (a database this store
    // makes is never seen half made).
    // What a start killed while making the database left beside it.
    TempFiles::removeLeftovers(impl_->path + ".new-", {"", "-wal", "-shm", "-journal"});
    bool existed = std::filesystem::exists(impl_->path, ec);
    if (!existed && !ec) {
        impl_->create();
        existed = true;
    }
    const bool empty = emptyFile(impl_->path);
    try {
        impl_->open();
        impl_->verify(keyMade);
    } catch (const DamagedDatabase& damage) {
        impl_->recover(damage);
    } catch (const StoreError&) {
        // A database this attempt made and could not fill (a full device) is not left behind empty,
        // or the next start would take it for one that lost what it held.
        impl_->closeDb();
        if (!existed)
            for (const char* suffix : {"", "-wal", "-shm"})
                if (std::filesystem::file_size(impl_->path + suffix, ec) == 0 && !ec) std::filesystem::remove(impl_->path + suffix, ec);
        throw;
    }
    if (empty) {
        if (impl_->warn) impl_->warn("the device store " + impl_->path + " was an empty file; started an empty store in it");
        if (impl_->notice)
            impl_->notice(StoreFault{StoreFault::Kind::DatabaseEmpty, impl_->path, {}, "the database file was empty"});
    }
}

SealedStore::~SealedStore() = default;

void SealedStore::setItem(const std::string& name, const Bytes& bytes) {
    auto sealed = impl_->seal(associatedData("entry", name), bytes.data(), bytes.size());
    impl_->guarded([&] { impl_->transaction([&] { impl_->put.text(1, name).blob(2, sealed).run(); }); });
    impl_->unreadable.erase(name);
}

std::optional<SealedStore::Bytes> SealedStore::getItem(const std::string& name) {
    if (impl_->sealedElsewhere || impl_->unreadable.count(name)) return std::nullopt;
    auto sealed = impl_->guarded([&] { return impl_->get.text(1, name).queryBlob(); });
    if (!sealed) return std::nullopt;
    if (auto plain = impl_->unseal(associatedData("entry", name), *sealed)) return plain;
    // Damaged or moved: drop it so it is not met again.
    try {
        impl_->transaction([&] { impl_->del.text(1, name).run(); });
    } catch (const StoreError&) {
    }
    if (impl_->warn) impl_->warn("dropped an entry that does not unseal: " + printableName(name));
    return std::nullopt;
}

void SealedStore::removeItem(const std::string& name) {
    impl_->guarded([&] { impl_->transaction([&] { impl_->del.text(1, name).run(); }); });
    impl_->unreadable.erase(name);
}

void SealedStore::reset() {
    impl_->guarded([&] { impl_->transaction([&] { impl_->clear.run(); }); });
    impl_->unreadable.clear();
}

std::string SealedStore::installId() {
    static const std::string kName = "install_id";
    const std::string ad = associatedData("device", kName);
    if (auto sealed = impl_->guarded([&] { return impl_->deviceGet.text(1, kName).queryBlob(); })) {
        auto plain = impl_->unseal(ad, *sealed);
        if (plain && plain->size() == 32) return std::string(plain->begin(), plain->end());
        if (impl_->warn) impl_->warn("dropped an unreadable install id");
    }
    unsigned char raw[16];
    randombytes_buf(raw, sizeof raw);
    char hex[2 * sizeof raw + 1];
    sodium_bin2hex(hex, sizeof hex, raw, sizeof raw);
    const std::string id(hex, 2 * sizeof raw);
    auto sealed = impl_->seal(ad, reinterpret_cast<const unsigned char*>(id.data()), id.size());
    impl_->guarded([&] { impl_->transaction([&] { impl_->devicePut.text(1, kName).blob(2, sealed).run(); }); });
    return id;
}

void SealedStore::setWarningHandler(WarningHandler handler) { impl_->warn = std::move(handler); }

void SealedStore::setBeforeCommitHookForTests(std::function<void()> hook) { impl_->beforeCommit = std::move(hook); }

void SealedStore::setStepHookForTests(std::function<void(const char* step)> hook) {
    TempFiles::setStepHookForTests(std::move(hook));
}

std::string SealedStore::printableName(const std::string& name) {
    std::string out;
    for (unsigned char c : name) {
        if (c < 0x20 || c == 0x7f || c == '\\') {
            char buf[5];
            std::snprintf(buf, sizeof buf, "\\x%02x", c);
            out += buf;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

}  // namespace platform::store
