// The level-up clip of the root (after a claim that raised the level): the level-up word through
// the overlay's big-word slot, 50 below the overlay's place for it, and the sound once; with the
// slot empty only the sound.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "com/pelvan/game/Game.h"
#include "com/pelvan/game/ui/stage/LevelUpClip.h"
#include "com/pelvan/game/ui/stage/OverlayHooks.h"
#include "com/pelvan/sound/SoundManager.h"
#include "engine/display/Sprite.h"
#include "engine/support/RecordingEngine.h"
#include "platform/media/RecordingSound.h"

namespace {

using com::pelvan::game::ui::stage::LevelUpClip;
using com::pelvan::game::ui::stage::OverlayHooks;
using com::pelvan::sound::SoundManager;
using Log = std::vector<std::string>;

// The overlay slots and the sound table are global, so they are reset both before and after each
// test; otherwise a filled slot would reach the test that needs it empty.
struct LevelUpClipTest : ::testing::Test {
    zavtest::RecordingEngine gpu;
    std::shared_ptr<Log> sounds = std::make_shared<Log>();
    Log words;
    std::shared_ptr<engine::display::Sprite> word = std::make_shared<engine::display::Sprite>();

    LevelUpClipTest() {
        OverlayHooks::resetForTests();
        SoundManager::resetForTests();
        SoundManager::getOnlyExample();   // made first: making it empties the table below
        SoundManager::soundLib["levelUp"] = std::make_shared<platform::media::RecordingSound>("levelUp", 500, sounds);
    }
    ~LevelUpClipTest() override {
        OverlayHooks::resetForTests();
        SoundManager::resetForTests();
    }
    // Stands for the overlay: logs the arguments as one line, with six decimals for each double,
    // and puts the word at y 576, a known place from which the clip's own shift can be measured.
    // The slot captures this, so the destructor has to empty it.
    void fillTheSlot() {
        OverlayHooks::get().popSuperWord = [this](const std::string& name, int type, double yPer, double delay,
                                                  double wait) {
            words.push_back(name + " " + std::to_string(type) + " " + std::to_string(yPer) + " " +
                            std::to_string(delay) + " " + std::to_string(wait));
            word->setY(576);
            return std::static_pointer_cast<engine::display::DisplayObject>(word);
        };
    }
    // rfind with position 0 matches only at the start of a line, so other lines of the sound log
    // are not counted.
    int played() const {
        int n = 0;
        for (const auto& line : *sounds) n += line.rfind("play levelUp", 0) == 0;
        return n;
    }
};

TEST_F(LevelUpClipTest, TheRootsClipPlaysTheWordThroughItsSlotAndTheSoundOnce) {
    fillTheSlot();
    auto game = std::make_shared<com::pelvan::game::Game>();
    game->setClip_lvUp();
    // In order: the word's name, type 1, yPer 0.6, no delay and a wait of 1.
    EXPECT_EQ(words, (Log{"50006 1 0.600000 0.000000 1.000000"}));
    // The slot left the word at 576, and 576 + 50 = 626.
    EXPECT_DOUBLE_EQ(word->y(), 626) << "50 below the overlay's place";
    EXPECT_EQ(played(), 1);
}

TEST_F(LevelUpClipTest, WithTheSlotEmptyOnlyTheSoundPlays) {
    auto game = std::make_shared<com::pelvan::game::Game>();
    game->setClip_lvUp();
    EXPECT_TRUE(words.empty());
    EXPECT_EQ(played(), 1);
    EXPECT_FALSE(LevelUpClip::playWord()) << "no word without the slot";
}

TEST_F(LevelUpClipTest, TheWordAndTheSoundGoSeparatelyForTheResultScreen) {
    fillTheSlot();
    auto shown = LevelUpClip::playWord();
    // playWord hands back the very object the slot returned, so a caller can go on working with
    // it.
    EXPECT_EQ(shown, word);
    EXPECT_EQ(played(), 0) << "the result screen plays the sound after its table";
    LevelUpClip::playSound();
    EXPECT_EQ(played(), 1);
}

}  // namespace
