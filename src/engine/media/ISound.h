#pragma once
// A sound that the engine can start: movie clips play a frame's sound when the frame is reached.
// The sound service implements it over the platform's playback; the engine never stops a sound it
// started and keeps no channel.

#include "platform/Value.h"

namespace engine::media {

class ISound : public platform::Object {
public:
    ~ISound() override = default;
    // Plays the sound once from its start.
    virtual void play() = 0;
};

}  // namespace engine::media
