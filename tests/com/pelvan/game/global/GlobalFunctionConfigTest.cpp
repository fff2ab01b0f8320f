// The configuration merge, the arena tier tables built from it, rank titles, the mark of a rank,
// the first arena fight and the piece counts of a fragment set.

#include <gtest/gtest.h>

#include <cmath>
#include <utility>

#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/global/GlobalFunction.h"
#include "platform/Json.h"

namespace {

using com::pelvan::game::global::GlobalData;
using com::pelvan::game::global::GlobalFunction;
using platform::Json;
using platform::Value;

class GlobalFunctionConfigTest : public ::testing::Test {
protected:
    void SetUp() override { GlobalData::resetForTests(); }
    void TearDown() override { GlobalData::resetForTests(); }
};

TEST_F(GlobalFunctionConfigTest, MergeReplacesWholeTablesAndKeepsTheOthers) {
    GlobalData::s_mConfig = Json::parse(R"({"a": {"x": 1, "y": 2}, "b": 3})");
    const Value reply = Json::parse(R"({"a": {"x": 5}})");
    GlobalFunction::formateConfig(reply);
    EXPECT_EQ(Json::stringify(GlobalData::s_mConfig), R"({"a":{"x":5},"b":3})");
    EXPECT_TRUE(GlobalData::s_mConfig["a"].identical(reply["a"]));   // the reply's own table

    GlobalData::s_mConfig = Value::null();
    GlobalFunction::formateConfig(Value::null());
    EXPECT_EQ(Json::stringify(GlobalData::s_mConfig), "{}");
}

TEST_F(GlobalFunctionConfigTest, RobotTiersAreSortedAndTileTheRanks) {
    const Value robots = Json::parse(R"({"2": {"num": 50}, "1": {"num": 10}, "10": {"num": 100}})");
    GlobalFunction::formatePVProbotCfg(robots);
    ASSERT_EQ(GlobalData::s_config_pvp_robot.length(), 3u);
    EXPECT_TRUE(GlobalData::s_config_pvp_robot[0].identical(robots["1"]));
    EXPECT_EQ(robots["10"]["index"].toNumber(), 10);
    EXPECT_EQ(Json::stringify(GlobalData::s_config_pvp_title),
              R"([{"min":1,"max":10,"title":1},{"min":11,"max":60,"title":2},{"min":61,"max":160,"title":3}])");

    // Built once per run: a later table changes nothing.
    GlobalFunction::formatePVProbotCfg(Json::parse(R"({"1": {"num": 1}})"));
    EXPECT_EQ(GlobalData::s_config_pvp_title.length(), 3u);
    EXPECT_EQ(GlobalData::s_config_pvp_title[0]["max"].toNumber(), 10);
}

TEST_F(GlobalFunctionConfigTest, NoRobotTableGivesEmptyTiers) {
    GlobalFunction::formatePVProbotCfg(Value());
    EXPECT_TRUE(GlobalData::s_config_pvp_robot.isArray());
    EXPECT_EQ(GlobalData::s_config_pvp_robot.length(), 0u);
    EXPECT_EQ(GlobalData::s_config_pvp_title.length(), 0u);
}

TEST_F(GlobalFunctionConfigTest, RankTitlesByTier) {
    EXPECT_EQ(GlobalFunction::check_pvp_list_title(1), 0);   // no tiers yet
    GlobalFunction::formatePVProbotCfg(Json::parse(R"({"2": {"num": 50}, "1": {"num": 10}, "10": {"num": 100}})"));
    const std::pair<int, int> cases[] = {{1, 1}, {10, 1}, {11, 2}, {60, 2}, {61, 3}, {160, 3}, {500, 3}, {0, 3}, {-4, 3}};
    for (const auto& [rank, title] : cases) EXPECT_EQ(GlobalFunction::check_pvp_list_title(rank), title) << rank;

    GlobalData::resetForTests();
    GlobalFunction::formatePVProbotCfg(Value::null());   // a first reply without the table
    EXPECT_EQ(GlobalFunction::check_pvp_list_title(1), 0);
}

TEST_F(GlobalFunctionConfigTest, MarkOfARank) {
    GlobalData::s_mConfig_simple = Json::parse(R"({"pvp_config": [0, 0, 0, 0, 0, 0, 2000, 10, 5, 0.5]})");
    EXPECT_EQ(GlobalFunction::getPVPoutputMark(1, 60), 1109);   // floor(60 x (sqrt(2000 / 11) + 5))
    EXPECT_EQ(GlobalFunction::getPVPoutputMark(1), 18);         // floor(13.48...)
    EXPECT_EQ(GlobalFunction::getPVPoutputMark(1990, 60), 360);  // floor(60 x (1 + 5))
    GlobalData::s_mConfig_simple = Json::parse(R"({"pvp_config": [0, 0, 0, 0, 0, 0, "2000", 10, 5, "x"]})");
    EXPECT_TRUE(std::isnan(GlobalFunction::getPVPoutputMark(1, 60)));
    GlobalData::s_mConfig_simple = Value::null();
    EXPECT_TRUE(std::isnan(GlobalFunction::getPVPoutputMark(1, 60)));
}

TEST_F(GlobalFunctionConfigTest, FragmentPieceCounts) {
    struct Case {
        const char* items;
        bool full;
        int sum;
        int kinds;
    };
    for (const Case& c : {Case{"[1, 0, 3]", false, 4, 2}, Case{"[]", true, 0, 0}, Case{"[2, 2]", true, 4, 2},
                          Case{"[1.5, 1.5]", true, 2, 2},   // the sum is made whole after each piece
                          Case{"[\"0\", 2]", true, 2, 1},   // only the number 0 is a missing piece
                          Case{"[null, 1]", true, 1, 1}}) {
        const Value items = Json::parse(c.items);
        EXPECT_EQ(GlobalFunction::checkFragmentIsFull(items), c.full) << c.items;
        EXPECT_EQ(GlobalFunction::getFragmentNum(items), c.sum) << c.items;
        EXPECT_EQ(GlobalFunction::getFragmentNumType(items), c.kinds) << c.items;
    }
}

TEST_F(GlobalFunctionConfigTest, FirstArenaFight) {
    struct Case {
        const char* user;
        bool first;
    };
    for (const Case& c : {Case{R"({"attrs": {"pvp_count": 0}})", true}, Case{R"({"attrs": {"pvp_count": "0"}})", true},
                          Case{R"({"attrs": {"pvp_count": 3}})", false}, Case{R"({"attrs": {}})", false},
                          Case{R"({"attrs": null})", false}, Case{"null", false}}) {
        GlobalData::s_mUserData = Json::parse(c.user);
        EXPECT_EQ(GlobalFunction::checkIsFirstPVP(), c.first) << c.user;
    }
}

}  // namespace
