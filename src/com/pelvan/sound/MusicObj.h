#pragma once
// The current background track: its name (empty until its sound was found), the decoded sound and
// the playing channel.

#include <memory>
#include <string>

#include "platform/media/SoundChannel.h"

namespace platform::media { class Sound; }

namespace com::pelvan::sound {

class MusicObj {
public:
    std::string name;
    std::shared_ptr<platform::media::Sound> sound;
    std::shared_ptr<platform::media::SoundChannel> channel;
    // The channel's "soundComplete" listener (0: none).
    platform::media::SoundChannel::ListenerId completeListener = 0;

    // Stops the channel (if any) and stops listening to it.
    void stopChannel();
    // Stops listening to the channel, which plays on.
    void forgetCompletion();
};

}  // namespace com::pelvan::sound
