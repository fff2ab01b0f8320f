#include "platform/store/SealedStore.h"

#include "platform/store/StoreError.h"
#include "platform/store/TestStoreDir.h"
#include "platform/utils/DateNow.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstring>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>

using platform::store::SealedStore;
using platform::store::StoreError;
using platform::store::StoreSettings;

namespace {

SealedStore::Bytes bytesOf(const std::string& s) { return SealedStore::Bytes(s.begin(), s.end()); }

std::string fileContents(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

class SealedStoreTest : public ::testing::Test {
protected:
    testing_store::TestStoreDir dir;
    StoreSettings settings = StoreSettings::inDirectory(dir.path());
    std::vector<std::string> warnings;

    std::unique_ptr<SealedStore> openStore() {
        return std::make_unique<SealedStore>(settings, [this](const std::string& m) { warnings.push_back(m); });
    }

    // Direct access to the database file, as an attacker or a damaged disk would change it.
    struct RawDb {
        sqlite3* db = nullptr;
        explicit RawDb(const std::string& path) { sqlite3_open(path.c_str(), &db); }
        ~RawDb() { sqlite3_close(db); }
        std::vector<unsigned char> sealed(const std::string& name) {
            sqlite3_stmt* st = nullptr;
            sqlite3_prepare_v2(db, "SELECT sealed FROM entries WHERE name = ?1", -1, &st, nullptr);
            sqlite3_bind_text(st, 1, name.c_str(), -1, SQLITE_TRANSIENT);
            std::vector<unsigned char> out;
            if (sqlite3_step(st) == SQLITE_ROW) {
                auto* p = static_cast<const unsigned char*>(sqlite3_column_blob(st, 0));
                out.assign(p, p + sqlite3_column_bytes(st, 0));
            }
            sqlite3_finalize(st);
            return out;
        }
        void setSealed(const std::string& name, const std::vector<unsigned char>& blob) {
            sqlite3_stmt* st = nullptr;
            sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO entries(name, sealed) VALUES(?1, ?2)", -1, &st, nullptr);
            sqlite3_bind_text(st, 1, name.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_blob(st, 2, blob.data(), static_cast<int>(blob.size()), SQLITE_TRANSIENT);
            EXPECT_EQ(sqlite3_step(st), SQLITE_DONE);
            sqlite3_finalize(st);
        }
        int rows() {
            sqlite3_stmt* st = nullptr;
            sqlite3_prepare_v2(db, "SELECT count(*) FROM entries", -1, &st, nullptr);
            sqlite3_step(st);
            int n = sqlite3_column_int(st, 0);
            sqlite3_finalize(st);
            return n;
        }
    };
};

TEST_F(SealedStoreTest, ValuesRoundTripAndTheLastWriteWins) {
    auto store = openStore();
    std::string big(1 << 20, '\0');
    for (std::size_t i = 0; i < big.size(); ++i) big[i] = static_cast<char>(i * 31 + 7);
    const struct { std::string name, value; } cases[] = {
        {"empty", ""},
        {"ascii", "hello"},
        {"utf8", "\xe5\x90\x8d\xe5\xad\x97 \xc3\xa9"},
        {"zeros", std::string("\0a\0b\0", 5)},
        {"big", big},
        {"", "the empty name is a name too"},
        {"x'); DROP TABLE entries; --", "quoted"},
    };
    for (const auto& c : cases) store->setItem(c.name, bytesOf(c.value));
    for (const auto& c : cases) {
        auto got = store->getItem(c.name);
        ASSERT_TRUE(got.has_value()) << c.name;
        EXPECT_EQ(*got, bytesOf(c.value)) << c.name;
    }
    store->setItem("ascii", bytesOf("second"));
    EXPECT_EQ(store->getItem("ascii"), bytesOf("second"));
    EXPECT_FALSE(store->getItem("never written").has_value());
    EXPECT_TRUE(warnings.empty());
}

TEST_F(SealedStoreTest, RemoveAndResetDeleteEntriesButKeepTheInstallId) {
    auto store = openStore();
    store->setItem("a", bytesOf("1"));
    store->setItem("b", bytesOf("2"));
    const std::string id = store->installId();
    store->removeItem("a");
    store->removeItem("not there");
    EXPECT_FALSE(store->getItem("a").has_value());
    EXPECT_EQ(store->getItem("b"), bytesOf("2"));
    store->reset();
    EXPECT_FALSE(store->getItem("b").has_value());
    EXPECT_EQ(RawDb(settings.databasePath()).rows(), 0);
    EXPECT_EQ(store->installId(), id);
}

TEST_F(SealedStoreTest, InstallIdIsRandomHexMadeOnceAndKept) {
    std::string id;
    {
        auto store = openStore();
        id = store->installId();
        EXPECT_EQ(store->installId(), id);
    }
    ASSERT_EQ(id.size(), 32u);
    EXPECT_EQ(id.find_first_not_of("0123456789abcdef"), std::string::npos);
    EXPECT_EQ(openStore()->installId(), id);

    testing_store::TestStoreDir other;
    SealedStore elsewhere(StoreSettings::inDirectory(other.path()));
    EXPECT_NE(elsewhere.installId(), id);
}

TEST_F(SealedStoreTest, KeyFileIsPrivateAndValuesAreNotStoredInClear) {
    const std::string secret = "my-own-account-credential-0123456789";
    {
        auto store = openStore();
        store->setItem("$_key_pelvan_qzav_$_pelvan_pw", bytesOf(secret));
        (void)store->installId();
    }
    struct stat st {};
    ASSERT_EQ(::stat(settings.keyPath().c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0600u);
    EXPECT_EQ(st.st_size, 32);
    for (const char* suffix : {"", "-wal"}) {
        const std::string raw = fileContents(settings.databasePath() + suffix);
        EXPECT_EQ(raw.find(secret), std::string::npos) << suffix;
    }
    // The key is made once and then read back, not replaced.
    const std::string key = fileContents(settings.keyPath());
    EXPECT_EQ(openStore()->getItem("$_key_pelvan_qzav_$_pelvan_pw"), bytesOf(secret));
    EXPECT_EQ(fileContents(settings.keyPath()), key);
}

TEST_F(SealedStoreTest, NewKeyDirectoriesArePrivate) {
    settings.configDir = dir.path() + "/config/zav-varanta";
    settings.dataDir = dir.path() + "/data/zav-varanta";
    openStore()->setItem("a", bytesOf("1"));
    for (const std::string& d : {settings.configDir, settings.dataDir}) {
        struct stat st {};
        ASSERT_EQ(::stat(d.c_str(), &st), 0) << d;
        EXPECT_EQ(st.st_mode & 0077, 0u) << d;
    }
}

TEST_F(SealedStoreTest, FlippedCiphertextByteReadsAsMissingAndIsDropped) {
    openStore()->setItem("uid_1001", bytesOf("private value"));
    openStore()->setItem("other", bytesOf("kept"));
    {
        RawDb raw(settings.databasePath());
        auto blob = raw.sealed("uid_1001");
        ASSERT_GT(blob.size(), 40u);
        blob[blob.size() / 2] ^= 0x01;
        raw.setSealed("uid_1001", blob);
    }
    auto store = openStore();
    EXPECT_FALSE(store->getItem("uid_1001").has_value());
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("uid_1001"), std::string::npos);
    EXPECT_EQ(warnings[0].find("private"), std::string::npos);
    EXPECT_TRUE(RawDb(settings.databasePath()).sealed("uid_1001").empty()) << "the damaged row is deleted";
    EXPECT_EQ(store->getItem("other"), bytesOf("kept"));
}

TEST_F(SealedStoreTest, ValueMovedToAnotherKeysRowReadsAsMissing) {
    {
        auto store = openStore();
        store->setItem("$_key_pelvan_qzav_$_pelvan_pw", bytesOf("credential"));
        store->setItem("$_key_pelvan_qzav_Language", bytesOf("en"));
    }
    {
        RawDb raw(settings.databasePath());
        raw.setSealed("$_key_pelvan_qzav_Language", raw.sealed("$_key_pelvan_qzav_$_pelvan_pw"));
        raw.setSealed("short", {1, 2, 3});
    }
    auto store = openStore();
    EXPECT_FALSE(store->getItem("$_key_pelvan_qzav_Language").has_value());
    EXPECT_FALSE(store->getItem("short").has_value());
    EXPECT_EQ(store->getItem("$_key_pelvan_qzav_$_pelvan_pw"), bytesOf("credential"));
    EXPECT_EQ(warnings.size(), 2u);
}

TEST_F(SealedStoreTest, LoggedKeyNamesHaveControlBytesEscaped) {
    openStore()->setItem("bad\nname", bytesOf("v"));
    RawDb(settings.databasePath()).setSealed("bad\nname", std::vector<unsigned char>(50, 0));
    EXPECT_FALSE(openStore()->getItem("bad\nname").has_value());
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_EQ(warnings[0].find('\n'), std::string::npos);
    EXPECT_NE(warnings[0].find("bad\\x0aname"), std::string::npos);
}

TEST_F(SealedStoreTest, EntriesSealedUnderAnotherKeyReadAsMissing) {
    openStore()->setItem("a", bytesOf("1"));
    std::filesystem::remove(settings.keyPath());
    auto store = openStore();   // makes a new key
    EXPECT_FALSE(store->getItem("a").has_value());
    store->setItem("a", bytesOf("2"));
    EXPECT_EQ(store->getItem("a"), bytesOf("2"));
}

// A key file that holds no key (empty, short, too long, a folder) is kept as it was under a dated
// name, with the database sealed under it beside it, and the store starts empty under a new key;
// the fault handler hears of it once, with the name the old key is kept under.
TEST_F(SealedStoreTest, AKeyFileThatHoldsNoKeyIsSetAsideWithItsDatabaseAndANewKeyMade) {
    platform::utils::setDateSourceForTests([] { return 1766000000000.0; });
    const std::string keyAside = settings.keyPath() + ".damaged-20251217T193320Z";
    const std::string dbAside = settings.databasePath() + ".old-key-20251217T193320Z";
    struct Case {
        const char* what;
        std::function<void(const std::string&)> spoil;
        std::string kept;   // the old key file's bytes ("" for the folder)
    };
    const std::vector<Case> cases = {
        {"empty", [](const std::string& p) { std::ofstream(p, std::ios::binary | std::ios::trunc); }, ""},
        {"short", [](const std::string& p) { std::ofstream(p, std::ios::binary | std::ios::trunc) << "short"; }, "short"},
        {"too long", [](const std::string& p) { std::ofstream(p, std::ios::binary | std::ios::trunc) << std::string(33, 'k'); },
         std::string(33, 'k')},
        {"a folder", [](const std::string& p) { std::filesystem::create_directory(p); }, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        openStore()->setItem("a", bytesOf("1"));
        const std::string oldDb = fileContents(settings.databasePath());
        std::filesystem::remove(settings.keyPath());
        c.spoil(settings.keyPath());
        std::vector<platform::store::StoreFault> faults;
        auto store = std::make_unique<SealedStore>(
            settings, [this](const std::string& m) { warnings.push_back(m); },
            [&](const platform::store::StoreFault& f) { faults.push_back(f); });
        ASSERT_EQ(faults.size(), 1u);
        EXPECT_EQ(faults[0].kind, platform::store::StoreFault::Kind::KeySetAside);
        EXPECT_EQ(faults[0].keptAs, keyAside);
        if (std::filesystem::is_directory(keyAside)) EXPECT_EQ(c.kept, "");
        else EXPECT_EQ(fileContents(keyAside), c.kept);
        EXPECT_EQ(fileContents(dbAside), oldDb) << "the database sealed under the old key is kept beside it";
        EXPECT_EQ(fileContents(settings.keyPath()).size(), 32u);
        EXPECT_FALSE(store->getItem("a").has_value());
        store->setItem("b", bytesOf("2"));
        store.reset();
        EXPECT_EQ(openStore()->getItem("b"), bytesOf("2")) << "the new key is kept";
        std::filesystem::remove_all(keyAside);
        std::filesystem::remove(dbAside);
    }
    platform::utils::setDateSourceForTests(nullptr);
}

// A database that does not read as a whole is kept under a dated name and an empty store takes its
// place, whether the damage shows at opening or at the first read of a damaged page.
struct DamageCase {
    const char* name;
    bool headerKept;   // false: the whole file is junk; true: only the pages after the first
};

void PrintTo(const DamageCase& c, std::ostream* os) { *os << c.name; }

class DamagedDatabaseTest : public SealedStoreTest, public ::testing::WithParamInterface<DamageCase> {
protected:
    void SetUp() override { platform::utils::setDateSourceForTests([] { return 1766000000000.0; }); }
    void TearDown() override { platform::utils::setDateSourceForTests(nullptr); }

    // Writes a store with entries, then damages its file as the case says; returns the damaged bytes.
    std::string damage() {
        {
            auto store = openStore();
            for (int i = 0; i < 30; ++i) store->setItem("entry_" + std::to_string(i), bytesOf(std::string(700, 'v')));
            (void)store->installId();
        }
        std::string bytes = fileContents(settings.databasePath());
        EXPECT_GT(bytes.size(), 3 * 4096u);
        const std::size_t from = GetParam().headerKept ? 4096 : 0;
        for (std::size_t i = from; i < bytes.size(); ++i) bytes[i] = static_cast<char>(0xA5 ^ (i * 7));
        std::ofstream(settings.databasePath(), std::ios::binary | std::ios::trunc) << bytes;
        warnings.clear();
        return bytes;
    }
};

TEST_P(DamagedDatabaseTest, IsMovedAsideOnceAndAnEmptyStoreStarts) {
    const std::string damaged = damage();
    const std::string aside = settings.databasePath() + ".damaged-20251217T193320Z";
    auto store = openStore();
    EXPECT_FALSE(store->getItem("entry_5").has_value());
    store->setItem("fresh", bytesOf("1"));
    EXPECT_EQ(store->getItem("fresh"), bytesOf("1"));
    EXPECT_FALSE(store->getItem("entry_6").has_value());
    EXPECT_EQ(store->installId().size(), 32u);

    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("damaged"), std::string::npos);
    EXPECT_NE(warnings[0].find(aside), std::string::npos);
    EXPECT_EQ(fileContents(aside), damaged) << "the damaged file is kept as it was";
    store.reset();
    EXPECT_EQ(openStore()->getItem("fresh"), bytesOf("1"));
    EXPECT_EQ(warnings.size(), 1u);
}

TEST_P(DamagedDatabaseTest, ASecondDamageTheSameSecondKeepsTheFirstCopy) {
    const std::string first = damage();
    openStore()->setItem("x", bytesOf("1"));
    const std::string second = damage();
    openStore()->setItem("x", bytesOf("2"));
    const std::string aside = settings.databasePath() + ".damaged-20251217T193320Z";
    EXPECT_EQ(fileContents(aside), first);
    EXPECT_EQ(fileContents(aside + "-2"), second);
    EXPECT_EQ(openStore()->getItem("x"), bytesOf("2"));
}

INSTANTIATE_TEST_SUITE_P(Damage, DamagedDatabaseTest,
                         ::testing::Values(DamageCase{"WholeFileJunk", false}, DamageCase{"PagesAfterTheHeader", true}),
                         [](const ::testing::TestParamInfo<DamageCase>& info) { return std::string(info.param.name); });

}  // namespace

// A first start killed at each step of making its store leaves what that step had made (the key or
// the database under a temporary name, the database's journal files beside it, a temporary name
// still linked to a file in place): the next start removes every such file and works. A temporary
// file that another start still holds, and names that are no temporary ones, stay.
TEST_F(SealedStoreTest, TheNextStartRemovesWhatAStartKilledWhileMakingTheStoreLeft) {
    namespace fs = std::filesystem;
    const std::string key = settings.keyPath(), db = settings.databasePath();
    struct Left {
        const char* name;      // after the key's or the database's path
        bool ofDb;             // beside the database, else beside the key
        const char* contents;  // or null: a hard link to the file in place
    };
    struct Kill {
        const char* step;
        bool keyInPlace, dbInPlace;
        std::vector<Left> left;
    };
    const std::string key32(32, 'k');
    const Kill kills[] = {
        {"the key's temporary file made", false, false, {{".Ab12Cd", false, ""}}},
        {"the key written, not yet linked", false, false, {{".Ab12Cd", false, key32.c_str()}}},
        {"the key linked, its temporary name not yet removed", true, false, {{".Ab12Cd", false, nullptr}}},
        {"the database's temporary file made", true, false, {{".new-Xy34Zw", true, ""}}},
        {"the database being written", true, false,
         {{".new-Xy34Zw", true, "SQLite format 3"}, {".new-Xy34Zw-wal", true, "log"}, {".new-Xy34Zw-shm", true, "index"}}},
        {"the database being written with a journal", true, false,
         {{".new-Xy34Zw", true, "SQLite format 3"}, {".new-Xy34Zw-journal", true, "journal"}}},
        {"the database linked, its temporary names not yet removed", true, true,
         {{".new-Xy34Zw", true, nullptr}, {".new-Xy34Zw-wal", true, ""}}},
        {"the temporary name removed, the journal files beside it not", true, true,
         {{".new-Xy34Zw-shm", true, "index"}, {".new-Xy34Zw-journal", true, ""}}},
    };
    // Names beside the store that are no temporary files of it.
    const std::vector<std::string> others = {key + ".damaged-20260301T120000Z", db + ".new-toolongname", db + ".backup"};
    const auto write = [](const std::string& path, const std::string& contents) { std::ofstream(path) << contents; };
    const auto temporaries = [&] {
        std::vector<std::string> found;
        for (const std::string& folder : {fs::path(key).parent_path().string(), fs::path(db).parent_path().string()})
            for (const auto& entry : fs::directory_iterator(folder)) {
                const std::string name = entry.path().string();
                if (name != key && name != db && name != db + "-wal" && name != db + "-shm" &&
                    std::find(others.begin(), others.end(), name) == others.end())
                    found.push_back(name);
            }
        std::sort(found.begin(), found.end());
        found.erase(std::unique(found.begin(), found.end()), found.end());
        return found;
    };
    for (const Kill& kill : kills) {
        SCOPED_TRACE(kill.step);
        // What the killed first start had made.
        for (const std::string& folder : {fs::path(key).parent_path().string(), fs::path(db).parent_path().string()})
            fs::remove_all(folder);
        openStore().reset();   // a whole store to take the files in place from
        if (!kill.dbInPlace)
            for (const char* suffix : {"", "-wal", "-shm"}) fs::remove(db + suffix);
        if (!kill.keyInPlace) fs::remove(key);
        for (const Left& left : kill.left) {
            const std::string beside = left.ofDb ? db : key;
            const std::string path = beside + left.name;
            if (left.contents) write(path, left.contents);
            else fs::create_hard_link(beside, path);
        }
        for (const std::string& other : others) write(other, "kept");
        ASSERT_FALSE(temporaries().empty());

        auto store = openStore();
        EXPECT_EQ(temporaries(), std::vector<std::string>{}) << "no temporary file left";
        store->setItem("k", bytesOf("v"));
        EXPECT_EQ(store->getItem("k"), bytesOf("v"));
        for (const std::string& other : others) EXPECT_TRUE(fs::exists(other)) << other;
    }

    // A start still making its database holds its temporary file: it stays.
    const std::string held = db + ".new-Lock01";
    write(held, "");
    const int fd = ::open(held.c_str(), O_RDONLY);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::flock(fd, LOCK_EX), 0);
    openStore().reset();
    EXPECT_TRUE(fs::exists(held)) << "held by the start making it";
    ::close(fd);
    openStore().reset();
    EXPECT_FALSE(fs::exists(held)) << "left over once no start holds it";
}

// A first start really killed (SIGKILL, in a child process) at each step of making its key and its
// database: the next start in the same folders leaves no temporary file and works.
TEST_F(SealedStoreTest, TheNextStartRemovesWhatAStartKilledAtEachStepOfMakingTheStoreLeft) {
    namespace fs = std::filesystem;
    const std::string key = settings.keyPath(), db = settings.databasePath();
    const auto inPlace = [&](const std::string& name) {
        return name == key || name == db || name == db + "-wal" || name == db + "-shm";
    };
    const auto temporaries = [&] {
        std::vector<std::string> found;
        for (const std::string& folder : {fs::path(key).parent_path().string(), fs::path(db).parent_path().string()})
            if (fs::is_directory(folder))
                for (const auto& entry : fs::directory_iterator(folder))
                    if (!inPlace(entry.path().string())) found.push_back(entry.path().string());
        std::sort(found.begin(), found.end());
        found.erase(std::unique(found.begin(), found.end()), found.end());
        return found;
    };
    for (const char* step : {"key made", "key written", "key linked", "database made", "database being written",
                             "database linked", "database's journal names removed"}) {
        SCOPED_TRACE(step);
        for (const std::string& folder : {fs::path(key).parent_path().string(), fs::path(db).parent_path().string()})
            fs::remove_all(folder);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // Only the store's own work here, then the kill.
            SealedStore::setStepHookForTests([step](const char* reached) {
                if (std::strcmp(reached, step) == 0) std::raise(SIGKILL);
            });
            try {
                SealedStore store(settings, [](const std::string&) {});
            } catch (...) {
                ::_exit(2);
            }
            ::_exit(0);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the start reached the step and was killed";
        ASSERT_FALSE(temporaries().empty()) << "the killed start left its temporary file";

        auto store = openStore();
        EXPECT_EQ(temporaries(), std::vector<std::string>{}) << "no temporary file left";
        store->setItem("k", bytesOf("v"));
        EXPECT_EQ(store->getItem("k"), bytesOf("v"));
        store.reset();
        EXPECT_EQ(openStore()->getItem("k"), bytesOf("v")) << "kept for the start after";
    }
}
