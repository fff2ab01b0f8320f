#include "platform/media/AudioMixer.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <dlfcn.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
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

constexpr int kChannels = 32;

struct MixerState {
    bool tried = false;
    bool open = false;
    int frequency = 0;
    int bytesPerFrame = 0;
    MainLoop::PollerId poller = 0;
    std::map<int, std::shared_ptr<SoundChannel>> active;     // mixer channel -> what plays on it
    std::vector<std::shared_ptr<SoundChannel>> finishedOwners;   // to deliver on the next poll
};

MixerState& state() {
    static MixerState s;
    return s;
}

// Filled on the audio thread, emptied on the main thread.
std::mutex& finishedMutex() {
    static std::mutex m;
    return m;
}
std::vector<int>& finishedIndices() {
    static std::vector<int> v;
    return v;
}

void onChannelFinished(int index) {
    std::lock_guard<std::mutex> lock(finishedMutex());
    finishedIndices().push_back(index);
}

// Moves the finished mixer channels to their owners (before a channel can be reused).
void collectFinished() {
    std::vector<int> indices;
    {
        std::lock_guard<std::mutex> lock(finishedMutex());
        indices.swap(finishedIndices());
    }
    auto& s = state();
    for (int index : indices) {
        auto it = s.active.find(index);
        if (it == s.active.end()) continue;
        s.finishedOwners.push_back(std::move(it->second));
        s.active.erase(it);
    }
}

// At exit: the mixer's audio thread runs until the device closes, and it reports finished
// channels into the lists above. Closed before those lists (made earlier, so destroyed later)
// and the mixer state go, a channel ending in the last moments writes into nothing freed.
void closeAtExit() {
    auto& s = state();
    if (!s.open) return;
    Mix_ChannelFinished(nullptr);
    Mix_HaltChannel(-1);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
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
    collectFinished();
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
    Mix_Init(MIX_INIT_MP3);
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
        utils::trace(std::string("[Audio] No audio device, sound is off: ") + Mix_GetError());
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    Mix_QuerySpec(&frequency, &format, &channels);
    s.frequency = frequency;
    s.bytesPerFrame = channels * int(SDL_AUDIO_BITSIZE(format) / 8);
    Mix_AllocateChannels(kChannels);
    // The lists exist before the exit handler is registered, so it runs before they are destroyed.
    finishedMutex();
    finishedIndices();
    static const bool closesAtExit = std::atexit(&closeAtExit) == 0;
    (void)closesAtExit;
    Mix_ChannelFinished(&onChannelFinished);
    s.poller = MainLoop::addPoller(&poll);
    s.open = true;
    return true;
}

bool AudioMixer::isOpen() noexcept { return state().open; }
int AudioMixer::frequency() noexcept { return state().frequency; }
int AudioMixer::bytesPerFrame() noexcept { return state().bytesPerFrame; }

int AudioMixer::mixerVolume(double volume) noexcept {
    return int(std::lround(SoundChannel::clampVolume(volume) * MIX_MAX_VOLUME));
}

void AudioMixer::attach(int index, std::shared_ptr<SoundChannel> channel) {
    collectFinished();
    state().active[index] = std::move(channel);
}

void AudioMixer::release(int index, const SoundChannel* channel) {
    collectFinished();
    auto& s = state();
    auto it = s.active.find(index);
    if (it != s.active.end() && it->second.get() == channel) s.active.erase(it);
}

int AudioMixer::playing() noexcept { return int(state().active.size()); }

void AudioMixer::resetForTests() {
    auto& s = state();
    if (s.open) {
        Mix_ChannelFinished(nullptr);
        Mix_HaltChannel(-1);
        Mix_CloseAudio();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    if (s.poller) MainLoop::removePoller(s.poller);
    {
        std::lock_guard<std::mutex> lock(finishedMutex());
        finishedIndices().clear();
    }
    s = MixerState();
}

}  // namespace platform::media
