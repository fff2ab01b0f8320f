#pragma once
// Tests on the real connection to the local test gateway. `GatewayTest` is the dispatcher
// fixture so connected, signed in as player "10001" with session "session-1", with the main loop
// and the connection fresh at the start and end of each test; screen fixtures use the free
// functions. Tests give the gateway its replies with `serveDefaultReplies` (the default
// scenario's files) or `gateway.scenario`.

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "com/pelvan/net/DispatcherFixture.h"
#include "com/pelvan/net/RpcStaticCall.h"
#include "platform/MainLoop.h"
#include "platform/net/NetConnection.h"
#include "platform/net/TestGateway.h"

namespace testing_net {

// The main loop and the connection as at start (before and after a test that talks to a gateway).
inline void resetConnection() {
    com::pelvan::net::RpcStaticCall::resetForTests();
    platform::net::NetConnection::resetForTests();
    platform::MainLoop::resetForTests();
}

// Sends the dispatcher's requests to the gateway over the real connection, signed in as player
// "10001" with session "session-1".
inline void connectTo(TestGateway& gateway) {
    com::pelvan::net::SendAndSelect::setTransport(nullptr);
    com::pelvan::net::SendAndSelect::s_uid = "10001";
    com::pelvan::net::SendAndSelect::s_sessionid = "session-1";
    com::pelvan::net::SendAndSelect::setConnectNet(gateway.url(), "http_api");
}

// Serves each command with the default scenario's reply to it; a command without one fails the
// test.
inline void serveDefaultReplies(TestGateway& gateway, std::initializer_list<std::string_view> methods) {
    for (std::string_view m : methods) {
        const std::string method(m);
        const std::string reply = defaultReply(method);
        if (reply.empty()) {
            ADD_FAILURE() << "the default scenario has no reply to " << method;
            continue;
        }
        gateway.scenario(method, reply);
    }
}

class GatewayTest : public DispatcherTest {
protected:
    // `gatewayArgs` go to the gateway's command line (e.g. {"--server-now", "1765990000000"}).
    explicit GatewayTest(std::vector<std::string> gatewayArgs = {}) : gateway(std::move(gatewayArgs)) {}

    void SetUp() override {
        resetConnection();
        DispatcherTest::SetUp();
        // The clock stands still here, so each repeated order is a tap of its own: the spending
        // guard's window is timed by its own tests.
        SendAndSelect::setSpendGuardForTests(0);
        connectTo(gateway);
    }
    void TearDown() override {
        resetConnection();
        DispatcherTest::TearDown();
    }

    void serveDefaultReplies(std::initializer_list<std::string_view> methods) {
        testing_net::serveDefaultReplies(gateway, methods);
    }

    TestGateway gateway;
};

}  // namespace testing_net
