// The start-up against every way the configuration fetch can fail at the local test gateway: each
// failure ends in the retry dialog (or, for a login gone while loading, in the configuration
// asked for again after the loading), never in a stuck "Loading" or a loop of requests, and the
// retry completes the start-up with the sign-in stage and its background once the gateway answers
// normally. Headless, on the manual clock, with the frames counted.

#include "com/pelvan/game/StartupFixture.h"

#include <chrono>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "com/pelvan/game/Game.h"
#include "com/pelvan/game/GameHooks.h"
#include "com/pelvan/game/ScenarioReply.h"
#include "com/pelvan/game/LoadingScreen.h"
#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/global/GlobalLanguageStr.h"
#include "com/pelvan/net/SendAndSelect.h"
#include "com/pelvan/net/SendServiceRPCFun.h"
#include "engine/display/Image.h"
#include "platform/Json.h"
#include "platform/MainLoop.h"
#include "platform/net/NetConnection.h"
#include "platform/net/TestGateway.h"
#include "platform/utils/ManualClock.h"

namespace {

using com::pelvan::game::Game;
using com::pelvan::game::GameHooks;
using com::pelvan::game::global::GlobalData;
using com::pelvan::game::global::GlobalLanguageStr;
using platform::Value;

// One captured call of the popAlert hook. The button's action is kept and not run, so a test can
// look at the waiting state first and press the retry when the gateway is ready to answer.
struct Dialog {
    std::string title, text, button;
    GameHooks::Action onButton;
};

struct FailureCase {
    const char* name;
    const char* scenario;      // the gateway's answer to "sys.get_config" ("" for a closed port)
    const char* retryText;     // a part of the retry dialog's text ("" any)
    // An upper bound on the requests before the retry. It is 4 for the two codes that make the
    // client ask again by itself and 1 for the other cases.
    int maxConfigRequests;     // what the client may send before it stops
    // Found by GoogleTest through argument lookup; without it a failing case would be printed as
    // raw bytes.
    friend void PrintTo(const FailureCase& c, std::ostream* os) { *os << c.name; }
};

class GameConfigFailureGatewayTest : public zavtest::StartupFixture,
                                     public ::testing::WithParamInterface<FailureCase> {
protected:
    void SetUp() override {
        StartupFixture::SetUp();
        platform::MainLoop::resetForTests();
        // configFetchSettings() returns a reference to shared settings and one test changes them,
        // so the defaults are put back before and after each test.
        Game::configFetchSettings() = Game::ConfigFetchSettings{};
        // Set after the base SetUp so that this hook is the one in force. It captures this, and
        // TearDown therefore resets the hooks before the fixture goes away.
        GameHooks::get().popAlert = [this](const std::string& title, const std::string& text,
                                           const std::string& button, GameHooks::Action onButton) {
            dialogs.push_back({title, text, button, std::move(onButton)});
        };
    }
    void TearDown() override {
        StartupFixture::TearDown();
        GameHooks::resetForTests();
        Game::configFetchSettings() = Game::ConfigFetchSettings{};
        platform::net::NetConnection::resetForTests();
        platform::MainLoop::resetForTests();
    }
    // Has to run before startApp(), since the address is fixed for the run.
    void useServer(int port) {
        platform::net::NetSettings settings = platform::net::NetSettings::defaults();
        settings.serverAddress = "http://127.0.0.1:" + std::to_string(port);
        settings.callTimeoutMs = 3000;   // a held request fails after 3 s of the manual clock
        platform::net::NetSettings::configure(settings);
    }

    // Runs frames (4 ms of the manual clock each) until `done` holds; the frames run, or -1 after
    // maxFrames frames or a minute of real time.
    int runUntil(const std::function<bool()>& done, int maxFrames = 20000) {
        // The second limit is needed because the manual clock says nothing about real time: 20000
        // frames are 80 s on that clock, while the sockets run on the real one.
        const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        for (int frame = 0; frame < maxFrames; ++frame) {
            // Checked before the frame runs, so a condition that already holds returns 0 and moves
            // no time.
            if (done()) return frame;
            if (std::chrono::steady_clock::now() > limit) return -1;
            // The clock moves before the step, so a timer that falls due is handled in the same
            // frame. The wait between them gives the real sockets time to deliver, which the
            // manual clock cannot do.
            host->manualClock().advance(4);
            platform::net::NetConnection::waitForActivity(2);
            platform::MainLoop::step(host.get());
        }
        return -1;
    }
    Game* game() const { return GlobalData::s_mGameClassObject.get(); }
    bool signInShown() const {
        // Both the layout service and an image as background are required. The cast gives null for
        // a missing background as well as for one of another type, so a half-built stage does not
        // count.
        return game() && game()->mLayoutUIService &&
               std::dynamic_pointer_cast<engine::display::Image>(game()->mBgImg) != nullptr;
    }
    int configRequests(const testing_net::TestGateway& gateway) const {
        const Value log = platform::Json::parse(gateway.get("/__log"));
        int n = 0;
        // Adds the comparison as 0 or 1. The gateway's log is used rather than a client counter,
        // so re-sends made inside the client are counted too.
        for (std::size_t i = 0; i < log.length(); ++i) n += log[i]["envelope"]["method"].toString() == "sys.get_config";
        return n;
    }
    static std::string text(int id) { return GlobalLanguageStr::getLanguageStr(Value(id)); }

    std::vector<Dialog> dialogs;
};

TEST_P(GameConfigFailureGatewayTest, EndsInTheRetryDialogAndTheRetryCompletesTheStart) {
    const FailureCase& c = GetParam();
    testing_net::TestGateway gateway;
    const bool closedPort = !*c.scenario;
    if (closedPort) {
        useServer(9);   // nothing listens there
    } else {
        useServer(gateway.port());
        gateway.scenario("sys.get_config", c.scenario);
    }
    startApp();

    const int frames = runUntil([&] { return !dialogs.empty(); });
    // A result of -1 means that a limit ran out, which is how a stuck loading shows up here.
    ASSERT_GE(frames, 0) << "no dialog";
    for (const Dialog& d : dialogs) EXPECT_EQ(d.button, text(99007)) << "a retry, not a dead OK";
    EXPECT_NE(dialogs[0].text.find(c.retryText), std::string::npos) << dialogs[0].text;
    ASSERT_TRUE(game());
    EXPECT_FALSE(game()->configDone());
    EXPECT_FALSE(signInShown());
    // The loading finishes, but the bar keeps the configuration's share open.
    runUntil([&] { return game() && game()->loadingDone(); });
    // The result of runUntil is not looked at above, so this line is what stops the test when the
    // loading never finishes.
    ASSERT_TRUE(game() && game()->loadingDone());
    EXPECT_FALSE(game()->configDone());
    ASSERT_TRUE(game()->loadingScreen());
    // Loading alone must not fill the bar; 100 is expected at the end of the test, once the
    // configuration is there.
    EXPECT_LT(game()->loadingScreen()->percent(), 100);
    if (closedPort) return;   // the address is fixed for the run: nothing will ever answer there
    EXPECT_LE(configRequests(gateway), c.maxConfigRequests);
    EXPECT_GE(configRequests(gateway), 1);

    // The answer is changed before the button is pressed, or the retry would run into the same
    // failure.
    gateway.scenario("sys.get_config", zavtest::scenarioReply("sys.get_config"));
    // The count is taken before pressing, so a dialog opened by a retry is not pressed in the loop
    // and makes the comparison with shown fail below.
    const std::size_t shown = dialogs.size();
    for (std::size_t i = 0; i < shown; ++i) {
        ASSERT_TRUE(dialogs[i].onButton) << i;
        dialogs[i].onButton();
    }
    ASSERT_GE(runUntil([&] { return signInShown(); }), 0) << "the start-up did not complete";
    EXPECT_TRUE(game()->configDone());
    EXPECT_FALSE(GlobalData::s_mConfig.isNullish());
    EXPECT_EQ(dialogs.size(), shown) << "no dialog after the retry";
    // The loading screen may already be gone when the sign-in stage is up, and that counts as 100.
    EXPECT_EQ(game()->loadingScreen() ? game()->loadingScreen()->percent() : 100, 100);
}

// The last argument turns each case's name into the end of the test's name, so names must be
// unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Modes, GameConfigFailureGatewayTest,
    ::testing::Values(
        FailureCase{"Fault", R"({"$mode": "fault", "$fault": {"code": "Server.Error", "level": "error"}})",
                    "connection", 1},
        FailureCase{"Code5", R"({"return_code": 5, "data": {"msg": "maintenance"}})", "maintenance", 1},
        FailureCase{"LoginGone", R"({"return_code": 100000, "data": {}})", "connection", 4},
        FailureCase{"OutdatedClient", R"({"return_code": 100001, "data": {}})", "newer version", 1},
        FailureCase{"StaleConfigurationAgainAndAgain", R"({"return_code": 100002, "data": {}})", "connection", 4},
        FailureCase{"Http500", R"({"$mode": "http-500"})", "connection", 1},
        FailureCase{"CutConnection", R"({"$mode": "close"})", "connection", 1},
        FailureCase{"MalformedBody", R"({"$mode": "malformed"})", "could not be read", 1},
        FailureCase{"NoReply", R"({"$mode": "no-reply"})", "", 1},
        FailureCase{"ClosedPort", "", "connection", 1}),
    [](const ::testing::TestParamInfo<FailureCase>& info) { return std::string(info.param.name); });

TEST_F(GameConfigFailureGatewayTest, LoginGoneWhileLoadingWaitsForTheLoadingThenAsksAgain) {
    testing_net::TestGateway gateway;
    useServer(gateway.port());
    gateway.scenario("sys.get_config", R"({"return_code": 100000, "data": {}})");
    startApp();
    // The code comes back long before the art is loaded.
    ASSERT_GE(runUntil([&] {
                  return configRequests(gateway) >= 1 && com::pelvan::net::SendAndSelect::s_serviceData.empty();
              }),
              0);
    // Guards the premise: had the loading finished first, the test would not cover a code that
    // arrives during it.
    EXPECT_FALSE(game()->loadingDone());
    gateway.scenario("sys.get_config", zavtest::scenarioReply("sys.get_config"));
    const int frames = runUntil([&] { return signInShown(); });
    ASSERT_GE(frames, 0);
    // In the table above the same code ends in a dialog because it keeps coming back; here the
    // second request gets a normal answer.
    EXPECT_TRUE(dialogs.empty());
    EXPECT_EQ(configRequests(gateway), 2) << "asked again once the loading was done";
}

TEST_F(GameConfigFailureGatewayTest, StaleConfigurationResendsAreBoundedBySettings) {
    // Changed before startApp(), so that the first fetch already runs under them. One request plus
    // a limit of one re-send gives the 2 expected below.
    Game::configFetchSettings().resendLimit = 1;
    Game::configFetchSettings().resendBackoffMs = 100;
    testing_net::TestGateway gateway;
    useServer(gateway.port());
    gateway.scenario("sys.get_config", R"({"return_code": 100002, "data": {}})");
    startApp();
    ASSERT_GE(runUntil([&] { return !dialogs.empty(); }), 0);
    EXPECT_EQ(configRequests(gateway), 2) << "the first request and one re-send";
    // Nothing more is sent while the dialog waits.
    runUntil([&] { return game() && game()->loadingDone(); });
    // The condition never holds, so this simply runs 1000 frames of 4 ms, 40 times the back-off of
    // 100 ms; the -1 it returns is expected.
    runUntil([] { return false; }, 1000);   // four more seconds
    EXPECT_EQ(configRequests(gateway), 2);
}

TEST_F(GameConfigFailureGatewayTest, QuietCommandFaultShowsNoDialogAndTheNextSendGoesOut) {
    using com::pelvan::net::SendAndSelect;
    using com::pelvan::net::SendServiceRPCFun;
    testing_net::TestGateway gateway;
    useServer(gateway.port());
    // The start-up has to succeed first, so that a dialog seen later can come only from the quiet
    // command.
    gateway.scenario("sys.get_config", zavtest::scenarioReply("sys.get_config"));
    startApp();
    ASSERT_GE(runUntil([&] { return signInShown(); }), 0);
    auto radioRequests = [&] {
        const Value log = platform::Json::parse(gateway.get("/__log"));
        int n = 0;
        for (std::size_t i = 0; i < log.length(); ++i) n += log[i]["envelope"]["method"].toString() == "user.get_radio";
        return n;
    };
    gateway.scenario("user.get_radio", R"({"$mode": "close"})");
    int replies = 0;
    SendServiceRPCFun::send_user_get_radio([&](const Value&) { ++replies; }, Value::newObject());
    // 2000 frames are 8 s of the manual clock, more than the call timeout of 3 s, so a request
    // left hanging would have time to fail.
    ASSERT_GE(runUntil([&] { return radioRequests() == 1 && SendAndSelect::s_serviceData.empty(); }, 2000), 0)
        << "the quiet request stays pending";
    // Another 200 ms, so that a dialog opened slightly later would still be caught.
    runUntil([] { return false; }, 50);
    // The message is evaluated only when the check fails, so front() is not called on an empty
    // list.
    EXPECT_TRUE(dialogs.empty()) << dialogs.front().text;

    gateway.scenario("user.get_radio", R"({"data": {"list": []}})");
    SendServiceRPCFun::send_user_get_radio([&](const Value&) { ++replies; }, Value::newObject());
    // Both sends share the counter, and the wait is for exactly one reply.
    ASSERT_GE(runUntil([&] { return replies == 1; }, 2000), 0);
    EXPECT_EQ(radioRequests(), 2) << "the next send reached the gateway";
    EXPECT_TRUE(dialogs.empty());
}

}  // namespace
