#include "com/pelvan/game/manager/TimeManager.h"

#include "platform/utils/Clock.h"
#include "platform/utils/ManualClock.h"
#include "platform/utils/TimerQueue.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

using com::pelvan::game::manager::TimeManager;
using namespace platform::utils;

namespace {

class TimeManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        TimeManager::resetForTests();
        resetTimingForTests();
        setClock(clock);
        tm = &TimeManager::instance();
    }
    void TearDown() override {
        TimeManager::resetForTests();
        resetTimingForTests();
    }
    void step(double ms) {
        clock->advance(ms);
        runDueTimers();
    }
    // A callback that records (name, t) pairs.
    TimeManager::Callback recorder(const std::string& name) {
        return [this, name](int t) { calls.push_back(name + "@" + std::to_string(t)); };
    }

    std::shared_ptr<ManualClock> clock = std::make_shared<ManualClock>(2500);
    std::vector<std::string> calls;
    TimeManager* tm = nullptr;
};

TEST_F(TimeManagerTest, TimerRunsExactlyWhileNamesAreRegistered) {
    EXPECT_FALSE(tm->timerRunning());
    tm->unregister("never registered");
    EXPECT_FALSE(tm->timerRunning());

    tm->regsiter("panelbosstime", recorder("boss"));
    EXPECT_TRUE(tm->timerRunning());
    tm->register_("PANEL_CENTERSOUL", recorder("soul"));
    tm->unregister("panelbosstime");
    EXPECT_TRUE(tm->timerRunning());
    tm->unregister("never registered");
    EXPECT_TRUE(tm->timerRunning());
    tm->unregister("PANEL_CENTERSOUL");
    EXPECT_FALSE(tm->timerRunning());
    step(5000);
    EXPECT_TRUE(calls.empty());

    tm->regsiter("empty", nullptr);
    EXPECT_FALSE(tm->timerRunning());
    EXPECT_FALSE(tm->isRegistered("empty"));
}

TEST_F(TimeManagerTest, PassesWholeSecondsOfTheClockToEveryFunctionOncePerSecond) {
    tm->regsiter("a", recorder("a"));   // started at 2500 ms: ticks at 3500, 4500, ...
    tm->regsiter("b", recorder("b"));
    step(999);
    EXPECT_TRUE(calls.empty());
    step(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"a@3", "b@3"}));
    calls.clear();
    step(1000);
    EXPECT_EQ(calls, (std::vector<std::string>{"a@4", "b@4"}));
}

TEST_F(TimeManagerTest, RegisteringKeepsThePhaseAndTheFirstFunction) {
    tm->regsiter("ZAV_TEAMSET", recorder("first"));
    step(600);
    tm->regsiter("ZAV_TEAMSET", recorder("second"));
    tm->regsiter("bar", recorder("bar"));
    step(400);   // 3500: the first period, not 600 ms after the second registration
    EXPECT_EQ(calls, (std::vector<std::string>{"first@3", "bar@3"}));
}

TEST_F(TimeManagerTest, CallbacksMayUnregisterAndRegisterDuringATick) {
    tm->regsiter("self", [&](int t) {
        calls.push_back("self@" + std::to_string(t));
        tm->unregister("self");
    });
    tm->regsiter("killer", [&](int) {
        calls.push_back("killer");
        tm->unregister("victim");
        tm->regsiter("newcomer", recorder("newcomer"));
    });
    tm->regsiter("victim", recorder("victim"));
    step(1000);
    EXPECT_EQ(calls, (std::vector<std::string>{"self@3", "killer"}));
    EXPECT_FALSE(tm->isRegistered("self"));
    EXPECT_FALSE(tm->isRegistered("victim"));
    calls.clear();
    step(1000);
    EXPECT_EQ(calls, (std::vector<std::string>{"killer", "newcomer@4"}));

    // The last name leaving from inside its own tick stops the timer.
    tm->unregister("killer");
    tm->regsiter("last", [&](int) { tm->unregister("newcomer"); tm->unregister("last"); });
    step(1000);
    EXPECT_FALSE(tm->timerRunning());
}

TEST_F(TimeManagerTest, ValueFollowsTheClockWhenTicksComeLate) {
    tm->regsiter("a", recorder("a"));
    clock->advance(3000);   // three periods due at once, all at 5500 ms
    runDueTimers();
    EXPECT_EQ(calls, (std::vector<std::string>{"a@5", "a@5", "a@5"}));
}

}  // namespace

namespace {

// A subscribed tick ends with its handle: the name is given back only while it is still the
// subscriber's, the function is not called after the end, and the manager may go first.
TEST_F(TimeManagerTest, ASubscribedTickEndsWithItsHandle) {
    {
        auto tick = tm->subscribe("PANEL_CENTERSOUL", recorder("soul"));
        EXPECT_TRUE(tick.active());
        EXPECT_FALSE(tm->subscribe("PANEL_CENTERSOUL", recorder("other")).active()) << "the name is taken";
        step(1000);
        EXPECT_EQ(calls, (std::vector<std::string>{"soul@3"}));
    }
    EXPECT_FALSE(tm->isRegistered("PANEL_CENTERSOUL"));
    EXPECT_FALSE(tm->timerRunning());

    // Ended during a tick, by another tick function: not called in that tick.
    engine::events::Subscription late;
    tm->regsiter("a", [&late](int) { late.cancel(); });
    late = tm->subscribe("b", recorder("b"));
    step(1000);
    EXPECT_EQ(calls.size(), 1u);

    // The name unregistered and taken by someone else meanwhile: ending leaves the new holder.
    auto first = tm->subscribe("boss", recorder("first"));
    tm->unregister("boss");
    tm->regsiter("boss", recorder("second"));
    first.cancel();
    EXPECT_TRUE(tm->isRegistered("boss"));

    // The manager dropped first: ending afterwards touches nothing.
    auto orphan = tm->subscribe("orphan", recorder("orphan"));
    TimeManager::resetForTests();
    orphan.cancel();
    EXPECT_FALSE(TimeManager::instance().isRegistered("orphan"));
}

}  // namespace
