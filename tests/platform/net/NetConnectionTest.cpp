#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <set>

#include "platform/errors/ArgumentError.h"
#include "platform/errors/IllegalOperationError.h"
#include "platform/Json.h"
#include "platform/MainLoop.h"
#include "platform/net/NetConnection.h"
#include "platform/utils/Clock.h"
#include "platform/utils/ManualClock.h"
#include "platform/net/TestGateway.h"
#include "platform/net/ValueText.h"
#include "support/PumpUntil.h"

using platform::MainLoop;
using platform::Value;
using platform::net::NetConnection;
using platform::net::Responder;
using testing_net::TestGateway;
using testing_net::valueText;

namespace {

class NetConnectionTest : public ::testing::Test {
protected:
    void SetUp() override {
        MainLoop::resetForTests();
        NetConnection::resetForTests();
        clock_ = std::make_shared<platform::utils::ManualClock>(1000.0);
        previous_ = platform::utils::setClock(clock_);
    }
    void TearDown() override {
        NetConnection::resetForTests();
        MainLoop::resetForTests();
        platform::utils::setClock(previous_);
    }


    struct Seen {
        std::vector<Value> results, faults, statuses;
        std::size_t total() const { return results.size() + faults.size() + statuses.size(); }
    };

    std::shared_ptr<Responder> responder(Seen& seen) {
        return std::make_shared<Responder>([&seen](const Value& v) { seen.results.push_back(v); },
                                           [&seen](const Value& v) { seen.faults.push_back(v); });
    }

    void listen(NetConnection& c, Seen& seen) {
        c.addEventListener(NetConnection::NET_STATUS, [&seen](const Value& v) { seen.statuses.push_back(v); });
    }

    static Value envelope(const std::string& method) {
        return Value::newObject({{"method", method}, {"params", Value::newObject({{"actionID", "a17"}})},
                                 {"uid", "u1"}, {"sessionid", "s1"}, {"app_version", "1.0.0"}, {"cfg_version", "7"}});
    }

    std::shared_ptr<platform::utils::ManualClock> clock_;
    std::shared_ptr<platform::utils::Clock> previous_;
};

TEST_F(NetConnectionTest, CallComesBackAsTheScenarioReply) {
    TestGateway gateway({"--server-now", "1766000000123.5"});
    gateway.scenario("user.get_info", R"({"data": {"name": "雅", "born": {"$date": 1500.25}, "ids": [1, 2]}})");
    NetConnection c;
    c.connect(gateway.url());
    Seen seen;
    listen(c, seen);
    c.call("http_api", responder(seen), {envelope("user.get_info")});
    ASSERT_TRUE(zavtest::pumpUntil([&] { return seen.total() > 0; }));
    ASSERT_EQ(seen.results.size(), 1u);
    EXPECT_EQ(valueText(seen.results[0]),
              "{method:\"user.get_info\",params:{actionID:\"a17\"},return_code:0,"
              "data:{name:\"雅\",born:date(1500.25),ids:[1,2]},server_now:date(1766000000123.5)}");
    EXPECT_EQ(c.callsInFlight(), 0u);

    // The gateway saw one call to "http_api" answered under "/1", with the envelope's keys in order.
    const Value log = platform::Json::parse(gateway.get("/__log"));
    ASSERT_EQ(log.length(), 1u);
    EXPECT_EQ(log[0]["target"].asString(), "http_api");
    EXPECT_EQ(log[0]["response"].asString(), "/1");
    std::vector<std::string> keys;
    for (const auto& [k, v] : log[0]["envelope"].object()->members()) keys.push_back(k.str());
    EXPECT_EQ(keys, (std::vector<std::string>{"method", "params", "uid", "sessionid", "app_version", "cfg_version"}));
}

TEST_F(NetConnectionTest, CallsAreNumberedPerConnection) {
    TestGateway gateway;
    gateway.scenario("a", R"({"data": 1})");
    NetConnection c;
    c.connect(gateway.url());
    Seen seen;
    c.call("http_api", responder(seen), {envelope("a")});
    c.call("http_api", responder(seen), {envelope("a")});
    ASSERT_TRUE(zavtest::pumpUntil([&] { return seen.total() == 2; }));
    EXPECT_EQ(seen.results.size(), 2u);
    const Value log = platform::Json::parse(gateway.get("/__log"));
    ASSERT_EQ(log.length(), 2u);
    std::set<std::string> responses{log[0]["response"].asString(), log[1]["response"].asString()};
    EXPECT_EQ(responses, (std::set<std::string>{"/1", "/2"}));
}

struct TroubleCase {
    const char* name;
    const char* scenario;
    const char* expectedCode;   // NET_STATUS code, or nullptr for a fault to the responder
};

// Failure messages name the case instead of dumping its bytes.
void PrintTo(const TroubleCase& c, std::ostream* os) { *os << c.name; }

class NetTroubleTest : public NetConnectionTest, public ::testing::WithParamInterface<TroubleCase> {};

TEST_P(NetTroubleTest, MapsToOneEvent) {
    TestGateway gateway;
    gateway.scenario("cmd", GetParam().scenario);
    NetConnection c;
    c.connect(gateway.url());
    Seen seen;
    listen(c, seen);
    c.call("http_api", responder(seen), {envelope("cmd")});
    ASSERT_TRUE(zavtest::pumpUntil([&] { return seen.total() > 0; }));
    // Let a few more turns pass: nothing else may arrive.
    for (int i = 0; i < 5; ++i) MainLoop::step(nullptr);
    EXPECT_EQ(seen.total(), 1u);
    EXPECT_TRUE(seen.results.empty());
    if (GetParam().expectedCode) {
        ASSERT_EQ(seen.statuses.size(), 1u);
        EXPECT_EQ(seen.statuses[0]["code"].asString(), GetParam().expectedCode);
        EXPECT_EQ(seen.statuses[0]["level"].asString(), "error");
    } else {
        ASSERT_EQ(seen.faults.size(), 1u);
        EXPECT_EQ(seen.faults[0]["code"].asString(), "Server.Busy");
    }
}

INSTANTIATE_TEST_SUITE_P(
    NetConnection, NetTroubleTest,
    ::testing::Values(
        TroubleCase{"http500", R"({"$mode": "http-500"})", NetConnection::CALL_FAILED},
        TroubleCase{"closedConnection", R"({"$mode": "close"})", NetConnection::CALL_FAILED},
        TroubleCase{"malformedBody", R"({"$mode": "malformed"})", NetConnection::CALL_BAD_VERSION},
        TroubleCase{"faultReply", R"({"$mode": "fault", "$fault": {"code": "Server.Busy", "description": "d"}})", nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(NetConnectionTest, NoAnswerWithinTheTimeOutFailsTheCallOnce) {
    TestGateway gateway;
    gateway.scenario("slow", R"({"$mode": "no-reply"})");
    NetConnection c;
    c.setTimeoutMs(5000);
    c.connect(gateway.url());
    Seen seen;
    listen(c, seen);
    c.call("http_api", responder(seen), {envelope("slow")});
    for (int i = 0; i < 5; ++i) MainLoop::step(nullptr);
    clock_->advance(4999);
    MainLoop::step(nullptr);
    EXPECT_EQ(seen.total(), 0u);
    clock_->advance(1);
    MainLoop::step(nullptr);
    ASSERT_EQ(seen.statuses.size(), 1u);
    EXPECT_EQ(seen.statuses[0]["code"].asString(), NetConnection::CALL_FAILED);
    clock_->advance(60000);
    MainLoop::step(nullptr);
    EXPECT_EQ(seen.total(), 1u);
    EXPECT_EQ(NetConnection::activeCalls(), 0u);
}

// With a time-out clock installed (the client installs the steady clock), a call's time-out runs
// on it alone: frames moving the current clock on (headless: 1/60 s per frame, whatever the real
// time) neither hasten nor delay it.
TEST_F(NetConnectionTest, TimeOutRunsOnTheTimeoutClockWhenOneIsSet) {
    TestGateway gateway;
    gateway.scenario("slow", R"({"$mode": "no-reply"})");
    auto timeoutClock = std::make_shared<platform::utils::ManualClock>(50.0);
    NetConnection::setTimeoutClock(timeoutClock);
    EXPECT_EQ(NetConnection::timeoutClock(), timeoutClock);
    NetConnection c;
    c.setTimeoutMs(5000);
    c.connect(gateway.url());
    Seen seen;
    listen(c, seen);
    c.call("http_api", responder(seen), {envelope("slow")});
    clock_->advance(600000);
    for (int i = 0; i < 5; ++i) MainLoop::step(nullptr);
    EXPECT_EQ(seen.total(), 0u);
    timeoutClock->advance(4999);
    MainLoop::step(nullptr);
    EXPECT_EQ(seen.total(), 0u);
    timeoutClock->advance(1);
    MainLoop::step(nullptr);
    ASSERT_EQ(seen.statuses.size(), 1u);
    EXPECT_EQ(seen.statuses[0]["code"].asString(), NetConnection::CALL_FAILED);

    NetConnection::resetForTests();
    EXPECT_EQ(NetConnection::timeoutClock(), nullptr);  // back to the current clock
}

TEST_F(NetConnectionTest, DelayedAndIncompleteReplies) {
    TestGateway gateway;
    gateway.scenario("late", R"({"$mode": "delay", "$delay_ms": 150, "data": "ok"})");
    gateway.scenario("nocode", R"({"$mode": "no-return-code", "data": 1})");
    gateway.scenario("noclock", R"({"$mode": "no-server-now", "return_code": 3})");
    NetConnection c;
    c.connect(gateway.url());
    Seen seen;
    c.call("http_api", responder(seen), {envelope("late")});
    c.call("http_api", responder(seen), {envelope("nocode")});
    c.call("http_api", responder(seen), {envelope("noclock")});
    ASSERT_TRUE(zavtest::pumpUntil([&] { return seen.total() == 3; }));
    ASSERT_EQ(seen.results.size(), 3u);
    std::map<std::string, Value> byMethod;
    for (const Value& r : seen.results) byMethod[r["method"].asString()] = r;
    EXPECT_EQ(byMethod["late"]["data"].asString(), "ok");
    EXPECT_FALSE(byMethod["nocode"].has("return_code"));
    EXPECT_TRUE(byMethod["nocode"]["server_now"].isDate());
    EXPECT_EQ(byMethod["noclock"]["return_code"].asInt(), 3);
    EXPECT_FALSE(byMethod["noclock"].has("server_now"));
}

TEST_F(NetConnectionTest, UnknownCommandIsAFault) {
    TestGateway gateway;
    NetConnection c;
    c.connect(gateway.url());
    Seen seen;
    c.call("http_api", responder(seen), {envelope("../../etc/passwd")});
    c.call("http_api", responder(seen), {envelope("missing.command")});
    ASSERT_TRUE(zavtest::pumpUntil([&] { return seen.total() == 2; }));
    EXPECT_EQ(seen.faults.size(), 2u);
}

TEST_F(NetConnectionTest, RefusedConnectionFailsTheCall) {
    NetConnection c;
    c.connect("http://127.0.0.1:1/gateway/");   // nothing listens on port 1
    Seen seen;
    listen(c, seen);
    c.call("http_api", responder(seen), {envelope("x")});
    ASSERT_TRUE(zavtest::pumpUntil([&] { return seen.total() > 0; }));
    ASSERT_EQ(seen.statuses.size(), 1u);
    EXPECT_EQ(seen.statuses[0]["code"].asString(), NetConnection::CALL_FAILED);
}

TEST_F(NetConnectionTest, CloseDropsAnswersOfCallsInFlight) {
    TestGateway gateway;
    gateway.scenario("a", R"({"$mode": "delay", "$delay_ms": 100, "data": 1})");
    NetConnection c;
    c.connect(gateway.url());
    Seen seen;
    listen(c, seen);
    c.call("http_api", responder(seen), {envelope("a")});
    c.close();
    EXPECT_FALSE(c.connected());
    EXPECT_EQ(c.callsInFlight(), 0u);
    for (int i = 0; i < 10; ++i) MainLoop::step(nullptr);
    EXPECT_EQ(seen.total(), 0u);
    EXPECT_THROW(c.call("http_api", responder(seen), {envelope("a")}), platform::errors::IllegalOperationError);
}

TEST(NetConnectionAddress, HttpOnlyForLoopback) {
    struct Case {
        const char* url;
        bool accepted;
    };
    const Case cases[] = {
        {"https://game.example.com/gateway/?v=1", true},
        {"http://127.0.0.1:8080/gateway/", true},
        {"http://127.8.9.10/", true},
        {"http://localhost:9/gateway/", true},
        {"http://LOCALHOST/", true},
        {"http://[::1]:8080/", true},
        {"http://game.example.com/gateway/", false},
        {"http://10.0.0.1/", false},
        {"http://127.0.0.1.example.com/", false},
        {"http://[::ffff:10.0.0.1]/", false},
        {"ftp://127.0.0.1/", false},
        {"file:///etc/passwd", false},
        {"not a url", false},
        {"", false},
    };
    for (const Case& c : cases) {
        NetConnection connection;
        if (c.accepted) {
            EXPECT_NO_THROW(connection.connect(c.url)) << c.url;
            EXPECT_TRUE(connection.connected()) << c.url;
        } else {
            EXPECT_THROW(connection.connect(c.url), platform::errors::ArgumentError) << c.url;
            EXPECT_FALSE(connection.connected()) << c.url;
            // Calls on a refused address raise the same reason.
            EXPECT_THROW(connection.call("m", nullptr, {}), platform::errors::ArgumentError) << c.url;
        }
    }
    EXPECT_NE(NetConnection::refusalReason("http://game.example.com/x").find("loopback"), std::string::npos);
}

TEST(NetConnectionAddress, OnlyObjectEncodingThree) {
    NetConnection c;
    EXPECT_EQ(c.objectEncoding(), 3u);
    EXPECT_THROW(c.setObjectEncoding(0), platform::errors::ArgumentError);
}

TEST(TestGatewayTool, ServesAssetsAndTheLog) {
    const auto assets = std::filesystem::temp_directory_path() / ("zav-assets-" + std::to_string(::getpid()));
    std::filesystem::create_directories(assets / "textures");
    std::ofstream(assets / "textures" / "a.txt") << "pixels";
    {
        TestGateway gateway({"--assets", assets.string()});
        EXPECT_EQ(gateway.get("/assets/textures/a.txt"), "pixels");
        EXPECT_EQ(gateway.get("/__log"), "[]");
    }
    std::filesystem::remove_all(assets);
}

}  // namespace
