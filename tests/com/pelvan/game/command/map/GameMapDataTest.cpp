/*
 * Checks the stage record: how it reads a combat row, scales rewards by difficulty, and finds its
 * chapter, boss and drop. The fixture fills the difficulty rows and the chapter tables in
 * GlobalData, and a stage looks them up when a method asks. Most tests start from one full row and
 * change a single column. The last test goes through the stage table, where main and event rows
 * are merged.
 */
#include "com/pelvan/game/command/map/GameMapData.h"

#include <gtest/gtest.h>

#include "com/pelvan/game/command/map/GameMapManager.h"
#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/global/MainConfig.h"

using com::pelvan::game::command::map::GameMapData;
using com::pelvan::game::command::map::GameMapManager;
using com::pelvan::game::global::GlobalData;
using platform::Value;

namespace {

Value L(std::initializer_list<Value> items) { return Value::newArray(items); }

class GameMapDataTest : public ::testing::Test {
protected:
    void SetUp() override {
        com::pelvan::global::MainConfig::s_isFightTest = false;
        GlobalData::s_currentGuide.clear();
        // Row 0 has the factor 1 throughout and row 1 has larger ones; any other difficulty has no
        // row.
        GlobalData::s_mConfig_simple = Value::newObject({
            {"combat_diff", L({L({1, 1, 1, 1, 1}), L({1.5, 1.2, 1.5, 2.5, 2})})},
        });
        GlobalData::s_mConfig_battle_main = Value::newObject({
            {"M_001", Value::newObject({{"name", "First chapter"}, {"combat", 3}, {"story", L({"s1", "s2"})}})},
        });
        // The count is the text "2", so stage "P_001_2" would match it if event chapters were
        // considered for the final stage.
        GlobalData::s_mConfig_battle_ploy = Value::newObject({
            {"P_001", Value::newObject({{"name", "Festival"}, {"combat", "2"}})},
        });
    }
    void TearDown() override {
        GameMapManager::clear();
        // Clears by address because these are static values that later tests in the process would
        // otherwise still see.
        for (Value* v : {&GlobalData::s_mConfig_simple, &GlobalData::s_mConfig_battle_main,
                         &GlobalData::s_mConfig_battle_ploy, &GlobalData::s_mConfig_combat_main,
                         &GlobalData::s_mConfig_combat_ploy, &GlobalData::s_gConfig_combat_main}) {
            *v = Value::null();
        }
    }

    static GameMapData stage(const char* id, Value row) {
        // The row is passed by value but shares its object with the caller's, so the id is written
        // into that row too. Reusing one row for several stages simply overwrites the id.
        row.set("id", id);
        return GameMapData(row);
    }

    // Builds a new row on every call, so a test may change its row without affecting another.
    static Value fullRow() {
        return Value::newObject({
            {"line", L({3, L({"bg1", "bg2", "bg3"}), "extra"})},
            {"team1", L({})},
            {"team2", L({Value::null(), L({"A_1001_2", 1, 1, 0, 0.5, 0}), L({"A_6002_3", 1, 1, 1, 0.5, 1}),
                         L({"A_1601_3", 1, 1, 2, 0.5, "1"})})},
            {"ulv", 1049}, {"win", L({-1})}, {"energy", 6}, {"exp", 101}, {"gold", 250}, {"limit", 3},
        });
    }
};

TEST_F(GameMapDataTest, ReadsTheColumns) {
    GameMapData d = stage("M_001_3", fullRow());
    EXPECT_EQ(d.line, 3);
    EXPECT_EQ(d.bgList.length(), 3u);
    EXPECT_EQ(d.team2List.length(), 4u);
    EXPECT_EQ(d.userPower, 1049);
    EXPECT_EQ(d.res, "M_001_3");
    EXPECT_TRUE(d.preStory.isNull());
    EXPECT_TRUE(d.new4attrs.isNull());
}

TEST_F(GameMapDataTest, LimitAsOneValueOrAList) {
    GameMapData one = stage("M_001_1", fullRow());
    // A single value is wrapped into a list of one, so getLimit can index by difficulty in both
    // forms.
    EXPECT_EQ(one.limit.length(), 1u);
    EXPECT_EQ(one.getLimit(0), 3);
    Value row = fullRow();
    row.set("limit", L({3, 1}));
    EXPECT_EQ(stage("M_001_1", row).getLimit(1), 1);
}

TEST_F(GameMapDataTest, RewardsAndCostByDifficulty) {
    GameMapData d = stage("M_001_3", fullRow());
    EXPECT_EQ(d.getExp(0), 101);
    // Rewards are cut and not rounded: 101 x 1.5 = 151.5 gives 151. Gold is 250 x 2.5 = 625 and
    // energy 6 x 2 = 12.
    EXPECT_EQ(d.getExp(1), 151);    // 151.5
    EXPECT_EQ(d.getGold(1), 625);
    EXPECT_EQ(d.getEnergy(1), 12);
    // A difficulty without a row answers 0.
    EXPECT_EQ(d.getExp(2), 0);
    // A negative difficulty is treated like one past the end and must not be used as an index.
    EXPECT_EQ(d.getGold(-1), 0);
    EXPECT_TRUE(GameMapData::getDiffConfig(7).isNull());
}

TEST_F(GameMapDataTest, IdsAndChapter) {
    GameMapData d = stage("M_001_3", fullRow());
    EXPECT_TRUE(d.isMain());
    EXPECT_EQ(d.battleId(), "M_001");
    EXPECT_EQ(d.selfId(), "3");
    EXPECT_TRUE(d.isFinnal());   // "combat" 3 and "_3"
    EXPECT_FALSE(stage("M_001_2", fullRow()).isFinnal());
    EXPECT_EQ(d.battleName().toString(), "First chapter");
    EXPECT_EQ(d.story().length(), 2u);

    GameMapData event = stage("P_001_2", fullRow());
    EXPECT_FALSE(event.isMain());
    EXPECT_EQ(event.battleName().toString(), "Festival");
    EXPECT_FALSE(event.isFinnal());   // only the main battle table counts
    EXPECT_TRUE(event.story().isNull());
    // The id has the main form but chapter "M_404" is not in the table, so the name is null and
    // not an empty text.
    EXPECT_TRUE(stage("M_404_1", fullRow()).battleName().isNull());
}

TEST_F(GameMapDataTest, BossAndDrop) {
    GameMapData d = stage("M_001_3", fullRow());
    // Two members end in 1 and the first of them in list order is taken.
    EXPECT_EQ(d.bossId(), "A_6002_3");
    EXPECT_EQ(d.dropId(), "A_6002_3");
    Value row = fullRow();
    row.set("team2", L({L({"A_1001_2", 1, 1, 0, 0.5, 0}), L({"A_1002_2", 1, 1, 0, 0.5, 0})}));
    // Neither member ends in 1 now. The boss is then the first of the list, while the drop id
    // stays empty, so a caller must expect a stage without a drop.
    EXPECT_EQ(stage("M_001_3", row).bossId(), "A_1001_2");
    EXPECT_EQ(stage("M_001_3", row).dropId(), "");
}

TEST_F(GameMapDataTest, ARowMissingTheBattlesColumnsKeepsWhatItHolds) {
    // No column beyond the name and id: lists stay null and numbers 0, and the methods below must
    // cope with that.
    GameMapData d = stage("M_001_4", Value::newObject({{"name", "bare"}}));
    EXPECT_EQ(d.line, 0);
    EXPECT_TRUE(d.bgList.isNull());
    EXPECT_TRUE(d.team1List.isNull());
    EXPECT_TRUE(d.team2List.isNull());
    EXPECT_TRUE(d.win.isNull());
    EXPECT_EQ(d.bossId(), "");
    EXPECT_EQ(d.dropId(), "");
    EXPECT_EQ(d.getLimit(0), 0);
}

TEST_F(GameMapDataTest, TheMainTableWinsOverTheEventTable) {
    // "M_001_1" stands in both tables under different names, so the name shows which row was kept.
    // "P_001_1" is in the event table alone and must survive the merge.
    GlobalData::s_mConfig_combat_ploy = Value::newObject({{"M_001_1", Value::newObject({{"name", "event"}})},
                                                          {"P_001_1", Value::newObject({{"name", "ploy"}})}});
    GlobalData::s_mConfig_combat_main = Value::newObject({{"M_001_1", Value::newObject({{"name", "main"}})}});
    auto table = GameMapManager::getOnlyExample();
    EXPECT_EQ(table->getData("M_001_1")->name, "main");
    EXPECT_EQ(table->getData("P_001_1")->name, "ploy");
    EXPECT_EQ(table->getData("P_001_1")->id, "P_001_1");
    EXPECT_EQ(table->getData("M_404_1"), nullptr);
}

}  // namespace
