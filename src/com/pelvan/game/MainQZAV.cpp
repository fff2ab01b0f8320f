#include "com/pelvan/game/MainQZAV.h"

#include "com/pelvan/game/global/AwardHooks.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "com/pelvan/game/global/DispatcherHooks.h"
#include "com/pelvan/game/global/GlobalPFExt.h"
#include "com/pelvan/extensions/NotificationsIOS.h"
#include "com/pelvan/extensions/UCFun.h"
#include "com/pelvan/game/global/GlobalPFExtParts.h"
#include "com/pelvan/game/LoadingScreen.h"
#include "com/pelvan/game/Game.h"
#include "com/pelvan/game/UpwardHooks.h"
#include "com/pelvan/game/command/avatar/AvatarManager.h"
#include "com/pelvan/game/command/effect/EffectManager.h"
#include "com/pelvan/game/command/equip/EquipManager.h"
#include "com/pelvan/game/command/map/GameMapManager.h"
#include "com/pelvan/game/command/skill/SkillSetManager.h"
#include "com/pelvan/game/global/GlobalFunction.h"
#include "com/pelvan/game/global/DisplayHandles.h"
#include "com/pelvan/game/global/PlayerView.h"
#include "com/pelvan/game/global/LogoutResets.h"
#include "com/pelvan/game/global/StoreNotices.h"
#include "com/pelvan/game/ui/screen/PanelCenterPVP.h"
#include "com/pelvan/net/RequestLane.h"
#include "com/pelvan/game/global/RuleHooks.h"
#include "com/pelvan/game/ui/map/BaseLayer.h"
#include "com/pelvan/game/ui/map/GameMapLayer.h"
#include "com/pelvan/game/ui/map/UiLayer.h"
#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/global/GlobalLanguageStr.h"
#include "com/pelvan/game/global/GlobalLocalStore.h"
#include "com/pelvan/game/manager/ConfigManager.h"
#include "com/pelvan/game/manager/DebugManager.h"
#include "com/pelvan/game/module/avatar/Avatar.h"
#include "com/pelvan/game/test/TestButton.h"
#include "com/pelvan/game/ui/map/GameMapLayer.h"
#include "com/pelvan/game/ui/screen/MainBars.h"
#include "com/pelvan/game/ui/screen/ScreenClasses.h"
#include "com/pelvan/game/ui/stage/ScreenRouter.h"
#include "com/pelvan/game/module/guide/GuideMaster.h"
#include "com/pelvan/game/module/guide/GuideStage.h"
#include "com/pelvan/game/ui/stage/GuideScreens.h"
#include "com/pelvan/game/ui/stage/LayoutUIAnimation.h"
#include "com/pelvan/game/ui/stage/ScreenRouterHooks.h"
#include "com/pelvan/game/ui/stage/StageHooks.h"
#include "com/pelvan/game/ui/view/ScreensDisplayHandles.h"
#include "com/pelvan/game/ui/view/ScreensGuideStage.h"
#include "com/pelvan/game/ui/view/ScreensPlayerView.h"
#include "com/pelvan/global/GlobalConfig.h"
#include "com/pelvan/global/GlobalStaticConst.h"
#include "com/pelvan/global/MainConfig.h"
#include "com/pelvan/net/RemotingConnect.h"
#include "com/pelvan/net/RpcStaticCall.h"
#include "com/pelvan/net/SendAndSelect.h"
#include "com/pelvan/sound/SoundManager.h"
#include "com/pelvan/utils/LocalStore.h"
#include "com/pelvan/utils/Tools.h"
#include "engine/core/Engine.h"
#include "engine/assets/AssetManager.h"
#include "engine/display/Stage.h"
#include "engine/events/Event.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/Listener.h"
#include "engine/events/ResizeEvent.h"
#include "engine/utils/RectangleUtil.h"
#include "platform/loader/LoadPolicy.h"
#include "platform/ExtensionRegistry.h"
#include "platform/Host.h"
#include "platform/store/EncryptedLocalStore.h"
#include "platform/Json.h"
#include "platform/NativeEvent.h"
#include "platform/Xml.h"
#include "platform/net/NetConnection.h"
#include "platform/utils/Clock.h"
#include "platform/utils/Timer.h"
#include "platform/utils/TimerQueue.h"

namespace com::pelvan::game {

using com::pelvan::global::GlobalConfig;
using com::pelvan::global::GlobalStaticConst;
using com::pelvan::global::MainConfig;
using global::GlobalData;
using global::GlobalLocalStore;
using manager::ConfigManager;
using net::SendAndSelect;
using utils::LocalStore;
using utils::Tools;

namespace {

constexpr double kLayoutWidth = 640;
constexpr double kLayoutHeight = 960;

void warn(const std::string& message) { std::fprintf(stderr, "zav: %s\n", message.c_str()); }

std::string configHome() {
    const char* xdg = std::getenv("XDG_CONFIG_HOME");
    if (xdg && xdg[0] == '/') return xdg;
    const char* home = std::getenv("HOME");
    return std::string(home && *home ? home : ".") + "/.config";
}

}  // namespace

// ---- Stage fitting ------------------------------------------------------------------------------

MainQZAV::StageFit MainQZAV::fitStage(int screenWidth, int screenHeight) {
    StageFit fit;
    const double w = screenWidth > 0 ? screenWidth : kLayoutWidth;
    const double h = screenHeight > 0 ? screenHeight : kLayoutHeight;
    fit.stageWidth = kLayoutWidth;
    if (h / w >= 1.5) {
        fit.scale = w / kLayoutWidth;
        fit.stageHeight = std::round(h / fit.scale);
        fit.offsetX = 0;
        fit.viewPort = platform::geom::Rectangle(0, 0, w, h);
    } else {
        fit.scale = h / kLayoutHeight;
        fit.stageHeight = kLayoutHeight;
        const double viewWidth = kLayoutWidth * fit.scale;
        fit.offsetX = static_cast<double>(static_cast<int>(w - viewWidth) >> 1);
        fit.viewPort = platform::geom::Rectangle(fit.offsetX, 0, viewWidth, h);
    }
    fit.scaleFactor = fit.scale >= 1.5 ? 2 : 1;
    return fit;
}

// ---- Settings -----------------------------------------------------------------------------------

MainQZAV::Settings MainQZAV::Settings::defaults() {
    Settings s;
    if (const char* zone = std::getenv("ZAV_GAME_ZONE")) s.gameZone = zone;
    const char* file = std::getenv("ZAV_DEBUG_FILE");
    s.debugFilePath = file && *file ? std::string(file) : configHome() + "/zav-varanta/zav_ini.xml";
    return s;
}

// ---- Life -----------------------------------------------------------------------------------------

MainQZAV::MainQZAV(platform::Host& host, Settings settings) : mHost(host), mSettings(std::move(settings)) {
    mHostListener = mHost.addEventListener([this](platform::NativeEvent& e) {
        if (e.type == platform::NativeEvent::Type::Deactivate) onDeactivate();
        else if (e.type == platform::NativeEvent::Type::Activate) onActivate();
    });
    // Leaving the application: the host ends its loop; the device store is closed first.
    game::global::GlobalPFExt::s_exitApplication = [this](int exitCode) {
        if (exitCode != 0) warn("leaving with exit code " + std::to_string(exitCode) + ": the host ends with 0");
        platform::store::EncryptedLocalStore::close();
        mHost.requestQuit();
    };
}

MainQZAV::~MainQZAV() {
    mHost.removeEventListener(mHostListener);
    game::global::GlobalPFExt::s_exitApplication = nullptr;
    if (mSdkTimer) platform::utils::clearTimeout(mSdkTimer);
    // A test build's battles are held by its test controls in statics, which the end of the
    // process would destroy after the battle clock: they go now, before the engine does.
    test::TestButton::s_map.reset();
    ui::map::UiLayer::s_testMap.reset();
    ui::stage::LayoutUIAnimation::releaseTestBattle();
    // The debug console listens to the host, which goes away after the application object.
    manager::DebugManager::release();
    if (GlobalData::s_mEngine) GlobalData::s_mEngine->dispose();
    GlobalData::s_mGameClassObject.reset();
    GlobalData::s_mEngine.reset();
    // The dispatcher's timers and the connection's transfers go before the timer queue and the
    // main loop do at the end of the process.
    SendAndSelect::clearTimeOut();
    SendAndSelect::s_systemTimer.reset();
    if (auto connection = SendAndSelect::getConnectNetRemoting()) connection->closeNet();
    // So do the asset manager's fetches in flight (a sound still loading) and the current track.
    sound::SoundManager::getOnlyExample().stopMusic(true);
    GlobalData::s_assetManager.reset();
}

void MainQZAV::start() {
    // The embedded documents.
    ConfigManager::getInstance().init();

    // The device store's faults (a full device, a folder that cannot be written, a damaged key)
    // are told to the player once the root can show them; the game goes on without the store.
    global::StoreNotices::install();

    // The device store written by an old version goes.
    checkClearLocalStore();

    // The screen, the platform and the game zone.
    GlobalData::s_fullScreenWidth = mHost.stageWidth();
    GlobalData::s_fullScreenHeight = mHost.stageHeight();
    GlobalStaticConst::s_isIOS = false;
    GlobalStaticConst::s_isAndroid = false;
    MainConfig::s_isDebug = MainConfig::isDebugBuild();
    MainConfig::s_isWindows = MainConfig::isDebugBuild();
    std::int64_t zoneOffsetMs = 0;
    if (!GlobalConfig::parseZoneOffset(mSettings.gameZone, zoneOffsetMs)) {
        warn("game zone '" + mSettings.gameZone + "' is not UTC or +HH:MM / -HH:MM; using UTC");
        zoneOffsetMs = 0;
    }
    GlobalConfig::setGameZone(zoneOffsetMs);

    // The desktop debug file (debug builds only).
    readDebugFile();

    // The event bus exists before any request.
    GlobalData::s_mEventDispatcher = std::make_shared<engine::events::EventDispatcher>();
    installSubsystems();
    if (MainConfig::isDebugBuild()) UpwardHooks::logEmpty();

    initFun();
}

void MainQZAV::installSubsystems() {
    // The request dispatcher's traffic lines go to the debug console; its record trace writes the
    // player record.
    global::DispatcherHooks::install();
    // A closed dialog moves the root's waiting list on.
    Game::fillPopUpQueueSlot();
    // Tools' sliced images cut the game's pictures.
    utils::Tools::s_pictureByName = [](const std::string& name) { return global::GlobalFunction::getTexture(name); };
    // The rules and the model tell and ask the player through the screens, hold the pictures and
    // dialogs the screens make for them, and the tutorial leads on the screens' stage.
    global::PlayerView::install(&ui::view::ScreensPlayerView::instance());
    global::DisplayHandles::install(&ui::view::ScreensDisplayHandles::instance());
    module::guide::GuideStage::install(&ui::view::ScreensGuideStage::instance());
    // Every centre layer gets the screen router; the features register their panel classes.
    ui::stage::ScreenRouter::install();
    ui::screen::ScreenClasses::register_();
    // The status bar and the navigation bar of the game's layers.
    ui::screen::MainBars::register_();
    // The battle shows itself on the battle scene.
    ui::map::GameMapLayer::install();
    module::avatar::Avatar::installDisplay();
    // The root screen's busy indicator, pop-up closing and first screen.
    ui::stage::StageHooks::register_();
    // The tutorial: its controller, and the top overlay that draws its steps and effects.
    module::guide::GuideMaster::install();
    ui::stage::GuideScreens::install();
    ui::stage::LayoutUIAnimation::install();
    // A reward of one piece of an item shows the item with the other pieces covered.
    if (!global::AwardHooks::get().fragmentPicture) global::AwardHooks::get().fragmentPicture = &global::AwardHooks::fragmentPictureOf;
    // The game rules' refusals show the common error dialog.
    if (!global::RuleHooks::get().popError)
        global::RuleHooks::get().popError = [](const std::string& message, const std::string& picture) {
            global::GlobalFunction::popError(message, false, picture);
        };
    // Logging out: the root's way back to login; the definition tables go (built again from the
    // configuration after the next login) and the battle scene leaves the display.
    if (!GameHooks::get().quitGame) GameHooks::get().quitGame = [] { global::GlobalFunction::quitGame(); };
    // The channel's sign-in and the check of its session after the server reported the login gone.
    if (!GameHooks::get().extPF_login)
        GameHooks::get().extPF_login = [](GameHooks::Action next) { game::global::GlobalPFExt::extPF_login(std::move(next)); };
    if (!GameHooks::get().checkIsLogout) GameHooks::get().checkIsLogout = [] { return game::global::GlobalPFExt::check_isLogout(); };
    // The client's own extension class: the UC channel's facade over its SDK's classes.
    extensions::UCFun::registerClass();
    // The router shows and hides the channel's tool bar (pages that only some channels have).
    if (!ui::stage::ScreenRouterHooks::get().extPF_bbs)
        ui::stage::ScreenRouterHooks::get().extPF_bbs = [](int type) { game::global::GlobalPFExt::extPF_bbs(type); };
    global::LogoutResets::register_("definition tables", [] {
        command::skill::SkillSetManager::clear();
        command::map::GameMapManager::clear();
        command::effect::EffectManager::clear();
        command::equip::EquipManager::clear();
        command::avatar::AvatarManager::clear();
    });
    // The arena opens on its first tab after a new login (a task claim may have set another).
    global::LogoutResets::register_("PanelCenterPVP tab", [] { ui::screen::PanelCenterPVP::s_tabBarSelectedIndex = 0; });
    // Requests waiting for their command's reply are not sent for the next login.
    global::LogoutResets::register_("request lanes", [] { net::RequestLane::clearAll(); });
    global::LogoutResets::register_("battle scene", [] {
        if (auto* scene = ui::map::GameMapLayer::getOnlyExample(); scene && scene->mapStage) {
            scene->mapStage->removeFromParent(false);
        }
    });
}

void MainQZAV::checkClearLocalStore() {
    const std::string stored = GlobalLocalStore::getVersion();
    if (stored.empty() || Tools::compareVersion(stored, MainConfig::VERSION_CLEAR) <= 0) LocalStore::clearAll();
    GlobalLocalStore::setVersion(MainConfig::VERSION_CURR);
}

void MainQZAV::readDebugFile() {
    mDebugFile = DebugFile();
    if (!MainConfig::isDebugBuild() || mSettings.debugFilePath.empty()) return;
    std::ifstream in(mSettings.debugFilePath, std::ios::binary);
    if (!in) return;
    std::stringstream bytes;
    bytes << in.rdbuf();
    platform::XmlNode root;
    try {
        root = platform::XmlNode::parse(bytes.str());
    } catch (const platform::XmlError& e) {
        warn("debug file " + mSettings.debugFilePath + " ignored: " + e.what());
        return;
    }
    mDebugFile.present = true;
    mDebugFile.server = root.child("server").text();
    mDebugFile.language = root.child("language").text();
    mDebugFile.version = root.child("version").text();
    mDebugFile.isReSend = root.child("isReSend").text() == "1";
    if (!mDebugFile.server.empty()) {
        const std::string reason = platform::net::NetConnection::refusalReason(mDebugFile.server);
        if (!reason.empty()) {
            warn("debug file: server ignored: " + reason);
            mDebugFile.server.clear();
        }
    }
    MainConfig::s_testReSend = mDebugFile.isReSend;
}

void MainQZAV::initFun() {
    // The debug console: test builds only (never in a release build).
    if (MainConfig::s_isTest) manager::DebugManager::instance().register_(mHost);
    GlobalLocalStore::s_pf_token_curr.clear();
    GlobalLocalStore::s_pf_type_curr = MainConfig::PF_NAME_ONLY;
    SendAndSelect::s_cfgVersion = GlobalLocalStore::getVersion_cfg();
    checkOSTypeAndSetting();
}

void MainQZAV::checkOSTypeAndSetting() {
    GlobalStaticConst::s_isIOS = false;
    GlobalStaticConst::s_isAndroid = false;
    const char* os = GlobalStaticConst::s_isIOS ? "iOS" : GlobalStaticConst::s_isAndroid ? "Android" : "Linux";
    MainConfig::getServiceURLByPF(GlobalLocalStore::s_pf_type_curr, os);

    // The channels that need a device token register for push notifications.
    if (global::GlobalFunction::check_isHadTOKEN()) {
        static const platform::ExtensionListener onToken =
            platform::makeExtensionListener([](const platform::ExtensionEvent& e) { onEVENT_TOKEN(e.data); });
        const auto& notifications = extensions::NotificationsIOS::getInstance();
        notifications->init(MainConfig::s_isDebug);
        notifications->addEventListener(extensions::NotificationsIOS::EVENT_TOKEN, onToken);
        notifications->subFun();
    }

    if (mDebugFile.present) {
        if (!mDebugFile.server.empty()) MainConfig::s_SERVER_ADDRESS = mDebugFile.server;
        if (!mDebugFile.language.empty()) MainConfig::s_gameLanguage = mDebugFile.language;
        if (!mDebugFile.version.empty()) MainConfig::VERSION_CURR = mDebugFile.version;
    }
    // After the overrides, so the envelope and the gateway address name one version.
    SendAndSelect::s_appVersion = MainConfig::VERSION_CURR;
    MainConfig::buildPagePaths();

    // Without a usable server address nothing can be sent: say so, and how to set one.
    if (const std::string refusal = platform::net::NetConnection::refusalReason(gatewayUrl()); !refusal.empty()) {
        warn(std::string(MainConfig::s_SERVER_ADDRESS.empty() ? "no server address is set (" + refusal + ")" : refusal) +
             "\n  Set ZAV_SERVER_ADDRESS to the game server's address (https://..., or http:// to a loopback "
             "address such as http://127.0.0.1:PORT for a local test gateway), or start the game with scripts/run, "
             "which starts the local test gateway.");
    }
    net::RpcStaticCall::connectNet(gatewayUrl(), "http_api");
    loadFun_step1();
}

void MainQZAV::loadFun_step1() {
    const std::string& pf = GlobalLocalStore::s_pf_type_curr;
    // The channels that download their art first show the download on the loading screen.
    if (pf == "vqmad" || pf == "hobad" || pf == "qvgoogle") {
        std::weak_ptr<bool> alive = mAlive;
        game::global::GlobalPFExt::s_progressSetFun = [this, alive](double p, double max) {
            if (!alive.expired()) setProgressTxt(p, max);
        };
        game::global::GlobalPFExt::s_progressdelFun = [this, alive] {
            if (!alive.expired()) delProgressTxt();
        };
        game::global::GlobalPFExt::s_statusFun = [this, alive](const std::string& text) {
            if (!alive.expired()) setStatusTxt(text);
        };
        game::global::GlobalPFExt::s_setTxtsFun = [this, alive] {
            if (!alive.expired()) setTxts();
        };
    }
    // The channels whose SDK must be ready before the game loads go on from its answer (the qv
    // channels 3000 ms later); every other channel, the Linux build's included, at once.
    if (pf == "qihoo" || pf == "tvxm" || pf == "pzios" || pf == "vqmios" || pf == "vqmad" || pf == "hobios" ||
        pf == "hobad") {
        startChannelSdk();
    } else if (pf == "qvkt" || pf == "qvtstore" || pf == "qvnaver" || pf == "qvgoogle") {
        std::weak_ptr<bool> alive = mAlive;
        mSdkTimer = platform::utils::setTimeout(
            [this, alive] {
                if (alive.expired()) return;
                mSdkTimer = 0;
                startChannelSdk();
            },
            3000);
    } else {
        init();
    }
}

void MainQZAV::startChannelSdk() {
    std::weak_ptr<bool> alive = mAlive;
    game::global::GlobalPFExt::extPF_init([this, alive] {
        if (!alive.expired()) init();
    });
}

void MainQZAV::init() {
    const StageFit fit = fitStage(mHost.stageWidth(), mHost.stageHeight());
    GlobalStaticConst::s_scaleFactor = fit.scaleFactor;
    GlobalData::s_mStage_Engine_w = fit.scale;
    GlobalData::s_mStage_Engine_h = fit.scale;
    GlobalData::s_isNotFullScreenX = fit.offsetX;
    GlobalData::s_mEngineStageWidth = fit.stageWidth;
    GlobalData::s_mStageWidth = fit.stageWidth;
    GlobalData::s_mStageHeight = fit.stageHeight;
    GlobalData::s_center_height_curr = static_cast<unsigned>(std::max(0.0, fit.stageHeight - 110));
    GlobalData::s_VIPWidth.width = fit.stageWidth - 14;

    // Pictures by address: relative paths in the art folder, https from the server's host and the
    // asset hosts (ZAV_ASSET_HOSTS).
    const char* assetHosts = std::getenv("ZAV_ASSET_HOSTS");
    platform::loader::LoadPolicy::configure(platform::loader::LoadPolicy::forApplication(
        MainConfig::s_appAssetsDir.empty() ? MainConfig::applicationDir() : MainConfig::s_appAssetsDir,
        MainConfig::s_SERVER_ADDRESS, assetHosts ? assetHosts : ""));

    // The asset manager: the scale factor above, mipmaps off; before the engine. Eight queue entries
    // are fetched at once, so the platform decodes them side by side and each frame registers as many
    // as its budget allows instead of one.
    GlobalData::s_assetManager = std::make_shared<engine::assets::AssetManager>(fit.scaleFactor, false);
    GlobalData::s_assetManager->setEntriesInFlight(8);

    auto engine = std::make_shared<engine::core::Engine>(engine::core::Engine::RootClass::of<Game>("Game"), &mHost,
                                                         &fit.viewPort);
    GlobalData::s_mEngine = engine;
    engine->addEventListener(engine::events::Event::ROOT_CREATED,
                             engine::events::listen([](engine::events::Event* e) {
                                 auto root = std::dynamic_pointer_cast<Game>(e->data().ref());
                                 if (root) GlobalData::s_mGameClassObject = root;
                             }));
    if (auto root = std::dynamic_pointer_cast<Game>(engine->root())) GlobalData::s_mGameClassObject = root;
    engine->stage()->setStageWidth(static_cast<int>(fit.stageWidth));
    engine->stage()->setStageHeight(static_cast<int>(fit.stageHeight));
    // A window that changes size keeps showing the whole stage.
    engine::core::Engine* raw = engine.get();
    engine->stage()->addEventListener(
        engine::events::Event::RESIZE, engine::events::listen([raw](engine::events::ResizeEvent* e) {
            const auto stage = raw->stage();
            raw->setViewPort(engine::utils::RectangleUtil::fit(
                platform::geom::Rectangle(0, 0, stage->stageWidth(), stage->stageHeight()),
                platform::geom::Rectangle(0, 0, e->width(), e->height()), "showAll"));
        }));
    engine->start();
}

std::string MainQZAV::gatewayUrl() {
    return MainConfig::s_SERVER_ADDRESS + MainConfig::SERVER_ADDRESS_GATEWAY + "?v=" + MainConfig::VERSION_CURR;
}

// ---- Background and foreground ------------------------------------------------------------------

void MainQZAV::onDeactivate() {
    GlobalData::s_gameIsOut = true;
    GlobalData::s_gameGetTimer = static_cast<double>(platform::utils::getTimer());
    // The music stops (the track stays current); the channel SDK hears of it.
    sound::SoundManager::getOnlyExample().setAllMusic(false, false);
    if (GlobalData::s_mEngine) GlobalData::s_mEngine->stop();
    game::global::GlobalPFExt::activity_pf(false);
    // The edition platform's floating window pauses with the application.
    if (GlobalLocalStore::s_pf_type_curr == "vqmad") game::global::pfext::showPfWindow(2);
}

void MainQZAV::onActivate() {
    GlobalData::s_gameIsOut = false;
    const double now = static_cast<double>(platform::utils::getTimer());
    const double out = GlobalData::s_gameGetTimer;
    // The server clock does not tick in the background: catch up the time spent there (less the
    // second its own tick makes up).
    if (out > 0 && out < now) SendAndSelect::s_systemTimer_nowSecond += std::max(0.0, (now - out) / 1000 - 1);
    // The current track starts again (at 0.8, with the music switch on).
    sound::SoundManager::getOnlyExample().playMusic("", 0.8);
    if (GlobalData::s_mEngine) GlobalData::s_mEngine->start();
    game::global::GlobalPFExt::activity_pf(true);
    if (GlobalLocalStore::s_pf_type_curr == "vqmad") game::global::pfext::showPfWindow(1);
}

void MainQZAV::onEVENT_TOKEN(const platform::Value& data) {
    const platform::Value& token = data.get("tokenId");
    GlobalData::s_notificationsIOS_token = token.isNullish() ? platform::Value::null() : platform::Value(token.toString());
    // The publisher's SDK gets the token too (never logged); without one there is nothing to pass.
    if (!token.isNullish()) game::global::GlobalPFExt::setPF_token(token.toString());
}

// ---- Loading texts --------------------------------------------------------------------------------

void MainQZAV::setTxts() {
    mHasTxts = true;
    mProgressTxt.clear();
    mStatusTxt.clear();
    LoadingScreen::showDownloadTexts();
}

void MainQZAV::setProgressTxt(double _p, double _max) {
    const auto mb = [](double bytes) { return platform::NumberToFixed(bytes / (1024.0 * 1024.0), 2); };
    mProgressTxt = global::GlobalLanguageStr::getLanguageStr(platform::Value("download_progress"), mb(_p), mb(_max));
    LoadingScreen::setDownloadProgress(mProgressTxt);
}

void MainQZAV::setStatusTxt(const std::string& _str) {
    mStatusTxt = _str;
    LoadingScreen::setDownloadStatus(mStatusTxt);
}

void MainQZAV::delProgressTxt() {
    mHasTxts = false;
    mProgressTxt.clear();
    mStatusTxt.clear();
    LoadingScreen::removeDownloadTexts();
}

// ---- State dump -----------------------------------------------------------------------------------

std::string MainQZAV::startupStateJson() {
    using platform::Value;
    Value mainConfig = Value::newObject({
        {"PF_NAME_ONLY", MainConfig::PF_NAME_ONLY},
        {"pf_type_curr", GlobalLocalStore::s_pf_type_curr},
        {"SERVER_ADDRESS", MainConfig::s_SERVER_ADDRESS},
        {"SERVER_ADDRESS_GATEWAY", MainConfig::SERVER_ADDRESS_GATEWAY},
        {"gatewayUrl", gatewayUrl()},
        {"connectionUrl", SendAndSelect::getConnectNetRemoting() ? Value(SendAndSelect::getConnectNetRemoting()->url)
                                                                   : Value::null()},
        {"gameLanguage", MainConfig::s_gameLanguage},
        {"gameSpecial", MainConfig::gameSpecial},
        {"VERSION_CURR", MainConfig::VERSION_CURR},
        {"VERSION_CLEAR", MainConfig::VERSION_CLEAR},
        {"VERSION_CURR_TW", MainConfig::VERSION_CURR_TW},
        {"VERSION_CURR_TW_ANDROID", MainConfig::VERSION_CURR_TW_ANDROID},
        {"appVersion", SendAndSelect::s_appVersion},
        {"isDebug", MainConfig::s_isDebug},
        {"isTest", MainConfig::s_isTest},
        {"isWindows", MainConfig::s_isWindows},
        {"testReSend", MainConfig::s_testReSend},
        {"isPlayMusicTheme", MainConfig::s_isPlayMusicTheme},
        {"idCenter_DN", MainConfig::s_idCenter_DN},
        {"canPay", MainConfig::s_canPay},
        {"font", MainConfig::s_font},
        {"casionBgUiName", MainConfig::s_casionBgUiName},
        {"appAssetsDir", MainConfig::s_appAssetsDir},
        {"SERVER_ADDRESS_NOTICE", MainConfig::SERVER_ADDRESS_NOTICE},
        {"SERVER_ADDRESS_HELP_HELP", MainConfig::SERVER_ADDRESS_HELP_HELP},
        {"isIOS", GlobalStaticConst::s_isIOS},
        {"isAndroid", GlobalStaticConst::s_isAndroid},
        // Extension classes looked up by name so far (none in the Linux build).
        {"extensionLookUps", platform::ExtensionRegistry::lookUpCount()},
    });
    Value globalConfig = Value::newObject({
        {"FONT_0", GlobalConfig::FONT_0},
        {"FONT_1", GlobalConfig::FONT_1},
        {"HOURS_8_MS", GlobalConfig::HOURS_8_MS},
    });
    Value stage = Value::newObject({
        {"fullScreenWidth", GlobalData::s_fullScreenWidth},
        {"fullScreenHeight", GlobalData::s_fullScreenHeight},
        {"stageWidth", GlobalData::s_mStageWidth},
        {"stageHeight", GlobalData::s_mStageHeight},
        {"engineStageWidth", GlobalData::s_mEngineStageWidth},
        {"scale", GlobalData::s_mStage_Engine_w},
        {"isNotFullScreenX", GlobalData::s_isNotFullScreenX},
        {"scaleFactor", GlobalStaticConst::s_scaleFactor},
        {"center_height_curr", GlobalData::s_center_height_curr},
    });
    if (const auto& engine = GlobalData::s_mEngine) {
        stage.set("engineStarted", engine->isStarted());
        stage.set("engineStage", Value::newArray({engine->stage()->stageWidth(), engine->stage()->stageHeight()}));
    }
    return platform::Json::stringify(Value::newObject({
        {"MainConfig", std::move(mainConfig)},
        {"GlobalConfig", std::move(globalConfig)},
        {"stage", std::move(stage)},
    }));
}

}  // namespace com::pelvan::game
