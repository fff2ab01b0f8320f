// The tutorial's fights under the test gateway's default scenario: the intro battle, fought from
// its own team, replays to "match" and is won; the first fight of "A", answered on the device from
// the canned record, replays to "match" on the tutorial's battle table with the two opponents the
// tutorial puts before its enemies, and is won.
#include "BattleReplay.h"
#include "FixtureMaker.h"
#include "support/SourcePaths.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/Json.h"
#include "platform/Value.h"
#include "platform/Xml.h"

#include <fstream>
#include <sstream>

namespace {

using platform::Value;
using zav::tools::BattleReplay;
using zav::tools::FixtureMaker;
using zav::tools::ReplayOptions;
using zav::tools::ReplayResult;

// The intro battle as the tutorial starts it: the stage's seed 100, its own heroes in team 1.
constexpr const char* kIntro = R"({"cid": "M_000_0", "diff": 0, "seed": 100, "def_th": 1,
  "team_a": [{"aid": "A_1001_3", "lv": 20, "slv": 2, "line": 0, "pos": 2400, "leader": 1},
             {"aid": "A_1401_4", "lv": 20, "slv": 2, "line": 1, "pos": 2400, "leader": 0}],
  "team_b": "stage"})";

TEST(TutorialFight, TheIntroBattleReplaysToMatchAndIsWon) {
    const Value config =
        BattleReplay::readJsonFile(zavtest::sourceDir() + "/tools/test-gateway/scenarios/default/sys.get_config.json");
    BattleReplay::loadConfiguration(config);
    const Value& stage = config["data"]["cfg"]["combat_main"]["M_000_0"];
    ASSERT_TRUE(stage.isObject()) << "the intro battle is in the stage table";
    ASSERT_TRUE(stage["pre"].isArray()) << "with its pre-story";
    const Value start = platform::Json::parse(kIntro);
    const Value envelope = FixtureMaker::golden(start);
    EXPECT_EQ(envelope["data"]["sign"].toNumber(), 1) << "the player wins the demo battle";
    ReplayOptions options;
    options.stageId = FixtureMaker::stageOf(start);
    for (const auto durations : {ReplayOptions::Durations::Frames, ReplayOptions::Durations::Zero}) {
        options.durations = durations;
        const ReplayResult result = BattleReplay::run(envelope, options);
        EXPECT_EQ(result.verdict, "match") << ::testing::PrintToString(result.differences);
        EXPECT_TRUE(result.finished);
        EXPECT_EQ(result.winner, 1);
    }
}

// The tutorial's opponent for a physical or a magic first hero, from the start-up document.
std::string tutorialOpponent(bool physical) {
    std::ifstream in(zavtest::sourceDir() + "/assets/config/initWord.xml", std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return platform::XmlNode::parse(bytes.str()).child(physical ? "MONSTER_PHYSICAL" : "MONSTER_MAGIC").attribute("str");
}

// The tutorial's battle table with its two opponents put before the enemies of "M_000_1", as the
// tutorial puts them.
Value tutorialTable(const Value& records, const std::string& opponent) {
    Value table = platform::Json::parse(platform::Json::stringify(records["combat001"]));
    Value team2 = table["M_000_1"]["team2"];
    if (!team2.isArray()) return table;
    auto& items = team2.array()->items;
    items.insert(items.begin(), platform::Json::parse("[\"" + opponent + "\", 15, 1, 0, 0.25, 0, 1, 15, \"" + opponent + "\"]"));
    items.insert(items.begin(), platform::Json::parse("[\"" + opponent + "\", 15, 1, 0, 0.22, 0, 1, 15, \"" + opponent + "\"]"));
    return table;
}

TEST(TutorialFight, TheCannedFirstFightReplaysToMatchOnTheTutorialsTable) {
    Value config =
        BattleReplay::readJsonFile(zavtest::sourceDir() + "/tools/test-gateway/scenarios/default/sys.get_config.json");
    Value cfg = config["data"]["cfg"];
    const Value records = cfg["guide"]["battle_guide"];
    // The opponent of a physical first hero (the scenario's heroes all are), put before the
    // enemies as the tutorial does.
    const std::string opponent = tutorialOpponent(true);
    ASSERT_FALSE(opponent.empty());
    ASSERT_TRUE(cfg["avatar"].has(opponent)) << "the opponent is a hero of the table";
    const Value table = tutorialTable(records, opponent);
    ASSERT_TRUE(table["M_000_1"]["team2"].isArray());
    cfg.set("combat_main", table);
    BattleReplay::loadConfiguration(config);

    const Value envelope = Value::newObject({{"return_code", 0}, {"data", records["re0018"]}});
    const Value& enemies = envelope["data"]["orgin_team_b"];
    ASSERT_EQ(enemies.length(), 3u);
    EXPECT_EQ(enemies[0]["aid"].toString(), opponent);
    EXPECT_EQ(enemies[1]["aid"].toString(), opponent);
    // The record is the fight the player plays: the tutorial's first hero one star lower at level
    // 22 and the friend's hero on the second lane, and the player wins it.
    const Value& own = envelope["data"]["orgin_team_a"];
    ASSERT_EQ(own.length(), 2u);
    EXPECT_EQ(own[0]["aid"].toString(), "A_1001_2");
    EXPECT_EQ(own[0]["lv"].toNumber(), 22);
    EXPECT_EQ(own[1]["line"].toNumber(), 1);
    EXPECT_EQ(envelope["data"]["sign"].toNumber(), 1) << "a tutorial fight is won";
    ReplayOptions options;
    options.stageId = "M_000_1";
    for (const auto durations : {ReplayOptions::Durations::Frames, ReplayOptions::Durations::Zero}) {
        options.durations = durations;
        const ReplayResult result = BattleReplay::run(envelope, options);
        EXPECT_EQ(result.verdict, "match") << ::testing::PrintToString(result.differences);
        EXPECT_TRUE(result.finished);
        EXPECT_EQ(result.winner, 1);
    }
}

// The tutorial's first fight as the client fights it on the device: its own team is the formation
// as it stands, the hero picked one star lower at level 22 on the front lane beside the friend's
// hero, against the tutorial's battle with its two opponents put first. Every starting hero of the
// configuration has that lower star in the hero table (an id without one would stand as an empty
// hero, and the fight could not start), and wins the fight.
TEST(TutorialFight, EachStartingHeroOneStarLowerWinsTheFirstFight) {
    Value config =
        BattleReplay::readJsonFile(zavtest::sourceDir() + "/tools/test-gateway/scenarios/default/sys.get_config.json");
    Value cfg = config["data"]["cfg"];
    const Value records = cfg["guide"]["battle_guide"];
    const Value starting = cfg["system_simple"]["initialize_avatar"];
    ASSERT_EQ(starting.length(), 3u);
    for (std::size_t i = 0; i < starting.length(); ++i) {
        const std::string hero = starting[i].toString();
        SCOPED_TRACE(hero);
        const std::string lower = hero.substr(0, hero.rfind('_') + 1) +
                                  std::to_string(std::stoi(hero.substr(hero.rfind('_') + 1)) - 1);
        ASSERT_TRUE(cfg["avatar"].has(lower)) << "the hero table has " << lower;
        // The opponent by the picked hero's damage type, as the tutorial chooses it.
        const bool physical = cfg["avatar"][hero]["tl"][2].toNumber() == 1;
        const std::string opponent = tutorialOpponent(physical);
        ASSERT_TRUE(cfg["avatar"].has(opponent));
        const Value table = tutorialTable(records, opponent);
        Value tables = platform::Json::parse(platform::Json::stringify(config));
        Value(tables["data"]["cfg"]).set("combat_main", table);
        BattleReplay::loadConfiguration(tables);
        const Value start = platform::Json::parse(
            R"({"cid": "M_000_1", "diff": 0, "seed": 100, "def_th": 1, "stage": "M_000_1", "team_b": "stage",
                "team_a": [{"aid": ")" + lower + R"(", "lv": 22, "slv": 1, "line": 0, "pos": 2400, "leader": 1},
                           {"aid": "A_1401_4", "lv": 10, "slv": 2, "line": 1, "pos": 2400, "leader": 0}]})");
        const Value envelope = FixtureMaker::golden(start);
        EXPECT_EQ(envelope["data"]["sign"].toNumber(), 1) << "the tutorial's first fight is won";
    }
}

// The tutorial's first fight as shown is the fight it pays (its canned record is a win): each
// starting hero, one star lower at level 22, wins it beside the friend's hero the tutorial lends,
// in either lane order of the formation (the tutorial lets the player drag his hero to either
// lane), against the opponent his damage type chooses.
TEST(TutorialFight, EachStartingHeroWinsTheFirstFightInEitherLaneOrder) {
    Value config =
        BattleReplay::readJsonFile(zavtest::sourceDir() + "/tools/test-gateway/scenarios/default/sys.get_config.json");
    Value cfg = config["data"]["cfg"];
    const Value records = cfg["guide"]["battle_guide"];
    ASSERT_EQ(records["re0018"]["sign"].toNumber(), 1) << "the tutorial pays a win";
    const Value lent = records["re0004"]["friends_list"][0]["avatar"];
    const std::string helper = lent["aid"].toString().substr(0, lent["aid"].toString().find('|'));
    ASSERT_TRUE(cfg["avatar"].has(helper)) << "the lent hero is a hero of the table";
    const Value starting = cfg["system_simple"]["initialize_avatar"];
    ASSERT_EQ(starting.length(), 3u);
    for (std::size_t i = 0; i < starting.length(); ++i) {
        const std::string hero = starting[i].toString();
        const std::string lower = hero.substr(0, hero.rfind('_') + 1) +
                                  std::to_string(std::stoi(hero.substr(hero.rfind('_') + 1)) - 1);
        const bool physical = cfg["avatar"][hero]["tl"][2].toNumber() == 1;
        Value tables = platform::Json::parse(platform::Json::stringify(config));
        Value(tables["data"]["cfg"]).set("combat_main", tutorialTable(records, tutorialOpponent(physical)));
        BattleReplay::loadConfiguration(tables);
        for (const int heroLine : {0, 1}) {
            SCOPED_TRACE(hero + " on lane " + std::to_string(heroLine));
            const Value start = platform::Json::parse(
                R"({"cid": "M_000_1", "diff": 0, "seed": 100, "def_th": 1, "stage": "M_000_1", "team_b": "stage",
                    "team_a": [{"aid": ")" + lower + R"(", "lv": 22, "slv": 1, "line": )" + std::to_string(heroLine) +
                R"(, "pos": 2400, "leader": 1},
                               {"aid": ")" + helper + R"(", "lv": )" + lent["lv"].toString() + R"(, "slv": )" +
                lent["slv"].toString() + R"(, "line": )" + std::to_string(1 - heroLine) +
                R"(, "pos": 2400, "leader": 0}]})");
            const Value envelope = FixtureMaker::golden(start);
            EXPECT_EQ(envelope["data"]["sign"].toNumber(), 1) << "the fight shown is won";
        }
    }
}

}  // namespace
