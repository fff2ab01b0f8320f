// The channel SDK's start-up per row of the Android and iOS tables: the SDK calls with the forms of
// their arguments, the forwarder, when the continuation runs and what the first answer does; the
// time limit with retry and quit; the application's invoke and exiting handlers; activation and
// the push token.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ChannelFixture.h"

namespace {

using zavtest::RecordingSdk;

// Adds nothing to the shared fixture and only gives these tests their suite name. The recording
// SDK, the log, the counter and the alert list used below come from ChannelFixture.
class ExtPFInit : public zavtest::ChannelFixture {};

using Log = std::vector<std::string>;

TEST_F(ExtPFInit, StartUpTable) {
    // One start-up. The calls made by extPF_init and those caused by the SDK's first answer are
    // listed apart, because many channels start their sign-in only when that answer comes.
    struct Row {
        const char* code;
        const char* platform;
        // The prefix of an argument gives its type: s for a string, i for a whole number, b for a
        // boolean. So tv91 has to hand over 1234 as a string, while tv91ios has to hand it over as
        // a number.
        Log calls;              // at the call
        bool forwarder;         // the forwarder holds a handler after the call
        bool continuedAtOnce;
        const char* answerCode;   // a status event sent then (null: none)
        const char* answerLevel;
        Log afterAnswer;        // the calls the answer leads to (the sign-in's first call)
        int continuedAfter;
    };
    // Three outcomes occur: the start-up continues at once, it leaves a handler in the forwarder
    // and waits, or, as with tvky and pzios, it does neither at the call. tv37w is the only row
    // whose first answer already finishes the sign-in, so its continuation runs then.
    const Row rows[] = {
        {"qihoo", "Android", {"Sdk:callInit(s:https://j.example/qihoo_notify/,s:zav-360)"}, true, false,
         "qinit", "", {"Sdk:callLogin()"}, 0},
        {"tv91", "Android",
         {"Sdk:init91SDK(s:1234,s:KEY,i:0)", "Sdk:ndSetRestartWhenSwitchAccount(b:false)",
          "Sdk:ndSetOnSwitchAccountListenerFunction()", "Sdk:ndSetScreenOrientation(i:1)"},
         true, false, "NdInitFunction", "0", {"Sdk:ndIsLogin()", "Sdk:ndLogin()"}, 0},
        {"tv91", "Android", {"Sdk:init91SDK(s:1234,s:KEY,i:0)", "Sdk:ndSetRestartWhenSwitchAccount(b:false)",
          "Sdk:ndSetOnSwitchAccountListenerFunction()", "Sdk:ndSetScreenOrientation(i:1)"},
         true, false, "NdInitFunction", "3", {"outApp"}, 0},   // a failed init leaves
        {"tvppw", "Android", {"Sdk:tvInit()", "Sdk:setUserListener()"}, true, false, "any", "0", {"Sdk:tvLogin()"}, 0},
        {"kugou", "Android", {"Sdk:tvInit()", "Sdk:setUserListener()"}, true, false, "any", "1", {}, 0},
        {"tvdk", "Android", {"Sdk:DKSdkInit(s:1234,s:KEY)", "Sdk:DKLogin()"}, true, false, nullptr, nullptr, {}, 0},
        {"tvwdj", "Android", {"Sdk:setUserListener()", "Sdk:tvInit(s:1234,s:KEY)"}, true, false, "whatever", "",
         {"Sdk:tvLogin()"}, 0},
        {"tvxm", "Android", {"Sdk:XiaomiInit(s:1234,s:KEY,null,null,null)", "Sdk:XiaomiLogIn(i:0)"}, true, false,
         nullptr, nullptr, {}, 0},
        {"tvaz", "Android", {"Sdk:AZInit(s:SECRET,s:KEY,s:AnZhi,s:zav)", "Sdk:AZLogin(b:true)"}, true, false, nullptr,
         nullptr, {}, 0},
        {"tvbd", "Android", {"Sdk:BFBInit(s:1234,s:KEY,null)"}, true, false, "x", "", {"Sdk:BFBCommonLogin(b:true,b:false)"}, 0},
        {"tvjf", "Android", {"Sdk:GFanInit()", "Sdk:GFanLogin()"}, true, false, nullptr, nullptr, {}, 0},
        {"tv37w", "Android", {"Sdk:FgwanInit(s:1234,s:KEY)", "Sdk:FgwanLogin()"}, true, false, "login_result",
         "<r><userid>u-9</userid><username>name-9</username><token>tok-9</token></r>", {}, 1},
        {"tvad", "Android", {}, false, true, nullptr, nullptr, {}, 1},   // no row of its own
        {"tv91ios", "iOS", {"Sdk:NdInitSDK(i:1234,s:KEY,i:0)", "Sdk:NdSetScreenOrientation(i:1)", "Sdk:NdSetAutoRotation(b:false)"},
         true, false, "kNdCPInitDidFinishNotification", "", {"Sdk:isLogined()", "Sdk:NdLogin(i:0)"}, 0},
        {"vqmios", "iOS", {"Sdk:tovrInit()"}, false, true, nullptr, nullptr, {}, 1},
        {"tvky", "iOS", {"Sdk:init()", "Sdk:showLoginView(f)"}, false, false, nullptr, nullptr, {}, 0},
        {"pzios", "iOS", {"Sdk:tovrInit()", "Sdk:tovrLogin()"}, false, false, nullptr, nullptr, {}, 0},
        {"tvun", "iOS", {}, false, true, nullptr, nullptr, {}, 1},   // the title screen's notice page at once
        {"qihoo", "Linux", {}, false, true, nullptr, nullptr, {}, 1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.code) + " " + row.platform);
        // Gives every row a new fixture state. The order keeps the pairs balanced: GoogleTest ran
        // SetUp before the first row and will run TearDown after the last one.
        TearDown();
        SetUp();
        log->clear();
        continued = 0;
        // Address and application name show up in the arguments of qihoo's callInit: the first is
        // joined with /qihoo_notify/, the second is passed as it is.
        MainConfig::s_SERVER_ADDRESS = "https://j.example";
        MainConfig::s_pf_app_name_curr = "zav-360";
        channel(row.code, row.platform);
        // qihoo compares the event's code with this constant of its SDK, so the constant has to
        // exist before the answer is sent. The other rows do not depend on it.
        sdk->constants["QH360_FUNCTION_INIT"] = Value("qinit");
        GlobalPFExt::extPF_init(next);
        // takeLog empties the log as it returns it, so the comparison after the answer sees only
        // the calls that the answer caused.
        EXPECT_EQ(takeLog(), row.calls);
        EXPECT_EQ(bool(EventDispatcherExt::s_callBack), row.forwarder);
        EXPECT_EQ(continued, row.continuedAtOnce ? 1 : 0);
        if (row.answerCode) {
            sdk->status(row.answerCode, row.answerLevel);
            EXPECT_EQ(takeLog(), row.afterAnswer);
            EXPECT_EQ(continued, row.continuedAfter);
        }
    }
}

TEST_F(ExtPFInit, QihooIgnoresOtherCodes) {
    channel("qihoo", "Android")->constants["QH360_FUNCTION_INIT"] = Value("qinit");
    GlobalPFExt::extPF_init(next);
    takeLog();
    // This code differs from the init constant qinit, so no login starts and the handler keeps
    // waiting for the right one.
    sdk->status("qlogin", "");
    EXPECT_TRUE(takeLog().empty());
    EXPECT_TRUE(EventDispatcherExt::s_callBack);
}

TEST_F(ExtPFInit, UcContinuesOnlyOnASuccessfulInit) {
    channel("tvuc", "Android");
    auto constants = make("Constants");
    // The channel code reads the event type, callback type and success value from these objects,
    // so the events sent below have to use the same values.
    constants->constants = {{"EVENT_TYPE_UCGameSDKCallback", Value("uc_cb")},
                            {"CALLBACKTYE_InitSDK", Value("init")}, {"CALLBACKTYE_Login", Value("login")}};
    auto codes = make("Codes");
    codes->constants = {{"SUCCESS", Value(0)}};
    sdk->returns = {{"getConstants", constants->self()}, {"getStatusCode", codes->self()}};
    GlobalPFExt::extPF_init(next);
    EXPECT_EQ(takeLog(), (Log{"Sdk:getConstants()", "Sdk:getStatusCode()", "Sdk:setLogLevel(i:0)", "Sdk:setOrientation(i:0)",
                              "Sdk:setLoginUISwitch(i:0)",
                              "Sdk:initSDK(b:false,i:0,i:11,i:22,i:33,s:serverIsPelvannet,b:true,b:false)"}));
    const Value init = Value::newObject({{"callbackType", "init"}});
    // Each of the first two events misses one condition: this one has the right type but status -2
    // instead of 0, the next has status 0 but the login type. Only the third meets both and starts
    // the login.
    sdk->send("uc_cb", "-2", "", {}, init);   // failed: the forwarder stays
    sdk->send("uc_cb", "0", "", {}, Value::newObject({{"callbackType", "login"}}));
    EXPECT_TRUE(EventDispatcherExt::s_callBack);
    EXPECT_TRUE(takeLog().empty());
    sdk->send("uc_cb", "0", "", {}, init);
    EXPECT_EQ(takeLog(), (Log{"Sdk:getConstants()", "Sdk:getStatusCode()", "Sdk:login(b:false,s:,null)"}));
}

TEST_F(ExtPFInit, Tv37wKeepsTheUserNameAndTokenNotTheUserId) {
    channel("tv37w", "Android");
    GlobalPFExt::extPF_init(next);
    sdk->status("login_result", "not xml");   // ignored: still waiting
    EXPECT_EQ(continued, 0);
    sdk->status("login_result", "<r><userid>u-9</userid><username>name-9</username><token>tok-9</token></r>");
    EXPECT_EQ(continued, 1);
    // The answer's user name goes into the token slot and its token into the uid slot. The user id
    // is read into neither, and s_pf_userid stays empty.
    EXPECT_EQ(GlobalLocalStore::s_pf_token_curr, "name-9");
    EXPECT_EQ(GlobalLocalStore::s_pf_uid_curr, "tok-9");
    EXPECT_EQ(GlobalLocalStore::s_pf_userid, "");
    EXPECT_FALSE(EventDispatcherExt::s_callBack);
}

TEST_F(ExtPFInit, TvppWaitsForItsEventClassAndPaymentResultsComeThroughInvoke) {
    channel("tvpp", "iOS");
    // The event class is registered before the start-up, because the name of the event to listen
    // for is taken from its constant.
    registerClass("ppEvents::PPVerifyingUpdatePassEvent", "PPV")->constants["PP_VERIFYINGUPDATEPASS_EVENT"] = Value("pp_verify");
    GlobalPFExt::extPF_init(next);
    EXPECT_EQ(takeLog(), (Log{"Sdk:initSDKPlatform(i:1234,s:KEY,i:10,b:true,b:true,b:true,b:true,s:\u5173\u95ed\u5145\u503c\u63d0\u793a\u8bed,b:true,b:true,b:true,b:true)"}));
    // A standard invocation with an argument hands that argument to the SDK as a payment result.
    // Without arguments, as in the next call, there is no result and the SDK is not called.
    platform::NativeApplication::dispatchInvoke({"standard", {"receipt-1"}});
    EXPECT_EQ(takeLog(), (Log{"Sdk:alixPayResult(s:receipt-1)"}));
    platform::NativeApplication::dispatchInvoke({"standard", {}});
    EXPECT_TRUE(takeLog().empty());
    sdk->send("pp_verify", "", "");
    EXPECT_FALSE(sdk->hasEventListener("pp_verify"));   // the handler went
    EXPECT_EQ(continued, 0);   // on to the sign-in, which needs its own event classes
}

TEST_F(ExtPFInit, HobiosStartsItsEditionAndContinues) {
    channel("hobios", "iOS");
    auto tw = make("Tw");
    MainConfig::classIOS_tw_obj = tw->self();
    auto events = make("TwEvent");
    // This constant names the event that the edition object listens for, which the
    // hasEventListener check below confirms.
    events->constants["BIND_CALLBACK"] = Value("bind");
    MainConfig::classIOS_tw_event = events->self();
    // The two versions differ so that the expected call also proves their order: the general one
    // first, the edition's second.
    MainConfig::VERSION_CURR = "1.2";
    MainConfig::VERSION_CURR_TW = "3.4";
    GlobalPFExt::extPF_init(next);
    EXPECT_EQ(takeLog(), (Log{"Tw:didFinishLaunchingWithAppVersion(s:1.2,s:3.4,s:1234)", "Tw:didBecomeActiveWithVistorBindDelegate()"}));
    EXPECT_TRUE(tw->hasEventListener("bind"));
    EXPECT_EQ(continued, 1);
}

TEST_F(ExtPFInit, TwoStandardInvocationsFiftyMsApartGiveTwoActiveCalls) {
    channel("vqmios", "iOS");
    GlobalPFExt::extPF_init(next);
    takeLog();
    platform::NativeApplication::dispatchInvoke({"standard", {}});
    // Each invocation has its own delay of 100 ms. With the first at 0 and the second at 50,
    // nothing has happened at 99, the first call comes at 100 and the second at 150. A shared
    // timer would give only one.
    advance(50);
    platform::NativeApplication::dispatchInvoke({"standard", {}});
    advance(49);
    EXPECT_TRUE(takeLog().empty());
    advance(1);
    EXPECT_EQ(takeLog(), (Log{"Sdk:tovrActive()"}));
    advance(50);
    EXPECT_EQ(takeLog(), (Log{"Sdk:tovrActive()"}));
    // An openUrl with its address and source goes to the SDK. One without arguments and an unknown
    // reason do nothing, and the 200 ms that follow show that none of them leaves a delayed active
    // call behind.
    platform::NativeApplication::dispatchInvoke({"openUrl", {"zav://a", "src"}});
    platform::NativeApplication::dispatchInvoke({"openUrl", {}});
    platform::NativeApplication::dispatchInvoke({"other", {"x"}});
    advance(200);
    EXPECT_EQ(takeLog(), (Log{"Sdk:tovrBrowserInvoke(s:zav://a,s:src)"}));
}

TEST_F(ExtPFInit, PziosEndsItsSdkWhenTheApplicationExits) {
    channel("pzios", "iOS");
    GlobalPFExt::extPF_init(next);
    takeLog();
    // The debug line has to precede tovrExit, and both calls are made inside the exiting event
    // without any timer.
    platform::NativeApplication::dispatchExiting();
    EXPECT_EQ(takeLog(), (Log{"Sdk:tovrDebugLog(s:Event.EXITING)", "Sdk:tovrExit()"}));
}

TEST_F(ExtPFInit, TimeLimitOffersRetryAndALateAnswerContinuesOnce) {
    channel("tv37w", "Android");
    GlobalPFExt::extPF_init(next);
    // A retry puts a new handler into the forwarder, so the first one is copied now to let it
    // receive an answer later.
    const EventDispatcherExt::Handler firstAttempt = EventDispatcherExt::s_callBack;
    takeLog();
    // One millisecond short of the 30000 ms limit, so the next advance(1) shows the exact
    // boundary.
    advance(29999);
    EXPECT_TRUE(alerts.empty());
    // The answer has to be chosen before the alert appears, as the alert takes it from here: 0
    // retries, 1 quits and -1 closes it without a choice.
    alertAnswer = 0;   // retry
    advance(1);
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts[0], "The store's service did not answer in time. Try again?");
    EXPECT_EQ(takeLog(), (Log{"Sdk:FgwanInit(s:1234,s:KEY)", "Sdk:FgwanLogin()"}));   // started again
    alertAnswer = -1;  // closed: nothing
    // The retry started a full limit of its own, so the second alert comes another 30000 ms later.
    // Closing it starts nothing new, but the handler stays and can still take an answer.
    advance(30000);
    EXPECT_EQ(alerts.size(), 2u);
    EXPECT_TRUE(takeLog().empty());
    // A late answer continues; a second one does not.
    const char* answer = "<r><username>n</username><token>t</token></r>";
    sdk->status("login_result", answer);
    EXPECT_EQ(continued, 1);
    // Called directly, since the forwarder no longer holds this handler. The count stays at 1, so
    // the attempts together run the continuation a single time.
    firstAttempt(platform::ExtensionEvent{"status", "login_result", answer, {}, {}});   // the first attempt's answer
    EXPECT_EQ(continued, 1);
    advance(100000);
    EXPECT_EQ(alerts.size(), 2u);   // answered: no further alert
}

TEST_F(ExtPFInit, TimeLimitQuitLeavesAndTheSettingIsRead) {
    com::pelvan::extensions::ChannelKeys keys;
    // Replaces the 30000 ms limit. It is configured before extPF_init, so that the wait started
    // there already uses 5000.
    keys.startTimeoutMs = 5000;
    com::pelvan::extensions::ChannelKeys::configure(keys);
    channel("tvppw", "Android");
    GlobalPFExt::extPF_init(next);
    takeLog();
    alertAnswer = 1;   // quit
    advance(5000);
    EXPECT_EQ(alerts.size(), 1u);
    EXPECT_EQ(takeLog(), (Log{"outApp"}));
    // Answers of the first attempt and of a retried one start the sign-in once only.
    sdk->status("x", "0");
    EXPECT_EQ(takeLog(), (Log{"Sdk:tvLogin()"}));
}

TEST_F(ExtPFInit, NoTimeLimitWhereTheStartUpContinuedAtOnce) {
    channel("qihoo", "Linux");
    GlobalPFExt::extPF_init(next);
    // Four times the usual limit. An alert here would mean that a limit was started although there
    // was no answer to wait for.
    advance(120000);
    EXPECT_TRUE(alerts.empty());
    EXPECT_EQ(continued, 1);
}

TEST_F(ExtPFInit, ActivationAndPushToken) {
    auto tw = make("Tw");
    MainConfig::classIOS_tw_obj = tw->self();
    auto adbrix = make("Adbrix");
    MainConfig::classADbrix = adbrix->self();
    GlobalLocalStore::s_pf_type_curr = "hobios";
    GlobalPFExt::activity_pf(true);   // not in the game: nothing
    EXPECT_TRUE(takeLog().empty());
    // Activation is passed on only while this flag is set; the same call two lines earlier left
    // the log empty.
    com::pelvan::game::global::GlobalData::s_isGameing = true;
    GlobalPFExt::activity_pf(true);
    GlobalPFExt::activity_pf(false);
    GlobalPFExt::setPF_token("tok-1");
    GlobalLocalStore::s_pf_type_curr = "qvnaver";
    GlobalPFExt::activity_pf(true);
    GlobalPFExt::activity_pf(false);
    GlobalPFExt::setPF_token("tok-2");   // only hobios hands the token on
    GlobalLocalStore::s_pf_type_curr = "tvun";
    GlobalPFExt::activity_pf(true);
    // The log is read once for all calls, so it also shows what is absent: nothing for tok-2 and
    // nothing for tvun, although the game flag is still set.
    EXPECT_EQ(takeLog(), (Log{"Tw:didBecomeActiveWithVistorBindDelegate()", "Tw:didEnterBackground()",
                              "Tw:didRegisterForRemoteNotificationsWithDeviceToken(s:tok-1)", "Adbrix:startSession()",
                              "Adbrix:endSession()"}));
}

TEST_F(ExtPFInit, QvChannelsStartTrackingThenTheirPlatform) {
    channel("qvkt", "Android");
    auto adbrix = make("Adbrix");
    // The tracking object has to be in place before the start-up, whose first two calls go to it
    // and only then to the platform's own init.
    MainConfig::classADbrix = adbrix->self();
    GlobalPFExt::extPF_init(next);
    EXPECT_EQ(takeLog(), (Log{"Adbrix:startApplication()", "Adbrix:startSession()", "Sdk:init(i:1,i:0,i:1)"}));
    EXPECT_TRUE(sdk->hasEventListener("status"));
    // The channel listens for status events on the SDK object but does not wait for one before it
    // continues.
    EXPECT_EQ(continued, 1);
}

}  // namespace
