// Leaving the application per platform and channel, the standing SDK handlers of tvdk and tv91
// (alone and as the sign-in leaves them), and the login's channel hooks: the local reminder, the
// UC role report and the edition platform's window, all against scripted SDKs.
#include "com/pelvan/game/global/GlobalPFExt.h"
#include "support/SourcePaths.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "com/pelvan/extensions/EventDispatcherExt.h"
#include "com/pelvan/extensions/UCFun.h"
#include "com/pelvan/game/GameHooks.h"
#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/global/GlobalLanguageStr.h"
#include "com/pelvan/game/global/GlobalLocalStore.h"
#include "com/pelvan/global/GlobalStaticConst.h"
#include "com/pelvan/global/MainConfig.h"
#include "platform/ExtensionRegistry.h"
#include "platform/Json.h"
#include "platform/ScriptedExtension.h"
#include "platform/Xml.h"
#include "platform/utils/ManualClock.h"
#include "platform/utils/TimerQueue.h"

namespace {

using com::pelvan::extensions::EventDispatcherExt;
using com::pelvan::game::global::GlobalPFExt;
using com::pelvan::extensions::UCFun;
using com::pelvan::game::GameHooks;
using com::pelvan::game::global::GlobalData;
using com::pelvan::game::global::GlobalLocalStore;
using com::pelvan::global::GlobalStaticConst;
using com::pelvan::global::MainConfig;
using platform::ExtensionEvent;
using platform::ExtensionRegistry;
using platform::ScriptedExtension;
using platform::Value;
using Strings = std::vector<std::string>;

// Runs the channel code against scripted SDK classes on a manual clock. The SDK calls land in
// ScriptedExtension's log, while quitting to the start and leaving the application land in steps,
// so no test really exits.
class ChannelHooksTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::utils::resetTimingForTests();
        // The manual clock goes in after the timing reset, since a reset that followed it could
        // take it out again. From here on time moves only through advance().
        platform::utils::setClock(clock);
        ScriptedExtension::clearCallLog();
        // Every step in one order: SDK calls, the way back to the start, the exit.
        GameHooks::get().quitGame = [this] { steps.push_back("quitGame"); };
        GlobalPFExt::s_exitApplication = [this](int code) { steps.push_back("exit(" + std::to_string(code) + ")"); };
    }
    // The two hooks set in SetUp capture this, so they have to be reset before the fixture is
    // destroyed. The remaining lines return the static channel, player and platform state to its
    // defaults.
    void TearDown() override {
        EventDispatcherExt::resetForTests();
        GlobalPFExt::resetForTests();
        GameHooks::resetForTests();
        MainConfig::resetForTests();
        ExtensionRegistry::resetForTests();
        UCFun::resetForTests();
        ScriptedExtension::clearCallLog();
        GlobalStaticConst::s_isIOS = false;
        GlobalStaticConst::s_isAndroid = false;
        GlobalLocalStore::s_pf_type_curr = "local";
        GlobalLocalStore::s_pf_token_curr.clear();
        GlobalLocalStore::s_pf_uid_curr.clear();
        GlobalLocalStore::s_pf_userid.clear();
        GlobalData::resetForTests();
        com::pelvan::game::global::GlobalLanguageStr::resetForTests();
        platform::utils::resetTimingForTests();
    }
    // Registers the script; the named class becomes the channel's main class on the platform.
    void channel(const std::string& code, const std::string& platformWord, const char* className, const std::string& script) {
        // An empty script registers nothing and leaves the classes registered earlier in place.
        // PlatformWindowStates relies on this when it selects its class a second time.
        if (!script.empty()) {
            ASSERT_TRUE(ScriptedExtension::registerScript(platform::Json::parse(script)));
        }
        GlobalLocalStore::s_pf_type_curr = code;
        // Any word other than these two leaves both flags false, which is how the Linux rows stand
        // for neither mobile platform.
        GlobalStaticConst::s_isAndroid = platformWord == "Android";
        GlobalStaticConst::s_isIOS = platformWord == "iOS";
        // The look-up has to follow the registration above, or the class would not be found yet. A
        // null className gives a channel whose SDK class is absent.
        MainConfig::classMainExtension = className ? ExtensionRegistry::lookUp(className) : Value::null();
    }
    // The SDK's calls and the hooks, in the order they happened.
    Strings all() const {
        // Works on a copy of the log and appends steps to it, so expected lists name the SDK calls
        // first and the hooks after them.
        Strings out = ScriptedExtension::callLog();
        out.insert(out.end(), steps.begin(), steps.end());
        return out;
    }
    // The clock is moved first and the due timers are run after it, so a scripted event with
    // afterMs 10 is delivered inside advance(10).
    void advance(double ms) {
        clock->advance(ms);
        platform::utils::runDueTimers();
    }
    // Fills in just the two fields the standing handlers are tested with; the event's other fields
    // keep their defaults.
    static ExtensionEvent status(const std::string& code, const std::string& level) {
        ExtensionEvent e;
        e.code = code;
        e.level = level;
        return e;
    }
    std::shared_ptr<platform::utils::ManualClock> clock = std::make_shared<platform::utils::ManualClock>();
    Strings steps;
};

// No method is scripted, yet calls to the class are still logged. Entries carry the last part of
// the class name, so sdk::Main appears as "Main:".
const char* kSdk = R"({"classes": {"sdk::Main": {"methods": {}}}})";

TEST_F(ChannelHooksTest, OutAppPerPlatformAndChannel) {
    struct Case {
        const char* platform;
        const char* code;
        bool withClass;
        Strings expected;   // SDK calls, then the hooks
    };
    // On iOS the player goes back to the start and the application stays open. On the other
    // platforms it ends with exit(0), preceded by the channel's own exit call where the channel
    // has one and its class is present.
    const Case cases[] = {
        {"iOS", "tv91ios", true, {"quitGame"}},                       // back to login only
        {"iOS", "tvun", false, {"quitGame"}},
        {"Android", "tv91", true, {"Main:ndExit()", "exit(0)"}},
        {"Android", "qihoo", true, {"Main:callExit()", "exit(0)"}},
        {"Android", "hobad", true, {"Main:tovraskAsCloseSession()", "exit(0)"}},
        {"Android", "tvuc", true, {"exit(0)"}},                       // no exit call of its own
        {"Android", "tvun", false, {"exit(0)"}},                      // no extension: at once
        {"Android", "tv91", false, {"exit(0)"}},                      // its class missing: no SDK
        {"Linux", "tvun", false, {"exit(0)"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.platform) + " " + c.code);
        // Rows share one fixture, so the classes, the call log and the steps are emptied before
        // each; otherwise a row would also show the calls of the rows before it.
        ExtensionRegistry::resetForTests();
        ScriptedExtension::clearCallLog();
        steps.clear();
        channel(c.code, c.platform, c.withClass ? "sdk::Main" : nullptr, kSdk);
        GlobalPFExt::outApp();
        EXPECT_EQ(all(), c.expected);
    }
}

TEST_F(ChannelHooksTest, OutAppWithoutAnApplicationObjectOnlyLogs) {
    // Replaces the recording function from SetUp with an empty one, so outApp has to check it
    // before calling.
    GlobalPFExt::s_exitApplication = nullptr;
    channel("tvun", "Linux", nullptr, "");
    GlobalPFExt::outApp();   // nothing to call: no crash, no way back to login
    EXPECT_TRUE(steps.empty());
}

TEST_F(ChannelHooksTest, StandingHandlers) {
    struct Case {
        // One event given directly to one of the two handlers, without a sign-in before it.
        const char* name;
        const char* code;       // channel
        bool android;
        bool tv91;              // callBack91_out, else pfFunBar
        const char* eventCode;
        const char* level;
        Strings expected;
        // Whether EventDispatcherExt::s_callBack still holds a handler afterwards. Only the
        // accepted tvdk log-out releases it.
        bool forwarderKept;
        // Whether token and uid survive. Only the tv91 switch away, level -50, clears them; the
        // tvdk log-out leaves both.
        bool credentialsKept;
    };
    // Each handler acts only when platform, event code and level fit, and pfFunBar checks the
    // channel as well. The rows below change one of these at a time: for example DKLogoutCode with
    // 1011 returns to the start, while 1012 or the code LoginCode has no effect.
    const Case cases[] = {
        {"dk log-out", "tvdk", true, false, "DKLogoutCode", "1011", {"quitGame"}, false, true},
        {"dk 1012", "tvdk", true, false, "DKLogoutCode", "1012", {}, true, true},
        {"dk other code", "tvdk", true, false, "LoginCode", "1011", {}, true, true},
        {"dk on another channel", "tv91", true, false, "DKLogoutCode", "1011", {}, true, true},
        {"dk off Android", "tvdk", false, false, "DKLogoutCode", "1011", {}, true, true},
        {"91 sign in again", "tv91", true, true, "NdSetOnSwitchAccountListenerFunction", "-12", {"Main:ndLogin()"}, true, true},
        {"91 switched away", "tv91", true, true, "NdSetOnSwitchAccountListenerFunction", "-50",
         {"Main:ndToolBarHide()", "quitGame"}, true, false},
        {"91 other level", "tv91", true, true, "NdSetOnSwitchAccountListenerFunction", "0", {}, true, true},
        {"91 other code", "tv91", true, true, "NdLoginFunction", "-50", {}, true, true},
        {"91 off Android", "tv91", false, true, "NdSetOnSwitchAccountListenerFunction", "-50", {}, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ExtensionRegistry::resetForTests();
        ScriptedExtension::clearCallLog();
        steps.clear();
        channel(c.code, c.android ? "Android" : "iOS", "sdk::Main", kSdk);
        // Both values are set again for every row, because a row that clears them would leave the
        // next one nothing to keep.
        GlobalLocalStore::s_pf_token_curr = "uin-1";
        GlobalLocalStore::s_pf_uid_curr = "session-1";
        // A handler that does nothing stands in for the one a sign-in leaves, so the check below
        // can tell whether the handler released it.
        EventDispatcherExt::s_callBack = [](const ExtensionEvent&) {};
        const ExtensionEvent e = status(c.eventCode, c.level);
        if (c.tv91) GlobalPFExt::callBack91_out(e);
        else GlobalPFExt::pfFunBar(e);
        EXPECT_EQ(all(), c.expected);
        EXPECT_EQ(bool(EventDispatcherExt::s_callBack), c.forwarderKept);
        // Both credentials go before the way back to the start, or neither.
        EXPECT_EQ(GlobalLocalStore::s_pf_token_curr, c.credentialsKept ? "uin-1" : "");
        EXPECT_EQ(GlobalLocalStore::s_pf_uid_curr, c.credentialsKept ? "session-1" : "");
    }
}

TEST_F(ChannelHooksTest, TheSignInLeavesTheStandingHandlersInPlace) {
    // tvdk: after the sign-in the forwarder holds pfFunBar; the SDK's log-out returns to the start.
    channel("tvdk", "Android", "dk::Ext", R"({"classes": {"dk::Ext": {"methods": {
        "DKLogin": {"events": [{"code": "LoginCode", "level": "1021", "afterMs": 10}]},
        "DKSession": {"returns": "dk-session"}, "DKUid": {"returns": "dk-uid"},
        "DKAccountManager": {"events": [{"code": "DKLogoutCode", "level": "1011", "afterMs": 10}]}}}}})");
    // Shared by both halves of the test and not set back between them, which is why the second
    // half expects 2.
    int continued = 0;
    GlobalPFExt::extPF_login([&] { ++continued; });
    // Matches the afterMs of the scripted DKLogin event; the login answer arrives now and lets the
    // sign-in finish.
    advance(10);
    EXPECT_EQ(continued, 1);
    ASSERT_TRUE(EventDispatcherExt::s_callBack);
    // The test makes this call itself to have the scripted SDK send its log-out event. The event
    // travels through the forwarder the sign-in left, not through a direct call of pfFunBar.
    platform::asExtension(platform::asExtension(MainConfig::classMainExtension)->call("getInstance"))->call("DKAccountManager");
    advance(10);
    EXPECT_EQ(steps, Strings{"quitGame"});
    EXPECT_FALSE(EventDispatcherExt::s_callBack);

    // tv91: after the sign-in the instance listens with callBack91_out; a switch away clears the
    // credentials and returns to the start.
    ExtensionRegistry::resetForTests();
    // The first half's calls and its quitGame step are dropped, so the lists compared at the end
    // belong to tv91 alone.
    ScriptedExtension::clearCallLog();
    steps.clear();
    channel("tv91", "Android", "nd::Ext", R"({"classes": {"nd::Ext": {"methods": {
        "ndIsLogin": {"returns": false},
        "ndLogin": {"events": [{"code": "NdLoginFunction", "level": "0", "afterMs": 10}]},
        "ndGetLoginUin": {"returns": "uin-91"}, "ndGetSessionId": {"returns": "session-91"},
        "ndSwitch": {"events": [{"code": "NdSetOnSwitchAccountListenerFunction", "level": "-50", "afterMs": 10}]}}}}})");
    // The script answers ndIsLogin with false, so the channel goes on to ndLogin and waits for its
    // event. Uin and session are fetched only after that.
    GlobalPFExt::extPF_login([&] { ++continued; });
    advance(10);
    EXPECT_EQ(continued, 2);
    EXPECT_EQ(GlobalLocalStore::s_pf_token_curr, "uin-91");
    // Unlike tvdk, tv91 releases the forwarder once signed in. Later account switches reach the
    // listener on the instance, which is checked next.
    EXPECT_FALSE(EventDispatcherExt::s_callBack);
    auto instance = platform::asExtension(platform::asExtension(MainConfig::classMainExtension)->call("getInstance"));
    EXPECT_TRUE(instance->hasEventListener("status"));
    instance->call("ndSwitch");
    advance(10);
    EXPECT_EQ(steps, Strings{"quitGame"});
    EXPECT_EQ(GlobalLocalStore::s_pf_token_curr, "");
    EXPECT_EQ(GlobalLocalStore::s_pf_uid_curr, "");
    // The whole sequence in order: the question, the login, the two credentials, the switch made
    // by the test and the hidden tool bar. The getInstance calls do not appear in this log.
    EXPECT_EQ(ScriptedExtension::callLog(),
              (Strings{"Ext:ndIsLogin()", "Ext:ndLogin()", "Ext:ndGetLoginUin()", "Ext:ndGetSessionId()", "Ext:ndSwitch()",
                       "Ext:ndToolBarHide()"}));
}

// ---- The local reminder ----

const char* kNotifier = R"({"classes": {"com.tasvi.mobile.ext::TvNativeUtil": {"methods": {}}}})";

// The seconds are rounded to a whole number and anything below 30 is dropped. So 29.4 becomes 29
// and sends nothing, 29.5 becomes 30 and is sent, and 100.49 is sent as 100.
TEST_F(ChannelHooksTest, LocalNotification) {
    struct Case {
        const char* platform;
        double seconds;
        const char* text;
        Strings expected;
    };
    const Case cases[] = {
        {"iOS", 29.4, "Come back", {}},
        {"iOS", 29.5, "Come back", {"TvNativeUtil:tvCancelAllLocalNotification()", "TvNativeUtil:tvPushLocalNotification(30,Come back)"}},
        {"iOS", 86400, "Come back", {"TvNativeUtil:tvCancelAllLocalNotification()", "TvNativeUtil:tvPushLocalNotification(86400,Come back)"}},
        {"iOS", 100.49, "Come back", {"TvNativeUtil:tvCancelAllLocalNotification()", "TvNativeUtil:tvPushLocalNotification(100,Come back)"}},
        {"iOS", 3600, "", {}},                  // no text: nothing, also on iOS
        {"iOS", -5, "Come back", {}},
        {"Android", 3600, "Come back", {}},     // never off iOS
        {"Linux", 3600, "Come back", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.platform) + " " + std::to_string(c.seconds) + " '" + c.text + "'");
        ExtensionRegistry::resetForTests();
        ScriptedExtension::clearCallLog();
        channel("tvun", c.platform, nullptr, kNotifier);
        // The reminder uses this slot and not the channel's main class, which is null here. It is
        // filled after channel(), since the script has to be registered before the look-up can
        // succeed.
        MainConfig::classIOSLocalNotification = ExtensionRegistry::lookUp("com.tasvi.mobile.ext::TvNativeUtil");
        GlobalPFExt::sendIOSlocalNotification(c.seconds, c.text);
        EXPECT_EQ(ScriptedExtension::callLog(), c.expected);
    }
}

TEST_F(ChannelHooksTest, ASecondReminderReplacesTheFirstAndTheReturnReminderHasItsText) {
    channel("tvun", "iOS", nullptr, kNotifier);
    // The notification slot has not been filled yet in this test, so this call leaves the log
    // empty just like the one after the explicit null.
    GlobalPFExt::sendIOSlocalNotification(600, "Energy is full");
    // Without the notification class: nothing, and no error.
    MainConfig::classIOSLocalNotification = Value::null();
    GlobalPFExt::sendIOSlocalNotification(600, "Energy is full");
    EXPECT_TRUE(ScriptedExtension::callLog().empty());

    MainConfig::classIOSLocalNotification = ExtensionRegistry::lookUp("com.tasvi.mobile.ext::TvNativeUtil");
    // The reminder's text is taken from the language file in the source tree, so the test also
    // fails if that entry disappears from it.
    std::ifstream in(zavtest::sourceDir() + "/assets/config/language_tw.xml", std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    com::pelvan::game::global::GlobalLanguageStr::setLanguageTable(platform::XmlNode::parse(bytes.str()));
    // The text is looked up with the same function here, and the comparison with "97001" catches
    // the id coming back in place of a text.
    const std::string reminder = com::pelvan::game::global::GlobalLanguageStr::getLanguageStr(Value(97001));
    ASSERT_NE(reminder, "97001") << "the return reminder has a text";
    GlobalPFExt::sendIOSlocalNotification(600, "Energy is full");
    GlobalPFExt::sendReturnReminder();
    // Every push is preceded by a cancel of all pending notifications. That pair is what makes the
    // second reminder replace the first instead of adding to it.
    EXPECT_EQ(ScriptedExtension::callLog(),
              (Strings{"TvNativeUtil:tvCancelAllLocalNotification()", "TvNativeUtil:tvPushLocalNotification(600,Energy is full)",
                       "TvNativeUtil:tvCancelAllLocalNotification()",
                       "TvNativeUtil:tvPushLocalNotification(86400," + reminder + ")"}));
}

// ---- The role report and the platform window ----

void setPlayer() {
    // The role report and the window tests expect exactly these values in the SDK calls, so both
    // depend on them. The zone is stored twice, in the record and as the service id.
    GlobalData::s_userData(Value::newObject({{"uid", 10001}, {"name", "Aster"}, {"lv", 12}, {"zone", "1-01"}}));
    GlobalData::s_mServiceID = "1-01";
}

// Leaves the SDK's callback event class out on purpose of the facade test, which expects
// getCallbackEvent to be null with this script.
const char* kUc = R"({"classes": {
    "cn.uc.gamesdk.ext::UCGameSDK": {"methods": {}},
    "cn.uc.gamesdk.ext::Constants": {"constants": {"CALLBACKTYE_Login": "login"}},
    "cn.uc.gamesdk.ext::StatusCode": {"constants": {"SUCCESS": 0}}}})";

TEST_F(ChannelHooksTest, RoleReportGoesToTheUcSdkOnly) {
    setPlayer();
    // Puts the facade into the registry under UCFun::NAME. It has to come before channel(), which
    // looks that name up as the main class.
    UCFun::registerClass();
    channel("tvuc", "Android", UCFun::NAME, kUc);
    GlobalPFExt::setPFLog();
    ASSERT_EQ(ScriptedExtension::callLog().size(), 1u);
    const std::string entry = ScriptedExtension::callLog()[0];
    const std::string head = "UCGameSDK:submitExtendData(loginGameRole,";
    // rfind with position 0 matches only at the very start, so this is a prefix test. It also
    // protects the substr below from cutting an entry of another form.
    ASSERT_EQ(entry.rfind(head, 0), 0u) << entry;
    // Cuts the JSON argument out of the logged call: everything after the head, less one character
    // for the closing bracket. The fields are compared after parsing, so their order in the text
    // does not matter.
    const Value role = platform::Json::parse(entry.substr(head.size(), entry.size() - head.size() - 1));
    EXPECT_EQ(role["roleId"].toNumber(), 10001);
    EXPECT_EQ(role["roleName"].toString(), "Aster");
    EXPECT_EQ(role["roleLevel"].toNumber(), 12);
    EXPECT_EQ(role["zoneId"].toString(), "1-01");

    // A second login reports again; other channels and a missing class report nothing.
    GlobalPFExt::setPFLog();
    EXPECT_EQ(ScriptedExtension::callLog().size(), 2u);
    // The facade is still the main class here, so the silence comes from the channel code alone.
    // The null class further down tests the opposite case, the right channel without its SDK.
    for (const char* code : {"tvun", "tv91"}) {
        ScriptedExtension::clearCallLog();
        GlobalLocalStore::s_pf_type_curr = code;
        GlobalPFExt::setPFLog();
        EXPECT_TRUE(ScriptedExtension::callLog().empty()) << code;
    }
    GlobalLocalStore::s_pf_type_curr = "tvuc";
    MainConfig::classMainExtension = Value::null();
    GlobalPFExt::setPFLog();
    EXPECT_TRUE(ScriptedExtension::callLog().empty());
}

TEST_F(ChannelHooksTest, PlatformWindowStates) {
    struct Case {
        const char* code;
        const char* platform;
        int state;
        Strings expected;
    };
    // For vqmad the state selects the call: 0 destroys the float view before creating it, 1
    // resumes, 2 pauses, 3 destroys, and 4 or -1 do nothing. For vqmios states 0 and 3 give the
    // same call. The other channels have no window.
    const Case cases[] = {
        {"vqmad", "Android", 0,
         {"Tovr:tovrOnDestroyFloatView()", "Tovr:tovrCreateFloatView(vqm-user,player,1-01,10001,Aster,12,,,1)"}},
        {"vqmad", "Android", 1, {"Tovr:tovrOnResumeFloatView()"}},
        {"vqmad", "Android", 2, {"Tovr:tovrOnPauseFloatView()"}},
        {"vqmad", "Android", 3, {"Tovr:tovrOnDestroyFloatView()"}},
        {"vqmad", "Android", 4, {}},
        {"vqmad", "Android", -1, {}},
        {"vqmios", "iOS", 0, {"Tovr:tovrPlatform_Show(1-01,Aster,10001,)"}},
        {"vqmios", "iOS", 3, {"Tovr:tovrPlatform_Show(1-01,Aster,10001,)"}},
        {"tvun", "iOS", 0, {}},
        {"tvuc", "Android", 1, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.code) + " " + std::to_string(c.state));
        ExtensionRegistry::resetForTests();
        ScriptedExtension::clearCallLog();
        // Player and user id are set in every pass because their values appear as arguments in the
        // expected calls.
        setPlayer();
        GlobalLocalStore::s_pf_userid = "vqm-user";
        channel(c.code, c.platform, "tovr::Tovr", R"({"classes": {"tovr::Tovr": {"methods": {}}}})");
        GlobalPFExt::showPfWindow(c.state);
        EXPECT_EQ(ScriptedExtension::callLog(), c.expected);
    }
    // A player record without a level: null in its place; without the class: nothing.
    ScriptedExtension::clearCallLog();
    // The empty script keeps tovr::Tovr from the last row registered, so only channel, platform
    // and main class change here.
    channel("vqmad", "Android", "tovr::Tovr", "");
    // This record has no zone either, yet the call still shows 1-01: that value comes from
    // s_mServiceID, which setPlayer set in the loop.
    GlobalData::s_userData(Value::newObject({{"uid", 7}, {"name", "Bo"}}));
    GlobalPFExt::showPfWindow(0);
    EXPECT_EQ(ScriptedExtension::callLog(),
              (Strings{"Tovr:tovrOnDestroyFloatView()", "Tovr:tovrCreateFloatView(vqm-user,player,1-01,7,Bo,null,,,1)"}));
    ScriptedExtension::clearCallLog();
    MainConfig::classMainExtension = Value::null();
    GlobalPFExt::showPfWindow(0);
    EXPECT_TRUE(ScriptedExtension::callLog().empty());
}

// ---- The UC facade ----

TEST_F(ChannelHooksTest, UcFacadeFindsItsClassesOnceAndMakesOneSdkObject) {
    // Registers the facade only. The SDK classes it looks for are still absent, so the next two
    // checks see null for the class and undefined for the object.
    UCFun::registerClass();
    // Before the SDK is there: no classes, no object; the slots are looked up again later.
    EXPECT_TRUE(UCFun::getUCGameSDK().isNull());
    EXPECT_TRUE(UCFun::getInstance().isUndefined());
    // The failed look-ups above must not have been remembered: after this registration the same
    // facade has to find its classes.
    ASSERT_TRUE(ScriptedExtension::registerScript(platform::Json::parse(kUc)));
    const Value first = UCFun::getInstance();
    const Value second = UCFun::getInstance();
    ASSERT_TRUE(platform::asExtension(first));
    // Compares identity and not content, so a second object with equal fields would fail.
    EXPECT_TRUE(first.identical(second));
    EXPECT_EQ(ScriptedExtension::callLog(), Strings{"UCGameSDK:new()"}) << "the constructor runs once";
    const int lookUps = ExtensionRegistry::lookUpCount();
    EXPECT_TRUE(UCFun::getConstants().identical(UCFun::getConstants()));
    EXPECT_TRUE(UCFun::getStatusCode().identical(ExtensionRegistry::lookUp(UCFun::STATUS_CODE)));
    // The three are one for getConstants, whose second call uses the stored class, one for
    // getStatusCode, and one for the test's own look-up of STATUS_CODE.
    EXPECT_EQ(ExtensionRegistry::lookUpCount(), lookUps + 3) << "each class is looked up once";
    EXPECT_TRUE(UCFun::getCallbackEvent().isNull());   // not in this SDK's script

    // Through the facade's class, as the channel code reaches it.
    auto facade = platform::asExtension(ExtensionRegistry::lookUp(UCFun::NAME));
    ASSERT_TRUE(facade);
    EXPECT_TRUE(facade->call("getInstance").identical(first));
    EXPECT_TRUE(facade->call("getConstants").identical(UCFun::getConstants()));
    // An unknown name gives undefined and no error.
    EXPECT_TRUE(facade->call("notAStatic").isUndefined());
}

}  // namespace
