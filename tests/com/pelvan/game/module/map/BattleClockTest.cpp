/*
 * Drives a BattleClock by hand and compares what ran, in which order and at which clock time, with
 * exact expected logs. Most cases queue calls with delayCall and then move time with advance or
 * runUntilIdle; a callback reads the clock while it runs, so its log entry shows the time it was
 * given. The last part replays one nested schedule at several frame lengths and requires identical
 * logs.
 */
#include "com/pelvan/game/module/map/BattleClock.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "engine/animation/Juggler.h"
#include "engine/animation/Tween.h"
#include "platform/Value.h"

using com::pelvan::game::module::map::BattleClock;
using engine::utils::Callback;

namespace {

// A clock with a log of "name@time" entries.
class BattleClockTest : public ::testing::Test {
protected:
    BattleClock clock;
    std::vector<std::string> log;

    // The time is read when the callback runs, not when it is made, so a call due at 3 logs "@3"
    // even if the surrounding advance goes on to 10.
    Callback note(const std::string& name) {
        return Callback([this, name] { log.push_back(name + "@" + platform::NumberToString(clock.now())); });
    }
    void at(const std::string& name, double delay) { clock.delayCall(note(name), delay); }
};

struct InlineCase {
    std::string name;
    double delay;
};

// BattleClockTest already derives from testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class BattleClockInline : public BattleClockTest, public ::testing::WithParamInterface<InlineCase> {};

TEST_P(BattleClockInline, RunsBeforeDelayCallReturns) {
    // Starting from 2.5 rather than 0 shows that the inline call sees the current time.
    clock.advance(2.5);
    at("a", GetParam().delay);
    EXPECT_EQ(log, (std::vector<std::string>{"a@2.5"}));
    EXPECT_EQ(clock.pendingCalls(), 0u);
    // A huge step would bring out a copy that had also been queued; the log must stay at one
    // entry.
    clock.advance(1e9);
    EXPECT_EQ(log.size(), 1u);
}

// Besides zero and negative delays, NaN and both infinities must run at once instead of entering
// the queue, where they would have no usable due time. The last argument turns each case's name
// into the test name, so names must be unique and alphanumeric.
INSTANTIATE_TEST_SUITE_P(
    Delays, BattleClockInline,
    ::testing::Values(InlineCase{"Zero", 0.0}, InlineCase{"MinusOne", -1.0}, InlineCase{"NegativeZero", -0.0},
                      InlineCase{"NaN", std::numeric_limits<double>::quiet_NaN()},
                      InlineCase{"Infinity", std::numeric_limits<double>::infinity()},
                      InlineCase{"MinusInfinity", -std::numeric_limits<double>::infinity()}),
    [](const ::testing::TestParamInfo<InlineCase>& info) { return info.param.name; });

TEST_F(BattleClockTest, OneWindowRunsCallsByDueTimeEachAtItsOwnTime) {
    at("three", 3.0);
    at("one", 1.0);
    at("tenPlus", 10.5);
    // The window ends at 10, so the calls due at 1 and 3 run, in due order although 3 was queued
    // first, and 10.5 stays pending. The next step of 0.5 lands exactly on 10.5, which shows that
    // a call due at the window's end is included.
    clock.advance(10.0);
    EXPECT_EQ(log, (std::vector<std::string>{"one@1", "three@3"}));
    EXPECT_EQ(clock.now(), 10.0);
    EXPECT_EQ(clock.pendingCalls(), 1u);
    clock.advance(0.5);
    EXPECT_EQ(log.back(), "tenPlus@10.5");
}

TEST_F(BattleClockTest, EqualDueTimesKeepTheirOrder) {
    for (const char* n : {"a", "b", "c", "d", "e", "f"}) at(n, 2.0);
    // Queued last but due first, so the order cannot come from insertion alone; the six ties at 2
    // must still come out as a to f.
    at("early", 1.0);
    clock.advance(5.0);
    EXPECT_EQ(log, (std::vector<std::string>{"early@1", "a@2", "b@2", "c@2", "d@2", "e@2", "f@2"}));
}

TEST_F(BattleClockTest, CallsScheduledInsideTheWindowRunInTheSameAdvance) {
    // Delays count from the running call's own time, 1, not from the window's end, 4: "inner" is
    // due at 1 + 1.5 = 2.5 and so falls between "two" and "three". "now" runs before its delayCall
    // returns, hence right after "outer".
    clock.delayCall(Callback([this] {
                        log.push_back("outer@" + platform::NumberToString(clock.now()));
                        at("inner", 1.5);   // due 2.5, inside the window
                        at("late", 4.0);    // due 5, outside
                        at("now", 0.0);     // inline
                    }),
                    1.0);
    at("two", 2.0);
    at("three", 3.0);
    clock.advance(4.0);
    EXPECT_EQ(log, (std::vector<std::string>{"outer@1", "now@1", "two@2", "inner@2.5", "three@3"}));
    clock.advance(1.0);
    EXPECT_EQ(log.back(), "late@5");
}

// A running call that schedules hundreds of calls (the queue's storage grows while the call runs
// from it) keeps its own state, and the new calls run by due time, ties in scheduling order.
TEST_F(BattleClockTest, ACallThatSchedulesManyKeepsItsStateAndTheirOrder) {
    std::vector<std::string> expected;
    const std::string tag(40, 'x');  // state the running call reads after scheduling
    clock.delayCall(Callback([this, tag] {
                        // The outer call runs at 1, so the delays 1, 2 and 3 give due times 2, 3
                        // and 4. For example, i = 4 has delay 1 + 1 = 2 and logs "n4@3".
                        for (int i = 0; i < 300; ++i) at("n" + std::to_string(i), 1.0 + (i % 3));
                        log.push_back("after " + std::to_string(tag.size()));
                    }),
                    1.0);
    expected.push_back("after 40");
    // Each pass of d gathers one due time: d = 0 gives n0, n3 up to n297 at 2, then d = 1 gives
    // n1, n4 and so on at 3.
    for (int d = 0; d < 3; ++d)
        for (int i = d; i < 300; i += 3) expected.push_back("n" + std::to_string(i) + "@" + std::to_string(2 + d));
    // The count is the outer call plus the 300 it queued while running.
    EXPECT_EQ(clock.runUntilIdle(), 301u);
    EXPECT_EQ(log, expected);
    EXPECT_EQ(clock.pendingCalls(), 0u);
}

TEST_F(BattleClockTest, ArgumentsTravelWithTheCall) {
    std::vector<double> got;
    // Arguments given after the delay reach the callback as platform values, whether they started
    // as an int or a double.
    clock.delayCall(Callback([&](const platform::Value& a, const platform::Value& b) {
                        got.push_back(a.toNumber());
                        got.push_back(b.toNumber());
                    }),
                    1.0, 7, 8.5);
    clock.advance(1.0);
    EXPECT_EQ(got, (std::vector<double>{7, 8.5}));
}

TEST_F(BattleClockTest, PurgeDropsCallsAndTweensAndTheClockStaysUsable) {
    at("a", 1.0);
    at("b", 2.0);
    auto target = platform::Value::newObject();
    target.set("x", 0.0);
    auto tween = std::make_shared<engine::animation::Tween>(target, 1.0);
    tween->animate("x", 100.0);
    clock.addTween(tween);
    // Both calls and the tween would have finished within the 5 seconds that follow, so an empty
    // log and x still at 0 show that they were dropped. Time goes on with nothing queued: "c" is
    // added at 5 and runs at 6.
    clock.purge();
    clock.advance(5.0);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(target.get("x").toNumber(), 0.0);
    at("c", 1.0);
    clock.advance(1.0);
    EXPECT_EQ(log, (std::vector<std::string>{"c@6"}));
}

TEST_F(BattleClockTest, PurgeInsideACallStopsTheWindow) {
    // "dropped" is due at 2, inside the window that ends at 3, so it is the purge at 1 that keeps
    // it from running, even though the advance is already under way.
    clock.delayCall(Callback([this] { log.push_back("purger"); clock.purge(); }), 1.0);
    at("dropped", 2.0);
    clock.advance(3.0);
    EXPECT_EQ(log, (std::vector<std::string>{"purger"}));
    EXPECT_EQ(clock.pendingCalls(), 0u);
}

TEST_F(BattleClockTest, TweensMoveWithTheClockFromTheTimeTheyAreAdded) {
    auto target = platform::Value::newObject();
    target.set("x", 0.0);
    clock.delayCall(Callback([&] {
                        auto tween = std::make_shared<engine::animation::Tween>(target, 2.0);
                        tween->animate("x", 100.0);
                        clock.addTween(tween);
                    }),
                    1.0);
    clock.advance(2.0);  // the tween started at 1 and has run 1 of its 2 seconds
    // Progress is 1 of 2 seconds, so x is 100 * 0.5 = 50. Crediting the tween with the whole
    // advance of 2 would have given 100.
    EXPECT_DOUBLE_EQ(target.get("x").toNumber(), 50.0);
}

TEST_F(BattleClockTest, IgnoresNonPositiveAndNonFiniteAdvances) {
    at("a", 1.0);
    clock.advance(0.0);
    clock.advance(-3.0);
    clock.advance(std::numeric_limits<double>::quiet_NaN());
    // An infinite advance is ignored, unlike an infinite delay, which runs its call at once; "a"
    // therefore stays queued and time stays at 0.
    clock.advance(std::numeric_limits<double>::infinity());
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(clock.now(), 0.0);
}

TEST_F(BattleClockTest, RunUntilIdleJumpsFromDueTimeToDueTime) {
    clock.delayCall(Callback([this] {
                        log.push_back("first@" + platform::NumberToString(clock.now()));
                        at("chained", 100.0);
                    }),
                    5.0);
    at("second", 7.0);
    // The chained call is queued during the run and still counts; it is due at 5 + 100 = 105,
    // where the clock then stops.
    EXPECT_EQ(clock.runUntilIdle(), 3u);
    EXPECT_EQ(log, (std::vector<std::string>{"first@5", "second@7", "chained@105"}));
    EXPECT_EQ(clock.now(), 105.0);
}

TEST_F(BattleClockTest, RunUntilIdleStopsAtTheLimit) {
    // Each call queues its successor, so the queue never empties and only the limit ends the run:
    // after 50 calls the 51st is pending. The callbacks hold "again" by reference and may run only
    // while this test body is active.
    std::function<void()> again = [&] { clock.delayCall(Callback([&] { again(); }), 1.0); };
    again();
    EXPECT_EQ(clock.runUntilIdle(50), 50u);
    EXPECT_EQ(clock.pendingCalls(), 1u);
}

struct FrameCase {
    std::string name;
    bool isPlay;
    bool isShown;
    bool isReady;
    double expected;  // for a frame of 0.5 s at factor 10
};

class BattleClockFrame : public ::testing::TestWithParam<FrameCase> {};

TEST_P(BattleClockFrame, PauseHiddenAndSpeedOnlyWhileReady) {
    const FrameCase& c = GetParam();
    EXPECT_EQ(BattleClock::frameTime(0.5, c.isPlay, c.isShown, c.isReady, 10), c.expected);
}

// With the factor at 10, a ready frame gives 0.5 * 10 = 5 and an unready one 0.5 * 1. The paused
// and hidden cases are ready too, so either state alone must force 0.
INSTANTIATE_TEST_SUITE_P(Frames, BattleClockFrame,
                         ::testing::Values(FrameCase{"Ready", true, true, true, 5.0},
                                           FrameCase{"NotReadyRunsAtFactorOne", true, true, false, 0.5},
                                           FrameCase{"Paused", false, true, true, 0.0},
                                           FrameCase{"Hidden", true, false, true, 0.0}),
                         [](const ::testing::TestParamInfo<FrameCase>& info) { return info.param.name; });

// A schedule of nested calls like a battle's: each action schedules its visible steps and the next
// action, some inline, some at equal times.
std::vector<std::string> scripted(double frame) {
    BattleClock clock;
    std::vector<std::string> log;
    // A std::function lets the lambda call itself by reference. The callbacks refer to these
    // locals, so they must run before scripted returns, which the loop below does by draining the
    // queue.
    std::function<void(int)> action = [&](int n) {
        log.push_back("action" + std::to_string(n) + "@" + platform::NumberToString(clock.now()));
        if (n >= 12) return;
        const double d = 0.1 + (n % 4) * 0.45;
        clock.delayCall(Callback([&, n] { log.push_back("hit" + std::to_string(n)); }), d);
        clock.delayCall(Callback([&, n] { log.push_back("text" + std::to_string(n)); }), d);
        // Zero and negative delays both take the inline path, so "inline" follows its own action
        // directly in the log.
        clock.delayCall(Callback([&, n] { log.push_back("inline" + std::to_string(n)); }), n % 3 == 0 ? 0.0 : -1.0);
        // For odd n the next action shares its due time with "hit" and "text" and must run after
        // them as the last queued; for even n it comes 1/7 s later.
        clock.delayCall(Callback([&, n] { action(n + 1); }), d + (n % 2 ? 0.0 : 1.0 / 7.0));
    };
    clock.delayCall(Callback([&] { action(0); }), 0.25);
    // The frame cap ends the loop even if the queue were never to drain.
    for (int i = 0; i < 100000 && clock.pendingCalls() > 0; ++i) clock.advance(frame);
    return log;
}

TEST(BattleClockPacing, OneScheduleGivesOneLogForAnyFramePacing) {
    const auto reference = scripted(1.0 / 60.0);
    // Actions 0 to 12 make 13 entries, and each of the first 12 adds a hit, a text and an inline
    // entry: 49 in all.
    ASSERT_EQ(reference.size(), 13u + 12u * 3u);
    for (double frame : {1.0 / 7.0, 1.0, 10.0}) {
        EXPECT_EQ(scripted(frame), reference) << "frame " << frame;
    }
}

}  // namespace
