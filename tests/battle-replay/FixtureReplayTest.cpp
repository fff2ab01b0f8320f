// The generated fights under tests/data/battle/fights/ replay to their goldens: under both duration
// models and at the normal and the fastest speed, with one game-state hash and one pair of draw
// counts. A golden with one hero's hp changed is a mismatch that names that hero's line.
#include "BattleReplay.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/Json.h"
#include "platform/Value.h"
#include "support/BattleData.h"

namespace {

using platform::Value;
using zav::tools::BattleReplay;
using zav::tools::ReplayOptions;
using zav::tools::ReplayResult;

std::vector<std::string> fightNames() {
    std::vector<std::string> names;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(zavtest::battleDataPath("fights"), error))
        if (entry.path().extension() == ".json") names.push_back(entry.path().stem().string());
    std::sort(names.begin(), names.end());
    if (names.empty()) names.push_back("no-fights-found");
    return names;
}

class FixtureReplay : public ::testing::TestWithParam<std::string> {
protected:
    void SetUp() override { BattleReplay::loadConfiguration(zavtest::battleData("config.json")); }
    static Value fight() { return zavtest::battleData("fights/" + GetParam() + ".json"); }
    static ReplayResult replay(const Value& envelope, ReplayOptions::Durations durations, int fpsLevel = 1) {
        ReplayOptions options;
        options.durations = durations;
        options.fpsLevel = fpsLevel;
        return BattleReplay::run(envelope, options);
    }
};

TEST_P(FixtureReplay, MatchesItsGoldenWhateverTheDurationsAndSpeed) {
    const Value envelope = fight();
    const ReplayResult first = replay(envelope, ReplayOptions::Durations::Frames);
    EXPECT_EQ(first.verdict, "match") << ::testing::PrintToString(first.differences)
                                      << ::testing::PrintToString(first.missing);
    EXPECT_EQ(first.exitCode(), 0);
    EXPECT_TRUE(first.finished);
    EXPECT_FALSE(first.errorLogSent);
    EXPECT_GT(first.combatDraws, 0);
    EXPECT_GE(first.dropDraws, 0);
    struct Run {
        ReplayOptions::Durations durations;
        int fpsLevel;
    };
    for (const Run run : {Run{ReplayOptions::Durations::Zero, 1}, Run{ReplayOptions::Durations::Frames, 3},
                          Run{ReplayOptions::Durations::Zero, 3}}) {
        SCOPED_TRACE(std::string(run.durations == ReplayOptions::Durations::Zero ? "zero" : "frames") +
                     " durations, speed level " + std::to_string(run.fpsLevel));
        const ReplayResult other = replay(envelope, run.durations, run.fpsLevel);
        EXPECT_EQ(other.verdict, "match");
        EXPECT_EQ(other.gameStateHash, first.gameStateHash);
        EXPECT_EQ(other.combatDraws, first.combatDraws);
        EXPECT_EQ(other.dropDraws, first.dropDraws);
        EXPECT_EQ(other.winner, first.winner);
        EXPECT_EQ(other.rounds, first.rounds);
    }
}

// A replay whose view shows no steps schedules none of the heroes' showing steps: the same game
// state, draws, offsets, verdict and error log in every duration model and at every speed, with
// fewer clock calls and a last due time no later.
TEST_P(FixtureReplay, WithoutShowingStepsEndsInTheSameState) {
    const Value envelope = fight();
    for (const auto durations : {ReplayOptions::Durations::Frames, ReplayOptions::Durations::Zero}) {
        for (const int fpsLevel : {1, 3}) {
            SCOPED_TRACE(std::string(durations == ReplayOptions::Durations::Zero ? "zero" : "frames") +
                         " durations, speed level " + std::to_string(fpsLevel));
            ReplayOptions options;
            options.durations = durations;
            options.fpsLevel = fpsLevel;
            const ReplayResult shown = BattleReplay::run(envelope, options);
            options.showingSteps = false;
            const ReplayResult rules = BattleReplay::run(envelope, options);
            EXPECT_EQ(rules.verdict, shown.verdict);
            EXPECT_EQ(rules.gameStateHash, shown.gameStateHash);
            EXPECT_EQ(rules.displayStateHash, shown.displayStateHash);
            EXPECT_EQ(rules.combatDraws, shown.combatDraws);
            EXPECT_EQ(rules.dropDraws, shown.dropDraws);
            EXPECT_EQ(rules.winner, shown.winner);
            EXPECT_EQ(rules.rounds, shown.rounds);
            EXPECT_EQ(rules.finished, shown.finished);
            EXPECT_EQ(rules.differences, shown.differences);
            EXPECT_EQ(platform::Json::stringify(rules.errorLog()), platform::Json::stringify(shown.errorLog()));
            EXPECT_LT(rules.calls, shown.calls);
            EXPECT_LE(rules.battleTime, shown.battleTime);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Fights, FixtureReplay, ::testing::ValuesIn(fightNames()),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                             std::string name = info.param;
                             std::replace(name.begin(), name.end(), '-', '_');
                             return name;
                         });

class FixtureCheck : public ::testing::Test {
protected:
    void SetUp() override { BattleReplay::loadConfiguration(zavtest::battleData("config.json")); }
};

TEST_F(FixtureCheck, AChangedHpIsAMismatchNamingThatLineAndSendsTheErrorLog) {
    Value envelope = zavtest::battleData("fights/three-lanes-relining.json");
    Value record = envelope["data"]["server_team_b"][1];
    const std::int32_t hp = record["hp"].toInt32();
    record.set("hp", hp + 7);
    const ReplayResult result = BattleReplay::run(envelope);
    EXPECT_EQ(result.verdict, "mismatch");
    EXPECT_EQ(result.exitCode(), 1);
    ASSERT_EQ(result.differences.size(), 1u) << ::testing::PrintToString(result.differences);
    EXPECT_EQ(result.differences[0].rfind("server_team_b[1] ", 0), 0u) << result.differences[0];
    EXPECT_NE(result.differences[0].find("HP:" + std::to_string(hp + 7) + "/"), std::string::npos)
        << result.differences[0];
    EXPECT_TRUE(result.errorLogSent);
    EXPECT_EQ(result.errorLog()["client_team_b"][1]["hp"].toInt32(), hp);
    // The fight itself is the same: the check reads the end state, it does not change it.
    const ReplayResult plain = BattleReplay::run(zavtest::battleData("fights/three-lanes-relining.json"));
    EXPECT_EQ(result.gameStateHash, plain.gameStateHash);
}

TEST_F(FixtureCheck, AServerSignThatDiffersIsAMismatchEvenWithEqualLines) {
    Value envelope = zavtest::battleData("fights/one-lane-duel.json");
    Value data = envelope["data"];
    const std::int32_t sign = data["sign"].toInt32();
    data.set("sign", 3 - sign);
    const ReplayResult result = BattleReplay::run(envelope);
    EXPECT_EQ(result.verdict, "mismatch");
    ASSERT_EQ(result.differences.size(), 1u) << ::testing::PrintToString(result.differences);
    EXPECT_EQ(result.differences[0].rfind("sign", 0), 0u) << result.differences[0];
}

TEST_F(FixtureCheck, AShorterServerListMakesTheUnmatchedHeroDiffer) {
    Value envelope = zavtest::battleData("fights/two-lanes-majority.json");
    Value serverA = envelope["data"]["server_team_a"];
    const std::size_t last = serverA.length() - 1;
    serverA.array()->items.pop_back();
    const ReplayResult result = BattleReplay::run(envelope);
    EXPECT_EQ(result.verdict, "mismatch");
    ASSERT_EQ(result.differences.size(), 1u) << ::testing::PrintToString(result.differences);
    EXPECT_EQ(result.differences[0].rfind("server_team_a[" + std::to_string(last) + "] ", 0), 0u)
        << result.differences[0];
}

// The result's error log is the battle's as the fight ended, written when read: the reply's members
// it reports are the ones the reply held then, whatever the caller puts into the reply afterwards.
TEST_F(FixtureCheck, TheErrorLogReportsTheReplyAsItWasWhenTheFightEnded) {
    Value envelope = zavtest::battleData("fights/three-lanes-relining.json");
    const ReplayResult result = BattleReplay::run(envelope);
    const std::string written = platform::Json::stringify(result.errorLog());
    Value data = envelope["data"];
    data.set("seed", data["seed"].toInt32() + 1);
    data.set("orgin_team_a", Value::newArray());
    data.set("orgin_team_b", Value::null());
    data.set("def_th", 1);
    data.set("cid", "another");
    EXPECT_EQ(platform::Json::stringify(result.errorLog()), written);
    EXPECT_EQ(result.errorLog()["orgin_team_a"].length(), result.errorLog()["client_orgin_team_a"].length());
}

// The sudden-death fixtures: one is decided by the sudden-death damage itself (team 1's last hero
// falls to exactly 0 after the sudden-death round), the other by the stalemate rule with heroes of
// both sides still standing.
TEST(SuddenDeathFixtures, OneEndsBySuddenDeathDamageTheOtherByTheStalemateRule) {
    BattleReplay::loadConfiguration(zavtest::battleData("config.json"));
    const std::int32_t suddenDeath = zavtest::battleData("config.json")["system_simple"]["battle"][5].toInt32();
    const ReplayResult decided = BattleReplay::run(zavtest::battleData("fights/sudden-death.json"));
    EXPECT_EQ(decided.verdict, "match");
    EXPECT_GE(decided.rounds + 1, suddenDeath) << "the fight reached sudden death";
    bool fellToSuddenDeath = false;
    for (const auto& hero : decided.heroes) {
        if (hero.team == 1) {
            EXPECT_LE(hero.hp, 0) << hero.aid;
        }
        fellToSuddenDeath = fellToSuddenDeath || (hero.team == 1 && hero.hp == 0);
    }
    EXPECT_TRUE(fellToSuddenDeath);
    EXPECT_EQ(decided.winner, 2);

    const ReplayResult stalemate = BattleReplay::run(zavtest::battleData("fights/sudden-death-stalemate.json"));
    EXPECT_EQ(stalemate.verdict, "match");
    EXPECT_GE(stalemate.rounds + 1, suddenDeath);
    bool standing[3] = {false, false, false};
    for (const auto& hero : stalemate.heroes) standing[hero.team] = standing[hero.team] || hero.hp > 0;
    EXPECT_TRUE(standing[1] && standing[2]) << "both sides still stand";
}

}  // namespace
