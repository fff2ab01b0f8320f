#pragma once
// The level-up clip's shared part: the big level-up word on the top overlay and the level-up sound.
// The root's level-up clip (after a claim that raised the level) is the word and the sound; the
// result screen's clip shows the word, adds its own table of values and plays the sound last.
//
// The word goes through the overlay's big-word slot (OverlayHooks::popSuperWord): while the
// overlay has not filled it there is no word, and the sound still plays.

#include <memory>

namespace engine::display { class DisplayObject; }

namespace com::pelvan::game::ui::stage {

struct LevelUpClip {
    // The overlay's name of the level-up word and the sound's name.
    static constexpr const char* WORD = "50006";
    static constexpr const char* SOUND = "levelUp";
    // How far below its place on the overlay the word stands.
    static constexpr double WORD_DROP = 50;

    // The word in style 1 at 0.6 of the screen height, at once, held one second, moved WORD_DROP
    // lower; null while the overlay shows no big words.
    static std::shared_ptr<engine::display::DisplayObject> playWord();
    // The sound, once, at the normal volume.
    static void playSound();
    // The word, then the sound.
    static void play();
};

}  // namespace com::pelvan::game::ui::stage
