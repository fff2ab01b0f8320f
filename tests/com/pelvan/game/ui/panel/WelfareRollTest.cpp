// The welfare draw's number roll on the manual clock: one number per 100 ms tick with wrapping,
// the switch to 400 ms ticks once a stop is asked for (by itself after its fast ticks, or by its
// owner), the stop on the target from the fourth slow tick on, a target it can never frame, and a
// roll that is stopped or destroyed. Also the board's big roll: its second roll makes four fast
// steps, since nothing sets the fast steps back.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "com/pelvan/game/ui/panel/PanelActivityWelfare.h"
#include "com/pelvan/game/ui/panel/WelfareRoll.h"
#include "platform/Value.h"
#include "platform/utils/Clock.h"
#include "platform/utils/ManualClock.h"
#include "platform/utils/Timer.h"
#include "platform/utils/TimerQueue.h"

namespace {

using com::pelvan::game::ui::panel::PanelActivityWelfare;
using com::pelvan::game::ui::panel::WelfareRoll;
using platform::Value;

struct RollFixture : testing::Test {
    std::shared_ptr<platform::utils::ManualClock> clock = std::make_shared<platform::utils::ManualClock>();
    std::shared_ptr<platform::utils::Clock> previous = platform::utils::setClock(clock);
    std::vector<int> frames;   // the numbers framed, in order
    std::vector<int> slowAt;   // the frame count at each switch to slow ticks
    int ticks = 0;
    int stoppedOn = -1;
    std::unique_ptr<WelfareRoll> roll;

    RollFixture() {
        WelfareRoll::Steps steps;
        steps.tick = [this] { ++ticks; };
        steps.frame = [this](int n) { frames.push_back(n); };
        steps.slowDown = [this] { slowAt.push_back(static_cast<int>(frames.size())); };
        steps.stopped = [this](int n) { stoppedOn = n; };
        roll = std::make_unique<WelfareRoll>(std::move(steps));
    }
    ~RollFixture() override {
        roll.reset();
        platform::utils::timerQueue().clear();
        platform::utils::setClock(previous);
    }
    // Moves the clock by `ms` in 100 ms steps, running the timers that come due.
    void pass(double ms) {
        for (double t = 0; t < ms; t += 100) {
            clock->advance(100);
            platform::utils::runDueTimers();
        }
    }
    // The slow ticks made so far.
    int slowTicks() const { return slowAt.empty() ? 0 : static_cast<int>(frames.size()) - slowAt.front(); }
};

TEST_F(RollFixture, APoolOfThreeWrapsAfterItsThirdNumberAndStopsFromTheFourthSlowTickOn) {
    ASSERT_TRUE(roll->start(3, 5, 1, 6));
    pass(700);   // seven fast ticks: the seventh switches
    EXPECT_EQ(frames, (std::vector<int>{0, 1, 2, 0, 1, 2, 0}));
    ASSERT_EQ(slowAt, (std::vector<int>{7}));
    EXPECT_EQ(roll->timer()->delay(), WelfareRoll::SLOW_MS);
    pass(300);
    EXPECT_EQ(frames.size(), 7u) << "the slow ticks come 400 ms apart";
    pass(100);
    EXPECT_EQ(frames.size(), 8u);
    pass(400 * 3);   // on 2, 0 and 1: the fourth slow tick frames the target and stops
    EXPECT_EQ(frames, (std::vector<int>{0, 1, 2, 0, 1, 2, 0, 1, 2, 0, 1}));
    EXPECT_EQ(stoppedOn, 1);
    EXPECT_FALSE(roll->running());
    const int before = ticks;
    pass(5000);
    EXPECT_EQ(ticks, before) << "a stopped roll ticks no more";
}

TEST_F(RollFixture, ATargetOnWhichTheSlowDownStartsIsPassedUntilTheFourthSlowTickIsOver) {
    ASSERT_TRUE(roll->start(5, 5, 0, 5));
    pass(600);   // numbers 0 to 4, then the switch on 0
    ASSERT_EQ(slowAt, (std::vector<int>{6}));
    EXPECT_EQ(frames.back(), 0);
    pass(400 * 4);   // 1, 2, 3, 4
    EXPECT_EQ(stoppedOn, -1);
    pass(400);
    EXPECT_EQ(stoppedOn, 0) << "on 0 at the fifth slow tick";
    EXPECT_EQ(slowTicks(), 5);
}

TEST_F(RollFixture, AnOwnerAsksForTheStopAndTheNextTickSlowsDown) {
    ASSERT_TRUE(roll->start(5, 5, 3, -1));
    pass(2000);
    EXPECT_TRUE(slowAt.empty()) << "no stop of its own";
    EXPECT_EQ(frames.size(), 20u);
    roll->requestStop();
    EXPECT_TRUE(roll->stopAsked());
    pass(100);
    EXPECT_EQ(slowAt, (std::vector<int>{21}));
    pass(400 * 9);
    EXPECT_EQ(stoppedOn, 3);
    EXPECT_GE(slowTicks(), 4);
}

TEST_F(RollFixture, ATargetTheRollCannotFrameStartsNothing) {
    struct Case {
        int columns, scanned, target;
    } cases[] = {{5, 5, 7}, {5, 5, -1}, {3, 5, 3}, {8, 5, 6}};
    for (const auto& c : cases) {
        EXPECT_FALSE(roll->start(c.columns, c.scanned, c.target, 20)) << c.target;
        EXPECT_FALSE(roll->running());
        EXPECT_EQ(roll->timer(), nullptr);
    }
    pass(60'000);
    EXPECT_EQ(ticks, 0);
    EXPECT_EQ(stoppedOn, -1);
}

TEST_F(RollFixture, AStoppedOrDestroyedRollCallsNothingMore) {
    ASSERT_TRUE(roll->start(5, 5, 2, 20));
    pass(300);
    roll->stop();
    EXPECT_EQ(roll->timer(), nullptr);
    pass(3000);
    EXPECT_EQ(ticks, 3);
    ASSERT_TRUE(roll->start(5, 5, 2, 20));
    pass(200);
    EXPECT_EQ(frames, (std::vector<int>{0, 1, 2, 0, 1})) << "a new roll starts on number 0";
    roll.reset();
    pass(3000);
    EXPECT_EQ(ticks, 5);
}

// The board's big roll on a panel that is not shown (its board is empty; the roll still runs).
TEST_F(RollFixture, TheBoardsSecondRollMakesFourFastSteps) {
    auto panel = std::make_shared<PanelActivityWelfare>();
    panel->_config = Value::newObject({{"number_pool", 5}});
    panel->_infoData = Value::newObject({{"number", 2}, {"had_play", 0}});
    auto fastSteps = [&] {
        int steps = 0;
        while (panel->_timer && panel->_timer->timer() && panel->_timer->timer()->delay() == WelfareRoll::FAST_MS &&
               steps < 100) {
            pass(100);
            ++steps;
        }
        return steps - 1;   // the last fast tick switches
    };
    panel->autoFlash();
    EXPECT_EQ(fastSteps(), 20);
    EXPECT_EQ(panel->_delayAll, 4);
    pass(400 * 10);
    ASSERT_FALSE(panel->_timer->running()) << "the first roll stopped on its number";
    panel->autoFlash();
    EXPECT_EQ(fastSteps(), 4);
    pass(400 * 10);
    EXPECT_FALSE(panel->_timer->running());
    panel->clearTimer();
}

}  // namespace
