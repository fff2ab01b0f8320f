// Leaving through the channel's SDK and the SDK's own pages: per channel and type code the SDK calls,
// whether the fallback runs and whether the application is left; the exit and account-centre
// handlers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ChannelFixture.h"

namespace {

using Log = std::vector<std::string>;

// A case picks a channel and platform, calls one GlobalPFExt entry and compares the log that the
// scripted SDK, the player's view and the application exit all write to. takeLog() hands over the
// entries and empties the log, so a comparison holds what happened since the one before.
class ChannelPages : public zavtest::ChannelFixture {
protected:
    // The return to the start is seen through the player's view.
    void SetUp() override {
        ChannelFixture::SetUp();
        com::pelvan::game::global::PlayerView::install(&view);
    }
    void TearDown() override {
        // The view is a member of the fixture and was installed by address, so the pointer is
        // taken back before the object goes.
        com::pelvan::game::global::PlayerView::install(nullptr);
        ChannelFixture::TearDown();
    }
    // Writes "quitGame" into the SDK's log, so one comparison checks the return to the start and
    // its place among the SDK calls.
    zavtest::QuitLoggingView view{log};
};

// Three endings are told apart: an SDK call followed by "outApp", an SDK call alone, where leaving
// waits for the SDK's answer (tv91, tvwdj), and "outApp" alone. The vectors must match in full, so
// an extra call fails a row as surely as a wrong order does.
TEST_F(ChannelPages, QuitTable) {
    struct Row {
        const char* code;
        const char* platform;
        Log calls;
    };
    const Row rows[] = {
        {"tvuc", "Android", {"Sdk:exitSDK()", "outApp"}},
        {"tv91", "Android", {"Sdk:ndExit()"}},   // the SDK's exit page: the game runs on
        {"tvwdj", "Android", {"Sdk:tvLogout()"}},
        {"tvxm", "Android", {"Sdk:ExitSDKHandle(i:0)", "outApp"}},
        {"tvdk", "Android", {"Sdk:DKLogout()", "outApp"}},
        {"vqmad", "Android", {"showPfWindow 3", "outApp"}},
        {"bfyy", "Android", {"Sdk:tvExit()", "outApp"}},
        {"qihoo", "Android", {"outApp"}},
        {"tv91ios", "iOS", {"outApp"}},
        {"vqmios", "iOS", {"Sdk:tovrExit()", "outApp"}},
        {"tvky", "iOS", {"outApp"}},
        {"tvun", "Linux", {"outApp"}},   // the desktop program ends, as its window's close does
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.code) + " " + row.platform);
        log->clear();
        // The forwarder's handler is static and would otherwise carry over from the row before.
        EventDispatcherExt::s_callBack = nullptr;
        channel(row.code, row.platform);
        GlobalPFExt::extPF_quit();
        EXPECT_EQ(takeLog(), row.calls);
    }
    // An Android build without its class: the iOS test fails too, so back to the start.
    channel("tvuc", "Android");
    MainConfig::classMainExtension = nullptr;
    GlobalPFExt::extPF_quit();
    EXPECT_EQ(takeLog(), (Log{"quitGame"}));
}

// Takes up the two rows of QuitTable that end without "outApp": the SDK's later status event is
// what leaves the application.
TEST_F(ChannelPages, QuitWaitsForTheSdksExitWhereItHasOne) {
    channel("tv91", "Android");
    EventDispatcherExt::listenTo(sdk);   // the start-up's status relay
    GlobalPFExt::extPF_quit();
    takeLog();
    sdk->status("NdPauseFunction", "0");
    EXPECT_TRUE(takeLog().empty());
    sdk->status("NdExitFunction", "0");
    EXPECT_EQ(takeLog(), (Log{"outApp"}));

    channel("tvwdj", "Android");
    EventDispatcherExt::listenTo(sdk);   // the start-up's status relay
    GlobalPFExt::extPF_quit();
    takeLog();
    // status() takes the code first and the level second: here the word stands as the code, below
    // as the level, and the level alone decides.
    sdk->status("LogoutSuccess", "other");   // the code is not read
    EXPECT_TRUE(takeLog().empty());
    sdk->status("anything", "LogoutSuccess");
    EXPECT_EQ(takeLog(), (Log{"outApp"}));
}

// A type number has no common meaning across channels: 1 shows the tool bar on tv91, opens nothing
// on tvxm and runs the fallback on tvun. A number without a page is also answered per channel,
// with nothing on tv91 (44) but the fallback on tvaz (0).
TEST_F(ChannelPages, PagesTable) {
    struct Row {
        const char* code;
        const char* platform;
        int type;
        Log calls;   // "fallback" where the fallback ran
    };
    const Row rows[] = {
        {"qihoo", "Android", 0, {"fallback"}},
        {"qihoo", "Android", -1, {"fallback"}},
        {"tv91", "Android", -1, {"Sdk:ndToolBarHide()"}},
        {"tv91", "Android", 1, {"Sdk:ndToolBarShow(i:1)"}},
        {"tv91", "Android", 5, {"Sdk:ndPause()"}},
        {"tv91", "Android", 44, {}},
        {"tvuc", "Android", -1, {"Sdk:destroyFloatButton()"}},
        {"tvuc", "Android", 3, {"Sdk:createFloatButton()", "Sdk:showFloatButton(i:100,i:100,b:true)"}},
        {"tvdk", "Android", 4, {"Sdk:DKAccountManager()"}},
        {"tvdk", "Android", 0, {}},
        {"tvaz", "Android", -1, {"Sdk:AZUndisplay()"}},
        {"tvaz", "Android", 1, {"Sdk:AZDisplay()"}},
        {"tvaz", "Android", 44, {"Sdk:AZUserCenter()"}},
        {"tvaz", "Android", 0, {"fallback"}},
        {"tvxm", "Android", 0, {"Sdk:XiaomiUCenter()"}},
        {"tvxm", "Android", 1, {}},
        {"tvad", "Android", 0, {"fallback"}},
        {"tv91ios", "iOS", -1, {"Sdk:NdHideToolBar()"}},
        {"tv91ios", "iOS", 0, {"Sdk:NdEnterAppBBS(i:0)"}},
        {"tv91ios", "iOS", 2, {"Sdk:NdEnterAppCenterWithAppId(i:0,s:1234)"}},
        {"tv91ios", "iOS", 4, {"Sdk:NdEnterUserSetting(i:2)"}},
        {"tv91ios", "iOS", 9, {}},
        {"tvpp", "iOS", 0, {"fallback"}},
        {"tvpp", "iOS", 1, {}},
        {"tvpp", "iOS", -1, {}},
        {"tvky", "iOS", 66, {"Sdk:setUpUserSDK(f)"}},
        {"tvky", "iOS", 0, {}},
        {"vqmios", "iOS", -1, {"fallback"}},
        {"tvun", "Linux", 1, {"fallback"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.code) + " " + row.platform + " " + std::to_string(row.type));
        log->clear();
        channel(row.code, row.platform);
        // The fallback writes to the same log, so an empty expectation proves that neither the SDK
        // nor the fallback ran.
        GlobalPFExt::extPF_bbs(row.type, [this] { log->push_back("fallback"); });
        EXPECT_EQ(takeLog(), row.calls);
    }
}

TEST_F(ChannelPages, Tv91iosPagesTakeTheForwarderAndReturnToStartOnAnAccountChange) {
    channel("tv91ios", "iOS");
    EventDispatcherExt::listenTo(sdk);   // the start-up's status relay
    sdk->returns = {{"loginUin", Value("uin-2")}, {"sessionId", Value("sid-2")}, {"isLogined", Value(true)}};
    GlobalPFExt::extPF_bbs(-1);
    takeLog();
    ASSERT_TRUE(EventDispatcherExt::s_callBack);
    // Both fields have to agree, error 0 and result 1. Each of these two events meets one
    // condition, so neither reads the user nor returns to the start.
    sdk->status("kNdCPLoginNotification", "<r><error>-12</error><result>1</result></r>");
    sdk->status("kNdCPLoginNotification", "<r><error>0</error><result>0</result></r>");
    EXPECT_TRUE(takeLog().empty());
    sdk->status("kNdCPLoginNotification", "<r><error>0</error><result>1</result></r>");
    EXPECT_EQ(takeLog(), (Log{"Sdk:loginUin()", "Sdk:sessionId()", "quitGame"}));
    // loginUin() fills the token and sessionId() the uid, whatever the field names suggest.
    EXPECT_EQ(GlobalLocalStore::s_pf_token_curr, "uin-2");
    EXPECT_EQ(GlobalLocalStore::s_pf_uid_curr, "sid-2");
    // Leaving the SDK's pages is not a log-out in itself: the handler asks isLogined() and returns
    // to the start on false, which the changed answer below brings about.
    sdk->status("kNdCPLeavePlatformNotification", "");
    EXPECT_EQ(takeLog(), (Log{"Sdk:isLogined()"}));
    sdk->returns["isLogined"] = Value(false);
    sdk->status("kNdCPLeavePlatformNotification", "");
    EXPECT_EQ(takeLog(), (Log{"Sdk:isLogined()", "quitGame"}));
}

TEST_F(ChannelPages, DkAndAnzhiAccountCentresReturnToStartOnLogout) {
    channel("tvdk", "Android");
    EventDispatcherExt::listenTo(sdk);   // the start-up's status relay
    GlobalPFExt::extPF_bbs(4);
    takeLog();
    sdk->status("DKLogoutCode", "1000");
    EXPECT_TRUE(takeLog().empty());
    sdk->status("DKLogoutCode", "1011");
    EXPECT_EQ(takeLog(), (Log{"quitGame"}));
    EXPECT_TRUE(EventDispatcherExt::s_callBack);   // the standing tool-bar handler

    channel("tvaz", "Android");
    EventDispatcherExt::listenTo(sdk);   // the start-up's status relay
    GlobalPFExt::extPF_bbs(44);
    takeLog();
    // The first event has the right key under the wrong code, the second the right code with
    // another key; a log-out needs both.
    sdk->status("AZKeyBack", R"({"callback_key":"key_logout"})");
    sdk->status("AZCallback", R"({"callback_key":"key_other"})");
    EXPECT_TRUE(takeLog().empty());
    sdk->status("AZCallback", R"({"callback_key":"key_logout"})");
    EXPECT_EQ(takeLog(), (Log{"quitGame"}));
}

TEST_F(ChannelPages, TvppAccountCentre) {
    channel("tvpp", "iOS");
    const char* classes[][3] = {{"ppEvents::PPClosePageViewEvent", "PP_CLOSEPAGEVIEW_EVENT", "close"},
                                {"ppEvents::PPCloseWebViewEvent", "PP_CLOSEWEBVIEW_EVENT", "web"},
                                {"ppEvents::PPLogOffEvent", "PP_LOGOFF_EVENT", "off"},
                                {"ppEvents::PPLoginEvent", "PP_LOGIN_EVENT", "login"}};
    // Gives each event class its constant, whose value is the event type the code listens for; the
    // short values are what send() raises below.
    for (const auto& c : classes) registerClass(c[0], "E")->constants[c[1]] = Value(c[2]);
    // Set beforehand, so that the empty token after the log-off proves it was cleared.
    GlobalLocalStore::s_pf_token_curr = "old";
    GlobalPFExt::extPF_bbs(55);
    EXPECT_EQ(takeLog(), (Log{"Sdk:showCenterView()"}));
    sdk->send("off", "", "");   // log-off: the token goes, back to start; the listeners stay
    EXPECT_EQ(GlobalLocalStore::s_pf_token_curr, "");
    EXPECT_EQ(takeLog(), (Log{"quitGame"}));
    EXPECT_TRUE(sdk->hasEventListener("close"));
    // Closing the web view ends the visit: this one event removes the listeners for all four
    // types, its own included.
    sdk->send("web", "", "");
    for (const auto& c : classes) EXPECT_FALSE(sdk->hasEventListener(c[2])) << c[2];
}

TEST_F(ChannelPages, TvkyUserCentreShowsItselfAgainUntilItHandsANewToken) {
    channel("tvky", "iOS");
    GlobalPFExt::extPF_bbs(66);
    takeLog();
    sdk->status("userCloseView", "");
    EXPECT_EQ(takeLog(), (Log{"Sdk:setUpUserSDK(f)"}));
    // The function handed to the latest setUpUserSDK call, through which the SDK delivers a new
    // token; calling it here plays that answer.
    auto reToken = sdk->lastArgs.back()[0].refAs<platform::ExtensionCallback>();
    ASSERT_TRUE(reToken);
    (*reToken)({Value("uid-new")});
    EXPECT_EQ(GlobalLocalStore::s_pf_uid_curr, "uid-new");
    EXPECT_EQ(takeLog(), (Log{"quitGame"}));
    EXPECT_FALSE(sdk->hasEventListener("status"));
}

// Each listener answers userCloseView with one setUpUserSDK call, so a second listener from the
// second opening would show as a second entry.
TEST_F(ChannelPages, TvkyUserCentreOpenedTwiceListensOnce) {
    channel("tvky", "iOS");
    GlobalPFExt::extPF_bbs(66);
    GlobalPFExt::extPF_bbs(66);
    takeLog();
    sdk->status("userCloseView", "");
    EXPECT_EQ(takeLog(), (Log{"Sdk:setUpUserSDK(f)"})) << "one set-up, not one per opening";
}

}  // namespace
