#pragma once
// A decoded platform sound as the engine's ISound, so that movie clips play registered sounds.

#include <memory>

#include "engine/media/ISound.h"

namespace platform::media { class Sound; }

namespace engine::media {

class PlatformSound : public ISound {
public:
    explicit PlatformSound(std::shared_ptr<platform::media::Sound> sound);

    // Plays the whole sound once at full volume (nothing for a null sound).
    void play() override;
    const std::shared_ptr<platform::media::Sound>& sound() const noexcept { return mSound; }

private:
    std::shared_ptr<platform::media::Sound> mSound;
};

}  // namespace engine::media
