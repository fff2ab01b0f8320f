// The code-for-token exchange over the real connection to the local test gateway: qihoo (Android)
// and tvpp (iOS) send "sys.get_token" with {code, pf} only, as the gateway's request log shows; the
// token fields are set from the scenario's reply and the continuation runs once; the refusal
// scenario's code runs nothing and goes to the error handling. No credential reaches the client's
// own output.
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "com/pelvan/extensions/EventDispatcherExt.h"
#include "com/pelvan/game/global/GlobalPFExt.h"
#include "com/pelvan/game/global/GlobalLocalStore.h"
#include "com/pelvan/global/GlobalStaticConst.h"
#include "com/pelvan/net/DispatcherFixture.h"
#include "com/pelvan/net/RpcStaticCall.h"
#include "platform/ExtensionRegistry.h"
#include "platform/Json.h"
#include "platform/MainLoop.h"
#include "platform/ScriptedExtension.h"
#include "platform/net/NetConnection.h"
#include "platform/net/TestGateway.h"
#include "support/PumpUntil.h"
#include "support/SourcePaths.h"

namespace {

using com::pelvan::extensions::EventDispatcherExt;
using com::pelvan::game::global::GlobalPFExt;
using com::pelvan::game::global::GlobalLocalStore;
using com::pelvan::global::GlobalStaticConst;
using platform::ExtensionRegistry;
using platform::ScriptedExtension;
using platform::Value;

// Reads the file's bytes unchanged into one string. A file that cannot be opened gives an empty
// string and no error, so a caller that depends on the content has to check for that, as the
// refusal test does.
std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

const std::string kScenarios = zavtest::sourceDir() + "/tools/test-gateway/scenarios/";

class TokenGatewayTest : public testing_net::DispatcherTest {
protected:
    // The loop and the connection are cleared before the base set-up runs. The transport and the
    // address are set after it, so nothing the base sets up can replace them.
    void SetUp() override {
        platform::MainLoop::resetForTests();
        platform::net::NetConnection::resetForTests();
        DispatcherTest::SetUp();
        SendAndSelect::setTransport(nullptr);   // the real connection
        SendAndSelect::setConnectNet(gateway.url(), "http_api");
        // What the client already holds: none of it goes out with the exchange.
        GlobalLocalStore::s_pf_token_curr = "held-token-4471";
        // These two literals are repeated in expectOneExchange, which searches the gateway's log
        // for them. A change here has to be made there too, or the search would look for values
        // nobody holds.
        GlobalLocalStore::s_pf_uid_curr = "held-session-9925";
    }
    // Nearly everything the tests touch is static and outlives the fixture object, so each value
    // goes back to its neutral state here. Otherwise a channel, a platform flag or a token would
    // carry over into the next test.
    void TearDown() override {
        EventDispatcherExt::resetForTests();
        ExtensionRegistry::resetForTests();
        ScriptedExtension::clearCallLog();
        GlobalStaticConst::s_isIOS = false;
        GlobalStaticConst::s_isAndroid = false;
        GlobalLocalStore::s_pf_type_curr = "local";
        GlobalLocalStore::s_pf_code_curr.clear();
        GlobalLocalStore::s_pf_token_curr.clear();
        GlobalLocalStore::s_pf_uid_curr.clear();
        GlobalLocalStore::s_pf_refresh_token_curr.clear();
        com::pelvan::net::RpcStaticCall::resetForTests();
        platform::net::NetConnection::resetForTests();
        platform::MainLoop::resetForTests();
        DispatcherTest::TearDown();
    }
    // Signs in on the channel of the script, with the SDK's answers on the manual clock.
    void signIn(const char* code, bool ios, const char* className) {
        // A failed ASSERT returns from signIn only; the test body goes on to finish(), which then
        // reports the missing outcome.
        ASSERT_TRUE(ScriptedExtension::registerScriptFile(zavtest::sourceDir() + "/tests/data/channels/" + code + ".json"));
        GlobalLocalStore::s_pf_type_curr = code;
        GlobalStaticConst::s_isIOS = ios;
        GlobalStaticConst::s_isAndroid = !ios;
        MainConfig::classMainExtension = ExtensionRegistry::lookUp(className);
        // The capture opened here is closed in finish(). GoogleTest allows one stderr capture at a
        // time, so each signIn needs exactly one finish before the next signIn.
        testing::internal::CaptureStderr();
        GlobalPFExt::extPF_login([this] { ++continued; });
        // Two steps rather than one jump: an SDK call made while the first step's answers are
        // handled can schedule an answer of its own, which then comes due in the second step.
        advanceMs(100);
        advanceMs(100);
    }
    // Waits for the reply (or the error), then the client's output so far.
    std::string finish(bool refused) {
        // The exchange runs over a real connection, so the end is awaited by pumping and not by
        // moving the clock. A refusal is recognised by its error broadcast, a success by the
        // continuation.
        const bool done = zavtest::pumpUntil([&] {
            return refused ? countEvents(std::string(com::pelvan::events::NetEvent::ERROR_BROADCAST)) > 0 : continued > 0;
        });
        // The capture is closed before the outcome is checked, so it ends even when the wait ran
        // out. The returned text joins stderr with the debug text field, and expectNoneOf thereby
        // covers both outputs.
        std::string output = testing::internal::GetCapturedStderr();
        EXPECT_TRUE(done);
        return output + "\n" + DebugManager::instance().textField().htmlText();
    }
    // The one request the gateway received: the exchange with exactly {code, pf} (and the id).
    void expectOneExchange(const std::string& code, const std::string& pf) {
        const std::string logText = gateway.get("/__log");
        const Value entries = platform::Json::parse(logText);
        // This guards the access to entries[0] and also shows that the exchange was sent once,
        // without a repeat.
        ASSERT_EQ(entries.length(), 1u) << logText;
        const Value& envelope = entries[0]["envelope"];
        EXPECT_EQ(envelope["method"].toString(), "sys.get_token");
        EXPECT_EQ(envelope["params"]["code"].toString(), code);
        EXPECT_EQ(envelope["params"]["pf"].toString(), pf);
        std::set<std::string> keys;
        for (const auto& [key, value] : envelope["params"].object()->members()) keys.insert(std::string(key.view()));
        // The id is taken out before the comparison. Erasing an absent key does nothing, so the id
        // is tolerated but not required, while any other additional key fails the test.
        keys.erase("actionID");
        EXPECT_EQ(keys, (std::set<std::string>{"code", "pf"}));
        for (const char* held : {"held-token-4471", "held-session-9925"})
            EXPECT_EQ(logText.find(held), std::string::npos) << held << " went out with the exchange";
    }
    // An empty secret counts as found at position 0 and fails the check, so a scenario whose token
    // came out empty cannot pass unnoticed.
    static void expectNoneOf(const std::string& output, std::initializer_list<std::string> secrets) {
        for (const std::string& secret : secrets)
            EXPECT_EQ(output.find(secret), std::string::npos) << "the client's output shows " << secret;
    }

    testing_net::TestGateway gateway;
    int continued = 0;
};

TEST_F(TokenGatewayTest, QihooExchangesItsCodeForTheScenariosTokens) {
    const std::string scenario = readFile(kScenarios + "default/sys.get_token.json");
    gateway.scenario("sys.get_token", scenario);
    // The expected tokens are read from the same scenario text the gateway serves, so the scenario
    // file can change its values without a change here.
    const Value reply = platform::Json::parse(scenario)["data"];
    signIn("qihoo", false, "com.pelvan.ext.qh360.main::MainExtension");
    const std::string output = finish(false);
    EXPECT_EQ(continued, 1);
    EXPECT_EQ(GlobalLocalStore::s_pf_token_curr, reply["access_token"].toString());
    EXPECT_EQ(GlobalLocalStore::s_pf_refresh_token_curr, reply["refresh_token"].toString());
    EXPECT_FALSE(EventDispatcherExt::s_callBack);
    expectOneExchange("auth-code-360", "qihoo");
    expectNoneOf(output, {"auth-code-360", reply["access_token"].toString(), reply["refresh_token"].toString()});
}

TEST_F(TokenGatewayTest, TvppExchangesItsCodeForItsToken) {
    // Here the reply's data is the token itself as a plain string, while the qihoo scenario holds
    // an object with access_token and refresh_token.
    gateway.scenario("sys.get_token", R"({"data": "5f1c0e9a7d3b42c8a6e1"})");
    signIn("tvpp", true, "PPExt");
    const std::string output = finish(false);
    EXPECT_EQ(continued, 1);
    EXPECT_EQ(GlobalLocalStore::s_pf_token_curr, "5f1c0e9a7d3b42c8a6e1");
    expectOneExchange("pp-code-1", "tvpp");
    expectNoneOf(output, {"pp-code-1", "5f1c0e9a7d3b42c8a6e1"});
}

TEST_F(TokenGatewayTest, TheRefusalScenarioRunsNothing) {
    const std::string refusal = readFile(kScenarios + "token-refused/sys.get_token.json");
    ASSERT_FALSE(refusal.empty());
    for (const bool ios : {false, true}) {
        SCOPED_TRACE(ios ? "tvpp" : "qihoo");
        // Each pass has a gateway of its own, so its log holds that pass's single request and the
        // length check below stays at 1 for both channels.
        testing_net::TestGateway refusing;
        refusing.scenario("sys.get_token", refusal);
        SendAndSelect::setConnectNet(refusing.url(), "http_api");
        // finish(true) waits for an error event. Without clearing, the event of the first pass
        // would end the second pass's wait at once.
        events.clear();
        continued = 0;
        GlobalLocalStore::s_pf_token_curr = "held-token-4471";
        GlobalLocalStore::s_pf_refresh_token_curr.clear();
        ExtensionRegistry::resetForTests();
        if (ios) signIn("tvpp", true, "PPExt");
        else signIn("qihoo", false, "com.pelvan.ext.qh360.main::MainExtension");
        const std::string output = finish(true);
        EXPECT_EQ(continued, 0);
        EXPECT_EQ(GlobalLocalStore::s_pf_token_curr, "held-token-4471") << "no token from a refusal";
        EXPECT_EQ(GlobalLocalStore::s_pf_refresh_token_curr, "");
        const Value entries = platform::Json::parse(refusing.get("/__log"));
        ASSERT_EQ(entries.length(), 1u);
        EXPECT_EQ(entries[0]["envelope"]["method"].toString(), "sys.get_token");
        expectNoneOf(output, {"auth-code-360", "pp-code-1"});
    }
}

}  // namespace
