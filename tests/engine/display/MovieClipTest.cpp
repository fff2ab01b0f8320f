/*
 * Checks how a movie clip turns elapsed time into frames, sounds and "complete" events. The
 * fixture builds a four-frame clip whose sounds write their frame number into one shared log, so a
 * test can compare the exact order of playback after a call to advanceTime. Most steps are
 * fractions that binary floating point holds exactly, or clearly miss a frame boundary, so results
 * can be compared without a tolerance. Looping clips behave differently with and without a
 * "complete" listener, which is why the listener is added by the tests that need it and not in the
 * set-up.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/display/MovieClip.h"
#include "platform/errors/ArgumentError.h"
#include "platform/errors/IllegalOperationError.h"
#include "engine/events/Event.h"
#include "engine/media/RecordingSound.h"
#include "engine/textures/SolidColorTexture.h"

using engine::display::MovieClip;
using engine::events::Event;
using engine::events::listen;
using engine::media::RecordingSound;
using engine::textures::SolidColorTexture;
using engine::textures::Texture;

namespace {

using Log = RecordingSound::Log;

// Four frames at 4 fps (0.25 s each, 1 s in all), a recorded sound on every frame.
class MovieClipTest : public ::testing::Test {
protected:
    // Runs before every test, so each starts with a fresh clip and an empty log. The textures
    // differ in size, which lets a width of 10 identify the first frame.
    void SetUp() override {
        for (int i = 0; i < 4; ++i) {
            textures.push_back(std::make_shared<SolidColorTexture>(10 + i, 20 + i, 0xFF0000 + i, nullptr));
        }
        clip = std::make_shared<MovieClip>(textures, 4.0);
        for (int i = 0; i < 4; ++i) clip->setFrameSound(i, std::make_shared<RecordingSound>(std::to_string(i), sounds));
    }

    void listenForComplete() {
        clip->addEventListener(Event::COMPLETE, listen([this] { ++completes; }));
    }
    // Finds the frame by comparing texture pointers with the four original ones. The answer is an
    // index into that original list, which differs from the clip's own index once frames are
    // inserted or removed before it; -1 means some other texture is shown.
    int shownFrame() const {
        for (int i = 0; i < 4; ++i) {
            if (clip->texture() == textures[i]) return i;
        }
        return -1;
    }

    std::vector<std::shared_ptr<Texture>> textures;
    std::shared_ptr<Log> sounds = std::make_shared<Log>();
    std::shared_ptr<MovieClip> clip;
    int completes = 0;
};

}  // namespace

TEST_F(MovieClipTest, Constructed) {
    EXPECT_EQ(shownFrame(), 0);
    EXPECT_EQ(clip->currentTime(), 0.0);
    EXPECT_TRUE(clip->isPlaying());
    EXPECT_TRUE(clip->loop());
    EXPECT_EQ(clip->fps(), 4.0);
    EXPECT_EQ(clip->totalTime(), 1.0);
    EXPECT_FALSE(clip->isComplete());
    EXPECT_EQ(clip->width(), 10.0);  // the first frame's size
}

TEST_F(MovieClipTest, ConstructionErrors) {
    try {
        MovieClip empty({}, 12);
        FAIL();
    } catch (const platform::errors::ArgumentError& e) {
        EXPECT_EQ(e.message(), "Empty texture array");
    }
    // The messages also fix the number format: 0.0 is written as "0", without a decimal point.
    for (auto [fps, text] : {std::pair{0.0, "Invalid fps: 0"}, std::pair{-1.5, "Invalid fps: -1.5"}}) {
        try {
            MovieClip bad(textures, fps);
            FAIL();
        } catch (const platform::errors::ArgumentError& e) {
            EXPECT_EQ(e.message(), text);
        }
    }
    // The rejected value must not be stored, so the old rate of 4 is still there afterwards.
    EXPECT_THROW(clip->setFps(0), platform::errors::ArgumentError);
    EXPECT_EQ(clip->fps(), 4.0);
}

TEST_F(MovieClipTest, NothingMovesOnZeroNegativeOrPaused) {
    clip->advanceTime(0);
    clip->advanceTime(-1);
    clip->pause();
    clip->advanceTime(0.6);
    EXPECT_EQ(clip->currentTime(), 0.0);
    EXPECT_TRUE(sounds->empty());
}

TEST_F(MovieClipTest, NotLoopingStopsAtTheEndAndCompletesOnce) {
    clip->setLoop(false);
    listenForComplete();
    // 0.6 s goes past the frame ends at 0.25 and 0.5, so the clip enters frames 1 and 2 and plays
    // their sounds.
    clip->advanceTime(0.6);
    EXPECT_EQ(shownFrame(), 2);
    EXPECT_EQ(*sounds, (Log{"1", "2"}));
    // The total of 1.2 s runs past the end. Sound "3" plays when frame 3 is entered at 0.75 and
    // again when the clip stops at 1.0, where the time is held.
    clip->advanceTime(0.6);
    EXPECT_EQ(shownFrame(), 3);
    EXPECT_EQ(*sounds, (Log{"1", "2", "3", "3"}));
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(clip->currentTime(), 1.0);
    EXPECT_TRUE(clip->isComplete());
    EXPECT_FALSE(clip->isPlaying());
    clip->advanceTime(0.6);
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(sounds->size(), 4u);
}

TEST_F(MovieClipTest, NotLoopingInExactSteps) {
    clip->setLoop(false);
    listenForComplete();
    clip->advanceTime(0.25);
    EXPECT_EQ(shownFrame(), 0);  // a frame lasts up to and including its end
    for (int i = 0; i < 3; ++i) clip->advanceTime(0.25);
    EXPECT_EQ(completes, 1);
    // Landing exactly on the end plays the last sound once, unlike a step that overshoots it and
    // logs "3" twice.
    EXPECT_EQ(*sounds, (Log{"1", "2", "3"}));
}

// A looping clip advanced by 2.6 s plays every frame it passes, wrapping twice.
TEST_F(MovieClipTest, LoopingLongStepPlaysTheSoundSequence) {
    // Two full passes and 0.6 s: sounds 1 to 3, then 0 to 3, then 0 to 2, ten in all. Without a
    // listener the wrap to frame 0 plays its sound like any other frame change.
    clip->advanceTime(2.6);
    EXPECT_EQ(*sounds, (Log{"1", "2", "3", "0", "1", "2", "3", "0", "1", "2"}));
    EXPECT_EQ(shownFrame(), 2);
    EXPECT_EQ(completes, 0);
}

TEST_F(MovieClipTest, LoopingWithListenerCompletesAtEachEnd) {
    listenForComplete();
    // With a listener the step is split at each end: 2.6 s runs to the first end, leaves 1.6 s,
    // runs to the second and leaves 0.6 s, which reaches frame 2.
    clip->advanceTime(2.6);
    EXPECT_EQ(completes, 2);
    EXPECT_EQ(shownFrame(), 2);
    // The restart at frame 0 plays no sound; the final frame's sound plays again at each stop.
    EXPECT_EQ(*sounds, (Log{"1", "2", "3", "3", "1", "2", "3", "3", "1", "2"}));
}

TEST_F(MovieClipTest, LoopingInExactStepsRestsAtTheEnd) {
    for (int i = 0; i < 4; ++i) clip->advanceTime(0.25);
    // Reaching the end exactly does not wrap yet; the clip rests at 1.0 on the last frame until
    // more time passes.
    EXPECT_EQ(clip->currentTime(), 1.0);
    EXPECT_EQ(shownFrame(), 3);
    sounds->clear();
    // The wrap happens now, and 0.25 s is still within frame 0. Starting again from a rest at the
    // end is silent, unlike a wrap in the middle of a step.
    clip->advanceTime(0.25);
    EXPECT_EQ(shownFrame(), 0);
    EXPECT_TRUE(sounds->empty());
}

TEST_F(MovieClipTest, StopCurrentFrameAndFps) {
    clip->advanceTime(0.6);
    sounds->clear();
    // Stopping also rewinds, and the return to frame 0 plays that frame's sound.
    clip->stop();
    EXPECT_EQ(shownFrame(), 0);
    EXPECT_EQ(clip->currentTime(), 0.0);
    EXPECT_FALSE(clip->isPlaying());
    EXPECT_EQ(*sounds, Log{"0"});

    clip->setCurrentFrame(2);
    // The time is set to the start of the chosen frame: 2 * 0.25 = 0.5.
    EXPECT_EQ(clip->currentTime(), 0.5);
    EXPECT_EQ(shownFrame(), 2);
    EXPECT_EQ(*sounds, (Log{"0", "2"}));

    // Doubling the rate halves the frame durations and the current time together, 0.5 to 0.25, so
    // the clip stays on frame 2.
    clip->setFps(8);
    EXPECT_EQ(clip->currentTime(), 0.25);
    EXPECT_EQ(clip->getFrameDuration(1), 0.125);
    EXPECT_EQ(clip->currentFrame(), 2);

    // Muting stops the sound but not the frame change, so the log keeps its two entries.
    clip->setMuted(true);
    clip->setCurrentFrame(1);
    EXPECT_EQ(sounds->size(), 2u);
}

// Writing a frame out of range changes nothing (the clip used to store the index first).
TEST_F(MovieClipTest, CurrentFrameOutOfRangeIsRefused) {
    clip->setCurrentFrame(1);
    // One value below the range, the first one past the end, and one further on.
    for (int bad : {-1, 4, 5}) {
        try {
            clip->setCurrentFrame(bad);
            FAIL() << bad;
        } catch (const platform::errors::ArgumentError& e) {
            EXPECT_EQ(e.message(), "Invalid frame id");
        }
        EXPECT_EQ(clip->currentFrame(), 1);
        EXPECT_EQ(clip->currentTime(), 0.25);
    }
    // 0.25 + 0.3 = 0.55 lies in frame 2, so the clip plays on normally after the refused writes.
    clip->advanceTime(0.3);
    EXPECT_EQ(clip->currentFrame(), 2);
}

TEST_F(MovieClipTest, AddAndRemoveFrames) {
    auto extra = std::make_shared<SolidColorTexture>(5, 5, 0, nullptr);
    // With no duration given, the frame gets 1 / fps = 0.25 s.
    clip->addFrame(extra);
    EXPECT_EQ(clip->numFrames(), 5);
    EXPECT_EQ(clip->getFrameDuration(4), 0.25);
    EXPECT_EQ(clip->totalTime(), 1.25);
    clip->addFrameAt(0, extra, nullptr, 0.5);
    EXPECT_EQ(clip->totalTime(), 1.75);
    EXPECT_EQ(clip->getFrameTexture(0), extra);
    clip->setFrameDuration(0, -1);
    EXPECT_EQ(clip->getFrameDuration(0), -1.0);
    // The clip now has six frames, numbered 0 to 5, so 7 cannot be an insertion place and 6 below
    // is the first index without a frame.
    EXPECT_THROW(clip->addFrameAt(7, extra), platform::errors::ArgumentError);
    EXPECT_THROW(clip->getFrameSound(6), platform::errors::ArgumentError);
    EXPECT_THROW(clip->removeFrameAt(-1), platform::errors::ArgumentError);
    EXPECT_EQ(clip->width(), 10.0);  // never resized by frames
}

// Removing the frame shown at the end moves the clip to the new last frame instead of leaving its
// index beyond the list.
TEST_F(MovieClipTest, RemovingTheShownLastFrameClampsTheCurrentFrame) {
    clip->setCurrentFrame(3);
    clip->removeFrameAt(3);
    EXPECT_EQ(clip->numFrames(), 3);
    EXPECT_EQ(clip->currentFrame(), 2);
    EXPECT_EQ(shownFrame(), 2);
    clip->advanceTime(0.3);  // reads only inside the lists
    EXPECT_GE(clip->currentFrame(), 0);
    EXPECT_LT(clip->currentFrame(), 3);

    // Leaves one frame out of three; the next removal would empty the clip and is refused.
    for (int i = 0; i < 2; ++i) clip->removeFrameAt(0);
    try {
        clip->removeFrameAt(0);
        FAIL();
    } catch (const platform::errors::IllegalOperationError& e) {
        EXPECT_EQ(e.message(), "Movie clip must not be empty");
    }
    EXPECT_EQ(clip->currentFrame(), 0);
}

TEST_F(MovieClipTest, ClipsOfNoLengthDoNotHang) {
    // With a total length of 0, a loop that takes off one pass at a time would never use up the
    // step. The calls below try this with and without a listener, and then with a negative length.
    for (int i = 0; i < 4; ++i) clip->setFrameDuration(i, 0);
    clip->advanceTime(1.0);
    listenForComplete();
    clip->advanceTime(1.0);
    clip->setFrameDuration(0, -1);
    clip->advanceTime(1.0);
    // Subtracting 1e-300 from 1e300 leaves the double unchanged, and their quotient overflows to
    // infinity, so neither counting down nor dividing naively would end here.
    clip->setFrameDuration(0, 1e-300);
    clip->advanceTime(1e300);
    SUCCEED();
}

// A looping clip with a "complete" listener ends a pass at every end; 10^5 ends in one step run in
// a loop, all at the same stack depth.
TEST_F(MovieClipTest, ManyPassesInOneStepDoNotGrowTheStack) {
    // One frame of 1 / 1024 s, a power of two, so 100000 passes add up without rounding and the
    // count can be compared exactly.
    MovieClip fast({textures[0]}, 1024);
    const int loops = 100000;
    int completed = 0;
    std::uintptr_t lowest = UINTPTR_MAX, highest = 0;
    fast.addEventListener(Event::COMPLETE, listen([&] {
        // The address of a local variable stands for the stack depth of this call. If each pass
        // were run by a nested call, the addresses would drift apart.
        int marker = 0;
        auto here = reinterpret_cast<std::uintptr_t>(&marker);
        lowest = std::min(lowest, here);
        highest = std::max(highest, here);
        ++completed;
    }));
    fast.advanceTime(loops / 1024.0);
    EXPECT_EQ(completed, loops);
    EXPECT_EQ(highest, lowest);
}
