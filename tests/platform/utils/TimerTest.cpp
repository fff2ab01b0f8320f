/*
 * Checks the repeating Timer on top of the global timer queue, with a clock the tests move by
 * hand. A started timer holds an entry in that queue; running the queue raises the timer's count,
 * then calls its TIMER listeners and, after the last repeat, those of TIMER_COMPLETE. Listeners
 * write to a log, which shows the order across timers.
 */
#include "platform/utils/Timer.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/utils/Clock.h"
#include "platform/utils/ManualClock.h"
#include "platform/utils/TimerQueue.h"

using namespace platform::utils;

namespace {

class TimerTest : public ::testing::Test {
protected:
    void SetUp() override {
        resetTimingForTests();
        setClock(clock);
    }
    void TearDown() override { resetTimingForTests(); }

    // Moves the clock in one jump and runs the queue once, so a long step tests catching up rather
    // than many small steps.
    void step(double ms) {
        clock->advance(ms);
        runDueTimers();
    }
    void record(Timer& t, const std::string& name) {
        // name is copied because the string it refers to may be gone when the listener fires; t is
        // captured by reference, so the log shows its count at that moment.
        t.addEventListener(Timer::TIMER, [&, name] { log.push_back(name + ":timer" + std::to_string(t.currentCount())); });
        t.addEventListener(Timer::TIMER_COMPLETE, [&, name] { log.push_back(name + ":complete"); });
    }

    std::shared_ptr<ManualClock> clock = std::make_shared<ManualClock>();
    std::vector<std::string> log;
};

TEST_F(TimerTest, CountedTimerFiresEachPeriodThenCompletes) {
    Timer t(100, 3);
    record(t, "t");
    EXPECT_FALSE(t.running());
    t.start();
    EXPECT_TRUE(t.running());
    step(99);
    EXPECT_TRUE(log.empty());
    step(1);
    EXPECT_EQ(log, (std::vector<std::string>{"t:timer1"}));
    step(100);
    step(100);
    EXPECT_EQ(log, (std::vector<std::string>{"t:timer1", "t:timer2", "t:timer3", "t:complete"}));
    EXPECT_FALSE(t.running());
    EXPECT_EQ(t.currentCount(), 3);
    step(1000);
    EXPECT_EQ(log.size(), 4u);
}

TEST_F(TimerTest, BigClockStepFiresOncePerSkippedPeriodInOrderWithOtherTimers) {
    Timer a(100);     // endless
    Timer b(250, 2);  // 250, 500
    record(a, "a");
    record(b, "b");
    a.start();
    b.start();
    setTimeout([&] { log.push_back("timeout@300"); }, 300);
    // a is due at 100, 200, 300, 400 and 500, b at 250 and 500. The ties at 300 and 500 go to a,
    // which was started first.
    step(520);
    EXPECT_EQ(log, (std::vector<std::string>{"a:timer1", "a:timer2", "b:timer1", "a:timer3", "timeout@300",
                                             "a:timer4", "a:timer5", "b:timer2", "b:complete"}));
    EXPECT_EQ(a.currentCount(), 5);
}

TEST_F(TimerTest, SameDueTimeFiresInStartOrder) {
    // Declared in the reverse of the start order, so that construction order cannot give the
    // expected log.
    Timer second(50), first(50);
    record(first, "first");
    record(second, "second");
    first.start();
    second.start();
    step(50);
    EXPECT_EQ(log, (std::vector<std::string>{"first:timer1", "second:timer1"}));
}

TEST_F(TimerTest, StopKeepsCountResetClearsItAndStartBeginsAFullPeriod) {
    Timer t(100, 5);
    record(t, "t");
    t.start();
    step(150);
    // Stopping at 150 drops the 50 ms already spent in the second period; the next start waits a
    // full 100.
    t.stop();
    step(500);
    EXPECT_EQ(t.currentCount(), 1);
    t.start();
    step(99);
    EXPECT_EQ(t.currentCount(), 1);
    step(1);
    EXPECT_EQ(t.currentCount(), 2);
    t.reset();
    EXPECT_FALSE(t.running());
    EXPECT_EQ(t.currentCount(), 0);
    t.start();
    t.start();  // no effect while running
    step(100);
    EXPECT_EQ(t.currentCount(), 1);
}

TEST_F(TimerTest, ListenersMayStopRestartOrDestroyTheTimer) {
    // Restart from timerComplete: a counted timer used again.
    Timer again(10, 1);
    int completes = 0;
    again.addEventListener(Timer::TIMER_COMPLETE, [&] {
        // reset clears the used-up count so that the single repeat can run again. The third
        // completion does not restart, so the fourth step adds nothing.
        if (++completes < 3) {
            again.reset();
            again.start();
        }
    });
    again.start();
    step(10);
    step(10);
    step(10);
    step(10);
    EXPECT_EQ(completes, 3);

    // Stop inside a catch-up: no further periods of that step.
    Timer stopper(10);
    stopper.addEventListener(Timer::TIMER, [&] {
        if (stopper.currentCount() == 2) stopper.stop();
    });
    stopper.start();
    // Ten periods fit in this step; the stop made during the second drops the other eight.
    step(100);
    EXPECT_EQ(stopper.currentCount(), 2);

    // Destroyed by its own listener: no crash, no further calls.
    auto owned = std::make_unique<Timer>(10);
    int fired = 0;
    owned->addEventListener(Timer::TIMER, [&] {
        ++fired;
        // Destroys the timer while it is still calling this listener, so nothing captured is
        // touched after this line.
        owned.reset();
    });
    owned->start();
    step(100);
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(timerQueue().size(), 0u);
}

TEST_F(TimerTest, RemovedListenerIsNotCalledAgain) {
    Timer t(10);
    int a = 0, b = 0;
    Timer::ListenerId ida = t.addEventListener(Timer::TIMER, [&] { ++a; });
    t.addEventListener(Timer::TIMER, [&] { ++b; });
    t.start();
    step(10);
    t.removeEventListener(ida);
    t.removeEventListener(ida);
    step(10);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 2);
    EXPECT_TRUE(t.hasEventListener(Timer::TIMER));
    EXPECT_FALSE(t.hasEventListener(Timer::TIMER_COMPLETE));
}

TEST_F(TimerTest, DelayAndRepeatCountChangesWhileRunning) {
    Timer t(100, 0);
    t.start();
    step(60);
    // Called at 60, this moves the next tick from 100 to 110.
    t.setDelay(50);  // the period starts again from now
    step(49);
    EXPECT_EQ(t.currentCount(), 0);
    step(1);
    EXPECT_EQ(t.currentCount(), 1);
    t.setRepeatCount(1);  // at or below the count: stops
    EXPECT_FALSE(t.running());

    EXPECT_THROW(Timer(-1), std::range_error);
    // 1.0 / 0.0 is infinity; the refused value leaves the delay at 50.
    EXPECT_THROW(t.setDelay(1.0 / 0.0), std::range_error);
    EXPECT_EQ(t.delay(), 50);
}

TEST_F(TimerTest, ZeroDelayTimerFiresOncePerRun) {
    Timer t(0);
    t.start();
    // One tick although 1000 ms passed: with a period of 0, catching up would have no end.
    step(1000);
    EXPECT_EQ(t.currentCount(), 1);
    runDueTimers();
    EXPECT_EQ(t.currentCount(), 2);
}

TEST_F(TimerTest, DestroyingARunningTimerCancelsIt) {
    {
        Timer t(10);
        t.start();
        EXPECT_EQ(timerQueue().size(), 1u);
    }
    EXPECT_EQ(timerQueue().size(), 0u);
}

}  // namespace
