/*
 * Checks hero lookups against small hand-made tables: whether the next star's template is absent,
 * whether a hero is in the first team and whether it is locked. All read static data, which is
 * reset after each test.
 */
#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/global/GlobalFunction.h"

#include <gtest/gtest.h>

using com::pelvan::game::global::GlobalData;
using com::pelvan::game::global::GlobalFunction;
using platform::Value;

namespace {

class HeroChecksTest : public ::testing::Test {
protected:
    void TearDown() override { GlobalData::resetForTests(); }
};

TEST_F(HeroChecksTest, NextStarTemplate) {
    GlobalData::s_mConfig_avatar =
        Value::newObject({{"A_1001_3", Value::newObject()}, {"A_1002_3", Value::null()}, {"A_1003_1", Value::newObject()}});
    // Star 2 leads to A_1001_3, which exists; a "|77" suffix is ignored.
    EXPECT_FALSE(GlobalFunction::isNullNextStarCfgId("A_1001_2"));
    EXPECT_FALSE(GlobalFunction::isNullNextStarCfgId("A_1001_2|77"));
    EXPECT_TRUE(GlobalFunction::isNullNextStarCfgId("A_1001_3"));
    EXPECT_TRUE(GlobalFunction::isNullNextStarCfgId("A_1002_2"));   // a null entry
    // A star part that is no number reads as 0.
    EXPECT_FALSE(GlobalFunction::isNullNextStarCfgId("A_1003_x"));
}

TEST_F(HeroChecksTest, FirstTeamAndLocks) {
    // Only the first list counts, so the second team's hero is no member.
    GlobalData::s_mUserData =
        Value::newObject({{"team", Value::newArray({Value::newArray({"A_1001_2|1"}), Value::newArray({"A_1001_2|2"})})}});
    EXPECT_TRUE(GlobalFunction::checkIsTeamMember("A_1001_2|1"));
    EXPECT_FALSE(GlobalFunction::checkIsTeamMember("A_1001_2|2"));
    EXPECT_FALSE(GlobalFunction::checkLock("A_1001_2|1"));
    // Locks are keyed by the part after the "|", so an id without one is not locked.
    GlobalData::s_tempAvatarLock = Value::newObject({{"1", 1}});
    EXPECT_TRUE(GlobalFunction::checkLock("A_1001_2|1"));
    EXPECT_FALSE(GlobalFunction::checkLock("A_1001_2|2"));
    EXPECT_FALSE(GlobalFunction::checkLock("A_1001_2"));
}

}  // namespace
