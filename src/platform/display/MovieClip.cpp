/*
 * Moves a clip to a frame, kept within 1..totalFrames, and sets whether it plays.
 */
#include "platform/display/MovieClip.h"

#include <algorithm>

namespace platform::display {

// mTotalFrames is declared before mPlaying, so it is set first; 0 becomes one frame, which stands
// still.
MovieClip::MovieClip(int totalFrames) : mTotalFrames(std::max(1, totalFrames)), mPlaying(mTotalFrames > 1) {}

MovieClip::~MovieClip() = default;

void MovieClip::gotoAndPlay(int frame) noexcept {
    mCurrentFrame = std::clamp(frame, 1, mTotalFrames);
    mPlaying = true;
}

void MovieClip::gotoAndStop(int frame) noexcept {
    mCurrentFrame = std::clamp(frame, 1, mTotalFrames);
    mPlaying = false;
}

}  // namespace platform::display
