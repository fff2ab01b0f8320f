#include "platform/media/AudioMixer.h"

#include <SDL.h>
#include <dlfcn.h>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <map>
#include <mutex>
#include <vector>

#include "platform/MainLoop.h"
#include "platform/media/SoundChannel.h"
#include "platform/utils/Trace.h"

namespace platform::media {

class AudioMixerAccess {
public:
    static void complete(SoundChannel& channel);
};

namespace {

constexpr int kVoices = 32;
constexpr int kFrequency = 44100;
constexpr int kChannels = 2;
constexpr int kBytesPerFrame = kChannels * int(sizeof(std::int16_t));
constexpr int kMaxVolume = SDL_MIX_MAXVOLUME;

// One voice of the mixer. The audio thread reads and advances it with the device locked; the main
// thread changes it only with the device locked too.
struct Voice {
    std::shared_ptr<const std::vector<std::int16_t>> samples;   // null: the voice is free
    std::size_t start = 0;     // where each play begins, in bytes
    std::size_t at = 0;        // the next byte to mix
    int loopsLeft = 0;
    int volume = kMaxVolume;
    unsigned serial = 0;       // counts the plays started on the voice
};

struct Playing {
    std::shared_ptr<SoundChannel> channel;
    unsigned serial = 0;
};

struct Ended {
    int voice;
    unsigned serial;
};

struct MixerState {
    bool tried = false;
    bool open = false;
    SDL_AudioDeviceID device = 0;
    MainLoop::PollerId poller = 0;
    Voice voices[kVoices];
    std::map<int, Playing> active;                                 // voice -> what plays on it
    std::vector<std::shared_ptr<SoundChannel>> finishedOwners;   // to deliver on the next poll
};

MixerState& state() {
    static MixerState s;
    return s;
}

// Filled on the audio thread, emptied on the main thread.
std::mutex& endedMutex() {
    static std::mutex m;
    return m;
}
std::vector<Ended>& endedVoices() {
    static std::vector<Ended> v;
    return v;
}

// The device's callback (audio thread, the device locked): every busy voice added at its volume,
// silence where none plays; a voice that runs out starts its next loop or ends.
void mix(void*, Uint8* stream, int length) {
    std::size_t filled = 0;
    for (int i = 0; i < kVoices; ++i) {
        Voice& v = state().voices[i];
        std::size_t at = 0;
        const std::size_t end = std::size_t(length);
        while (v.samples && at < end) {
            const std::size_t total = v.samples->size() * sizeof(std::int16_t);
            const std::size_t n = std::min(end - at, total - std::min(total, v.at));
            if (n > 0) {
                AudioMixer::putSamples(stream, at, v.samples->data() + v.at / sizeof(std::int16_t), n, v.volume, filled);
                at += n, v.at += n;
            }
            if (v.at < total) continue;
            if (v.loopsLeft > 0) {
                --v.loopsLeft;
                v.at = v.start;
                continue;
            }
            v.samples.reset();
            std::lock_guard<std::mutex> lock(endedMutex());
            endedVoices().push_back({i, v.serial});
        }
    }
    if (filled < std::size_t(length)) std::memset(stream + filled, 0, std::size_t(length) - filled);
}

// Moves the channels of ended voices to their owners' delivery list.
void collectEnded() {
    std::vector<Ended> ended;
    {
        std::lock_guard<std::mutex> lock(endedMutex());
        ended.swap(endedVoices());
    }
    auto& s = state();
    for (const Ended& e : ended) {
        auto it = s.active.find(e.voice);
        if (it == s.active.end() || it->second.serial != e.serial) continue;
        s.finishedOwners.push_back(std::move(it->second.channel));
        s.active.erase(it);
    }
}

class DeviceLock {
public:
    explicit DeviceLock(SDL_AudioDeviceID device) : mDevice(device) { SDL_LockAudioDevice(mDevice); }
    ~DeviceLock() { SDL_UnlockAudioDevice(mDevice); }
    DeviceLock(const DeviceLock&) = delete;
    DeviceLock& operator=(const DeviceLock&) = delete;

private:
    SDL_AudioDeviceID mDevice;
};

// Stops the audio thread and closes the device; the voices are left free. Also at exit: the audio
// thread runs until the device closes, and it reports ended voices into the lists above; closed
// before those lists (made earlier, so destroyed later) and the mixer state go, a voice ending in
// the last moments writes into nothing freed.
void closeDevice() {
    auto& s = state();
    if (!s.open) return;
    SDL_CloseAudioDevice(s.device);
    for (Voice& v : s.voices) v.samples.reset();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    s.device = 0;
    s.open = false;
}

// ALSA's library writes a line to stderr for each device of its configuration it cannot open
// (a machine without a sound card gets eight of them); the one "[Audio]" line says what matters,
// so its error handler is made silent before SDL opens it. The library stays loaded: SDL's own
// load of it finds the same instance with the handler set.
void silentAlsa(const char*, int, const char*, int, const char*, ...) {}

void quietAlsa() {
    void* lib = dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
    if (!lib) return;
    using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
    using SetHandler = int (*)(Handler);
    if (auto set = reinterpret_cast<SetHandler>(dlsym(lib, "snd_lib_error_set_handler"))) set(&silentAlsa);
}

void poll() {
    collectEnded();
    auto owners = std::move(state().finishedOwners);
    state().finishedOwners.clear();
    for (auto& channel : owners) AudioMixerAccess::complete(*channel);
}

}  // namespace

bool AudioMixer::open() {
    auto& s = state();
    if (s.tried) return s.open;
    s.tried = true;
    quietAlsa();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        utils::trace(std::string("[Audio] No audio device, sound is off: ") + SDL_GetError());
        return false;
    }
    SDL_AudioSpec want{};
    want.freq = kFrequency;
    want.format = AUDIO_S16SYS;
    want.channels = kChannels;
    want.samples = 1024;
    want.callback = &mix;
    SDL_AudioSpec have{};
    // No change allowed: SDL converts to what the device takes, the mixer works in one format.
    s.device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (s.device == 0) {
        utils::trace(std::string("[Audio] No audio device, sound is off: ") + SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    // The lists exist before the exit handler is registered, so it runs before they are destroyed.
    endedMutex();
    endedVoices();
    static const bool closesAtExit = std::atexit(&closeDevice) == 0;
    (void)closesAtExit;
    s.poller = MainLoop::addPoller(&poll);
    s.open = true;
    SDL_PauseAudioDevice(s.device, 0);
    return true;
}

bool AudioMixer::isOpen() noexcept { return state().open; }
int AudioMixer::frequency() noexcept { return state().open ? kFrequency : 0; }
int AudioMixer::bytesPerFrame() noexcept { return state().open ? kBytesPerFrame : 0; }

int AudioMixer::mixerVolume(double volume) noexcept {
    return int(std::lround(SoundChannel::clampVolume(volume) * kMaxVolume));
}

int AudioMixer::play(std::shared_ptr<const std::vector<std::int16_t>> samples, std::size_t startFrame, int loops,
                     int volume, std::shared_ptr<SoundChannel> channel) {
    auto& s = state();
    if (!s.open || !samples) return -1;
    const std::size_t start = startFrame * kBytesPerFrame;
    if (start >= samples->size() * sizeof(std::int16_t)) return -1;
    collectEnded();
    int index = -1;
    unsigned serial = 0;
    {
        DeviceLock lock(s.device);
        // A free voice whose last play is not still waiting for its end to be collected (an end that
        // came after collectEnded above): that play's completion is delivered by a later poll.
        for (int i = 0; i < kVoices && index < 0; ++i)
            if (!s.voices[i].samples && !s.active.count(i)) index = i;
        if (index < 0) return -1;
        Voice& v = s.voices[index];
        v.samples = std::move(samples);
        v.start = v.at = start;
        v.loopsLeft = std::max(0, loops);
        v.volume = std::clamp(volume, 0, kMaxVolume);
        serial = ++v.serial;
    }
    s.active[index] = Playing{std::move(channel), serial};
    return index;
}

void AudioMixer::release(int voice, const SoundChannel* channel) {
    auto& s = state();
    collectEnded();
    auto it = s.active.find(voice);
    if (it == s.active.end() || it->second.channel.get() != channel) return;
    if (s.open) {
        DeviceLock lock(s.device);
        if (s.voices[voice].serial == it->second.serial) s.voices[voice].samples.reset();
    }
    s.active.erase(it);
}

void AudioMixer::setVolume(int voice, const SoundChannel* channel, int volume) {
    auto& s = state();
    auto it = s.active.find(voice);
    if (!s.open || it == s.active.end() || it->second.channel.get() != channel) return;
    DeviceLock lock(s.device);
    if (s.voices[voice].serial == it->second.serial) s.voices[voice].volume = std::clamp(volume, 0, kMaxVolume);
}

void AudioMixer::putSamples(std::uint8_t* stream, std::size_t at, const std::int16_t* samples, std::size_t n, int volume,
                            std::size_t& filled) {
    const std::size_t added = std::min(at + n, std::max(at, filled));
    if (added > at)
        SDL_MixAudioFormat(stream + at, reinterpret_cast<const Uint8*>(samples), AUDIO_S16SYS, Uint32(added - at),
                           volume);
    if (at + n > added) {
        // Added to silence, each sample is itself times volume / 128, cut towards 0 (what the add
        // above does before it clamps the sum).
        auto* out = reinterpret_cast<std::int16_t*>(stream + added);
        const std::int16_t* in = samples + (added - at) / sizeof(std::int16_t);
        const std::size_t count = (at + n - added) / sizeof(std::int16_t);
        std::size_t i = 0;
#if defined(__SSE2__)
        // Eight samples at a time: the 32-bit products, divided by 128 towards 0, packed back (they
        // stay within 16 bits: the volume is at most 128).
        const __m128i factor = _mm_set1_epi16(std::int16_t(volume)), bias = _mm_set1_epi32(kMaxVolume - 1);
        for (; i + 8 <= count; i += 8) {
            const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + i));
            const __m128i lo = _mm_mullo_epi16(s, factor), hi = _mm_mulhi_epi16(s, factor);
            __m128i a = _mm_unpacklo_epi16(lo, hi), b = _mm_unpackhi_epi16(lo, hi);
            a = _mm_srai_epi32(_mm_add_epi32(a, _mm_and_si128(_mm_srai_epi32(a, 31), bias)), 7);
            b = _mm_srai_epi32(_mm_add_epi32(b, _mm_and_si128(_mm_srai_epi32(b, 31), bias)), 7);
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), _mm_packs_epi32(a, b));
        }
#endif
        for (; i < count; ++i) out[i] = std::int16_t(int(in[i]) * volume / kMaxVolume);
    }
    filled = std::max(filled, at + n);
}

int AudioMixer::playing() noexcept { return int(state().active.size()); }

void AudioMixer::resetForTests() {
    auto& s = state();
    closeDevice();
    if (s.poller) MainLoop::removePoller(s.poller);
    {
        std::lock_guard<std::mutex> lock(endedMutex());
        endedVoices().clear();
    }
    s.tried = false;
    s.poller = 0;
    for (Voice& v : s.voices) v = Voice();
    s.active.clear();
    s.finishedOwners.clear();
}

}  // namespace platform::media
