// The battle's host answers whether a stage counts as won from the player's progress: a passed
// stage is won (its story battles may be sped up), the current stage and those ahead are not.
#include <gtest/gtest.h>

#include "com/pelvan/game/GameBattleHost.h"
#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/global/GlobalFunction.h"

namespace {

using com::pelvan::game::GameBattleHost;
using com::pelvan::game::global::GlobalData;
using com::pelvan::game::global::GlobalFunction;
using platform::Value;

TEST(GameBattleHostPass, TheStagesProgressAsTheRulesCountIt) {
    GlobalData::resetForTests();
    GlobalData::s_userData(Value::newObject({{"lv", 20}, {"cid", "M_2_2"}, {"hid", "M_1_1"}}));
    struct Case {
        const char* id;
        int diff;
    } cases[] = {{"M_1_3", 0}, {"M_2_1", 0}, {"M_2_2", 0}, {"M_2_3", 0}, {"M_3_1", 0}, {"M_1_1", 1}, {"M_1_2", 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(GameBattleHost::instance().checkPassCombat(c.id, c.diff), GlobalFunction::check_pass_combat(c.id, c.diff));
    }
    EXPECT_EQ(GameBattleHost::instance().checkPassCombat("M_1_3", 0), 1);
    EXPECT_NE(GameBattleHost::instance().checkPassCombat("M_2_2", 0), 1);
    EXPECT_NE(GameBattleHost::instance().checkPassCombat("M_3_1", 0), 1);
    GlobalData::resetForTests();
}

}  // namespace
