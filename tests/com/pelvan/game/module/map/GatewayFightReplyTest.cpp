// The test gateway's fight replies are real fights: each replays on this client to the end state
// and winner it reports. With ZAV_REMAKE_GATEWAY_FIGHTS=1 in the environment the test writes them
// anew from their starting teams and seeds (a regression golden of this client, not server truth).

#include "com/pelvan/game/module/map/FightFlowFixture.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "platform/Json.h"

using namespace fight_flow;
using com::pelvan::game::module::map::FightCheck;

namespace {

std::string scenarioPath(const std::string& command) {
    return std::string(ZAV_SOURCE_DIR) + "/tools/test-gateway/scenarios/default/" + command + ".json";
}

struct FightFile {
    const char* name;
    const char* command;
    int mode;
    int seed;
};

const FightFile kFights[] = {{"Story", "user.pk_combat", 0, 52817},
                             {"Arena", "user.pk_combat_pvp", 1, 130904},
                             {"FragmentHunt", "user.pk_combat_fragment", 2, 7731},
                             {"Exploration", "user.exploration_combat", 4, 201455},
                             {"LoggedCombat", "user.get_combat_errlog", 0, 99120}};

class GatewayFightReplyTest : public FightFlowTest, public ::testing::WithParamInterface<FightFile> {
protected:
    void SetUp() override {
        FightFlowTest::SetUp();
        for (const char* id : {"A_1001_3", "A_2001_3", "A_3001_4"}) GlobalData::s_mConfig_avatar.set(id, heroEntry(1));
        AvatarManager::clear();
        Value attack = Value::newArray();
        for (int i = 0; i < 22; ++i) attack.push(0);
        attack.setAt(4, 20);
        attack.setAt(6, 30);
        attack.setAt(9, 100);
        attack.setAt(13, 1);
        attack.setAt(21, 1);
        GlobalData::s_mConfig_simple.set("attack", attack);
    }

    // A fighter's snapshot: walking speed and attack range in lane positions, accuracy values.
    static Value fighter(const char* aid, int line, int pos, int hp, int ap, int leader, int speed, int range) {
        return snap(aid, line, pos, hp,
                    Value::newObject({{"ap", ap},
                                      {"de_ph", 12},
                                      {"de_ma", 8},
                                      {"leader", leader},
                                      {"tpl", L({1, 1, 1, speed, range})},
                                      {"new_4attrs", Value::newObject({{"hit", 70}, {"flee", 60}, {"crit", 15}, {"tough", 6}})}}));
    }
    // The starting teams: three heroes a side on two lanes.
    static Value teamA() {
        return L({fighter("A_1001_3", 0, 2400, 1180, 96, 1, 420, 300), fighter("A_2001_3", 0, 2550, 940, 120, 0, 360, 900),
                  fighter("A_3001_4", 1, 2400, 1020, 104, 0, 400, 350)});
    }
    static Value teamB() {
        return L({fighter("A_2001_3", 0, 600, 1100, 90, 1, 380, 850), fighter("A_1001_3", 1, 600, 990, 110, 0, 430, 300),
                  fighter("A_3001_4", 1, 450, 870, 100, 0, 400, 400)});
    }

    // Replays the reply in a battle of the mode (the story stage fights the reply's teams, as a
    // stored reply does) and runs it to its end.
    void replay(const FightFile& f, const Value& re) {
        GlobalData::s_combatType = f.mode;
        GameMap::isLoad = true;
        auto s = stage(2);
        map = std::make_unique<GameMap>(s);
        GlobalData::s_combatType = f.mode;
        map->reSend(re);
        runToEnd();
    }

    static Value finalStates(const GameMap::AvatarList& list) {
        Value out = Value::newArray();
        for (const auto& a : list) {
            const auto data = a->avatarData();
            out.push(Value::newObject({{"aid", data ? Value(data->id) : Value(a->id)},
                                       {"hp", a->hp},
                                       {"hp_max", a->hpMax},
                                       {"line", a->line},
                                       {"pos", a->pos}}));
        }
        return out;
    }

    void remake(const FightFile& f) {
        Value data = Value::newObject({{"seed", f.seed},
                                       {"def_th", f.mode == 0 ? Value(1) : Value(2)},
                                       {"my_pr_power", 5210},
                                       {"pr_power", 5075},
                                       {"orgin_team_a", teamA()},
                                       {"orgin_team_b", teamB()}});
        replay(f, reply(data));
        data.set("server_team_a", finalStates(map->team1List));
        data.set("server_team_b", finalStates(map->team2List));
        data.set("sign", map->winner);
        data.set("get_avatars", map->winner == 1 ? L({Value::newObject({{"i", 1}})}) : L({}));
        data.set("cid", f.mode == 0 ? "M_001_1" : f.mode == 1 ? "V_000_1" : f.mode == 2 ? "F_001_1" : "X_001_1");
        if (f.mode == 0) data.set("diff", 0);
        data.set("next_cid", "M_001_2");
        data.set("poke_data", Value::newObject({{"coin", 120}, {"items", L({"E_1001"})}}));
        if (f.mode == 4) {
            data.set("current_stage_finish", 1);
            data.set("stage", 2);
            data.set("mode_buy", 0);
            data.set("combat_army", L({"A_1001_3", "A_2001_3", "A_3001_4"}));
            data.set("army", L({"A_1001_3", "A_2001_3", "A_3001_4"}));
        }
        std::ofstream out(scenarioPath(f.command));
        out << platform::Json::stringify(Value::newObject({{"data", data}}), {false, 2}) << "\n";
    }
};

TEST_P(GatewayFightReplyTest, ReplaysToTheEndStateItReports) {
    const FightFile& f = GetParam();
    const char* remakeFlag = std::getenv("ZAV_REMAKE_GATEWAY_FIGHTS");
    if (remakeFlag && std::string(remakeFlag) == "1") {
        remake(f);
        GameMap::clock().purge();
        map.reset();
    }
    std::ifstream in(scenarioPath(f.command));
    ASSERT_TRUE(in) << scenarioPath(f.command);
    std::stringstream text;
    text << in.rdbuf();
    const Value re = platform::Json::parse(text.str());
    ASSERT_TRUE(re["data"]["server_team_a"].isArray());
    replay(f, re);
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
