/*
 * Moves a clock over a list of frames and shows the frame whose span holds the current time.
 * Textures, sounds, durations and start times are parallel vectors indexed by frame id, so
 * inserting or removing a frame has to touch them together. Start times are derived from the
 * durations, and the methods that change either refresh them through updateStartTimes before time
 * moves on. advanceTime does the stepping: it plays sounds on the way, sets the final texture once
 * and then reports the end of the clip.
 */
#include "engine/display/MovieClip.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/errors/ArgumentError.h"
#include "platform/errors/IllegalOperationError.h"
#include "engine/events/Event.h"
#include "engine/media/ISound.h"
#include "engine/textures/Texture.h"
#include "platform/Value.h"

namespace engine::display {

namespace {

// Runs while the base class is being initialised, before init, so an empty list raises here
// instead of reading the front of an empty vector.
const std::shared_ptr<textures::Texture>& firstTexture(const std::vector<std::shared_ptr<textures::Texture>>& list) {
    if (list.empty()) throw platform::errors::ArgumentError("Empty texture array");
    return list.front();
}

[[noreturn]] void invalidFps(double fps) {
    throw platform::errors::ArgumentError("Invalid fps: " + platform::NumberToString(fps));
}

}  // namespace

MovieClip::MovieClip(const std::vector<TexturePtr>& textures, double fps) : Image(firstTexture(textures)) {
    init(textures, fps);
}

MovieClip::~MovieClip() = default;

void MovieClip::init(const std::vector<TexturePtr>& textures, double fps) {
    // Written as a negated comparison so that NaN is refused too; fps <= 0 would let it through.
    if (!(fps > 0)) invalidFps(fps);
    const std::size_t numFrames = textures.size();
    mDefaultFrameDuration = 1.0 / fps;
    mLoop = true;
    mPlaying = true;
    mCurrentTime = 0.0;
    mCurrentFrame = 0;
    mTextures = textures;
    mSounds.assign(numFrames, nullptr);
    mDurations.assign(numFrames, mDefaultFrameDuration);
    mStartTimes.resize(numFrames);
    // At 4 fps the frames start at 0, 0.25, 0.5 and so on.
    for (std::size_t i = 0; i < numFrames; ++i) mStartTimes[i] = static_cast<double>(i) * mDefaultFrameDuration;
}

void MovieClip::checkFrameID(int frameID) const {
    if (frameID < 0 || frameID >= numFrames()) throw platform::errors::ArgumentError("Invalid frame id");
}

void MovieClip::addFrame(TexturePtr texture, SoundPtr sound, double duration) {
    addFrameAt(numFrames(), std::move(texture), std::move(sound), duration);
}

void MovieClip::addFrameAt(int frameID, TexturePtr texture, SoundPtr sound, double duration) {
    if (frameID < 0 || frameID > numFrames()) throw platform::errors::ArgumentError("Invalid frame id");
    // Zero is kept as given; a negative value selects the default.
    if (duration < 0) duration = mDefaultFrameDuration;
    mTextures.insert(mTextures.begin() + frameID, std::move(texture));
    mSounds.insert(mSounds.begin() + frameID, std::move(sound));
    mDurations.insert(mDurations.begin() + frameID, duration);
    updateStartTimes();
}

void MovieClip::removeFrameAt(int frameID) {
    checkFrameID(frameID);
    if (numFrames() == 1) throw platform::errors::IllegalOperationError("Movie clip must not be empty");
    mTextures.erase(mTextures.begin() + frameID);
    mSounds.erase(mSounds.begin() + frameID);
    mDurations.erase(mDurations.begin() + frameID);
    updateStartTimes();
    // The frame shown must stay inside the list.
    if (mCurrentFrame >= numFrames()) {
        // With three frames and frame 2 showing, removing one leaves ids 0 and 1, so the clip
        // moves to 1. The texture is set directly, so no sound plays and the clock stays as it is.
        mCurrentFrame = numFrames() - 1;
        setTexture(mTextures[mCurrentFrame]);
    }
}

MovieClip::TexturePtr MovieClip::getFrameTexture(int frameID) const {
    checkFrameID(frameID);
    return mTextures[frameID];
}

void MovieClip::setFrameTexture(int frameID, TexturePtr texture) {
    checkFrameID(frameID);
    mTextures[frameID] = std::move(texture);
}

MovieClip::SoundPtr MovieClip::getFrameSound(int frameID) const {
    checkFrameID(frameID);
    return mSounds[frameID];
}

void MovieClip::setFrameSound(int frameID, SoundPtr sound) {
    checkFrameID(frameID);
    mSounds[frameID] = std::move(sound);
}

double MovieClip::getFrameDuration(int frameID) const {
    checkFrameID(frameID);
    return mDurations[frameID];
}

void MovieClip::setFrameDuration(int frameID, double duration) {
    checkFrameID(frameID);
    mDurations[frameID] = duration;
    updateStartTimes();
}

void MovieClip::play() { mPlaying = true; }

void MovieClip::pause() { mPlaying = false; }

void MovieClip::stop() {
    mPlaying = false;
    setCurrentFrame(0);
}

// A running sum: durations 0.1, 0.2 and 0.3 give starts 0, 0.1 and 0.3. The first start is pushed
// without a check because the list holds at least one frame.
void MovieClip::updateStartTimes() {
    const std::size_t numFrames = mTextures.size();
    mStartTimes.clear();
    mStartTimes.reserve(numFrames);
    mStartTimes.push_back(0.0);
    for (std::size_t i = 1; i < numFrames; ++i) mStartTimes.push_back(mStartTimes[i - 1] + mDurations[i - 1]);
}

void MovieClip::playSound(int frameID) {
    if (mMuted) return;
    if (const auto& sound = mSounds[frameID]) sound->play();
}

void MovieClip::advanceTime(double passedTime) {
    // A loop rather than a call per pass: a looping clip with a "complete" listener ends a pass at
    // every end, and a long step over a short clip must not grow the stack.
    for (;;) {
        // Also ends the later passes: a "complete" listener that pauses the clip drops the time
        // still left. NaN fails the comparison and returns as well.
        if (!mPlaying || !(passedTime > 0.0)) return;

        const int previousFrame = mCurrentFrame;
        double restTime = 0.0;
        bool breakAfterFrame = false;
        bool dispatchComplete = false;
        const bool hasCompleteListener = hasEventListener(events::Event::COMPLETE);
        const double total = totalTime();

        // A looping clip rests exactly at its end after a pass that stopped there for a listener.
        // It must be rewound first, or the block below would be skipped and the clip would stand
        // still.
        if (mLoop && mCurrentTime >= total) {
            mCurrentTime = 0.0;
            mCurrentFrame = 0;
        }

        if (mCurrentTime < total) {
            mCurrentTime += passedTime;
            const int finalFrame = numFrames() - 1;

            // The comparison is strict, so a time exactly on a frame's end still shows that frame.
            // With two frames of 0.5, time 0.5 shows frame 0 and time 0.6 shows frame 1.
            while (mCurrentTime > mStartTimes[mCurrentFrame] + mDurations[mCurrentFrame]) {
                if (mCurrentFrame == finalFrame) {
                    // With a total of 1, a clip at 0.75 that advances by 0.5 reaches 1.25 and
                    // wraps to 0.25 in frame 0.
                    const double wrapped = mCurrentTime - total;
                    // A wrap that takes no time off (a clip of no length) stops at the end instead.
                    if (mLoop && !hasCompleteListener && wrapped < mCurrentTime) {
                        mCurrentTime = wrapped;
                        mCurrentFrame = 0;
                    } else {
                        // Stops at the end so that the event goes out while the clip stands on its
                        // last frame; the time beyond the end is kept for the next pass.
                        breakAfterFrame = true;
                        restTime = mCurrentTime - total;
                        dispatchComplete = hasCompleteListener;
                        mCurrentFrame = finalFrame;
                        mCurrentTime = total;
                    }
                } else {
                    ++mCurrentFrame;
                }
                // Inside the loop, so a step across several frames plays the sounds of the frames
                // it passes through, while the texture is set once afterwards.
                playSound(mCurrentFrame);
                if (breakAfterFrame) break;
            }

            // Landing exactly on the end does not enter the overrun branch above, yet it counts as
            // reaching the end.
            if (mCurrentFrame == finalFrame && mCurrentTime == total) dispatchComplete = hasCompleteListener;
        }

        if (mCurrentFrame != previousFrame) setTexture(mTextures[mCurrentFrame]);
        // Sent after the texture is set, so listeners see the frame the clip stopped on.
        if (dispatchComplete) dispatchEventWith(events::Event::COMPLETE);

        if (!(mLoop && restTime > 0.0)) return;
        // The rest carries into the next pass; a rest that does not shrink ends the step.
        if (!(restTime < passedTime)) return;
        // With a total of 1 and a listener, a step of 2.5 from time 0 leaves 1.5, then 0.5: two
        // events, and the clip ends at 0.5.
        passedTime = restTime;
    }
}

double MovieClip::totalTime() const {
    const std::size_t last = mTextures.size() - 1;
    return mStartTimes[last] + mDurations[last];
}

void MovieClip::setCurrentFrame(int value) {
    checkFrameID(value);
    mCurrentFrame = value;
    mCurrentTime = 0.0;
    for (int i = 0; i < value; ++i) mCurrentTime += mDurations[i];
    // Set even when the frame id is unchanged, so going to the current frame shows a texture that
    // setFrameTexture replaced.
    setTexture(mTextures[mCurrentFrame]);
    playSound(mCurrentFrame);
}

void MovieClip::setFps(double value) {
    if (!(value > 0)) invalidFps(value);
    const double newFrameDuration = 1.0 / value;
    // Going from 12 to 24 fps gives 0.5: time 1.0 becomes 0.5 and a frame of 0.25 becomes 0.125,
    // so frames with their own durations keep their proportions.
    const double acceleration = newFrameDuration / mDefaultFrameDuration;
    mCurrentTime *= acceleration;
    mDefaultFrameDuration = newFrameDuration;
    for (double& duration : mDurations) duration *= acceleration;
    updateStartTimes();
}

bool MovieClip::isPlaying() const { return mPlaying && (mLoop || mCurrentTime < totalTime()); }

bool MovieClip::isComplete() const { return !mLoop && mCurrentTime >= totalTime(); }

}  // namespace engine::display
