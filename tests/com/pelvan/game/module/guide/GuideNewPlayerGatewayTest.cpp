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

}  // namespace
