// A story stage's result page as the player reads it, in the stand-in art with the client's own
// texts: a lost fight at The Gate whose reply still brings DN stones names them as stones from a
// 0-star fight, never as a win's.
#include <gtest/gtest.h>

#include <string>

#include "com/pelvan/game/GamePlayProbe.h"
#include "com/pelvan/game/module/map/GameMap.h"
#include "com/pelvan/game/module/map/Position.h"
#include "com/pelvan/game/ui/panel/FightAwardFixture.h"
#include "com/pelvan/game/ui/panel/PanelGameEndAward.h"
#include "com/pelvan/game/ui/stage/OverlayHooks.h"

namespace {

using namespace fightaward;
using com::pelvan::game::module::map::GameMap;
using com::pelvan::game::module::map::Position;

struct StoryResultWords : FightAwardFixture {
    StoryResultWords() {
        GlobalData::s_combatType = 0;
        GlobalData::s_tempPVE_type = "status_pve_normal";
        GlobalData::s_tempPVE_battleID = "M_1";
        GlobalData::s_tempPVE_battleID_normal = "M_1";
        GlobalData::s_tempPVE_combatID = "M_1_1";
        GlobalData::s_isNoFriendToPVE = true;
        GlobalData::s_tempHelpAvatar = Value::null();
        GameMap::isLoad = false;
        GameMap::lastRe = Value::null();
        // The battle screen's size, which places the result's button row, as the fight left it.
        Position::SCREEN_WIDTH = 640;
        Position::SCREEN_HEIGHT = 960;
        GlobalData::s_userData(Value::newObject({{"coin", 5}, {"gold", 300}, {"lv", 3}, {"exp", 1},
                                                 {"avatars", Value::newObject()},
                                                 {"attrs", Value::newObject({{"dn_stone", 0}, {"avatar_len", 50}})}}));
    }
    ~StoryResultWords() override {
        Position::SCREEN_WIDTH = 0;
        Position::SCREEN_HEIGHT = 0;
        GameMap::isLoad = false;
        GameMap::lastRe = Value::null();
        GlobalData::s_gameEndAwardObj = Value::null();
        com::pelvan::game::ui::stage::OverlayHooks::resetForTests();
    }
    // The words drawn on the stage, the texts joined by " | ".
    std::string shownWords() {
        std::string out;
        for (const std::string& text : com::pelvan::game::GamePlayProbe().visibleTexts(*gpu.engine, gpu.host))
            out += " | " + text;
        return out;
    }
};

TEST_F(StoryResultWords, ALostStagesDnStonesAreNoWinsStones) {
    // Lost, with 2 DN stones in the reply (the player held none).
    GlobalData::s_gameEndAwardObj = Value::newObject(
        {{"data", Value::newObject({{"sign", 2}, {"lv", 3}, {"exp", 5}, {"gold", 300}, {"dn_stone", 2}})},
         {"params", Value::newObject({{"cid", "M_1_1"}})}});
    showScreen("center_GameEndAward");
    GlobalData::s_mEventDispatcher->dispatchEventWith("update_game_end_award");
    run(2.5);
    const std::string words = shownWords();
    EXPECT_NE(words.find(" | 2 from a 0-star fight"), std::string::npos) << words;
    EXPECT_EQ(words.find("win"), std::string::npos) << words;
    // The page already stands below the status bar's place: the layer itself stays at the top, as
    // in the game, so the button row under the result is in the picture.
    screens->setY(0);
    settle();
    compareFrame("com/story-result-lost-dn-stones.png");
}

}  // namespace
