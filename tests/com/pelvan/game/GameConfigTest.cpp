// The configuration reply of the root screen: the merge over the cached tables, the table copies,
// the store order (tables before version) and the starts that must ask for every table again.

#include "com/pelvan/game/GameFixture.h"

#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/global/GlobalLocalStore.h"
#include "platform/Json.h"
#include "platform/store/StoreError.h"

namespace {

using com::pelvan::game::global::GlobalData;
using com::pelvan::game::global::GlobalLocalStore;
using platform::Json;
using platform::Value;
using testing_game::GameTest;

// Wraps a JSON text as the data of a successful sys.get_config reply, return_code 0, so each test
// spells out just the part that differs. The reply without any data cannot be made this way and is
// built by hand in the test that needs it.
Value configReply(const char* dataJson) {
    return Value::newObject({{"method", "sys.get_config"}, {"return_code", 0}, {"data", Json::parse(dataJson)}});
}

// The guide entry has three parts that the first test tells apart: def holds base positions, y the
// offsets to add to them, and battle_guide a table copied out on its own. The version is text here
// and a number in the later reply; both must end up as text.
constexpr const char* kTables = R"({"cfg_version": "7", "last_login_zone": ["3"], "recommend_login_zone": 4,
    "ana_url": "http://127.0.0.1/ana", "cfg": {
    "avatar": {"A_1": {"name": "Ember"}}, "system_simple": {"ana_key": "k1"}, "return_msg_config": {"5": "no"},
    "pvp_robot": {"1": {"num": 10}}, "guide": {"def": {"p": {"y": 100}}, "y": {"p": {"y": 2}}, "battle_guide": {"s": 1}}}})";

TEST_F(GameTest, ConfigurationReplyMergesStoresAndCopiesTheTables) {
    // Set before the reply, because the guide's positions are worked out from the stage height
    // while the reply is handled. At 1060 the offset counts in full: 100 + 2 = 102.
    GlobalData::s_mStageHeight = 1060;
    game->re_configSet(configReply(kTables));
    EXPECT_TRUE(GlobalData::s_isService);
    EXPECT_EQ(SendAndSelect::s_cfgVersion, "7");
    EXPECT_EQ(GlobalLocalStore::getVersion_cfg(), "7");
    EXPECT_EQ(Json::stringify(GlobalLocalStore::getConfig_obj()["avatar"]), R"({"A_1":{"name":"Ember"}})");
    // Checked with identical and not by content: the shortcut has to be the table held in
    // s_mConfig, not a look-alike that could drift from it.
    EXPECT_TRUE(GlobalData::s_mConfig_avatar.identical(GlobalData::s_mConfig["avatar"]));
    EXPECT_TRUE(GlobalData::s_mConfig_simple.identical(GlobalData::s_mConfig["system_simple"]));
    EXPECT_TRUE(GlobalData::s_mConfig_msg.identical(GlobalData::s_mConfig["return_msg_config"]));
    EXPECT_TRUE(GlobalData::s_mConfig_guide_new.identical(GlobalData::s_mConfig["guide"]["battle_guide"]));
    // The guide's positions moved by its offsets in proportion to the extra height.
    EXPECT_DOUBLE_EQ(GlobalData::s_mConfig_guide["p"]["y"].toNumber(), 102);
    // The source table keeps its 100, so working the positions out again starts from the base and
    // does not add the offset to 102.
    EXPECT_EQ(GlobalData::s_mConfig["guide"]["def"]["p"]["y"].toNumber(), 100);
    EXPECT_EQ(Json::stringify(GlobalData::s_last_login_zone), R"(["3"])");
    EXPECT_EQ(GlobalData::s_recommend_login_zone, "4");
    EXPECT_EQ(SendAndSelect::s_data_ana_key, "k1");
    EXPECT_EQ(SendAndSelect::s_data_ana_url, "http://127.0.0.1/ana");
    EXPECT_EQ(GlobalData::s_config_pvp_title.length(), 1u);

    // A reply without tables: the cached ones, the new version.
    GlobalData::s_mConfig = Value::null();
    // s_mConfig was emptied just before, so the name checked below has to come from the tables the
    // first reply stored.
    game->re_configSet(configReply(R"({"cfg_version": 8})"));
    EXPECT_EQ(SendAndSelect::s_cfgVersion, "8");
    EXPECT_EQ(GlobalLocalStore::getVersion_cfg(), "8");
    EXPECT_EQ(GlobalData::s_mConfig_avatar["A_1"]["name"].asString(), "Ember");
    EXPECT_TRUE(GlobalData::s_mConfig_avatar.identical(GlobalData::s_mConfig["avatar"]));

    // A reply without data: nothing is lost, the version stays.
    game->re_configSet(Value::newObject({{"method", "sys.get_config"}, {"return_code", 0}}));
    EXPECT_EQ(SendAndSelect::s_cfgVersion, "8");
    EXPECT_EQ(GlobalLocalStore::getVersion_cfg(), "8");
    EXPECT_EQ(GlobalData::s_mConfig_avatar["A_1"]["name"].asString(), "Ember");
}

// The hook fails the tables' key alone; a write of the version would succeed. The version staying
// empty therefore shows that the tables go first and that their failure holds the version back.
// Stored the other way round, "7" would stand beside missing tables, and the next start would
// claim to have them.
TEST_F(GameTest, AFailedTableWriteKeepsTheOldVersion) {
    com::pelvan::utils::LocalStore::setWriteHookForTests([](const std::string& key) {
        if (key == GlobalLocalStore::ID_VERSION_CONFIG_OBJ) throw platform::store::StoreError("disk full");
    });
    game->re_configSet(configReply(kTables));
    EXPECT_EQ(GlobalLocalStore::getVersion_cfg(), "");
    // The tables are in memory for this run.
    EXPECT_EQ(GlobalData::s_mConfig_avatar["A_1"]["name"].asString(), "Ember");

    // The next start asks for every table.
    com::pelvan::utils::LocalStore::setWriteHookForTests(nullptr);
    game = std::make_shared<Game>();
    // The version is a static that outlives the Game object, so a restart is played by reading it
    // from the store again.
    SendAndSelect::s_cfgVersion = GlobalLocalStore::getVersion_cfg();
    game->startLoading();
    ASSERT_FALSE(transport->calls.empty());
    EXPECT_EQ(transport->calls.back().envelope["method"].asString(), "sys.get_config");
    EXPECT_EQ(transport->calls.back().envelope["cfg_version"].asString(), "");
}

// Sending "12" here could bring a reply without tables, like the one for version 8 above, with no
// cached ones to fall back on. The start must send an empty version and also clear the stored one.
TEST_F(GameTest, AStoredVersionWithoutTablesIsNotSent) {
    GlobalLocalStore::setVersion_cfg("12");
    SendAndSelect::s_cfgVersion = "12";
    game->startLoading();
    ASSERT_FALSE(transport->calls.empty());
    EXPECT_EQ(transport->calls.back().envelope["cfg_version"].asString(), "");
    EXPECT_EQ(GlobalLocalStore::getVersion_cfg(), "");

    // With readable tables the version goes out as stored.
    GlobalLocalStore::setConfig_obj(Json::parse(R"({"avatar": {}})"));
    GlobalLocalStore::setVersion_cfg("12");
    SendAndSelect::s_cfgVersion = "12";
    SendAndSelect::reSetServiceData();
    game = std::make_shared<Game>();
    game->startLoading();
    // The first start's calls are still in the list, so the last one is this start's.
    EXPECT_EQ(transport->calls.back().envelope["cfg_version"].asString(), "12");
}

// Here the stored version is dropped even though nothing failed, and exactly one request goes out,
// without a restart.
TEST_F(GameTest, LanguageChangeAsksForEveryTable) {
    GlobalLocalStore::setVersion_cfg("12");
    SendAndSelect::s_cfgVersion = "12";
    game->changeCfgToLanguage();
    EXPECT_EQ(GlobalLocalStore::getVersion_cfg(), "");
    ASSERT_EQ(transport->calls.size(), 1u);
    EXPECT_EQ(transport->calls[0].envelope["method"].asString(), "sys.get_config");
    EXPECT_EQ(transport->calls[0].envelope["cfg_version"].asString(), "");
}

}  // namespace
