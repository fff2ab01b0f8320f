// The local test gateway as its clients meet it: the real binary on a loopback port, talked to over
// plain sockets. Every wait is on a socket or the process, with a bound.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/wait.h>
#include <poll.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "platform/Json.h"
#include "platform/Value.h"
#include "platform/net/RemoteCallPacket.h"
#include "platform/net/TestGateway.h"
#include "platform/SandboxStore.h"
#include "platform/store/KeyFile.h"
#include "support/SourcePaths.h"

namespace {

using platform::Json;
using platform::Value;
using platform::net::RemoteCallPacket;
using testing_net::TestGateway;

// One connection to the gateway, with send and receive time-outs so that no test can hang.
class Client {
public:
    explicit Client(int port, int timeoutMs = 5000) {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        setTimeouts(timeoutMs);
        const sockaddr_in addr = loopback(port);
        connected_ = ::connect(fd_, reinterpret_cast<const sockaddr*>(&addr), sizeof addr) == 0;
        if (!connected_) noteError();
    }
    // `count` connections started at once, as a burst of clients would; each must be taken within
    // `boundMs` (the kernel completes a loopback connection at once while the listen backlog has
    // room, so the bound only fails when connections wait for a retransmission).
    static std::vector<std::unique_ptr<Client>> burst(int port, int count, int boundMs) {
        std::vector<std::unique_ptr<Client>> out;
        std::vector<pollfd> waiting;
        for (int i = 0; i < count; ++i) {
            out.push_back(std::unique_ptr<Client>(new Client()));
            Client& c = *out.back();
            c.fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
            const sockaddr_in addr = loopback(port);
            if (::connect(c.fd_, reinterpret_cast<const sockaddr*>(&addr), sizeof addr) == 0) c.connected_ = true;
            else if (errno == EINPROGRESS) waiting.push_back({c.fd_, POLLOUT, 0});
        }
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(boundMs);
        while (!waiting.empty()) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                deadline - std::chrono::steady_clock::now()).count();
            if (left <= 0 || ::poll(waiting.data(), waiting.size(), int(left)) <= 0) break;
            for (auto it = waiting.begin(); it != waiting.end();) {
                if (!it->revents) { ++it; continue; }
                int error = 0;
                socklen_t length = sizeof error;
                ::getsockopt(it->fd, SOL_SOCKET, SO_ERROR, &error, &length);
                for (auto& c : out)
                    if (c->fd_ == it->fd) c->connected_ = error == 0;
                it = waiting.erase(it);
            }
        }
        for (auto& c : out) {
            ::fcntl(c->fd_, F_SETFL, ::fcntl(c->fd_, F_GETFL) & ~O_NONBLOCK);
            c->setTimeouts(5000);
        }
        return out;
    }

    ~Client() { ::close(fd_); }
    Client(const Client&) = delete;
    Client& operator=(const Client&) = delete;

    bool send(const std::string& data) {
        std::size_t done = 0;
        while (done < data.size()) {
            const ssize_t n = ::send(fd_, data.data() + done, data.size() - done, MSG_NOSIGNAL);
            if (n <= 0) {
                noteError();
                return false;
            }
            done += std::size_t(n);
        }
        return true;
    }

    // Reads until the gateway closes the connection (or the time-out).
    std::string readAll() {
        std::string out;
        char buf[65536];
        for (;;) {
            const ssize_t n = ::recv(fd_, buf, sizeof buf, 0);
            if (n == 0) break;
            if (n < 0) {
                noteError();
                break;
            }
            out.append(buf, std::size_t(n));
        }
        return out;
    }

    // Reads until `marker` has arrived (or the connection ends).
    std::string readUntil(const std::string& marker) {
        std::string out;
        char c;
        while (out.find(marker) == std::string::npos) {
            const ssize_t n = ::recv(fd_, &c, 1, 0);
            if (n <= 0) {
                if (n < 0) noteError();
                break;
            }
            out += c;
        }
        return out;
    }

    bool connected() const { return connected_; }
    bool wasReset() const { return reset_; }
    bool timedOut() const { return timedOut_; }

private:
    Client() = default;

    static sockaddr_in loopback(int port) {
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_port = htons(std::uint16_t(port));
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        return addr;
    }

    void setTimeouts(int ms) {
        timeval t{ms / 1000, (ms % 1000) * 1000};
        ::setsockopt(fd_, SOL_SOCKET, SO_RCVTIMEO, &t, sizeof t);
        ::setsockopt(fd_, SOL_SOCKET, SO_SNDTIMEO, &t, sizeof t);
    }

    void noteError() {
        if (errno == ECONNRESET || errno == EPIPE || errno == ECONNREFUSED) reset_ = true;
        if (errno == EAGAIN || errno == EWOULDBLOCK) timedOut_ = true;
    }

    int fd_ = -1;
    bool connected_ = false;
    bool reset_ = false;
    bool timedOut_ = false;
};

int statusOf(const std::string& response) {
    if (response.rfind("HTTP/1.1 ", 0) != 0 || response.size() < 12) return 0;
    return std::atoi(response.substr(9, 3).c_str());
}

std::string bodyOf(const std::string& response) {
    const auto split = response.find("\r\n\r\n");
    return split == std::string::npos ? std::string() : response.substr(split + 4);
}

std::string postHead(std::size_t length, const std::string& extraHeaders = {}) {
    return "POST /gateway/?v=1.0.0 HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/x-zav-call\r\n"
           "Content-Length: " + std::to_string(length) + "\r\n" + extraHeaders + "\r\n";
}

std::string callBody(const std::string& method, const Value& params) {
    const auto bytes = RemoteCallPacket::call(
        "http_api", 1, {Value::newObject({{"method", method}, {"params", params}})}).encode();
    return std::string(bytes.begin(), bytes.end());
}

// A whole POST on its own connection; returns the raw response.
std::string post(int port, const std::string& body) {
    Client c(port);
    c.send(postHead(body.size()) + body);
    return c.readAll();
}

Value logOf(const TestGateway& gateway) {
    const std::string text = gateway.get("/__log");
    return text.empty() ? Value() : Json::parse(text, platform::JsonOptions{true, 0});
}

TEST(TestGatewayLifetime, StopsOnSigtermRightAfterStarting) {
    for (int i = 0; i < 25; ++i) {
        testing_net::TestGateway gateway;
        EXPECT_GT(gateway.port(), 0);
    }
}

// A request whose params refer to themselves is logged with the cycle marked, and the log keeps
// answering afterwards.
TEST(TestGatewayLog, ParamsThatReferToThemselvesAreLoggedWithTheCycleMarked) {
    TestGateway gateway;
    gateway.scenario("loop", R"({"data": 1})");
    Value params = Value::newObject({{"name", "outer"}});
    Value inner = Value::newArray({params, 7});
    params.set("self", params);
    params.set("list", inner);
    const std::string body = callBody("loop", params);
    params.remove("self");   // no cycle left behind in this process
    params.remove("list");

    EXPECT_EQ(statusOf(post(gateway.port(), body)), 200);
    for (int round = 0; round < 2; ++round) {
        const Value log = logOf(gateway);
        ASSERT_EQ(log.length(), 1u) << "round " << round;
        const Value& logged = log[0]["envelope"]["params"];
        EXPECT_EQ(logged["name"].asString(), "outer");
        EXPECT_EQ(logged["self"]["$cycle"].asString(), "$.envelope.params");
        EXPECT_EQ(logged["list"][0]["$cycle"].asString(), "$.envelope.params");
        EXPECT_EQ(logged["list"][1].asInt(), 7);
    }
    // The same shared value twice is not a cycle: both places show it whole.
    Value shared = Value::newObject({{"k", 1}});
    EXPECT_EQ(statusOf(post(gateway.port(), callBody("loop", Value::newArray({shared, shared})))), 200);
    const Value log = logOf(gateway);
    ASSERT_EQ(log.length(), 2u);
    EXPECT_EQ(log[1]["envelope"]["params"][0]["k"].asInt(), 1);
    EXPECT_EQ(log[1]["envelope"]["params"][1]["k"].asInt(), 1);
}

// Shared values are written whole at each place they appear, so a small request can stand for a huge
// tree (here 2^50 leaves): its logged copy stops at the entry's size.
TEST(TestGatewayLog, SharedValuesThatWouldExpandWithoutEndAreCut) {
    TestGateway gateway;
    gateway.scenario("tree", R"({"data": 1})");
    Value tree = Value::newArray({1});
    for (int i = 0; i < 50; ++i) tree = Value::newArray({tree, tree});
    const std::string body = callBody("tree", tree);
    EXPECT_LT(body.size(), 1000u);
    EXPECT_EQ(statusOf(post(gateway.port(), body)), 200);
    const std::string text = gateway.get("/__log");
    EXPECT_GT(text.size(), 1000u);
    EXPECT_LT(text.size(), 72u * 1024) << "about the 64 KB of one entry";
    const Value log = Json::parse(text);
    ASSERT_EQ(log.length(), 1u);
    EXPECT_EQ(log[0]["method"].asString(), "tree");
}

TEST(TestGatewayLog, KeepsTheLastEntriesAndCutsOneTooLarge) {
    TestGateway gateway({"--log-entries", "3", "--log-entry-bytes", "2000"});
    for (int i = 0; i < 5; ++i) {
        gateway.scenario("m" + std::to_string(i), R"({"data": 1})");
        EXPECT_EQ(statusOf(post(gateway.port(), callBody("m" + std::to_string(i), Value::newObject()))), 200);
    }
    Value log = logOf(gateway);
    ASSERT_EQ(log.length(), 3u);
    EXPECT_EQ(log[0]["method"].asString(), "m2");
    EXPECT_EQ(log[2]["method"].asString(), "m4");

    // A long list and a large string: both cut, the entry's own fields kept whole.
    Value many = Value::newArray();
    for (int i = 0; i < 5000; ++i) many.push(i);
    EXPECT_EQ(statusOf(post(gateway.port(), callBody("m0", Value::newObject({{"many", many}, {"after", 1}})))), 200);
    EXPECT_EQ(statusOf(post(gateway.port(), callBody("m1", Value::newObject({{"text", std::string(100000, 'x')}})))), 200);
    log = logOf(gateway);
    ASSERT_EQ(log.length(), 3u);
    const Value& listEntry = log[1];
    EXPECT_EQ(listEntry["method"].asString(), "m0");
    EXPECT_EQ(listEntry["mode"].asString(), "reply");
    const Value& list = listEntry["envelope"]["params"]["many"];
    ASSERT_GT(list.length(), 10u);
    ASSERT_LT(list.length(), 5000u);
    EXPECT_EQ(list[list.length() - 2].asInt(), int(list.length()) - 2);
    EXPECT_EQ(list[list.length() - 1]["$cut"].toNumber(), 5000.0 - double(list.length() - 1));
    EXPECT_FALSE(listEntry["envelope"]["params"].has("after"));
    EXPECT_EQ(listEntry["envelope"]["params"]["$cut"].toNumber(), 1.0);

    const Value& textEntry = log[2];
    EXPECT_EQ(textEntry["method"].asString(), "m1");
    const std::string text = textEntry["envelope"]["params"]["text"].asString();
    EXPECT_LT(text.size(), 2100u);
    EXPECT_NE(text.find("xxx[cut "), std::string::npos);
    EXPECT_LT(Json::stringify(textEntry).size(), 2500u);
}

// A few hundred clients that send their request slowly, or not at all, take nothing from the others.
TEST(TestGatewayClients, SlowClientsDoNotStallAProbe) {
    TestGateway gateway;
    std::vector<std::unique_ptr<Client>> slow;
    for (int i = 0; i < 300; ++i) {
        slow.push_back(std::make_unique<Client>(gateway.port()));
        ASSERT_TRUE(slow.back()->connected());
        slow.back()->send("POST /gateway/ HTTP/1.1\r\nHost: 127.0.0.1\r\n");
    }
    Client probe(gateway.port(), 1000);
    probe.send("GET /__log HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n");
    const std::string response = probe.readAll();
    EXPECT_FALSE(probe.timedOut());
    EXPECT_EQ(statusOf(response), 200);
    EXPECT_EQ(bodyOf(response), "[]");
}

TEST(TestGatewayClients, ARequestThatDoesNotArriveInTimeIsAnswered408) {
    TestGateway gateway({"--request-time-limit", "0.2"});
    Client slow(gateway.port());
    slow.send("POST /gateway/ HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: 100\r\n\r\nabc");
    const std::string response = slow.readAll();
    EXPECT_FALSE(slow.timedOut());
    EXPECT_EQ(statusOf(response), 408);
}

TEST(TestGatewayClients, SigtermStopsItWithinASecondWhateverTheClientsDo) {
    TestGateway gateway;
    gateway.scenario("wait", R"({"$mode": "no-reply"})");
    Client slow(gateway.port());
    slow.send("POST /gateway/ HTTP/1.1\r\nHost: 127.0.0.1\r\n");
    Client held(gateway.port());
    const std::string body = callBody("wait", Value::newObject());
    held.send(postHead(body.size()) + body);
    // The held request has reached its handler once the log shows it.
    for (int i = 0; i < 500 && logOf(gateway).length() == 0; ++i) {}
    ASSERT_EQ(logOf(gateway).length(), 1u);

    EXPECT_TRUE(gateway.terminateWithin(1000));
    EXPECT_EQ(slow.readAll(), "");
    EXPECT_FALSE(slow.timedOut());
    const std::string answer = held.readAll();
    EXPECT_FALSE(held.timedOut());
    EXPECT_TRUE(answer.empty() || statusOf(answer) == 503) << answer;
}

TEST(TestGatewayClients, TwoHundredRequestsFiftyInFlightGetNoReset) {
    TestGateway gateway;
    gateway.scenario("slowish", R"({"$mode": "delay", "$delay_ms": 20, "data": 1})");
    const std::string request = [] {
        const std::string body = callBody("slowish", Value::newObject());
        return postHead(body.size()) + body;
    }();
    int answered = 0;
    for (int round = 0; round < 4; ++round) {
        auto clients = Client::burst(gateway.port(), 50, 900);
        for (auto& c : clients) {
            EXPECT_TRUE(c->connected()) << "round " << round;
            c->send(request);
        }
        for (auto& c : clients) {
            const std::string response = c->readAll();
            EXPECT_FALSE(c->wasReset());
            EXPECT_FALSE(c->timedOut());
            if (statusOf(response) == 200) ++answered;
        }
    }
    EXPECT_EQ(answered, 200);
    EXPECT_EQ(logOf(gateway).length(), 200u);
}

// Only files whose real path lies inside the assets folder are served.
TEST(TestGatewayAssets, ServesOnlyFilesInsideTheFolder) {
    namespace fs = std::filesystem;
    const fs::path root = fs::temp_directory_path() / ("zav-assets-links-" + std::to_string(::getpid()));
    fs::remove_all(root);
    fs::create_directories(root / "assets" / "textures");
    fs::create_directories(root / "outside");
    std::ofstream(root / "assets" / "textures" / "a.txt") << "inside";
    std::ofstream(root / "outside" / "secret.txt") << "secret";
    fs::create_symlink(root / "outside" / "secret.txt", root / "assets" / "leak.txt");
    fs::create_symlink(root / "outside", root / "assets" / "outdir");
    fs::create_symlink("textures/a.txt", root / "assets" / "alias.txt");
    fs::create_symlink(root / "assets" / "textures", root / "assets" / "tex");
    {
        TestGateway gateway({"--assets", (root / "assets").string()});
        const struct {
            const char* path;
            const char* body;   // nullptr: refused
        } cases[] = {
            {"/assets/textures/a.txt", "inside"},
            {"/assets/alias.txt", "inside"},          // a link that stays inside
            {"/assets/tex/a.txt", "inside"},
            {"/assets/leak.txt", nullptr},            // a link to a file outside
            {"/assets/outdir/secret.txt", nullptr},   // through a linked folder outside
            {"/assets/../outside/secret.txt", nullptr},
            {"/assets/%2e%2e/outside/secret.txt", nullptr},
            {"/assets/textures/%2e%2e/%2e%2e/outside/secret.txt", nullptr},
            {"/assets/textures", nullptr},            // a folder is no file
            {"/assets/missing.txt", nullptr},
        };
        for (const auto& c : cases) {
            Client client(gateway.port());
            client.send(std::string("GET ") + c.path + " HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n");
            const std::string response = client.readAll();
            if (c.body) {
                EXPECT_EQ(statusOf(response), 200) << c.path;
                EXPECT_EQ(bodyOf(response), c.body) << c.path;
            } else {
                EXPECT_EQ(statusOf(response), 404) << c.path;
                EXPECT_EQ(bodyOf(response).find("secret"), std::string::npos) << c.path;
            }
        }
    }
    fs::remove_all(root);
}

TEST(TestGatewayLimits, BodiesPastTheCapAreAnswered413) {
    TestGateway gateway({"--max-body-bytes", "1000"});
    gateway.scenario("m", R"({"data": 1})");
    {   // past the cap, body sent: 413, read to the end without a reset
        Client c(gateway.port());
        c.send(postHead(1001) + std::string(1001, 'x'));
        const std::string response = c.readAll();
        EXPECT_EQ(statusOf(response), 413);
        EXPECT_FALSE(c.wasReset());
    }
    {   // at the cap: accepted (here undecodable, so 400)
        EXPECT_EQ(statusOf(post(gateway.port(), std::string(1000, 'x'))), 400);
    }
    {   // a client that waits for the go-ahead hears 413 before sending anything
        Client c(gateway.port());
        c.send(postHead(5000000, "Expect: 100-continue\r\n"));
        EXPECT_EQ(statusOf(c.readUntil("\r\n\r\n")), 413);
    }
    EXPECT_EQ(statusOf(post(gateway.port(), callBody("m", Value::newObject()))), 200);
    EXPECT_EQ(logOf(gateway).length(), 2u);   // the undecodable one and the call
}

TEST(TestGatewayLimits, TheDefaultCapIsSixtyFourMegabytes) {
    TestGateway gateway;
    Client over(gateway.port());
    over.send(postHead((std::size_t(64) << 20) + 1, "Expect: 100-continue\r\n"));
    EXPECT_EQ(statusOf(over.readUntil("\r\n\r\n")), 413);
    Client at(gateway.port());
    at.send(postHead(std::size_t(64) << 20, "Expect: 100-continue\r\n"));
    EXPECT_EQ(statusOf(at.readUntil("\r\n\r\n")), 100);
}

}  // namespace

namespace {

// The reply's one message of a POST of `method`.
Value replyTo(int port, const std::string& method) {
    const std::string body = bodyOf(post(port, callBody(method, Value::newObject())));
    const auto packet = RemoteCallPacket::decode(
        std::span(reinterpret_cast<const std::uint8_t*>(body.data()), body.size()));
    return packet.messages.empty() ? Value() : packet.messages[0].value;
}

// The gateway's exit code for a command line that it refuses before it listens.
int refusedWith(const std::string& arguments) {
    const std::string command =
        std::string("'") + zavtest::binaryDir() + "/tools/test-gateway/zav-test-gateway' " + arguments + " >/dev/null 2>&1";
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace

// A second scenario folder holds only the replies that differ; the rest come from the first one.
// The fixed server time may be written as a UTC date.
TEST(TestGatewayScenarios, ALaterFolderIsLaidOverTheEarlierOneAtAFixedTime) {
    const auto overlay = std::filesystem::temp_directory_path() / ("zav-overlay-" + std::to_string(::getpid()));
    std::filesystem::create_directories(overlay);
    std::ofstream(overlay / "user.b.json") << R"({"data": "over-b"})";
    std::ofstream(overlay / "user.c.json") << R"({"data": "over-c", "return_code": 7})";
    {
        TestGateway gateway({"--scenario", overlay.string(), "--server-now", "2026-03-01T12:00:00Z"});
        gateway.scenario("user.a", R"({"data": "base-a"})");
        gateway.scenario("user.b", R"({"data": "base-b"})");
        const Value a = replyTo(gateway.port(), "user.a");
        const Value b = replyTo(gateway.port(), "user.b");
        const Value c = replyTo(gateway.port(), "user.c");
        EXPECT_EQ(a["data"].asString(), "base-a");
        EXPECT_EQ(b["data"].asString(), "over-b");
        EXPECT_EQ(c["data"].asString(), "over-c");
        EXPECT_EQ(c["return_code"].toNumber(), 7);
        EXPECT_EQ(a["server_now"].toNumber(), 1772366400000.0);

        // Every logged request carries its number among all received.
        const Value log = logOf(gateway);
        ASSERT_EQ(log.length(), 3u);
        for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(log[i]["seq"].toNumber(), double(i + 1));
    }
    TestGateway leap({"--server-now", "2024-02-29T23:59:59.5Z"});
    leap.scenario("user.a", R"({"data": 1})");
    EXPECT_EQ(replyTo(leap.port(), "user.a")["server_now"].toNumber(), 1709251199500.0);
    std::filesystem::remove_all(overlay);
}

// A later reply marked "$merge" holds only what differs: objects merge member by member, anything
// else (arrays too) replaces what lies below; with nothing below it the reply is a fault.
TEST(TestGatewayScenarios, AMergedReplyIsLaidOverTheSameReplyBelowIt) {
    const auto overlay = std::filesystem::temp_directory_path() / ("zav-merge-" + std::to_string(::getpid()));
    std::filesystem::create_directories(overlay);
    std::ofstream(overlay / "sys.cfg.json")
        << R"({"$merge": true, "data": {"cfg": {"b": 2, "list": [9], "deep": {"y": 3}, "new": "n"}}})";
    std::ofstream(overlay / "user.alone.json") << R"({"$merge": true, "data": 1})";
    {
        TestGateway gateway({"--scenario", overlay.string()});
        gateway.scenario("sys.cfg", R"({"return_code": 4, "data": {"cfg": {"a": 1, "b": 1, "list": [1, 2],
                                         "deep": {"x": 1, "y": 1}}, "kept": true}})");
        const Value reply = replyTo(gateway.port(), "sys.cfg");
        EXPECT_EQ(Json::stringify(reply["data"]),
                  R"({"cfg":{"a":1,"b":2,"list":[9],"deep":{"x":1,"y":3},"new":"n"},"kept":true})");
        EXPECT_EQ(reply["return_code"].toNumber(), 4);

        const Value alone = replyTo(gateway.port(), "user.alone");
        EXPECT_TRUE(alone["data"].isUndefined() || alone["data"].isNull());
        EXPECT_NE(Json::stringify(alone).find("$merge"), std::string::npos) << Json::stringify(alone);
    }
    std::filesystem::remove_all(overlay);
}

TEST(TestGatewayScenarios, RefusesAMissingFolderAndAServerTimeThatIsNone) {
    const std::string folder = zavtest::sourceDir() + "/tools/test-gateway/scenarios/default";
    EXPECT_EQ(refusedWith("--scenario '" + folder + "' --scenario /nonexistent/scenario --port 0"), 2);
    for (const char* time : {"soon", "2026-02-30T00:00:00Z", "2026-03-01T12:00:00", "-5", "2026-03-01 12:00:00Z"})
        EXPECT_EQ(refusedWith("--scenario '" + folder + "' --port 0 --server-now '" + time + "'"), 2) << time;
}

namespace {

// A call of `method` for the player `uid` with the params; the reply's message value.
Value sandboxCall(int port, const std::string& uid, const std::string& method, const Value& params) {
    const auto bytes = RemoteCallPacket::call(
        "http_api", 1, {Value::newObject({{"method", method}, {"params", params}, {"uid", uid}})}).encode();
    const std::string body = bodyOf(post(port, std::string(bytes.begin(), bytes.end())));
    const auto packet = RemoteCallPacket::decode(std::span(reinterpret_cast<const std::uint8_t*>(body.data()), body.size()));
    return packet.messages.empty() ? Value() : packet.messages[0].value;
}

}  // namespace

// Sandbox mode: a ledger per player; the page of an order pays it once and links back to the game;
// receipts are checked with the shared key and credited once; an unknown order has no page.
TEST(TestGatewaySandbox, TheLedgerThePageAndTheReceiptCheck) {
    const auto dir = std::filesystem::temp_directory_path() / ("zav-gw-sandbox-" + std::to_string(::getpid()));
    const std::string keyFile = (dir / "keys" / "k").string();
    TestGateway gateway({"--sandbox", keyFile, "--sandbox-coins", "300"});
    gateway.scenario("sys.get_config", R"({"data": {"cfg": {"pay_config": {"p6": [6, 6], "p9": {"coin": 90}}}}})");
    const int port = gateway.port();
    auto coinOf = [&](const std::string& uid) {
        return sandboxCall(port, uid, "user.get_coin", Value::newObject({{"error_code", 0}}))["data"]["user"]["coin"].toNumber();
    };
    EXPECT_EQ(coinOf("a"), 300);

    const std::string page = sandboxCall(port, "a", "user.zfb_pay", Value::newObject({{"pid", "p6"}}))["data"].toString();
    const std::string prefix = "http://127.0.0.1:" + std::to_string(port) + "/sandbox/pay?order=";
    ASSERT_EQ(page.rfind(prefix, 0), 0u) << page;
    const std::string path = page.substr(page.find("/sandbox/"));
    const std::string html = gateway.get(path);
    EXPECT_NE(html.find("/sandbox/return_game?order=" + page.substr(prefix.size())), std::string::npos) << html;
    gateway.get(path);
    EXPECT_EQ(coinOf("a"), 366);
    EXPECT_EQ(coinOf("b"), 300);   // another player's ledger
    EXPECT_NE(gateway.get("/sandbox/pay?order=nothing").find("No such order"), std::string::npos);
    // A top-up of a product the pay table does not sell makes no order.
    const Value unsold = sandboxCall(port, "a", "user.zfb_pay", Value::newObject({{"pid", "p7"}}));
    EXPECT_EQ(unsold["return_code"].toInt32(), 230);
    EXPECT_FALSE(unsold["data"].isString());

    const auto key = platform::store::KeyFile::loadOrCreate(keyFile);
    const std::string receipt = platform::SandboxStore::sign(
        R"({"identifier":"t1","productIdentifier":"p9","productQuantity":2})", key.data());
    const Value params = Value::newObject({{"receipt", receipt}});
    EXPECT_EQ(sandboxCall(port, "b", "user.appstore_pay", params)["data"]["user"]["coin"].toNumber(), 480);
    const Value repeat = sandboxCall(port, "b", "user.appstore_pay", params);
    EXPECT_EQ(repeat["return_code"].toInt32(), 0);
    EXPECT_EQ(repeat["data"]["user"]["coin"].toNumber(), 480);
    std::string forged = receipt;
    forged.replace(forged.find("\"productQuantity\":2"), 19, "\"productQuantity\":9");
    EXPECT_EQ(sandboxCall(port, "b", "user.appstore_pay", Value::newObject({{"receipt", forged}}))["return_code"].toInt32(),
              6101);   // the gateway's SANDBOX_FORGED
    EXPECT_EQ(coinOf("b"), 480);
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
}
