// Account and server switching through the publishers' SDKs, customer service, the qv account
// change, sharing and the fan page.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ChannelFixture.h"
#include "com/pelvan/game/global/GlobalLanguageStr.h"
#include "com/pelvan/global/ChannelTable.h"
#include "platform/DesktopOpener.h"
#include "platform/Xml.h"

namespace {

using Log = std::vector<std::string>;
using com::pelvan::game::global::GlobalLanguageStr;

// Adds the publishers' event class, a server hook and a recording launcher to the channel fixture.
// Hook, launcher and view write to the SDK's log, so one list shows whether a switch called the
// SDK, returned to the start, ran the hook or opened an address.
class ChannelSwitch : public zavtest::ChannelFixture {
protected:
    void SetUp() override {
        ChannelFixture::SetUp();
        com::pelvan::game::global::PlayerView::install(&view);
        GlobalPFExt::s_serviceUpdateFun = [this] { log->push_back("serverHook"); };
        // The constants give the event types the code listens for; the cases raise their events
        // under these short names.
        events = make("TwEvent");
        events->constants = {{"LOGIN_CALLBACK", Value("login")}, {"BIND_CALLBACK", Value("bind")},
                             {"SERVER_CHANGE_CALLBACK", Value("server")}};
        MainConfig::classIOS_tw_event = events->self();
        // Keeps a test from starting a browser: the program and its first argument go to the log,
        // and true reports a successful start.
        platform::DesktopOpener::setLauncher([this](const std::string& program, const std::vector<std::string>& args) {
            log->push_back(program + " " + (args.empty() ? "" : args[0]));
            return true;
        });
        // Fixed here so that the result does not hang on whether the testing machine has a
        // desktop.
        platform::DesktopOpener::setDesktopAvailable(true);
    }
    void TearDown() override {
        com::pelvan::game::global::PlayerView::install(nullptr);
        // The launcher captures the fixture, so it goes before the fixture does.
        platform::DesktopOpener::resetForTests();
        GlobalLanguageStr::resetForTests();
        ChannelFixture::TearDown();
    }
    // hobios talks to a separate object in classIOS_tw_obj, logged as "Tw", and its events are
    // raised on that object, which is why it is returned.
    std::shared_ptr<zavtest::RecordingSdk> hobios() {
        channel("hobios", "iOS");
        auto tw = make("Tw");
        MainConfig::classIOS_tw_obj = tw->self();
        return tw;
    }
    std::shared_ptr<zavtest::RecordingSdk> events;
    zavtest::QuitLoggingView view{log};
};

// Text numbers run on from 95022 by index: index 3 takes 95025. Only 2 and 3 append the name, so
// index 3 with "X" gives text 95025 and "X", while "X" at index 0 is left out. The indexes outside
// 0 to 5 give an empty string.
TEST_F(ChannelSwitch, ShareContentTable) {
    const struct {
        int index;
        const char* str;
        std::string expected;
    } cases[] = {
        {0, "X", GlobalLanguageStr::getLanguageStr(Value(95022))},
        {1, "", GlobalLanguageStr::getLanguageStr(Value(95023))},
        {2, "Hero", GlobalLanguageStr::getLanguageStr(Value(95024)) + "Hero"},
        {3, "X", GlobalLanguageStr::getLanguageStr(Value(95025)) + "X"},
        {4, "", GlobalLanguageStr::getLanguageStr(Value(95026))},
        {5, "", GlobalLanguageStr::getLanguageStr(Value(95027))},
        {6, "X", ""},
        {-1, "X", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.index);
        EXPECT_EQ(GlobalPFExt::getShareContent(c.index, c.str), c.expected);
        // If a text came back empty, both sides of the comparison would still be equal; this makes
        // such a row fail.
        if (c.index >= 0 && c.index <= 5) {
            EXPECT_FALSE(c.expected.empty());
        }
    }
}

TEST_F(ChannelSwitch, SharingPerChannel) {
    channel("vqmios", "iOS");
    GlobalPFExt::pfShare(3, "X");
    const Log ios = takeLog();
    ASSERT_EQ(ios.size(), 1u);
    EXPECT_EQ(ios[0], "Sdk:tovrShare(s:ZAV Varanta,s:" + GlobalPFExt::getShareContent(3, "X") + ",s:" +
                          GlobalLanguageStr::getLanguageStr(Value(95029)) + ",s:" +
                          GlobalLanguageStr::getLanguageStr(Value(95030)) + ")");
    channel("vqmad", "Android");
    GlobalPFExt::pfShare(4);
    const Log android = takeLog();
    ASSERT_EQ(android.size(), 1u);
    // rfind with position 0 tests the start of the string alone. Start and end are checked apart,
    // and what stands between them is left open.
    EXPECT_EQ(android[0].rfind("Sdk:tovrFbShare(f,s:", 0), 0u);
    EXPECT_NE(android[0].find(",s:,s:" + GlobalPFExt::getShareContent(4) + ")"), std::string::npos) << android[0];
    auto handler = sdk->lastArgs.back()[0].refAs<platform::ExtensionCallback>();
    ASSERT_TRUE(handler);
    (*handler)({Value("code"), Value("0")});   // only logged
    channel("tvun", "iOS");
    GlobalPFExt::pfShare(0);
    EXPECT_TRUE(takeLog().empty());
}

// quitGame precedes the SDK call, so the player is back at the start before any answer. The two
// answers differ in resultCode alone: 1000 stores nothing and leaves the listener, 2000 stores
// user and server, stops listening and runs the server hook once.
TEST_F(ChannelSwitch, HobadAccountSwitchWaitsFor2000) {
    channel("hobad", "Android");
    MainConfig::classIOS_tw_event = events->self();
    GlobalPFExt::changeLogin();
    EXPECT_EQ(takeLog(), (Log{"quitGame", "Sdk:tovraskAsSwitchAccount()"}));
    const std::string user = R"("tovraskUser": {"password": "pw", "loginId": "L1", "sessionId": "S1"}, "tovraskServer": {"serverid": "zav3zav"})";
    sdk->json("login", "{\"resultCode\": 1000, " + user + "}");
    EXPECT_EQ(GlobalLocalStore::s_pf_token_curr, "");
    EXPECT_TRUE(sdk->hasEventListener("login"));
    sdk->json("login", "{\"resultCode\": 2000, " + user + "}");
    EXPECT_EQ(GlobalLocalStore::s_pf_uid_curr, "pw");
    EXPECT_EQ(GlobalLocalStore::s_pf_token_curr, "L1");
    EXPECT_EQ(GlobalLocalStore::s_pf_sign, "pw");
    EXPECT_EQ(GlobalLocalStore::s_pf_userid, "L1");
    EXPECT_EQ(GlobalLocalStore::s_pf_serverid, "zav3zav");
    EXPECT_EQ(GlobalLocalStore::s_pf_sessionId_pay, "S1");
    EXPECT_EQ(GlobalLocalStore::s_pf_serverObj["serverid"].asString(), "zav3zav");
    EXPECT_FALSE(sdk->hasEventListener("login"));
    EXPECT_EQ(takeLog(), (Log{"serverHook"}));
}

// The accepted code here is 1000, where hobad's switch asks for 2000. A bind keeps the user record
// alone: token and server hook stay untouched, yet the login listener goes along with the bind
// listener.
TEST_F(ChannelSwitch, HobiosBindStoresOnlyTheUserRecordAndStopsBothListeners) {
    auto tw = hobios();
    GlobalPFExt::changeLogin();
    EXPECT_EQ(takeLog(), (Log{"Tw:logout()", "outApp"}));
    tw->json("bind", R"({"resultCode": 1001, "tovraskUser": {"loginId": "x"}})");
    EXPECT_TRUE(tw->hasEventListener("bind"));
    tw->json("bind", R"({"resultCode": 1000, "tovraskUser": {"loginId": "B"}})");
    EXPECT_EQ(GlobalLocalStore::s_pf_userObj["loginId"].asString(), "B");
    EXPECT_EQ(GlobalLocalStore::s_pf_token_curr, "");
    EXPECT_FALSE(tw->hasEventListener("bind"));
    EXPECT_FALSE(tw->hasEventListener("login"));
    EXPECT_TRUE(takeLog().empty());   // no server hook
}

TEST_F(ChannelSwitch, ServerSwitch) {
    auto tw = hobios();
    GlobalPFExt::changeService();
    EXPECT_EQ(takeLog(), (Log{"Tw:serverChange()"}));
    // hobios answers a server change with a login event, in a flat record without resultCode;
    // hobad below answers with a server event in nested records.
    tw->json("login", R"({"userid": "U", "password": "P", "servers": {"serverid": "zav2"}})");
    EXPECT_EQ(GlobalLocalStore::s_pf_serverid, "zav2");
    EXPECT_EQ(GlobalLocalStore::s_pf_token_curr, "U");
    EXPECT_EQ(GlobalLocalStore::s_pf_uid_curr, "P");
    EXPECT_FALSE(tw->hasEventListener("login"));
    EXPECT_EQ(takeLog(), (Log{"serverHook"}));

    channel("hobad", "Android");
    // tovraskAsSwitchServer takes the stored user and server records as JSON text, so both have to
    // be in place before the call.
    GlobalLocalStore::s_pf_userObj = platform::Json::parse(R"({"loginId":"L"})");
    GlobalLocalStore::s_pf_serverObj = platform::Json::parse(R"({"serverid":"s1"})");
    GlobalPFExt::changeService();
    EXPECT_EQ(takeLog(), (Log{R"(Sdk:tovraskAsSwitchServer(s:{"loginId":"L"},s:{"serverid":"s1"}))"}));
    sdk->json("server", R"({"resultCode": 2000, "tovraskUser": {"loginId": "L"}, "tovraskServer": {"serverid": "s2"}})");
    EXPECT_EQ(GlobalLocalStore::s_pf_serverid, "s2");
    EXPECT_FALSE(sdk->hasEventListener("server") || sdk->hasEventListener("login"));
}

TEST_F(ChannelSwitch, CustomerServiceAndQvAccountFunctions) {
    auto tw = hobios();
    com::pelvan::game::global::GlobalData::s_mServiceID = "1-05";
    MainConfig::s_pf_app_name_curr = "zav-tw";
    // Types 0 and 2 coincide on hobios; in the qvtstore half below, 0 is doupgrade() and 2 is
    // change().
    GlobalPFExt::getOtherSysHelp(0);
    GlobalPFExt::getOtherSysHelp(2);   // the same customer service
    EXPECT_EQ(takeLog(), (Log{"Tw:serviceviewaction(s:,s:zav1-05,s:zav-tw)", "Tw:serviceviewaction(s:,s:zav1-05,s:zav-tw)"}));

    channel("qvtstore", "Android");
    auto userEvent = registerClass("kr.qv::UserEvent", "UserEvent");
    userEvent->constants["UEventSuccess"] = Value("u_ok");
    // Copies the current settings to change one name; it must match the class registered above,
    // from which the event type u_ok is read.
    com::pelvan::global::ChannelSettings settings = com::pelvan::global::ChannelSettings::current();
    settings.classNames["qvUserEvent"] = "kr.qv::UserEvent";
    com::pelvan::global::ChannelSettings::configure(settings);
    GlobalPFExt::getOtherSysHelp(0);
    EXPECT_EQ(takeLog(), (Log{"Sdk:doupgrade()"}));
    GlobalPFExt::getOtherSysHelp(2);
    EXPECT_EQ(takeLog(), (Log{"Sdk:change()"}));
    ASSERT_TRUE(EventDispatcherExt::s_callBack);
    EventDispatcherExt::callBack(platform::ExtensionEvent{"status", "any", "", {}, {}});   // dropped
    sdk->send("u_ok", "", "", {}, Value::newObject({{"loginkey", "K"}, {"uid", "U"}}));
    EXPECT_EQ(GlobalLocalStore::s_pf_uid_curr, "K");
    EXPECT_EQ(GlobalLocalStore::s_pf_token_curr, "U");
    // quitGame alone: the status event before it neither repeated change() nor returned to the
    // start.
    EXPECT_EQ(takeLog(), (Log{"quitGame"}));
    EXPECT_FALSE(sdk->hasEventListener("u_ok"));
    com::pelvan::global::ChannelSettings::resetForTests();
}

TEST_F(ChannelSwitch, OtherChannelsSwitchNothing) {
    channel("tvun", "iOS");
    // A value to lose: it shows that none of the calls below clears the token.
    GlobalLocalStore::s_pf_token_curr = "kept";
    GlobalPFExt::changeLogin();
    GlobalPFExt::changeService();
    GlobalPFExt::getOtherSysHelp(2);
    GlobalPFExt::extStatus();
    EXPECT_TRUE(takeLog().empty());
    EXPECT_EQ(GlobalLocalStore::s_pf_token_curr, "kept");
}

// The outcome follows channel and platform together: qihoo opens the SDK's settings on Android and
// does nothing on iOS. tvdk makes no settings call here but takes the same two steps as its row in
// QuitTable.
TEST_F(ChannelSwitch, SettingsRowOnAndroid) {
    channel("qihoo", "Android");
    GlobalPFExt::extStatus();
    EXPECT_EQ(takeLog(), (Log{"Sdk:callSettings()"}));
    channel("tvdk", "Android");
    GlobalPFExt::extStatus();
    EXPECT_EQ(takeLog(), (Log{"Sdk:DKLogout()", "outApp"}));
    channel("qihoo", "iOS");
    GlobalPFExt::extStatus();
    EXPECT_TRUE(takeLog().empty());
}

TEST_F(ChannelSwitch, FanPageOpensTheTextsAddressOnly) {
    const std::string address = GlobalLanguageStr::getLanguageStr(Value(95028));
    ASSERT_EQ(address.rfind("https://", 0), 0u);
    for (const char* code : {"vqmios", "vqmad"}) {
        channel(code, std::string(code) == "vqmad" ? "Android" : "iOS");
        GlobalPFExt::faceBook();
        EXPECT_EQ(takeLog(), (Log{std::string(platform::DesktopOpener::PROGRAM) + " " + address})) << code;
    }
    channel("tvun", "Linux");
    GlobalPFExt::faceBook();
    EXPECT_TRUE(takeLog().empty());
    // An address that is not https (nor http on loopback) is refused.
    channel("vqmad", "Android");
    // Table entries are named id plus the text number, so this replaces text 95028 with an http
    // address on an outside host. The next table tries another scheme; the single check at the end
    // covers both.
    GlobalLanguageStr::setLanguageTable(platform::XmlNode::parse("<l><id95028>http://fans.example/zav</id95028></l>"));
    GlobalPFExt::faceBook();
    GlobalLanguageStr::setLanguageTable(platform::XmlNode::parse("<l><id95028>javascript:alert(1)</id95028></l>"));
    GlobalPFExt::faceBook();
    EXPECT_TRUE(takeLog().empty());
}

}  // namespace
