// The test gateway with a player state, as scripts/run starts it, fights each stage of the first
// chapter with the player's own team: a new player of each starting hero gets fights whose own
// team is his first team (the hero he picked at its head, at his heroes' levels), and each replays
// to "match" under the scenario's configuration, so the client shows no differing replay.
#include "BattleReplay.h"
#include "FixtureMaker.h"
#include "platform/net/TestGateway.h"
#include "support/SourcePaths.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>

#include "platform/Json.h"
#include "platform/Value.h"

namespace {

namespace fs = std::filesystem;
using platform::Value;
using testing_net::TestGateway;
using zav::tools::BattleReplay;
using zav::tools::ReplayOptions;
using zav::tools::ReplayResult;

const std::string kScenarios = zavtest::sourceDir() + "/tools/test-gateway/scenarios";

struct Scratch {
    Scratch() : path(fs::temp_directory_path() / ("zav-own-fight-" + std::to_string(::getpid()))) {
        fs::remove_all(path);
        fs::create_directories(path);
    }
    ~Scratch() {
        std::error_code ec;
        fs::remove_all(path, ec);
    }
    fs::path path;
};

TEST(GatewayOwnFight, EachStartingHeroFightsTheFirstChapterWithItsOwnTeamAndItReplaysToMatch) {
    Scratch state;
    TestGateway gateway({"--scenario", kScenarios + "/default", "--state", state.path.string(), "--fights",
                         kScenarios + "/default-fights.json", "--server-now", "2026-03-01T12:00:00Z"});
    BattleReplay::loadConfiguration(BattleReplay::readJsonFile(kScenarios + "/default/sys.get_config.json"));
    for (const char* hero : {"A_1001_3", "A_2001_3", "A_3001_4"}) {
        SCOPED_TRACE(hero);
        const Value login = gateway.call("user.login",
                                 Value::newObject({{"session_key", std::string(hero) + "@example.com"}, {"pf", "tvun"},
                                                   {"zone", "999-02"}}));
        const std::string uid = login["data"]["uid"].toString();
        ASSERT_FALSE(uid.empty());
        const Value named =
            gateway.call("user.init_user", Value::newObject({{"name", "Tamsin"}, {"aid", hero}}), uid);
        const Value team = named["data"]["team"][0];
        ASSERT_EQ(team[0].toString().substr(0, team[0].toString().find('|')), hero);
        // The formation as the client sends it: per team place the hero, its lane and its share
        // of the lane.
        const Value placed = Value::newArray({Value::newArray({team[0], 1, 0.06}), Value::newArray({team[1], 0, 0.1}),
                                              Value::newArray({team[2], 1, 0.17}), "", "", ""});
        const std::int32_t lines[] = {1, 0, 1};
        const std::int32_t positions[] = {2820, 2700, 2490};
        for (const char* stage : {"M_1_1", "M_1_2", "M_1_3"}) {
            SCOPED_TRACE(stage);
            const Value fight = gateway.call("user.pk_combat",
                                     Value::newObject({{"team", placed}, {"cid", stage}, {"diff", 0}, {"team_num", 0}}), uid);
            ASSERT_EQ(fight["return_code"].toInt32(), 0);
            const Value& data = fight["data"];
            EXPECT_EQ(data["cid"].toString(), stage);
            // The own team is the player's first team, in team order, at his heroes' levels.
            const Value& start = data["orgin_team_a"];
            ASSERT_EQ(start.length(), team.length());
            for (std::size_t i = 0; i < team.length(); ++i) {
                const std::string entry = team[i].toString();
                EXPECT_EQ(start[i]["aid"].toString(), entry.substr(0, entry.find('|'))) << i;
                EXPECT_EQ(start[i]["lv"].toInt32(), named["data"]["avatars"][entry]["lv"].toInt32()) << i;
                EXPECT_EQ(start[i]["line"].toInt32(), lines[i]) << i;
                EXPECT_EQ(start[i]["pos"].toInt32(), positions[i]) << i;
            }
            ReplayOptions options;
            options.durations = ReplayOptions::Durations::Zero;
            const ReplayResult result = BattleReplay::run(Value::newObject({{"data", data}}), options);
            EXPECT_EQ(result.verdict, "match") << ::testing::PrintToString(result.differences);
            EXPECT_EQ(result.winner, data["sign"].toInt32());
            // Won, so the newcomer goes on through the chapter.
            EXPECT_EQ(data["sign"].toInt32(), 1);
        }
    }
}

// A fight with an assisting player's hero: the lent hero stands where the formation put it, at
// the level his entry in the lists of helpers gives it, after the own team, and the fight replays
// to "match"; a helper no list offers leaves the scenario's reply as it stands.
TEST(GatewayOwnFight, AFightWithALentHeroHasItWhereThePlayerPutItAndReplaysToMatch) {
    Scratch state;
    TestGateway gateway({"--scenario", kScenarios + "/default", "--state", state.path.string(), "--fights",
                         kScenarios + "/default-fights.json", "--server-now", "2026-03-01T12:00:00Z"});
    BattleReplay::loadConfiguration(BattleReplay::readJsonFile(kScenarios + "/default/sys.get_config.json"));
    const Value login = gateway.call(
        "user.login", Value::newObject({{"session_key", "lent@example.com"}, {"pf", "tvun"}, {"zone", "999-02"}}));
    const std::string uid = login["data"]["uid"].toString();
    ASSERT_FALSE(uid.empty());
    const Value named =
        gateway.call("user.init_user", Value::newObject({{"name", "Tamsin"}, {"aid", "A_2001_3"}}), uid);
    const Value team = named["data"]["team"][0];
    struct Case {
        const char* name;
        Value helper;          // the formation's assisting place
        const char* aid;       // the lent hero's template, empty where the scenario's reply stands
        std::int32_t lv, slv;  // as the list of helpers lends him
    } cases[] = {
        {"a player on line", Value::newArray({"A_3001_4|41", 0, 0.2, "20002", false}), "A_3001_4", 14, 2},
        {"a friend", Value::newArray({"A_3001_4|9", 1, 0.3, "20010", true}), "A_3001_4", 16, 3},
        {"a player no list offers", Value::newArray({"A_1001_3|77", 0, 0.2, "29999", false}), "", 0, 0},
    };
    const Value scenarioReply = BattleReplay::readJsonFile(kScenarios + "/default/user.pk_combat.json")["data"];
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Value placed = Value::newArray({Value::newArray({team[0], 1, 0.06}), Value::newArray({team[1], 0, 0.1}),
                                              Value::newArray({team[2], 1, 0.17}), "", "", c.helper});
        const Value fight = gateway.call(
            "user.pk_combat", Value::newObject({{"team", placed}, {"cid", "M_1_1"}, {"diff", 0}, {"team_num", 0}}), uid);
        ASSERT_EQ(fight["return_code"].toInt32(), 0);
        const Value& data = fight["data"];
        const Value& start = data["orgin_team_a"];
        if (std::string(c.aid).empty()) {
            EXPECT_EQ(platform::Json::stringify(start), platform::Json::stringify(scenarioReply["orgin_team_a"]));
            continue;
        }
        ASSERT_EQ(start.length(), team.length() + 1);
        const Value& lent = start[team.length()];
        EXPECT_EQ(lent["aid"].toString(), c.aid);
        EXPECT_EQ(lent["lv"].toInt32(), c.lv);
        EXPECT_EQ(lent["slv"].toInt32(), c.slv);
        EXPECT_EQ(lent["line"].toInt32(), c.helper[std::size_t{1}].toInt32());
        EXPECT_EQ(lent["pos"].toInt32(), static_cast<std::int32_t>(3000 * (1 - c.helper[std::size_t{2}].toNumber())));
        EXPECT_EQ(lent["leader"].toInt32(), 0);
        EXPECT_EQ(start[std::size_t{0}]["leader"].toInt32(), 1);
        ReplayOptions options;
        options.durations = ReplayOptions::Durations::Zero;
        const ReplayResult result = BattleReplay::run(Value::newObject({{"data", data}}), options);
        EXPECT_EQ(result.verdict, "match") << ::testing::PrintToString(result.differences);
        EXPECT_EQ(result.winner, data["sign"].toInt32());
    }
}

}  // namespace
