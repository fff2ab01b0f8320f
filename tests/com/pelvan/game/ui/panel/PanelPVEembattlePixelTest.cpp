// The formation pop-up drawn headless in the stand-in art with the table's texts, over a screen,
// as a player sees it after it opened: the story formation with an assisting friend, and the
// arena's, and the win line of two stages. ZAV_WRITE_REFERENCE=1 writes the references anew.
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "com/pelvan/game/ui/panel/FormationFixture.h"

namespace formationtest {
namespace {

struct FormationPixels : FormationFixture {};

TEST_F(FormationPixels, TheStoryFormationWithAnAssistingFriend) {
    GlobalData::s_tempPVE_combatID = "M_1_3";
    GlobalData::s_isNoFriendToPVE = false;
    GlobalData::s_tempHelpAvatar = helper(1);
    open();
    settle(90);
    compareFrame("com/formation-story.png");
}

// The win line under the title, in place: the Courtyard's timed condition on its one lane, and the
// Keep with the longest two-lane condition.
TEST_F(FormationPixels, TheWinLineOfATimedStageAndOfATwoLaneCondition) {
    const Value stages = GlobalData::s_mConfig_combat_main;
    for (const auto& [stage, win, picture] : std::vector<std::tuple<std::string, Value, std::string>>{
             {"M_1_2", Value::null(), "com/formation-courtyard.png"},
             {"M_1_3", Value::newArray({1, 2}), "com/formation-two-lanes.png"}}) {
        SCOPED_TRACE(stage);
        Value tables = platform::Json::parse(platform::Json::stringify(stages));
        if (!win.isNullish()) {
            Value row = tables[stage];
            row.set("win", win);
        }
        GlobalData::s_mConfig_combat_main = tables;
        com::pelvan::game::command::map::GameMapManager::clear();
        GlobalData::s_tempPVE_combatID = stage;
        open();
        settle(90);
        compareFrame(picture);
        pops->closePop(-1);
        settle(5);
    }
    GlobalData::s_mConfig_combat_main = stages;
}

TEST_F(FormationPixels, TheArenaFormation) {
    open("center_pvp_embattle");
    settle(90);
    compareFrame("com/formation-arena.png");
}

}  // namespace
}  // namespace formationtest
