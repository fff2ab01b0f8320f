/*
 * Runs the start-up version check on a fresh store for each pair of stored and clearing versions
 * and looks at what survives. A service id written beforehand is the marker: it reads back as ""
 * after a wipe and as "3" otherwise. The store and MainConfig are process-wide statics, so each
 * row sets them before the check and resets the store after it.
 */
#include "com/pelvan/game/MainQZAV.h"

#include "com/pelvan/game/global/GlobalLocalStore.h"
#include "com/pelvan/global/MainConfig.h"
#include "com/pelvan/utils/LocalStore.h"
#include "platform/store/EncryptedLocalStore.h"
#include "platform/store/TestStoreDir.h"

#include <gtest/gtest.h>

using com::pelvan::game::MainQZAV;
using com::pelvan::game::global::GlobalLocalStore;
using com::pelvan::global::MainConfig;
using com::pelvan::utils::LocalStore;
using platform::store::EncryptedLocalStore;
using platform::store::StoreSettings;

namespace {

TEST(MainQZAVTest, VersionCheckWipesTheStoreUnlessItIsNewerThanTheClearingVersion) {
    const struct { const char* stored; const char* clear; bool wiped; } cases[] = {
        {"", "1.0.0", true},         // first launch
        {"1.0.3", "1.0.3", true},    // equal versions
        {"1.0.4", "1.0.3", false},   // last part one higher
        {"1.0.2", "1.0.3", true},
        {"2.0", "1.9.9", false},
        {"1.0", "1.0.0", true},      // one part fewer: equal once padded
        {"1.1", "1.0.9", false},     // one part fewer and newer: kept
        {"1.0.3.1", "1.0.3", false},
    };
    for (const auto& c : cases) {
        testing_store::TestStoreDir dir;
        EncryptedLocalStore::configure(StoreSettings::inDirectory(dir.path()));
        // A first launch leaves the version unwritten rather than storing "".
        if (*c.stored) GlobalLocalStore::setVersion(c.stored);
        GlobalLocalStore::setServiceId("3");
        MainConfig::VERSION_CLEAR = c.clear;
        MainConfig::VERSION_CURR = "1.2.0";

        MainQZAV::checkClearLocalStore();

        EXPECT_EQ(GlobalLocalStore::getServiceId(), c.wiped ? "" : "3") << c.stored << " vs " << c.clear;
        // Holds for wiped and kept rows alike: a wipe must not take the new version with it.
        EXPECT_EQ(GlobalLocalStore::getVersion(), "1.2.0");
        EncryptedLocalStore::resetForTests();
    }
    MainConfig::resetForTests();
}

}  // namespace
