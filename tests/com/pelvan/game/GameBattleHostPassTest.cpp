// The battle's host answers whether a stage counts as won from the player's progress: a passed
// stage is won (its story battles may be sped up), the current stage and those ahead are not; and
// a battle's music takes the place of the music playing, silence for a stage without any.
#include <gtest/gtest.h>

#include "com/pelvan/game/GameBattleHost.h"
#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/global/GlobalFunction.h"
#include "com/pelvan/sound/SoundManager.h"
#include "platform/media/RecordingSound.h"

#include <memory>
#include <string>
#include <vector>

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

TEST(GameBattleHostMusic, AStageWithoutMusicStopsTheHomeTrackAndOneWithMusicReplacesIt) {
    using com::pelvan::sound::SoundManager;
    SoundManager::resetForTests();
    SoundManager& sound = SoundManager::getOnlyExample();
    auto log = std::make_shared<platform::media::RecordingSound::Log>();
    SoundManager::soundLib["home"] = std::make_shared<platform::media::RecordingSound>("home", 1000, log);
    SoundManager::soundLib["fight"] = std::make_shared<platform::media::RecordingSound>("fight", 1000, log);
    struct Case {
        const char* stageMusic;
        std::vector<std::string> heard;
    } cases[] = {{"", {"play home 45 0 0.8", "stop home"}},
                 {"fight", {"play home 45 0 0.8", "stop home", "play fight 45 0 0.8"}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stageMusic);
        log->clear();
        sound.playMusic("home", 0.8);
        GameBattleHost::instance().playMusic(c.stageMusic);
        EXPECT_EQ(*log, c.heard);
    }
    sound.setAllMusic(false, true);
    SoundManager::resetForTests();
}

}  // namespace
