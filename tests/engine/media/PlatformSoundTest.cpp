// A platform sound serves movie clips as the engine's ISound.

#include <gtest/gtest.h>

#include <memory>

#include "engine/media/PlatformSound.h"
#include "platform/media/RecordingSound.h"

namespace {

TEST(PlatformSound, PlaysTheWholeSoundOnceAtFullVolume) {
    // Shared with the recording sound, so the test can read it after the sound has been handed
    // over.
    auto log = std::make_shared<platform::media::RecordingSound::Log>();
    engine::media::PlatformSound sound(std::make_shared<platform::media::RecordingSound>("hit", 300, log));
    sound.play();
    EXPECT_EQ(*log, (platform::media::RecordingSound::Log{"play hit 0 0 1"}));
    // Without a platform sound play does nothing: it does not throw, and the log keeps its single
    // entry.
    engine::media::PlatformSound none(nullptr);
    none.play();
    EXPECT_EQ(log->size(), 1u);
}

}  // namespace
