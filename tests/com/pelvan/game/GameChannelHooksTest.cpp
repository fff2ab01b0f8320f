// The root screen's server codes through the channel bridge that start-up installs (not fakes):
// 100000 on the UC channel goes back to login without a session id and sends the login again with
// one; 100002 on the Linux build reaches the channel sign-in, whose continuation fetches the
// configuration once.
#include "com/pelvan/game/GameFixture.h"
#include "com/pelvan/game/InstalledScreens.h"

#include "com/pelvan/extensions/EventDispatcherExt.h"
#include "com/pelvan/game/global/GlobalPFExt.h"
#include "com/pelvan/extensions/UCFun.h"
#include "com/pelvan/game/MainQZAV.h"
#include "com/pelvan/global/GlobalStaticConst.h"
#include "platform/ExtensionRegistry.h"
#include "platform/Json.h"
#include "platform/ScriptedExtension.h"

namespace {

using com::pelvan::extensions::UCFun;
using com::pelvan::game::global::GlobalLocalStore;
using com::pelvan::global::GlobalStaticConst;
using platform::ExtensionRegistry;
using platform::ScriptedExtension;
using platform::Value;
using Strings = std::vector<std::string>;

class ChannelRoadTest : public testing_game::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        ScriptedExtension::clearCallLog();
        // The bridge's own answers in place of the fixture's: start-up fills the empty slots.
        GameHooks::get().checkIsLogout = nullptr;
        GameHooks::get().extPF_login = nullptr;
        // Start-up installs the tutorial too; the fixture keeps recording the tutorial's end.
        auto skipGuide = GameHooks::get().skipGuide;
        com::pelvan::game::MainQZAV::installSubsystems();
        GameHooks::get().skipGuide = skipGuide;
    }
    void TearDown() override {
        com::pelvan::extensions::EventDispatcherExt::resetForTests();
        com::pelvan::game::global::GlobalPFExt::resetForTests();
        ExtensionRegistry::resetForTests();
        UCFun::resetForTests();
        ScriptedExtension::clearCallLog();
        GlobalStaticConst::s_isAndroid = false;
        GlobalStaticConst::s_isIOS = false;
        GlobalLocalStore::s_pf_type_curr = "local";
        GlobalLocalStore::s_pf_uid_curr.clear();
        zavtest::resetInstalledScreens();
        GameTest::TearDown();
    }
    // A request answered with the code; the hook calls it led to (busy and auto left out).
    Strings codeAnswered(int code) {
        calls.clear();
        SendServiceRPCFun::send_user_get(nullptr, Value::newObject());
        answer(lastCall(), code);
        Strings out;
        for (const auto& c : calls)
            if (c.rfind("setAuto", 0) != 0 && c.rfind("delLoading", 0) != 0 && c.rfind("setLoading", 0) != 0) out.push_back(c);
        return out;
    }
};

TEST_F(ChannelRoadTest, LoginGoneOnTheUcChannelFollowsItsSessionId) {
    struct Case {
        const char* sid;    // what the SDK answers
        Strings expected;
    };
    const Case cases[] = {{"\"\"", {"quitGame"}}, {"null", {"quitGame"}}, {"\"uc-sid-31\"", {"sendLoginService"}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sid);
        ExtensionRegistry::resetForTests();
        UCFun::resetForTests();
        UCFun::registerClass();   // the client's own facade, as start-up registers it
        ASSERT_TRUE(ScriptedExtension::registerScript(platform::Json::parse(
            std::string(R"({"classes": {"cn.uc.gamesdk.ext::UCGameSDK": {"methods": {"getSid": {"returns": )") + c.sid + "}}}}}")));
        GlobalLocalStore::s_pf_type_curr = "tvuc";
        GlobalStaticConst::s_isAndroid = true;
        MainConfig::classMainExtension = ExtensionRegistry::lookUp(UCFun::NAME);
        EXPECT_EQ(codeAnswered(100000), c.expected);
        EXPECT_EQ(GlobalLocalStore::s_pf_uid_curr, std::string(c.sid) == "\"uc-sid-31\"" ? "uc-sid-31" : "");
    }
}

TEST_F(ChannelRoadTest, LoginGoneOnLinuxGoesBackToLogin) {
    GlobalLocalStore::s_pf_type_curr = "tvun";
    EXPECT_EQ(codeAnswered(100000), Strings{"quitGame"});
    EXPECT_TRUE(ScriptedExtension::callLog().empty());
}

TEST_F(ChannelRoadTest, StaleConfigurationOnLinuxSignsInAndFetchesTheConfigurationOnce) {
    GlobalLocalStore::s_pf_type_curr = "tvun";
    const std::size_t before = transport->calls.size();
    const int lookUps = ExtensionRegistry::lookUpCount();
    EXPECT_EQ(codeAnswered(100002), Strings{"skipGuide(false)"});
    ASSERT_EQ(transport->calls.size(), before + 2);   // the request, then the configuration
    EXPECT_EQ(transport->calls.back().envelope["method"].asString(), "sys.get_config");
    EXPECT_EQ(ExtensionRegistry::lookUpCount(), lookUps) << "the Linux build looks up no class";
    stepMs(3000);
    EXPECT_EQ(transport->calls.size(), before + 2) << "the continuation ran once";
}

}  // namespace
