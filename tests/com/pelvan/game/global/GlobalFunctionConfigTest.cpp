// The configuration merge and the arena tier tables built from it.

#include <gtest/gtest.h>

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

}  // namespace
