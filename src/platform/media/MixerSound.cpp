/*
 * Turns MP3 bytes into samples in the mixer's format and plays them on mixer voices. Decoding
 * opens the audio device first, since the conversion needs its frequency. Each play shares the
 * decoded samples and gets its own channel, which reaches its voice through the index the mixer
 * answered. A play ends once, either by stop() or by the completion the mixer delivers from the
 * main loop.
 */
#include "platform/media/MixerSound.h"

#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/media/AudioMixer.h"
#include "platform/media/AudioMixerAccess.h"
#include "platform/media/Mp3Decoder.h"
#include "platform/media/SoundChannel.h"
#include "platform/utils/ByteArray.h"

namespace platform::media {

// The decoded samples in the mixer's format (interleaved stereo, 44.1 kHz); null for a silent
// sound (no audio device).
struct MixerSound::Samples {
    std::shared_ptr<const std::vector<std::int16_t>> pcm;
};

namespace {

// One play of a sound on a mixer voice. The voice keeps the samples until it ends.
class MixerSoundChannel : public SoundChannel {
public:
    explicit MixerSoundChannel(double volume) : mVolume(volume) {}

    void setIndex(int index) { mIndex = index; }

    void stop() override {
        if (mDone) return;
        // Set before the release: if the voice has just run out, the mixer may already hold this
        // channel for delivery, and the later complete() must then do nothing.
        mDone = true;
        if (mIndex >= 0) AudioMixer::release(mIndex, this);
    }
    double volume() const override { return mVolume; }
    void setVolume(double volume) override {
        mVolume = clampVolume(volume);
        if (!mDone && mIndex >= 0) AudioMixer::setVolume(mIndex, this, AudioMixer::mixerVolume(mVolume));
    }

    void complete() {
        if (mDone) return;
        mDone = true;
        dispatchComplete();
    }

private:
    double mVolume;
    int mIndex = -1;
    bool mDone = false;
};

}  // namespace

void AudioMixerAccess::complete(SoundChannel& channel) {
    if (auto* c = dynamic_cast<MixerSoundChannel*>(&channel)) c->complete();
}

std::shared_ptr<MixerSound> MixerSound::decode(const platform::utils::ByteArray& bytes) {
    std::shared_ptr<MixerSound> sound(new MixerSound());
    sound->mSamples = std::make_shared<Samples>();
    if (!AudioMixer::open()) return sound;
    Pcm pcm = convertPcm(decodeMp3(bytes.data(), bytes.length()), AudioMixer::frequency(), 2);
    // If decoding yields no samples this is an empty vector, not null: length() is 0 and play()
    // gets -1 from the mixer.
    sound->mSamples->pcm = std::make_shared<const std::vector<std::int16_t>>(std::move(pcm.samples));
    return sound;
}

MixerSound::~MixerSound() = default;

double MixerSound::length() const {
    const auto* pcm = mSamples ? mSamples->pcm.get() : nullptr;
    if (!pcm || AudioMixer::frequency() <= 0) return 0.0;
    // Two samples make a frame: 88200 samples are 44100 frames, so 1000 ms.
    return double(pcm->size() / 2) / AudioMixer::frequency() * 1000.0;
}

std::shared_ptr<SoundChannel> MixerSound::play(double startMs, int loops, double volume) {
    auto pcm = mSamples ? mSamples->pcm : nullptr;
    if (!pcm || !AudioMixer::isOpen()) return nullptr;
    std::size_t startFrame = 0;
    // A negative, NaN or infinite start plays from the beginning; 500 ms gives frame 22050.
    if (startMs > 0 && std::isfinite(startMs)) {
        const double frames = std::floor(startMs / 1000.0 * AudioMixer::frequency());
        if (frames >= double(pcm->size() / 2)) return nullptr;
        startFrame = std::size_t(frames);
    }
    auto channel = std::make_shared<MixerSoundChannel>(SoundChannel::clampVolume(volume));
    // Every voice busy: no channel.
    const int index = AudioMixer::play(std::move(pcm), startFrame, loops, AudioMixer::mixerVolume(volume), channel);
    if (index < 0) return nullptr;
    // Completions come only from a later main-loop poll, so the index is set before complete() can
    // run.
    channel->setIndex(index);
    return channel;
}

}  // namespace platform::media
