// The test gateway's faults on purpose, as a client meets them on the wire: each mode on the
// requests its "$requests" picks, the others answered normally, and the log naming the mode each
// request got.

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "platform/Json.h"
#include "platform/Value.h"
#include "platform/net/DecodeError.h"
#include "platform/net/RemoteCallPacket.h"
#include "platform/net/TestGateway.h"

namespace {

using platform::Value;
using platform::net::RemoteCallPacket;
using testing_net::TestGateway;

// The defaults describe a call that got no usable answer: status 0 means no whole head came, or
// its status line was not HTTP/1.1. Comparing `body.size()` with `promised` is how the tests tell
// a cut reply from a whole one, so a reply can have status 200 and still be faulty.
struct Received {
    int status = 0;
    std::string head;
    std::string body;
    std::size_t promised = 0;   // the head's Content-Length
    bool reset = false;         // the connection was reset
    bool stillOpen = false;     // nothing more came, and the connection was not closed either
};

// Posts a call of `method` and reads what comes. With `expectHold`, it stops reading once the
// head and some body have come and nothing more is waiting, and looks whether the connection is
// still open.
Received call(int port, const std::string& method, bool expectHold = false) {
    const auto packet = RemoteCallPacket::call(
        "http_api", 1, {Value::newObject({{"method", method}, {"params", Value::newObject({{"actionID", "a1"}})}})});
    const auto bytes = packet.encode();
    const std::string body(bytes.begin(), bytes.end());
    const std::string request = "POST /gateway/ HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: " +
                                std::to_string(body.size()) + "\r\n\r\n" + body;
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    // Bounds each read to five seconds. When it runs out, recv fails with EAGAIN, which ends the
    // read loop below with neither `reset` nor `stillOpen` set.
    timeval t{5, 0};
    ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &t, sizeof t);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(std::uint16_t(port));
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    Received r;
    // The request counts as sent only if one send takes all of it. MSG_NOSIGNAL turns a write to a
    // closed connection into an error return; without it, SIGPIPE would end the whole test
    // process.
    if (::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
        ::send(fd, request.data(), request.size(), MSG_NOSIGNAL) != ssize_t(request.size())) {
        ::close(fd);
        // A failed connect or send returns the defaults, so a test that expects any status sees 0
        // and fails there.
        return r;
    }
    std::string all;
    char buf[4096];
    for (;;) {
        // The search runs over everything received so far, because the blank line that ends the
        // head can be split between two reads.
        const auto split = all.find("\r\n\r\n");
        // At least one body byte must have come, not just the head; until then the loop goes on to
        // the blocking recv.
        if (expectHold && split != std::string::npos && all.size() > split + 4) {
            // Whatever the gateway sent at once has come; a held reply sends nothing more.
            pollfd p{fd, POLLIN, 0};
            // Zero means 50 ms passed with no data and no end of the connection. A close or a
            // reset also makes the socket readable, so poll returns 1 and the recv below finds out
            // which it was.
            if (::poll(&p, 1, 50) == 0) {
                r.stillOpen = true;
                break;
            }
        }
        const ssize_t n = ::recv(fd, buf, sizeof buf, 0);
        if (n == 0) break;
        if (n < 0) {
            // errno is read before any other call can change it. Bytes received before the reset
            // stay in `all`, so the head and the partial body are still parsed below.
            r.reset = errno == ECONNRESET;
            break;
        }
        all.append(buf, std::size_t(n));
    }
    ::close(fd);
    const auto split = all.find("\r\n\r\n");
    // Without a complete head only `reset` can carry news; status, head, body and `promised` keep
    // their defaults.
    if (split == std::string::npos) return r;
    r.head = all.substr(0, split);
    r.body = all.substr(split + 4);
    // "HTTP/1.1 " is 9 characters long, so the three after it are the code: "HTTP/1.1 404 ..."
    // gives 404.
    if (r.head.rfind("HTTP/1.1 ", 0) == 0) r.status = std::atoi(r.head.substr(9, 3).c_str());
    const auto length = r.head.find("Content-Length: ");
    // 16 is the length of "Content-Length: ", and stoul stops at the first character that is no
    // digit, here the line end. The match is case-sensitive, and a head without the field leaves
    // `promised` at 0.
    if (length != std::string::npos) r.promised = std::stoul(r.head.substr(length + 16));
    return r;
}

// Only DecodeError counts as "does not decode". Any other exception passes through and fails the
// calling test, so a different kind of failure is not taken for the expected one.
bool decodes(const std::string& body) {
    try {
        RemoteCallPacket::decode(std::span(reinterpret_cast<const std::uint8_t*>(body.data()), body.size()));
        return true;
    } catch (const platform::net::DecodeError&) {
        return false;
    }
}

// The whole reply, as the second request of each command gets it.
void expectWholeReply(const Received& r) {
    EXPECT_EQ(r.status, 200);
    EXPECT_EQ(r.body.size(), r.promised);
    EXPECT_TRUE(decodes(r.body));
}

TEST(TestGatewayFaults, EachModeOnTheFirstRequestThenTheWholeReply) {
    TestGateway gateway;
    // The tail shared by every scenario below: its last two braces close "data" and then the
    // object that each scenario's own prefix opens.
    const std::string data = R"("data": {"gift": [1, 2, 3], "text": "a reply long enough to be cut in two halves"}})";
    gateway.scenario("user.reset", R"({"$mode": "reset", "$requests": 1, )" + data);
    gateway.scenario("user.truncated", R"({"$mode": "truncated", "$requests": 1, )" + data);
    gateway.scenario("user.corrupt", R"({"$mode": "corrupt", "$requests": 1, )" + data);
    gateway.scenario("user.empty", R"({"$mode": "empty", "$requests": 1, )" + data);
    gateway.scenario("user.missing", R"({"$mode": "status", "$status": 404, "$requests": 1, )" + data);
    gateway.scenario("user.moved",
                     R"({"$mode": "status", "$status": 302, "$location": "http://127.0.0.1:9/x", "$requests": 1, )" + data);

    const Received reset = call(gateway.port(), "user.reset");
    // The status line arrives even on a reset, so the fault shows only in the short body and in
    // how the connection ended.
    EXPECT_EQ(reset.status, 200);
    EXPECT_LT(reset.body.size(), reset.promised);
    EXPECT_TRUE(reset.reset) << "a reset, not an orderly end";
    expectWholeReply(call(gateway.port(), "user.reset"));

    const Received truncated = call(gateway.port(), "user.truncated");
    EXPECT_EQ(truncated.status, 200);
    // The body is short just as after a reset; the orderly close is what sets this mode apart.
    EXPECT_FALSE(truncated.reset);
    EXPECT_GT(truncated.body.size(), 0u);
    EXPECT_LT(truncated.body.size(), truncated.promised);
    expectWholeReply(call(gateway.port(), "user.truncated"));

    const Received corrupt = call(gateway.port(), "user.corrupt");
    EXPECT_EQ(corrupt.status, 200);
    // The length is right here, so only decoding can reveal the damage.
    EXPECT_EQ(corrupt.body.size(), corrupt.promised);
    EXPECT_FALSE(decodes(corrupt.body));
    expectWholeReply(call(gateway.port(), "user.corrupt"));

    const Received empty = call(gateway.port(), "user.empty");
    EXPECT_EQ(empty.status, 200);
    EXPECT_EQ(empty.promised, 0u);
    EXPECT_TRUE(empty.body.empty());
    expectWholeReply(call(gateway.port(), "user.empty"));

    EXPECT_EQ(call(gateway.port(), "user.missing").status, 404);
    expectWholeReply(call(gateway.port(), "user.missing"));
    const Received moved = call(gateway.port(), "user.moved");
    // `call` does not follow redirects, so nothing ever connects to the address in Location.
    EXPECT_EQ(moved.status, 302);
    EXPECT_NE(moved.head.find("Location: http://127.0.0.1:9/x"), std::string::npos);
    expectWholeReply(call(gateway.port(), "user.moved"));

    // The log names the mode each request got.
    const Value log = platform::Json::parse(gateway.get("/__log"));
    // Six commands, each called twice in a row, give 12 entries in call order: even indexes hold
    // the faulty first request, odd ones the whole second reply. A command added above must be
    // called in the same pairs and raise this count.
    ASSERT_EQ(log.length(), 12u);
    for (std::size_t i = 0; i < log.length(); i += 2) {
        EXPECT_NE(log[i]["mode"].toString(), "reply") << log[i]["method"].toString();
        EXPECT_EQ(log[i + 1]["mode"].toString(), "reply") << log[i + 1]["method"].toString();
    }
}

// Replies that come whole and still cannot be decoded: their data nested past any reader's depth,
// or zeros after a whole packet. Only the spoiling makes them undecodable: the same reply nested
// a few lists deep decodes under the request's own target, and without its zeros it decodes.
TEST(TestGatewayFaults, WholeRepliesThatCannotBeDecoded) {
    TestGateway gateway;
    const std::string data = R"("data": {"gift": [1, 2, 3]}})";
    gateway.scenario("user.nested", R"({"$mode": "nested", "$requests": [1], )" + data);
    // Without "$requests" the mode applies to the command's every request, so this one and
    // "user.few_zeros" need only one call each.
    gateway.scenario("user.shallow", R"({"$mode": "nested", "$depth": 3, )" + data);
    gateway.scenario("user.zeros", R"({"$mode": "trailing-zeros", "$requests": 1, )" + data);
    gateway.scenario("user.few_zeros", R"({"$mode": "trailing-zeros", "$bytes": 2, )" + data);
    // Returns the decoder's message, or "decoded" when nothing was thrown, so the checks can tell
    // which rule refused the reply and not just that one did.
    const auto reason = [](const std::string& body) {
        try {
            RemoteCallPacket::decode(std::span(reinterpret_cast<const std::uint8_t*>(body.data()), body.size()));
            return std::string("decoded");
        } catch (const platform::net::DecodeError& e) {
            return std::string(e.what());
        }
    };

    const Received nested = call(gateway.port(), "user.nested");
    EXPECT_EQ(nested.status, 200);
    EXPECT_EQ(nested.body.size(), nested.promised);
    EXPECT_GT(nested.body.size(), 300000u) << "100000 lists of 3 bytes each";
    EXPECT_NE(reason(nested.body).find("nesting deeper than"), std::string::npos) << reason(nested.body);
    expectWholeReply(call(gateway.port(), "user.nested"));

    const Received shallow = call(gateway.port(), "user.shallow");
    const RemoteCallPacket shallowPacket =
        RemoteCallPacket::decode(std::span(reinterpret_cast<const std::uint8_t*>(shallow.body.data()), shallow.body.size()));
    ASSERT_EQ(shallowPacket.messages.size(), 1u);
    // The 1 comes from the request number that `call` passes to RemoteCallPacket::call, whose
    // response name is "/1".
    EXPECT_EQ(shallowPacket.messages[0].target, "/1/onResult");
    // A depth of 3 means three lists around an innermost empty one, hence four pairs of brackets.
    // The nest stands in place of the scenario's own "data".
    EXPECT_EQ(platform::Json::stringify(shallowPacket.messages[0].value["data"]), "[[[[]]]]");
    EXPECT_EQ(shallowPacket.messages[0].value["return_code"].toNumber(), 0);

    const Received zeros = call(gateway.port(), "user.zeros");
    EXPECT_EQ(zeros.status, 200);
    EXPECT_EQ(zeros.body.size(), zeros.promised);
    EXPECT_NE(reason(zeros.body).find("bytes left after the last message"), std::string::npos) << reason(zeros.body);
    // Must stop the test on failure: with a shorter body, `size() - 64` would wrap around and
    // substr would throw.
    ASSERT_GE(zeros.body.size(), 64u);
    EXPECT_EQ(zeros.body.substr(zeros.body.size() - 64), std::string(64, '\0'));
    EXPECT_TRUE(decodes(zeros.body.substr(0, zeros.body.size() - 64)));
    expectWholeReply(call(gateway.port(), "user.zeros"));

    const Received few = call(gateway.port(), "user.few_zeros");
    EXPECT_EQ(few.body.substr(few.body.size() - 2), std::string(2, '\0'));
    EXPECT_TRUE(decodes(few.body.substr(0, few.body.size() - 2)));
    // Two zero bytes are enough to spoil the packet; the line above shows that the rest of it is
    // sound.
    EXPECT_FALSE(decodes(few.body));

    const Value log = platform::Json::parse(gateway.get("/__log"));
    // The calls in order are nested twice, shallow once, zeros twice and few zeros once, so index
    // 3 is the first request of "user.zeros".
    ASSERT_EQ(log.length(), 6u);
    EXPECT_EQ(log[0]["mode"].toString(), "nested");
    EXPECT_EQ(log[1]["mode"].toString(), "reply");
    EXPECT_EQ(log[3]["mode"].toString(), "trailing-zeros");
}

// "$requests" as a list picks those requests only; a reply that never ends holds its connection
// open, and the gateway still stops at once.
TEST(TestGatewayFaults, PickedRequestsAndAReplyThatNeverEnds) {
    TestGateway gateway;
    gateway.scenario("user.some", R"({"$mode": "http-500", "$requests": [2, 3], "data": 1})");
    gateway.scenario("user.hang", R"({"$mode": "hang", "data": {"text": "held after its first half"}})");
    // A braced list is evaluated left to right, so the array index plus one is the request's
    // number.
    const int statuses[] = {call(gateway.port(), "user.some").status, call(gateway.port(), "user.some").status,
                            call(gateway.port(), "user.some").status, call(gateway.port(), "user.some").status};
    // The extra parentheses keep the macro from splitting its arguments at the commas inside the
    // braces.
    EXPECT_EQ((std::vector<int>(std::begin(statuses), std::end(statuses))), (std::vector<int>{200, 500, 500, 200}));

    // With `expectHold` the read ends soon after the first half; without it, recv would wait out
    // its five seconds and `stillOpen` would stay false.
    const Received held = call(gateway.port(), "user.hang", true);
    EXPECT_EQ(held.status, 200);
    EXPECT_TRUE(held.stillOpen);
    EXPECT_LT(held.body.size(), held.promised);
    EXPECT_TRUE(gateway.terminateWithin(2000));
}

TEST(TestGatewayFaults, AMutatedReplyCarriesItsChangeAndTheLogSaysWhat) {
    // The argument is a seed and the command to change; the log below reports the seed back as 3.
    TestGateway gateway({"--mutate", "3:user.gamble"});
    gateway.scenario("user.gamble", R"({"data": {"coin": 830}})");
    gateway.scenario("user.some", R"({"data": {"coin": 830}})");
    const Received mutated = call(gateway.port(), "user.gamble");
    const Received plain = call(gateway.port(), "user.some");
    const auto result = [](const Received& r) {
        const auto packet =
            RemoteCallPacket::decode(std::span(reinterpret_cast<const std::uint8_t*>(r.body.data()), r.body.size()));
        return packet.messages.at(0).value;
    };
    const Value log = platform::Json::parse(gateway.get("/__log"));
    ASSERT_EQ(log.length(), 2u);
    const Value& change = log[0]["mutation"];
    ASSERT_TRUE(change.isObject());
    EXPECT_EQ(change["seed"].toNumber(), 3);
    EXPECT_EQ(change["request"].toNumber(), 1);
    const std::string field = change["field"].asString();
    // The seed decides which field changes, so the test accepts any field of this small reply
    // instead of fixing one.
    EXPECT_TRUE(field == "data" || field == "data.coin" || field == "return_code") << field;
    const Value got = result(mutated);
    // True only if a client would read the reply exactly as the scenario wrote it. The type is
    // checked as well as the value, so a coin turned into text counts as changed even if it still
    // reads 830.
    const bool coinAsSent = got["return_code"].toNumber() == 0 && got["data"]["coin"].isNumber() &&
                            got["data"]["coin"].toNumber() == 830;
    EXPECT_FALSE(coinAsSent) << platform::Json::stringify(got);
    // The other command was not named on the command line, so its entry has no "mutation" at all
    // and its coin arrives as written.
    EXPECT_FALSE(log[1].has("mutation"));
    EXPECT_EQ(result(plain)["data"]["coin"].toNumber(), 830);
}

}  // namespace

namespace {

// "$replies": a command answered otherwise as the game goes on (a campaign asked for again after
// its army was sent) gets the reply of its request's number, the last one every later request,
// each with its own mode.
TEST(TestGatewayFaults, RepliesByRequestNumberTheLastForEveryLaterRequest) {
    TestGateway gateway;
    gateway.scenario("user.campaign", R"({"$replies": [
        {"data": {"army": {}}},
        {"$mode": "reset", "data": {"army": {"A_1001_3|1": 1}, "text": "long enough to be cut in two halves"}},
        {"data": {"army": {"A_1001_3|1": 1}}}]})");
    // Needs a reply that decodes, since decode throws on a cut one. The second reply is therefore
    // judged by its reset alone.
    const auto armyOf = [](const Received& r) {
        const auto packet = RemoteCallPacket::decode(std::span(reinterpret_cast<const std::uint8_t*>(r.body.data()), r.body.size()));
        return packet.messages.at(0).value["data"]["army"].object()->members().size();
    };
    const Received first = call(gateway.port(), "user.campaign");
    expectWholeReply(first);
    EXPECT_EQ(armyOf(first), 0u);
    EXPECT_TRUE(call(gateway.port(), "user.campaign").reset) << "the second reply's own mode";
    // Request 3 gets the third and last entry by its own number; request 4 is past the end of the
    // list and must get that same entry again.
    for (int later = 3; later <= 4; ++later) {
        const Received r = call(gateway.port(), "user.campaign");
        expectWholeReply(r);
        EXPECT_EQ(armyOf(r), 1u) << "request " << later;
    }
}

}  // namespace
