// The code-for-token exchange of qihoo (Android) and tvpp (iOS): the scripted SDK delivers a code,
// "sys.get_token" leaves with {code, pf}, the token fields are set from the reply and the
// continuation runs once; a refusal runs nothing.
#include <gtest/gtest.h>

#include <string>

#include "com/pelvan/extensions/EventDispatcherExt.h"
#include "com/pelvan/game/global/GlobalPFExt.h"
#include "com/pelvan/game/global/GlobalLocalStore.h"
#include "com/pelvan/global/GlobalStaticConst.h"
#include "com/pelvan/net/DispatcherFixture.h"
#include "platform/ExtensionRegistry.h"
#include "platform/Json.h"
#include "platform/ScriptedExtension.h"
#include "support/SourcePaths.h"

namespace {

using com::pelvan::extensions::EventDispatcherExt;
using com::pelvan::game::global::GlobalPFExt;
using com::pelvan::game::global::GlobalLocalStore;
using com::pelvan::global::GlobalStaticConst;
using platform::ExtensionRegistry;
using platform::ScriptedExtension;
using platform::Value;

// Drives the platform sign-in on a simulated clock: start() installs a scripted SDK and logs in,
// advanceMs() lets the script deliver its events, and answer() plays the server's reply to the
// captured request. The chosen platform, its type and the tokens live in statics shared by the
// whole process, so TearDown puts them back before the base fixture is torn down. Requests are
// read from the transport's call list and SDK calls from the script's log, which together show
// both sides of the exchange.
class TokenTest : public testing_net::DispatcherTest {
protected:
    void TearDown() override {
        EventDispatcherExt::resetForTests();
        ExtensionRegistry::resetForTests();
        ScriptedExtension::clearCallLog();
        GlobalStaticConst::s_isIOS = false;
        GlobalStaticConst::s_isAndroid = false;
        GlobalLocalStore::s_pf_type_curr = "local";
        GlobalLocalStore::s_pf_code_curr.clear();
        GlobalLocalStore::s_pf_token_curr.clear();
        GlobalLocalStore::s_pf_refresh_token_curr.clear();
        DispatcherTest::TearDown();
    }
    // The code names both the script file and the platform type. The script is registered before
    // lookUp() asks for its class, and the platform flags are set before the login starts. A
    // failed ASSERT here leaves this helper only, not the calling test.
    void start(const char* code, bool ios, const char* className) {
        ASSERT_TRUE(ScriptedExtension::registerScriptFile(zavtest::sourceDir() + "/tests/data/channels/" + code + ".json"));
        GlobalLocalStore::s_pf_type_curr = code;
        GlobalStaticConst::s_isIOS = ios;
        GlobalStaticConst::s_isAndroid = !ios;
        MainConfig::classMainExtension = ExtensionRegistry::lookUp(className);
        GlobalPFExt::extPF_login([this] { ++continued; });
    }
    // A count and not a flag, so that a continuation run twice would show.
    int continued = 0;
};

TEST_F(TokenTest, QihooExchangesTheCodeForItsTokens) {
    start("qihoo", false, "com.pelvan.ext.qh360.main::MainExtension");
    advanceMs(100);   // "null": the sign-in again
    EXPECT_TRUE(transport->calls.empty());
    advanceMs(100);
    ASSERT_EQ(transport->calls.size(), 1u);
    // The SDK callback is already released while the server's reply is still outstanding.
    EXPECT_FALSE(EventDispatcherExt::s_callBack);
    const Value& envelope = transport->calls[0].envelope;
    EXPECT_EQ(envelope["method"].asString(), "sys.get_token");
    EXPECT_EQ(envelope["params"]["code"].asString(), "auth-code-360");
    EXPECT_EQ(envelope["params"]["pf"].asString(), "qihoo");
    // The expected tokens are read from the same default reply that is sent, so the test holds no
    // copy of them.
    const Value reply = platform::Json::parse(testing_net::defaultReply("sys.get_token"));
    answer(0, 0, reply["data"]);
    EXPECT_EQ(continued, 1);
    EXPECT_EQ(GlobalLocalStore::s_pf_token_curr, reply["data"]["access_token"].asString());
    EXPECT_EQ(GlobalLocalStore::s_pf_refresh_token_curr, reply["data"]["refresh_token"].asString());
    EXPECT_EQ(ScriptedExtension::callLog(),
              (std::vector<std::string>{"MainExtension:callLogin()", "MainExtension:callLogin()"}));
}

TEST_F(TokenTest, TvppExchangesTheCodeAndARefusalRunsNothing) {
    // TearDown runs once, after both rounds, so whatever the first round leaves behind has to be
    // cleared by hand here.
    for (const bool refused : {false, true}) {
        SCOPED_TRACE(refused ? "refused" : "accepted");
        transport->calls.clear();
        ExtensionRegistry::resetForTests();
        ScriptedExtension::clearCallLog();
        GlobalLocalStore::s_pf_token_curr.clear();
        continued = 0;
        start("tvpp", true, "PPExt");
        advanceMs(50);
        ASSERT_EQ(transport->calls.size(), 1u);
        EXPECT_EQ(transport->calls[0].envelope["params"]["code"].asString(), "pp-code-1");
        EXPECT_EQ(transport->calls[0].envelope["params"]["pf"].asString(), "tvpp");
        if (refused) {
            // The non-zero second argument makes this a refusal; the token cleared above must stay
            // empty.
            answer(0, 1001, Value::newObject());
            EXPECT_EQ(continued, 0);
            EXPECT_EQ(GlobalLocalStore::s_pf_token_curr, "");
            EXPECT_EQ(ScriptedExtension::callLog(), std::vector<std::string>{"PPExt:showLoginView()"});
        } else {
            // The data is the token itself here, a plain string, where qihoo's reply holds an
            // object with two tokens.
            answer(0, 0, Value("pp-token-1"));
            EXPECT_EQ(continued, 1);
            EXPECT_EQ(GlobalLocalStore::s_pf_token_curr, "pp-token-1");
            // The second SDK call belongs to the accepted round; the refused one ends with the
            // login view alone.
            EXPECT_EQ(ScriptedExtension::callLog(),
                      (std::vector<std::string>{"PPExt:showLoginView()", "PPExt:getUserInfoSecurity()"}));
        }
    }
}

}  // namespace
