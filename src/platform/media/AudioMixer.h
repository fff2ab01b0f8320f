#pragma once
// The audio device and its mixer (SDL2_mixer), opened on first use: 44.1 kHz, 16-bit stereo, 32
// mixing channels. Without an audio device the client runs silent: one warning line, sounds still
// decode and report their length, play() answers no channel. Tests run it on SDL's dummy driver.
//
// The mixer reports finished channels on its audio thread; they are queued and delivered as
// "soundComplete" from a main-loop poller (the network slot), never on the audio thread.

#include <cstdint>
#include <memory>

namespace platform::media {

class SoundChannel;

class AudioMixer {
public:
    AudioMixer() = delete;

    // Opens the device once (later calls answer the first result). False: no audio.
    static bool open();
    static bool isOpen() noexcept;
    // The device format: sample frames per second and bytes per sample frame (0 when closed).
    static int frequency() noexcept;
    static int bytesPerFrame() noexcept;
    // Mixer volume units (0..128) of a volume in 0..1, clamped.
    static int mixerVolume(double volume) noexcept;

    // Engine-internal: the channel that now plays on mixer channel `index` (kept alive until it
    // completes or is released), and its release after stop.
    static void attach(int index, std::shared_ptr<SoundChannel> channel);
    static void release(int index, const SoundChannel* channel);
    // Channels playing now.
    static int playing() noexcept;

    // Closes the device and forgets everything (a later open() tries again).
    static void resetForTests();
};

}  // namespace platform::media
