#pragma once
// The mixer's way back to a channel it played (AudioMixer.cpp to MixerSound.cpp): the completion of
// a play that ran out, delivered on the main loop.

namespace platform::media {

class SoundChannel;

class AudioMixerAccess {
public:
    // Tells the channel its play ran out (a channel of another kind is left as it is).
    static void complete(SoundChannel& channel);
};

}  // namespace platform::media
