/*
 * Forwards each play to the shared platform sound, keeping no handle to stop it by.
 */
#include "engine/media/PlatformSound.h"

#include "platform/media/Sound.h"
#include "platform/media/SoundChannel.h"

namespace engine::media {

PlatformSound::PlatformSound(std::shared_ptr<platform::media::Sound> sound) : mSound(std::move(sound)) {}

void PlatformSound::play() {
    if (mSound) mSound->play(0, 0, 1.0);
}

}  // namespace engine::media
