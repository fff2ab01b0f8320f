// The tutorial's intro battle is a stage of the test gateway's default scenario: fought from its
// own team, it replays to "match" under the scenario's configuration and the player wins it.
#include "BattleReplay.h"
#include "FixtureMaker.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/Json.h"
#include "platform/Value.h"

namespace {

using platform::Value;
using zav::tools::BattleReplay;
using zav::tools::FixtureMaker;
using zav::tools::ReplayOptions;
using zav::tools::ReplayResult;

// The intro battle as the tutorial starts it: the stage's seed 100, its own heroes in team 1.
constexpr const char* kIntro = R"({"cid": "M_000_0", "diff": 0, "seed": 100, "def_th": 1,
  "team_a": [{"aid": "A_1001_3", "lv": 20, "slv": 2, "line": 0, "pos": 2400, "leader": 1},
             {"aid": "A_3001_4", "lv": 20, "slv": 2, "line": 1, "pos": 2400, "leader": 0}],
  "team_b": "stage"})";

TEST(TutorialFight, TheIntroBattleReplaysToMatchAndIsWon) {
    const Value config =
        BattleReplay::readJsonFile(std::string(ZAV_SOURCE_DIR) + "/tools/test-gateway/scenarios/default/sys.get_config.json");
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

}  // namespace
