#include "platform/store/EncryptedLocalStore.h"

#include "platform/store/TestStoreDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

using platform::store::EncryptedLocalStore;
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

}  // namespace
