/*
 * Checks the static game state held by GlobalData: which of two parallel records the accessors use
 * in a given guide, how the fight mode and difficulty are read back, how layout numbers scale with
 * the stage height, and what a reset restores. The tests write the static fields directly and then
 * read them through the accessor functions, or call a setter and look at the field behind it. All
 * of them share that one set of statics, so each relies on starting from the reset state.
 */
#include "com/pelvan/game/global/GlobalData.h"

#include <gtest/gtest.h>

using com::pelvan::game::global::GlobalData;
using platform::Value;

namespace {

class GlobalDataTest : public ::testing::Test {
protected:
    // Runs after each test, even one that stopped at a failed assertion, so a guide id or stage
    // height set here can't leak into the next test.
    void TearDown() override { GlobalData::resetForTests(); }
};

TEST_F(GlobalDataTest, TutorialRecordsStandInWhileGuideAIsRunning) {
    GlobalData::s_mUserData = Value::newObject({{"name", "real"}});
    GlobalData::s_gUserData = Value::newObject({{"name", "canned"}});
    GlobalData::s_mConfig_battle_main = Value::newObject({{"t", "real"}});
    GlobalData::s_gConfig_battle_main = Value::newObject({{"t", "canned"}});

    // The empty id, "B" and "M1" read the s_m records. Of the ids tried here, "A" alone switches
    // the getters to the s_g ones.
    for (const char* guide : {"", "B", "M1"}) {
        GlobalData::s_currentGuide = guide;
        EXPECT_EQ(GlobalData::s_userData()["name"].asString(), "real") << guide;
        EXPECT_EQ(GlobalData::s_config_battle_main()["t"].asString(), "real") << guide;
    }
    GlobalData::s_currentGuide = "A";
    EXPECT_EQ(GlobalData::s_userData()["name"].asString(), "canned");
    EXPECT_EQ(GlobalData::s_config_battle_main()["t"].asString(), "canned");
    // The setter writes the record the getter reads.
    GlobalData::s_userData(Value::newObject({{"name", "replaced"}}));
    // Called with an argument the accessor writes. The guide is still "A", so the 5 lands in
    // s_gUserData_avatarNum and the s_m count keeps its reset value of 0.
    GlobalData::s_userData_avatarNum(5);
    EXPECT_EQ(GlobalData::s_gUserData["name"].asString(), "replaced");
    EXPECT_EQ(GlobalData::s_gUserData_avatarNum, 5);
    EXPECT_EQ(GlobalData::s_mUserData["name"].asString(), "real");
    EXPECT_EQ(GlobalData::s_mUserData_avatarNum, 0);

    EXPECT_TRUE(GlobalData::s_isForceGuide());
    GlobalData::s_currentGuide = "C";
    EXPECT_FALSE(GlobalData::s_isForceGuide());
}

TEST_F(GlobalDataTest, FightModesAndDifficulty) {
    const struct { void (*set)(); bool (*is)(); int type; } modes[] = {
        {GlobalData::s_setPVE, GlobalData::s_isPVE, 0},
        {GlobalData::s_setPVP, GlobalData::s_isPVP, 1},
        {GlobalData::s_setFragment, GlobalData::s_isFragment, 2},
        {GlobalData::s_setExtreme, GlobalData::s_isExtreme, 3},
        {GlobalData::s_setExploration, GlobalData::s_isExploration, 4},
    };
    for (const auto& m : modes) {
        m.set();
        EXPECT_EQ(GlobalData::s_combatType, m.type);
        // Compares addresses, which works because both loops take references into the same array;
        // copies would never match. Each setter must turn its own query on and the other four off.
        for (const auto& other : modes) EXPECT_EQ(other.is(), &other == &m);
    }
    EXPECT_EQ(GlobalData::s_diff(), 0);
    GlobalData::s_tempPVE_type = "status_pve_hard";
    EXPECT_EQ(GlobalData::s_diff(), 1);
    // Falls back to 0 from the 1 just read, so the difficulty is worked out from the current type
    // on each call.
    GlobalData::s_tempPVE_type = "status_pve_activities";
    EXPECT_EQ(GlobalData::s_diff(), 0);
}

TEST_F(GlobalDataTest, LayoutHelpersFollowTheStageHeight) {
    GlobalData::s_mStageHeight = 1136;
    GlobalData::s_center_height_curr = 1026;
    EXPECT_EQ(GlobalData::centerRealHeight(), 895);
    EXPECT_EQ(GlobalData::formatVScaleY(480), 568);
    EXPECT_EQ(GlobalData::formatVScaleY_center(850), 1026);
    // The centre scale is 1026/850, so 850 fills the centre exactly and 100 gives 120.7, cut down
    // to 120.
    EXPECT_EQ(GlobalData::formatVScaleY_center(100), 120);
    EXPECT_EQ(GlobalData::getUI_ICON_BOTTOM_Name("3"), "UI_icon_bottom_3_0000");
}

TEST_F(GlobalDataTest, ResetGivesFreshEmptyRecords) {
    // Dirties three containers first, so the checks after the reset can't pass merely because
    // nothing had been touched.
    GlobalData::s_tempSell.push(1);
    GlobalData::s_localMusic.set("music", 0);
    GlobalData::s_panelSortArr.push_back("center_main");
    GlobalData::resetForTests();
    EXPECT_EQ(GlobalData::s_tempSell.length(), 0u);
    // The 0 stored above must come back as 1: a reset restores default entries here and doesn't
    // just empty the object.
    EXPECT_EQ(GlobalData::s_localMusic["music"].toNumber(), 1);
    EXPECT_EQ(GlobalData::s_localMusic["sound"].toNumber(), 1);
    EXPECT_TRUE(GlobalData::s_panelSortArr.empty());
    EXPECT_EQ(GlobalData::s_searchType.length(), 3u);
    EXPECT_EQ(GlobalData::s_avatarsTypeNumArr.length(), 5u);
    EXPECT_TRUE(GlobalData::s_mConfig.isNull());
    EXPECT_TRUE(GlobalData::isShow_ShareBtn);
    EXPECT_EQ(GlobalData::s_currentGuide, "");
}

}  // namespace
