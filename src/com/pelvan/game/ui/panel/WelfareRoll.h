#pragma once
// The number roll of the welfare draw, shared by the board's big roll and the purchase pop-up's
// roll: a highlight steps one number per tick along `columns` numbers (wrapping after the last),
// 100 ms apart. Once a stop is asked for (by the owner, or by itself after a number of fast
// ticks), the next tick that frames a number switches to 400 ms ticks; from the fourth slow tick
// on, the roll stops on the first tick that frames the target.
//
// The ticks come from a repeating platform timer owned by the roll, so they follow the host's
// clock (the manual clock in tests). The roll stops when it reaches its target, when stop() is
// called and when it is destroyed; its owner's callbacks are never called after that.

#include <cstdint>
#include <functional>
#include <memory>

namespace platform::utils { class Timer; }

namespace com::pelvan::game::ui::panel {

class WelfareRoll {
public:
    static constexpr double FAST_MS = 100;
    static constexpr double SLOW_MS = FAST_MS + 300;

    struct Steps {
        std::function<void()> tick;              // first in every tick (the sound; may ask for the stop)
        std::function<void(int number)> frame;   // the highlight over a number
        std::function<void()> slowDown;          // the switch to slow ticks
        std::function<void(int number)> stopped; // the roll ended on its target
    };

    explicit WelfareRoll(Steps steps);
    ~WelfareRoll();
    WelfareRoll(const WelfareRoll&) = delete;
    WelfareRoll& operator=(const WelfareRoll&) = delete;

    // Starts a roll from number 0 over `columns` numbers of which the first `scanned` can be
    // framed (the others are passed over in silence), to stop on `target`. With `fastTicks` of 0
    // or more the roll asks for its own stop once that many ticks have passed; below 0 only
    // requestStop() does. A target the roll can never frame starts nothing and answers false.
    // A roll still running is stopped first.
    bool start(std::int32_t columns, std::int32_t scanned, std::int32_t target, std::int32_t fastTicks);
    // Asks for the stop: the next tick that frames a number switches to slow ticks (again, when
    // asked during the slow ticks).
    void requestStop();
    // Stops the timer; nothing further is called.
    void stop();

    bool running() const;
    bool stopAsked() const noexcept { return mStopAsked; }
    // The number the next tick frames (before wrapping) and the ticks of the current stage.
    std::int32_t index() const noexcept { return mIndex; }
    std::int32_t ticksInStage() const noexcept { return mTicks; }
    // The running timer, or null.
    const platform::utils::Timer* timer() const noexcept { return mTimer.get(); }

private:
    void onTick();

    Steps mSteps;
    std::shared_ptr<platform::utils::Timer> mTimer;
    std::uint64_t mListener = 0;
    std::int32_t mColumns = 0;
    std::int32_t mScanned = 0;
    std::int32_t mTarget = -1;
    std::int32_t mFastTicks = -1;
    std::int32_t mIndex = 0;
    std::int32_t mTicks = 0;
    bool mStopAsked = false;
    bool mSlowDownDue = false;
};

}  // namespace com::pelvan::game::ui::panel
