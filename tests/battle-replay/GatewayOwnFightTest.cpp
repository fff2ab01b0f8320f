// The test gateway with a player state, as scripts/run starts it, fights each stage of the first
// chapter with the player's own team: a new player of each starting hero gets fights whose own
// team is his first team (the hero he picked at its head, at his heroes' levels), and each replays
// to "match" under the scenario's configuration, so the client shows no differing replay.
#include "BattleReplay.h"
#include "FixtureMaker.h"
#include "platform/net/KeptPlayerFile.h"
#include "platform/net/TestGateway.h"
#include "support/SourcePaths.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/module/map/GameMap.h"
#include "com/pelvan/game/module/map/GameMapTools.h"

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

// The gateway as scripts/run starts it, keeping its players in `state` (with a scenario folder laid
// over the default one, when given).
std::vector<std::string> keptArgs(const fs::path& state, const fs::path& overlay = {}) {
    std::vector<std::string> args = {"--scenario", kScenarios + "/default"};
    if (!overlay.empty()) args.insert(args.end(), {"--scenario", overlay.string()});
    args.insert(args.end(), {"--state", state.string(), "--fights", kScenarios + "/default-fights.json", "--server-now",
                             "2026-03-01T12:00:00Z"});
    return args;
}

// A new player of the starting hero A_1001_3: his uid (empty when the sign-in failed) and first team.
std::pair<std::string, Value> newPlayer(const TestGateway& gateway, const Value& account) {
    const std::string uid = gateway.call("user.login", account)["data"]["uid"].toString();
    if (uid.empty()) return {uid, Value()};
    return {uid, gateway.call("user.init_user", Value::newObject({{"name", "Tamsin"}, {"aid", "A_1001_3"}}), uid)["data"]["team"][0]};
}

// The starting team the client builds for a stage fight from `record`, placed as `formation` says
// (`helper`: the lent hero as its list offers him).
Value clientTeam(const Value& record, const std::string& stage, std::int32_t diff, const Value& formation,
                 const Value& helper = Value(), int combatType = 0) {
    using com::pelvan::game::global::GlobalData;
    const Value kept = GlobalData::s_userData();
    GlobalData::s_userData(record);
    const Value team = BattleReplay::placedTeam(stage, diff, formation, helper, combatType);
    GlobalData::s_userData(kept);
    return team;
}

// That team beside the team a gateway reply started with: the differences the client would show as
// "This replay does not match the server's battle".
std::vector<std::string> startDifferences(const Value& record, const Value& formation, const Value& reply,
                                          const Value& helper = Value(), int combatType = 0) {
    using com::pelvan::game::module::map::GameMap;
    using com::pelvan::game::module::map::GameMapTools;
    // An exploration fight is fought on the exploration's own map, whatever its "cid".
    const std::string stage = combatType == 4 ? GameMap::EXPLORATION_ID : GameMapTools::loggedStageId(reply["cid"].toString());
    const Value client = clientTeam(record, stage, reply["diff"].toInt32(), formation, helper, combatType);
    std::vector<std::string> differences;
    const Value& server = reply["orgin_team_a"];
    if (!server.isArray() || server.length() != client.length()) {
        differences.push_back("the teams differ in size");
        return differences;
    }
    for (std::size_t i = 0; i < client.length(); ++i)
        GameMapTools::compareData(client[i], server[i], "orgin_team_a[" + std::to_string(i) + "]", &differences);
    return differences;
}

TEST(GatewayOwnFight, EachStartingHeroFightsTheFirstChapterWithItsOwnTeamAndItReplaysToMatch) {
    Scratch state;
    TestGateway gateway({"--scenario", kScenarios + "/default", "--state", state.path.string(), "--fights",
                         kScenarios + "/default-fights.json", "--server-now", "2026-03-01T12:00:00Z"});
    BattleReplay::loadConfiguration(BattleReplay::readJsonFile(kScenarios + "/default/sys.get_config.json"));
    for (const char* hero : {"A_1001_3", "A_1301_3", "A_1401_4"}) {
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
        gateway.call("user.init_user", Value::newObject({{"name", "Tamsin"}, {"aid", "A_1301_3"}}), uid);
    const Value team = named["data"]["team"][0];
    struct Case {
        const char* name;
        Value helper;          // the formation's assisting place
        const char* aid;       // the lent hero's template, empty where the scenario's reply stands
        std::int32_t lv, slv;  // as the list of helpers lends him
        std::int32_t leader;   // a friend's hero leads, as the client's set-up makes it
    } cases[] = {
        {"a player on line", Value::newArray({"A_1401_4|41", 0, 0.2, "20002", 0}), "A_1401_4", 14, 2, 0},
        {"a friend", Value::newArray({"A_1401_4|9", 1, 0.3, "20010", 1}), "A_1401_4", 16, 3, 1},
        {"a player no list offers", Value::newArray({"A_1001_3|77", 0, 0.2, "29999", 0}), "", 0, 0, 0},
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
        EXPECT_EQ(lent["leader"].toInt32(), c.leader);
        EXPECT_EQ(start[std::size_t{0}]["leader"].toInt32(), 1);
        // The client's own set-up of the same formation, the lent hero as its list offers him,
        // starts the same team: no notice of a differing replay.
        Value record = platform::Json::parse(platform::Json::stringify(login["data"]));
        record.set("avatars", named["data"]["avatars"]);
        record.set("team", named["data"]["team"]);
        const Value helper = Value::newObject({{"id", c.helper[std::size_t{0}]}, {"aid", c.helper[std::size_t{0}]},
                                               {"lv", c.lv}, {"slv", c.slv}, {"isF", c.leader}, {"indexID_s", 6}});
        const Value formation = Value::newArray({placed[0], placed[1], placed[2],
                                                 Value::newArray({c.helper[std::size_t{0}], c.helper[std::size_t{1}],
                                                                  c.helper[std::size_t{2}]})});
        EXPECT_EQ(startDifferences(record, formation, data, helper), std::vector<std::string>{});
        ReplayOptions options;
        options.durations = ReplayOptions::Durations::Zero;
        const ReplayResult result = BattleReplay::run(Value::newObject({{"data", data}}), options);
        EXPECT_EQ(result.verdict, "match") << ::testing::PrintToString(result.differences);
        EXPECT_EQ(result.winner, data["sign"].toInt32());
    }
}

// A kept player who has grown: a hero in a DN slot, equipment worn, and with it a completed
// destiny (the second hero's, by the blade it wears). The gateway's fight starts his team with all
// of it, as the client builds it from his record after a restart, so the client's check finds no
// difference and the fight replays to "match".
TEST(GatewayOwnFight, AGrownPlayersTeamStartsAsTheClientBuildsItAndReplaysToMatch) {
    Scratch state;
    const fs::path overlay = state.path / "overlay";
    fs::create_directories(overlay);
    {
        // The new player starts with one blade in his bag.
        std::ofstream(overlay / "user.login.json")
            << R"({"$merge": true, "data": {"my_equips": {"9001": {"eid": "E_1001_2", "slv": 1}}}})";
    }
    const std::vector<std::string> args = keptArgs(state.path / "state", overlay);
    const Value account = Value::newObject({{"session_key", "grown@example.com"}, {"pf", "tvun"}, {"zone", "999-02"}});
    std::string uid;
    Value team;
    {
        TestGateway gateway(args);
        std::tie(uid, team) = newPlayer(gateway, account);
        ASSERT_FALSE(uid.empty());
        ASSERT_EQ(team.length(), 3u);
        // Two heroes on the team, the third in DN slot I; the blade on the second.
        const Value two = Value::newArray({team[0], team[1], Value::null(), Value::null(), Value::null()});
        const Value fixed = gateway.call(
            "user.fix_team",
            Value::newObject({{"team", Value::newArray({two})},
                              {"dn", Value::newObject({{"1", Value::newArray({1, team[2]})}})},
                              {"actionID", "fix-1"}}),
            uid);
        ASSERT_EQ(fixed["return_code"].toInt32(), 0);
        const Value dressed = gateway.call(
            "user.equip_dress",
            Value::newObject({{"data", Value::newArray({Value::newArray(), Value::newArray({"9001"}), Value::newArray(),
                                                        Value::newArray(), Value::newArray()})},
                              {"actionID", "dress-1"}}),
            uid);
        ASSERT_EQ(dressed["return_code"].toInt32(), 0);
    }
    TestGateway gateway(args);
    const Value record = gateway.call("user.login", account)["data"];
    ASSERT_EQ(record["uid"].toString(), uid);
    ASSERT_EQ(record["attrs"]["dn"]["1"][1].toString(), team[2].toString());
    ASSERT_EQ(record["as_equips"][1][0].toString(), "9001");
    BattleReplay::loadConfiguration(BattleReplay::readJsonFile(kScenarios + "/default/sys.get_config.json"));

    const Value placed = Value::newArray({Value::newArray({team[0], 1, 0.06}), Value::newArray({team[1], 0, 0.1}), "", "", "", ""});
    const Value formation = Value::newArray({placed[0], placed[1]});
    const Value fight = gateway.call(
        "user.pk_combat",
        Value::newObject({{"team", placed}, {"cid", "M_1_1"}, {"diff", 0}, {"team_num", 0}, {"actionID", "fight-1"}}), uid);
    ASSERT_EQ(fight["return_code"].toInt32(), 0);
    const Value& data = fight["data"];
    EXPECT_EQ(startDifferences(record, formation, data), std::vector<std::string>{});

    // The bonuses are there: the second hero is stronger than the same hero of a bare record.
    Value bare = platform::Json::parse(platform::Json::stringify(record));
    Value(bare["attrs"]).set("dn", Value::newObject());
    bare.set("as_equips", Value::newArray());
    const Value withoutBonuses = clientTeam(bare, "M_1_1", 0, formation);
    ASSERT_EQ(withoutBonuses.length(), 2u);
    EXPECT_GT(data["orgin_team_a"][1]["de_ph"].toInt32(), withoutBonuses[1]["de_ph"].toInt32());
    EXPECT_GT(data["orgin_team_a"][0]["hp_max"].toInt32(), withoutBonuses[0]["hp_max"].toInt32());

    ReplayOptions options;
    options.durations = ReplayOptions::Durations::Zero;
    const ReplayResult result = BattleReplay::run(Value::newObject({{"data", data}}), options);
    EXPECT_EQ(result.verdict, "match") << ::testing::PrintToString(result.differences);
    EXPECT_EQ(result.winner, data["sign"].toInt32());

    // The arena's and the fragment hunt's fights start the same heroes as the client builds them
    // for those fights (the blade worn, no destinies or DN slots).
    const struct {
        const char* command;
        int combatType;
        Value params;
    } others[] = {
        {"user.pk_combat_pvp", 1, Value::newObject({{"team", placed}, {"rank", 12}, {"uid", "20012"}, {"actionID", "pvp-1"}})},
        {"user.pk_combat_fragment", 2, Value::newObject({{"team", placed}, {"actionID", "fragment-1"}})},
    };
    for (const auto& other : others) {
        SCOPED_TRACE(other.command);
        const Value answer = gateway.call(other.command, other.params, uid);
        ASSERT_EQ(answer["return_code"].toInt32(), 0);
        EXPECT_EQ(startDifferences(record, formation, answer["data"], Value(), other.combatType), std::vector<std::string>{});
        const ReplayResult replayed = BattleReplay::run(Value::newObject({{"data", answer["data"]}}), options);
        EXPECT_EQ(replayed.verdict, "match") << ::testing::PrintToString(replayed.differences);
    }

    // A logged fight and a played-back match of his first team (the hero in the DN slot not on it)
    // start it as the client builds his team for that fight's kind, placed as the fight places it.
    for (const char* command : {"user.get_combat_errlog", "user.get_combat_playback"}) {
        SCOPED_TRACE(command);
        const Value answer = gateway.call(command, Value::newObject({{"actionID", std::string("log-") + command}}), uid);
        ASSERT_EQ(answer["return_code"].toInt32(), 0);
        const Value& logged = answer["data"];
        ASSERT_EQ(logged["orgin_team_a"].length(), 2u);
        Value firstTeam = Value::newArray();
        for (std::size_t i = 0; i < 2; ++i) {
            const Value& hero = logged["orgin_team_a"][i];
            firstTeam.push(Value::newArray({team[i], hero["line"], 1 - hero["pos"].toNumber() / 3000}));
        }
        EXPECT_EQ(startDifferences(record, firstTeam, logged), std::vector<std::string>{});
        const ReplayResult replayed = BattleReplay::run(Value::newObject({{"data", logged}}), options);
        EXPECT_EQ(replayed.verdict, "match") << ::testing::PrintToString(replayed.differences);
    }
}

// A kept player who has grown (levels, stars and training above the scenario's) picks his
// exploration army: the gateway keeps it as he picked it, answers it at the exploration's start,
// and fights the exploration with those heroes as the client builds them from that army, so the
// fight replays to "match" with no notice. A formation placing a hero outside the army leaves the
// scenario's fight as it stands.
TEST(GatewayOwnFight, AGrownPlayersExplorationArmyIsHisAndItsFightStartsAsTheClientBuildsIt) {
    Scratch state;
    const fs::path folder = state.path / "state";
    const std::vector<std::string> args = keptArgs(folder);
    const Value account = Value::newObject({{"session_key", "explorer@example.com"}, {"pf", "tvun"}, {"zone", "999-02"}});
    std::string uid;
    Value team;
    {
        TestGateway gateway(args);
        std::tie(uid, team) = newPlayer(gateway, account);
        ASSERT_FALSE(uid.empty());
        ASSERT_EQ(team.length(), 3u);
    }
    const std::string a = team[0].toString(), b = team[1].toString(), c = team[2].toString();
    testing_net::growKeptPlayer(folder, uid, R"({"avatars": {")" + a + R"(": {"id": ")" + a +
                                                 R"(", "lv": 27, "slv": 3, "hp": 60, "ap": 20, "de_ph": 12}, ")" + b +
                                                 R"(": {"id": ")" + b + R"(", "lv": 19, "slv": 3}, ")" + c + R"(": {"id": ")" +
                                                 c + R"(", "lv": 23, "slv": 4, "de_ma": 30}}})");
    TestGateway gateway(args);
    BattleReplay::loadConfiguration(BattleReplay::readJsonFile(kScenarios + "/default/sys.get_config.json"));

    // The army is the heroes he picked, as his record holds them, at full health.
    const Value picked =
        gateway.call("user.exploration_make_army", Value::newObject({{"aids", Value::newArray({a, c})}, {"actionID", "army-1"}}), uid);
    ASSERT_EQ(picked["return_code"].toInt32(), 0);
    const Value army = picked["data"]["army"];
    ASSERT_TRUE(army.isObject());
    EXPECT_EQ(army.object()->members().size(), 2u);
    for (const auto& [id, lv] : {std::pair{a, 27}, std::pair{c, 23}}) {
        SCOPED_TRACE(id);
        EXPECT_EQ(army[id]["id"].toString(), id);
        EXPECT_EQ(army[id]["lv"].toInt32(), lv);
        EXPECT_GT(army[id]["max_hp"].toNumber(), 0);
        EXPECT_EQ(army[id]["current_hp"].toNumber(), army[id]["max_hp"].toNumber());
    }
    const Value started = gateway.call("user.exploration_start", Value::newObject(), uid);
    ASSERT_EQ(started["return_code"].toInt32(), 0);
    EXPECT_EQ(platform::Json::stringify(started["data"]["army"]), platform::Json::stringify(army));
    const Value record = gateway.call("user.login", account)["data"];
    EXPECT_EQ(platform::Json::stringify(record["exploration"]["army"]), platform::Json::stringify(army));

    // The fight of his army's line-up starts it as the client builds it from that army.
    const Value placed = Value::newArray({Value::newArray({a, 0, 0.2}), Value::newArray({c, 0, 0.1}), "", "", "", ""});
    const Value fight = gateway.call("user.exploration_combat",
                                     Value::newObject({{"team", placed}, {"team_num", 0}, {"actionID", "explore-1"}}), uid);
    ASSERT_EQ(fight["return_code"].toInt32(), 0);
    const Value& data = fight["data"];
    ASSERT_EQ(data["orgin_team_a"].length(), 2u);
    EXPECT_EQ(data["orgin_team_a"][0]["lv"].toInt32(), 27);
    EXPECT_EQ(data["orgin_team_a"][1]["lv"].toInt32(), 23);
    EXPECT_EQ(data["orgin_team_a"][0]["hp_max"].toNumber(), army[a]["max_hp"].toNumber());
    EXPECT_EQ(startDifferences(record, Value::newArray({placed[0], placed[1]}), data, Value(), 4), std::vector<std::string>{});
    EXPECT_EQ(platform::Json::stringify(data["combat_army"]), platform::Json::stringify(Value::newArray({a, c})));
    // After the fight his army is the one that fought: the same heroes, each at the health it ended with.
    const Value afterFight = data["army"];
    for (const std::string& id : {a, c}) {
        SCOPED_TRACE(id);
        EXPECT_EQ(afterFight[id]["lv"].toInt32(), army[id]["lv"].toInt32());
        EXPECT_EQ(afterFight[id]["max_hp"].toNumber(), army[id]["max_hp"].toNumber());
        EXPECT_LE(afterFight[id]["current_hp"].toNumber(), army[id]["max_hp"].toNumber());
    }
    EXPECT_EQ(platform::Json::stringify(gateway.call("user.login", account)["data"]["exploration"]["army"]),
              platform::Json::stringify(afterFight));
    ReplayOptions options;
    options.durations = ReplayOptions::Durations::Zero;
    options.stageId = com::pelvan::game::module::map::GameMap::EXPLORATION_ID;
    const ReplayResult result = BattleReplay::run(Value::newObject({{"data", data}}), options);
    EXPECT_EQ(result.verdict, "match") << ::testing::PrintToString(result.differences);
    EXPECT_EQ(result.winner, data["sign"].toInt32());

    // A hero outside the army, or a pick of a hero he does not hold, is not his army's fight.
    const Value scenarioReply = BattleReplay::readJsonFile(kScenarios + "/default/user.exploration_combat.json")["data"];
    const Value outside = gateway.call(
        "user.exploration_combat",
        Value::newObject({{"team", Value::newArray({Value::newArray({b, 0, 0.2}), "", "", "", "", ""})}, {"actionID", "explore-2"}}),
        uid);
    ASSERT_EQ(outside["return_code"].toInt32(), 0);
    EXPECT_EQ(platform::Json::stringify(outside["data"]["orgin_team_a"]), platform::Json::stringify(scenarioReply["orgin_team_a"]));
    const Value stranger = gateway.call(
        "user.exploration_make_army", Value::newObject({{"aids", Value::newArray({a, "A_2001_3|99"})}, {"actionID", "army-2"}}), uid);
    EXPECT_NE(stranger["return_code"].toInt32(), 0);
    EXPECT_EQ(platform::Json::stringify(gateway.call("user.login", account)["data"]["exploration"]["army"]),
              platform::Json::stringify(afterFight));
}

}  // namespace
