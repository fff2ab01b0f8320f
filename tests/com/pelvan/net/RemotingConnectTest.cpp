/*
 * Runs the RPC connection against a local test gateway and checks how each call ends: as a reply,
 * as a fault or as a NET_ERROR event. A test usually sets a gateway scenario, connects through
 * RpcStaticCall, sends an envelope and then turns the main loop until a Seen record has counted an
 * outcome. Handlers run from the loop, so nothing arrives until it is stepped. The connection, the
 * loop, the timing and the network settings are static state shared between tests, which is why
 * they are reset around them. The last two tests cover the settings' source and the event type
 * without a connection.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <memory>

#include "com/pelvan/events/NetEvent.h"
#include "com/pelvan/net/RemotingConnect.h"
#include "com/pelvan/net/RpcStaticCall.h"
#include "platform/Json.h"
#include "platform/MainLoop.h"
#include "platform/net/NetConnection.h"
#include "platform/net/NetSettings.h"
#include "platform/net/TestGateway.h"
#include "platform/utils/Clock.h"
#include "platform/utils/ManualClock.h"
#include "platform/utils/TimerQueue.h"
#include "support/PumpUntil.h"

using com::pelvan::events::NetEvent;
using com::pelvan::net::RemotingConnect;
using com::pelvan::net::RpcStaticCall;
using platform::MainLoop;
using platform::Value;
using testing_net::TestGateway;

namespace {

class RemotingConnectTest : public ::testing::Test {
protected:
    // Resets before the test as well as after it, so that calls or timers left by another test in
    // the same process cannot run in this one.
    void SetUp() override {
        MainLoop::resetForTests();
        platform::net::NetConnection::resetForTests();
        platform::utils::resetTimingForTests();
        clock_ = std::make_shared<platform::utils::ManualClock>(0.0);
        platform::utils::setClock(clock_);
    }
    // Takes things down from the top: first the caller that holds the connection, then the
    // connections, then the loop that delivers their results.
    void TearDown() override {
        RpcStaticCall::resetForTests();
        platform::net::NetConnection::resetForTests();
        MainLoop::resetForTests();
        platform::utils::resetTimingForTests();
    }


    // Counts what reaches the dispatcher's two handlers and the connection's NET_ERROR.
    struct Seen {
        std::vector<Value> replies, faults;
        int netErrors = 0;
        // Waiting on the total rather than on the expected kind lets a wrong outcome end the wait
        // too; the checks after it then tell which one came.
        std::size_t total() const { return replies.size() + faults.size() + std::size_t(netErrors); }
    };

    // The handlers keep a reference to `seen`, so it must outlive the last loop step that can
    // deliver an answer.
    void send(const Value& envelope, Seen& seen) {
        RpcStaticCall::callService(
            envelope, [&seen](const Value& v) { seen.replies.push_back(v); },
            [&seen](const Value& v) { seen.faults.push_back(v); });
    }

    // Listens on the current connection object, so call it after connectNet; a connection made
    // later does not carry this listener.
    void watch(Seen& seen) {
        RpcStaticCall::s_remoting->addEventListener(RemotingConnect::NET_ERROR, [&seen] { ++seen.netErrors; });
    }

    // The member order matters: the first test compares the keys the gateway logged with this
    // order.
    static Value envelope(const std::string& method) {
        return Value::newObject({{"method", method},
                                 {"params", Value::newObject({{"id", 5}, {"actionID", "a1766000000000123456789"}})},
                                 {"uid", "10001"}, {"sessionid", "secret-session"},
                                 {"app_version", "1.2.3"}, {"cfg_version", "41"}});
    }

    std::shared_ptr<platform::utils::ManualClock> clock_;
};

TEST_F(RemotingConnectTest, EnvelopeGoesOutInOrderAndTheReplyComesBack) {
    TestGateway gateway({"--server-now", "1766000000500.5"});
    // The scenario gives only `data`; the checks below also expect the command, its params, a
    // return code of 0 and the server's time in the reply.
    gateway.scenario("user.get_info", R"({"data": {"level": 12}})");
    RpcStaticCall::connectNet(gateway.url(), "http_api");
    Seen seen;
    watch(seen);
    send(envelope("user.get_info"), seen);
    ASSERT_TRUE(zavtest::pumpUntil([&] { return seen.total() > 0; }));
    ASSERT_EQ(seen.replies.size(), 1u);
    const Value& reply = seen.replies[0];
    EXPECT_EQ(reply["method"].asString(), "user.get_info");
    EXPECT_EQ(reply["params"]["actionID"].asString(), "a1766000000000123456789");
    EXPECT_EQ(reply["return_code"].asInt(), 0);
    EXPECT_EQ(reply["data"]["level"].asInt(), 12);
    ASSERT_TRUE(reply["server_now"].isDate());
    // The half millisecond shows that the time is carried as a double and not rounded to a whole
    // number.
    EXPECT_EQ(reply["server_now"].dateMs(), 1766000000500.5);

    const Value log = platform::Json::parse(gateway.get("/__log"));
    ASSERT_EQ(log.length(), 1u);
    EXPECT_EQ(log[0]["target"].asString(), "http_api");
    std::vector<std::string> keys;
    for (const auto& [k, v] : log[0]["envelope"].object()->members()) keys.push_back(k.str());
    // Compared as an ordered list, so a moved key fails just as a missing or extra one does.
    EXPECT_EQ(keys, (std::vector<std::string>{"method", "params", "uid", "sessionid", "app_version", "cfg_version"}));
    EXPECT_EQ(log[0]["envelope"]["sessionid"].asString(), "secret-session");
}

TEST_F(RemotingConnectTest, Http500GivesExactlyOneNetError) {
    TestGateway gateway;
    gateway.scenario("user.full_energy", R"({"$mode": "http-500"})");
    RpcStaticCall::connectNet(gateway.url(), "http_api");
    Seen seen;
    watch(seen);
    send(envelope("user.full_energy"), seen);
    ASSERT_TRUE(zavtest::pumpUntil([&] { return seen.total() > 0; }));
    // The wait stops at the first outcome. These extra steps give a second NET_ERROR, or a fault
    // following it, the chance to show up before the counts are checked.
    for (int i = 0; i < 5; ++i) MainLoop::step(nullptr);
    EXPECT_EQ(seen.netErrors, 1);
    EXPECT_TRUE(seen.replies.empty());
    EXPECT_TRUE(seen.faults.empty());
}

TEST_F(RemotingConnectTest, NetErrorListenerMayReplaceTheConnection) {
    TestGateway gateway;
    gateway.scenario("user.full_energy", R"({"$mode": "http-500"})");
    RpcStaticCall::connectNet(gateway.url(), "http_api");
    // A bare address, kept only for comparison; the object may be gone once the listener has
    // replaced it, so it must not be dereferenced.
    const auto first = RpcStaticCall::s_remoting.get();
    int errors = 0;
    // The replacement happens while the old connection is still raising its event, so raising must
    // survive the release of its owner's reference. The new connection has no listener, and
    // `errors` counts the first one only.
    RpcStaticCall::s_remoting->addEventListener(RemotingConnect::NET_ERROR, [&] {
        ++errors;
        RpcStaticCall::connectNet(gateway.url(), "http_api");   // drops the connection raising this
    });
    Seen seen;
    send(envelope("user.full_energy"), seen);
    ASSERT_TRUE(zavtest::pumpUntil([&] { return errors > 0; }));
    EXPECT_EQ(errors, 1);
    ASSERT_TRUE(RpcStaticCall::s_remoting);
    EXPECT_NE(RpcStaticCall::s_remoting.get(), first);
}

TEST_F(RemotingConnectTest, ServerFaultGoesToTheFaultHandler) {
    TestGateway gateway;
    gateway.scenario("user.x", R"({"$mode": "fault"})");
    RpcStaticCall::connectNet(gateway.url(), "http_api");
    Seen seen;
    watch(seen);
    send(envelope("user.x"), seen);
    ASSERT_TRUE(zavtest::pumpUntil([&] { return seen.total() > 0; }));
    // An ASSERT, because indexing an empty list below would be undefined; it leaves the test
    // instead.
    ASSERT_EQ(seen.faults.size(), 1u);
    EXPECT_EQ(seen.netErrors, 0);
    EXPECT_TRUE(seen.faults[0].has("code"));
}

TEST_F(RemotingConnectTest, PlainHttpToARemoteHostIsRefused) {
    RpcStaticCall::connectNet("http://game.example.com/gateway/?v=1.2.3", "http_api");
    ASSERT_TRUE(RpcStaticCall::s_remoting);
    // A refused address still leaves a connection object in place, only not connected, so
    // listeners can be added and calls made as usual.
    EXPECT_FALSE(RpcStaticCall::s_remoting->netConnect->connected());
    Seen seen;
    watch(seen);
    send(envelope("user.get_info"), seen);
    EXPECT_EQ(seen.total(), 0u);              // never from inside the call
    EXPECT_EQ(platform::net::NetConnection::activeCalls(), 0u);   // nothing sent
    // One step is enough here: the refusal is made locally and only waits for the loop, with no
    // network answer to pump for.
    MainLoop::step(nullptr);
    ASSERT_EQ(seen.faults.size(), 1u);
    EXPECT_NE(seen.faults[0]["description"].asString().find("loopback"), std::string::npos);
    EXPECT_EQ(seen.netErrors, 0);
}

// Mended: a call that raises at once used to be dropped silently, leaving the request to its
// time-out; it is answered as a fault instead (the dispatcher's "error_service").
TEST_F(RemotingConnectTest, CallAfterCloseNetIsAnsweredAsAFault) {
    TestGateway gateway;
    gateway.scenario("user.get_info", R"({"data": 1})");
    RpcStaticCall::connectNet(gateway.url(), "http_api");
    Seen seen;
    watch(seen);
    // Closing drops the inner netConnect but keeps s_remoting, so the next call still goes through
    // the closed object.
    RpcStaticCall::s_remoting->closeNet();
    EXPECT_FALSE(RpcStaticCall::s_remoting->netConnect);
    send(envelope("user.get_info"), seen);
    // The fault is held back until the loop turns, so a caller never sees its handler run before
    // callService has returned.
    EXPECT_EQ(seen.total(), 0u);
    MainLoop::step(nullptr);
    ASSERT_EQ(seen.faults.size(), 1u);
    EXPECT_EQ(seen.faults[0]["code"].asString(), "NetConnection.Call.Failed");
    EXPECT_EQ(seen.netErrors, 0);
    // Further steps show that the call is answered once: the total stays at 1.
    for (int i = 0; i < 5; ++i) MainLoop::step(nullptr);
    EXPECT_EQ(seen.total(), 1u);
    EXPECT_EQ(platform::Json::parse(gateway.get("/__log")).length(), 0u);   // nothing was sent
}

// With no connectNet in this test there is no connection to watch, so only the fault list is
// checked.
TEST_F(RemotingConnectTest, CallServiceWithNoConnectionIsAnsweredAsAFault) {
    Seen seen;
    send(envelope("user.get_info"), seen);
    MainLoop::step(nullptr);
    ASSERT_EQ(seen.faults.size(), 1u);
}

// Mended: a second connectNet used to close the open connection and open nothing, leaving the
// client without a connection; it now closes the old one and opens the new one.
TEST_F(RemotingConnectTest, ConnectNetAgainReplacesTheConnection) {
    TestGateway first, second;
    // Both gateways answer the same command with different data, so the reply itself tells which
    // one was reached.
    first.scenario("a", R"({"data": "first"})");
    second.scenario("a", R"({"data": "second"})");
    RpcStaticCall::connectNet(first.url(), "http_api");
    // Sharing ownership keeps the old connection alive after the swap, so that its closed state
    // can be read below.
    const auto old = RpcStaticCall::s_remoting;
    RpcStaticCall::connectNet(second.url(), "http_api");
    ASSERT_TRUE(RpcStaticCall::s_remoting);
    EXPECT_NE(RpcStaticCall::s_remoting, old);
    EXPECT_FALSE(old->netConnect);   // the old one is closed
    EXPECT_EQ(RpcStaticCall::s_remoting->url, second.url());
    Seen seen;
    send(envelope("a"), seen);
    ASSERT_TRUE(zavtest::pumpUntil([&] { return seen.total() > 0; }));
    ASSERT_EQ(seen.replies.size(), 1u);
    EXPECT_EQ(seen.replies[0]["data"].asString(), "second");
}

TEST_F(RemotingConnectTest, ConnectionTakesItsSettings) {
    TestGateway gateway;
    gateway.scenario("a", R"({"data": 1})");
    platform::net::NetSettings settings;
    settings.contentType = "application/x-zav-call";
    settings.callTimeoutMs = 1234;
    // Must come before connectNet, which is where the connection takes its settings.
    platform::net::NetSettings::configure(settings);
    RpcStaticCall::connectNet(gateway.url(), "http_api");
    // Reset before anything is sent: the time-out of 1234 and the content type seen by the gateway
    // must then come from what the connection kept, not from the current settings.
    platform::net::NetSettings::resetForTests();
    EXPECT_EQ(RpcStaticCall::s_remoting->netConnect->timeoutMs(), 1234);
    Seen seen;
    send(envelope("a"), seen);
    ASSERT_TRUE(zavtest::pumpUntil([&] { return seen.total() > 0; }));
    EXPECT_EQ(platform::Json::parse(gateway.get("/__log"))[0]["content_type"].asString(), "application/x-zav-call");
}

TEST(NetSettings, ServerAddressComesFromTheEnvironment) {
    ::setenv("ZAV_SERVER_ADDRESS", "https://zone1.example.com", 1);
    // The reset after each change of the variable makes current() reflect it. The variable belongs
    // to the whole process, so it is removed again and the defaults are checked.
    platform::net::NetSettings::resetForTests();
    EXPECT_EQ(platform::net::NetSettings::current().serverAddress, "https://zone1.example.com");
    ::unsetenv("ZAV_SERVER_ADDRESS");
    platform::net::NetSettings::resetForTests();
    EXPECT_EQ(platform::net::NetSettings::current().serverAddress, "");
    EXPECT_EQ(platform::net::NetSettings::current().contentType, "application/octet-stream");
}

TEST(NetEvent, DataHasNoValueUntilSet) {
    NetEvent e(NetEvent::ERROR_SERVICE, false, false);
    EXPECT_EQ(e.type(), "error_service");
    EXPECT_FALSE(e.bubbles());
    EXPECT_FALSE(e.cancelable());
    EXPECT_TRUE(e.data().isNullish());
    e.setData(Value::newObject({{"actions", Value::newArray({"user.x"})}}));
    EXPECT_EQ(e.data()["actions"][0].asString(), "user.x");
    // Listeners register under these names, so their exact text is pinned here.
    EXPECT_EQ(std::string(NetEvent::ERROR_BROADCAST), "error_broadcast");
    EXPECT_EQ(std::string(NetEvent::NET_LOADING), "net_loading");
}

}  // namespace
