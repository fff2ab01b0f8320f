// The headless replay: its input checks, the verdict of a reply it cannot verify and the hashes'
// canonical form. Whole fights are replayed from the fixtures in FixtureReplayTest.cpp.
#include "BattleReplay.h"
#include "StateHash.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/module/avatar/Avatar.h"
#include "com/pelvan/game/module/map/GameMapTools.h"
#include "platform/Value.h"
#include "support/BattleData.h"

namespace {

using platform::Value;
using zav::tools::BattleReplay;
using zav::tools::ReplayInputError;
using zav::tools::ReplayOptions;
using zav::tools::StateHash;

TEST(StateHashForm, CanonicalBytesKeepDistinctSequencesApart) {
    StateHash empty;
    EXPECT_EQ(empty.hex(), "cbf29ce484222325");

    // Texts carry their length: ("ab", "c") and ("a", "bc") differ.
    StateHash a, b;
    a.addText("ab");
    a.addText("c");
    b.addText("a");
    b.addText("bc");
    EXPECT_NE(a.value(), b.value());

    // Every NaN is one pattern; 0 and -0 are told apart (their bits differ).
    StateHash n1, n2, zero, minusZero;
    n1.addDouble(std::numeric_limits<double>::quiet_NaN());
    n2.addDouble(-std::nan("7"));
    EXPECT_EQ(n1.value(), n2.value());
    zero.addDouble(0.0);
    minusZero.addDouble(-0.0);
    EXPECT_NE(zero.value(), minusZero.value());

    // An int is its four little-endian bytes, whatever the machine.
    StateHash i1, bytes;
    i1.addInt(0x01020304);
    bytes.addText(std::string("\x04\x03\x02\x01", 4));
    StateHash lengthThenBytes;
    lengthThenBytes.addInt(4);
    lengthThenBytes.addInt(0x01020304);
    EXPECT_EQ(bytes.value(), lengthThenBytes.value());
    EXPECT_EQ(i1.hex().size(), 16u);
}

class ReplayInput : public ::testing::Test {
protected:
    void SetUp() override { BattleReplay::loadConfiguration(zavtest::battleData("config.json")); }
};

TEST_F(ReplayInput, RefusesWhatCannotBeReplayed) {
    EXPECT_THROW(BattleReplay::run(Value::newArray()), ReplayInputError);
    EXPECT_THROW(BattleReplay::run(Value::newObject({{"data", "x"}})), ReplayInputError);
    // No stage named and none given.
    EXPECT_THROW(BattleReplay::run(Value::newObject({{"data", Value::newObject({{"seed", 5}})}})), ReplayInputError);
    // A stage the tables lack.
    const Value unknown = Value::newObject({{"data", Value::newObject({{"cid", "M_404_1"}, {"seed", 5}})}});
    EXPECT_THROW(BattleReplay::run(unknown), ReplayInputError);
    ReplayOptions fast;
    fast.fpsLevel = 4;
    EXPECT_THROW(BattleReplay::run(zavtest::battleData("fights/one-lane-duel.json"), fast), ReplayInputError);
    EXPECT_THROW(BattleReplay::loadConfiguration(Value::newArray()), ReplayInputError);
}

TEST_F(ReplayInput, AReplyWithoutServerTeamsIsUnverified) {
    Value envelope = zavtest::battleData("fights/one-lane-duel.json");
    Value data = envelope["data"];
    data.remove("server_team_a");
    data.remove("server_team_b");
    const auto result = BattleReplay::run(envelope);
    EXPECT_EQ(result.verdict, "unverified");
    EXPECT_EQ(result.exitCode(), 2);
    EXPECT_EQ(result.missing, (std::vector<std::string>{"server_team_a", "server_team_b"}));
    EXPECT_TRUE(result.differences.empty());
    EXPECT_FALSE(result.errorLogSent);
    // The fight itself ran to its end as with the server's teams.
    EXPECT_TRUE(result.finished);
    EXPECT_NE(result.winner, 0);
}

// The heroes' damage and rate constants come from the configuration's "attack" list through the
// client's own configuration step, so a changed list changes the tool's verdict as it changes the
// client's: fights made under the old list no longer match.
TEST(ReplayConfiguration, TheAttackListSetsTheConstantsAsTheClientsStepDoes) {
    using com::pelvan::game::module::avatar::Avatar;
    Value config = zavtest::battleData("config.json");
    Value attack = config["system_simple"]["attack"];
    attack.setAt(0, 0.2);
    attack.setAt(2, 2.0);
    attack.setAt(8, 0.8);
    BattleReplay::loadConfiguration(config);
    EXPECT_DOUBLE_EQ(Avatar::MIN_DAMAGE_RATE, 0.2);
    EXPECT_DOUBLE_EQ(Avatar::SIGN_DAMAGE_RATE, 2.0);
    EXPECT_DOUBLE_EQ(Avatar::DANGEROUS_RATE, 0.8);
    // The client's step on the same constants leaves the same values.
    Avatar::resetForTests();
    com::pelvan::game::module::map::GameMapTools::initConfig(config["system_simple"]);
    EXPECT_DOUBLE_EQ(Avatar::MIN_DAMAGE_RATE, 0.2);
    EXPECT_DOUBLE_EQ(Avatar::SIGN_DAMAGE_RATE, 2.0);
    EXPECT_DOUBLE_EQ(Avatar::DANGEROUS_RATE, 0.8);

    int mismatches = 0;
    for (const char* fight : {"one-lane-duel", "two-lanes-majority", "three-lanes-relining", "arena-friend"})
        mismatches += BattleReplay::run(zavtest::battleData(std::string("fights/") + fight + ".json")).verdict == "mismatch";
    EXPECT_GT(mismatches, 0) << "the fights were made under the fixture's own list";

    // Back to the fixture's list: the constants and the verdicts are back.
    BattleReplay::loadConfiguration(zavtest::battleData("config.json"));
    EXPECT_DOUBLE_EQ(Avatar::MIN_DAMAGE_RATE, 0.1);
    EXPECT_EQ(BattleReplay::run(zavtest::battleData("fights/one-lane-duel.json")).verdict, "match");
}

}  // namespace
