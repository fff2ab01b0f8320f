#pragma once
// An image that shows one texture of a list of frames at a time and steps through them as time
// passes, like a flip book. Each frame has a texture, an optional sound played when the frame is
// reached, and a duration (1/fps by default). A clip loops by default; one that does not loop stops
// on its last frame. Reaching the end dispatches "complete" (only when somebody listens).
//
// A clip moves only while a juggler (or other code) calls advanceTime. Frames shown in another size
// than the first frame's are drawn in the first frame's rectangle: changing frames never resizes.

#include <memory>
#include <vector>

#include "engine/animation/IAnimatable.h"
#include "engine/display/Image.h"

namespace engine::media { class ISound; }

namespace engine::display {

class MovieClip : public Image, public animation::IAnimatable {
public:
    using TexturePtr = std::shared_ptr<textures::Texture>;
    using SoundPtr = std::shared_ptr<media::ISound>;

    // Raises ArgumentError "Empty texture array" for an empty list, "Invalid fps: <fps>" for fps <= 0.
    explicit MovieClip(const std::vector<TexturePtr>& textures, double fps = 12);
    ~MovieClip() override;

    // ---- frames; every frame id outside 0 ... numFrames - 1 raises ArgumentError "Invalid frame id"
    // (addFrameAt also takes numFrames) ----
    // A negative duration means the default (1/fps).
    virtual void addFrame(TexturePtr texture, SoundPtr sound = nullptr, double duration = -1);
    virtual void addFrameAt(int frameID, TexturePtr texture, SoundPtr sound = nullptr, double duration = -1);
    // Removing the only frame raises IllegalOperationError "Movie clip must not be empty". When the
    // frame shown is beyond the new end, the clip moves to the new last frame.
    virtual void removeFrameAt(int frameID);
    virtual TexturePtr getFrameTexture(int frameID) const;
    // The new texture shows when the clip next changes to that frame.
    virtual void setFrameTexture(int frameID, TexturePtr texture);
    virtual SoundPtr getFrameSound(int frameID) const;
    virtual void setFrameSound(int frameID, SoundPtr sound);
    virtual double getFrameDuration(int frameID) const;
    // Stores the duration as given (no default for negative values).
    virtual void setFrameDuration(int frameID, double duration);

    virtual void play();
    virtual void pause();
    // Pauses and goes to frame 0 (playing its sound unless muted).
    virtual void stop();

    void advanceTime(double passedTime) override;

    virtual double totalTime() const;
    double currentTime() const noexcept { return mCurrentTime; }
    int numFrames() const noexcept { return static_cast<int>(mTextures.size()); }
    bool loop() const noexcept { return mLoop; }
    virtual void setLoop(bool value) { mLoop = value; }
    bool muted() const noexcept { return mMuted; }
    virtual void setMuted(bool value) { mMuted = value; }
    int currentFrame() const noexcept { return mCurrentFrame; }
    // Shows the frame (time = the sum of the earlier frames' durations) and plays its sound unless
    // muted; the playing state stays. A frame id out of range raises ArgumentError "Invalid frame id"
    // and changes nothing.
    virtual void setCurrentFrame(int value);
    double fps() const noexcept { return 1.0 / mDefaultFrameDuration; }
    // Scales the current time and every frame's duration, so the clip keeps its relative position.
    // fps <= 0 raises ArgumentError "Invalid fps: <fps>".
    virtual void setFps(double value);
    virtual bool isPlaying() const;
    virtual bool isComplete() const;

protected:
    virtual void init(const std::vector<TexturePtr>& textures, double fps);
    // Frame 0 starts at 0, each further frame where the previous one ends.
    virtual void updateStartTimes();

private:
    void checkFrameID(int frameID) const;
    void playSound(int frameID);

    std::vector<TexturePtr> mTextures;
    std::vector<SoundPtr> mSounds;
    std::vector<double> mDurations;
    std::vector<double> mStartTimes;
    double mDefaultFrameDuration = 0.0;
    double mCurrentTime = 0.0;
    int mCurrentFrame = 0;
    bool mLoop = true;
    bool mPlaying = true;
    bool mMuted = false;
};

}  // namespace engine::display
