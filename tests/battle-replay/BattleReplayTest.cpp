// The headless replay: its input checks, the verdict of a reply it cannot verify and the hashes'
// canonical form. Whole fights are replayed from the fixtures in FixtureReplayTest.cpp.
#include "BattleReplay.h"
#include "StateHash.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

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

}  // namespace
