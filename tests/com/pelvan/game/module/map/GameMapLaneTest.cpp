/*
 * Checks the lane rules of a battle map: position limits, alive lists, decided lanes, win rules,
 * clearing and naming. The fixture resets the static state of the game classes and installs a
 * two-hero config table; a test then builds a GameMap from a hand-made stage with empty teams.
 * Fighters are put straight into the map's lists, so the map has to exist first. Tests set
 * winners, rounds or health by hand and call the queries directly, so the fight itself is not
 * played.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "com/pelvan/game/command/avatar/AvatarManager.h"
#include "com/pelvan/game/command/map/GameMapData.h"
#include "com/pelvan/game/command/map/GameMapManager.h"
#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/global/GlobalLanguageStr.h"
#include "com/pelvan/global/MainConfig.h"
#include "com/pelvan/game/module/avatar/Avatar.h"
#include "com/pelvan/game/module/map/GameMap.h"
#include "com/pelvan/game/module/map/GameMapTools.h"
#include "com/pelvan/game/module/map/Position.h"
#include "engine/support/TraceCapture.h"

using com::pelvan::game::command::avatar::AvatarManager;
using com::pelvan::game::command::map::GameMapData;
using com::pelvan::game::command::map::GameMapManager;
using com::pelvan::game::global::GlobalLanguageStr;
using com::pelvan::game::module::map::GameMapTools;
using com::pelvan::global::MainConfig;
using com::pelvan::game::global::GlobalData;
using com::pelvan::game::module::avatar::Avatar;
using com::pelvan::game::module::map::GameMap;
using com::pelvan::game::module::map::Position;
using platform::Value;

namespace {

Value L(std::initializer_list<Value> items) { return Value::newArray(items); }

// The second slot of tl is the one thing in which the two heroes of the table differ: 1 gives a
// walker, 3 a hero who stands still.
Value heroEntry(int actionType) {
    return Value::newObject({{"tl", L({1, actionType, 1, 5, 40, 1, 300, 500, L({}), 7, 0})},
                             {"pl", L({100, 10, 50, 5, 20, 2, 30, 3, 100, 300, "", "", ""})}});
}

// The lane count is the first entry of line, and the win rule defaults to -1, the majority rule.
// team1 and team2 are present though empty, since a stage without its lists builds no battle.
std::shared_ptr<GameMapData> stage(int lanes, Value win = L({-1})) {
    return std::make_shared<GameMapData>(Value::newObject({{"id", "M_001_1"},
                                                           {"name", "First"},
                                                           {"line", L({lanes, L({})})},
                                                           {"team1", L({})},
                                                           {"team2", L({})},
                                                           {"win", std::move(win)}}));
}

class GameMapLaneTest : public ::testing::Test {
protected:
    void SetUp() override {
        GlobalData::resetForTests();
        GameMap::resetForTests();
        Position::resetForTests();
        GlobalData::s_mConfig_avatar =
            Value::newObject({{"A_1001_1", heroEntry(1)}, {"A_1003_1", heroEntry(3)}});
        AvatarManager::clear();
    }
    // The map goes first, while the tables it was built from are still in place. Its destruction
    // also changes GameMap::currentMap, so it has to come before GameMap's own reset.
    void TearDown() override {
        map.reset();
        AvatarManager::clear();
        GameMap::resetForTests();
        GlobalData::resetForTests();
        Position::resetForTests();
    }

    // A hero of the team on the lane at the position; `stand` makes one that never walks.
    std::shared_ptr<Avatar> hero(int team, int line, int pos, int hp = 100, bool stand = false) {
        // The hero joins the team list and the alive list even with hp 0, which is how tests plant
        // a dead fighter. A team other than 1 lands in team 2's lists.
        auto a = std::make_shared<Avatar>(stand ? "A_1003_1" : "A_1001_1", Value::newObject({{"lv", 1}}), true);
        a->team = team;
        a->line = line;
        a->pos = pos;
        a->hp = hp;
        (team == 1 ? map->team1List : map->team2List).push_back(a);
        (team == 1 ? map->alive1List : map->alive2List).push_back(a);
        return a;
    }

    void build(int lanes, Value win = L({-1})) { map = std::make_unique<GameMap>(stage(lanes, std::move(win))); }

    std::unique_ptr<GameMap> map;
};

TEST_F(GameMapLaneTest, BuildingTheMapMakesItCurrentWithOneResultPerLane) {
    // A stale delay is planted so that the 0 below proves the constructor clears it.
    GameMap::actionDelay = 3;
    build(3);
    EXPECT_EQ(GameMap::currentMap, map.get());
    EXPECT_EQ(map->winnerList, std::vector<int>(3, 0));
    EXPECT_EQ(map->relineList, std::vector<int>(3, 0));
    EXPECT_EQ(GameMap::actionDelay, 0);
    EXPECT_EQ(Position::lineOffset, 1200);
    EXPECT_EQ(Position::sideOffset, 480);
    EXPECT_TRUE(map->isInit);
    EXPECT_FALSE(map->isFight);
    map.reset();
    EXPECT_EQ(GameMap::currentMap, nullptr);
}

TEST_F(GameMapLaneTest, StageWithoutItsListsBuildsNoBattle) {
    auto broken = std::make_shared<GameMapData>(Value::newObject({{"id", "M_001_2"}, {"line", L({2, L({})})}}));
    map = std::make_unique<GameMap>(broken);
    EXPECT_EQ(GameMap::currentMap, nullptr);
    EXPECT_TRUE(map->winnerList.empty());
    // Lane queries on it stay safe.
    EXPECT_TRUE(map->isEnd(0));
    EXPECT_EQ(map->getNaerestFightLine(0), GameMap::NO_LINE);
    // With no lanes built, lane 0 lies outside the stage: it counts as decided and lost, yet no
    // winner is recorded for it.
    EXPECT_TRUE(map->checkLineLose(1, 0));
    EXPECT_TRUE(map->winnerList.empty());
    EXPECT_EQ(map->winner, 0);
}

TEST_F(GameMapLaneTest, FinalPosClampsToTheLaneAndTheEnemyFront) {
    build(3);
    // No enemies on the lane: team 1 within [200, 3000], team 2 within [0, 2800].
    EXPECT_EQ(map->getFinalPos(1, 0, 0), 200);
    EXPECT_EQ(map->getFinalPos(1, 0, 5000), 3000);
    EXPECT_EQ(map->getFinalPos(2, 0, -50), 0);
    EXPECT_EQ(map->getFinalPos(2, 0, 3000), 2800);
    // A living enemy at 900 stops team 1 at 1100; a dead one or one on another lane does not.
    hero(2, 1, 900);
    hero(2, 1, 2000, 0);
    hero(2, 2, 2500);
    // Team 1 advances towards 0, so the enemy's 900 plus a gap of 200 is its lower limit: 500 is
    // raised to 1100, while 1500 is above the limit and stays. Had the dead hero at 2000 counted,
    // the limit would be 2200.
    EXPECT_EQ(map->getFinalPos(1, 1, 500), 1100);
    EXPECT_EQ(map->getFinalPos(1, 1, 1500), 1500);
    // Team 2 wanting past a team-1 hero at 1000 stops at 800.
    hero(1, 1, 1000);
    // Team 2 advances the other way, so the gap is subtracted: 1000 - 200 = 800 caps the request
    // for 2000.
    EXPECT_EQ(map->getFinalPos(2, 1, 2000), 800);
}

TEST_F(GameMapLaneTest, AliveListsKeepTheDeadAndLaneListsDropThem) {
    build(3);
    auto a = hero(1, 0, 2000);
    auto dead = hero(1, 0, 2100, 0);
    auto stander = hero(1, 1, 2500, 100, true);
    auto b = hero(1, 2, 2600);
    // getAliveList() hands out the map's own list, not a copy. It has four entries because the
    // dead hero at 2100 is still in it.
    EXPECT_EQ(&map->getAliveList(1), &map->alive1List);
    EXPECT_EQ(map->getAliveList(1).size(), 4u);
    EXPECT_EQ(map->getLineAliveList(1, -1), (GameMap::AvatarList{a, stander, b}));
    // Lane -1 means all lanes, and true as the third argument also leaves out heroes who do not
    // walk, so the stander on lane 1 drops out.
    EXPECT_EQ(map->getLineAliveList(1, -1, true), (GameMap::AvatarList{a, b}));
    EXPECT_EQ(map->getLineAliveList(1, 0), (GameMap::AvatarList{a}));
    EXPECT_TRUE(map->getLineAliveList(2, -1).empty());
    GameMap::startAction(b);
    EXPECT_EQ(GameMap::currentAvatar, b);
}

// winners has one entry per lane: 0 while it is still fought over, else the team that took it.
// line is where the search starts.
struct NearestCase {
    const char* name;
    std::vector<int> winners;
    int line;
    int expected;
};

class NearestFightLineTest : public GameMapLaneTest, public ::testing::WithParamInterface<NearestCase> {};

TEST_P(NearestFightLineTest, FindsTheNearestFightingLane) {
    build(static_cast<int>(GetParam().winners.size()));
    map->winnerList = GetParam().winners;
    EXPECT_EQ(map->getNaerestFightLine(GetParam().line), GetParam().expected);
}

// The search widens one lane at a time and looks left first: with {0, 1, 1, 2, 0} from lane 2,
// lanes 1 and 3 are decided, and at distance two lane 0 beats lane 4. The starting lane is no
// answer, so {0, 1, 2} from lane 0 gives NO_LINE though lane 0 still fights.
INSTANTIATE_TEST_SUITE_P(
    Lanes, NearestFightLineTest,
    ::testing::Values(NearestCase{"BothNeighboursGivesTheLeft", {0, 0, 1, 0, 0}, 2, 1},
                      NearestCase{"LeftNeighbourDecided", {0, 1, 1, 0, 0}, 2, 3},
                      NearestCase{"NeighboursDecidedGivesTheFarLeft", {0, 1, 1, 2, 0}, 2, 0},
                      NearestCase{"FarRightOnly", {1, 2, 1, 2, 0}, 1, 4},
                      NearestCase{"NoOtherLaneFighting", {0, 1, 2}, 0, GameMap::NO_LINE},
                      NearestCase{"LaneOutsideTheStage", {0, 1, 2}, 7, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(GameMapLaneTest, ShowLineCountsOnlyDecidedLanesOfTheStage) {
    build(5);
    map->winnerList = {1, 0, 2, 0, 0};
    // Decided lanes below the asked one are subtracted: lanes 0 and 2 are decided, so lane 3 shows
    // as 3 - 2 = 1. Lane 0 stays 0 because its own result is not counted.
    EXPECT_EQ(map->getShowLine(3), 1);
    EXPECT_EQ(map->getShowLine(0), 0);
    // A lane far outside the stage costs no more than the stage's lanes.
    EXPECT_EQ(map->getShowLine(2147483647), 2147483647 - 2);
}

TEST_F(GameMapLaneTest, IsEndNeedsAWinnerOrADecidedLane) {
    build(3);
    map->winnerList = {1, 2, 0};
    // Lane -1 asks about the whole battle, which goes by winner alone, so two decided lanes leave
    // it open.
    EXPECT_FALSE(map->isEnd(-1));
    EXPECT_TRUE(map->isEnd(0));
    EXPECT_FALSE(map->isEnd(2));
    // Outside the stage: decided.
    EXPECT_TRUE(map->isEnd(3));
    map->winner = 1;
    EXPECT_TRUE(map->isEnd(-1));
    EXPECT_TRUE(map->isEnd(2));
}

TEST_F(GameMapLaneTest, CheckEndGivesAStandOffToTeamTwo) {
    build(3);
    hero(1, 0, 2000, 100, true);
    hero(1, 1, 2000, 100, true);
    hero(2, 0, 500, 100, true);
    // The sole walker has no health, so nobody left can move to reach an enemy, and checkEnd()
    // settles the deadlock.
    auto walker = hero(2, 1, 500, 0);
    EXPECT_TRUE(map->checkEnd());
    EXPECT_EQ(map->winner, 2);

    // The earlier call stored 2 here, so it is put back by hand. With hp 1 the walker can act
    // again and the fight goes on.
    map->winner = 0;
    walker->hp = 1;
    EXPECT_FALSE(map->checkEnd());
    EXPECT_EQ(map->winner, 0);
}

TEST_F(GameMapLaneTest, LostLaneGoesToTheOtherTeamAndMarksItsHeroesToMove) {
    build(3);
    hero(1, 0, 2000);
    auto enemy = hero(2, 0, 500);
    hero(2, 1, 500);
    // One living hero holds the lane. At hp 0 he no longer does, although he stays in the lists,
    // and his team mate on lane 1 does not help.
    EXPECT_FALSE(map->checkLineLose(2, 0));
    enemy->hp = 0;
    EXPECT_TRUE(map->checkLineLose(2, 0));
    EXPECT_EQ(map->winnerList, (std::vector<int>{1, 0, 0}));
    EXPECT_EQ(map->relineList, (std::vector<int>{1, 0, 0}));
    // One lane of three is not yet a majority.
    EXPECT_EQ(map->winner, 0);
    // A decided lane keeps its winner.
    map->signLineWin(2, 0);
    EXPECT_EQ(map->winnerList[0], 1);
    // A second lane for team 1 wins the battle under the majority rule.
    map->signLineWin(1, 2);
    EXPECT_EQ(map->winner, 1);
    // A lane outside the stage changes nothing.
    EXPECT_TRUE(map->checkLineLose(1, 9));
    EXPECT_EQ(map->relineList.size(), 3u);
}

struct WinCase {
    const char* name;
    Value win;
    std::vector<int> winners;
    int round;
    int expected;
};

class CheckWinTest : public GameMapLaneTest, public ::testing::WithParamInterface<WinCase> {};

TEST_P(CheckWinTest, AppliesTheStageRule) {
    build(static_cast<int>(GetParam().winners.size()), GetParam().win);
    map->winnerList = GetParam().winners;
    map->roundNum = GetParam().round;
    // One hero a side keeps both teams standing, so the result comes from the lanes or the round
    // limit, not from a team being wiped out.
    hero(1, 0, 2000);
    hero(2, 1, 500);
    EXPECT_EQ(map->checkWin(), GetParam().expected);
    EXPECT_EQ(map->winner, GetParam().expected);
}

// Under -1 the two teams' targets add up to one more than the lane count, so a fully decided stage
// has exactly one winner: 2 and 1 for two lanes, 2 and 2 for three, 2 and 3 for four. A positive
// rule names the lane, counted from 0, that decides alone. Under -2 both sides standing at round
// 30 gives team 2 the battle, while -3 ignores that limit.
INSTANTIATE_TEST_SUITE_P(
    Rules, CheckWinTest,
    ::testing::Values(WinCase{"MajorityTwoOfThree", L({-1}), {1, 1, 0}, 0, 1},
                      WinCase{"MajorityLostTwo", L({-1}), {2, 2, 0}, 0, 2},
                      WinCase{"MajorityOneEach", L({-1}), {1, 2, 0}, 0, 0},
                      WinCase{"OneLaneStage", L({-1}), {1}, 0, 1},
                      WinCase{"MajorityTeamTwoWithItsSecondOfThree", L({-1}), {2, 0, 2}, 0, 2},
                      WinCase{"TwoLanesTeamOneNeedsBoth", L({-1}), {1, 0}, 0, 0},
                      WinCase{"TwoLanesTeamOneWonBoth", L({-1}), {1, 1}, 0, 1},
                      WinCase{"TwoLanesTeamTwoWinsWithOne", L({-1}), {0, 2}, 0, 2},
                      WinCase{"FourLanesTeamOneNeedsTwo", L({-1}), {1, 0, 1, 0}, 0, 1},
                      WinCase{"FourLanesTeamTwoWithTwoNotYet", L({-1}), {2, 2, 0, 0}, 0, 0},
                      WinCase{"FourLanesTeamTwoNeedsThree", L({-1}), {2, 2, 0, 2}, 0, 2},
                      WinCase{"NamedLaneOthersDoNotMatter", L({1}), {1, 0, 2}, 0, 0},
                      WinCase{"NamedLaneDecidesAlone", L({1}), {2, 1, 2}, 0, 1},
                      WinCase{"BothSidesStanding", L({-2}), {0, 0}, 0, 0},
                      WinCase{"RoundLimit", L({-2}), {0, 0}, 30, 2},
                      WinCase{"SuddenDeathIgnoresTheLimit", L({-3}), {0, 0}, 30, 0},
                      WinCase{"NamedLaneWon", L({1}), {0, 1, 0}, 0, 1},
                      WinCase{"NamedLaneLost", L({1}), {0, 2, 0}, 0, 2},
                      WinCase{"NamedLaneOutsideTheStage", L({5}), {0, 0}, 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(GameMapLaneTest, ClearKeepsTheReplyAndLeavesTheMap) {
    build(2);
    hero(1, 0, 2000);
    hero(2, 0, 500);
    map->re = Value::newObject({{"data", Value::newObject({{"seed", 7}})}});
    GameMap::actionDelay = 1.5;
    // The reply moves to the static lastRe, so it outlives the map, while re, the teams and the
    // delay are emptied.
    map->clear(false);
    EXPECT_EQ(GameMap::lastRe["data"]["seed"].toInt32(), 7);
    EXPECT_TRUE(map->re.isNull());
    EXPECT_EQ(GameMap::currentMap, nullptr);
    EXPECT_EQ(GameMap::actionDelay, 0);
    EXPECT_TRUE(map->team1List.empty());
    EXPECT_FALSE(map->isInit);
    // A second clear without a reply keeps the last one.
    map->clear();
    EXPECT_EQ(GameMap::lastRe["data"]["seed"].toInt32(), 7);
}

TEST_F(GameMapLaneTest, BossIsTheFirstLeaderElseTheFirstEnemy) {
    build(2);
    EXPECT_EQ(map->getBossResId(), "");
    auto first = hero(2, 0, 500);
    auto second = hero(2, 1, 500);
    EXPECT_EQ(map->getBossResId(), first->resId());
    second->isLeader = true;
    EXPECT_EQ(map->getBossResId(), second->resId());
}

TEST_F(GameMapLaneTest, ConfigLineNumCountsPresetRowsOfTheLane) {
    // The lane is the fourth entry of a team row. The text "2" counts like the number 2, and a row
    // may end right after the lane, so lane 2 has two rows.
    auto data = std::make_shared<GameMapData>(Value::newObject(
        {{"id", "M_001_3"},
         {"line", L({3, L({})})},
         {"team1", L({L({"A_1001_1", 1, 1, 0, 0.2, 0}), L({"A_1001_1", 1, 1, "2", 0.2, 0}), L({"A_1001_1", 1, 1, 2})})},
         {"team2", L({})},
         {"win", L({-1})}}));
    map = std::make_unique<GameMap>(data);
    EXPECT_EQ(map->getConfigLineNum(0), 1);
    EXPECT_EQ(map->getConfigLineNum(2), 2);
    EXPECT_EQ(map->getConfigLineNum(1), 0);
}

TEST_F(GameMapLaneTest, StageIdChoosesTheGameMode) {
    GlobalData::s_mConfig_simple =
        Value::newObject({{"pvp_line", L({L({31101, L({"a1", "a2", "a3"})})})}});
    for (const std::string id : {"pvp", ""}) {
        // Set back on each pass, so the 1 read below comes from the constructor and not from the
        // pass before.
        GlobalData::s_combatType = 0;
        GameMap arena(id, 0);
        EXPECT_EQ(GlobalData::s_combatType, 1) << id;
        EXPECT_EQ(arena.winnerList.size(), 3u) << id;
        EXPECT_EQ(arena.diff, 0);
        EXPECT_EQ(GameMap::lastCid, id);
    }
    // A story stage the tables lack: story mode, remembered, but no battle.
    GameMap missing("M_404_1", 1, true);
    EXPECT_EQ(GlobalData::s_combatType, 0);
    EXPECT_EQ(GameMap::lastDiff, 1);
    EXPECT_EQ(missing.diff, 1);
    EXPECT_TRUE(GameMap::isLoad);
    // Each arena was destroyed at the end of its pass, and the stage that was not found does not
    // register itself.
    EXPECT_EQ(GameMap::currentMap, nullptr);
    EXPECT_TRUE(missing.winnerList.empty());
    GameMapManager::clear();
}

TEST_F(GameMapLaneTest, NameCarriesTheDifficultyOrThePlayers) {
    GlobalLanguageStr::setText("20411", " (hard)");
    GlobalLanguageStr::setText("20414", " (hard, encounter)");
    GlobalLanguageStr::setText("32001", "@0 vs @1");
    build(1);
    map->diff = 1;
    // Difficulty 1 appends text 20411, or 20414 once a random enemy is present; difficulty 2 adds
    // nothing even with that enemy set.
    EXPECT_EQ(map->getName(), "First (hard)");
    map->randomAvatar = std::make_shared<Avatar>("A_1001_1", Value::newObject({{"lv", 1}}), true);
    EXPECT_EQ(map->getName(), "First (hard, encounter)");
    map->diff = 2;
    EXPECT_EQ(map->getName(), "First");
    GlobalData::s_combatType = 1;
    EXPECT_EQ(map->getName(), "First");
    map->re = Value::newObject({{"data", Value::newObject({{"users", Value::newObject({
                                    {"user_a", L({1, 2, "Ann"})}, {"user_b", L({3, 4, "Bo"})}})}})}});
    // The third entry of each user fills a placeholder of text 32001; without a reply the stage
    // name was used.
    EXPECT_EQ(map->getName(), "Ann vs Bo");
    GlobalLanguageStr::resetForTests();
}

TEST_F(GameMapLaneTest, TraceWritesOnlyOnTheDesktop) {
    zavtest::TraceCapture capture;
    GameMapTools::gameTrace({"start", 1, 2500});
    EXPECT_TRUE(capture.lines.empty());
    MainConfig::s_isWindows = true;
    GameMapTools::gameTrace({"start", 1, 2500});
    // Switched back here because the fixture does not reset MainConfig, and a later test would
    // start with tracing on.
    MainConfig::s_isWindows = false;
    EXPECT_EQ(capture.lines, std::vector<std::string>{"start 1 2500"});
}

}  // namespace
