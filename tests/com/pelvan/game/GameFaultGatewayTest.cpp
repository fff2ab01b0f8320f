// The root screen's retry dialog over the real connection to the local test gateway, which spoils
// the replies of a sign-in, a stage fight, a purchase and a mail claim in each of its ways: one
// dialog per fault, a retry that sends again only what failed (under its action id, once per
// Retry pressed, as the gateway's log shows), a time-out that never follows a fault already told,
// and the reply applied once. On the manual clock; the gateway answers at once. With the player's
// state kept, the same roads and a tournament gift, each refused before the server acts or acted on
// and its answer lost, with the gateway restarted before the Retry: the action done once. And a
// mail gift, a fight and a tournament gift acted on whose answers cannot be read, and a late
// fight's record refresh that cannot be read: the server's record is shown in the end.

#include "com/pelvan/game/GameFixture.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <unistd.h>
#include <vector>

#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/global/GlobalLanguageStr.h"
#include "com/pelvan/game/global/GlobalLocalStore.h"
#include "com/pelvan/game/global/ShownRefresh.h"
#include "com/pelvan/net/GatewayFixture.h"
#include "platform/Json.h"
#include "platform/net/KeptPlayerFile.h"
#include "support/PumpUntil.h"
#include "support/SourcePaths.h"

namespace {

using platform::Value;

class GameFaultGatewayTest : public testing_game::GameTest {
protected:
    void SetUp() override {
        testing_net::resetConnection();
        GameTest::SetUp();
        testing_net::connectTo(*gateway);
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
        gateway->scenario(method, reply);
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
        const Value log = platform::Json::parse(gateway->get("/__log"));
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
    // Sends `method` with its first request spoilt in `mode` and runs the clock to its dialog and
    // past every time-out; the action id.
    std::string sendSpoilt(const std::string& method, const std::string& mode, const std::string& extra, bool held) {
        dialogs.clear();
        calls.clear();
        replies.erase(method);
        spoil(method, mode, 1, extra);
        const std::string id = send(method);
        EXPECT_TRUE(waitForDialog(id, held)) << "no dialog";
        settle();
        return id;
    }
    static std::string text(int id) { return com::pelvan::game::global::GlobalLanguageStr::getLanguageStr(Value(id)); }

    // `args` go to the gateway's command line.
    explicit GameFaultGatewayTest(std::vector<std::string> args = {})
        : gatewayArgs(std::move(args)), gateway(std::make_unique<testing_net::TestGateway>(gatewayArgs)) {}

    // Stops the gateway and starts it again on the same port, with the same command line: the
    // client's connection notices nothing but the break.
    // `whileDown` runs while it is stopped.
    void restartGateway(const std::function<void()>& whileDown = {}) {
        const int port = gateway->port();
        gateway.reset();
        if (whileDown) whileDown();
        std::vector<std::string> args = gatewayArgs;
        args.insert(args.end(), {"--port", std::to_string(port)});
        gateway = std::make_unique<testing_net::TestGateway>(args);
    }

    std::vector<std::string> gatewayArgs;
    std::unique_ptr<testing_net::TestGateway> gateway;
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
        const std::string id = sendSpoilt(method, c.mode, c.extra, c.held);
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
                      FaultCase{"Status500", "http-500", "", false},
                      FaultCase{"CutBeforeTheBody", "close", "", false},
                      FaultCase{"Status404", "status", R"("$status": 404,)", false},
                      FaultCase{"Redirect", "status", R"("$status": 302, "$location": "http://127.0.0.1:9/",)", false}),
    [](const ::testing::TestParamInfo<FaultCase>& info) { return std::string(info.param.name); });

// An answer that comes whole and cannot be decoded: the server would answer a retry the same, so
// the player is told that the answer could not be read (not that the connection was lost), with
// no Retry; nothing stays pending, the game answers touches, and the command can be sent anew.
class UndecodableAnswer : public GameFaultGatewayTest, public ::testing::WithParamInterface<FaultCase> {};

TEST_P(UndecodableAnswer, ToldAsUnreadableWithoutARetry) {
    const FaultCase& c = GetParam();
    for (const char* method : kRoads) {
        SCOPED_TRACE(method);
        const std::string id = sendSpoilt(method, c.mode, c.extra, c.held);
        ASSERT_EQ(dialogs.size(), 1u) << "one dialog for the answer";
        // A sign-in changed nothing: its own words; a command's record is asked for again, and its
        // words say so.
        EXPECT_EQ(dialogs[0].text, text(method == std::string("user.login") ? 99011 : 99014));
        EXPECT_NE(dialogs[0].button, text(99007)) << "no Retry";
        EXPECT_EQ(dialogs[0].second, "");
        EXPECT_EQ(received(id), 1);
        EXPECT_EQ(replies[method], 0);
        EXPECT_TRUE(SendAndSelect::s_serviceData.empty()) << "nothing waits for a retry";
        EXPECT_FALSE(game->retryShown());
        EXPECT_FALSE(timeOutRunning());
        EXPECT_TRUE(game->touchable());
        if (dialogs[0].onButton) dialogs[0].onButton();
        // Sent anew, the command is answered (the gateway spoilt only its first request).
        send(method);
        ASSERT_TRUE(zavtest::pumpUntil([&] { return replies[method] > 0; }));
        EXPECT_EQ(dialogs.size(), 1u);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Answers, UndecodableAnswer,
    ::testing::Values(FaultCase{"CorruptBody", "corrupt", "", false}, FaultCase{"EmptyBody", "empty", "", false},
                      FaultCase{"NotAPacket", "malformed", "", false},
                      FaultCase{"NestedAHundredThousandDeep", "nested", "", false},
                      FaultCase{"ZerosAfterTheBody", "trailing-zeros", "", false}),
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
    // The hung purchase reaches the gateway on its own connection, maybe after the retried two.
    ASSERT_TRUE(zavtest::pumpUntil([&] { return received(buy) >= 1; }));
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

// The gateway as scripts/run starts it: the default scenario, a folder of the test's own over it
// (the faults), and the player's state kept. Each road's command goes wrong once in one of two
// ways: refused before the server acts, or acted on and its answer lost (cut, or later than the
// client waits); the gateway restarts before the player presses Retry (or, once, stays up). The
// action is done once, as the kept record shows, and the Retry's answer is the server's success.
struct LossCase {
    const char* name;
    const char* mode;
    const char* extra;   // more control keys, each followed by a comma
    bool held;           // the client hears nothing until its time-out
    bool acts;           // the server acts before its answer is lost
    bool restart;        // the gateway restarts before the Retry
    friend void PrintTo(const LossCase& c, std::ostream* os) { *os << c.name; }
};

class KeptState : public GameFaultGatewayTest {
protected:
    KeptState() : GameFaultGatewayTest(argsIn(newFolder())), root(newFolder(false)) {}
    ~KeptState() override {
        gateway.reset();
        std::error_code ec;
        std::filesystem::remove_all(root, ec);
    }

    // A scratch folder of this test (made before the gateway starts, so before the members):
    // "faults" laid over the default scenario, "state" the players'. `make` false: the last made.
    static std::filesystem::path newFolder(bool make = true) {
        static int counter = 0;
        static std::filesystem::path made;
        if (!make) return made;
        made = std::filesystem::temp_directory_path() /
               ("zav-kept-retry-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        std::filesystem::remove_all(made);
        std::filesystem::create_directories(made / "faults");
        return made;
    }
    static std::vector<std::string> argsIn(const std::filesystem::path& dir) {
        return {"--scenario", zavtest::sourceDir() + "/tools/test-gateway/scenarios/default",
                "--scenario", (dir / "faults").string(), "--state", (dir / "state").string()};
    }
    // The command's default reply, failing in `mode` on its first request; or, with no mode, the
    // default reply again.
    void fail(const std::string& method, const std::string& mode, const std::string& extra) {
        const auto file = root / "faults" / (method + ".json");
        if (mode.empty()) {
            std::filesystem::remove(file);
            return;
        }
        std::ofstream(file) << R"({"$merge": true, "$requests": 1, )" + extra + R"("$mode": ")" + mode + R"("})";
    }
    // Sends `method` with `params`; its replies are counted in replies[method], the last kept.
    std::string sendWith(const std::string& method, const Value& params) {
        SendAndSelect::sendAndSelectService(
            method, platform::Json::parse(platform::Json::stringify(params)),
            [this, method](const Value& reply) {
                ++replies[method];
                last[method] = reply;
            },
            nullptr, "");
        for (const auto& [id, record] : SendAndSelect::s_serviceData)
            if (record.sendMethod == method) return id;
        ADD_FAILURE() << method << " is not pending";
        return {};
    }
    // A bet the player placed on Tannic in match 2 (the round of 8) of the 1st of March, which
    // Tannic won: its gift (600 gold) is his to claim. Kept in his state while the gateway is down.
    void keepWonBet() {
        restartGateway([this] {
            testing_net::setKeptState(root / "state", "10001", "extreme",
                                      R"({"gamble": [2, 1, ["20003", "2-01"]], "bets": [[2, 1, ["20003", "2-01"], 1772358000000]]})");
        });
    }
    // The player's record as the gateway keeps it: what a sign-in now reads.
    Value keptRecord() {
        const int before = replies["user.login"];
        sendWith("user.login", Value::newObject());
        EXPECT_TRUE(zavtest::pumpUntil([&] { return replies["user.login"] > before; }));
        return last["user.login"]["data"];
    }

    static std::string readFile(const std::filesystem::path& file) {
        std::ifstream in(file);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    // Whether the player's kept state holds an answer under `actionId`.
    bool keptAnswer(const std::string& actionId) const {
        const Value state = platform::Json::parse(readFile(root / "state" / "player-10001.json"));
        const Value answered = state["answered"];
        for (std::size_t i = 0; i < answered.length(); ++i)
            if (answered[i]["id"].toString() == actionId) return true;
        return false;
    }

    std::filesystem::path root;
    std::map<std::string, Value> last;
};

class KeptStateRetry : public KeptState, public ::testing::WithParamInterface<LossCase> {};

struct Road {
    const char* method;
    const char* params;
    // What the Retry's reply and the kept record must show, given the record before.
    void (*check)(const Value& before, const Value& reply, const Value& after);
};

const Road kKeptRoads[] = {
    {"user.login", "{}",
     [](const Value&, const Value& reply, const Value& after) {
         EXPECT_EQ(reply["data"]["uid"].toString(), "10001");
         EXPECT_EQ(after["uid"].toString(), "10001") << "one account, made once";
     }},
    {"user.pk_combat", R"({"cid": "M_1_1", "diff": 0})",
     [](const Value& before, const Value& reply, const Value& after) {
         EXPECT_EQ(reply["data"]["next_cid"].toString(), "M_1_2");
         EXPECT_GT(reply["data"]["gold"].toNumber(), before["gold"].toNumber());
         EXPECT_EQ(after["gold"].toNumber(), reply["data"]["gold"].toNumber()) << "the stage's gold once";
         EXPECT_EQ(after["exp"].toNumber(), reply["data"]["exp"].toNumber());
         EXPECT_EQ(after["records"]["combat_main"]["M_1_1"].toInt32(), 1) << "the stage fought once";
         EXPECT_EQ(after["cid"].toString(), "M_1_2");
     }},
    {"user.full_energy", "{}",
     [](const Value&, const Value& reply, const Value& after) {
         EXPECT_EQ(reply["data"]["energy_times"].toInt32(), 1);
         EXPECT_EQ(after["records"]["energy_times"].toInt32(), 1) << "one bar bought";
         EXPECT_EQ(after["attrs"]["energy_extra"].toNumber(), reply["data"]["attr_energy_extra"].toNumber());
     }},
    {"user.get_gift_msg", R"({"gk": "101"})",
     [](const Value& before, const Value& reply, const Value& after) {
         // The player's own welcome gift.
         EXPECT_EQ(reply["data"]["coin"].toNumber(), before["coin"].toNumber() + 100) << "what the player reads";
         EXPECT_EQ(after["coin"].toNumber(), before["coin"].toNumber() + 100) << "the gift's coins once";
     }},
    {"user.extreme_get_gift", R"({"type": "gamble", "key": "2|1|1|20003|2-01"})",
     [](const Value& before, const Value& reply, const Value& after) {
         EXPECT_EQ(reply["data"]["gold"].toNumber(), before["gold"].toNumber() + 600) << "what the player reads";
         EXPECT_EQ(after["gold"].toNumber(), before["gold"].toNumber() + 600) << "the bet's gold once";
     }},
};

TEST_P(KeptStateRetry, TheActionIsDoneOnceAndTheRetryReadsIt) {
    const LossCase& c = GetParam();
    Value before = Value::newObject();
    for (const Road& road : kKeptRoads) {
        const std::string method = road.method;
        SCOPED_TRACE(method);
        if (method == "user.extreme_get_gift") keepWonBet();   // a gift of his to claim
        if (method != "user.login") before = keptRecord();
        dialogs.clear();
        fail(method, c.mode, c.extra);
        const std::string id = sendWith(method, platform::Json::parse(road.params));
        ASSERT_TRUE(waitForDialog(id, c.held)) << "no dialog";
        ASSERT_EQ(dialogs.size(), 1u);
        EXPECT_EQ(replies[method], 0);
        if (method != "user.login") {
            EXPECT_EQ(keptAnswer(id), c.acts) << "done, its answer kept, before the answer was lost";
        }

        // The server goes down and comes back, the fault gone; then the player presses Retry.
        fail(method, "", "");
        const int receivedBefore = c.restart ? 0 : received(id);
        if (c.restart) restartGateway();
        dialogs[0].onButton();
        ASSERT_TRUE(zavtest::pumpUntil([&] { return replies[method] > 0; })) << "the Retry is answered";
        settle();
        EXPECT_EQ(replies[method], 1);
        EXPECT_EQ(last[method]["return_code"].toInt32(), 0);
        EXPECT_EQ(received(id), receivedBefore + 1) << "the Retry, sent once";
        EXPECT_EQ(dialogs.size(), 1u) << "nothing refused, nothing timed out";
        EXPECT_TRUE(SendAndSelect::s_serviceData.empty());
        road.check(before, last[method], keptRecord());
        replies.erase("user.login");
    }
    // The same account all along.
    const Value accounts = platform::Json::parse(readFile(root / "state" / "accounts.json"));
    EXPECT_EQ(accounts["accounts"].length(), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Losses, KeptStateRetry,
    ::testing::Values(LossCase{"RefusedByAReset", "reset", "", false, false, true},
                      LossCase{"RefusedWithNoReply", "no-reply", "", true, false, true},
                      LossCase{"ResetAfterActing", "reset-after-acting", "", false, true, true},
                      LossCase{"ResetAfterActingNoRestart", "reset-after-acting", "", false, true, false},
                      LossCase{"AnsweredTooLate", "late", "", true, true, true}),
    [](const ::testing::TestParamInfo<LossCase>& info) { return std::string(info.param.name); });

// A stage fight whose answer comes after the client's time-out, as scripts/run plays it (the
// player's state kept): the time-out closes the pop-ups, the formation that would play the answer
// with them, so whenever the answer comes (while the retry dialog is up, to the Retry, or after
// it) the player is shown what the server did: the record is asked for again and shows the
// fight's gold and the stage fought, never the numbers from before. An answer that comes while
// the dialog is up is not played under it, and the Retry then sends nothing more. The kept record
// holds the fight once.
struct LateFight {
    const char* name;
    const char* reply;         // the fault, laid over the default fight
    bool arrivesUnderDialog;   // the first answer comes while the retry dialog is up
    int receipts;              // how many times the fight reaches the gateway in all
    int lingerMs;              // real time the loop runs on at the end, for an answer still to come
    friend void PrintTo(const LateFight& c, std::ostream* os) { *os << c.name; }
};

class LateFightShown : public KeptState, public ::testing::WithParamInterface<LateFight> {};

TEST_P(LateFightShown, TheRecordShowsTheFightDoneOnce) {
    const LateFight& c = GetParam();
    using com::pelvan::game::global::GlobalData;
    using com::pelvan::game::global::GlobalLocalStore;
    // Signed in as the game signs in: the record shown is the kept one, the sign-in repeatable.
    const Value before = keptRecord();
    GlobalData::s_userData(platform::Json::parse(platform::Json::stringify(before)));
    SendAndSelect::s_uid = before["uid"].toString();
    GlobalLocalStore::s_login_SendData = Value::newObject();
    int refreshed = 0;
    GlobalData::s_mEventDispatcher->addEventListener(
        com::pelvan::game::global::ShownRefresh::REFRESH_SHOWN, engine::events::Listener([&] { ++refreshed; }));
    replies.erase("user.login");
    dialogs.clear();
    calls.clear();

    std::ofstream(root / "faults" / "user.pk_combat.json") << c.reply;
    // The formation plays the answer while it is open; the time-out's closing of the pop-ups
    // closes it.
    int played = 0, dropped = 0;
    SendAndSelect::sendAndSelectService(
        "user.pk_combat", platform::Json::parse(R"({"cid": "M_1_1", "diff": 0})"),
        [&](const Value&) {
            const bool open = std::find(calls.begin(), calls.end(), "closePopAll") == calls.end();
            ++(open ? played : dropped);
        },
        nullptr, "");
    const std::string id = SendAndSelect::s_serviceData.at(0).first;
    ASSERT_TRUE(waitForDialog(id, true)) << "the time-out's dialog";
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_NE(std::find(calls.begin(), calls.end(), "closePopAll"), calls.end()) << "the pop-ups closed";

    if (c.arrivesUnderDialog) {
        ASSERT_TRUE(zavtest::pumpUntil([] { return SendAndSelect::heldAnswers() == 1; })) << "the late answer";
        for (int i = 0; i < 10; ++i) platform::MainLoop::step(nullptr);
        EXPECT_EQ(played + dropped, 0) << "nothing played under the dialog";
        EXPECT_EQ(refreshed, 0);
        EXPECT_EQ(GlobalData::s_userData()["gold"].toNumber(), before["gold"].toNumber());
    }
    dialogs[0].onButton();   // Retry
    ASSERT_TRUE(zavtest::pumpUntil([&] { return refreshed > 0; })) << "the record asked for again";
    settle();
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(c.lingerMs);
    while (std::chrono::steady_clock::now() < until) {
        platform::net::NetConnection::waitForActivity(50);
        platform::MainLoop::step(nullptr);
    }

    const Value shown = GlobalData::s_userData();
    const Value kept = keptRecord();
    EXPECT_EQ(played, 0);
    EXPECT_EQ(dropped, 1) << "the answer went to the closed formation once";
    EXPECT_EQ(refreshed, 1);
    EXPECT_EQ(dialogs.size(), 1u) << "nothing refused, nothing timed out";
    EXPECT_EQ(received(id), c.receipts);
    EXPECT_TRUE(SendAndSelect::s_serviceData.empty());
    EXPECT_EQ(kept["records"]["combat_main"]["M_1_1"].toInt32(), 1) << "the stage fought once";
    EXPECT_GT(kept["gold"].toNumber(), before["gold"].toNumber());
    EXPECT_EQ(shown["gold"].toNumber(), kept["gold"].toNumber()) << "the fight's gold shown, once";
    EXPECT_EQ(shown["exp"].toNumber(), kept["exp"].toNumber());
    EXPECT_EQ(shown["records"]["combat_main"]["M_1_1"].toInt32(), 1) << "one fight fewer left";
    EXPECT_EQ(shown["cid"].toString(), "M_1_2");
    GlobalLocalStore::s_login_SendData = Value::null();
}

INSTANTIATE_TEST_SUITE_P(
    Answers, LateFightShown,
    ::testing::Values(
        // Done, its answer a second after the time-out: it comes while the dialog is up.
        LateFight{"LateUnderTheDialog", R"({"$merge": true, "$requests": 1, "$mode": "late", "$delay_ms": 1000})", true, 1, 0},
        // Done, its answer slower than the player: the Retry's answer is the kept one, the slow
        // first answer comes after it and is dropped.
        LateFight{"SlowerThanTheRetry", R"({"$merge": true, "$requests": 1, "$mode": "delay", "$delay_ms": 1500})", false, 2, 1500},
        // Stalled half-way before the server acted: the Retry's answer is the fight.
        LateFight{"StalledHalfWay", R"({"$merge": true, "$requests": 1, "$mode": "hang"})", false, 2, 0}),
    [](const ::testing::TestParamInfo<LateFight>& info) { return std::string(info.param.name); });

// A command the server acted on whose answer then came whole and cannot be read (its bytes
// spoilt, none at all, or half a packet), as scripts/run plays it (the player's state kept): the
// player is told the answer could not be read, and the record is asked for again, so what is
// shown afterwards is the server's record (the claim's coins, the fight's gold and the stage
// fought), never the totals from before. The reply function never runs.
struct UnreadableRoad {
    const char* method;
    const char* params;
    // What the server did, given the record before and after.
    void (*check)(const Value& before, const Value& after);
};

const UnreadableRoad kUnreadableRoads[] = {
    {"user.get_gift_msg", R"({"gk": "101"})",
     [](const Value& before, const Value& after) {
         EXPECT_EQ(after["coin"].toNumber(), before["coin"].toNumber() + 100) << "the gift's coins";
     }},
    {"user.pk_combat", R"({"cid": "M_1_1", "diff": 0})",
     [](const Value& before, const Value& after) {
         EXPECT_GT(after["gold"].toNumber(), before["gold"].toNumber()) << "the fight's gold";
         EXPECT_EQ(after["records"]["combat_main"]["M_1_1"].toInt32(), 1) << "the stage fought";
         EXPECT_EQ(after["cid"].toString(), "M_1_2");
     }},
    {"user.extreme_get_gift", R"({"type": "gamble", "key": "2|1|1|20003|2-01"})",
     [](const Value& before, const Value& after) {
         EXPECT_EQ(after["gold"].toNumber(), before["gold"].toNumber() + 600) << "the won bet's gold";
     }},
};

class UnreadableAfterActing : public KeptState, public ::testing::WithParamInterface<const char*> {
protected:
    // Signed in as the game signs in: the record shown is the kept one, the sign-in repeatable.
    Value signIn() {
        using com::pelvan::game::global::GlobalData;
        const Value before = keptRecord();
        GlobalData::s_userData(platform::Json::parse(platform::Json::stringify(before)));
        SendAndSelect::s_uid = before["uid"].toString();
        com::pelvan::game::global::GlobalLocalStore::s_login_SendData = Value::newObject();
        return before;
    }
    void TearDown() override {
        com::pelvan::game::global::GlobalLocalStore::s_login_SendData = Value::null();
        KeptState::TearDown();
    }
    // Counts the screens' refreshes.
    void countRefreshes() {
        com::pelvan::game::global::GlobalData::s_mEventDispatcher->addEventListener(
            com::pelvan::game::global::ShownRefresh::REFRESH_SHOWN, engine::events::Listener([this] { ++refreshed; }));
    }
    // The figures shown equal the kept record's.
    static void expectShown(const Value& shown, const Value& kept) {
        for (const char* total : {"coin", "gold", "exp", "lv", "cid"})
            EXPECT_EQ(platform::Json::stringify(shown[total]), platform::Json::stringify(kept[total])) << total;
        EXPECT_EQ(platform::Json::stringify(shown["records"]), platform::Json::stringify(kept["records"]));
    }
    int refreshed = 0;
};

TEST_P(UnreadableAfterActing, TheServersRecordIsShown) {
    using com::pelvan::game::global::GlobalData;
    const std::string mode = GetParam();
    countRefreshes();
    for (const UnreadableRoad& road : kUnreadableRoads) {
        const std::string method = road.method;
        SCOPED_TRACE(method);
        if (method == "user.extreme_get_gift") keepWonBet();   // a gift of his to claim
        const Value before = signIn();
        replies.erase(method);
        dialogs.clear();
        refreshed = 0;
        fail(method, mode, "");
        const std::string id = sendWith(method, platform::Json::parse(road.params));
        ASSERT_TRUE(zavtest::pumpUntil([&] { return refreshed > 0; })) << "the record asked for again";
        settle();
        fail(method, "", "");

        ASSERT_EQ(dialogs.size(), 1u);
        // Told that the record is asked for again, not that what the server did cannot be shown.
        EXPECT_EQ(dialogs[0].text, text(99014));
        EXPECT_EQ(replies[method], 0) << "no answer to play";
        EXPECT_TRUE(keptAnswer(id)) << "the server acted";
        EXPECT_EQ(received(id), 1);
        EXPECT_EQ(refreshed, 1);
        EXPECT_TRUE(SendAndSelect::s_serviceData.empty());
        const Value shown = platform::Json::parse(platform::Json::stringify(GlobalData::s_userData()));
        const Value kept = keptRecord();
        road.check(before, kept);
        expectShown(shown, kept);
    }
}

INSTANTIATE_TEST_SUITE_P(Answers, UnreadableAfterActing,
                         ::testing::Values("corrupt-after-acting", "empty-after-acting", "truncated-after-acting"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             std::string name;
                             for (const char* c = info.param; *c && *c != '-'; ++c) name += *c;
                             return name;
                         });

// The same command's answer unreadable every time: the record is asked for again once, not for
// good (the screens the refresh asks again may send the command again).
TEST_F(UnreadableAfterActing, AnAnswerUnreadableAgainIsOnlyTold) {
    countRefreshes();
    signIn();
    std::ofstream(root / "faults" / "user.get_gift_msg.json") << R"({"$merge": true, "$mode": "corrupt"})";
    for (int i = 0; i < 2; ++i) {
        sendWith("user.get_gift_msg", platform::Json::parse(R"({"gk": "101"})"));
        ASSERT_TRUE(zavtest::pumpUntil([&] { return dialogs.size() == std::size_t(i + 1); }));
        settle();
    }
    EXPECT_EQ(refreshed, 1);
    ASSERT_EQ(dialogs.size(), 2u);
    // The second time nothing is asked again: its words say only that the answer could not be read.
    EXPECT_EQ(dialogs[0].text, text(99014));
    EXPECT_EQ(dialogs[1].text, text(SendAndSelect::REPLY_UNREADABLE));
}

// A late fight whose record, asked for again, comes back unreadable itself: the player is told so
// and offered to ask again (or to go back to the title screen); asked again, the record shows the
// fight. Until then nothing is shown as a success.
TEST_F(UnreadableAfterActing, ARefreshThatCannotBeReadIsAskedAgain) {
    using com::pelvan::game::global::GlobalData;
    countRefreshes();
    const Value before = signIn();   // the gateway's first sign-in
    dialogs.clear();
    std::ofstream(root / "faults" / "user.pk_combat.json")
        << R"({"$merge": true, "$requests": 1, "$mode": "late", "$delay_ms": 1000})";
    // The refresh is the second sign-in the gateway hears.
    std::ofstream(root / "faults" / "user.login.json") << R"({"$merge": true, "$requests": [2], "$mode": "corrupt"})";
    const std::string id = sendWith("user.pk_combat", platform::Json::parse(R"({"cid": "M_1_1", "diff": 0})"));
    ASSERT_TRUE(waitForDialog(id, true)) << "the time-out's dialog";
    ASSERT_TRUE(zavtest::pumpUntil([] { return SendAndSelect::heldAnswers() == 1; })) << "the late answer";
    dialogs[0].onButton();   // Retry: the held answer is played, the record asked for again
    ASSERT_TRUE(zavtest::pumpUntil([&] { return dialogs.size() == 2; })) << "the refresh told as unreadable";
    settle();
    ASSERT_EQ(dialogs.size(), 2u);
    EXPECT_EQ(dialogs[1].text, text(99012));
    EXPECT_EQ(dialogs[1].button, text(99007));
    EXPECT_EQ(dialogs[1].second, text(99008));
    EXPECT_EQ(GlobalData::s_userData()["gold"].toNumber(), before["gold"].toNumber()) << "nothing taken yet";

    dialogs[1].onButton();   // ask again
    ASSERT_TRUE(zavtest::pumpUntil([&] { return GlobalData::s_userData()["gold"].toNumber() != before["gold"].toNumber(); }))
        << "the record asked for again is taken";
    settle();
    const Value shown = platform::Json::parse(platform::Json::stringify(GlobalData::s_userData()));
    const Value kept = keptRecord();
    EXPECT_EQ(kept["records"]["combat_main"]["M_1_1"].toInt32(), 1) << "the stage fought once";
    expectShown(shown, kept);
    EXPECT_EQ(dialogs.size(), 2u);

    // Its other way leads to the title screen.
    calls.clear();
    dialogs[1].onSecond();
    EXPECT_EQ(calls, std::vector<std::string>{"quitGame"});
}

}  // namespace
