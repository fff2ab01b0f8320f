/*
 * Starts the application on a simulated host and checks what it leaves in the process-wide
 * statics, from stage size, server address and fonts to the stored values, and then how it reacts
 * to leaving, returning and shutting down. Documents, settings and the debug-build flag are set
 * before startApp, because the start reads them. The root object is not there when startApp
 * returns: a test that needs it first dispatches the host's events and then runs the due timers.
 * Since the statics outlive a single run, several tests start the application repeatedly or reset
 * a class by hand.
 */
#include <gtest/gtest.h>

#include "com/pelvan/game/module/map/Position.h"

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <typeinfo>

#include "com/pelvan/game/global/GlobalPFExt.h"
#include "com/pelvan/game/Game.h"
#include "com/pelvan/game/StandinArtAssets.h"
#include "com/pelvan/game/StartupFixture.h"
#include "com/pelvan/game/module/map/Position.h"
#include "com/pelvan/game/command/map/GameMapData.h"
#include "com/pelvan/game/module/map/BattleClock.h"
#include "com/pelvan/game/module/map/GameMap.h"
#include "com/pelvan/game/test/TestButton.h"
#include "com/pelvan/game/ui/map/UiLayer.h"
#include "com/pelvan/game/module/guide/Guide.h"
#include "com/pelvan/game/module/guide/GuideMaster.h"
#include "com/pelvan/game/ui/element/ZAV_Button.h"
#include "com/pelvan/game/ui/screen/PanelCenterMainAvatar.h"
#include "com/pelvan/game/ui/screen/PanelCenterPVE.h"
#include "com/pelvan/game/ui/screen/PanelRegistry.h"
#include "com/pelvan/game/ui/stage/LayoutUIAnimation.h"
#include "com/pelvan/game/ui/stage/PanelRoute.h"
#include "com/pelvan/net/RemotingConnect.h"
#include "com/pelvan/sound/SoundManager.h"
#include "com/pelvan/utils/GameCalendar.h"
#include "com/pelvan/utils/LocalStore.h"
#include "engine/core/Engine.h"
#include "engine/display/Stage.h"
#include "platform/loader/LoadPolicy.h"
#include "platform/ExtensionRegistry.h"
#include "platform/Json.h"
#include "platform/ScriptedExtension.h"
#include "platform/media/RecordingSound.h"
#include "platform/utils/ManualClock.h"

using com::pelvan::game::MainQZAV;
using com::pelvan::game::global::GlobalData;
using com::pelvan::game::global::GlobalLocalStore;
using com::pelvan::game::manager::ConfigManager;
using com::pelvan::game::manager::DebugManager;
using com::pelvan::global::GlobalConfig;
using com::pelvan::global::GlobalStaticConst;
using com::pelvan::global::MainConfig;
using com::pelvan::net::SendAndSelect;
using com::pelvan::utils::LocalStore;

namespace {

TEST(MainQZAVFitTest, StageFittingTable) {
    // Screens up to a height of 1.5 times the width keep a 960 stage and are centred; taller ones
    // fill the width and get a taller stage. For 768x1024 the scale is 1024 / 960, the picture is
    // 682.67 wide, and half of the 85.33 left over is cut to 42. For 750x1334 the scale is 750 /
    // 640 = 1.171875 and 1334 / 1.171875 = 1138.35 becomes a height of 1138.
    const struct {
        int w, h;
        double stageH, scale, offsetX;
        unsigned scaleFactor;
        double viewX, viewW;
    } cases[] = {
        {640, 960, 960, 1, 0, 1, 0, 640},
        {1280, 1920, 960, 2, 0, 2, 0, 1280},
        {640, 1136, 1136, 1, 0, 1, 0, 640},
        {768, 1024, 960, 1024.0 / 960, 42, 1, 42, 640 * 1024.0 / 960},
        {750, 1334, 1138, 750.0 / 640, 0, 1, 0, 750},       // taller than 1.5: the whole width
        {1536, 2048, 960, 2048.0 / 960, 85, 2, 85, 640 * 2048.0 / 960},
    };
    for (const auto& c : cases) {
        const auto fit = MainQZAV::fitStage(c.w, c.h);
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        // Stage sizes and offsets are whole numbers and compared exactly; the scale and the view
        // port come from divisions and are compared with the small tolerance of EXPECT_DOUBLE_EQ.
        EXPECT_EQ(fit.stageWidth, 640);
        EXPECT_EQ(fit.stageHeight, c.stageH);
        EXPECT_DOUBLE_EQ(fit.scale, c.scale);
        EXPECT_EQ(fit.offsetX, c.offsetX);
        EXPECT_EQ(fit.scaleFactor, c.scaleFactor);
        EXPECT_DOUBLE_EQ(fit.viewPort.x, c.viewX);
        EXPECT_DOUBLE_EQ(fit.viewPort.width, c.viewW);
        EXPECT_DOUBLE_EQ(fit.viewPort.height, c.h);
    }
}

using MainQZAVStartupTest = zavtest::StartupFixture;

TEST_F(MainQZAVStartupTest, InitOnALargeScreenStartsTheEngineOnThe640By960Stage) {
    startApp(1280, 1920);
    const auto& engine = GlobalData::s_mEngine;
    ASSERT_TRUE(engine);
    EXPECT_TRUE(engine->isStarted());
    EXPECT_EQ(engine->stage()->stageWidth(), 640);
    EXPECT_EQ(engine->stage()->stageHeight(), 960);
    EXPECT_EQ(engine->viewPort().width, 1280);
    // The screen is exactly twice the stage, 1280 / 640 = 2, so this value and the scale factor
    // are both 2 and no border is left.
    EXPECT_EQ(GlobalData::s_mStage_Engine_w, 2);
    EXPECT_EQ(GlobalData::s_fullScreenWidth, 1280);
    EXPECT_EQ(GlobalStaticConst::s_scaleFactor, 2u);
    EXPECT_EQ(GlobalData::s_center_height_curr, 850u);

    // The root arrives with the GPU context, on a later turn.
    host->dispatchEvents();
    platform::utils::runDueTimers();
    ASSERT_TRUE(GlobalData::s_mGameClassObject);
    // The cast brings both pointers to the same type, so the comparison shows that the engine's
    // root and the global game object are one object.
    EXPECT_EQ(engine->root(), std::static_pointer_cast<engine::display::DisplayObject>(GlobalData::s_mGameClassObject));
    EXPECT_TRUE(GlobalData::s_mEventDispatcher);
}

// The root gives the battle field the stage's size when it arrives, whatever the screen.
TEST_F(MainQZAVStartupTest, TheRootSetsTheBattleFieldToThe640By960Stage) {
    using com::pelvan::game::module::map::Position;
    // Reset before the start, so that sizes left by an earlier test cannot satisfy the checks, and
    // again at the end, so that these do not reach a later one.
    Position::resetForTests();
    startApp(1280, 1920);
    host->dispatchEvents();
    platform::utils::runDueTimers();
    ASSERT_TRUE(GlobalData::s_mGameClassObject);
    EXPECT_EQ(Position::SCREEN_WIDTH, 640);
    EXPECT_EQ(Position::SCREEN_HEIGHT, 960);
    EXPECT_DOUBLE_EQ(Position::FIGHT_WIDTH, 640);
    EXPECT_DOUBLE_EQ(Position::FIGHT_HEIGHT, 960);
    EXPECT_DOUBLE_EQ(Position::PIXEL_HEIGTH, 740);
    Position::resetForTests();
}

TEST_F(MainQZAVStartupTest, StartUpOpensTheGatewayOfTheDesktopRow) {
    startApp();
    ASSERT_TRUE(SendAndSelect::getConnectNetRemoting());
    // The gateway address is the server address, the gateway path and the running version; the
    // version has to agree with s_appVersion below.
    EXPECT_EQ(SendAndSelect::getConnectNetRemoting()->url, "http://127.0.0.1:9/gateway/?v=1.0.0");
    EXPECT_EQ(MainConfig::s_SERVER_ADDRESS, "http://127.0.0.1:9");
    EXPECT_EQ(MainConfig::s_gameLanguage, "cn");
    EXPECT_TRUE(MainConfig::gameSpecial);
    EXPECT_EQ(GlobalLocalStore::s_pf_type_curr, "tvun");
    EXPECT_EQ(SendAndSelect::s_appVersion, "1.0.0");
    EXPECT_EQ(MainConfig::SERVER_ADDRESS_HELP_DN, "/help/dn.html/?v=1.0.0");
    EXPECT_EQ(MainConfig::SERVER_ADDRESS_HELP_EXPLORATION, "/help/exploration.html?v=1.0.0");
    EXPECT_FALSE(GlobalStaticConst::s_isIOS);
    EXPECT_FALSE(GlobalStaticConst::s_isAndroid);
    // The embedded font reaches both fonts.
    EXPECT_EQ(GlobalConfig::FONT_0, MainConfig::s_font);
    EXPECT_EQ(GlobalConfig::FONT_1, MainConfig::s_font);
    // Without this check the two comparisons above would also hold if no font had been found and
    // all three names were empty.
    EXPECT_FALSE(MainConfig::s_font.empty());
}

// Pictures by address: relative paths inside the art folder (never the current directory), https
// from the server's host and the asset hosts of the setting.
TEST_F(MainQZAVStartupTest, PicturesByAddressKeepToTheApplicationsLoadPolicy) {
    // The destructor removes the variable and the policy however the test is left, so that neither
    // the extra hosts nor the art folder carry over to other tests.
    struct Reset {
        ~Reset() {
            ::unsetenv("ZAV_ASSET_HOSTS");
            platform::loader::LoadPolicy::resetForTests();
        }
    } reset;
    ::setenv("ZAV_ASSET_HOSTS", "cdn.example.com, https://Art.Example.net/pictures", 1);
    startApp();
    const platform::loader::LoadPolicy& policy = platform::loader::LoadPolicy::current();
    EXPECT_EQ(policy.bundleRoot, MainConfig::s_appAssetsDir);
    EXPECT_FALSE(policy.bundleRoot.empty());
    EXPECT_EQ(policy.allowedHosts, (std::vector<std::string>{"127.0.0.1", "cdn.example.com", "art.example.net"}));
    // An empty answer from check means that the address is accepted; any other text means it is
    // refused.
    EXPECT_EQ(policy.check("https://cdn.example.com/a.png"), "");
    EXPECT_EQ(policy.check("https://art.example.net/b.png"), "");
    EXPECT_NE(policy.check("https://elsewhere.example/a.png"), "");
    std::string resolved;
    EXPECT_EQ(policy.check("assets/icon.png", &resolved), "");
    // The folder is brought to its canonical form before it is compared with the resolved path.
    // The slash added to it matters: without it a neighbouring folder whose name merely begins the
    // same way would also pass the prefix test.
    const std::string root = std::filesystem::weakly_canonical(MainConfig::s_appAssetsDir).string();
    EXPECT_EQ(resolved.rfind(root + "/", 0), 0u) << resolved;
}

TEST_F(MainQZAVStartupTest, StartUpRegistersTheRosterAndTheHubForTheRouter) {
    using com::pelvan::game::ui::screen::PanelCenterMainAvatar;
    using com::pelvan::game::ui::screen::PanelCenterPVE;
    using com::pelvan::game::ui::screen::PanelRegistry;
    using com::pelvan::game::ui::stage::PanelRoute;
    // With the registry emptied first, the panels found below can only have been registered by
    // this start.
    PanelRegistry::resetForTests();
    startApp();
    // The router makes the panel of an id from the class its route names.
    const PanelRoute* roster = PanelRoute::find("center_main_avatar");
    const PanelRoute* hub = PanelRoute::find("center_pve");
    ASSERT_TRUE(roster && hub);
    const auto rosterPanel = PanelRegistry::create(roster->className, platform::Value::newArray());
    const auto hubPanel = PanelRegistry::create(hub->className, platform::Value::newArray());
    ASSERT_TRUE(rosterPanel && hubPanel);
    // typeid on a reference to a polymorphic object gives its run-time class, so a panel of some
    // other class made under the right name would fail here.
    const auto& rosterObject = *rosterPanel;
    const auto& hubObject = *hubPanel;
    EXPECT_EQ(typeid(rosterObject), typeid(PanelCenterMainAvatar));
    EXPECT_EQ(typeid(hubObject), typeid(PanelCenterPVE));
    PanelRegistry::resetForTests();
}

TEST_F(MainQZAVStartupTest, AnotherChannelHasNoDesktopRow) {
    // The debug build is switched off first, because with it on the channel would get an address
    // even without a row of its own.
    MainConfig::setDebugBuildForTests(false);
    MainConfig::PF_NAME_ONLY = "qihoo";
    documents.clear();
    // getServiceURLByPF alone: the reset runs, no row applies, the font step still does.
    MainConfig::s_SERVER_ADDRESS.clear();
    MainConfig::s_font = "Some Family";
    MainConfig::getServiceURLByPF("qihoo", "Linux");
    EXPECT_EQ(MainConfig::s_SERVER_ADDRESS, "");
    EXPECT_EQ(MainConfig::s_gameLanguage, "cn");
    EXPECT_FALSE(MainConfig::gameSpecial);
    EXPECT_EQ(GlobalConfig::FONT_0, "Some Family");
    // A debug build always goes to address C.
    MainConfig::s_isDebug = true;
    MainConfig::getServiceURLByPF("qihoo", "Linux");
    EXPECT_EQ(MainConfig::s_SERVER_ADDRESS, "http://127.0.0.1:9");
}

TEST_F(MainQZAVStartupTest, GameZoneIsTheSettingNeverTheDevicesZone) {
    const char* previous = std::getenv("TZ");
    // The value is copied because the setenv calls below may invalidate the pointer getenv
    // returned. After that the pointer only tells whether TZ was set at all, which decides between
    // restoring and removing it.
    const std::string saved = previous ? previous : "";
    for (const char* tz : {"UTC", "Asia/Taipei", "America/New_York"}) {
        SCOPED_TRACE(tz);
        ::setenv("TZ", tz, 1);
        ::tzset();
        startApp();
        EXPECT_EQ(GlobalConfig::HOURS_8_MS, 0);
        EXPECT_EQ(com::pelvan::utils::GameCalendar::zoneOffsetMs(), 0);

        MainQZAV::Settings eight;
        eight.gameZone = "+08:00";
        startApp(640, 960, eight);
        // The two values carry opposite signs: 8 x 3600 x 1000 = 28800000 is the zone's offset,
        // and HOURS_8_MS is its negative. Code that uses one in place of the other would be off by
        // sixteen hours.
        EXPECT_EQ(GlobalConfig::HOURS_8_MS, -28800000);
        EXPECT_EQ(com::pelvan::utils::GameCalendar::zoneOffsetMs(), 28800000);

        // A setting that is no zone falls back to UTC.
        MainQZAV::Settings bad;
        // This is a valid name for the device's TZ but not for the setting, which has to be an
        // offset such as "+08:00".
        bad.gameZone = "Asia/Taipei";
        startApp(640, 960, bad);
        EXPECT_EQ(GlobalConfig::HOURS_8_MS, 0);
    }
    if (previous) ::setenv("TZ", saved.c_str(), 1);
    else ::unsetenv("TZ");
    ::tzset();
}

TEST_F(MainQZAVStartupTest, DeviceIdIsTheStoredInstallIdInEveryRun) {
    startApp();
    // Taken as a copy, since the second start writes the static again and a reference would
    // compare it with itself.
    const std::string first = SendAndSelect::s_MACID;
    EXPECT_EQ(first.size() >= 16, true);
    EXPECT_EQ(first, LocalStore::installId());
    EXPECT_EQ(MainQZAV::startupStateJson().find(first), std::string::npos);

    startApp();   // a second run over the same store
    EXPECT_EQ(SendAndSelect::s_MACID, first);
}

TEST_F(MainQZAVStartupTest, VersionWipeAtStartAcrossRuns) {
    // The start compares the stored version with version_clear and wipes the store when it is not
    // newer or is absent. "1.2" is read as 1.2.0, equals the limit and is wiped; "1.3" is above it
    // and kept. In each case version_curr, 1.4.0, is stored afterwards.
    documents["initWord"] = R"(<initWord><version_curr str="1.4.0"/><version_clear str="1.2.0"/></initWord>)";
    const struct { const char* stored; bool wiped; } cases[] = {
        {"1.2", true},     // equal to the clearing version once padded
        {"1.3", false},
        {"", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        stopApp();
        LocalStore::clearAll();
        // For the empty case nothing is written, which leaves the store as on a device that never
        // saved a version.
        if (*c.stored) GlobalLocalStore::setVersion(c.stored);
        GlobalLocalStore::setServiceId("7");
        stopApp();   // the values are in the store, as a previous run left them

        startApp();
        // The service id is the witness: it was stored before the start, so it is still "7" only
        // if the store was not wiped.
        EXPECT_EQ(GlobalLocalStore::getServiceId(), c.wiped ? "" : "7");
        EXPECT_EQ(GlobalLocalStore::getVersion(), "1.4.0");
    }
    // The next run finds its own version and keeps the store.
    GlobalLocalStore::setServiceId("8");
    startApp();
    EXPECT_EQ(GlobalLocalStore::getServiceId(), "8");
}

TEST_F(MainQZAVStartupTest, ActivationCatchesUpTheServerClock) {
    startApp();
    auto& clock = host->manualClock();
    // The time away is added less one second: 25500 - 10000 = 15500 ms, so 15.5 - 1 = 14.5 and
    // 1000 becomes 1014.5. An absence of less than a second adds nothing, which the 800 ms from
    // 30000 to 30800 show at the end.
    SendAndSelect::s_systemTimer_nowSecond = 1000;

    clock.set(10000);
    host->injectDeactivate();
    host->dispatchEvents();
    EXPECT_TRUE(GlobalData::s_gameIsOut);
    // The engine is stopped for as long as the application is out and has to be started again on
    // return.
    EXPECT_FALSE(GlobalData::s_mEngine->isStarted());

    clock.set(25500);
    host->injectActivate();
    host->dispatchEvents();
    EXPECT_FALSE(GlobalData::s_gameIsOut);
    EXPECT_TRUE(GlobalData::s_mEngine->isStarted());
    EXPECT_DOUBLE_EQ(SendAndSelect::s_systemTimer_nowSecond, 1014.5);

    // Out and back at once: nothing to catch up.
    host->injectDeactivate();
    host->dispatchEvents();
    host->injectActivate();
    host->dispatchEvents();
    EXPECT_DOUBLE_EQ(SendAndSelect::s_systemTimer_nowSecond, 1014.5);

    // Back within a second: the clock's own tick covers it.
    clock.set(30000);
    app->onDeactivate();
    clock.set(30800);
    app->onActivate();
    EXPECT_DOUBLE_EQ(SendAndSelect::s_systemTimer_nowSecond, 1014.5);
}

TEST_F(MainQZAVStartupTest, TheMusicStopsInTheBackgroundAndComesBackAt08) {
    using com::pelvan::sound::SoundManager;
    startApp();
    SoundManager::resetForTests();
    SoundManager& sound = SoundManager::getOnlyExample();   // its start empties soundLib
    auto log = std::make_shared<platform::media::RecordingSound::Log>();
    // Each sound writes its calls to the shared log, so the order of plays and stops can be
    // compared as one list.
    SoundManager::soundLib["theme"] = std::make_shared<platform::media::RecordingSound>("theme", 1000, log);
    sound.playMusic("theme", 0.5);
    host->injectDeactivate();
    host->dispatchEvents();
    host->injectActivate();
    host->dispatchEvents();
    // The music was started at 0.5 but returns at 0.8: the earlier volume is not remembered across
    // the pause.
    EXPECT_EQ(*log, (std::vector<std::string>{"play theme 45 0 0.5", "stop theme", "play theme 45 0 0.8"}));
    // With the music switch off it stays silent.
    SoundManager::isMusicPlay = false;
    log->clear();
    host->injectDeactivate();
    host->dispatchEvents();
    host->injectActivate();
    host->dispatchEvents();
    EXPECT_EQ(*log, (std::vector<std::string>{"stop theme"}));
    SoundManager::resetForTests();
}

// The battles a test build's controls keep in statics go with the application object, while the
// battle clock and the engine still exist: left to the end of the process they went after the
// clock and took the program down on leaving.
TEST_F(MainQZAVStartupTest, TheTestControlsBattlesGoWithTheApplication) {
    using com::pelvan::game::module::map::GameMap;
    startApp();
    host->dispatchEvents();
    platform::utils::runDueTimers();
    ASSERT_TRUE(GlobalData::s_mGameClassObject);
    auto& held = com::pelvan::game::test::TestButton::s_map;
    auto& leaveBattle = com::pelvan::game::ui::map::UiLayer::s_testMap;
    // Builds new data on each call, so the two battles share nothing. Both teams are empty, as
    // only the lifetime of the battles matters here.
    const auto stage = [] {
        return std::make_shared<com::pelvan::game::command::map::GameMapData>(platform::Json::parse(
            R"({"id": "M_000_0", "name": "test", "line": [1, []], "team1": [], "team2": [], "win": [-1]})"));
    };
    leaveBattle = std::make_shared<GameMap>(stage(), 0);
    held = std::make_shared<GameMap>(stage(), 0);
    // The battle made last is the current one, so held is built second and the clock's step below
    // belongs to it.
    ASSERT_EQ(GameMap::currentMap, held.get());
    bool ran = false;
    // Due after 1.0, while the clock is later moved on by 2.0; a step that had outlived its battle
    // would set the flag then.
    GameMap::clock().delayCall(engine::utils::Callback([&ran] { ran = true; }), 1.0);
    stopApp();
    EXPECT_FALSE(held);
    EXPECT_FALSE(leaveBattle);
    EXPECT_EQ(GameMap::currentMap, nullptr);
    GameMap::clock().advance(2.0);
    EXPECT_FALSE(ran) << "the current battle's steps went with it";
    GameMap::resetForTests();
}

// The debug file lives in the fixture's own store folder and is known to the application only
// through settings, so a test must pass these to startApp. Until write is called the path names no
// file, which is itself a case that some tests use.
class DebugFileTest : public zavtest::StartupFixture {
protected:
    void SetUp() override {
        StartupFixture::SetUp();
        file = std::filesystem::path(storeDir.path()) / "zav_ini.xml";
        settings.debugFilePath = file.string();
    }
    // The temporary stream is closed at the end of the statement, so the text is complete on disk
    // before startApp reads it. A second call replaces the former content.
    void write(const std::string& xml) { std::ofstream(file) << xml; }

    std::filesystem::path file;
    MainQZAV::Settings settings;
};

// The same text serves the debug and the release test, so that the build flag alone explains their
// different results.
constexpr const char* kDebugFile =
    "<zav><server>http://127.0.0.1:7777</server><language>tw</language><version>2.5.0</version>"
    "<isReSend>1</isReSend></zav>";

TEST_F(DebugFileTest, DebugBuildTakesItsOverrides) {
    write(kDebugFile);
    // Set before startApp, because whether the file is taken into account is decided during the
    // start.
    MainConfig::setDebugBuildForTests(true);
    startApp(640, 960, settings);
    EXPECT_EQ(MainConfig::s_SERVER_ADDRESS, "http://127.0.0.1:7777");
    EXPECT_EQ(MainConfig::s_gameLanguage, "tw");
    EXPECT_EQ(MainConfig::VERSION_CURR, "2.5.0");
    // The envelope and the address name the same version.
    EXPECT_EQ(SendAndSelect::s_appVersion, "2.5.0");
    EXPECT_EQ(SendAndSelect::getConnectNetRemoting()->url, "http://127.0.0.1:7777/gateway/?v=2.5.0");
    EXPECT_EQ(MainConfig::SERVER_ADDRESS_NOTICE, "/notice/?v=2.5.0");
    EXPECT_TRUE(MainConfig::s_testReSend);
    EXPECT_TRUE(MainConfig::s_isDebug);
    EXPECT_TRUE(MainConfig::s_isWindows);
    EXPECT_TRUE(MainConfig::s_isTest);
    EXPECT_TRUE(DebugManager::instance().registered());
}

TEST_F(DebugFileTest, ReleaseBuildIgnoresItAndItsTestSwitches) {
    write(kDebugFile);
    MainConfig::setDebugBuildForTests(false);
    startApp(640, 960, settings);
    // In a release build the file counts as absent although it exists, so all of its entries drop
    // out together and the desktop row's values stay.
    EXPECT_FALSE(app->debugFile().present);
    EXPECT_EQ(MainConfig::s_SERVER_ADDRESS, "http://127.0.0.1:9");
    EXPECT_EQ(MainConfig::VERSION_CURR, "1.0.0");
    EXPECT_EQ(SendAndSelect::getConnectNetRemoting()->url, "http://127.0.0.1:9/gateway/?v=1.0.0");
    EXPECT_FALSE(MainConfig::s_testReSend);
    EXPECT_FALSE(MainConfig::s_isDebug);
    EXPECT_FALSE(MainConfig::s_isWindows);
    // initWord says isTest="1"; a release build does not honour it.
    EXPECT_FALSE(MainConfig::s_isTest);
    EXPECT_FALSE(DebugManager::instance().registered());
}

TEST_F(DebugFileTest, DebugConsoleOnlyWithIsTest) {
    std::string initWord;
    ASSERT_TRUE(com::pelvan::game::manager::EmbeddedDocuments::find("initWord", initWord));
    const auto at = initWord.find("<isTest str=\"1\"/>");
    // If the document's wording changed, the test would stop here; going on with npos would make
    // replace throw. The replaced text and its replacement are both 17 characters long.
    ASSERT_NE(at, std::string::npos);
    initWord.replace(at, 17, "<isTest str=\"0\"/>");
    documents["initWord"] = initWord;
    MainConfig::setDebugBuildForTests(true);
    startApp(640, 960, settings);   // no debug file
    EXPECT_FALSE(app->debugFile().present);
    EXPECT_FALSE(MainConfig::s_isTest);
    // A debug build alone does not bring the console: with isTest at "0" it stays unregistered.
    EXPECT_FALSE(DebugManager::instance().registered());
    EXPECT_EQ(MainConfig::s_SERVER_ADDRESS, "http://127.0.0.1:9");
}

// The embedded configuration asks for a test build (initWord's isTest "1"): after start-up only a
// debug build gives a tutorial step the overlay's test buttons; a player's build shows the skip
// button of the intro and nothing else.
TEST_F(DebugFileTest, OnlyADebugBuildGivesTheTutorialItsTestButtons) {
    using com::pelvan::game::module::guide::Guide;
    using com::pelvan::game::module::guide::GuideMaster;
    using com::pelvan::game::ui::stage::LayoutUIAnimation;
    for (const bool debug : {false, true}) {
        SCOPED_TRACE(debug ? "debug build" : "player's build");
        // The flag is changed before each start, so both rounds run the whole start-up with the
        // same documents and differ in nothing else.
        MainConfig::setDebugBuildForTests(debug);
        startApp(640, 960, settings);   // no debug file
        host->dispatchEvents();   // the root arrives with the GPU context
        platform::utils::runDueTimers();
        ASSERT_TRUE(GlobalData::s_mGameClassObject);
        zavtest::StandinArtAssets art;   // the pictures the loading would bring
        GuideMaster::getOnlyExample().currentGuide(std::make_unique<Guide>("B", 1));
        auto& overlay = LayoutUIAnimation::getOnlyExample();
        overlay.addMaskAndStory(platform::Value::newObject({{"t", 0}, {"s", "41100"}, {"i", "A_1060_5"}, {"yy", 700}}),
                                false, false, 0);
        EXPECT_EQ(MainConfig::s_isTest, debug);
        EXPECT_TRUE(overlay.m_skip && overlay.m_skip->parent());
        // A button counts as shown only if it exists and has a parent, so one that was never made
        // and one that was made but not added are both taken as absent.
        for (const auto* button : {&overlay.m_next, &overlay.m_replay, &overlay.m_test, &overlay.m_storeClear})
            EXPECT_EQ(*button && (*button)->parent(), debug);
    }
}

TEST_F(DebugFileTest, ARemotePlainHttpServerOrABrokenFileIsIgnored) {
    MainConfig::setDebugBuildForTests(true);
    // The entries are judged one by one: plain http to a host that is not local is dropped and the
    // desktop row's address stays, while the version from the same file is taken.
    write("<zav><server>http://game.example.com</server><version>3.0.0</version></zav>");
    startApp(640, 960, settings);
    EXPECT_EQ(MainConfig::s_SERVER_ADDRESS, "http://127.0.0.1:9");
    EXPECT_EQ(MainConfig::VERSION_CURR, "3.0.0");

    // A file that cannot be parsed is ignored as a whole. The version is back at 1.0.0, so the
    // 3.0.0 of the previous start does not linger in the static either.
    write("<zav><server>");
    startApp(640, 960, settings);
    EXPECT_FALSE(app->debugFile().present);
    EXPECT_EQ(MainConfig::VERSION_CURR, "1.0.0");
}

TEST_F(MainQZAVStartupTest, StateDumpHasTheSettingsAndNoSecrets) {
    startApp(768, 1024);
    // The secrets are put in after the start, because the dump reads the statics at the moment it
    // is called.
    GlobalLocalStore::s_pf_token_curr = "channel-token-secret";
    GlobalData::s_localUser = platform::Value::newObject({{"uid", "1"}, {"sessionid", "session-secret"}});
    MainQZAV::onEVENT_TOKEN(platform::Value::newObject({{"tokenId", "push-secret"}}));
    EXPECT_EQ(GlobalData::s_notificationsIOS_token.asString(), "push-secret");

    const std::string json = MainQZAV::startupStateJson();
    for (const std::string& secret : {SendAndSelect::s_MACID, std::string("channel-token-secret"),
                                      std::string("session-secret"), std::string("push-secret")}) {
        EXPECT_EQ(json.find(secret), std::string::npos) << secret;
    }
    // Parsing the text also proves that the dump is valid JSON. The 42 checked below is the border
    // of a 768x1024 screen, as in the fitting table.
    const auto state = platform::Json::parse(json);
    EXPECT_EQ(state["MainConfig"]["SERVER_ADDRESS"].asString(), "http://127.0.0.1:9");
    EXPECT_EQ(state["MainConfig"]["gameLanguage"].asString(), "cn");
    EXPECT_TRUE(state["MainConfig"]["gameSpecial"].asBool());
    EXPECT_EQ(state["stage"]["stageHeight"].toNumber(), 960);
    EXPECT_EQ(state["stage"]["isNotFullScreenX"].toNumber(), 42);
    EXPECT_EQ(state["GlobalConfig"]["HOURS_8_MS"].toNumber(), 0);

    // A token event without tokenId clears the token stored before.
    MainQZAV::onEVENT_TOKEN(platform::Value::newObject());
    EXPECT_TRUE(GlobalData::s_notificationsIOS_token.isNull());
}

TEST_F(MainQZAVStartupTest, LoadingTexts) {
    startApp();
    app->setTxts();
    EXPECT_TRUE(app->hasTxts());
    // The arguments are bytes and a megabyte is 1048576 of them, which gives 1.50 and 10.00 with
    // two decimals.
    app->setProgressTxt(1.5 * 1024 * 1024, 10 * 1024 * 1024);
    EXPECT_EQ(app->progressTxt(), "Downloading 1.50 MB of 10.00 MB");
    app->setStatusTxt("Unpacking");
    EXPECT_EQ(app->statusTxt(), "Unpacking");
    app->delProgressTxt();
    EXPECT_FALSE(app->hasTxts());
    EXPECT_EQ(app->progressTxt(), "");
}

TEST_F(MainQZAVStartupTest, BadEmbeddedDocumentStopsStartUpBeforeAnyChange) {
    documents["uiPosition"] = "<uiPosition><pos name=\"a\"</uiPosition>";
    // Host and application are made by hand, so that the exception from start can be caught and
    // examined here.
    host = std::make_unique<platform::HeadlessHost>(640, 960);
    app = std::make_unique<MainQZAV>(*host, MainQZAV::Settings{});
    try {
        app->start();
        FAIL() << "no error";
    } catch (const ConfigManager::DocumentError& e) {
        EXPECT_EQ(e.document(), "uiPosition");
        EXPECT_NE(std::string(e.what()).find("uiPosition"), std::string::npos);
    }
    // The start stops at the document before it has set a version, an engine or a connection, so a
    // failed start leaves nothing half built.
    EXPECT_EQ(MainConfig::VERSION_CURR, "");
    EXPECT_FALSE(GlobalData::s_mEngine);
    EXPECT_FALSE(SendAndSelect::getConnectNetRemoting());
}

}  // namespace

namespace {

TEST_F(MainQZAVStartupTest, LeavingEndsTheHostsLoopAndTheEditionWindowFollowsTheApplication) {
    using com::pelvan::game::global::GlobalPFExt;
    startApp();
    // The desktop build leaves through its host: the loop ends, the device store is closed.
    EXPECT_FALSE(host->quitRequested());
    GlobalPFExt::outApp();
    EXPECT_TRUE(host->quitRequested());

    // The edition channel's floating window pauses and resumes with the application.
    ASSERT_TRUE(platform::ScriptedExtension::registerScript(
        platform::Json::parse(R"({"classes": {"tovr::Platform": {"methods": {}}}})")));
    // The script has to be registered before the class is looked up, and the channel is changed
    // only after the start, which chose the desktop one. The call log is then cleared, so that it
    // holds just the two calls made on leaving and returning.
    GlobalLocalStore::s_pf_type_curr = "vqmad";
    MainConfig::classMainExtension = platform::ExtensionRegistry::lookUp("tovr::Platform");
    platform::ScriptedExtension::clearCallLog();
    host->injectDeactivate();
    host->dispatchEvents();
    host->injectActivate();
    host->dispatchEvents();
    EXPECT_EQ(platform::ScriptedExtension::callLog(),
              (std::vector<std::string>{"Platform:tovrOnPauseFloatView()", "Platform:tovrOnResumeFloatView()"}));
    GlobalLocalStore::s_pf_type_curr = "tvun";
    platform::ExtensionRegistry::resetForTests();
    platform::ScriptedExtension::clearCallLog();

    // Without the application object nothing is left to end.
    stopApp();
    // The exit hook must be empty once the application object is gone, or a later call would reach
    // a destroyed object.
    EXPECT_FALSE(GlobalPFExt::s_exitApplication);
}

}  // namespace
