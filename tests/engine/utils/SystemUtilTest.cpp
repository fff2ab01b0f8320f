/*
 * Exercises SystemUtil, whose runtime description, active flag and queue of deferred calls are
 * static and so shared by the whole process. The fixture therefore resets that state around each
 * test. Some tests drive it from outside, by sending native events through a small host, while
 * others call onActivate and onDeactivate directly. A call handed over while inactive waits in the
 * queue until the next activation; while active it runs at once.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/utils/SystemUtil.h"
#include "platform/Host.h"
#include "platform/NativeEvent.h"
#include "platform/utils/ManualClock.h"

using engine::utils::SystemUtil;
using platform::NativeEvent;

namespace {

// A host that only delivers the native events a test queues.
class EventOnlyHost : public platform::Host {
public:
    EventOnlyHost() : Host(640, 960) {}
    // Queues and dispatches in one step, so listeners have already run when send returns and a
    // test can check the result on its next line.
    void send(NativeEvent::Type type) {
        queueEvent(NativeEvent::simple(type));
        dispatchEvents();
    }

    void makeCurrent() override {}
    unsigned defaultFramebuffer() const override { return 0; }
    int backBufferWidth() const override { return 640; }
    int backBufferHeight() const override { return 960; }
    void setBackBufferSize(int, int) override {}
    void present() override {}
    void* getProcAddress(const char*) const override { return nullptr; }
    bool isGLES() const override { return true; }
    std::string driverInfo() const override { return "none"; }
    std::shared_ptr<platform::display::BitmapData> readBackBuffer() override { return nullptr; }
    platform::utils::Clock& clock() override { return clock_; }
    void waitNextFrame(double) override {}

private:
    platform::utils::ManualClock clock_;
};

class SystemUtilTest : public ::testing::Test {
protected:
    void SetUp() override { SystemUtil::resetForTests(); }
    // Runs after the test body's locals are gone. The queued lambdas capture those locals by
    // reference, so none may survive into a later test.
    void TearDown() override { SystemUtil::resetForTests(); }
};

}  // namespace

TEST_F(SystemUtilTest, ActiveBeforeAnyActivationEvent) {
    EventOnlyHost host;
    SystemUtil::setRuntime("IOS 11,2,0,0", &host);
    EXPECT_TRUE(SystemUtil::isApplicationActive());
    int calls = 0;
    // While active, the call runs before executeWhenApplicationIsActive returns, so the count is
    // already 1 on the next line.
    SystemUtil::executeWhenApplicationIsActive([&] { ++calls; });
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(SystemUtil::isStandalone());
}

TEST_F(SystemUtilTest, DeferredCallsRunInOrderAtTheNextActivation) {
    EventOnlyHost host;
    SystemUtil::setRuntime("IOS 11,2,0,0", &host);
    SystemUtil::initialize();
    host.send(NativeEvent::Type::Deactivate);
    EXPECT_FALSE(SystemUtil::isApplicationActive());

    std::vector<std::string> log;
    // The extra arguments are kept with the call: 1 and 2 give "A" + "1" + "2" = "A12".
    SystemUtil::executeWhenApplicationIsActive([&](int a, int b) { log.push_back("A" + std::to_string(a) + std::to_string(b)); }, 1, 2);
    SystemUtil::executeWhenApplicationIsActive([&] { log.push_back("B"); });
    EXPECT_TRUE(log.empty());

    host.send(NativeEvent::Type::Activate);
    EXPECT_EQ(log, (std::vector<std::string>{"A12", "B"}));
    // A second activation with no deactivation between finds the queue empty, so the log stays at
    // two entries.
    host.send(NativeEvent::Type::Activate);
    EXPECT_EQ(log.size(), 2u);
}

TEST_F(SystemUtilTest, ArgumentsAreThoseGivenWhenDeferred) {
    SystemUtil::onDeactivate();
    std::string text = "before";
    std::string seen;
    // The lambda takes a reference, but it refers to a copy of the text stored when the call was
    // deferred. Keeping a reference to the caller's variable would yield "after".
    SystemUtil::executeWhenApplicationIsActive([&](const std::string& s) { seen = s; }, text);
    text = "after";
    SystemUtil::onActivate();
    EXPECT_EQ(seen, "before");
}

// A deferred call that throws runs once: the queue is emptied before the calls run, the others
// still run, and the first failure reaches the activation's caller.
TEST_F(SystemUtilTest, ThrowingDeferredCallRunsOnlyOnce) {
    SystemUtil::onDeactivate();
    int a = 0, b = 0;
    SystemUtil::executeWhenApplicationIsActive([&] {
        ++a;
        throw std::runtime_error("download failed");
    });
    SystemUtil::executeWhenApplicationIsActive([&] { ++b; });

    EXPECT_THROW(SystemUtil::onActivate(), std::runtime_error);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 1);

    // A further full cycle shows that neither the failed call nor the one after it was put back in
    // the queue.
    SystemUtil::onDeactivate();
    SystemUtil::onActivate();
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 1);
}

TEST_F(SystemUtilTest, CallThatDeactivatesLeavesTheRestWaiting) {
    SystemUtil::onDeactivate();
    std::vector<std::string> log;
    SystemUtil::executeWhenApplicationIsActive([&] {
        log.push_back("A");
        SystemUtil::onDeactivate();
        // Deferred while already inactive again, so it joins the queue behind B, which has not run
        // yet.
        SystemUtil::executeWhenApplicationIsActive([&] { log.push_back("C"); });
    });
    SystemUtil::executeWhenApplicationIsActive([&] { log.push_back("B"); });
    // A runs and deactivates, which stops this pass with B still waiting. The second activation
    // then runs B before C and does not repeat A.
    SystemUtil::onActivate();
    EXPECT_EQ(log, (std::vector<std::string>{"A"}));
    SystemUtil::onActivate();
    EXPECT_EQ(log, (std::vector<std::string>{"A", "B", "C"}));
}

TEST_F(SystemUtilTest, DesktopPlatformCodes) {
    struct Case {
        const char* version;
        const char* code;
        bool desktop;
    };
    // The code is the text before the first space, and the desktop check is case-sensitive: "LNX"
    // is desktop, "lnx" is not.
    const Case cases[] = {
        {"WIN 11,2,0,0", "WIN", true}, {"MAC 11,2,0,0", "MAC", true}, {"LNX 11,2,0,0", "LNX", true},
        {"IOS 11,2,0,0", "IOS", false}, {"AND 11,2,0,0", "AND", false}, {"lnx 11", "lnx", false},
        {"", "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version);
        // Needed in each round, because the runtime is read only once and later cases would
        // otherwise still see the first version string.
        SystemUtil::resetForTests();
        SystemUtil::setRuntime(c.version, nullptr);
        EXPECT_EQ(SystemUtil::platform(), c.code);
        EXPECT_EQ(SystemUtil::isDesktop(), c.desktop);
    }
}

TEST_F(SystemUtilTest, WithoutApplicationObjectNotStandaloneAndAlwaysActive) {
    SystemUtil::setRuntime("IOS 11,2,0,0", nullptr);
    EXPECT_FALSE(SystemUtil::isStandalone());
    EXPECT_TRUE(SystemUtil::isApplicationActive());
}

TEST_F(SystemUtilTest, RuntimeIsReadOnceAtInitialize) {
    SystemUtil::setRuntime("IOS 1", nullptr);
    EXPECT_EQ(SystemUtil::platform(), "IOS");
    // Comes too late: the platform() call above has already fixed the code, so "WIN 1" is ignored
    // until a reset.
    SystemUtil::setRuntime("WIN 1", nullptr);
    EXPECT_EQ(SystemUtil::platform(), "IOS");
}
