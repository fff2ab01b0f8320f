/*
 * Runs remote calls over real loopback sockets and checks how each outcome reaches the caller: a
 * result or fault at the call's Responder, or a NET_STATUS event at the connection's listener. A
 * test scripts the gateway's reply per method, connects, sends an envelope and turns the main loop
 * until its Seen has counted the expected events. Replies travel in real time, while time-outs run
 * on manual clocks that a test advances itself. Later tests use a small socket server that sends
 * its first answer twice, and check which addresses connect() accepts without any server.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <stdexcept>
#include <thread>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include "platform/errors/ArgumentError.h"
#include "platform/errors/IllegalOperationError.h"
#include "platform/Json.h"
#include "platform/MainLoop.h"
#include "platform/net/NetConnection.h"
#include "platform/net/RemoteCallPacket.h"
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
    // The loop, the connection class and the current clock are shared by the whole process, so a
    // test starts by clearing what an earlier one may have left. setClock() hands back the clock
    // it replaces, which TearDown needs.
    void SetUp() override {
        MainLoop::resetForTests();
        NetConnection::resetForTests();
        clock_ = std::make_shared<platform::utils::ManualClock>(1000.0);
        previous_ = platform::utils::setClock(clock_);
    }
    // NetConnection is reset first, while the loop and the manual clock its calls ran on are still
    // in place. The earlier clock goes back last.
    void TearDown() override {
        NetConnection::resetForTests();
        MainLoop::resetForTests();
        platform::utils::setClock(previous_);
    }


    // What a test's calls have delivered, kept apart by route. Waits use total(), so an event of
    // the wrong kind ends the wait too, and the checks after it show which kind came.
    struct Seen {
        std::vector<Value> results, faults, statuses;
        std::size_t total() const { return results.size() + faults.size() + statuses.size(); }
    };

    // Both callbacks hold `seen` by reference, so it must stay alive for as long as the loop may
    // deliver an answer.
    std::shared_ptr<Responder> responder(Seen& seen) {
        return std::make_shared<Responder>([&seen](const Value& v) { seen.results.push_back(v); },
                                           [&seen](const Value& v) { seen.faults.push_back(v); });
    }

    // A call that gets no usable answer is reported here, on the connection, and not to its
    // Responder. Tests that expect no such failure listen too, so that one would be counted.
    void listen(NetConnection& c, Seen& seen) {
        c.addEventListener(NetConnection::NET_STATUS, [&seen](const Value& v) { seen.statuses.push_back(v); });
    }

    // The order of the members matters: the first test compares it with the order in which the
    // gateway received them. The action id is the same in every envelope, even when a test sends
    // several.
    static Value envelope(const std::string& method) {
        return Value::newObject({{"method", method}, {"params", Value::newObject({{"actionID", "a17"}})},
                                 {"uid", "u1"}, {"sessionid", "s1"}, {"app_version", "1.0.0"}, {"cfg_version", "7"}});
    }

    // Kept under its own type, because tests call advance() on it.
    std::shared_ptr<platform::utils::ManualClock> clock_;
    std::shared_ptr<platform::utils::Clock> previous_;
};

TEST_F(NetConnectionTest, CallComesBackAsTheScenarioReply) {
    // The half millisecond shows that a date crosses the wire as a fractional number and is not
    // rounded.
    TestGateway gateway({"--server-now", "1766000000123.5"});
    gateway.scenario("user.get_info", R"({"data": {"name": "雅", "born": {"$date": 1500.25}, "ids": [1, 2]}})");
    NetConnection c;
    c.connect(gateway.url());
    Seen seen;
    listen(c, seen);
    c.call("http_api", responder(seen), {envelope("user.get_info")});
    ASSERT_TRUE(zavtest::pumpUntil([&] { return seen.total() > 0; }));
    ASSERT_EQ(seen.results.size(), 1u);
    // The scenario supplied only "data". The method and params are echoed from the envelope, and
    // the gateway adds return code 0 and its clock. The "$date" object arrives as a real date,
    // here 1500.25.
    EXPECT_EQ(valueText(seen.results[0]),
              "{method:\"user.get_info\",params:{actionID:\"a17\"},return_code:0,"
              "data:{name:\"雅\",born:date(1500.25),ids:[1,2]},server_now:date(1766000000123.5)}");
    EXPECT_EQ(c.callsInFlight(), 0u);

    // The gateway saw one call to "http_api" answered under "/1", with the envelope's keys in order.
    const Value log = platform::Json::parse(gateway.get("/__log"));
    ASSERT_EQ(log.length(), 1u);
    EXPECT_EQ(log[0]["target"].asString(), "http_api");
    EXPECT_EQ(log[0]["response"].asString(), "/1");
    // Collected into a vector, not a set, so that the comparison covers the order as well as the
    // names.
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
    // Sent before the loop turns, so both calls are under way together and need different numbers
    // to be told apart.
    c.call("http_api", responder(seen), {envelope("a")});
    ASSERT_TRUE(zavtest::pumpUntil([&] { return seen.total() == 2; }));
    EXPECT_EQ(seen.results.size(), 2u);
    const Value log = platform::Json::parse(gateway.get("/__log"));
    ASSERT_EQ(log.length(), 2u);
    // A set, because the order in which two simultaneous calls reach the gateway is not part of
    // the check. Numbering starts at 1 on a new connection.
    std::set<std::string> responses{log[0]["response"].asString(), log[1]["response"].asString()};
    EXPECT_EQ(responses, (std::set<std::string>{"/1", "/2"}));
}

// One kind of bad reply and the single event it must cause. The name also becomes part of the
// test's name, so it may hold only letters, digits and underscores.
struct TroubleCase {
    const char* name;
    const char* scenario;
    const char* expectedCode;   // NET_STATUS code, or nullptr for a fault to the responder
};

// Failure messages name the case instead of dumping its bytes.
void PrintTo(const TroubleCase& c, std::ostream* os) { *os << c.name; }

// Adds the parameter to the fixture above, so these cases get the same resets and manual clock.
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
    // The total is checked to be one, so finding one status also means that the responder got no
    // fault, and the other way round in the else branch.
    if (GetParam().expectedCode) {
        ASSERT_EQ(seen.statuses.size(), 1u);
        EXPECT_EQ(seen.statuses[0]["code"].asString(), GetParam().expectedCode);
        EXPECT_EQ(seen.statuses[0]["level"].asString(), "error");
    } else {
        ASSERT_EQ(seen.faults.size(), 1u);
        EXPECT_EQ(seen.faults[0]["code"].asString(), "Server.Busy");
    }
}

// An HTTP error or a dropped connection counts as a failed call, while a body that arrives but
// cannot be decoded counts as a bad version. A well-formed fault is a proper answer, so it goes to
// the responder.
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
    // The call was made at 1000 on the manual clock with a limit of 5000. At 5999 it must still be
    // waiting; one millisecond later, at 6000, it is due, so the limit itself counts as too late.
    clock_->advance(4999);
    MainLoop::step(nullptr);
    EXPECT_EQ(seen.total(), 0u);
    clock_->advance(1);
    MainLoop::step(nullptr);
    ASSERT_EQ(seen.statuses.size(), 1u);
    EXPECT_EQ(seen.statuses[0]["code"].asString(), NetConnection::CALL_FAILED);
    // Another minute must not report the same call again, and the count below shows that the call
    // was released.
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
    // Starts at 50, not at the 1000 of the current clock, so the two clocks never read alike in
    // this test.
    auto timeoutClock = std::make_shared<platform::utils::ManualClock>(50.0);
    NetConnection::setTimeoutClock(timeoutClock);
    EXPECT_EQ(NetConnection::timeoutClock(), timeoutClock);
    NetConnection c;
    c.setTimeoutMs(5000);
    c.connect(gateway.url());
    Seen seen;
    listen(c, seen);
    c.call("http_api", responder(seen), {envelope("slow")});
    // Ten minutes on the current clock, 120 times the limit, must not end the call.
    clock_->advance(600000);
    for (int i = 0; i < 5; ++i) MainLoop::step(nullptr);
    EXPECT_EQ(seen.total(), 0u);
    // From 50 to 5049, one millisecond short of the limit; the next advance reaches 5050 and the
    // call fails.
    timeoutClock->advance(4999);
    MainLoop::step(nullptr);
    EXPECT_EQ(seen.total(), 0u);
    timeoutClock->advance(1);
    MainLoop::step(nullptr);
    ASSERT_EQ(seen.statuses.size(), 1u);
    EXPECT_EQ(seen.statuses[0]["code"].asString(), NetConnection::CALL_FAILED);

    // The time-out clock is static, so the reset must drop it too, or it would carry over into
    // later tests.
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
    // The three calls overlap and "late" is held back 150 ms, so replies are looked up by their
    // echoed method and not by arrival order.
    std::map<std::string, Value> byMethod;
    for (const Value& r : seen.results) byMethod[r["method"].asString()] = r;
    EXPECT_EQ(byMethod["late"]["data"].asString(), "ok");
    // The member must be absent, not filled in with a default: a missing return code must not read
    // as 0. The other members of the reply still come through.
    EXPECT_FALSE(byMethod["nocode"].has("return_code"));
    EXPECT_TRUE(byMethod["nocode"]["server_now"].isDate());
    EXPECT_EQ(byMethod["noclock"]["return_code"].asInt(), 3);
    EXPECT_FALSE(byMethod["noclock"].has("server_now"));
}

// A name made of path steps is treated like any other command without a scenario: both calls are
// answered with a fault. Nothing listens for statuses here, so a call that ended in one would
// leave the wait unfulfilled.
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
    // connect() accepts the address without noticing that nobody answers; the failure appears only
    // with the call, as a status event and not as an exception.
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
    // The reply is delayed by 100 ms, so the call is still open at this point. Closing forgets it
    // at once, without a turn of the loop and without telling the responder or the listener.
    c.close();
    EXPECT_FALSE(c.connected());
    EXPECT_EQ(c.callsInFlight(), 0u);
    for (int i = 0; i < 10; ++i) MainLoop::step(nullptr);
    EXPECT_EQ(seen.total(), 0u);
    // After close() a call is refused on the spot with an exception, not later through a status
    // event.
    EXPECT_THROW(c.call("http_api", responder(seen), {envelope("a")}), platform::errors::IllegalOperationError);
}

// A server of its own, on one kept-alive connection after another: it answers each call with the
// number of calls it has heard, and the first one twice, the copy a moment after the first
// answer, as a faulty server or a proxy may.
class AnswerTwiceServer {
public:
    AnswerTwiceServer() {
        listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        // The zeroed address asks for port 0, so the system picks a free one and getsockname()
        // reads back which. The three steps depend on each other and stop at the first that fails.
        if (::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || ::listen(listener_, 8) != 0 ||
            ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0)
            throw std::runtime_error("cannot listen");
        port_ = ntohs(address.sin_port);
        // Started last, once the listener and port that run() and url() use are set.
        thread_ = std::thread([this] { run(); });
    }
    ~AnswerTwiceServer() {
        // The flag goes up first, since the loops look at it between polls. The listener is closed
        // only after the join, so no thread still polls it.
        stop_ = true;
        ::shutdown(listener_, SHUT_RDWR);
        thread_.join();
        ::close(listener_);
    }
    std::string url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/gateway/"; }
    int connections() const { return connections_; }
    bool copySent() const { return copySent_; }

private:
    void run() {
        std::vector<std::thread> served;
        while (!stop_) {
            // Waits at most 50 ms at a time, so that stop_ is noticed even when nobody connects.
            pollfd waiting{listener_, POLLIN, 0};
            if (::poll(&waiting, 1, 50) <= 0) continue;
            const int client = ::accept(listener_, nullptr, nullptr);
            if (client < 0) continue;
            ++connections_;
            // A thread for each connection: the first stays open while idle and must not keep the
            // next from being accepted.
            served.emplace_back([this, client] { serve(client); });
        }
        // The serving threads use this object's members, so they must end before run() does.
        for (auto& t : served) t.join();
    }
    // One request's bytes, head and body; empty when the connection ends first.
    std::string request(int client) {
        std::string in;
        std::size_t bodyAt = std::string::npos, length = 0;
        char buffer[4096];
        while (!stop_) {
            // Only the body is returned. `in` is local, so a connection must carry one request at
            // a time: bytes that follow the body are not kept for the next call.
            if (bodyAt != std::string::npos && in.size() >= bodyAt + length) return in.substr(bodyAt, length);
            pollfd waiting{client, POLLIN, 0};
            if (::poll(&waiting, 1, 50) <= 0) continue;
            const ssize_t n = ::recv(client, buffer, sizeof buffer, 0);
            if (n <= 0) return {};
            in.append(buffer, std::size_t(n));
            // The head ends at a blank line. If that is found at 116, the body starts at 120, and
            // with a Content-Length of 30 the request is complete at 150 bytes. The number begins
            // 16 characters after the start of the header's name; without the header the length is
            // 0.
            if (bodyAt == std::string::npos && (bodyAt = in.find("\r\n\r\n")) != std::string::npos) {
                bodyAt += 4;
                const std::size_t at = in.find("Content-Length: ");
                length = at == std::string::npos ? 0 : std::stoul(in.substr(at + 16));
            }
        }
        return {};
    }
    void serve(int client) {
        for (;;) {
            const std::string body = request(client);
            if (body.empty()) break;
            const auto call = platform::net::RemoteCallPacket::decode(
                std::span(reinterpret_cast<const std::uint8_t*>(body.data()), body.size()));
            platform::net::RemoteCallPacket answer;
            // The answer goes to the call's own response name, so "/1" is answered at
            // "/1/onResult". The count runs across all connections, so its value tells which call
            // an answer was made for.
            answer.messages.push_back({call.messages.at(0).response + "/onResult", "null", Value(++heard_)});
            const auto bytes = answer.encode();
            const std::string reply = "HTTP/1.1 200 OK\r\nContent-Type: application/octet-stream\r\nContent-Length: " +
                                      std::to_string(bytes.size()) + "\r\n\r\n" + std::string(bytes.begin(), bytes.end());
            ::send(client, reply.data(), reply.size(), MSG_NOSIGNAL);
            // The pause lets the client finish with the first answer, so that the copy reaches a
            // connection that is idle and waiting for reuse.
            if (heard_ == 1) {
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
                ::send(client, reply.data(), reply.size(), MSG_NOSIGNAL);
                // Raised only after the second send, because the test waits for it before making
                // its next call.
                copySent_ = true;
            }
        }
        ::close(client);
    }

    int listener_ = -1;
    int port_ = 0;
    // These four are shared between the server's threads and the test's own thread, hence atomic.
    std::atomic<bool> stop_{false};
    std::atomic<int> connections_{0};
    std::atomic<int> heard_{0};
    std::atomic<bool> copySent_{false};
    std::thread thread_;
};

// The first answer comes twice on its kept-alive connection: the copy is no answer of the next
// call, which gets its own, on a connection of its own; the call after it still reuses that one.
TEST_F(NetConnectionTest, AnAnswerSentTwiceLeavesTheNextCallItsOwn) {
    AnswerTwiceServer server;
    NetConnection c;
    c.connect(server.url());
    Seen seen;
    listen(c, seen);
    c.call("http_api", responder(seen), {envelope("first")});
    ASSERT_TRUE(zavtest::pumpUntil([&] { return seen.total() == 1; }));
    ASSERT_TRUE(zavtest::pumpUntil([&] { return server.copySent(); }));
    std::this_thread::sleep_for(std::chrono::milliseconds(50));   // the copy in the client's socket
    // One call at a time: the second must leave the connection that holds the copy, and the third
    // should reuse the one opened for the second.
    for (int i = 2; i <= 3; ++i) {
        c.call("http_api", responder(seen), {envelope("next")});
        ASSERT_TRUE(zavtest::pumpUntil([&] { return seen.total() == std::size_t(i); }));
    }
    ASSERT_EQ(seen.results.size(), 3u) << (seen.statuses.empty() ? "" : valueText(seen.statuses[0]));
    EXPECT_EQ(seen.results[0].toNumber(), 1);
    EXPECT_EQ(seen.results[1].toNumber(), 2) << "the second call's own answer";
    EXPECT_EQ(seen.results[2].toNumber(), 3);
    EXPECT_TRUE(seen.statuses.empty());
    // The first call's connection and its replacement. Three would mean that the third call did
    // not reuse the second's, and one that the connection with the copy was kept.
    EXPECT_EQ(server.connections(), 2) << "one new connection, after the copy";
}

// The rule is that https may go to any host and plain http only to this machine: the 127 range,
// localhost in any letter case, or the IPv6 loopback. A host name that merely begins with loopback
// digits does not count, nor does an IPv6 form wrapping an outside IPv4 address. Other schemes are
// refused even for loopback.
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
            // A refused address leaves the connection unconnected but remembered as refused, so
            // call() raises ArgumentError here, whereas after close() it raises
            // IllegalOperationError.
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
    // An unsupported encoding raises an error at once and is not silently ignored.
    EXPECT_THROW(c.setObjectEncoding(0), platform::errors::ArgumentError);
}

TEST(TestGatewayTool, ServesAssetsAndTheLog) {
    // The process id keeps test processes running at the same time out of each other's folder.
    const auto assets = std::filesystem::temp_directory_path() / ("zav-assets-" + std::to_string(::getpid()));
    std::filesystem::create_directories(assets / "textures");
    // The unnamed stream closes at the end of the statement, so the file is complete before the
    // gateway starts.
    std::ofstream(assets / "textures" / "a.txt") << "pixels";
    {
        // The inner block ends the gateway before the folder it serves is deleted.
        TestGateway gateway({"--assets", assets.string()});
        EXPECT_EQ(gateway.get("/assets/textures/a.txt"), "pixels");
        // Fetching an asset is not a remote call, so the log is still empty after it.
        EXPECT_EQ(gateway.get("/__log"), "[]");
    }
    std::filesystem::remove_all(assets);
}

}  // namespace
