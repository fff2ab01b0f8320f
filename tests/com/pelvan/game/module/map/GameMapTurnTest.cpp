// The turn loop: the acting order, the round limit, sudden death, relining and the lane closing,
// and fights in which nobody can act any more.

#include "com/pelvan/game/module/map/FightFlowFixture.h"

#include <cmath>

using namespace fight_flow;

namespace {

class GameMapTurnTest : public FightFlowTest {
protected:
    void SetUp() override {
        FightFlowTest::SetUp();
        Value attack = Value::newArray();
        for (int i = 0; i < 20; ++i) attack.push(0);
        GlobalData::s_mConfig_simple.set("attack", attack);
    }

    // Team 1's heroes at 2400 and team 2's at 600 on lane 0, tough enough that nobody falls.
    Value sturdyFight(int own, int enemies, Value defTh) {
        Value a = Value::newArray();
        Value b = Value::newArray();
        for (int i = 0; i < own; ++i) a.push(snap("A_1001_1", 0, 2400, 1000000));
        for (int i = 0; i < enemies; ++i) b.push(snap("A_1002_1", 0, 600, 1000000));
        return reply(Value::newObject({{"seed", 42}, {"def_th", defTh}, {"orgin_team_a", a}, {"orgin_team_b", b}}));
    }

    // "team:index" of every hero that acted, in order.
    std::vector<std::string> order() const {
        std::vector<std::string> out;
        for (const auto& s : flow.steps) {
            if (s.what != "act") continue;
            out.push_back(s.hero);
        }
        return out;
    }
    std::string tag(int team, std::size_t index) const {
        const auto& list = team == 1 ? map->team1List : map->team2List;
        return list[index]->id + "/" + std::to_string(team);
    }
};

TEST_F(GameMapTurnTest, TeamsAlternateAndTheLargerTeamFinishesTheRound) {
    fight(1, L({-1}), sturdyFight(3, 1, 1));
    // Heroes made from the same snapshot share an id: tell them apart by their place in the team.
    for (std::size_t i = 0; i < 3; ++i) map->team1List[i]->id += "#" + std::to_string(i);
    runToEnd();
    const auto acted = order();
    ASSERT_GE(acted.size(), 5u);
    EXPECT_EQ(std::vector<std::string>(acted.begin(), acted.begin() + 5),
              (std::vector<std::string>{tag(1, 0), tag(2, 0), tag(1, 1), tag(1, 2), tag(1, 0)}));
    // Nobody fell: the round limit gives the fight to team 2 when round 30 ends.
    EXPECT_EQ(map->winner, 2);
    EXPECT_EQ(map->roundNum, 30);
    EXPECT_EQ(acted.size(), 30u * 4);
    int lastRound = 0;
    for (const auto& r : flow.stepsOf("round")) lastRound = std::max(lastRound, r.value);
    EXPECT_EQ(lastRound, 30);
    EXPECT_FALSE(map->isFight);
    EXPECT_EQ(flow.stepsOf("winSign").size(), 1u);
}

TEST_F(GameMapTurnTest, EnemyOpensEveryRoundWhenItGoesFirst) {
    fight(1, L({-1}), sturdyFight(2, 2, 0));
    for (std::size_t i = 0; i < 2; ++i) map->team2List[i]->id += "#" + std::to_string(i);
    for (std::size_t i = 0; i < 2; ++i) map->team1List[i]->id += "#" + std::to_string(i);
    runToEnd();
    const auto acted = order();
    ASSERT_EQ(acted.size(), 30u * 4);
    for (std::size_t round = 0; round < 30; ++round) {
        EXPECT_EQ(acted[round * 4], tag(2, 0)) << "round " << round + 1;
        EXPECT_EQ(acted[round * 4 + 1], tag(1, 0)) << "round " << round + 1;
    }
}

TEST_F(GameMapTurnTest, FallenHeroIsSkippedWithoutDelay) {
    fight(1, L({-1}), sturdyFight(3, 1, 1));
    for (std::size_t i = 0; i < 3; ++i) map->team1List[i]->id += "#" + std::to_string(i);
    GameMap::clock().runUntilIdle(1);  // the door wait: the fight starts
    ASSERT_TRUE(map->isFight);
    map->team1List[1]->hp = 0;
    GameMap::clock().runUntilIdle(60);
    std::vector<Step> acts = flow.stepsOf("act");
    ASSERT_GE(acts.size(), 4u);
    EXPECT_EQ(acts[0].hero, tag(1, 0));
    EXPECT_EQ(acts[1].hero, tag(2, 0));
    EXPECT_EQ(acts[2].hero, tag(1, 2));
    EXPECT_EQ(acts[3].hero, tag(1, 0));
}

TEST_F(GameMapTurnTest, NobodyOnTurnEndsTheFightForTeamTwo) {
    fight(1, L({-1}), sturdyFight(1, 1, 1));
    GameMap::clock().runUntilIdle(1);
    map->firstTeam = 0;
    map->roundTeam = 0;
    map->nextAction();
    EXPECT_EQ(map->winner, 2);
    EXPECT_FALSE(map->isFight);
    EXPECT_TRUE(flow.stepsOf("act").empty());
}

struct StallCase {
    const char* name;
    int rule;
    int rounds;
};

class StalledFightTest : public GameMapTurnTest, public ::testing::WithParamInterface<StallCase> {};

// Team 1's only survivor stands on a lane team 2 has won; team 2 has won the other lane too. No hero
// can act, and no rule decides.
TEST_P(StalledFightTest, EndsWithTeamTwoWithoutRecursing) {
    GlobalData::s_mConfig_avatar.set("A_1003_1", heroEntry(3));
    const Value re = reply(Value::newObject({{"seed", 1}, {"def_th", 1},
                                             {"orgin_team_a", L({snap("A_1003_1", 0, 2400)})},
                                             {"orgin_team_b", L({snap("A_1002_1", 1, 600)})}}));
    fight(2, L({GetParam().rule}), re);
    GameMap::clock().runUntilIdle(1);
    ASSERT_TRUE(map->isFight);
    map->winnerList = {2, 2};
    map->nextAction();
    EXPECT_EQ(map->winner, 2);
    EXPECT_FALSE(map->isFight);
    EXPECT_EQ(map->roundNum, GetParam().rounds);
}

INSTANTIATE_TEST_SUITE_P(Turns, StalledFightTest,
                         ::testing::Values(StallCase{"SuddenDeathStageEndsAfterOneEmptyRound", -3, 1},
                                           StallCase{"RoundLimitCountsTheEmptyRounds", -2, 30}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(GameMapTurnTest, SuddenDeathAnnouncesItsRoundAndLiftsTheLimit) {
    GlobalData::s_mConfig_simple.set("battle", L({0, 0, 0, 0, 0, 10}));
    setSuddenDeathAttack(0.01);
    fight(2, L({-3}), sturdyFight(1, 1, 1));
    runToEnd();
    const auto dead = flow.stepsOf("deadMode");
    ASSERT_EQ(dead.size(), 1u);
    // Round 10 is shown with the announcement, both lanes change their ground, and its first action
    // comes 5 s later.
    const auto rounds = flow.stepsOf("round");
    bool shown = false;
    for (const auto& r : rounds) shown = shown || (r.value == 10 && r.at == dead[0].at);
    EXPECT_TRUE(shown);
    EXPECT_EQ(flow.stepsOf("bg").size(), 2u);
    const auto acts = flow.stepsOf("act");
    const Step* firstAfter = nullptr;
    for (const auto& a : acts)
        if (!firstAfter && a.at > dead[0].at) firstAfter = &a;
    ASSERT_TRUE(firstAfter);
    EXPECT_DOUBLE_EQ(firstAfter->at - dead[0].at, 5.0);
    // No round limit: the fight goes on until a side falls.
    EXPECT_GT(map->roundNum, 30);
    EXPECT_NE(map->winner, 0);
    EXPECT_FALSE(map->isFight);
}

// A turn reads the stage's rule once for its actions, afresh on every turn: a rule changed during
// the fight holds from the next turn on.
TEST_F(GameMapTurnTest, TheStagesRuleIsReadAfreshEveryTurn) {
    GlobalData::s_mConfig_simple.set("battle", L({0, 0, 0, 0, 0, 1}));
    setSuddenDeathAttack(0.01);
    fight(1, L({-2}), sturdyFight(1, 1, 1));
    const auto& a = map->team1List[0];
    const auto& b = map->team2List[0];
    runToEnd(12);
    ASSERT_GE(flow.stepsOf("act").size(), 2u);
    EXPECT_EQ(a->hp, a->hpMax) << "no sudden death on a round-limit stage";
    EXPECT_EQ(b->hp, b->hpMax);
    map->gameMapData()->win = L({-3});
    const std::size_t acted = flow.stepsOf("act").size();
    runToEnd(12);
    ASSERT_GE(flow.stepsOf("act").size(), acted + 2);
    EXPECT_LT(a->hp, a->hpMax) << "the changed rule's sudden death";
    EXPECT_LT(b->hp, b->hpMax);
    EXPECT_EQ(map->stageRule(), -3);
    map->gameMapData()->win = L({-1});
    EXPECT_EQ(map->stageRule(), -1) << "outside a turn the stage's rule as it stands";
}

TEST_F(GameMapTurnTest, WinnersOfADecidedLaneMoveAndTheLanesClose) {
    Position::setStageSize(3600, 800);
    map = std::make_unique<GameMap>(stage(3));
    auto a = hero(1, 0, 2400);
    auto b = hero(1, 0, 2000);
    hero(2, 1, 600);
    hero(2, 2, 600);
    map->winnerList = {1, 0, 0};
    map->relineList = {1, 0, 0};
    const double t0 = GameMap::clock().now();
    map->endAction();
    EXPECT_EQ(a->line, 1);
    EXPECT_EQ(b->line, 1);
    EXPECT_EQ(a->offset, -200);
    EXPECT_EQ(b->offset, 200);
    EXPECT_EQ(map->relineList, (std::vector<std::int32_t>{0, 0, 0}));
    EXPECT_DOUBLE_EQ(GameMap::actionDelay, 4.699999999999999);
    // Nothing changes the lanes' width before the closing's clock time.
    EXPECT_EQ(Position::lineOffset, 1200);
    GameMap::clock().advance(1.6);
    const auto closing = flow.stepsOf("closeLine");
    ASSERT_EQ(closing.size(), 1u);
    EXPECT_DOUBLE_EQ(closing[0].at - t0, 3.6999999999999997 - 2.0999999999999996);
    EXPECT_EQ(closing[0].value, 1800);
    EXPECT_EQ(Position::sideOffset, 450);
    GameMap::clock().advance(3.2);
    bool spread = false;
    for (const auto& s : flow.of("slide")) spread = spread || s.at - t0 == 3.6999999999999997;
    EXPECT_TRUE(spread);
}

TEST_F(GameMapTurnTest, LaneOfStandingSurvivorsRelinesNobody) {
    GlobalData::s_mConfig_avatar.set("A_1003_1", heroEntry(3));
    map = std::make_unique<GameMap>(stage(2));
    auto stand = hero(1, 0, 2400, "A_1003_1");
    hero(2, 1, 600);
    map->winnerList = {1, 0};
    EXPECT_EQ(map->relineAvatar(1, 0), -1);
    EXPECT_EQ(stand->line, 0);
    EXPECT_DOUBLE_EQ(GameMap::actionDelay, 0);
}

TEST_F(GameMapTurnTest, NoLaneLeftKeepsTheRuleValues) {
    map = std::make_unique<GameMap>(stage(2));
    auto a = hero(1, 0, 2000);
    map->winnerList = {1, 1};
    EXPECT_EQ(map->relineAvatar(1, 0), GameMap::NO_LINE);
    EXPECT_EQ(a->line, GameMap::NO_LINE);
    EXPECT_EQ(a->pos, Position::LINE_POS);
    EXPECT_EQ(map->getTeamList(1).size(), 1u);
    EXPECT_EQ(&map->getTeamList(2), &map->team2List);
}

}  // namespace
