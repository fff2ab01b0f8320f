// The tutorial of a new player of the test gateway with a player state, as scripts/run plays it:
// the character the gateway makes with each starting hero is led through the tutorial by that
// hero (its hero number 0), not by the tutorial's stand-in.
#include "com/pelvan/game/module/guide/GuideFixture.h"

#include <unistd.h>

#include <filesystem>
#include <string>

#include "platform/net/TestGateway.h"
#include "support/SourcePaths.h"

namespace {

namespace fs = std::filesystem;
using platform::Json;
using platform::Value;
using testing_guide::GuideTest;

const std::string kScenario = zavtest::sourceDir() + "/tools/test-gateway/scenarios/default";

struct StateDir {
    StateDir() : path(fs::temp_directory_path() / ("zav-guide-player-" + std::to_string(::getpid()))) {
        fs::remove_all(path);
    }
    ~StateDir() {
        std::error_code ec;
        fs::remove_all(path, ec);
    }
    fs::path path;
};

class GuideNewPlayerGatewayTest : public GuideTest {};

TEST_F(GuideNewPlayerGatewayTest, TheHeroPickedLeadsTheTutorial) {
    StateDir state;
    testing_net::TestGateway gateway({"--scenario", kScenario, "--state", state.path.string(), "--server-now",
                                      "2026-03-01T12:00:00Z"});
    const Value config = gateway.call("sys.get_config", Value::newObject());
    for (const std::string hero : {"A_1001_3", "A_2001_3", "A_3001_4"}) {
        SCOPED_TRACE(hero);
        const Value account = Value::newObject({{"session_key", hero + "@example.com"}, {"pf", "tvun"}, {"zone", "999-02"}});
        const std::string uid = gateway.call("user.login", account)["data"]["uid"].toString();
        gateway.call("user.init_user", Value::newObject({{"name", "Tamsin"}, {"aid", hero}}), uid);
        const Value player = gateway.call("user.login", account)["data"];
        GlobalData::s_mConfig_guide_new = config["data"]["cfg"]["guide"]["battle_guide"];
        GlobalData::s_mUserData = player;

        // Guide 6 (after the tutorial's fight): the first hero at its own star.
        master().startGuide("A", 6);
        const Value& tutorial = GlobalData::s_gUserData;
        const std::string lead = tutorial["team"][0][0].toString();
        EXPECT_EQ(lead, hero + "|0");
        EXPECT_EQ(tutorial["avatars"][lead]["aid"].toString(), hero + "|0");
        EXPECT_EQ(player["team"][0][0].toString(), hero + "|0") << "the gateway's own first hero";
        // Before the tutorial's fight the hero stands one star lower, still the hero picked.
        master().startGuide("A", 2);
        const std::string before = GlobalData::s_gUserData["team"][0][0].toString();
        EXPECT_EQ(GlobalData::s_gUserData["avatars"][before]["aid"].toString(), hero + "|0");
        master().overGuide(false);
    }
}

// The tutorial's team after its draw is the gateway's first two heroes: its second hero, the one
// the tutorial's draw brings, is the gateway's second team member, who stays there after the
// tutorial (the tutorial shows them at its own levels).
TEST_F(GuideNewPlayerGatewayTest, TheTutorialsTwoHeroesAreTheGatewaysFirstTwoTeamMembers) {
    StateDir state;
    testing_net::TestGateway gateway({"--scenario", kScenario, "--state", state.path.string(), "--server-now",
                                      "2026-03-01T12:00:00Z"});
    const Value config = gateway.call("sys.get_config", Value::newObject());
    for (const std::string hero : {"A_1001_3", "A_2001_3", "A_3001_4"}) {
        SCOPED_TRACE(hero);
        const Value account = Value::newObject({{"session_key", hero + "@example.com"}, {"pf", "tvun"}, {"zone", "999-02"}});
        const std::string uid = gateway.call("user.login", account)["data"]["uid"].toString();
        gateway.call("user.init_user", Value::newObject({{"name", "Tamsin"}, {"aid", hero}}), uid);
        const Value player = gateway.call("user.login", account)["data"];
        GlobalData::s_mConfig_guide_new = config["data"]["cfg"]["guide"]["battle_guide"];
        GlobalData::s_mUserData = player;
        com::pelvan::game::module::guide::GuideData::clear();

        const Value drawn = com::pelvan::game::module::guide::GuideData::re0008()["new_avatars"];
        ASSERT_TRUE(drawn.isObject());
        ASSERT_EQ(drawn.object()->members().size(), 1u);
        EXPECT_EQ(drawn.object()->members().begin()->first.str(), player["team"][0][1].toString())
            << "the hero the tutorial's draw brings";
        master().startGuide("A", 6);
        const Value& team = GlobalData::s_gUserData["team"][0];
        for (std::size_t i = 0; i < 2; ++i) {
            EXPECT_EQ(team[i].toString(), player["team"][0][i].toString()) << "member " << i;
            EXPECT_EQ(GlobalData::s_gUserData["avatars"][team[i].toString()]["aid"].toString(),
                      player["avatars"][player["team"][0][i].toString()]["id"].toString())
                << "member " << i;
        }
        master().overGuide(false);
    }
}

// The tutorial's record after its first fight is the gateway's player as he comes out of it: the
// tap that ends the tutorial hands over to a record of the same level, experience, coins and gold.
// Before that fight the tutorial's record lacks just what the fight's own reply brings.
TEST_F(GuideNewPlayerGatewayTest, TheTutorialsRecordAfterItsFightIsTheGatewaysPlayer) {
    StateDir state;
    testing_net::TestGateway gateway({"--scenario", kScenario, "--state", state.path.string(), "--server-now",
                                      "2026-03-01T12:00:00Z"});
    const Value config = gateway.call("sys.get_config", Value::newObject());
    const Value account =
        Value::newObject({{"session_key", "tutorial@example.com"}, {"pf", "tvun"}, {"zone", "999-02"}});
    const std::string uid = gateway.call("user.login", account)["data"]["uid"].toString();
    gateway.call("user.init_user", Value::newObject({{"name", "Tamsin"}, {"aid", "A_2001_3"}}), uid);
    const Value player = gateway.call("user.login", account)["data"];
    GlobalData::s_mConfig_guide_new = config["data"]["cfg"]["guide"]["battle_guide"];
    GlobalData::s_mUserData = player;
    const Value fight = config["data"]["cfg"]["guide"]["battle_guide"]["re0018"];
    for (const int guide : {4, 5, 6}) {
        SCOPED_TRACE(guide);
        master().startGuide("A", guide);
        for (const char* key : {"lv", "exp", "coin", "gold"})
            EXPECT_EQ(GlobalData::s_gUserData[key].toNumber(), player[key].toNumber()) << key;
        master().overGuide(false);
    }
    // Up to the fight (guide 3 leads to it) the record holds the totals before it: the tutorial's
    // first fight raises the level by one, so its result page plays the level-up.
    for (const int guide : {1, 2, 3}) {
        SCOPED_TRACE(guide);
        master().startGuide("A", guide);
        EXPECT_EQ(GlobalData::s_gUserData["lv"].toNumber() + 1, fight["lv"].toNumber());
        EXPECT_LT(GlobalData::s_gUserData["gold"].toNumber(), fight["gold"].toNumber());
        master().overGuide(false);
    }
}

}  // namespace
