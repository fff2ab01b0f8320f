#pragma once
// The audio device and its mixer, opened on first use: 44.1 kHz, 16-bit stereo, 32 mixing
// channels (voices), each adding its samples at its own volume. Without an audio device the
// client runs silent: one warning line, sounds decode to nothing (silent, of length 0), play()
// answers no channel. Tests run it on SDL's dummy driver.
//
// Voices end on the audio thread, whose mixing takes no lock, allocates nothing and frees nothing:
// an ended voice keeps its samples, and its end goes into a fixed ring. A main-loop poller (the
// network slot) collects the ends, lets go of the samples and delivers "soundComplete", never on
// the audio thread.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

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

    // Engine-internal: starts `samples` (interleaved stereo in the device format) on a free voice
    // from the sample frame `startFrame`, played 1 + loops times (each again from there) at `volume`
    // (mixer units), for `channel` (kept alive until the voice ends or is released). Answers the
    // voice, or -1 when the device is closed, every voice is busy or nothing is left to play.
    static int play(std::shared_ptr<const std::vector<std::int16_t>> samples, std::size_t startFrame, int loops,
                    int volume, std::shared_ptr<SoundChannel> channel);
    // Stops the voice without a completion, and forgets the channel that played on it.
    static void release(int voice, const SoundChannel* channel);
    static void setVolume(int voice, const SoundChannel* channel, int volume);
    // Channels playing now.
    static int playing() noexcept;
    // The mixing step of the device's callback: n bytes of 16-bit samples put at byte `at` of the
    // stream at the volume (mixer units): added to what [0, filled) of the stream holds (the voices
    // mixed before), written where it holds nothing yet (as added to silence); filled grows to at + n.
    static void putSamples(std::uint8_t* stream, std::size_t at, const std::int16_t* samples, std::size_t n,
                           int volume, std::size_t& filled);

    // Tests: holds the device's own runs of the mixing step (true) or lets them go on again, and
    // runs the step into `stream` (`length` bytes) as the device does.
    static void holdDeviceForTests(bool held);
    static void mixForTests(std::uint8_t* stream, std::size_t length);
    // Closes the device and forgets everything (a later open() tries again).
    static void resetForTests();
};

}  // namespace platform::media
