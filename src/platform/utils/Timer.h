#pragma once
// A repeating (or counted) timer on the shared timer queue, delivering "timer" once per period and
// "timerComplete" after the last of `repeatCount` periods (repeatCount 0: runs until stopped).
//
// Periods are counted from start(): the n-th "timer" is due at start + n * delay. When the clock
// jumps over several periods at once, the timer fires once for each period that came due, in order,
// up to the current time (a zero delay fires once per turn of the main loop). Listeners are plain
// callbacks removable by the id they were added with; a listener may stop, reset, restart or destroy
// the timer.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace platform::utils {

class Timer {
public:
    static constexpr const char* TIMER = "timer";
    static constexpr const char* TIMER_COMPLETE = "timerComplete";

    using ListenerId = std::uint64_t;  // 0 is never an id
    using Listener = std::function<void()>;

    // delayMs must be finite and >= 0 (else std::range_error); repeatCount <= 0 means endless.
    explicit Timer(double delayMs, int repeatCount = 0);
    ~Timer();
    Timer(const Timer&) = delete;
    Timer& operator=(const Timer&) = delete;

    double delay() const;
    // Changing the delay of a running timer starts the current period again with the new delay.
    void setDelay(double delayMs);

    int repeatCount() const;
    // Setting a count at or below currentCount on a running timer stops it.
    void setRepeatCount(int count);

    int currentCount() const;
    bool running() const;

    void start();  // no effect while running
    void stop();   // keeps currentCount
    void reset();  // stops and sets currentCount to 0

    // Adds a listener for "timer" or "timerComplete" (other types are kept but never called).
    ListenerId addEventListener(const std::string& type, Listener listener);
    void removeEventListener(ListenerId id);
    bool hasEventListener(const std::string& type) const;

private:
    struct State;
    std::shared_ptr<State> s_;
};

}  // namespace platform::utils
