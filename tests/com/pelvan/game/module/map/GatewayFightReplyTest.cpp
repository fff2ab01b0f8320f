// The test gateway's fight replies are real fights for the client: with the scenario's own
// configuration loaded as the client loads it (the tables and the heroes' damage and rate
// constants), each replays on this client's battle to the end state and winner it reports, with
// no dialog. scripts/remake-gateway-fights makes them; tests/battle-replay checks the tool's side.

#include "com/pelvan/game/module/map/FightFlowFixture.h"
#include "support/SourcePaths.h"

#include <fstream>
#include <sstream>

#include "com/pelvan/game/command/effect/EffectManager.h"
#include "com/pelvan/game/command/skill/SkillSetManager.h"
#include "platform/Json.h"

using namespace fight_flow;
using com::pelvan::game::module::map::FightCheck;

namespace {

Value scenarioFile(const std::string& name) {
    std::ifstream in(zavtest::sourceDir() + "/tools/test-gateway/scenarios/" + name);
    std::stringstream text;
    text << in.rdbuf();
    platform::JsonOptions options;
    options.datesAsObjects = true;
    return platform::Json::parse(text.str(), options);
}

struct FightFile {
    const char* name;
    const char* command;
    const char* stage;   // the stage the client fights it on
    int mode;
};

const FightFile kFights[] = {{"Story", "user.pk_combat", "M_1_1", 0},
                             {"Arena", "user.pk_combat_pvp", GameMap::PVP_ID, 1},
                             {"FragmentHunt", "user.pk_combat_fragment", GameMap::FRAGMENT_ID, 2},
                             {"Exploration", "user.exploration_combat", GameMap::EXPLORATION_ID, 4},
                             {"LoggedCombat", "user.get_combat_errlog", "M_1_2", 0},
                             {"Playback", "user.get_combat_playback", GameMap::EXTREME_ID, 3}};

class GatewayFightReplyTest : public FightFlowTest, public ::testing::WithParamInterface<FightFile> {
protected:
    void SetUp() override {
        FightFlowTest::SetUp();
        const Value c = scenarioFile("default/sys.get_config.json")["data"]["cfg"];
        battle_setup::loadBattleTables(c);
        AvatarManager::clear();
        com::pelvan::game::command::skill::SkillSetManager::clear();
        com::pelvan::game::command::effect::EffectManager::clear();
        GameMapManager::clear();
        GameMapTools::initConfig(GlobalData::s_mConfig_simple);
    }
    void TearDown() override {
        com::pelvan::game::command::skill::SkillSetManager::clear();
        com::pelvan::game::command::effect::EffectManager::clear();
        Avatar::resetForTests();
        FightFlowTest::TearDown();
    }
};

TEST_P(GatewayFightReplyTest, ReplaysToTheEndStateItReports) {
    const FightFile& f = GetParam();
    const Value re = scenarioFile(std::string("default/") + f.command + ".json");
    ASSERT_TRUE(re["data"]["server_team_a"].isArray());
    map = std::make_unique<GameMap>(f.stage, re["data"]["diff"].toInt32(), true);
    ASSERT_TRUE(map->gameMapData());
    EXPECT_EQ(GlobalData::s_combatType, f.mode);
    map->reSend(re);
    runToEnd(2'000'000);
    EXPECT_FALSE(map->isFight);
    EXPECT_NE(map->winner, 0);
    EXPECT_EQ(map->orginCheck.verdict(), FightCheck::Verdict::Match);
    EXPECT_EQ(map->resultCheck.verdict(), FightCheck::Verdict::Match);
    for (const auto& line : map->resultCheck.differenceLines()) ADD_FAILURE() << line;
    EXPECT_TRUE(flowHost.alerts.empty());
}

INSTANTIATE_TEST_SUITE_P(Gateway, GatewayFightReplyTest, ::testing::ValuesIn(kFights),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
