#include "platform/store/EncryptedLocalStore.h"

#include "platform/store/FullFolder.h"
#include "platform/store/ReadOnlyFolder.h"
#include "platform/store/SealedEntry.h"
#include "platform/store/TestStoreDir.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

using platform::store::EncryptedLocalStore;
using platform::store::StoreFault;
using platform::store::StoreSettings;

namespace {

TEST(EncryptedLocalStoreTest, OpensLazilyWhereConfiguredAndReopensAfterReconfiguring) {
    testing_store::TestStoreDir a, b;
    EncryptedLocalStore::configure(StoreSettings::inDirectory(a.path()));
    EncryptedLocalStore::setItem("k", {1, 2, 3});
    EXPECT_TRUE(std::filesystem::exists(a.path() + "/store.db"));

    EncryptedLocalStore::configure(StoreSettings::inDirectory(b.path()));
    EXPECT_FALSE(EncryptedLocalStore::getItem("k").has_value());

    EncryptedLocalStore::configure(StoreSettings::inDirectory(a.path()));
    EXPECT_EQ(EncryptedLocalStore::getItem("k"), (EncryptedLocalStore::Bytes{1, 2, 3}));
    EncryptedLocalStore::reset();
    EXPECT_FALSE(EncryptedLocalStore::getItem("k").has_value());
    EncryptedLocalStore::resetForTests();
}

// The client can always start again on a device whose store database is damaged: it is moved aside
// once and the store works empty from then on.
TEST(EncryptedLocalStoreTest, ADamagedDatabaseIsMovedAsideAndTheStoreKeepsWorking) {
    testing_store::TestStoreDir dir;
    EncryptedLocalStore::configure(StoreSettings::inDirectory(dir.path()));
    EncryptedLocalStore::setItem("k", {1});
    EncryptedLocalStore::close();
    std::ofstream(dir.path() + "/store.db", std::ios::binary | std::ios::trunc) << std::string(8192, 'x');

    std::vector<std::string> warnings;
    EncryptedLocalStore::setWarningHandler([&](const std::string& m) { warnings.push_back(m); });
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(EncryptedLocalStore::getItem("k").has_value());
        EncryptedLocalStore::setItem("n", {std::uint8_t(i)});
        EXPECT_EQ(EncryptedLocalStore::getItem("n"), (EncryptedLocalStore::Bytes{std::uint8_t(i)}));
    }
    EXPECT_EQ(EncryptedLocalStore::installId().size(), 32u);
    EXPECT_EQ(warnings.size(), 1u);
    int kept = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
        if (entry.path().filename().string().rfind("store.db.damaged-", 0) == 0) ++kept;
    EXPECT_EQ(kept, 1);
    EncryptedLocalStore::resetForTests();
}

TEST(EncryptedLocalStoreTest, DefaultsFollowTheUserDirectories) {
    const auto saved = [](const char* n) { const char* v = std::getenv(n); return v ? std::optional<std::string>(v) : std::nullopt; };
    const auto home = saved("HOME"), data = saved("XDG_DATA_HOME"), config = saved("XDG_CONFIG_HOME");

    ::setenv("HOME", "/home/player", 1);
    ::setenv("XDG_DATA_HOME", "/srv/data", 1);
    ::setenv("XDG_CONFIG_HOME", "relative/is/ignored", 1);
    auto s = StoreSettings::defaults();
    EXPECT_EQ(s.databasePath(), "/srv/data/zav-varanta/store.db");
    EXPECT_EQ(s.keyPath(), "/home/player/.config/zav-varanta/store.key");
    ::unsetenv("XDG_DATA_HOME");
    ::unsetenv("XDG_CONFIG_HOME");
    s = StoreSettings::defaults();
    EXPECT_EQ(s.dataDir, "/home/player/.local/share/zav-varanta");
    EXPECT_EQ(s.configDir, "/home/player/.config/zav-varanta");

    for (auto [name, value] : {std::pair{"HOME", home}, {"XDG_DATA_HOME", data}, {"XDG_CONFIG_HOME", config}}) {
        if (value) ::setenv(name, value->c_str(), 1); else ::unsetenv(name);
    }
}

// A store in a folder the process cannot write: the session goes on with its values in memory,
// the database is left as it was, and the fault is told once, to a handler set later too.
TEST(EncryptedLocalStoreTest, AReadOnlyFolderIsAStoreTheSessionDoesWithout) {
    testing_store::TestStoreDir dir;
    const std::string folder = dir.path() + "/store";
    std::vector<std::string> warnings;
    std::vector<StoreFault> faults;
    EncryptedLocalStore::setWarningHandler([&](const std::string& m) { warnings.push_back(m); });
    EncryptedLocalStore::configure(StoreSettings::inDirectory(folder));
    {
        testing_store::ReadOnlyFolder readOnly(folder);
        ASSERT_FALSE(testing_store::canWriteIn(folder)) << "the folder must really refuse writes";
        EncryptedLocalStore::setItem("k", {1});
        EXPECT_EQ(EncryptedLocalStore::getItem("k"), (EncryptedLocalStore::Bytes{1}));
        EncryptedLocalStore::removeItem("k");
        EXPECT_FALSE(EncryptedLocalStore::getItem("k").has_value());
        const std::string id = EncryptedLocalStore::installId();
        EXPECT_EQ(id.size(), 32u);
        EXPECT_EQ(EncryptedLocalStore::installId(), id) << "one id for the session";
        EXPECT_TRUE(EncryptedLocalStore::sessionOnly());
        EncryptedLocalStore::setFaultHandler([&](const StoreFault& f) { faults.push_back(f); });
        EncryptedLocalStore::setItem("k", {2});
    }
    ASSERT_EQ(faults.size(), 1u);
    EXPECT_EQ(faults[0].kind, StoreFault::Kind::ReadOnly);
    EXPECT_EQ(faults[0].path.rfind(folder, 0), 0u) << faults[0].path;
    EXPECT_EQ(warnings.size(), 1u);
    EXPECT_TRUE(std::filesystem::is_empty(folder));
    EncryptedLocalStore::resetForTests();
}

// A write that fails mid-session (the device filled up): what the database held still reads, the
// session's writes, removals and wipe lie over it, and the next session sees the database as the
// last good write left it.
TEST(EncryptedLocalStoreTest, AFailedWriteLeavesTheSessionInMemoryOverWhatTheDatabaseHolds) {
    testing_store::TestStoreDir dir;
    std::vector<StoreFault> faults;
    EncryptedLocalStore::setWarningHandler([](const std::string&) {});
    EncryptedLocalStore::setFaultHandler([&](const StoreFault& f) { faults.push_back(f); });
    EncryptedLocalStore::configure(StoreSettings::inDirectory(dir.path()));
    EncryptedLocalStore::setItem("kept", {1});
    EncryptedLocalStore::setItem("gone", {2});
    const std::string id = EncryptedLocalStore::installId();
    EncryptedLocalStore::setWriteFaultForTests([](const std::string& name) { return name == "new" ? ENOSPC : 0; });

    EncryptedLocalStore::setItem("new", {3});
    EncryptedLocalStore::removeItem("gone");
    EXPECT_EQ(EncryptedLocalStore::getItem("new"), (EncryptedLocalStore::Bytes{3}));
    EXPECT_EQ(EncryptedLocalStore::getItem("kept"), (EncryptedLocalStore::Bytes{1}));
    EXPECT_FALSE(EncryptedLocalStore::getItem("gone").has_value());
    EXPECT_EQ(EncryptedLocalStore::installId(), id);
    EncryptedLocalStore::reset();
    EXPECT_FALSE(EncryptedLocalStore::getItem("kept").has_value());
    EncryptedLocalStore::setItem("after", {4});
    EXPECT_EQ(EncryptedLocalStore::getItem("after"), (EncryptedLocalStore::Bytes{4}));
    ASSERT_EQ(faults.size(), 1u);
    EXPECT_EQ(faults[0].kind, StoreFault::Kind::NoSpace);

    EncryptedLocalStore::setWriteFaultForTests(nullptr);
    EncryptedLocalStore::close();
    EXPECT_EQ(EncryptedLocalStore::getItem("kept"), (EncryptedLocalStore::Bytes{1}));
    EXPECT_EQ(EncryptedLocalStore::getItem("gone"), (EncryptedLocalStore::Bytes{2}));
    EXPECT_FALSE(EncryptedLocalStore::getItem("new").has_value());
    EXPECT_FALSE(EncryptedLocalStore::sessionOnly());
    EncryptedLocalStore::resetForTests();
}

// A returning player's store met damaged or out of reach at the start. Where it cannot be written
// it is read as it stands: the account stays (the player stays signed in) and the session's writes
// stay in memory. Where it starts afresh, the fault says why. Each case: whether the account still
// reads, the faults told (in order), and where the old database is kept.
namespace damaged {

namespace fs = std::filesystem;
using Bytes = EncryptedLocalStore::Bytes;

const Bytes kAccount{'p', 'w', '4', '2'};
const Bytes kSettings{'m', 'u', 's', 'i', 'c'};

std::string fileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void writeBytes(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// A store as a returning player's client left it: an account, a setting and the install id.
void writeStore(const std::string& dir) {
    EncryptedLocalStore::configure(StoreSettings::inDirectory(dir));
    EncryptedLocalStore::setItem("account", kAccount);
    EncryptedLocalStore::setItem("settings", kSettings);
    (void)EncryptedLocalStore::installId();
    EncryptedLocalStore::close();
}

using testing_store::sealedBytes;

enum class Reach { Writable, ReadOnlyFolder, FullDevice };

struct Case {
    const char* name;
    std::function<void(const std::string& dir)> damage;
    Reach reach;
    bool accountReads;
    std::vector<StoreFault::Kind> faults;
    const char* keptAs;   // the prefix of the name the old database is kept under below the folder ("": none)
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

// What one start on the damaged store saw, in words a child process can send back.
struct Seen {
    bool accountReads = false, settingsRead = false, newWriteReads = false, sessionOnly = false;
    bool emptyDatabaseLeft = false;   // a database file of zero bytes after the start
    std::vector<StoreFault> faults;
};

std::string encode(const Seen& seen) {
    std::ostringstream out;
    out << seen.accountReads << seen.settingsRead << seen.newWriteReads << seen.sessionOnly << seen.emptyDatabaseLeft << "\n";
    for (const auto& f : seen.faults) out << int(f.kind) << " " << f.keptAs << "\n";
    return out.str();
}

Seen decode(const std::string& text) {
    Seen seen;
    std::istringstream in(text);
    std::string flags;
    std::getline(in, flags);
    if (flags.size() == 5) {
        seen.accountReads = flags[0] == '1';
        seen.settingsRead = flags[1] == '1';
        seen.newWriteReads = flags[2] == '1';
        seen.sessionOnly = flags[3] == '1';
        seen.emptyDatabaseLeft = flags[4] == '1';
    }
    for (std::string line; std::getline(in, line);) {
        StoreFault f;
        f.kind = StoreFault::Kind(std::stoi(line));
        f.keptAs = line.substr(line.find(' ') + 1);
        seen.faults.push_back(f);
    }
    return seen;
}

Seen start(const std::string& dir) {
    Seen seen;
    EncryptedLocalStore::setWarningHandler([](const std::string&) {});
    EncryptedLocalStore::setFaultHandler([&](const StoreFault& f) { seen.faults.push_back(f); });
    EncryptedLocalStore::configure(StoreSettings::inDirectory(dir));
    seen.accountReads = EncryptedLocalStore::getItem("account") == kAccount;
    seen.settingsRead = EncryptedLocalStore::getItem("settings") == kSettings;
    EncryptedLocalStore::setItem("new", {9});
    seen.newWriteReads = EncryptedLocalStore::getItem("new") == Bytes{9};
    seen.sessionOnly = EncryptedLocalStore::sessionOnly();
    EncryptedLocalStore::resetForTests();
    std::error_code ec;
    seen.emptyDatabaseLeft = fs::file_size(dir + "/store.db", ec) == 0 && !ec;
    return seen;
}

// A full device only in a child of its own (a mount of its own); no value where the system allows none.
std::optional<Seen> startOnAFullDevice(const std::string& dir) {
    int fds[2];
    if (::pipe(fds) != 0) return std::nullopt;
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(fds[0]);
        if (!testing_store::fillUp(dir)) ::_exit(97);
        const std::string text = encode(start(dir));
        const bool sent = ::write(fds[1], text.data(), text.size()) == ssize_t(text.size());
        ::_exit(sent ? 0 : 1);
    }
    ::close(fds[1]);
    std::string text;
    char buf[512];
    for (ssize_t n; (n = ::read(fds[0], buf, sizeof buf)) > 0;) text.append(buf, std::size_t(n));
    ::close(fds[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) == 97) return std::nullopt;
    EXPECT_EQ(WEXITSTATUS(status), 0);
    return decode(text);
}

const Case kCases[] = {
    {"ReadOnlyFolder", [](const std::string&) {}, Reach::ReadOnlyFolder, true, {StoreFault::Kind::ReadOnly}, ""},
    {"FullDevice", [](const std::string&) {}, Reach::FullDevice, true, {StoreFault::Kind::NoSpace}, ""},
    {"FirstStartOnAFullDevice", [](const std::string& d) { fs::remove(d + "/store.db"); }, Reach::FullDevice, false,
     {StoreFault::Kind::NoSpace}, ""},
    {"ZeroByteDatabase", [](const std::string& d) { writeBytes(d + "/store.db", ""); }, Reach::Writable, false,
     {StoreFault::Kind::DatabaseEmpty}, ""},
    {"WrongKey", [](const std::string& d) { writeBytes(d + "/store.key", std::string(32, 'k')); }, Reach::Writable, false,
     {StoreFault::Kind::KeyMismatch}, "store.db.other-key-"},
    {"MissingKey", [](const std::string& d) { fs::remove(d + "/store.key"); }, Reach::Writable, false,
     {StoreFault::Kind::KeyMissing}, "store.db.old-key-"},
    {"FlippedBytes",
     [](const std::string& d) {
         // One bit of the account's sealed bytes turned on the disk.
         std::string file = fileBytes(d + "/store.db");
         const std::string sealed = sealedBytes(d + "/store.db", "account");
         const std::size_t at = file.find(sealed);
         ASSERT_TRUE(!sealed.empty() && at != std::string::npos);
         file[at + sealed.size() / 2] ^= 0x10;
         writeBytes(d + "/store.db", file);
     },
     Reach::Writable, false, {StoreFault::Kind::EntriesDropped}, ""},
    {"AnotherInstallsDatabase",
     [](const std::string& d) {
         testing_store::TestStoreDir other;
         writeStore(other.path());
         fs::copy_file(other.path() + "/store.db", d + "/store.db", fs::copy_options::overwrite_existing);
     },
     Reach::Writable, false, {StoreFault::Kind::KeyMismatch}, "store.db.other-key-"},
    // A session that ended without closing the store left its write-ahead log, and the log's
    // shared-memory file is gone: in a folder that refuses writes the database engine cannot make
    // it and says only that it cannot open the file (no word of permissions). What it holds reads.
    {"LeftWriteAheadLogInAReadOnlyFolder",
     [](const std::string& d) {
         const pid_t pid = ::fork();
         if (pid == 0) {
             EncryptedLocalStore::configure(StoreSettings::inDirectory(d));
             EncryptedLocalStore::setItem("later", {5});
             ::_exit(0);   // the store left open, its log beside it
         }
         int status = 0;
         ::waitpid(pid, &status, 0);
         ASSERT_TRUE(fs::exists(d + "/store.db-wal"));
         fs::remove(d + "/store.db-shm");
     },
     Reach::ReadOnlyFolder, true, {StoreFault::Kind::ReadOnly}, ""},
    {"UnreadableDatabaseInAReadOnlyFolder", [](const std::string& d) { ::chmod((d + "/store.db").c_str(), 0); },
     Reach::ReadOnlyFolder, false, {StoreFault::Kind::ReadOnly, StoreFault::Kind::Unusable}, ""},
    {"WrongKeyInAReadOnlyFolder", [](const std::string& d) { writeBytes(d + "/store.key", std::string(32, 'k')); },
     Reach::ReadOnlyFolder, false, {StoreFault::Kind::ReadOnly, StoreFault::Kind::KeyMismatch}, "store.db"},
};

class DamagedStoreTest : public testing::TestWithParam<Case> {};

TEST_P(DamagedStoreTest, ReadsWhatItCanAndSaysWhyItStartsAfresh) {
    const Case& c = GetParam();
    testing_store::TestStoreDir dir;
    const std::string folder = dir.path() + "/store";
    writeStore(folder);
    c.damage(folder);
    const std::string before = fileBytes(folder + "/store.db");

    Seen seen;
    if (c.reach == Reach::FullDevice) {
        const auto full = startOnAFullDevice(folder);
        if (!full) GTEST_SKIP() << "this system lets the test make no file system of its own";
        seen = *full;
    } else if (c.reach == Reach::ReadOnlyFolder) {
        testing_store::ReadOnlyFolder readOnly(folder);
        ASSERT_FALSE(testing_store::canWriteIn(folder)) << "the folder must really refuse writes";
        seen = start(folder);
    } else {
        seen = start(folder);
    }

    EXPECT_EQ(seen.accountReads, c.accountReads);
    EXPECT_EQ(seen.settingsRead, c.accountReads || c.faults.back() == StoreFault::Kind::EntriesDropped)
        << "the entries that unseal are kept";
    EXPECT_TRUE(seen.newWriteReads) << "the session's writes read back";
    EXPECT_FALSE(seen.emptyDatabaseLeft) << "the next start would take it for a database that lost what it held";
    EXPECT_EQ(seen.sessionOnly, c.reach != Reach::Writable);
    std::vector<StoreFault::Kind> kinds;
    for (const auto& f : seen.faults) kinds.push_back(f.kind);
    EXPECT_EQ(kinds, c.faults);
    const std::string kept = seen.faults.empty() ? std::string() : seen.faults.back().keptAs;
    if (*c.keptAs) {
        EXPECT_EQ(kept.rfind(folder + "/" + c.keptAs, 0), 0u) << kept;
        EXPECT_TRUE(fileBytes(kept) == before) << "the old database is kept as it was";
    }
    if (c.reach != Reach::Writable) {
        EXPECT_TRUE(fileBytes(folder + "/store.db") == before) << "nothing was written";
        // The next start where it can write finds the account as it was left.
        if (c.accountReads) {
            EXPECT_TRUE(start(folder).accountReads);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, DamagedStoreTest, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

}  // namespace damaged

}  // namespace
