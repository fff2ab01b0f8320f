/*
 * Runs a timer on the shared timer queue. Timer itself is a thin handle: its data lives in a State
 * held by shared_ptr, and the queue's callback holds a weak pointer, so a pending entry does not
 * keep a destroyed timer alive. start and stop keep the running flag and the queue entry in step,
 * while tick counts, stops the timer at its limit and then tells the listeners.
 */
#include "platform/utils/Timer.h"

#include <cmath>
#include <stdexcept>
#include <utility>

#include "platform/ListenerList.h"
#include "platform/utils/Clock.h"
#include "platform/utils/TimerQueue.h"

namespace platform::utils {

struct Timer::State : std::enable_shared_from_this<Timer::State> {
    double delay = 0.0;
    int repeatCount = 0;
    int currentCount = 0;
    bool running = false;
    TimerQueue::Id entry = 0;
    // Listeners added or removed by a listener take effect from the next event.
    ListenerList<> listeners{ListenerList<>::Removal::NextDispatch};

    void schedule() {
        std::weak_ptr<State> weak = weak_from_this();
        // tick does not schedule again, so repeats rely on the queue, which gets the delay as its
        // third argument.
        entry = timerQueue().schedule(currentClock().nowMs() + delay, [weak] {
            if (auto self = weak.lock()) self->tick();
        }, delay);
    }

    void unschedule() {
        if (entry != 0) timerQueue().cancel(entry);
        entry = 0;
    }

    void tick() {
        auto keep = shared_from_this();  // a listener may destroy the Timer
        if (!running) return;
        ++currentCount;
        const bool done = repeatCount > 0 && currentCount >= repeatCount;
        // Stopping before the dispatch lets a listener see running as false and call start()
        // again; done is a local, so TIMER_COMPLETE still follows.
        if (done) {
            running = false;
            unschedule();
        }
        listeners.dispatch(TIMER);
        if (done) listeners.dispatch(TIMER_COMPLETE);
    }
};

namespace {
void checkDelay(double delayMs) {
    if (!std::isfinite(delayMs) || delayMs < 0.0)
        throw std::range_error("Timer: the delay must be a finite number of milliseconds >= 0");
}
}  // namespace

Timer::Timer(double delayMs, int repeatCount) : s_(std::make_shared<State>()) {
    checkDelay(delayMs);
    s_->delay = delayMs;
    s_->repeatCount = repeatCount;
}

Timer::~Timer() {
    s_->running = false;
    s_->unschedule();
}

double Timer::delay() const { return s_->delay; }

void Timer::setDelay(double delayMs) {
    checkDelay(delayMs);
    s_->delay = delayMs;
    // The new delay counts in full from now; time already waited is dropped.
    if (s_->running) {
        s_->unschedule();
        s_->schedule();
    }
}

int Timer::repeatCount() const { return s_->repeatCount; }

void Timer::setRepeatCount(int count) {
    s_->repeatCount = count;
    // Lowering the limit to a count already reached stops without sending TIMER_COMPLETE; 0 or
    // less means no limit.
    if (s_->running && count > 0 && s_->currentCount >= count) stop();
}

int Timer::currentCount() const { return s_->currentCount; }

bool Timer::running() const { return s_->running; }

void Timer::start() {
    // A second start must not schedule again: entry holds one id, so the first entry could no
    // longer be cancelled.
    if (s_->running) return;
    s_->running = true;
    s_->schedule();
}

void Timer::stop() {
    s_->running = false;
    s_->unschedule();
}

void Timer::reset() {
    stop();
    s_->currentCount = 0;
}

Timer::ListenerId Timer::addEventListener(const std::string& type, Listener listener) {
    return s_->listeners.add(type, std::move(listener));
}

void Timer::removeEventListener(ListenerId id) { s_->listeners.remove(id); }

bool Timer::hasEventListener(const std::string& type) const { return s_->listeners.has(type); }

}  // namespace platform::utils
