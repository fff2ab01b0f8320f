// The channel sign-in against scripted SDKs: the Linux build's continuation, the forwarder, the
// "LoginSuccess" family, qihoo's level parsing, tvpp's event classes, the UC session check and the
// life of a sign-in context.
#include "com/pelvan/game/global/GlobalPFExt.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "com/pelvan/extensions/EventDispatcherExt.h"
#include "com/pelvan/game/global/GlobalLocalStore.h"
#include "com/pelvan/global/ChannelTable.h"
#include "com/pelvan/global/GlobalConfig.h"
#include "com/pelvan/global/GlobalStaticConst.h"
#include "com/pelvan/global/MainConfig.h"
#include "platform/ExtensionRegistry.h"
#include "platform/Json.h"
#include "platform/ScriptedExtension.h"
#include "platform/utils/ManualClock.h"
#include "platform/utils/TimerQueue.h"

namespace {

using com::pelvan::extensions::EventDispatcherExt;
using com::pelvan::game::global::GlobalPFExt;
using com::pelvan::game::global::GlobalLocalStore;
using com::pelvan::global::GlobalStaticConst;
using com::pelvan::global::MainConfig;
using platform::ExtensionRegistry;
using platform::ScriptedExtension;
using platform::Value;

// Runs sign-ins against SDKs described in JSON: a method's script names the events or callback
// answers it gives and after how many milliseconds. The manual clock holds those answers back
// until advance(), so a case can look at the state between the call and its answer. The channel,
// platform flags, stored account and forwarder are process-wide statics, which is why the
// tear-down puts them back by hand.
class GlobalPFExtTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::utils::resetTimingForTests();
        platform::utils::setClock(clock);
        ScriptedExtension::clearCallLog();
    }
    void TearDown() override {
        // Has to come first: it finds the SDK objects through MainConfig, which is reset below.
        releaseSdkHandlers();
        EventDispatcherExt::resetForTests();
        GlobalPFExt::resetForTests();
        MainConfig::resetForTests();
        ExtensionRegistry::resetForTests();
        ScriptedExtension::clearCallLog();
        GlobalStaticConst::s_isIOS = false;
        GlobalStaticConst::s_isAndroid = false;
        // The stored account outlives a case. s_pf_sign, the server fields and the user records
        // are not in this list; PublisherSignInsOnAndroid clears those itself.
        GlobalLocalStore::s_pf_type_curr = "local";
        GlobalLocalStore::s_pf_token_curr.clear();
        GlobalLocalStore::s_pf_uid_curr.clear();
        GlobalLocalStore::s_pf_code_curr.clear();
        GlobalLocalStore::s_pf_userid.clear();
        com::pelvan::global::GlobalConfig::ppw_timer.clear();
        platform::utils::resetTimingForTests();
    }
    // A sign-in still waiting keeps its handlers on the SDK, and they hold the SDK through their
    // context: the channel's objects let go of them at the end of a case.
    static void releaseSdkHandlers() {
        // Listeners sit on the class's instance for some channels and on the object itself for
        // hobios, so both places are cleared.
        for (const platform::Value& object : {MainConfig::classMainExtension, MainConfig::classIOS_tw_obj})
            if (auto ext = platform::asExtension(object)) {
                if (auto instance = platform::asExtension(ext->member("instance"))) instance->clearEventListeners();
                ext->clearEventListeners();
            }
    }
    // Registers the script and makes its class the channel's main class on the platform.
    void channel(const char* code, const char* platformWord, const char* className, const std::string& script) {
        // A fatal assertion leaves this helper only; the calling case runs on.
        ASSERT_TRUE(ScriptedExtension::registerScript(platform::Json::parse(script)));
        GlobalLocalStore::s_pf_type_curr = code;
        // Both flags are set from the word each time, so that changing platform leaves no old flag
        // behind; a word other than the two turns both off.
        GlobalStaticConst::s_isAndroid = std::string(platformWord) == "Android";
        GlobalStaticConst::s_isIOS = std::string(platformWord) == "iOS";
        MainConfig::classMainExtension = ExtensionRegistry::lookUp(className);
    }
    void advance(double ms) {
        clock->advance(ms);
        platform::utils::runDueTimers();
    }
    std::shared_ptr<platform::utils::ManualClock> clock = std::make_shared<platform::utils::ManualClock>();
    int continued = 0;
    GlobalPFExt::Action next = [this] { ++continued; };
};

// With neither platform flag set there is no SDK to ask: even the codes of Android channels go
// straight on, and the unchanged look-up count shows that no class was searched for.
TEST_F(GlobalPFExtTest, LinuxRunsTheContinuationAtOnce) {
    for (const char* code : {"tvun", "qihoo", "tvuc", "local"}) {
        GlobalLocalStore::s_pf_type_curr = code;
        continued = 0;
        const int lookUps = ExtensionRegistry::lookUpCount();
        GlobalPFExt::extPF_login(next);
        EXPECT_EQ(continued, 1) << code;
        EXPECT_EQ(ExtensionRegistry::lookUpCount(), lookUps);
    }
    GlobalPFExt::extPF_login(nullptr);  // nothing to run
    EXPECT_TRUE(ScriptedExtension::callLog().empty());
}

// The flag says Android but there is no class to call. The continuation runs, so the player is not
// left waiting for a sign-in that cannot start.
TEST_F(GlobalPFExtTest, AnAndroidBuildWithoutItsClassGoesOn) {
    GlobalLocalStore::s_pf_type_curr = "qihoo";
    GlobalStaticConst::s_isAndroid = true;
    MainConfig::classMainExtension = platform::Value::null();
    GlobalPFExt::extPF_login(next);
    EXPECT_EQ(continued, 1);
}

// Four channels share tvLogin() and the LoginSuccess code but store different fields. tvppw, kugou
// and sougou3 put username into the token, token into the uid and jset into ppw_timer; tvwdj puts
// token into the token, uid into the uid and nick into s_pf_userid.
TEST_F(GlobalPFExtTest, LoginSuccessFamily) {
    struct Case {
        const char* code;
        const char* token;
        const char* uid;
        const char* extra;
    };
    const Case cases[] = {{"tvppw", "name-1", "tok-1", "jset-1"}, {"kugou", "name-1", "tok-1", "jset-1"},
                          {"sougou3", "name-1", "tok-1", "jset-1"}, {"tvwdj", "tok-1", "uid-1", "nick-1"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        ExtensionRegistry::resetForTests();
        ScriptedExtension::clearCallLog();
        continued = 0;
        // A method given as a list plays one step per call: the first tvLogin() is cancelled at 10
        // ms, and the sign-in that follows succeeds at 20 ms.
        channel(c.code, "Android", "sdk::Tsdk", R"({"classes": {"sdk::Tsdk": {"methods": {"tvLogin": [
            {"events": [{"code": "LoginCancel", "level": "", "afterMs": 10}]},
            {"events": [{"code": "LoginSuccess", "afterMs": 10,
              "level": "{\"username\":\"name-1\",\"token\":\"tok-1\",\"jset\":\"jset-1\",\"uid\":\"uid-1\",\"nick\":\"nick-1\"}"}]}]}}}})");
        GlobalPFExt::extPF_login(next);
        EXPECT_TRUE(EventDispatcherExt::s_callBack);
        advance(10);  // cancelled: the sign-in again
        EXPECT_EQ(continued, 0);
        advance(10);
        EXPECT_EQ(continued, 1);
        EXPECT_EQ(GlobalLocalStore::s_pf_token_curr, c.token);
        EXPECT_EQ(GlobalLocalStore::s_pf_uid_curr, c.uid);
        EXPECT_EQ(std::string(c.code) == "tvwdj" ? GlobalLocalStore::s_pf_userid : com::pelvan::global::GlobalConfig::ppw_timer,
                  c.extra);
        // A finished sign-in lets go of the forwarder, so a late status event cannot run the
        // continuation again through it.
        EXPECT_FALSE(EventDispatcherExt::s_callBack);
        EXPECT_EQ(ScriptedExtension::callLog(), (std::vector<std::string>{"Tsdk:tvLogin()", "Tsdk:tvLogin()"}));
    }
}

// qihoo's answer is text split at "::", with JSON in the second part: in "a::null::b" that part is
// "null". An answer with a separator but no usable code shows the sign-in again, one without a
// separator is ignored, and none of these stores a code or runs the continuation.
TEST_F(GlobalPFExtTest, QihooLevels) {
    struct Case {
        const char* level;
        const char* log;   // the SDK calls after the first callLogin
        bool forwarderKept;
    };
    const Case cases[] = {
        {"no separator", "", true},                           // ignored
        {"a::null::b", "callLogin()", true},                  // the sign-in again
        {"a::{not json::b", "callLogin()", true},             // does not parse: the sign-in again
        {"a::{\"data\":{}}", "callLogin()", true},            // no code: the sign-in again
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        ExtensionRegistry::resetForTests();
        ScriptedExtension::clearCallLog();
        // stringify() quotes and escapes the level, so that the quotes in {"data":{}} survive
        // inside the script. The empty second step leaves the repeated callLogin() unanswered,
        // which ends the exchange after one round.
        const std::string script = std::string(R"({"classes": {"q::Main": {"constants": {"QH360_FUNCTION_LOGIN": "qlogin"},
            "methods": {"callLogin": [{"events": [{"code": "qlogin", "afterMs": 5, "level": )") +
                                   platform::Json::stringify(platform::Value(c.level)) + "}]}, {}]}}}}";
        channel("qihoo", "Android", "q::Main", script);
        GlobalPFExt::extPF_login(next);
        advance(5);
        std::string log;
        for (std::size_t i = 1; i < ScriptedExtension::callLog().size(); ++i)
            log += ScriptedExtension::callLog()[i].substr(ScriptedExtension::callLog()[i].find(':') + 1);
        EXPECT_EQ(log, c.log);
        EXPECT_EQ(bool(EventDispatcherExt::s_callBack), c.forwarderKept);
        EXPECT_EQ(continued, 0);
        EXPECT_EQ(GlobalLocalStore::s_pf_code_curr, "");
    }
}

// tvpp's event types are constants of its event classes. Without them no answer could be heard, so
// the sign-in page is not shown, the continuation does not run and stderr names the class.
TEST_F(GlobalPFExtTest, TvppWithoutItsEventClassesCannotStart) {
    channel("tvpp", "iOS", "pp::PPExt", R"({"classes": {"pp::PPExt": {}}})");
    testing::internal::CaptureStderr();
    GlobalPFExt::extPF_login(next);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("no event class ppEvents::PPLoginEvent"), std::string::npos);
    EXPECT_EQ(continued, 0);
    EXPECT_TRUE(ScriptedExtension::callLog().empty());
}

TEST_F(GlobalPFExtTest, TvppClosingThePageShowsTheSignInAgain) {
    // The first page closes after 5 ms; the second step is empty, so the page shown again stays
    // open and the calls stop at two. The constants tie each event class to the type the script
    // raises.
    channel("tvpp", "iOS", "pp::PPExt", R"({"classes": {
        "pp::PPExt": {"methods": {"showLoginView": [{"events": [{"type": "pp_close", "afterMs": 5}]}, {}]}},
        "ppEvents::PPLoginEvent": {"constants": {"PP_LOGIN_EVENT": "pp_login"}},
        "ppEvents::PPClosePageViewEvent": {"constants": {"PP_CLOSEPAGEVIEW_EVENT": "pp_close"}},
        "ppEvents::PPCloseWebViewEvent": {"constants": {"PP_CLOSEWEBVIEW_EVENT": "pp_web"}},
        "ppEvents::PPLogOffEvent": {"constants": {"PP_LOGOFF_EVENT": "pp_off"}}}})");
    GlobalPFExt::extPF_login(next);
    advance(5);
    EXPECT_EQ(ScriptedExtension::callLog(), (std::vector<std::string>{"PPExt:showLoginView()", "PPExt:showLoginView()"}));
    EXPECT_EQ(continued, 0);
}

// Despite the name, true means that a session holds: channel tvuc, its class present and a
// non-empty getSid(). tvuc with its class writes the answer to the uid even when it is empty, so
// "before" becomes ""; in the other rows the uid is left alone.
TEST_F(GlobalPFExtTest, UcSessionCheck) {
    struct Case {
        const char* code;
        bool withClass;
        const char* sid;   // the SDK's answer (null: nothing)
        bool holds;
        const char* uidAfter;
    };
    const Case cases[] = {{"tvuc", true, "sid-7", true, "sid-7"}, {"tvuc", true, "", false, ""},
                          {"tvuc", true, nullptr, false, ""},     {"tvuc", false, "sid-7", false, "before"},
                          {"qihoo", true, "sid-7", false, "before"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.code) + " " + (c.sid ? c.sid : "none"));
        ExtensionRegistry::resetForTests();
        const std::string sid = c.sid ? platform::Json::stringify(platform::Value(c.sid)) : "null";
        channel(c.code, "Android", "uc::UCFun", R"({"classes": {"uc::UCFun": {"methods": {"getSid": {"returns": )" + sid + "}}}}}");
        if (!c.withClass) MainConfig::classMainExtension = platform::Value::null();
        GlobalLocalStore::s_pf_uid_curr = "before";
        EXPECT_EQ(GlobalPFExt::check_isLogout(), c.holds);
        EXPECT_EQ(GlobalLocalStore::s_pf_uid_curr, c.uidAfter);
    }
}

// Follows a sign-in context through a token captured by its continuation: the weak pointer expires
// when the last copy of that continuation goes, which shows whether something still holds the
// context.
TEST_F(GlobalPFExtTest, TheContextLivesWithItsHandlersOnly) {
    // An empty script never answers, so the first sign-in is still pending when the second one
    // starts.
    channel("tvppw", "Android", "sdk::Tsdk", R"({"classes": {"sdk::Tsdk": {"methods": {"tvLogin": {}}}}})");
    auto token = std::make_shared<int>(0);
    std::weak_ptr<int> alive = token;
    GlobalPFExt::extPF_login([token] { ++*token; });
    token.reset();
    EXPECT_FALSE(alive.expired());   // the forwarder's handler holds the context
    // A later sign-in takes the forwarder: the first context goes.
    GlobalPFExt::extPF_login(next);
    EXPECT_TRUE(alive.expired());
    // The answer reaches the latest call's continuation.
    EventDispatcherExt::callBack(platform::ExtensionEvent{"status", "LoginSuccess", R"({"username":"n","token":"t"})", {}, {}});
    EXPECT_EQ(continued, 1);
}

// The answers of the status-event channels, sent on the SDK instance after the sign-in started.
TEST_F(GlobalPFExtTest, StatusAnswersPerChannel) {
    // One event as the SDK raises it. The tvuc rows fill fields and data, the others code and
    // level.
    struct Answer {
        const char* code;
        const char* level;
        const char* fields;   // JSON of further fields, or ""
        const char* data;
    };
    struct Case {
        const char* name;
        const char* channel;
        std::vector<Answer> answers;
        int continued;
        const char* token;
        const char* uid;
        std::vector<std::string> log;
        // Checked because a handler left in place answers again: tvjf keeps its own and so runs
        // the continuation twice for two answers, while tvxm's is gone after one.
        bool forwarderAfter;
    };
    // The data text that sets a cancelled sign-in apart from a closed one, both with code -600:
    // with this text login() is called again, with "closed" the continuation runs.
    const char* UC = "\u53d6\u6d88\u767b\u5f55";
    // tvxm splits its level at "*" and takes the third and fourth parts: "a*b*tok*sid" gives tok
    // and sid, while "a*b" leaves both empty and still goes on. For tv91 level "3" asks for
    // ndLogin() again and "0" reads uin and session. A tvuc success stores the sid but does not
    // run the continuation by itself; -600 with "closed" does that, though not after a log-out
    // event, where login() is shown again and the later close only releases the forwarder.
    const std::vector<Case> cases = {
        {"tvdk 1021", "tvdk", {{"LoginCode", "1021", "", ""}}, 1, "dk-uid", "dk-session",
         {"Sdk:DKLogin()", "Sdk:DKSession()", "Sdk:DKUid()"}, true},   // the forwarder holds pfFunBar
        {"tvdk 1020", "tvdk", {{"LoginCode", "1020", "", ""}, {"Other", "", "", ""}}, 0, "", "",
         {"Sdk:DKLogin()", "Sdk:DKLogin()"}, true},
        {"tvxm parts", "tvxm", {{"XiaomiLogin", "a*b*tok*sid", "", ""}}, 1, "tok", "sid", {"Sdk:XiaomiLogIn(0)"}, false},
        {"tvxm short", "tvxm", {{"XiaomiLogin", "a*b", "", ""}}, 1, "", "", {"Sdk:XiaomiLogIn(0)"}, false},
        {"tvaz number", "tvaz", {{"AZCallback", R"({"code":200,"uid":"u","sid":"s"})", "", ""}}, 1, "u", "s",
         {"Sdk:AZLogin(true)"}, false},
        {"tvaz 201", "tvaz", {{"AZCallback", R"({"code":"201"})", "", ""}}, 0, "", "", {"Sdk:AZLogin(true)"}, true},
        {"tvaz other", "tvaz", {{"AZClosed", "", "", ""}}, 0, "", "", {"Sdk:AZLogin(true)", "Sdk:AZLogin(true)"}, true},
        {"tvbd", "tvbd", {{"Cancel", "", "", ""}, {"LogssinOk", "bd-sid", "", ""}}, 1, "", "bd-sid",
         {"Sdk:BFBCommonLogin(true,false)", "Sdk:BFBCommonLogin(true,false)"}, false},
        {"tvjf twice", "tvjf", {{"GFanLogin", R"({"token":"t","uid":"u"})", "", ""}, {"GFanLogin", R"({"token":"t","uid":"u"})", "", ""}},
         2, "u", "t", {"Sdk:GFanLogin()"}, true},
        {"tv91", "tv91", {{"NdLoginFunction", "3", "", ""}, {"NdLoginFunction", "0", "", ""}}, 1, "uin", "nd-session",
         {"Sdk:ndIsLogin()", "Sdk:ndLogin()", "Sdk:ndLogin()", "Sdk:ndGetLoginUin()", "Sdk:ndGetSessionId()"}, false},
        {"tvuc success", "tvuc", {{"", "", R"({"callbackType":"login","code":1})", ""}}, 0, "", "uc-sid",
         {"Sdk::getConstants()", "Sdk::getStatusCode()", "Sdk:login(false,,null)", "Sdk:getSid()"}, true},
        {"tvuc -600", "tvuc", {{"", "", R"({"callbackType":"login","code":-600})", "closed"}}, 1, "", "",
         {"Sdk::getConstants()", "Sdk::getStatusCode()", "Sdk:login(false,,null)"}, false},
        {"tvuc -600 cancelled", "tvuc", {{"", "", R"({"callbackType":"login","code":-600})", UC}}, 0, "", "",
         {"Sdk::getConstants()", "Sdk::getStatusCode()", "Sdk:login(false,,null)", "Sdk:login(false,,null)"}, true},
        {"tvuc after log-out", "tvuc",
         {{"", "", R"({"callbackType":"logout","code":0})", ""}, {"", "", R"({"callbackType":"login","code":-600})", "closed"}}, 0,
         "", "", {"Sdk::getConstants()", "Sdk::getStatusCode()", "Sdk:login(false,,null)", "Sdk:login(false,,null)"}, false},
    };
    // One script serves all the channels. getConstants and getStatusCode return the class itself
    // through "$class", so the login, logout and success constants are read from there. DKLogin
    // and the other sign-in calls have no script: they are logged but answer nothing, and the
    // events come from the loop below.
    const std::string script = R"({"classes": {"sdk::Sdk": {
        "constants": {"CALLBACKTYE_Login": "login", "CALLBACKTYE_Logout": "logout", "SUCCESS": 1},
        "methods": {"DKSession": {"returns": "dk-session"}, "DKUid": {"returns": "dk-uid"},
                    "ndIsLogin": {"returns": false}, "ndGetLoginUin": {"returns": "uin"},
                    "ndGetSessionId": {"returns": "nd-session"}, "getSid": {"returns": "uc-sid"},
                    "getConstants": {"returns": {"$class": "sdk::Sdk"}},
                    "getStatusCode": {"returns": {"$class": "sdk::Sdk"}}}}}})";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ExtensionRegistry::resetForTests();
        ScriptedExtension::clearCallLog();
        // Rows that end with forwarderAfter true would otherwise pass their handler to the next
        // one.
        EventDispatcherExt::resetForTests();
        GlobalLocalStore::s_pf_token_curr.clear();
        GlobalLocalStore::s_pf_uid_curr.clear();
        continued = 0;
        channel(c.channel, "Android", "sdk::Sdk", script);
        auto cls = platform::asExtension(MainConfig::classMainExtension);
        GlobalPFExt::extPF_login(next);
        // Asked for after the sign-in, so the events are raised on the instance the channel
        // listens to; getInstance itself does not show in the log.
        auto instance = platform::asExtension(cls->call("getInstance"));
        for (const Answer& a : c.answers) {
            platform::ExtensionEvent event;
            event.code = a.code;
            event.level = a.level;
            event.data = platform::Value(a.data);
            if (*a.fields) event.fields = platform::Json::parse(a.fields);
            if (std::string(c.channel) == "tvuc") {
                // UC events carry their code as a field.
                event.code = platform::ToString(event.fields["code"]);
            }
            instance->dispatchEvent(event);
        }
        EXPECT_EQ(continued, c.continued);
        EXPECT_EQ(GlobalLocalStore::s_pf_token_curr, c.token);
        EXPECT_EQ(GlobalLocalStore::s_pf_uid_curr, c.uid);
        EXPECT_EQ(ScriptedExtension::callLog(), c.log);
        EXPECT_EQ(bool(EventDispatcherExt::s_callBack), c.forwarderAfter);
    }
}

// The publisher SDKs on Android: vqmad answers through the function it is handed, hobad through its
// login event, the qv channels through the user-event class; a failed answer stores nothing.
TEST_F(GlobalPFExtTest, PublisherSignInsOnAndroid) {
    // vqmad: codes 1000 and 1006 count; any other code runs nothing.
    for (const char* code : {"1000", "1006", "1001"}) {
        SCOPED_TRACE(std::string("vqmad ") + code);
        ExtensionRegistry::resetForTests();
        ScriptedExtension::clearCallLog();
        // The tear-down runs once per case, not per turn: without this, values from 1006 would
        // still be there when 1001 is checked.
        GlobalLocalStore::s_pf_sign.clear();
        GlobalLocalStore::s_pf_userid.clear();
        continued = 0;
        // callback calls the function passed as argument 0 after 10 ms with two values, the code
        // and the user as JSON text.
        channel("vqmad", "Android", "tovr::Platform", std::string(R"({"classes": {"tovr::Platform": {"methods": {
            "tovrLogin": {"callback": {"arg": 0, "afterMs": 10, "values": [")") + code +
            R"(", "{\"sign\":\"sg-1\",\"timestamp\":\"1700\",\"uid\":\"vq-7\"}"]}}}}}})");
        GlobalPFExt::extPF_login(next);
        EXPECT_EQ(ScriptedExtension::callLog(), std::vector<std::string>{"Platform:tovrLogin(<function>)"});
        EXPECT_EQ(continued, 0);
        advance(10);
        const bool counts = std::string(code) != "1001";
        EXPECT_EQ(continued, counts ? 1 : 0);
        EXPECT_EQ(GlobalLocalStore::s_pf_sign, counts ? "sg-1" : "");
        EXPECT_EQ(GlobalLocalStore::s_pf_userid, counts ? "vq-7" : "");
        EXPECT_FALSE(EventDispatcherExt::s_callBack) << "the forwarder is not touched";
    }

    // hobad: resultCode 2000 stores user and server, stops listening and refreshes the zone.
    ExtensionRegistry::resetForTests();
    ScriptedExtension::clearCallLog();
    continued = 0;
    int refreshed = 0;
    GlobalPFExt::s_serviceUpdateFun = [&] { ++refreshed; };
    // One tovraskAsLogin() gives three answers: at 10 ms a refusal (3000), at 20 ms the accepted
    // one, at 30 ms a second 2000 without user or server. The last would show as a second run of
    // the continuation if the listener were still there.
    channel("hobad", "Android", "tw::Context", R"({"classes": {
        "tw::Event": {"constants": {"LOGIN_CALLBACK": "tw_login"}},
        "tw::Context": {"methods": {"tovraskAsLogin": {"events": [
            {"type": "tw_login", "afterMs": 10, "data": "{\"resultCode\":3000}"},
            {"type": "tw_login", "afterMs": 20, "data": "{\"resultCode\":2000,\"tovraskUser\":{\"password\":\"pw-1\",\"loginId\":\"id-1\",\"sessionId\":\"ss-1\"},\"tovraskServer\":{\"serverid\":\"3\"}}"},
            {"type": "tw_login", "afterMs": 30, "data": "{\"resultCode\":2000}"}]}}}}})");
    // The event type to listen for comes from this class, so it has to be set before the sign-in.
    MainConfig::classIOS_tw_event = ExtensionRegistry::lookUp("tw::Event");
    GlobalPFExt::extPF_login(next);
    advance(10);   // refused: nothing, still listening
    EXPECT_EQ(continued, 0);
    EXPECT_EQ(GlobalLocalStore::s_pf_token_curr, "");
    advance(10);
    EXPECT_EQ(continued, 1);
    EXPECT_EQ(refreshed, 1);
    EXPECT_EQ(GlobalLocalStore::s_pf_token_curr, "id-1");
    EXPECT_EQ(GlobalLocalStore::s_pf_uid_curr, "pw-1");
    EXPECT_EQ(GlobalLocalStore::s_pf_sessionId_pay, "ss-1");
    EXPECT_EQ(GlobalLocalStore::s_pf_serverid, "3");
    advance(10);   // no longer listening: the third answer changes nothing
    EXPECT_EQ(continued, 1);
    EXPECT_EQ(GlobalLocalStore::s_pf_token_curr, "id-1");
    // The tear-down's own list does not name these, so they are emptied here.
    GlobalLocalStore::s_pf_sessionId_pay.clear();
    GlobalLocalStore::s_pf_serverid.clear();
    GlobalLocalStore::s_pf_sign.clear();
    GlobalLocalStore::s_pf_userObj = nullptr;
    GlobalLocalStore::s_pf_serverObj = nullptr;

    // qv: a status answer signs in again through the forwarder; the user event stores and goes on.
    {
        ExtensionRegistry::resetForTests();
        ScriptedExtension::clearCallLog();
        EventDispatcherExt::resetForTests();
        GlobalLocalStore::s_pf_token_curr.clear();
        GlobalLocalStore::s_pf_uid_curr.clear();
        continued = 0;
        com::pelvan::global::ChannelSettings settings = com::pelvan::global::ChannelSettings::defaults();
        // The qv event class is found by a configured name, which has to equal the one in the
        // script.
        settings.classNames["qvUserEvent"] = "qv::UserEvent";
        com::pelvan::global::ChannelSettings::configure(settings);
        // The first login() is answered with a status code at 10 ms, which the forwarder turns
        // into a second login(); that one raises the user event at 20 ms, with the values as
        // fields of the event.
        channel("qvkt", "Android", "qv::Platform", R"({"classes": {
            "qv::UserEvent": {"constants": {"UEventSuccess": "ue_success"}},
            "qv::Platform": {"methods": {"login": [
                {"events": [{"code": "loginCancel", "level": "", "afterMs": 10}]},
                {"events": [{"type": "ue_success", "afterMs": 10, "fields": {"loginkey": "lk-1", "uid": "qv-1"}}]}]}}}})");
        GlobalPFExt::extPF_login(next);
        advance(10);
        advance(10);
        com::pelvan::global::ChannelSettings::resetForTests();
        EXPECT_EQ(continued, 1);
        EXPECT_EQ(GlobalLocalStore::s_pf_uid_curr, "lk-1");
        EXPECT_EQ(GlobalLocalStore::s_pf_token_curr, "qv-1");
        EXPECT_EQ(ScriptedExtension::callLog(), (std::vector<std::string>{"Platform::login()", "Platform::login()"}));
        EXPECT_TRUE(EventDispatcherExt::s_callBack) << "the forwarder keeps the qv handler";
    }
    GlobalLocalStore::s_pf_timestamp.clear();
    GlobalLocalStore::s_pf_sign.clear();
}

// The edition SDKs on iOS: a sign-in counts only with the values it stores, and the debug log
// names the event kind, never its payload.
TEST_F(GlobalPFExtTest, EditionSignInsNeedTheirValues) {
    struct Case {
        const char* channel;
        const char* payload;   // tovrSDKInfo (vqmios, pzios) or data (hobios)
        int continued;
        const char* token;
        const char* uid;
        const char* retry;     // the call that shows the sign-in again, or ""
    };
    // What is required differs: vqmios refuses an empty userid and text that is not JSON, pzios a
    // record with neither sign nor timestamp, hobios an empty password. An accepted pzios puts
    // userid into the token and timestamp into the uid, hobios userid and password; vqmios leaves
    // both untouched and still goes on.
    const Case cases[] = {
        {"vqmios", R"({"userid":"v1","sign":"s1","timestamp":"99","code":"0","message":"ok"})", 1, "", "", ""},
        {"vqmios", R"({"userid":"","sign":"s1"})", 0, "", "", "TovrSDKExtension:tovrLogin()"},
        {"vqmios", "not json", 0, "", "", "TovrSDKExtension:tovrLogin()"},
        {"pzios", R"({"userid":"p1","sign":"s2","timestamp":"77"})", 1, "p1", "77", ""},
        {"pzios", R"({"userid":"p1"})", 0, "", "", "TovrSDKExtension:tovrLogin()"},
        {"hobios", R"({"userid":"h1","password":"pw","servers":{"serverid":"zav3"}})", 1, "h1", "pw", ""},
        {"hobios", R"({"userid":"h1","password":""})", 0, "", "", "TovrExContext:login()"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.channel) + " " + c.payload);
        // A refused row keeps its listener, so the handlers are released while MainConfig still
        // points to the objects of that row.
        releaseSdkHandlers();
        ExtensionRegistry::resetForTests();
        ScriptedExtension::clearCallLog();
        GlobalLocalStore::s_pf_token_curr.clear();
        GlobalLocalStore::s_pf_uid_curr.clear();
        continued = 0;
        const bool hob = std::string(c.channel) == "hobios";
        const char* mainName = hob ? "k::TovrExContext" : "t::TovrSDKExtension";
        // One event class carries both constants: t::Event gives login_info for vqmios and pzios
        // and tw_login for hobios, so the three settings below can share it.
        channel(c.channel, "iOS", mainName, R"({"classes": {"t::TovrSDKExtension": {}, "k::TovrExContext": {},
            "t::Event": {"constants": {"TOVRSDK_LOGIN_INFO": "login_info", "LOGIN_CALLBACK": "tw_login"}}}})");
        MainConfig::classIOS_vqm_evt = ExtensionRegistry::lookUp("t::Event");
        MainConfig::classIOS_pz_event = ExtensionRegistry::lookUp("t::Event");
        MainConfig::classIOS_tw_event = ExtensionRegistry::lookUp("t::Event");
        auto cls = platform::asExtension(MainConfig::classMainExtension);
        // hobios listens on an object built from the class, not on the class's instance member, so
        // one is constructed here as classIOS_tw_obj.
        MainConfig::classIOS_tw_obj = platform::Value(std::static_pointer_cast<platform::Object>(cls->construct()));
        int updates = 0;
        GlobalPFExt::s_serviceUpdateFun = [&] { ++updates; };
        GlobalPFExt::extPF_login(next);
        auto sdk = platform::asExtension(hob ? MainConfig::classIOS_tw_obj : cls->member("instance"));
        platform::ExtensionEvent event;
        event.type = hob ? "tw_login" : "login_info";
        if (hob) event.data = Value(c.payload);
        else event.fields = Value::newObject({{"tovrSDKInfo", Value(c.payload)}});
        sdk->dispatchEvent(event);
        EXPECT_EQ(continued, c.continued);
        EXPECT_EQ(GlobalLocalStore::s_pf_token_curr, c.token);
        EXPECT_EQ(GlobalLocalStore::s_pf_uid_curr, c.uid);
        // A refused sign-in goes on listening, since the page shown again needs an answer; an
        // accepted one stops.
        EXPECT_EQ(sdk->hasEventListener(event.type), c.continued == 0);
        EXPECT_EQ(updates, hob && c.continued ? 1 : 0);
        const auto& log = ScriptedExtension::callLog();
        if (*c.retry) {
            EXPECT_EQ(log.back(), c.retry);
        }
        for (const std::string& line : log) {
            EXPECT_EQ(line.find("s1"), std::string::npos) << line;   // no credential in any call
            EXPECT_EQ(line.find("pw"), std::string::npos) << line;
        }
    }
}

// An SDK that reports a live session is not asked to sign in: the continuation runs at once and
// the stored token stays as it was.
TEST_F(GlobalPFExtTest, Tv91iosAlreadySignedInAndTvkyOneListener) {
    channel("tv91ios", "iOS", "n::Nd", R"({"classes": {"n::Nd": {"methods": {"isLogined": {"returns": true}}}}})");
    GlobalLocalStore::s_pf_token_curr = "kept";
    GlobalPFExt::extPF_login(next);
    EXPECT_EQ(continued, 1);
    EXPECT_EQ(GlobalLocalStore::s_pf_token_curr, "kept");
    EXPECT_EQ(ScriptedExtension::callLog(), std::vector<std::string>{"Nd:isLogined()"});

    ExtensionRegistry::resetForTests();
    ScriptedExtension::clearCallLog();
    continued = 0;
    // The first two calls stay unanswered, so only the page shown after the close event hands over
    // a token.
    channel("tvky", "iOS", "k::Ky", R"({"classes": {"k::Ky": {"methods": {"showLoginView": [{}, {},
        {"callback": {"arg": 0, "values": ["ky-token"], "afterMs": 5}}]}}}})");
    GlobalPFExt::extPF_login(next);
    GlobalPFExt::extPF_login(next);
    auto instance = platform::asExtension(platform::asExtension(MainConfig::classMainExtension)->call("getInstance"));
    instance->dispatchEvent(platform::ExtensionEvent{"status", "userCloseView", "", {}, {}});
    // A listener per sign-in would answer the close twice and make four calls.
    EXPECT_EQ(ScriptedExtension::callLog().size(), 3u);   // two sign-ins, one shown again
    advance(5);
    EXPECT_EQ(continued, 1);
    EXPECT_EQ(GlobalLocalStore::s_pf_uid_curr, "ky-token");
    EXPECT_FALSE(instance->hasEventListener("status"));
}

}  // namespace
