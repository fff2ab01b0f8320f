/*
 * Runs the roll as a small state machine driven by timer ticks. start() resets the counters and
 * creates a timer, onTick() frames numbers and moves from fast to slow to stopped, and stop()
 * drops the timer. A null mTimer marks a roll that has ended.
 */
#include "com/pelvan/game/ui/panel/WelfareRoll.h"

#include <utility>

#include "com/pelvan/game/ui/panel/WelfareRules.h"
#include "platform/utils/Timer.h"

namespace com::pelvan::game::ui::panel {

WelfareRoll::WelfareRoll(Steps steps) : mSteps(std::move(steps)) {}

WelfareRoll::~WelfareRoll() { stop(); }

bool WelfareRoll::start(std::int32_t columns, std::int32_t scanned, std::int32_t target, std::int32_t fastTicks) {
    // Stopping comes before the check, so a refused target also ends the roll that was running.
    stop();
    if (!welfare::validTarget(target, columns, scanned)) return false;
    mColumns = columns;
    mScanned = scanned;
    mTarget = target;
    mFastTicks = fastTicks;
    mIndex = 0;
    mTicks = 0;
    mStopAsked = false;
    mSlowDownDue = false;
    mTimer = std::make_shared<platform::utils::Timer>(FAST_MS, 0);
    mListener = mTimer->addEventListener(platform::utils::Timer::TIMER, [this] { onTick(); });
    mTimer->start();
    return true;
}

void WelfareRoll::requestStop() {
    mStopAsked = true;
    mSlowDownDue = true;
}

void WelfareRoll::stop() {
    if (!mTimer) return;
    // Emptying the member first makes a repeated stop() return early, while the local pointer
    // keeps the timer alive until its listener is removed.
    const auto timer = std::move(mTimer);
    timer->stop();
    if (mListener) timer->removeEventListener(mListener);
    mListener = 0;
}

bool WelfareRoll::running() const { return mTimer && mTimer->running(); }

void WelfareRoll::onTick() {
    if (mSteps.tick) mSteps.tick();
    if (!mTimer) return;   // the owner stopped the roll
    if (mIndex >= mColumns) mIndex = 0;
    if (mIndex < mScanned) {
        if (mSteps.frame) mSteps.frame(mIndex);
        if (!mStopAsked && mFastTicks >= 0 && mTicks >= mFastTicks) requestStop();
        if (mStopAsked) {
            if (mSlowDownDue) {
                mSlowDownDue = false;
                // The increment ending this tick makes the next see 1, so the fourth slow tick
                // sees 4 and may stop.
                mTicks = 0;
                mTimer->setDelay(SLOW_MS);
                if (mSteps.slowDown) mSteps.slowDown();
            } else if (mIndex == mTarget && mTicks > 3) {
                stop();
                const std::int32_t number = mIndex;
                // Counters advance before the callback, so a roll started from it keeps its fresh
                // zeros.
                ++mIndex;
                ++mTicks;
                if (mSteps.stopped) mSteps.stopped(number);
                return;
            }
        }
    }
    ++mIndex;
    ++mTicks;
}

}  // namespace com::pelvan::game::ui::panel
