// The application object's channel calls on a simulated platform: the SDK start before the engine
// (init at once, after the SDK's answer, or 3000 ms later), the loading-screen texts of a download,
// the activation handlers and the push token.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "com/pelvan/game/global/ChannelFixture.h"
#include "com/pelvan/game/Game.h"
#include "com/pelvan/game/LoadingScreen.h"
#include "com/pelvan/game/StartupFixture.h"
#include "com/pelvan/net/RpcStaticCall.h"
#include "engine/events/EventDispatcher.h"
#include "platform/NativeEvent.h"

namespace {

using com::pelvan::extensions::EventDispatcherExt;
using com::pelvan::game::global::GlobalPFExt;
using com::pelvan::game::global::pfext::Neighbours;
using com::pelvan::game::LoadingScreen;
using com::pelvan::game::global::GlobalData;
using com::pelvan::game::global::GlobalLocalStore;
using com::pelvan::global::GlobalStaticConst;
using com::pelvan::global::MainConfig;
using platform::Value;
using Log = std::vector<std::string>;

// SDK calls and showPfWindow calls go into one shared log, so a test can compare the whole
// sequence with one expected list, and an unexpected call fails it as surely as a lacking one.
// Tests call prepare first, adjust what they need, and then run loadFun_step1 or inject events
// themselves.
class MainQZAVChannel : public zavtest::StartupFixture {
protected:
    void SetUp() override {
        StartupFixture::SetUp();
        Neighbours::showPfWindow = [this](int state) { log->push_back("showPfWindow " + std::to_string(state)); };
    }
    void TearDown() override {
        stopApp();
        GlobalPFExt::resetForTests();
        EventDispatcherExt::resetForTests();
        platform::ExtensionRegistry::resetForTests();
        LoadingScreen::removeDownloadTexts();
        StartupFixture::TearDown();
    }
    // The application up to its channel step, on the platform with the channel's recording SDK.
    MainQZAV& prepare(const std::string& code, const std::string& platformWord) {
        // The application is given a reference to the host, so the old application has to go
        // before its host is replaced, and the new host has to exist before the new application.
        stopApp();
        host = std::make_unique<platform::HeadlessHost>(640, 960);
        app = std::make_unique<MainQZAV>(*host, MainQZAV::Settings{});
        com::pelvan::game::manager::ConfigManager::getInstance().init();
        GlobalData::s_mEventDispatcher = std::make_shared<engine::events::EventDispatcher>();
        com::pelvan::net::RpcStaticCall::connectNet("http://127.0.0.1:9/gateway/?v=1", "http_api");
        // The channel code and the platform flags are written after the configuration is
        // initialised and before the caller runs the channel step, which chooses its branch by
        // them. A platform word other than "Android" or "iOS" leaves both flags false.
        GlobalLocalStore::s_pf_type_curr = code;
        GlobalStaticConst::s_isAndroid = platformWord == "Android";
        GlobalStaticConst::s_isIOS = platformWord == "iOS";
        sdk = std::make_shared<zavtest::RecordingSdk>("Sdk", log);
        MainConfig::classMainExtension = sdk->self();
        return *app;
    }
    // Simulated time moves first and the timers that came due run after it; with the first call
    // alone a delayed start would not be seen.
    void advance(double ms) {
        host->waitNextFrame(ms);
        platform::utils::runDueTimers();
    }
    bool engineMade() const { return GlobalData::s_mEngine != nullptr; }

    std::shared_ptr<std::vector<std::string>> log = std::make_shared<std::vector<std::string>>();
    std::shared_ptr<zavtest::RecordingSdk> sdk;
};

TEST_F(MainQZAVChannel, TheLinuxBuildStartsNoSdkAndShowsNoAlert) {
    int alerts = 0;
    platform::NativeAlert::setShower([&alerts](const platform::NativeAlert::Request&) {
        ++alerts;
        return -1;
    });
    startApp();
    EXPECT_TRUE(engineMade());
    // A minute is far beyond the 3000 ms that some channels wait, so a late SDK call or alert
    // would have shown up by now.
    advance(60000);
    EXPECT_EQ(alerts, 0);
    EXPECT_TRUE(log->empty());
    platform::NativeAlert::resetForTests();
}

TEST_F(MainQZAVChannel, VqmiosStartsItsSdkThenTheEngine) {
    prepare("vqmios", "iOS").loadFun_step1();
    EXPECT_EQ(*log, (Log{"Sdk:tovrInit()"}));
    EXPECT_TRUE(engineMade());
}

TEST_F(MainQZAVChannel, VqmadLoadsTheEngineAfterItsDownloadWithTheTextsOnTheLoadingScreen) {
    MainQZAV& main = prepare("vqmad", "Android");
    auto obb = std::make_shared<zavtest::RecordingSdk>("Obb", log);
    MainConfig::classGoogleObbEx = obb->self();
    auto events = std::make_shared<zavtest::RecordingSdk>("ObbEvent", log);
    events->constants = {{"UNZIP_CALLBACK", Value("unzip")}, {"DOWNLOAD_STATE_CALLBACK", Value("state")},
                         {"DOWNLOAD_PROGRESS_CALLBACK", Value("progress")}};
    MainConfig::classGoogleObbEvent = events->self();
    main.loadFun_step1();
    // The engine has to wait here: it is made only when the unzip event reports its result further
    // down.
    EXPECT_FALSE(engineMade());
    EXPECT_TRUE(main.hasTxts());
    // A loading screen shows the texts while they are kept.
    LoadingScreen screen(640, 960, "tip");
    EXPECT_TRUE(screen.showsDownloadTexts());
    // Bytes are shown in units of 1048576 with two decimals: 1572864 / 1048576 = 1.50 and 52428800
    // / 1048576 = 50.00.
    obb->json("progress", R"({"overallProgress": 1572864, "overallTotal": 52428800})");
    // The message ends in a space because the status line puts its own word after it, giving
    // "Expanding Unzip".
    obb->json("state", R"({"resultCode": 400, "message": "Expanding "})");
    EXPECT_EQ(main.progressTxt(), "Downloading 1.50 MB of 50.00 MB");
    EXPECT_EQ(screen.progressText(), "Downloading 1.50 MB of 50.00 MB");
    EXPECT_EQ(screen.statusText(), "Expanding Unzip");
    // This event ends the download: the texts leave both the application and the screen that is
    // already showing them, and the engine starts within the same call.
    obb->json("unzip", R"({"path": "/docs/art", "resultCode": 200})");
    EXPECT_FALSE(main.hasTxts());
    EXPECT_FALSE(screen.showsDownloadTexts());
    EXPECT_EQ(screen.progressText(), "");
    EXPECT_TRUE(engineMade());
}

TEST_F(MainQZAVChannel, QvChannelsStartTheirSdk3000MsLater) {
    prepare("qvnaver", "Android").loadFun_step1();
    // One millisecond short of the delay nothing may have happened; the single millisecond after
    // it completes 3000 and triggers both the SDK call and the engine.
    advance(2999);
    EXPECT_FALSE(engineMade());
    EXPECT_TRUE(log->empty());
    advance(1);
    EXPECT_EQ(*log, (Log{"Sdk:init(i:1,i:0,i:1)"}));
    EXPECT_TRUE(engineMade());
}

TEST_F(MainQZAVChannel, ChannelsOfTheTitleScreenGoOnAtOnce) {
    prepare("tvuc", "Android").loadFun_step1();
    // The recording SDK is installed by prepare here too, so an empty log means that it was left
    // alone, not that it was absent.
    EXPECT_TRUE(log->empty());
    EXPECT_TRUE(engineMade());
}

TEST_F(MainQZAVChannel, ActivationHandlersReachTheChannel) {
    prepare("hobios", "iOS");
    auto tw = std::make_shared<zavtest::RecordingSdk>("Tw", log);
    MainConfig::classIOS_tw_obj = tw->self();
    GlobalData::s_isGameing = true;
    // Both events are injected before one dispatch, and the log shows that they are handled in the
    // order they were injected.
    host->inject(platform::NativeEvent::simple(platform::NativeEvent::Type::Deactivate));
    host->inject(platform::NativeEvent::simple(platform::NativeEvent::Type::Activate));
    host->dispatchEvents();
    EXPECT_EQ(*log, (Log{"Tw:didEnterBackground()", "Tw:didBecomeActiveWithVistorBindDelegate()"}));
    log->clear();
    // The code changes on a running application, so this also shows that the handlers look up the
    // channel at each event and do not keep the one they started with.
    GlobalLocalStore::s_pf_type_curr = "vqmad";
    host->inject(platform::NativeEvent::simple(platform::NativeEvent::Type::Deactivate));
    host->inject(platform::NativeEvent::simple(platform::NativeEvent::Type::Activate));
    host->dispatchEvents();
    EXPECT_EQ(*log, (Log{"showPfWindow 2", "showPfWindow 1"}));
}

TEST_F(MainQZAVChannel, ThePushTokenReachesThePublisherAndIsNeverLogged) {
    prepare("hobios", "iOS");
    auto tw = std::make_shared<zavtest::RecordingSdk>("Tw", log);
    MainConfig::classIOS_tw_obj = tw->self();
    testing::internal::CaptureStderr();
    MainQZAV::onEVENT_TOKEN(Value::newObject({{"tokenId", "secret-token-77"}}));
    // An object without tokenId adds no second entry to the log, and the stored token is null
    // afterwards.
    MainQZAV::onEVENT_TOKEN(Value::newObject());
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(err.find("secret-token-77"), std::string::npos);
    EXPECT_EQ(*log, (Log{"Tw:didRegisterForRemoteNotificationsWithDeviceToken(s:secret-token-77)"}));
    EXPECT_TRUE(GlobalData::s_notificationsIOS_token.isNull());
}

}  // namespace
