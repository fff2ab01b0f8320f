/*
 * Checks the stages that the stage table builds itself for arena, fragment hunt, tournament and
 * exploration. A row of the simple configuration gives the title text's id, the backgrounds and
 * further line elements; the result is an ordinary stage record. The chosen row is also left in
 * GameMap::lastDiff. Random draws come from a list in the fixture, which makes a drawn row
 * predictable and lets a test count the draws.
 */
#include "com/pelvan/game/command/map/GameMapManager.h"

#include <gtest/gtest.h>

#include <vector>

#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/global/GlobalLanguageStr.h"
#include "com/pelvan/game/module/map/GameMap.h"
#include "platform/utils/Random.h"

using com::pelvan::game::command::map::GameMapData;
using com::pelvan::game::command::map::GameMapManager;
using com::pelvan::game::global::GlobalData;
using com::pelvan::game::global::GlobalLanguageStr;
using com::pelvan::game::module::map::GameMap;
using platform::Value;

namespace {

Value L(std::initializer_list<Value> items) { return Value::newArray(items); }

// The built stages of fights without a combat row.
class BuiltStagesTest : public ::testing::Test {
protected:
    void SetUp() override {
        GlobalData::s_mConfig_simple = Value::newObject({
            {"pvp_line", L({L({31101, L({"a1", "a2", "a3"}), "p2", "p3", "p4"}), L({31102, L({"b1", "b2", "b3"}), 0, 0})})},
            {"frag_line", L({L({31201, L({"f0"})}), L({31202, L({"f1"})}), L({31203, L({"f2"})})})},
            {"explore", Value::newObject({{"map_max", 12}, {"line", L({0, L({"e0", "e1", "e2", "e3"})})}})},
        });
        GlobalData::s_currentGuide.clear();
        // Stage 20 lies above "map_max" 12, so the exploration title has to be capped.
        GlobalData::s_userData(Value::newObject({{"exploration", Value::newObject({{"stage", 20}})}}));
        GlobalLanguageStr::setText("31102", "Second arena");
        GlobalLanguageStr::setText("31203", "Third hunt");
        GlobalLanguageStr::setText("90660", "Stage @0");
        GameMap::resetForTests();
        draws = {0.6};
        platform::utils::setRandomSourceForTests([this] {
            // Draws repeat from the start when the list is used up, so one value serves any number
            // of calls.
            const double r = draws[next % draws.size()];
            ++next;
            return r;
        });
    }
    void TearDown() override {
        // The installed source captures this fixture, so it must be removed before the fixture is
        // destroyed.
        platform::utils::setRandomSourceForTests({});
        GameMap::resetForTests();
        GameMapManager::clear();
        GlobalData::s_mConfig_simple = Value::null();
        GlobalData::s_userData(Value::null());
        GlobalLanguageStr::resetForTests();
    }

    std::vector<double> draws;
    // Counts the draws made so far; 0 at the end of a test proves that nothing was random.
    std::size_t next = 0;
};

TEST_F(BuiltStagesTest, ArenaDrawsARowForANegativeIndex) {
    auto d = GameMapManager::getOnlyExample()->getPVPData(-1);   // trunc(2 x 0.6) = 1
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(GameMap::lastDiff, 1);
    EXPECT_EQ(d->id, "V_000_0");
    EXPECT_EQ(d->name, "Second arena");
    EXPECT_EQ(d->line, 3);
    EXPECT_EQ(d->bgList[2].toString(), "b3");
    // The row's title id gives way to the lane count in element 0 and the rest follows, so the
    // four elements of row 1 stay four.
    EXPECT_EQ(d->dataObj["line"].length(), 4u);
    EXPECT_EQ(d->win.length(), 1u);
    EXPECT_EQ(d->win[0].toInt32(), -3);
    EXPECT_EQ(d->team1List.length(), 0u);
    EXPECT_EQ(d->team2List.length(), 0u);
    // A built stage has no experience column, so the reward is 0.
    EXPECT_EQ(d->getExp(0), 0);
}

TEST_F(BuiltStagesTest, FragmentHuntIsOneLaneWonOnLaneZero) {
    auto d = GameMapManager::getOnlyExample()->getFragmentData(2);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(GameMap::lastDiff, 2);
    EXPECT_EQ(next, 0u);   // a given index draws nothing
    EXPECT_EQ(d->id, "V_001_0");
    EXPECT_EQ(d->name, "Third hunt");
    EXPECT_EQ(d->line, 1);
    EXPECT_EQ(d->bgList[0].toString(), "f2");
    EXPECT_EQ(d->win[0].toInt32(), 0);
}

TEST_F(BuiltStagesTest, TournamentReadsTheArenaRowsAndKeepsTwoElements) {
    auto d = GameMapManager::getOnlyExample()->getExtremeData(0);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->id, "V_002_0");
    EXPECT_EQ(d->line, 2);
    // Lane count, backgrounds and "p2" are kept; "p3" and "p4" of the same arena row are dropped.
    EXPECT_EQ(d->dataObj["line"].length(), 3u);
    EXPECT_EQ(d->dataObj["line"][2].toString(), "p2");
    EXPECT_EQ(d->win[0].toInt32(), -3);
}

TEST_F(BuiltStagesTest, ExplorationShowsTheStageCappedAndDrawsABackground) {
    // There are four backgrounds, so 0.5 x 4 = 2 picks "e2".
    draws = {0.5};
    auto d = GameMapManager::getOnlyExample()->getExplorationData(7);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->id, "V_003_0");
    EXPECT_EQ(d->name, "Stage 12");
    // Holds the drawn background's index and not the argument 7.
    EXPECT_EQ(GameMap::lastDiff, 2);
    EXPECT_EQ(d->line, 1);
    ASSERT_EQ(d->bgList.length(), 1u);
    EXPECT_EQ(d->bgList[0].toString(), "e2");
    EXPECT_EQ(d->win[0].toInt32(), -3);
}

TEST_F(BuiltStagesTest, AMissingListOrRowGivesNoStage) {
    auto table = GameMapManager::getOnlyExample();
    EXPECT_EQ(table->getFragmentData(3), nullptr);   // past the end
    // The index is recorded even when no row exists for it, so lastDiff alone does not tell that a
    // stage was built.
    EXPECT_EQ(GameMap::lastDiff, 3);
    // Replaced after the table was created: the rows are read from the configuration at the time
    // of the call, so the emptied one takes effect at once.
    GlobalData::s_mConfig_simple = Value::newObject();
    EXPECT_EQ(table->getPVPData(-1), nullptr);
    EXPECT_EQ(table->getExtremeData(0), nullptr);
    EXPECT_EQ(table->getExplorationData(0), nullptr);
}

}  // namespace
