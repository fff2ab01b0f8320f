#include "platform/store/EncryptedLocalStore.h"

#include "platform/store/ReadOnlyFolder.h"
#include "platform/store/TestStoreDir.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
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

}  // namespace
