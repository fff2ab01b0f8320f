// Two runs of the client's start-up over one device store against the local test gateway: the
// first asks for every table and caches them with their version, the second sends that version,
// gets no tables and works from the cache.

#include "com/pelvan/game/StartupFixture.h"

#include <chrono>

#include "com/pelvan/game/Game.h"
#include "com/pelvan/game/GameHooks.h"
#include "com/pelvan/game/ScenarioReply.h"
#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/sound/MusicObj.h"
#include "com/pelvan/sound/SoundManager.h"
#include "engine/assets/AssetManager.h"
#include "platform/Json.h"
#include "platform/MainLoop.h"
#include "platform/utils/ManualClock.h"
#include "platform/net/NetConnection.h"
#include "platform/net/TestGateway.h"

namespace {

using com::pelvan::game::GameHooks;
using com::pelvan::game::global::GlobalData;
using com::pelvan::game::global::GlobalLocalStore;
using com::pelvan::sound::SoundManager;
using platform::Value;

class GameGatewayTest : public zavtest::StartupFixture {
protected:
    void SetUp() override {
        StartupFixture::SetUp();
        platform::MainLoop::resetForTests();
        platform::net::NetSettings settings = platform::net::NetSettings::defaults();
        settings.serverAddress = "http://127.0.0.1:" + std::to_string(gateway.port());
        platform::net::NetSettings::configure(settings);
        GameHooks::get().initUILayout = [this] { ++firstScreens; };
    }
    void TearDown() override {
        StartupFixture::TearDown();
        GameHooks::resetForTests();
        platform::net::NetConnection::resetForTests();
        platform::MainLoop::resetForTests();
    }

    // Starts the client and runs its loop until the first screen is asked for (false after a minute
    // of real time).
    bool runToFirstScreen() {
        firstScreens = 0;
        startApp();
        const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (firstScreens == 0) {
            if (std::chrono::steady_clock::now() > limit) return false;
            host->manualClock().advance(1);  // the asset queue takes one entry per millisecond
            platform::net::NetConnection::waitForActivity(10);
            platform::MainLoop::step(host.get());
        }
        return true;
    }

    // The envelopes of "sys.get_config" the gateway received, oldest first.
    std::vector<Value> configRequests() const {
        std::vector<Value> out;
        const Value log = platform::Json::parse(gateway.get("/__log"));
        for (std::size_t i = 0; i < log.length(); ++i) {
            if (log[i]["envelope"]["method"].toString() == "sys.get_config") out.push_back(log[i]["envelope"]);
        }
        return out;
    }

    testing_net::TestGateway gateway;
    int firstScreens = 0;
};

TEST_F(GameGatewayTest, SecondRunWorksFromTheCachedTables) {
    gateway.scenario("sys.get_config", zavtest::scenarioReply("sys.get_config"));
    ASSERT_TRUE(runToFirstScreen());
    // The art folders of the scale were loaded through the asset queue before the first screen.
    ASSERT_TRUE(GlobalData::s_assetManager);
    EXPECT_FALSE(GlobalData::s_assetManager->getTextureNames().empty());
    // The loading theme was loaded through the queue before the folders and is the current track.
    EXPECT_TRUE(GlobalData::s_assetManager->getSound(SoundManager::SOUND_LOADING));
    ASSERT_TRUE(SoundManager::m_music);
    EXPECT_EQ(SoundManager::m_music->name, SoundManager::SOUND_LOADING);
    auto requests = configRequests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0]["cfg_version"].toString(), "");
    EXPECT_EQ(requests[0]["app_version"].toString(), "1.0.0");
    EXPECT_EQ(GlobalLocalStore::getVersion_cfg(), "20261217.1");
    EXPECT_EQ(firstScreens, 1);

    gateway.scenario("sys.get_config", R"({"data": {"cfg_version": "20261217.1"}})");
    ASSERT_TRUE(runToFirstScreen());
    requests = configRequests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[1]["cfg_version"].toString(), "20261217.1");
    EXPECT_EQ(GlobalData::s_mConfig_avatar["A_1001_3"]["name"].toString(), "Ember Knight");
    const std::pair<const char*, const Value*> copies[] = {
        {"ploy_system_simple", &GlobalData::s_mConfig_ploy_system_simple}, {"pvp_robot", &GlobalData::s_mConfig_pvp_robot},
        {"exchange", &GlobalData::s_mConfig_exchange}, {"destiny", &GlobalData::s_mConfig_destiny},
        {"exchange_festival", &GlobalData::s_mConfig_festival}, {"wager_festival", &GlobalData::s_mConfig_wager_festival},
        {"ploy_cycle", &GlobalData::s_mConfig_ploy_cycle}, {"zone_config", &GlobalData::s_mConfig_zones},
        {"system_simple", &GlobalData::s_mConfig_simple}, {"skill", &GlobalData::s_mConfig_skill},
        {"bookskill", &GlobalData::s_mConfig_book_skill}, {"avatar", &GlobalData::s_mConfig_avatar},
        {"equip", &GlobalData::s_mConfig_equip}, {"effect", &GlobalData::s_mConfig_effect},
        {"vip", &GlobalData::s_mConfig_vip}, {"pay_config", &GlobalData::s_mConfig_pay},
        {"client_config", &GlobalData::s_mConfig_client}, {"battle_main", &GlobalData::s_mConfig_battle_main},
        {"return_msg_config", &GlobalData::s_mConfig_msg}, {"combat_main", &GlobalData::s_mConfig_combat_main},
        {"battle_ploy", &GlobalData::s_mConfig_battle_ploy}, {"combat_ploy", &GlobalData::s_mConfig_combat_ploy}};
    for (const auto& [table, field] : copies) {
        SCOPED_TRACE(table);
        ASSERT_TRUE(GlobalData::s_mConfig.has(table));
        EXPECT_TRUE(field->identical(GlobalData::s_mConfig[table]));
    }
    EXPECT_TRUE(GlobalData::s_mConfig_guide_new.identical(GlobalData::s_mConfig["guide"]["battle_guide"]));
    EXPECT_EQ(GlobalData::s_config_pvp_title.length(), 6u);   // the default world's six titles
}

}  // namespace
