// The forced tutorial against the local test gateway: the device answers the commands the
// tutorial has canned records for, and only those; its own progress report still goes out, and a
// refused report stops no tutorial.
#include "com/pelvan/game/module/guide/GuideFixture.h"
#include "support/SourcePaths.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "com/pelvan/game/command/avatar/AvatarManager.h"
#include "com/pelvan/game/global/GlobalLanguageStr.h"
#include "com/pelvan/net/GatewayFixture.h"
#include "platform/Xml.h"
#include "com/pelvan/utils/Tools.h"
#include "support/PumpUntil.h"

namespace {

using testing_guide::GuideTest;
using platform::Json;
using platform::Value;
using com::pelvan::game::global::GlobalFunction;
using com::pelvan::game::module::guide::GuideData;

std::string scenarioFile(const std::string& method) {
    std::ifstream in(zavtest::sourceDir() + "/tools/test-gateway/scenarios/default/" + method + ".json");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class GuideGatewayTest : public GuideTest {
protected:
    void SetUp() override {
        testing_net::resetConnection();
        GuideTest::SetUp();
        testing_net::connectTo(gateway);
        for (const char* method : {"sys.get_config", "user.do_guide", "user.appstore_pay", "user.get_msg", "user.login"})
            gateway.scenario(method, scenarioFile(method));
        // The scenario's configuration and player, as the client installs them.
        const Value cfg = Json::parse(scenarioFile("sys.get_config"))["data"]["cfg"];
        ASSERT_TRUE(cfg.isObject());
        GlobalData::s_mConfig = cfg;
        GlobalData::s_mConfig_avatar = cfg["avatar"];
        GlobalData::s_mConfig_guide = com::pelvan::utils::Tools::coverObj(cfg["guide"]["def"], cfg["guide"]["y"], false, 0);
        GlobalData::s_mConfig_guide_new = cfg["guide"]["battle_guide"];
        GlobalData::s_mUserData = Json::parse(scenarioFile("user.login"))["data"];
        GuideData::MONSTER_PHYSICAL = "A_3001_4";
        GuideData::MONSTER_MAGIC = "A_2001_3";
    }
    void TearDown() override {
        com::pelvan::game::command::avatar::AvatarManager::clear();
        com::pelvan::game::global::GlobalLanguageStr::resetForTests();
        testing_net::resetConnection();
        GuideTest::TearDown();
    }
    std::vector<std::string> loggedMethods() {
        std::vector<std::string> out;
        const Value entries = Json::parse(gateway.get("/__log"));
        for (std::size_t i = 0; i < entries.length(); ++i) out.push_back(entries[i]["envelope"]["method"].toString());
        return out;
    }
    bool waitForLog(std::size_t n) {
        return zavtest::pumpUntil([&] { return loggedMethods().size() >= n; });
    }
    testing_net::TestGateway gateway;
};

TEST_F(GuideGatewayTest, TheForcedTutorialAnswersOnlyItsCannedCommandsOnTheDevice) {
    master().startGuide("A", 3);
    ASSERT_TRUE(GlobalData::s_isForceGuide());

    // The tutorial's first fight: its reply carries the two opponents; nothing is sent.
    Value fight;
    SendServiceRPCFun::send_user_pk_combat_main([&](const Value& re) { fight = re; },
                                           Value::newObject({{"cid", "M_000_1"}}));
    ASSERT_TRUE(fight.isObject()) << "answered before the sender returned";
    EXPECT_EQ(fight["return_code"].toNumber(), 0);
    EXPECT_TRUE(fight["data"]["get_avatars"].has("A_3001_4|4")) << "the first hero fights physically";
    EXPECT_TRUE(fight["data"]["get_avatars"].has("A_3001_4|5"));

    // The formation step: the team fix is answered on the device and moves the tutorial on.
    ASSERT_EQ(master().currentGuide()->currentStep, 1);
    SendServiceRPCFun::send_user_fix_team(&GlobalFunction::re_fix_team,
                                          Value::newObject({{"team", GlobalData::s_gUserData["team"]}}));
    EXPECT_EQ(master().currentGuide()->currentStep, 2);

    // These reach the server: the report, the configuration, a purchase, a command the tutorial
    // has no record for, and a table command whose record the configuration lacks.
    Value records = GlobalData::s_mConfig_guide_new;
    records.remove("re0016");
    GuideData::clear();
    SendServiceRPCFun::send_user_do_guide(nullptr, Value::newObject({{"gid", "A"}, {"code", 3}}));
    SendServiceRPCFun::send_get_config();
    SendServiceRPCFun::send_user_pay(nullptr, Value::newObject({{"receipt", "r"}}));
    SendServiceRPCFun::send_user_get_msg();
    SendServiceRPCFun::send_user_star_up(nullptr, Value::newObject({{"aid", "A_1001_3|1"}}));
    ASSERT_TRUE(waitForLog(5));
    const auto methods = loggedMethods();
    for (const char* sent : {"user.do_guide", "sys.get_config", "user.appstore_pay", "user.get_msg", "user.star_up"})
        EXPECT_NE(std::find(methods.begin(), methods.end(), sent), methods.end()) << sent;
    for (const char* local : {"user.pk_combat", "user.fix_team"})
        EXPECT_EQ(std::find(methods.begin(), methods.end(), local), methods.end()) << local;
}

TEST_F(GuideGatewayTest, ARefusedReportStopsNoTutorial) {
    gateway.scenario("user.do_guide", R"({"return_code": 3, "data": {"msg": "not now"}})");
    master().startGuide("A", 4);
    // Through guide 4's steps until it completes: reported, guide 5 shows.
    for (int i = 0; i < 10 && master().currentGuide() && master().currentGuide()->id == 4; ++i) master().nextGuideStep();
    ASSERT_NE(master().currentGuide(), nullptr);
    EXPECT_EQ(master().currentGuide()->id, 5);
    ASSERT_TRUE(zavtest::pumpUntil([&] { return countEvents("error_broadcast") >= 1; }));
    ASSERT_NE(master().currentGuide(), nullptr);
    EXPECT_EQ(master().currentGuide()->id, 5);
    EXPECT_EQ(GlobalData::s_currentGuide, "A");
    EXPECT_EQ(loggedMethods(), (std::vector<std::string>{"user.do_guide"}));
}

TEST_F(GuideGatewayTest, TheScenarioHasEveryCannedRecordAndTextIds) {
    for (const char* key : {"battle001", "combat001", "avatar001", "avatar002", "user001", "re0004", "re0013",
                            "re0015", "re0016", "re0018", "re0018_1", "re0018_2", "re0027", "re0064"})
        EXPECT_FALSE(GlobalData::s_mConfig_guide_new[key].isNullish()) << key;
    EXPECT_FALSE(master().isCartoon()) << "groupD closed";
    std::ifstream in(zavtest::sourceDir() + "/assets/config/language_tw.xml", std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    com::pelvan::game::global::GlobalLanguageStr::setLanguageTable(platform::XmlNode::parse(bytes.str()));
    // Each step's text is a text id with a text (a step without one draws no box).
    for (const char* group : {"groupA", "groupB", "groupC", "groupM1_1"}) {
        const Value& guides = GlobalData::s_mConfig_guide[group];
        ASSERT_TRUE(guides.isObject()) << group;
        for (const auto& [id, guide] : guides.object()->members()) {
            for (const auto& [step, record] : guide.object()->members()) {
                if (!record.isObject() || record["s"].isNullish()) continue;
                const std::string text = com::pelvan::game::global::GlobalLanguageStr::getLanguageStr(record["s"]);
                EXPECT_TRUE(!text.empty() && text != record["s"].toString()) << group << " " << id.view() << " " << step.view();
            }
        }
    }
}

// The canned first fight stands in for the server's fight reply: a won fight whose result page lights
// the stars it names, as a real reply would (without them the page showed three empty stars).
TEST_F(GuideGatewayTest, TheCannedFirstFightIsAWinWithItsStars) {
    const Value& fight = GlobalData::s_mConfig_guide_new["re0018"];
    EXPECT_EQ(fight["sign"].toNumber(), 1);
    EXPECT_EQ(fight["combat_star"].toNumber(), 3);
}

}  // namespace

// A new player's "A" starts at guide 1, whose step the ask dialog's waiting mask covers at once;
// "Go" starts guide 2. So the scenario's welcome is guide 2's first step, guide 1 holds no text a
// player would never see, and nothing is reported for guide 1.
TEST_F(GuideGatewayTest, TheScenariosWelcomeIsTheFirstStepAfterTheAsk) {
    ASSERT_EQ(GlobalData::s_mUserData["records"]["guide"]["A"].toNumber(), 0) << "the login's new player";
    const Value& first = GlobalData::s_mConfig_guide["groupA"]["id1"];
    ASSERT_TRUE(first.isObject());
    for (const auto& [name, step] : first.object()->members())
        EXPECT_TRUE(step["s"].isNullish()) << name.view() << ": hidden under the ask dialog";

    ASSERT_EQ(master().checkGuide("A"), 1);
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls.back().op, "wait") << "the ask dialog's mask covers guide 1";
    calls.clear();
    GlobalFunction::s_guidePromptHooks.startGuide("A", 2);   // the ask's "Go"
    ASSERT_NE(master().currentGuide(), nullptr);
    EXPECT_EQ(master().currentGuide()->id, 2);
    const auto shown = std::find_if(calls.begin(), calls.end(), [](const auto& c) { return c.op == "step"; });
    ASSERT_NE(shown, calls.end());
    EXPECT_EQ(shown->data["s"].toString(), "41110") << "the welcome";
    EXPECT_EQ(shown->data["t"].toNumber(), 0);
    EXPECT_TRUE(loggedMethods().empty()) << "guide 1 was never done, so it is not reported";
}

// The formation fights the heroes of the tutorial's record by their keys there: the first hero of
// guides 1 to 3 stands one star lower under a key of its own. A key whose template the hero table
// lacks makes a hero of the empty template, without life, whose lane then counts as empty, and
// Fight refuses "Every lane needs at least one hero". Under the tutorial road's configuration
// every team member of every guide of "A" has a template and life.
TEST_F(GuideGatewayTest, EveryHeroOfTheTutorialsTeamsHasATemplateAndLife) {
    using com::pelvan::game::command::avatar::AvatarManager;
    using com::pelvan::game::module::avatar::Avatar;
    const auto read = [](const std::string& path) {
        std::ifstream in(zavtest::sourceDir() + path);
        std::stringstream text;
        text << in.rdbuf();
        return Json::parse(text.str())["data"]["cfg"];
    };
    // The default scenario's configuration holds every hero template the tutorial's teams name.
    const Value cfg = read("/tools/test-gateway/scenarios/default/sys.get_config.json");
    ASSERT_TRUE(cfg.isObject());
    GlobalData::s_mConfig = cfg;
    GlobalData::s_mConfig_avatar = cfg["avatar"];
    AvatarManager::clear();
    const Value& guides = GlobalData::s_mConfig_guide["groupA"];
    ASSERT_TRUE(guides.isObject());
    for (int id = 1; guides.has("id" + std::to_string(id)); ++id) {
        SCOPED_TRACE("guide A " + std::to_string(id));
        master().startGuide("A", id);
        const Value& record = GlobalData::s_gUserData;
        const Value& team = record["team"][0];
        ASSERT_TRUE(team.isArray());
        int members = 0;
        for (std::size_t i = 0; i < team.length(); ++i) {
            if (team[i].isNullish()) continue;
            ++members;
            const std::string key = team[i].toString();
            const Value& hero = record["avatars"][key];
            ASSERT_TRUE(hero.isObject()) << key << " is on the team but not among the heroes";
            const std::string templateId = key.substr(0, key.find('|'));
            EXPECT_TRUE(AvatarManager::getOnlyExample()->getData(templateId)) << key << ": no template " << templateId;
            // As the formation makes it: the record under its team key.
            Value entry = com::pelvan::utils::Tools::clone(hero);
            entry.set("id", key);
            const Avatar fighter(key, entry, false);
            EXPECT_GT(fighter.getHpMax(), 0) << key;
        }
        EXPECT_GE(members, 1) << "the tutorial's team is never empty";
    }
    EXPECT_EQ(GlobalData::s_gUserData["team"][0][0].toString().rfind("A_1001_3|", 0), 0u)
        << "from guide 4 on the first hero fights at its own star";
}
