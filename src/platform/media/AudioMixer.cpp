#include "platform/media/AudioMixer.h"

#include <SDL.h>
#include <dlfcn.h>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <map>
#include <vector>

#include "platform/MainLoop.h"
#include "platform/media/AudioMixerAccess.h"
#include "platform/media/SoundChannel.h"
#include "platform/utils/Trace.h"

namespace platform::media {

namespace {

constexpr int kVoices = 32;
constexpr int kFrequency = 44100;
constexpr int kChannels = 2;
constexpr int kBytesPerFrame = kChannels * int(sizeof(std::int16_t));
constexpr int kMaxVolume = SDL_MIX_MAXVOLUME;

// One voice of the mixer. The audio thread reads and advances it with the device locked; the main
// thread changes it only with the device locked too. The audio thread never lets go of the samples:
// a voice that runs out is marked ended and keeps them until the main loop collects its end.
struct Voice {
    std::shared_ptr<const std::vector<std::int16_t>> samples;   // null: the voice is free
    std::size_t start = 0;     // where each play begins, in bytes
    std::size_t at = 0;        // the next byte to mix
    int loopsLeft = 0;
    int volume = kMaxVolume;
    unsigned serial = 0;       // counts the plays started on the voice
    bool ended = false;        // played out, waiting for the main loop
};

struct Playing {
    std::shared_ptr<SoundChannel> channel;
    unsigned serial = 0;
};

struct Ended {
    int voice = 0;
    unsigned serial = 0;
};

// The ends of voices, written by the audio thread and read by the main thread, without a lock: a
// fixed ring with one writer and one reader. A voice ends once per play and keeps its samples until
// its end is collected, so no play starts on it before; a voice released meanwhile may leave one
// more end, which the next play collects before it takes a voice. So no voice has more than two
// ends in the ring, and the ring holds two per voice.
class EndRing {
public:
    static constexpr unsigned kSize = 2 * kVoices;

    // The audio thread.
    void push(Ended end) noexcept {
        const unsigned w = mWritten.load(std::memory_order_relaxed);
        mSlots[w % kSize] = end;
        mWritten.store(w + 1, std::memory_order_release);
    }
    // The main thread: the ends written since the last call, in order, into `out`; their count.
    unsigned take(Ended (&out)[kSize]) noexcept {
        const unsigned w = mWritten.load(std::memory_order_acquire);
        unsigned r = mRead.load(std::memory_order_relaxed), n = 0;
        for (; r != w && n < kSize; ++r) out[n++] = mSlots[r % kSize];
        mRead.store(r, std::memory_order_relaxed);
        return n;
    }
    // With the audio thread stopped.
    void clear() noexcept {
        mWritten.store(0, std::memory_order_relaxed);
        mRead.store(0, std::memory_order_relaxed);
    }

private:
    Ended mSlots[kSize];
    std::atomic<unsigned> mWritten{0};
    std::atomic<unsigned> mRead{0};
};

struct MixerState {
    bool tried = false;
    bool open = false;
    SDL_AudioDeviceID device = 0;
    MainLoop::PollerId poller = 0;
    Voice voices[kVoices];
    EndRing ends;
    std::map<int, Playing> active;                                 // voice -> what plays on it
    std::vector<std::shared_ptr<SoundChannel>> finishedOwners;   // to deliver on the next poll
};

MixerState& state() {
    static MixerState s;
    return s;
}

// The device's callback (audio thread, the device locked), `user` the mixer's state: every busy
// voice added at its volume, silence where none plays; a voice that runs out starts its next loop
// or is marked ended and its end put in the ring. It takes no lock, allocates nothing and frees
// nothing.
void mix(void* user, Uint8* stream, int length) {
    auto& s = *static_cast<MixerState*>(user);
    const std::size_t end = std::size_t(length);
    std::size_t filled = 0;
    for (int i = 0; i < kVoices; ++i) {
        Voice& v = s.voices[i];
        if (!v.samples || v.ended) continue;
        const std::int16_t* data = v.samples->data();
        const std::size_t total = v.samples->size() * sizeof(std::int16_t);
        std::size_t at = 0;
        while (at < end) {
            const std::size_t n = std::min(end - at, total - std::min(total, v.at));
            if (n > 0) {
                AudioMixer::putSamples(stream, at, data + v.at / sizeof(std::int16_t), n, v.volume, filled);
                at += n, v.at += n;
            }
            if (v.at < total) continue;
            if (v.loopsLeft > 0) {
                --v.loopsLeft;
                v.at = v.start;
                continue;
            }
            v.ended = true;
            s.ends.push({i, v.serial});
            break;
        }
    }
    if (filled < end) std::memset(stream + filled, 0, end - filled);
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

// Takes the ends of voices from the ring: frees each ended voice (its samples let go here, on the
// main thread) and moves the channel that played on it to its owners' delivery list. An end of a
// play released meanwhile, or of a voice taken by another play since, changes nothing.
void collectEnded() {
    auto& s = state();
    Ended ended[EndRing::kSize];
    const unsigned n = s.ends.take(ended);
    if (n == 0) return;
    std::shared_ptr<const std::vector<std::int16_t>> freed[EndRing::kSize];
    if (s.open) {
        DeviceLock lock(s.device);
        for (unsigned k = 0; k < n; ++k) {
            Voice& v = s.voices[ended[k].voice];
            if (v.ended && v.serial == ended[k].serial) {
                freed[k] = std::move(v.samples);
                v.ended = false;
            }
        }
    }
    for (unsigned k = 0; k < n; ++k) {
        auto it = s.active.find(ended[k].voice);
        if (it == s.active.end() || it->second.serial != ended[k].serial) continue;
        s.finishedOwners.push_back(std::move(it->second.channel));
        s.active.erase(it);
    }
}

// Stops the audio thread and closes the device; the voices are left free. Also at exit: the audio
// thread runs until the device closes, and it marks ended voices in the mixer state and its ring;
// closed before the state (made earlier, so destroyed later) goes, a voice ending in the last
// moments writes into nothing freed.
void closeDevice() {
    auto& s = state();
    if (!s.open) return;
    SDL_CloseAudioDevice(s.device);
    for (Voice& v : s.voices) {
        v.samples.reset();
        v.ended = false;
    }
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
    want.userdata = &s;
    SDL_AudioSpec have{};
    // No change allowed: SDL converts to what the device takes, the mixer works in one format.
    s.device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (s.device == 0) {
        utils::trace(std::string("[Audio] No audio device, sound is off: ") + SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    // The state (with the ring of ended voices) exists before the exit handler is registered, so the
    // handler closes the device before the state is destroyed.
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
        // A free voice: an ended one keeps its samples until its end is collected (a later poll
        // delivers the completion of one that ended after collectEnded above).
        for (int i = 0; i < kVoices && index < 0; ++i)
            if (!s.voices[i].samples && !s.active.count(i)) index = i;
        if (index < 0) return -1;
        Voice& v = s.voices[index];
        v.samples = std::move(samples);
        v.ended = false;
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
    std::shared_ptr<const std::vector<std::int16_t>> freed;   // let go after the device is unlocked
    if (s.open) {
        DeviceLock lock(s.device);
        Voice& v = s.voices[voice];
        if (v.serial == it->second.serial) {
            freed = std::move(v.samples);
            v.ended = false;
        }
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

void AudioMixer::holdDeviceForTests(bool held) {
    if (state().open) SDL_PauseAudioDevice(state().device, held ? 1 : 0);
}

void AudioMixer::mixForTests(std::uint8_t* stream, std::size_t length) {
    auto& s = state();
    if (!s.open) return;
    DeviceLock lock(s.device);
    mix(&s, stream, int(length));
}

void AudioMixer::resetForTests() {
    auto& s = state();
    closeDevice();
    if (s.poller) MainLoop::removePoller(s.poller);
    s.ends.clear();
    s.tried = false;
    s.poller = 0;
    for (Voice& v : s.voices) v = Voice();
    s.active.clear();
    s.finishedOwners.clear();
}

}  // namespace platform::media
