// The formation pop-up drawn headless in the stand-in art with the table's texts, over a screen,
// as a player sees it after it opened: the story formation with an assisting friend, and the
// arena's. ZAV_WRITE_REFERENCE=1 writes the references anew.
#include <gtest/gtest.h>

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

TEST_F(FormationPixels, TheArenaFormation) {
    open("center_pvp_embattle");
    settle(90);
    compareFrame("com/formation-arena.png");
}

}  // namespace
}  // namespace formationtest
