/*
 * Asks the overlay for the level-up word, lowers it and plays the sound, each usable alone.
 */
#include "com/pelvan/game/ui/stage/LevelUpClip.h"

#include "com/pelvan/game/ui/stage/OverlayHooks.h"
#include "com/pelvan/sound/SoundManager.h"
#include "engine/display/DisplayObject.h"

namespace com::pelvan::game::ui::stage {

std::shared_ptr<engine::display::DisplayObject> LevelUpClip::playWord() {
    auto word = OverlayHooks::superWord(WORD, 1, 0.6, 0, 1);
    // The drop adds to the place the overlay chose: a word at y 576 ends at 626.
    if (word) word->setY(word->y() + WORD_DROP);
    return word;
}

void LevelUpClip::playSound() { sound::SoundManager::getOnlyExample().playSound(SOUND, -1); }

void LevelUpClip::play() {
    playWord();
    playSound();
}

}  // namespace com::pelvan::game::ui::stage
