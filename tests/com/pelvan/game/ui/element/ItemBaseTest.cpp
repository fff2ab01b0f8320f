// The list rows' button sound: "btn1", or "btn2" for a return button, at the normal volume, and
// nothing while sound effects are off.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "com/pelvan/game/ui/element/ItemBase.h"
#include "com/pelvan/sound/SoundManager.h"
#include "platform/media/RecordingSound.h"

namespace {

using com::pelvan::game::ui::element::ItemBase;
using com::pelvan::sound::SoundManager;
using Lines = std::vector<std::string>;

TEST(ItemBaseSound, PlaysTheButtonOrReturnSoundOnlyWhileEffectsAreOn) {
    auto log = std::make_shared<Lines>();
    SoundManager::getOnlyExample();   // made first: making it empties soundLib
    for (const char* name : {"btn1", "btn2"})
        SoundManager::soundLib[name] = std::make_shared<platform::media::RecordingSound>(name, 100, log);
    ItemBase::soundTriggered();
    ItemBase::soundTriggered(true);
    SoundManager::getOnlyExample().setSound(false);
    ItemBase::soundTriggered();
    EXPECT_EQ(*log, (Lines{"play btn1 0 0 1", "play btn2 0 0 1"}));
    SoundManager::resetForTests();
}

}  // namespace
