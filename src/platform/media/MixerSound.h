#pragma once
// A sound decoded into the mixer's samples (AudioMixer).

#include <memory>

#include "platform/media/Sound.h"

namespace platform::media {

class MixerSound : public Sound, public std::enable_shared_from_this<MixerSound> {
public:
    // Decodes the bytes (MP3); SoundDecodeError when they are no sound. Without an audio device
    // the bytes are neither decoded nor checked: the sound is silent with length 0.
    static std::shared_ptr<MixerSound> decode(const platform::utils::ByteArray& bytes);
    ~MixerSound() override;

    double length() const override;
    std::shared_ptr<SoundChannel> play(double startMs = 0, int loops = 0, double volume = 1.0) override;

    struct Samples;

private:
    MixerSound() = default;
    std::shared_ptr<Samples> mSamples;
};

}  // namespace platform::media
