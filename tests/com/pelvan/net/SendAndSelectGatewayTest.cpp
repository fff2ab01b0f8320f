// The dispatcher against the local test gateway, through the real gateway connection: a reply
// that comes after the time-out, a reply with an error code and a cut connection that the retry
// sends again, each ending in its event, and the gateway's request log.

#include "com/pelvan/net/DispatcherFixture.h"

#include <chrono>
#include <string>
#include <vector>

#include "com/pelvan/net/RemotingConnect.h"
#include "com/pelvan/net/RpcStaticCall.h"
#include "platform/Json.h"
#include "platform/MainLoop.h"
#include "platform/net/NetConnection.h"
#include "platform/net/TestGateway.h"
#include "support/PumpUntil.h"

using platform::Value;

namespace {

class SendAndSelectGatewayTest : public testing_net::DispatcherTest {
protected:
    void SetUp() override {
        platform::MainLoop::resetForTests();
        platform::net::NetConnection::resetForTests();
        DispatcherTest::SetUp();
        SendAndSelect::setTransport(nullptr);   // the real connection
    }
    void TearDown() override {
        com::pelvan::net::RpcStaticCall::resetForTests();
        platform::net::NetConnection::resetForTests();
        platform::MainLoop::resetForTests();
        DispatcherTest::TearDown();
    }
};

}  // namespace

TEST_F(SendAndSelectGatewayTest, LateReplyErrorCodeAndCutConnection) {
    testing_net::TestGateway gateway({"--server-now", "1766000000250"});
    gateway.scenario("user.get_msg", R"({"return_code": 5, "data": {"msg": "no"}})");
    gateway.scenario("user.full_energy", R"({"$mode": "close"})");
    gateway.scenario("user.get", R"({"$mode": "delay", "$delay_ms": 200, "data": {"level": 12}})");
    SendAndSelect::s_uid = "10001";
    SendAndSelect::s_sessionid = "session-1";
    SendAndSelect::s_appVersion = "1.2.3";
    SendAndSelect::s_cfgVersion = "41";
    SendAndSelect::setConnectNet(gateway.url(), "http_api");
    auto connection = SendAndSelect::getConnectNetRemoting();
    ASSERT_TRUE(connection);
    int netErrors = 0;
    connection->addEventListener(com::pelvan::net::RemotingConnect::NET_ERROR,
                                 engine::events::Listener([&] { ++netErrors; }));

    // An error code: "error_broadcast" with the whole reply, no reply function.
    int messages = 0;
    SendServiceRPCFun::send_user_get_msg([&](const Value&) { ++messages; }, Value::newObject({{"page", 2}}));
    ASSERT_TRUE(zavtest::pumpUntil([&] { return countEvents("error_broadcast") > 0; }));
    EXPECT_EQ(events.back().data["return_code"].toNumber(), 5);
    EXPECT_EQ(events.back().data["data"]["msg"].toString(), "no");
    EXPECT_EQ(messages, 0);
    EXPECT_TRUE(SendAndSelect::s_serviceData.empty());
    EXPECT_DOUBLE_EQ(SendAndSelect::s_systemTimer_nowSecond, 1766000000.25);

    // A cut connection: the connection's "NET_ERROR"; the request stays pending for the retry,
    // which sends it again under its action id once the server answers again.
    int energy = 0;
    SendServiceRPCFun::send_user_full_energy([&](const Value&) { ++energy; });
    const std::string energyId = SendAndSelect::s_serviceData.at(0).first;
    ASSERT_TRUE(zavtest::pumpUntil([&] { return netErrors > 0; }));
    EXPECT_EQ(netErrors, 1);
    EXPECT_EQ(countEvents("error_service"), 0);
    ASSERT_EQ(SendAndSelect::s_serviceData.size(), 1u);
    gateway.scenario("user.full_energy", R"({"data": {"energy": 100}})");
    SendAndSelect::reSend();
    ASSERT_TRUE(zavtest::pumpUntil([&] { return energy > 0; }));
    EXPECT_EQ(events.back().type, "event_re");
    EXPECT_EQ(events.back().data["method"].toString(), "user.full_energy");

    // A late reply: "net_timeout" 15 ticks after the send, then the reply still ends in
    // "event_re" and the reply function.
    Value level;
    SendServiceRPCFun::send_user_get([&](const Value& reply) { level = reply["data"]["level"]; });
    tick(15);
    EXPECT_EQ(events.back().type, "net_timeout");
    ASSERT_TRUE(zavtest::pumpUntil([&] { return !level.isUndefined(); }));
    EXPECT_EQ(level.toNumber(), 12);
    EXPECT_EQ(events.back().type, "event_re");
    EXPECT_TRUE(SendAndSelect::s_serviceData.empty());
    EXPECT_FALSE(timeOutRunning());

    // What the gateway received: four calls of the one remote method, the retry under the same id.
    const Value log = platform::Json::parse(gateway.get("/__log"));
    ASSERT_EQ(log.length(), 4u);
    const char* methods[] = {"user.get_msg", "user.full_energy", "user.full_energy", "user.get"};
    for (std::size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        const Value& envelope = log[i]["envelope"];
        EXPECT_EQ(log[i]["target"].toString(), "http_api");
        EXPECT_EQ(envelope["method"].toString(), methods[i]);
        EXPECT_EQ(envelope["uid"].toString(), "10001");
        EXPECT_EQ(envelope["sessionid"].toString(), "session-1");
        EXPECT_EQ(envelope["app_version"].toString(), "1.2.3");
        EXPECT_EQ(envelope["cfg_version"].toString(), "41");
        EXPECT_EQ(envelope["params"]["actionID"].toString().substr(0, 1), "a");
    }
    EXPECT_EQ(log[0]["envelope"]["params"]["page"].toNumber(), 2);
    EXPECT_EQ(log[1]["envelope"]["params"]["actionID"].toString(), energyId);
    EXPECT_EQ(log[2]["envelope"]["params"]["actionID"].toString(), energyId);
    EXPECT_NE(log[3]["envelope"]["params"]["actionID"].toString(), energyId);

    EXPECT_EQ(countEvents("event_send"), 4);
    EXPECT_EQ(countEvents("error_service"), 0);
}
