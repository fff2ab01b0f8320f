// Sounds on the mixer with SDL's dummy audio driver: an MP3 decodes to its length, plays, and its
// completion arrives on the main loop.

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <new>
#include <thread>
#include <vector>

#include "platform/MainLoop.h"
#include "platform/media/AudioMixer.h"
#include "platform/media/MixerSound.h"
#include "platform/media/SoundChannel.h"
#include "platform/utils/ByteArray.h"

namespace {

// The allocations and releases of the thread that reads them, so a test can see that a stretch of
// code makes none (the replaced global operators below count each thread's on its own).
thread_local long t_allocations = 0;
thread_local long t_releases = 0;

}  // namespace

void* operator new(std::size_t size) {
    ++t_allocations;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    if (p) ++t_releases;
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept { ::operator delete(p); }

namespace {

using platform::media::AudioMixer;
using platform::media::MixerSound;

// MPEG-1 layer III, 44100 Hz, mono, 32 kbit/s: a 104-byte frame of a header and zeros decodes to
// 1152 samples of silence.
platform::utils::ByteArray silentMp3(int frames) {
    std::vector<std::uint8_t> bytes;
    for (int i = 0; i < frames; ++i) {
        const std::uint8_t header[4] = {0xFF, 0xFB, 0x10, 0xC4};
        bytes.insert(bytes.end(), header, header + 4);
        bytes.insert(bytes.end(), 100, 0);
    }
    return platform::utils::ByteArray(std::move(bytes));
}

struct MixerFixture : ::testing::Test {
    ~MixerFixture() override {
        AudioMixer::resetForTests();
        platform::MainLoop::resetForTests();
    }
};

TEST_F(MixerFixture, AnMp3DecodesToItsLengthPlaysAndCompletesOnTheMainLoop) {
    ASSERT_TRUE(AudioMixer::open());
    const int frames = 8;   // 8 * 1152 / 44100 s, about 0.21 s
    auto sound = MixerSound::decode(silentMp3(frames));
    EXPECT_NEAR(sound->length(), frames * 1152 * 1000.0 / 44100, 50.0);

    auto channel = sound->play(0, 0, 0.5);
    ASSERT_TRUE(channel);
    EXPECT_DOUBLE_EQ(channel->volume(), 0.5);
    channel->setVolume(3.0);   // clamped to the mixer's range
    EXPECT_DOUBLE_EQ(channel->volume(), 1.0);
    int completions = 0;
    std::thread::id completedOn;
    channel->addEventListener(platform::media::SoundChannel::SOUND_COMPLETE, [&] {
        ++completions;
        completedOn = std::this_thread::get_id();
    });
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (completions == 0 && std::chrono::steady_clock::now() < deadline) {
        platform::MainLoop::step(nullptr);
        std::this_thread::yield();   // the audio thread plays in real time
    }
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(completedOn, std::this_thread::get_id());
    EXPECT_EQ(AudioMixer::playing(), 0);

    // A stopped channel never reports completion.
    auto stopped = sound->play(45, 0, 1.0);
    ASSERT_TRUE(stopped);
    int late = 0;
    stopped->addEventListener(platform::media::SoundChannel::SOUND_COMPLETE, [&] { ++late; });
    stopped->stop();
    for (int i = 0; i < 10; ++i) platform::MainLoop::step(nullptr);
    EXPECT_EQ(late, 0);
}

TEST_F(MixerFixture, BytesThatAreNoSoundAreRefused) {
    ASSERT_TRUE(AudioMixer::open());
    const std::uint8_t text[] = {'n', 'o', ' ', 's', 'o', 'u', 'n', 'd'};
    EXPECT_THROW(MixerSound::decode(platform::utils::ByteArray(text, sizeof text)), platform::media::SoundDecodeError);
    EXPECT_THROW(MixerSound::decode(platform::utils::ByteArray()), platform::media::SoundDecodeError);
}

// 32 voices: a play beyond them answers no channel until one is stopped; a start past the sound's
// end plays nothing. Looping plays keep their voices (no completion while they loop).
TEST_F(MixerFixture, VoicesAreLimitedAndFreedWhenAChannelStops) {
    ASSERT_TRUE(AudioMixer::open());
    auto sound = MixerSound::decode(silentMp3(4));
    std::vector<std::shared_ptr<platform::media::SoundChannel>> channels;
    int completions = 0;
    for (int i = 0; i < 32; ++i) {
        channels.push_back(sound->play(0, 1000000, 0.2));
        ASSERT_TRUE(channels.back()) << i;
        channels.back()->addEventListener(platform::media::SoundChannel::SOUND_COMPLETE, [&] { ++completions; });
    }
    EXPECT_EQ(AudioMixer::playing(), 32);
    EXPECT_FALSE(sound->play(0, 0, 1.0));
    EXPECT_FALSE(sound->play(sound->length() + 1, 0, 1.0));
    channels[5]->stop();
    EXPECT_EQ(AudioMixer::playing(), 31);
    auto again = sound->play(10, 0, 1.0);
    EXPECT_TRUE(again);
    for (int i = 0; i < 20; ++i) platform::MainLoop::step(nullptr);
    EXPECT_EQ(completions, 0);
    for (auto& c : channels) c->stop();
    EXPECT_LE(AudioMixer::playing(), 1);
}

// A channel of the mixer's own kind's stand-in: it only holds a voice.
class HeldChannel : public platform::media::SoundChannel {
public:
    void stop() override {}
    double volume() const override { return 1; }
    void setVolume(double) override {}
};

using Pcm = std::shared_ptr<const std::vector<std::int16_t>>;
Pcm pcm(std::vector<std::int16_t> samples) { return std::make_shared<const std::vector<std::int16_t>>(std::move(samples)); }

// The mixed stream itself, with the device's own runs held: a voice from a start frame, its loop
// from that frame again, a second voice added at its volume, silence after both; ended voices let go
// of their samples only when the main loop collects them.
TEST_F(MixerFixture, TheMixedStreamHoldsEachVoiceFromItsStartThroughItsLoopAndAddsTheOthers) {
    ASSERT_TRUE(AudioMixer::open());
    AudioMixer::holdDeviceForTests(true);
    // Three stereo frames each.
    Pcm a = pcm({1000, -1000, 2000, -2000, 3000, -3000});
    Pcm b = pcm({100, 200, 300, 400, 500, 600});
    const std::weak_ptr<const std::vector<std::int16_t>> aHeld = a, bHeld = b;
    // a from its second frame, played twice at full volume; b once from its start at half volume.
    ASSERT_GE(AudioMixer::play(std::move(a), 1, 1, 128, std::make_shared<HeldChannel>()), 0);
    ASSERT_GE(AudioMixer::play(std::move(b), 0, 0, 64, std::make_shared<HeldChannel>()), 0);
    EXPECT_EQ(AudioMixer::playing(), 2);

    std::vector<std::int16_t> stream(12, 0x5555);   // six frames
    AudioMixer::mixForTests(reinterpret_cast<std::uint8_t*>(stream.data()), stream.size() * sizeof(std::int16_t));
    EXPECT_EQ(stream, (std::vector<std::int16_t>{2000 + 50, -2000 + 100, 3000 + 150, -3000 + 200,   // a's play, b
                                                 2000 + 250, -2000 + 300,    // a's loop from frame 1, b's last
                                                 3000, -3000,                // a's loop alone
                                                 0, 0, 0, 0}));              // silence

    // Both ended on the mixing step, which kept their samples; the main loop takes them.
    EXPECT_FALSE(aHeld.expired());
    EXPECT_FALSE(bHeld.expired());
    platform::MainLoop::step(nullptr);
    EXPECT_TRUE(aHeld.expired());
    EXPECT_TRUE(bHeld.expired());
    EXPECT_EQ(AudioMixer::playing(), 0);

    // A voice ending in the middle of a later step: what follows is silence, and the next step is
    // silence throughout.
    ASSERT_GE(AudioMixer::play(pcm({7, 8, 9, 10}), 0, 0, 128, std::make_shared<HeldChannel>()), 0);
    std::vector<std::int16_t> next(6, 0x5555);
    AudioMixer::mixForTests(reinterpret_cast<std::uint8_t*>(next.data()), next.size() * sizeof(std::int16_t));
    EXPECT_EQ(next, (std::vector<std::int16_t>{7, 8, 9, 10, 0, 0}));
    AudioMixer::mixForTests(reinterpret_cast<std::uint8_t*>(next.data()), next.size() * sizeof(std::int16_t));
    EXPECT_EQ(next, (std::vector<std::int16_t>(6, 0)));
}

// The device's callback allocates and frees nothing: through a voice's loops, its end in the middle
// of a step, a second voice and the silence after; the samples of what ended are let go by the main
// loop.
TEST_F(MixerFixture, TheMixingStepAllocatesAndFreesNothing) {
    ASSERT_TRUE(AudioMixer::open());
    AudioMixer::holdDeviceForTests(true);
    ASSERT_GE(AudioMixer::play(pcm({1, 2, 3, 4}), 0, 2, 128, std::make_shared<HeldChannel>()), 0);
    ASSERT_GE(AudioMixer::play(pcm({5, 6}), 0, 0, 64, std::make_shared<HeldChannel>()), 0);
    std::vector<std::int16_t> stream(10);
    const long allocations = t_allocations, releases = t_releases;
    for (int step = 0; step < 3; ++step)
        AudioMixer::mixForTests(reinterpret_cast<std::uint8_t*>(stream.data()), stream.size() * sizeof(std::int16_t));
    EXPECT_EQ(t_allocations - allocations, 0);
    EXPECT_EQ(t_releases - releases, 0);
    EXPECT_EQ(stream, std::vector<std::int16_t>(10, 0)) << "both played out by the third step";
    platform::MainLoop::step(nullptr);
    EXPECT_GT(t_releases - releases, 0) << "the main loop lets the samples go";
    EXPECT_EQ(AudioMixer::playing(), 0);
}

// A voice written where nothing was mixed yet gives what adding it to silence gives, sample for
// sample at every volume; a second voice adds to it and clamps; what no voice reached stays unset.
TEST(AudioMixerPut, AVoiceWrittenIntoTheStreamIsWhatAddingItToSilenceGives) {
    const std::vector<std::int16_t> samples = {0, 1, -1, 2, -2, 127, -128, 1000, -1000, 32767, -32768, 12345};
    const std::size_t bytes = samples.size() * sizeof(std::int16_t);
    for (int volume : {0, 1, 33, 64, 100, 127, 128}) {
        SCOPED_TRACE("volume " + std::to_string(volume));
        std::vector<std::int16_t> written(samples.size(), 0x5555), added(samples.size(), 0);
        std::size_t filledWritten = 0, filledAdded = bytes;   // the second: all silence already
        AudioMixer::putSamples(reinterpret_cast<std::uint8_t*>(written.data()), 0, samples.data(), bytes, volume,
                               filledWritten);
        AudioMixer::putSamples(reinterpret_cast<std::uint8_t*>(added.data()), 0, samples.data(), bytes, volume,
                               filledAdded);
        EXPECT_EQ(written, added);
        EXPECT_EQ(filledWritten, bytes);
    }
    // Two voices: the second over the first's 4 samples and past them, clamped where they add up.
    std::vector<std::int16_t> stream(6, 0x5555);
    const std::vector<std::int16_t> first = {30000, -30000, 5, 7}, second = {30000, -30000, 1, 1, 9, -9};
    std::size_t filled = 0;
    AudioMixer::putSamples(reinterpret_cast<std::uint8_t*>(stream.data()), 0, first.data(), 8, 128, filled);
    EXPECT_EQ(filled, 8u);
    EXPECT_EQ(stream[4], 0x5555);   // not reached yet
    AudioMixer::putSamples(reinterpret_cast<std::uint8_t*>(stream.data()), 0, second.data(), 12, 128, filled);
    EXPECT_EQ(stream, (std::vector<std::int16_t>{32767, -32768, 6, 8, 9, -9}));
    EXPECT_EQ(filled, 12u);
}

TEST(AudioMixerVolume, ClampsIntoTheMixerRange) {
    EXPECT_EQ(AudioMixer::mixerVolume(0.5), 64);
    EXPECT_EQ(AudioMixer::mixerVolume(1.5), 128);
    EXPECT_EQ(AudioMixer::mixerVolume(-1), 0);
    EXPECT_EQ(AudioMixer::mixerVolume(std::nan("")), 0);
}

}  // namespace

namespace {

// Registered before the mixer opens, so it runs after the mixer's own exit handler.
void reportWhetherTheMixerClosed() { std::_Exit(platform::media::AudioMixer::isOpen() ? 7 : 0); }

// The audio thread reports finished channels until the device closes; at exit it is closed before
// the mixer's own lists and state are destroyed, even with sounds still playing.
TEST(MixerExit, TheMixerClosesAtExitWhileSoundsStillPlay) {
    // A fresh process: the exit handlers are registered in the order this test gives them.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            std::atexit(&reportWhetherTheMixerClosed);
            if (!AudioMixer::open()) std::_Exit(3);
            static auto sound = MixerSound::decode(silentMp3(2));
            static std::vector<std::shared_ptr<platform::media::SoundChannel>> playing;
            for (int i = 0; i < 8; ++i) playing.push_back(sound->play(0, 0, 0.5));
            std::exit(1);
        },
        ::testing::ExitedWithCode(0), "");
}

}  // namespace
