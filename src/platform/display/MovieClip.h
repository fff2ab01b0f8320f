#pragma once
// A movie clip of the native display list: a sprite with a timeline of frames that plays or
// stands still. Art symbols of the clip kind are made as these. Frames count from 1.

#include "platform/display/Sprite.h"

namespace platform::display {

class MovieClip : public Sprite {
public:
    explicit MovieClip(int totalFrames = 1);
    ~MovieClip() override;

    void play() noexcept { mPlaying = true; }
    void stop() noexcept { mPlaying = false; }
    bool isPlaying() const noexcept { return mPlaying; }
    int currentFrame() const noexcept { return mCurrentFrame; }
    int totalFrames() const noexcept { return mTotalFrames; }
    // Moves to the frame (clamped to 1..totalFrames) and plays from it, or stops on it.
    void gotoAndPlay(int frame) noexcept;
    void gotoAndStop(int frame) noexcept;

private:
    int mTotalFrames;
    int mCurrentFrame = 1;
    bool mPlaying;
};

}  // namespace platform::display
