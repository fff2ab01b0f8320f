#include "platform/media/MixerSound.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cmath>

#include "platform/media/AudioMixer.h"
#include "platform/media/SoundChannel.h"
#include "platform/utils/ByteArray.h"

namespace platform::media {

// A chunk exists only once the mixer opened. It is freed even when the mixer has closed since (a
// sound kept to exit goes after the mixer's exit close): freeing a chunk then only releases its
// memory, as the mixer has no channel left that could play it.
struct MixerSound::Samples {
    Mix_Chunk* chunk = nullptr;
    ~Samples() {
        if (chunk) Mix_FreeChunk(chunk);
    }
};

class AudioMixerAccess {
public:
    static void complete(SoundChannel& channel);
};

namespace {

// One play of a sound on a mixer channel. It keeps the samples (and the part played, when it starts
// later than 0) until it ends.
class MixerSoundChannel : public SoundChannel {
public:
    MixerSoundChannel(std::shared_ptr<MixerSound::Samples> samples, Mix_Chunk* part, double volume)
        : mSamples(std::move(samples)), mPart(part), mVolume(volume) {}
    ~MixerSoundChannel() override {
        if (mPart) Mix_FreeChunk(mPart);
    }

    void setIndex(int index) { mIndex = index; }

    void stop() override {
        if (mDone) return;
        mDone = true;
        if (mIndex >= 0 && AudioMixer::isOpen()) {
            Mix_HaltChannel(mIndex);
            AudioMixer::release(mIndex, this);
        }
    }
    double volume() const override { return mVolume; }
    void setVolume(double volume) override {
        mVolume = clampVolume(volume);
        if (!mDone && mIndex >= 0 && AudioMixer::isOpen()) Mix_Volume(mIndex, AudioMixer::mixerVolume(mVolume));
    }

    void complete() {
        if (mDone) return;
        mDone = true;
        dispatchComplete();
    }

private:
    std::shared_ptr<MixerSound::Samples> mSamples;
    Mix_Chunk* mPart;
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
    if (bytes.length() == 0) throw SoundDecodeError("no sound data");
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), int(bytes.length()));
    // The stream is closed here, not by the mixer: some mixer versions leave it open when the bytes
    // are no sound they know.
    Mix_Chunk* chunk = rw ? Mix_LoadWAV_RW(rw, 0) : nullptr;
    if (rw) SDL_RWclose(rw);
    if (!chunk || chunk->alen == 0) {
        if (chunk) Mix_FreeChunk(chunk);
        throw SoundDecodeError(std::string("not a sound: ") + Mix_GetError());
    }
    sound->mSamples->chunk = chunk;
    return sound;
}

MixerSound::~MixerSound() = default;

double MixerSound::length() const {
    const Mix_Chunk* c = mSamples ? mSamples->chunk : nullptr;
    if (!c || AudioMixer::frequency() <= 0 || AudioMixer::bytesPerFrame() <= 0) return 0.0;
    return double(c->alen) / AudioMixer::bytesPerFrame() / AudioMixer::frequency() * 1000.0;
}

std::shared_ptr<SoundChannel> MixerSound::play(double startMs, int loops, double volume) {
    Mix_Chunk* chunk = mSamples ? mSamples->chunk : nullptr;
    if (!chunk || !AudioMixer::isOpen()) return nullptr;
    Mix_Chunk* part = nullptr;
    if (startMs > 0 && std::isfinite(startMs)) {
        const int frame = AudioMixer::bytesPerFrame();
        const double frames = std::floor(startMs / 1000.0 * AudioMixer::frequency());
        const double offset = frames * frame;
        if (offset >= double(chunk->alen)) return nullptr;
        const Uint32 skip = Uint32(offset);
        part = Mix_QuickLoad_RAW(chunk->abuf + skip, chunk->alen - skip);
        if (!part) return nullptr;
    }
    auto channel = std::make_shared<MixerSoundChannel>(mSamples, part, SoundChannel::clampVolume(volume));
    const int index = Mix_PlayChannel(-1, part ? part : chunk, std::max(0, loops));
    if (index < 0) return nullptr;   // every channel busy (the part is freed with the channel)
    Mix_Volume(index, AudioMixer::mixerVolume(volume));
    channel->setIndex(index);
    AudioMixer::attach(index, channel);
    return channel;
}

}  // namespace platform::media
