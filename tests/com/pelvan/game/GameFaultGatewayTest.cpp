// The root screen's retry dialog over the real connection to the local test gateway, which spoils
// the replies of a sign-in, a stage fight, a purchase and a mail claim in each of its ways: one
// dialog per fault, a retry that sends again only what failed (under its action id, once per
// Retry pressed, as the gateway's log shows), a time-out that never follows a fault already told,
// and the reply applied once. On the manual clock; the gateway answers at once.

#include "com/pelvan/game/GameFixture.h"

#include <map>
#include <ostream>
#include <string>

#include "com/pelvan/game/global/GlobalLanguageStr.h"
#include "com/pelvan/net/GatewayFixture.h"
#include "platform/Json.h"
#include "support/PumpUntil.h"

namespace {

using platform::Value;

class GameFaultGatewayTest : public testing_game::GameTest {
protected:
    void SetUp() override {
        testing_net::resetConnection();
        GameTest::SetUp();
        testing_net::connectTo(gateway);
        game->start();   // listens to the connection just opened
    }
    void TearDown() override {
        game.reset();
        testing_net::resetConnection();
        GameTest::TearDown();
    }

    // The default scenario's reply to `method` with the fault `mode` on its first `failing`
    // requests.
    void spoil(const std::string& method, const std::string& mode, int failing = 1, const std::string& extra = "") {
        std::string reply = testing_net::defaultReply(method);
        if (reply.empty()) reply = R"({"data": {}})";
        const std::size_t open = reply.find('{');
        ASSERT_NE(open, std::string::npos);
        reply.insert(open + 1, R"("$mode": ")" + mode + R"(", "$requests": )" + std::to_string(failing) + "," + extra);
        gateway.scenario(method, reply);
    }
    // Sends `method`; its replies are counted in replies[method].
    std::string send(const std::string& method) {
        SendAndSelect::sendAndSelectService(
            method, Value::newObject(), [this, method](const Value&) { ++replies[method]; }, nullptr, "");
        for (const auto& [id, record] : SendAndSelect::s_serviceData)
            if (record.sendMethod == method) return id;
        ADD_FAILURE() << method << " is not pending";
        return {};
    }
    // How many times the gateway received the action id.
    int received(const std::string& actionId) const {
        const Value log = platform::Json::parse(gateway.get("/__log"));
        int n = 0;
        for (std::size_t i = 0; i < log.length(); ++i)
            n += log[i]["envelope"]["params"]["actionID"].toString() == actionId;
        return n;
    }
    // Moves the clock a second at a time, running the loop in between, until `done` holds (at
    // most `seconds` seconds).
    template <class Pred>
    bool tickUntil(Pred done, int seconds = 20) {
        for (int s = 0; s <= seconds; ++s) {
            for (int i = 0; i < 5; ++i) {
                platform::net::NetConnection::waitForActivity(1);
                platform::MainLoop::step(nullptr);
            }
            if (done()) return true;
            tick(1);
        }
        return done();
    }
    // The clock past every time-out there is (the dispatcher's 15 s, the connection's 60 s).
    void settle() {
        tickUntil([] { return false; }, 61);
    }
    // The first dialog after sending `actionId`: a fault the client hears of at once, or, for a
    // request the gateway holds, the time-out 15 s later.
    bool waitForDialog(const std::string& actionId, bool held, std::size_t count = 1) {
        if (!held) return zavtest::pumpUntil([&] { return dialogs.size() >= count; });
        return zavtest::pumpUntil([&] { return received(actionId) >= 1; }) &&
               tickUntil([&] { return dialogs.size() >= count; });
    }
    static std::string text(int id) { return com::pelvan::game::global::GlobalLanguageStr::getLanguageStr(Value(id)); }

    testing_net::TestGateway gateway;
    std::map<std::string, int> replies;
};

struct FaultCase {
    const char* name;
    const char* mode;
    const char* extra;   // more control keys, each followed by a comma
    bool held;           // the gateway holds the request: the client hears nothing until its time-out
    friend void PrintTo(const FaultCase& c, std::ostream* os) { *os << c.name; }
};

const char* const kRoads[] = {"user.login", "user.pk_combat", "user.mystery_shop_buy", "user.get_gift_msg"};

class RetryAfterFault : public GameFaultGatewayTest, public ::testing::WithParamInterface<FaultCase> {};

// Each command of each road: the first request spoilt, the retry answered; one dialog, two
// receipts of the action id, one reply, and nothing more however long the clock runs on.
TEST_P(RetryAfterFault, OneDialogOneRetryOneReply) {
    const FaultCase& c = GetParam();
    for (const char* method : kRoads) {
        SCOPED_TRACE(method);
        dialogs.clear();
        calls.clear();
        spoil(method, c.mode, 1, c.extra);
        const std::string id = send(method);
        ASSERT_TRUE(waitForDialog(id, c.held)) << "no dialog";
        settle();
        ASSERT_EQ(dialogs.size(), 1u) << "one dialog for the fault";
        EXPECT_EQ(dialogs[0].button, text(99007));
        EXPECT_EQ(dialogs[0].second, "") << "no way out before a retry has failed";
        EXPECT_EQ(received(id), 1);
        EXPECT_EQ(replies[method], 0);

        dialogs[0].onButton();
        ASSERT_TRUE(zavtest::pumpUntil([&] { return replies[method] > 0; }));
        settle();
        EXPECT_EQ(replies[method], 1);
        EXPECT_EQ(received(id), 2) << "once, and once more for the one Retry";
        EXPECT_EQ(dialogs.size(), 1u) << "no time-out after the retry was answered";
        EXPECT_TRUE(SendAndSelect::s_serviceData.empty());
        EXPECT_FALSE(timeOutRunning());
        EXPECT_TRUE(game->touchable());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Faults, RetryAfterFault,
    ::testing::Values(FaultCase{"ResetMidReply", "reset", "", false}, FaultCase{"ReplyThatNeverEnds", "hang", "", true},
                      FaultCase{"NoReply", "no-reply", "", true}, FaultCase{"TruncatedBody", "truncated", "", false},
                      FaultCase{"CorruptBody", "corrupt", "", false}, FaultCase{"EmptyBody", "empty", "", false},
                      FaultCase{"Status500", "http-500", "", false}, FaultCase{"CutBeforeTheBody", "close", "", false},
                      FaultCase{"NotAPacket", "malformed", "", false},
                      FaultCase{"Status404", "status", R"("$status": 404,)", false},
                      FaultCase{"Redirect", "status", R"("$status": 302, "$location": "http://127.0.0.1:9/",)", false}),
    [](const ::testing::TestParamInfo<FaultCase>& info) { return std::string(info.param.name); });

// One fault that touches two requests (the server cuts both) is one dialog; a third request still
// on its way is not sent again by the retry, and times out later as a fault of its own.
TEST_F(GameFaultGatewayTest, OneFaultTwoRequestsOneDialogAndTheOneOnItsWayStaysAlone) {
    spoil("user.pk_combat", "reset");
    spoil("user.get_gift_msg", "reset");
    spoil("user.mystery_shop_buy", "hang");
    const std::string fight = send("user.pk_combat");
    const std::string gift = send("user.get_gift_msg");
    const std::string buy = send("user.mystery_shop_buy");
    ASSERT_TRUE(zavtest::pumpUntil([&] {
        return SendAndSelect::findPending(fight)->failed && SendAndSelect::findPending(gift)->failed;
    }));
    for (int i = 0; i < 20; ++i) platform::MainLoop::step(nullptr);
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_EQ(dialogs[0].text, text(99001));

    dialogs[0].onButton();
    ASSERT_TRUE(zavtest::pumpUntil([&] { return replies["user.pk_combat"] == 1 && replies["user.get_gift_msg"] == 1; }));
    EXPECT_EQ(received(fight), 2);
    EXPECT_EQ(received(gift), 2);
    EXPECT_EQ(received(buy), 1) << "the request on its way is not sent again";
    EXPECT_EQ(dialogs.size(), 1u);

    // The purchase still hangs: 15 s after the retry's sends it times out, a fault of its own.
    ASSERT_TRUE(tickUntil([&] { return dialogs.size() == 2; }));
    EXPECT_EQ(dialogs[1].text, text(99002));
    dialogs[1].onButton();
    ASSERT_TRUE(zavtest::pumpUntil([&] { return replies["user.mystery_shop_buy"] == 1; }));
    settle();
    EXPECT_EQ(received(buy), 2);
    EXPECT_EQ(received(fight), 2);
    EXPECT_EQ(dialogs.size(), 2u) << "the hung first send's end tells the player nothing new";
}

// The fault is told; the player does not answer for a minute: the time-out neither closes the
// pop-ups nor queues its dialog behind the fault's.
TEST_F(GameFaultGatewayTest, TheTimeOutNeverFollowsAFaultAlreadyTold) {
    spoil("user.login", "http-500");
    const std::string id = send("user.login");
    ASSERT_TRUE(waitForDialog(id, false));
    calls.clear();
    settle();
    EXPECT_EQ(dialogs.size(), 1u);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "closePopAll"), 0);
    EXPECT_FALSE(timeOutRunning());
    EXPECT_EQ(received(id), 1);
}

// A retry that fails too offers the way back to the title screen beside the retry; the retry
// still works, and the way out leads to the title screen with nothing left pending.
TEST_F(GameFaultGatewayTest, AFailedRetryOffersTheWayOutAsWell) {
    spoil("user.pk_combat", "http-500", 2);
    const std::string id = send("user.pk_combat");
    ASSERT_TRUE(waitForDialog(id, false));
    EXPECT_EQ(dialogs[0].second, "");
    dialogs[0].onButton();
    ASSERT_TRUE(waitForDialog(id, false, 2));
    settle();
    ASSERT_EQ(dialogs.size(), 2u);
    EXPECT_EQ(dialogs[1].button, text(99007));
    EXPECT_EQ(dialogs[1].second, text(99008));
    EXPECT_EQ(dialogs[1].text, text(99009));
    EXPECT_EQ(received(id), 2);

    // Retry once more: the third request is answered.
    dialogs[1].onButton();
    ASSERT_TRUE(zavtest::pumpUntil([&] { return replies["user.pk_combat"] == 1; }));
    settle();
    EXPECT_EQ(received(id), 3);
    EXPECT_EQ(dialogs.size(), 2u);

    // Again, failing twice, and this time the way out.
    spoil("user.get_gift_msg", "no-reply", 2);
    const std::string gift = send("user.get_gift_msg");
    ASSERT_TRUE(zavtest::pumpUntil([&] { return received(gift) == 1; }));
    ASSERT_TRUE(tickUntil([&] { return dialogs.size() == 3; }));
    dialogs[2].onButton();
    ASSERT_TRUE(zavtest::pumpUntil([&] { return received(gift) == 2; }));
    ASSERT_TRUE(tickUntil([&] { return dialogs.size() == 4; }));
    ASSERT_EQ(dialogs[3].second, text(99008));
    calls.clear();
    dialogs[3].onSecond();
    EXPECT_EQ(calls, std::vector<std::string>{"quitGame"});
    EXPECT_FALSE(game->retryShown());
    EXPECT_EQ(received(gift), 2);
}

}  // namespace
