/*
 * Runs the main loop turn by turn against a host with an event queue and a manual clock, so order
 * and time are exact. Events are injected, a step or run is made, and a log filled by listeners,
 * pollers, timers and the frame handler is compared with the expected sequence. The last tests
 * call the host's dispatch directly to check how its queue behaves when listeners add events, call
 * back into it or throw.
 */
#include "platform/MainLoop.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/Host.h"
#include "platform/utils/ManualClock.h"
#include "platform/utils/TimerQueue.h"
#include "support/EventQueueHost.h"

using namespace platform;

namespace {

using FakeHost = zavtest::EventQueueHost;

class MainLoopTest : public ::testing::Test {
protected:
    // The loop and the timing are shared between tests, so both start clean. The host's clock is
    // set after the timing reset, which could otherwise undo it.
    void SetUp() override {
        utils::resetTimingForTests();
        MainLoop::resetForTests();
        utils::setClock(host.clock_);
    }
    // The members still exist here, so the handlers that captured the log and the host are dropped
    // before what they refer to is destroyed.
    void TearDown() override {
        MainLoop::resetForTests();
        utils::resetTimingForTests();
    }
    FakeHost host;
    std::vector<std::string> log;
};

// The timer is registered before the pollers and has no delay, yet runs after them: the order
// comes from the turn, not from registration. The mouseFocusChange is not injected; the host puts
// it ahead of the first mouse event.
TEST_F(MainLoopTest, OneTurnRunsHostEventsThenPollersThenTimersThenTheFrame) {
    MainLoop::setFrameHandler([&] { log.push_back("frame"); });
    utils::setTimeout([&] { log.push_back("timer"); }, 0);
    MainLoop::addPoller([&] { log.push_back("poll1"); });
    MainLoop::addPoller([&] { log.push_back("poll2"); });
    host.addEventListener([&](NativeEvent& e) { log.push_back(e.typeName()); });
    host.inject(NativeEvent::mouse(NativeEvent::Type::MouseDown, 1, 2));
    host.inject(NativeEvent::simple(NativeEvent::Type::Deactivate));

    MainLoop::step(&host);
    EXPECT_EQ(log, (std::vector<std::string>{"mouseFocusChange", "mouseDown", "deactivate", "poll1", "poll2", "timer",
                                             "frame"}));
}

TEST_F(MainLoopTest, TheHostEndsEachTurnAfterTheFrame) {
    MainLoop::setFrameHandler([&] { log.push_back("frame"); });
    host.onEndTurn = [&] { log.push_back("end"); };
    MainLoop::run(host, 2);
    EXPECT_EQ(log, (std::vector<std::string>{"frame", "end", "frame", "end"}));
}

TEST_F(MainLoopTest, PollersMayAddAndRemovePollersWhileTheSlotRuns) {
    // Captured by reference, because the id is known only once the first poller has been
    // registered.
    MainLoop::PollerId second = 0;
    MainLoop::addPoller([&] {
        log.push_back("first");
        MainLoop::removePoller(second);
        MainLoop::addPoller([&] { log.push_back("added"); });
    });
    second = MainLoop::addPoller([&] { log.push_back("second"); });
    // Removal acts at once, so the second poller never runs, while an added poller waits for the
    // next turn. The second step logs "first" and "added", and the poller it adds is not reached.
    MainLoop::step(nullptr);
    MainLoop::step(nullptr);
    EXPECT_EQ(log, (std::vector<std::string>{"first", "first", "added"}));
}

TEST_F(MainLoopTest, RunStepsTheClockBetweenFramesAndStopsOnQuit) {
    std::vector<long long> times;
    MainLoop::setFrameHandler([&] {
        times.push_back(utils::getTimer());
        if (times.size() == 4) host.requestQuit();
    });
    // The clock moves 20 ms between turns, giving frames at 0, 20 and 40. The run with -1 has no
    // turn limit: its first frame is the fourth overall, asks to quit, and is still counted in the
    // result, 1.
    EXPECT_EQ(MainLoop::run(host, 3, 20), 3);
    EXPECT_EQ(times, (std::vector<long long>{0, 20, 40}));
    EXPECT_EQ(MainLoop::run(host, -1, 20), 1);
    EXPECT_TRUE(host.quitRequested());
}

TEST_F(MainLoopTest, ResizeUpdatesTheStageSizeBeforeListenersRunAndListenersMayQueueMore) {
    std::vector<std::string> seen;
    host.addEventListener([&](NativeEvent& e) {
        seen.push_back(std::string(e.typeName()) + " " + std::to_string(host.stageWidth()) + "x" +
                       std::to_string(host.stageHeight()));
        // Queued for Resize alone, since adding an event for each one heard would keep the queue
        // from emptying. The same dispatch delivers it, so the next finds nothing.
        if (e.type == NativeEvent::Type::Resize) host.inject(NativeEvent::simple(NativeEvent::Type::Activate));
    });
    host.inject(NativeEvent::resize(320, 240));
    host.dispatchEvents();
    EXPECT_EQ(seen, (std::vector<std::string>{"resize 320x240", "activate 320x240"}));
    host.dispatchEvents();
    EXPECT_EQ(seen.size(), 2u);
}

TEST_F(MainLoopTest, AThrowingListenerLosesNoEventAndDeliversNoneTwice) {
    std::vector<std::string> seen;
    host.addEventListener([&](NativeEvent& e) {
        seen.push_back(e.typeName());
        // Were this call to deliver, the later events would arrive inside the earlier ones.
        host.dispatchEvents();  // re-entering the slot does nothing
        if (e.type == NativeEvent::Type::MouseDown) throw std::runtime_error("listener failed");
    });
    host.inject(NativeEvent::mouse(NativeEvent::Type::MouseDown, 0, 0));
    host.inject(NativeEvent::mouse(NativeEvent::Type::MouseUp, 0, 0));
    EXPECT_THROW(host.dispatchEvents(), std::runtime_error);
    // The throw must also end the guard against re-entry, or this call would do nothing and
    // mouseUp would be lost.
    host.dispatchEvents();
    EXPECT_EQ(seen, (std::vector<std::string>{"mouseFocusChange", "mouseDown", "mouseUp"}));
}

}  // namespace
