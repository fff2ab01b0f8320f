/*
 * Drives the timer queue with a clock moved by hand, so that due times are exact and no test
 * sleeps. Advancing the clock runs nothing by itself: calls fire when runDueTimers, or runDue on a
 * local queue, is called, and the number returned is how many ran. Many callbacks append to a
 * shared log, whose order is then compared.
 */
#include "platform/utils/TimerQueue.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/utils/Clock.h"
#include "platform/utils/ManualClock.h"

using namespace platform::utils;

namespace {

// The clock and the queue are global, so they are reset before each test as well as after it: a
// leftover timer would upset the counts and sizes checked here.
class TimingTest : public ::testing::Test {
protected:
    void SetUp() override {
        resetTimingForTests();
        setClock(clock);
    }
    void TearDown() override { resetTimingForTests(); }

    std::shared_ptr<ManualClock> clock = std::make_shared<ManualClock>();
    std::vector<std::string> log;
};

TEST_F(TimingTest, GetTimerFollowsTheInstalledClockInWholeMilliseconds) {
    EXPECT_EQ(getTimer(), 0);
    // The clock keeps the fraction and only the reading is cut: 16.7 reads 16, and 0.3 more makes
    // 17.
    clock->advance(16.7);
    EXPECT_EQ(getTimer(), 16);
    clock->advance(0.3);
    EXPECT_EQ(getTimer(), 17);
    EXPECT_THROW(clock->advance(-1), std::invalid_argument);
    EXPECT_THROW(clock->set(10), std::invalid_argument);
    EXPECT_EQ(getTimer(), 17);

    setClock(nullptr);  // back to the steady clock
    EXPECT_GE(getTimer(), 0);
    EXPECT_NE(&currentClock(), clock.get());
}

TEST_F(TimingTest, DueCallsRunByDueTimeThenCreationOrder) {
    setTimeout([&] { log.push_back("c@20"); }, 20);
    setTimeout([&] { log.push_back("a@10"); }, 10);
    setTimeout([&] { log.push_back("b@10"); }, 10);
    setTimeout([&] { log.push_back("d@0"); }, 0);
    // A negative delay counts as 0, so this ties with d@0 and runs after it, yet ahead of the
    // longer delays created earlier.
    setTimeout([&] { log.push_back("neg->0"); }, -5);

    EXPECT_EQ(runDueTimers(), 2);
    EXPECT_EQ(log, (std::vector<std::string>{"d@0", "neg->0"}));
    clock->advance(9.99);
    EXPECT_EQ(runDueTimers(), 0);
    clock->advance(100);
    EXPECT_EQ(runDueTimers(), 3);
    EXPECT_EQ(log, (std::vector<std::string>{"d@0", "neg->0", "a@10", "b@10", "c@20"}));
    EXPECT_EQ(timerQueue().size(), 0u);
}

TEST_F(TimingTest, SetTimeoutNeverRunsInsideTheCallThatSchedulesIt) {
    bool ran = false;
    setTimeout([&] { ran = true; }, 0);
    EXPECT_FALSE(ran);
    runDueTimers();
    EXPECT_TRUE(ran);
}

TEST_F(TimingTest, ClearTimeoutCancelsAndIgnoresUnknownIds) {
    unsigned a = setTimeout([&] { log.push_back("a"); }, 5);
    unsigned b = setTimeout([&] { log.push_back("b"); }, 5);
    EXPECT_NE(a, 0u);
    EXPECT_NE(a, b);
    clearTimeout(a);
    clearTimeout(a);       // twice
    clearTimeout(987654);  // never issued
    clock->advance(5);
    runDueTimers();
    EXPECT_EQ(log, (std::vector<std::string>{"b"}));
    clearTimeout(b);  // already run
}

TEST_F(TimingTest, CallsMayAddAndRemoveOthersWhileTheQueueRuns) {
    // Declared first because the callback captures it by reference; the id is filled in below,
    // before the run.
    unsigned victim = 0;
    setTimeout([&] {
        log.push_back("first");
        clearTimeout(victim);                                       // due in the same run: never runs
        setTimeout([&] { log.push_back("added-due"); }, 0);         // due, but waits for the next run
        setTimeout([&] { log.push_back("added-later"); }, 1);
    }, 10);
    victim = setTimeout([&] { log.push_back("victim"); }, 10);
    setTimeout([&] { log.push_back("last"); }, 10);

    clock->advance(10);
    EXPECT_EQ(runDueTimers(), 2);
    EXPECT_EQ(log, (std::vector<std::string>{"first", "last"}));
    EXPECT_EQ(runDueTimers(), 1);
    clock->advance(1);
    EXPECT_EQ(runDueTimers(), 1);
    EXPECT_EQ(log, (std::vector<std::string>{"first", "last", "added-due", "added-later"}));
}

TEST_F(TimingTest, ZeroDelayCallThatReschedulesItselfRunsOncePerRun) {
    int count = 0;
    // Captures itself by reference, so the variable must outlive the runs. The new call is due at
    // once; were it taken in the same run, runDueTimers would never return.
    std::function<void()> again = [&] {
        ++count;
        setTimeout(again, 0);
    };
    setTimeout(again, 0);
    runDueTimers();
    runDueTimers();
    runDueTimers();
    EXPECT_EQ(count, 3);
}

TEST_F(TimingTest, RepeatingEntryCatchesUpOncePerPeriodInOrderWithOthers) {
    TimerQueue q;
    q.schedule(10, [&] { log.push_back("r"); }, 10);  // 10, 20, 30, ...
    q.schedule(25, [&] { log.push_back("once@25"); });
    // Runs at 10, 20, 25 and 30, which makes 4; the next repeat, 40, lies past 35.
    EXPECT_EQ(q.runDue(35), 4);
    EXPECT_EQ(log, (std::vector<std::string>{"r", "r", "once@25", "r"}));
    EXPECT_EQ(q.nextDueMs(), 40);
}

TEST_F(TimingTest, RepeatingEntryMayCancelItself) {
    TimerQueue q;
    TimerQueue::Id id = 0;
    int n = 0;
    // The callback reads id when it runs, by which time schedule has returned and set it. Without
    // the cancel, 100 periods would run.
    id = q.schedule(1, [&] {
        if (++n == 2) q.cancel(id);
    }, 1);
    EXPECT_EQ(q.runDue(100), 2);
    EXPECT_FALSE(q.pending(id));
}

TEST_F(TimingTest, ExceptionFromACallLeavesTheQueueUsable) {
    TimerQueue q;
    q.schedule(1, [] { throw std::runtime_error("boom"); });
    q.schedule(1, [&] { log.push_back("after"); });
    EXPECT_THROW(q.runDue(1), std::runtime_error);
    // The throwing entry is spent, so this run makes one call, the one the exception kept back.
    EXPECT_EQ(q.runDue(1), 1);
    EXPECT_EQ(log, (std::vector<std::string>{"after"}));
}

TEST_F(TimingTest, NestedRunDoesNothing) {
    TimerQueue q;
    int inner = -1;
    // The inner call returns 0 and leaves the second entry to the outer run, which counts both.
    q.schedule(0, [&] { inner = q.runDue(0); });
    q.schedule(0, [&] { log.push_back("second"); });
    EXPECT_EQ(q.runDue(0), 2);
    EXPECT_EQ(inner, 0);
    EXPECT_EQ(log.size(), 1u);
}

}  // namespace
