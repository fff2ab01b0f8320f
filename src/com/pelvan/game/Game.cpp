#include "com/pelvan/game/Game.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "art/SymbolRegistry.h"
#include "com/pelvan/events/NetEvent.h"
#include "com/pelvan/game/events/MainEvent.h"
#include "com/pelvan/game/GameBattleHost.h"
#include "com/pelvan/game/LoadingScreen.h"
#include "com/pelvan/display/ExVerticalCenteredPopUpContentManager.h"
#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/global/GlobalPay.h"
#include "com/pelvan/game/global/GlobalFunction.h"
#include "com/pelvan/game/global/StoreNotices.h"
#include "com/pelvan/game/global/PlayerRecord.h"
#include "com/pelvan/game/global/GlobalLanguageStr.h"
#include "com/pelvan/game/global/LanguageText.h"
#include "com/pelvan/game/global/GlobalLocalStore.h"
#include "com/pelvan/game/global/ShownRefresh.h"
#include "com/pelvan/game/manager/ConfigManager.h"
#include "com/pelvan/game/module/map/GameMap.h"
#include "com/pelvan/game/module/map/GameMapTools.h"
#include "com/pelvan/game/module/map/Position.h"
#include "com/pelvan/game/ui/map/BaseLayer.h"
#include "com/pelvan/game/ui/map/GameMapLayer.h"
#include "com/pelvan/game/ui/panel/AlertButtonGroup.h"
#include "com/pelvan/game/ui/panel/IPanelTopMain.h"
#include "com/pelvan/game/ui/stage/LayoutUIBottom.h"
#include "com/pelvan/game/ui/stage/LayoutUICenter.h"
#include "com/pelvan/game/ui/stage/LayoutUIPop.h"
#include "com/pelvan/game/ui/stage/LayoutUIService.h"
#include "com/pelvan/game/ui/stage/ScreenRouter.h"
#include "com/pelvan/game/ui/stage/LayoutUITop.h"
#include "com/pelvan/utils/EngineTools.h"
#include "engine/display/BlendMode.h"
#include "engine/display/Image.h"
#include "com/pelvan/global/GlobalStaticConst.h"
#include "com/pelvan/global/LoaderTools.h"
#include "com/pelvan/global/MainConfig.h"
#include "com/pelvan/net/RemotingConnect.h"
#include "com/pelvan/game/ui/stage/LevelUpClip.h"
#include "com/pelvan/game/ui/shape/TouchLock.h"
#include "com/pelvan/net/SendAndSelect.h"
#include "com/pelvan/net/SendServiceRPCFun.h"
#include "com/pelvan/utils/Tools.h"
#include "engine/display/Quad.h"
#include "engine/assets/AssetManager.h"
#include "engine/display/Stage.h"
#include "engine/events/Event.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/Listener.h"
#include "platform/Xml.h"
#include "platform/loader/File.h"
#include "platform/text/TextField.h"
#include "platform/errors/Error.h"
#include "platform/utils/TimerQueue.h"
#include "platform/utils/Trace.h"

namespace com::pelvan::game {

using com::pelvan::events::NetEvent;
using com::pelvan::global::GlobalStaticConst;
using com::pelvan::global::LoaderTools;
using com::pelvan::global::MainConfig;
using engine::events::listen;
using global::GlobalData;
using global::GlobalFunction;
using global::GlobalLanguageStr;
using global::GlobalLocalStore;
using net::SendAndSelect;
using net::SendServiceRPCFun;
using platform::Value;
using utils::Tools;

namespace {

constexpr double kBusyDelayMs = 1000;
constexpr int kCodeLoginGone = 100000;
constexpr int kCodeStaleConfig = 100002;
constexpr double kQueueWaitMs = 50;  // how often the folders look whether the asset queue is free

void log(const std::string& line) { platform::utils::trace("Game: " + line); }

GameHooks& hooks() { return GameHooks::get(); }

using global::text;

// The command an error event names: the reply's method, or for a transport fault the pending
// commands when they are all quiet (a fault of quiet commands only is theirs alone).
bool namesQuietCommand(const std::string& type, const Value& data) {
    const Value& method = data[SendAndSelect::METHOD];
    if (method.isString()) return SendAndSelect::isQuiet(method.asString());
    if (type == NetEvent::ERROR_SERVICE) {
        const Value& actions = data["actions"];
        if (!actions.isArray() || actions.length() == 0) return false;
        for (std::size_t i = 0; i < actions.length(); ++i) {
            if (!SendAndSelect::isQuiet(actions[i].toString())) return false;
        }
        return true;
    }
    return false;
}

// The font symbol of a loaded library names a family; registering it makes the family usable by
// texts with embedded fonts, under its own name (with the font's own file when the library brings
// one). A missing symbol or family costs the font only.
void registerFont(const std::string& className, const std::string& src, const LoaderTools::Library& library) {
    const art::SymbolRegistry::Symbol* symbol = art::SymbolRegistry::symbol(className);
    const std::string family = symbol && symbol->kind == art::SymbolRegistry::Kind::Font ? symbol->family
                                                                                         : library.fontFamily(className);
    if (family.empty()) {
        log("font " + className + " is not in " + src);
        return;
    }
    if (symbol && !symbol->file.empty()) {
        if (!platform::text::TextField::registerEmbeddedFont(symbol->file))
            log("font " + className + ": " + symbol->file + " holds no font");
        else if (!platform::text::TextField::isEmbeddedFamily(family))
            log("font " + className + ": " + symbol->file + " is not of the family " + family);
    } else if (!platform::text::TextField::registerEmbeddedFamily(family)) {
        log("font " + className + ": no installed font of the family " + family);
    }
}

// The library's symbols join the art registry; each bad entry is logged with its manifest and
// line, and the others still load.
void registerSymbols(const std::string& src, const LoaderTools::Library& library) {
    const auto load = art::SymbolRegistry::registerLibrary(src, library.url, library.bytes);
    for (const std::string& error : load.errors) log("art library " + error);
}

}  // namespace

Game::Game() {
    addEventListener(engine::events::Event::ADDED_TO_STAGE, listen(this, &Game::onAddedToStage));
}

Game::~Game() {
    *mAlive = false;
    mStageListener.cancel();
    stopListening();
    stopLoadingTimer();
    if (mFolderWait) platform::utils::clearTimeout(mFolderWait);
}

void Game::onAddedToStage() {
    removeEventListener(engine::events::Event::ADDED_TO_STAGE, listen(this, &Game::onAddedToStage));
    initStage();
    initFirstData();
    start();
    startLoading();
}

// ---- Start ------------------------------------------------------------------------------------

void Game::fillPopUpQueueSlot() {
    // Held for the call: the next dialog's opening may drop the root's last other reference.
    com::pelvan::display::ExVerticalCenteredPopUpContentManager::s_openNext = [] {
        if (auto game = global::GlobalData::s_mGameClassObject) game->openNext();
    };
}

void Game::initFirstData() {
    module::map::GameMap::setHost(&GameBattleHost::instance());
    fillPopUpQueueSlot();
    if (mPopUpContentManager) return;
    if (hooks().makePopUpContentManager) mPopUpContentManager = hooks().makePopUpContentManager();
    if (!mPopUpContentManager) {
        mPopUpContentManager = std::make_shared<com::pelvan::display::ExVerticalCenteredPopUpContentManager>();
    }
}

void Game::start() {
    stopListening();
    if (const auto& dispatcher = SendAndSelect::s_SendServiceRPCDispatcher) {
        mNetListeners.listen(dispatcher, SendAndSelect::EVENT_SEND, listen(this, &Game::onSendService));
        mNetListeners.listen(dispatcher, SendAndSelect::EVENT_RE, listen(this, &Game::onSendService));
        if (!MainConfig::s_isFightTest) {
            mNetListeners.listen(dispatcher, NetEvent::ERROR_BROADCAST, listen(this, &Game::onERROR_BROADCAST));
            mNetListeners.listen(dispatcher, NetEvent::ERROR_SERVICE, listen(this, &Game::onERROR_BROADCAST));
            mNetListeners.listen(dispatcher, SendAndSelect::NET_TIMEOUT, listen(this, &Game::onERROR_BROADCAST));
            // A refusal of what the retry sent again is no error: the wait ends, and the record and
            // the screens are asked for again (ShownRefresh).
            mNetListeners.listen(dispatcher, SendAndSelect::RESENT_REFUSED, listen(this, &Game::onERROR_BROADCAST));
            global::ShownRefresh::install();
        }
    }
    if (auto connection = SendAndSelect::getConnectNetRemoting())
        mNetListeners.listen(connection, net::RemotingConnect::NET_ERROR, listen(this, &Game::re_error));
    mCallFailuresSeen = SendAndSelect::s_callFailures;
}

void Game::stopListening() { mNetListeners.clear(); }

std::string Game::checkTexture() {
    const auto& tips = manager::ConfigManager::getInstance().loadingTips;
    const int index = GlobalLocalStore::getLoadingInfo();
    GlobalLocalStore::setLoadingInfo(index + 1);
    if (tips.empty()) return {};
    const std::size_t count = tips.size();
    const std::size_t at = index < 0 ? (count - static_cast<std::size_t>(-(index + 1)) % count - 1)
                                     : static_cast<std::size_t>(index) % count;
    return tips[at];
}

void Game::startLoading() {
    mLoadingScreen = std::make_shared<LoadingScreen>(GlobalData::s_mStageWidth > 0 ? GlobalData::s_mStageWidth : 640,
                                                     GlobalData::s_mStageHeight > 0 ? GlobalData::s_mStageHeight : 960,
                                                     checkTexture());
    addChild(mLoadingScreen);
    setProgress(0);

    // The stored sound switches, and the loading theme while the art loads.
    GlobalFunction::setGameSoundInit(true);

    // Stored tables that cannot be read make the stored version worthless: without it the server
    // sends every table again.
    if (GlobalLocalStore::getConfig_obj().isNullish()) {
        if (!SendAndSelect::s_cfgVersion.empty() || !GlobalLocalStore::getVersion_cfg().empty()) {
            log("no readable cached configuration: asking for every table");
        }
        SendAndSelect::s_cfgVersion.clear();
        try {
            GlobalLocalStore::setVersion_cfg("");
        } catch (const std::exception& e) {
            log(std::string("the configuration version could not be cleared: ") + e.what());
        }
    }
    sendGetConfig();
    loadFun_step2();
}

// ---- Protocol ---------------------------------------------------------------------------------

void Game::sendGetConfig() {
    std::weak_ptr<bool> alive = mAlive;
    SendServiceRPCFun::send_get_config([this, alive](const Value& re) {
        if (alive.expired()) return;
        re_configSet(re);
    });
}

void Game::onSendService(engine::events::Event* e, const Value& data) {
    const std::string method = data[SendAndSelect::METHOD].toString();
    if (SendAndSelect::isQuiet(method)) return;
    if (e->type() == SendAndSelect::EVENT_SEND) {
        if (method == SendServiceRPCFun::ACTION_0001 || method == SendServiceRPCFun::ACTION_000101) return;
        lockForRequest();
        if (data["nowLoading"].toBoolean()) {
            stopLoadingTimer();
            showBusy();
        } else {
            stopLoadingTimer();
            std::weak_ptr<bool> alive = mAlive;
            mLoadingTimer = platform::utils::setTimeout(
                [this, alive] {
                    if (alive.expired()) return;
                    mLoadingTimer = 0;
                    showBusy();
                },
                kBusyDelayMs);
        }
    } else if (e->type() == SendAndSelect::EVENT_RE) {
        // The reply came: the wait for the indicator ends with it.
        stopLoadingTimer();
        if (!data["holdLoading"].toBoolean()) hideBusy();
        unlockAfterRequest();
    }
}

// The wait for a reply is one token of the game-wide touch lock: its end gives back only that
// token, so a screen that still animates under its own token keeps the game untouchable.
void Game::lockForRequest() {
    mRequestLock.take();
    setTouchable(ui::shape::TouchLock::heldCount() == 0);
}

void Game::unlockAfterRequest() {
    mRequestLock.release();
    setTouchable(ui::shape::TouchLock::heldCount() == 0);
}

void Game::onERROR_BROADCAST(engine::events::Event* e, const Value& data) {
    onDispatcherError(std::string(e->type()), data);
}

void Game::onDispatcherError(const std::string& type, const Value& data) {
    if (namesQuietCommand(type, data)) return;
    unlockAfterRequest();
    stopLoadingTimer();
    hideBusy();
    if (type == NetEvent::ERROR_SERVICE) {
        if (hooks().closePopAll) hooks().closePopAll();
        else GameHooks::logEmpty("closePopAll");
        SendAndSelect::reSetServiceData();
        // A refused gateway address lets no request leave: the player is told so, not that the
        // connection was lost. The configuration fetch dropped with the others is asked for
        // again from the dialog.
        const Value& why = data["description"];
        bool configLost = false;
        const Value& actions = data["actions"];
        for (std::size_t i = 0; actions.isArray() && i < actions.length(); ++i) {
            configLost = configLost || actions[i].toString() == SendServiceRPCFun::ACTION_0001;
        }
        if (why.isString() && why.asString().rfind("Refused gateway address", 0) == 0) {
            GlobalFunction::popError(text(99006));
        } else if (configLost) {
            showConfigRetry(text(99001));
        } else {
            popAlert(text(90010), text(99001), text(20021));
        }
    } else if (type == SendAndSelect::NET_TIMEOUT) {
        // What timed out while a fault's retry dialog is up goes with that retry: no second dialog,
        // and the pop-ups stay.
        if (mRetryShown) return;
        if (hooks().closePopAll) hooks().closePopAll();
        else GameHooks::logEmpty("closePopAll");
        showRetry(text(99002));
    } else if (type == NetEvent::ERROR_BROADCAST) {
        onBroadcastCode(data);
    }
    // SendAndSelect::RESENT_REFUSED: the wait's end is all; nothing is told.
}

void Game::onBroadcastCode(const Value& reply) {
    const int code = reply[SendAndSelect::RETURN_CODE].toInt32();
    const Value& msg = reply[SendAndSelect::DATA]["msg"];
    // The server's own text goes into an HTML message: escaped.
    const std::string message = msg.isString() ? Tools::escapeText(msg.asString()) : std::string();
    const Value& method = reply[SendAndSelect::METHOD];
    if (method.isString() && method.asString() == SendServiceRPCFun::ACTION_0001 &&
        !(code == kCodeLoginGone && mConfigDone)) {
        onConfigCode(code, message);
        return;
    }
    if (code == SendAndSelect::REPLY_UNREADABLE && global::ShownRefresh::isRefreshAnswer(reply)) {
        // The record asked for again after an answer could not be read: the record from before
        // stays shown only until the player asks again or signs in anew.
        showRefreshRetry();
        return;
    }
    if (code == SendAndSelect::REPLY_UNREADABLE && method.isString() && SendAndSelect::opensSession(method.asString())) {
        // A sign-in changed nothing: its own words.
        popAlert(text(90010), text(99011), text(20021));
        return;
    }
    if (code == SendAndSelect::REPLY_UNREADABLE && method.isString() &&
        reply[SendAndSelect::DATA][SendAndSelect::ANSWERED_UNREADABLE].toBoolean() &&
        global::ShownRefresh::asksAgainAfterUnreadable(method.asString())) {
        // The server did what it was asked: what it changed is asked for again and shown.
        popAlert(text(90010), text(99014), text(20021));
        return;
    }
    if (code < kCodeLoginGone) {
        std::string body = GlobalLanguageStr::getStr(Value(code), message);
        if (body.empty()) body = GlobalLanguageStr::getLanguageStr(Value(99005), code);
        popAlert(text(90010), body, text(20021));
        return;
    }
    if (code == kCodeLoginGone) {
        const bool channelSessionHolds = hooks().checkIsLogout ? hooks().checkIsLogout() : false;
        if (channelSessionHolds) {
            if (hooks().sendLoginService) hooks().sendLoginService();
            else GameHooks::logEmpty("sendLoginService");
        } else {
            backToLogin();
        }
        return;
    }
    if (code == kCodeStaleConfig) {
        if (hooks().skipGuide) hooks().skipGuide(false);
        else GameHooks::logEmpty("skipGuide");
        std::weak_ptr<bool> alive = mAlive;
        auto again = [this, alive] {
            if (!alive.expired()) sendGetConfig();
        };
        if (hooks().extPF_login) hooks().extPF_login(again);
        else again();
        return;
    }
    // Our own rule: any other code from 100000 is taken as an outdated client; its text first,
    // then back to login.
    std::string body = GlobalLanguageStr::getStr(Value(code), message);
    if (body.empty()) body = text(90023);
    std::weak_ptr<bool> alive = mAlive;
    popAlert(text(90010), body, text(20021), [this, alive] {
        if (!alive.expired()) backToLogin();
    });
}

Game::ConfigFetchSettings& Game::configFetchSettings() {
    static ConfigFetchSettings settings;
    return settings;
}

void Game::onConfigCode(int code, const std::string& message) {
    if (code == kCodeStaleConfig) {
        if (hooks().skipGuide) hooks().skipGuide(false);
        else GameHooks::logEmpty("skipGuide");
        resendConfigLater();
        return;
    }
    if (code == kCodeLoginGone) {
        // Still starting: the sign-in stage needs the art and the configuration. The loading under
        // way ends first, then the configuration is asked for again.
        if (!mLoadingDone) {
            log("login gone while loading: the configuration is asked for again after the loading");
            mConfigAfterLoading = true;
        } else {
            resendConfigLater();
        }
        return;
    }
    std::string body = GlobalLanguageStr::getStr(Value(code), message);
    if (body.empty()) body = code < kCodeLoginGone ? GlobalLanguageStr::getLanguageStr(Value(99005), code) : text(90023);
    showConfigRetry(body);
}

void Game::resendConfigLater() {
    const ConfigFetchSettings& settings = configFetchSettings();
    if (mConfigResends >= settings.resendLimit) {
        log("the configuration was asked for " + std::to_string(mConfigResends) + " times more in vain");
        showConfigRetry(text(99001));
        return;
    }
    const double delay = settings.resendBackoffMs * std::pow(2.0, mConfigResends);
    ++mConfigResends;
    std::weak_ptr<bool> alive = mAlive;
    platform::utils::setTimeout(
        [this, alive] {
            if (alive.expired()) return;
            auto again = [this, alive] {
                if (!alive.expired()) sendGetConfig();
            };
            if (hooks().extPF_login) hooks().extPF_login(again);
            else again();
        },
        delay);
}

void Game::showConfigRetry(const std::string& body) {
    unlockAfterRequest();
    stopLoadingTimer();
    hideBusy();
    std::weak_ptr<bool> alive = mAlive;
    popAlert(text(90010), body, text(99007), [this, alive] {
        if (alive.expired()) return;
        mConfigResends = 0;
        sendGetConfig();
    });
}

void Game::showRefreshRetry() {
    std::weak_ptr<bool> alive = mAlive;
    const std::string method = global::ShownRefresh::refreshedFor();
    popChoice(text(90010), text(99012), text(99007),
              [alive, method] {
                  if (!alive.expired()) global::ShownRefresh::askAgain(method);
              },
              text(99008),
              [this, alive] {
                  if (!alive.expired()) backToLogin();
              },
              nullptr);
}

void Game::backToLogin() {
    if (hooks().quitGame) hooks().quitGame();
    else GameHooks::logEmpty("quitGame");
}

void Game::re_error() {
    // The connection names the call that failed (SendAndSelect::reCallFailed) before it raises the
    // error. One that names none is taken as a failure of every request still waiting; quiet
    // commands fail quietly.
    const bool named = SendAndSelect::s_callFailures != mCallFailuresSeen;
    mCallFailuresSeen = SendAndSelect::s_callFailures;
    if (!named) {
        SendAndSelect::dropQuiet("the connection failed");
        SendAndSelect::failWaiting();
    }
    if (!SendAndSelect::hasFailed()) return;
    showRetry(text(99001));
}

void Game::showRetry(const std::string& body) {
    stopLoadingTimer();
    hideBusy();
    unlockAfterRequest();
    // One dialog per fault: what fails while it is up goes with its retry.
    if (mRetryShown) return;
    mRetryShown = true;
    // An answer that comes to a failed request while the dialog is up is not played under it: it
    // is kept until the player answers (the Retry then plays it instead of sending it again).
    SendAndSelect::holdLateAnswers(true);
    std::weak_ptr<bool> alive = mAlive;
    auto retry = [this, alive] {
        if (alive.expired()) return;
        mRetryShown = false;
        SendAndSelect::holdLateAnswers(false);
        SendAndSelect::reSend();
    };
    // Gone without an answer (another dialog took its place): what came meanwhile is played, what
    // failed is given up, so its commands can be sent anew.
    auto gone = [this, alive] {
        if (alive.expired() || !mRetryShown) return;
        mRetryShown = false;
        SendAndSelect::holdLateAnswers(false);
        SendAndSelect::dropFailed();
    };
    if (!SendAndSelect::hasFailed(true)) {
        popChoice(text(90010), body, text(99007), retry, std::string(), nullptr, gone);
        return;
    }
    // A retry has failed already: the way out as well, back to the title screen, where signing in
    // again starts clean.
    popChoice(text(90010), text(99009), text(99007), retry, text(99008),
              [this, alive] {
                  if (alive.expired()) return;
                  mRetryShown = false;
                  // The title's sign-in reads whatever the server did.
                  SendAndSelect::holdLateAnswers(false, false);
                  backToLogin();
              },
              gone);
}

void Game::re_configSet(const Value& _re) {
    GlobalData::s_isService = true;
    GlobalData::s_mConfig = GlobalLocalStore::getConfig_obj();
    const Value& data = _re[SendAndSelect::DATA];
    if (!data.isObject()) {
        // No data at all: no tables, and the version we hold stays.
        log("configuration reply without data: the cached tables stay");
    } else {
        const std::string version = data["cfg_version"].isNullish() ? std::string() : data["cfg_version"].toString();
        const Value& cfg = data["cfg"];
        bool stored = true;
        if (!cfg.isNullish()) {
            GlobalFunction::formateConfig(cfg);
            // The tables first, the version after: a failure in between leaves the old version,
            // so the server sends the tables again.
            try {
                GlobalLocalStore::setConfig_obj(GlobalData::s_mConfig);
            } catch (const std::exception& e) {
                stored = false;
                log(std::string("the configuration could not be stored: ") + e.what());
            }
        }
        if (stored) {
            SendAndSelect::s_cfgVersion = version;
            try {
                GlobalLocalStore::setVersion_cfg(version);
            } catch (const std::exception& e) {
                log(std::string("the configuration version could not be stored: ") + e.what());
            }
        }
        if (!GlobalData::s_mConfig.isNullish()) {
            const Value& lastZone = data["last_login_zone"];
            if (lastZone.isArray()) GlobalData::s_last_login_zone = lastZone;
            const Value& recommend = data["recommend_login_zone"];
            if (!recommend.isNullish()) GlobalData::s_recommend_login_zone = recommend.toString();
            SendAndSelect::s_data_ana_url = data["ana_url"].isNullish() ? std::string() : data["ana_url"].toString();
        }
    }

    if (!GlobalData::s_mConfig.isNullish()) {
        const Value& c = GlobalData::s_mConfig;
        GlobalData::s_mConfig_ploy_system_simple = c["ploy_system_simple"];
        GlobalData::s_mConfig_pvp_robot = c["pvp_robot"];
        GlobalData::s_mConfig_exchange = c["exchange"];
        GlobalData::s_mConfig_festival = c["exchange_festival"];
        GlobalData::s_mConfig_wager_festival = c["wager_festival"];
        GlobalData::s_mConfig_ploy_cycle = c["ploy_cycle"];
        GlobalData::s_mConfig_zones = c["zone_config"];
        GlobalData::takeBattleTables(c);
        GlobalData::s_mConfig_vip = c["vip"];
        GlobalData::s_mConfig_pay = c["pay_config"];
        GlobalData::s_mConfig_client = c["client_config"];
        const Value& guide = c["guide"];
        GlobalData::s_mConfig_guide =
            utils::Tools::coverObj(guide["def"], guide["y"], false, (GlobalData::s_mStageHeight - 960) * 0.01);
        GlobalData::s_mConfig_guide_new = guide["battle_guide"];
        GlobalData::s_mConfig_msg = c["return_msg_config"];
        GlobalData::s_mConfig_battle_ploy = c["battle_ploy"];
        GlobalData::s_mConfig_combat_ploy = c["combat_ploy"];
        const Value& anaKey = GlobalData::s_mConfig_simple["ana_key"];
        SendAndSelect::s_data_ana_key = anaKey.isNullish() ? std::string() : anaKey.toString();
        GlobalFunction::formatePVProbotCfg(GlobalData::s_mConfig_pvp_robot);
    }
    initConfig();
    mConfigResends = 0;

    if (!mConfigDone) {
        mConfigDone = true;
        setProgress(mArtShare);
        checkFirstScreen();
    }
}

void Game::changeCfgToLanguage() {
    SendAndSelect::s_cfgVersion.clear();
    GlobalLocalStore::setVersion_cfg("");
    sendGetConfig();
}

// ---- Busy indicator ---------------------------------------------------------------------------

void Game::stopLoadingTimer() {
    if (mLoadingTimer) platform::utils::clearTimeout(mLoadingTimer);
    mLoadingTimer = 0;
}

void Game::showBusy() {
    if (hooks().setLoading) {
        hooks().setLoading();
        return;
    }
    if (mLayoutLoading) return;
    // Stand-in: a translucent quad over the whole stage that takes the touches.
    mLayoutLoading = std::make_shared<engine::display::Sprite>();
    const double w = GlobalData::s_mStageWidth > 0 ? GlobalData::s_mStageWidth : 640;
    const double h = GlobalData::s_mStageHeight > 0 ? GlobalData::s_mStageHeight : 960;
    auto veil = std::make_shared<engine::display::Quad>(w, h, 0x000000);
    veil->setAlpha(0.4);
    mLayoutLoading->addChild(veil);
    addChild(mLayoutLoading);
}

void Game::hideBusy() {
    if (hooks().delLoading) {
        hooks().delLoading();
        return;
    }
    if (mLayoutLoading) {
        mLayoutLoading->removeChildren();
        mLayoutLoading->removeFromParent(true);
    }
    mLayoutLoading.reset();
}

// ---- Stage layers -----------------------------------------------------------------------------

void Game::setBackground(const std::string& name) { setBgImg(name); }

namespace {

// The root backgrounds drawn from art-library bitmaps, released when the root changes away.
bool isBitmapBackground(const std::string& name) {
    return name == "png_bg_ui" || name == "png_bg_avatar" || name == "png_bg_center_main_";
}

}  // namespace

namespace {
// Starts decoding a background picture on a worker, unless its texture is still held.
void decodeAheadUnlessHeld(const char* name) {
    if (GlobalData::s_assetManager && !GlobalData::s_assetManager->getTexture(name))
        art::SymbolRegistry::decodeAhead(name);
}
}  // namespace

void Game::setBgImg(const std::string& _ui) {
    auto texture = isBitmapBackground(_ui) ? GlobalFunction::getTextureByBD(_ui) : GlobalFunction::getTexture(_ui);
    if (!texture) {
        // The previous picture stays; without one an empty sprite keeps the background's place
        // at child 0.
        log("background " + _ui + " not found");
        if (!mBgImg) {
            mBgImg = std::make_shared<engine::display::Sprite>();
            mBgImg->setName(_ui);
            mBgImgName = _ui;
        }
        if (mBgImg->parent() != this || getChildIndex(mBgImg.get()) != 0) addChildAt(mBgImg, 0);
        return;
    }
    auto image = std::dynamic_pointer_cast<engine::display::Image>(mBgImg);
    if (!image) {
        if (mBgImg && mBgImg->parent() == this) removeChild(mBgImg, true);
        image = std::make_shared<engine::display::Image>(texture);
        image->setTouchable(false);
        image->setBlendMode(engine::display::BlendMode::NONE);
        mBgImg = image;
        mBgImgName = _ui;
    } else if (mBgImgName != _ui) {
        const std::string previous = mBgImgName;
        image->setTexture(texture);
        image->readjustSize();
        mBgImgName = _ui;
        // The home's background and the game's stay uploaded once shown: most screen switches go
        // from one to the other, and uploading a full-screen picture again each time was the
        // largest part of such a switch. The others are released when the root changes away.
        if (isBitmapBackground(previous) && previous != BG_HOME && previous != BG_GAME)
            GlobalFunction::delTextureByBD(previous);
    }
    // The first time one of the two is up, the other's pixels are decoded ahead, off the game
    // thread (held until its turn, 2.4 MB), so its first showing only uploads them.
    if (const char* partner = _ui == BG_HOME ? BG_GAME : _ui == BG_GAME ? BG_HOME : nullptr)
        decodeAheadUnlessHeld(partner);
    image->setName(_ui);
    ++mBgImgShown;
    if (image->parent() != this || getChildIndex(image.get()) != 0) addChildAt(image, 0);
    const double stageW = GlobalData::s_mStageWidth, stageH = GlobalData::s_mStageHeight;
    if (_ui == "png_bg_ui") {
        image->setX(std::trunc((stageW - image->width()) / 2));
        image->setY(std::trunc((stageH - image->height()) / 2));
    } else if (_ui == "png_bg_center_main_") {
        image->setX(0);
        image->setY(std::trunc((stageH - 960) / 2) + 86);
    } else {
        image->setX(0);
        image->setY(0);
    }
}

void Game::setBgImgToBACKGROUND() { setBackground(BG_GAME); }

void Game::firstMap() {
    if (hooks().startGuide) {
        hooks().startGuide("B", 1);
        return;
    }
    GameHooks::logEmpty("startGuide");
    // What the end of group "B" does: the game's layers leave the root (the pop-up layer stays for
    // the naming pop-up) and the new-character screen shows.
    if (mLayoutUITop && mLayoutUITop->parent() == this) removeChild(mLayoutUITop);
    if (mLayoutUICenter && mLayoutUICenter->parent() == this) removeChild(mLayoutUICenter);
    if (mLayoutUIBottom && mLayoutUIBottom->parent() == this) removeChild(mLayoutUIBottom);
    if (mLayoutUIService) {
        if (!mLayoutUIService->parent()) addChildAt(mLayoutUIService, std::min<std::size_t>(1, numChildren()));
        mLayoutUIService->showPanel("service_masterName");
    }
}

void Game::initUILayout() {
    if (MainConfig::s_isFightTest) {
        initUIGroup();
        return;
    }
    // The start-up loading screen has done its work.
    if (mLoadingScreen) {
        mLoadingScreen->removeFromParent(true);
        mLoadingScreen.reset();
    }
    setBackground(BG_SIGN_IN);
    // Every sign-in ends on the home screen (a new player's after the tutorial and the naming):
    // its background's pixels are decoded on a worker meanwhile, unless its texture is still held.
    decodeAheadUnlessHeld(BG_HOME);
    if (GlobalData::s_reLoginGame) {
        if (mLayoutUIService) {
            mLayoutUIService->clearAndRemove();
            mLayoutUIService->removeFromParent(true);
            mLayoutUIService.reset();
        }
        clearGameUI();
    }
    if (!mLayoutUIPop) {
        mLayoutUIPop = std::make_shared<ui::stage::LayoutUIPop>();
        addChildAt(mLayoutUIPop, 1);
    }
    mLayoutUIService = std::make_shared<ui::stage::LayoutUIService>();
    addChildAt(mLayoutUIService, 1);
    // What the device store could not do before the sign-in stage could say so.
    global::StoreNotices::showWaiting();
}

void Game::initUIGroup() {
    if (mLayoutUIService) {
        mLayoutUIService->clearAndRemove();
        mLayoutUIService->removeFromParent(true);
        mLayoutUIService.reset();
    }
    clearGameUI();
    if (numChildren() > 1) removeChildren(1, -1, true);
    // The main screens are shown: the ticker runs.
    GlobalData::s_traceRollInfoB = true;
    mLayoutUITop = std::make_shared<ui::stage::LayoutUITop>();
    mLayoutUIBottom = std::make_shared<ui::stage::LayoutUIBottom>();
    mLayoutUICenter = std::make_shared<ui::stage::LayoutUICenter>();
    if (!mLayoutUIPop) mLayoutUIPop = std::make_shared<ui::stage::LayoutUIPop>();
    // The game background stands behind the main screens, unless the first of them puts up its
    // own as the layers join the stage (the home screen does): it is set after them, so its
    // picture is not made and uploaded only to be replaced before the frame is drawn.
    const unsigned shownBefore = mBgImgShown;
    addChild(mLayoutUICenter);
    addChild(mLayoutUITop);
    addChild(mLayoutUIBottom);
    addChild(mLayoutUIPop);
    if (mBgImgShown == shownBefore) setBackground(BG_GAME);
    // The purchase path is armed for this login, then Google Play's waiting purchases go out.
    global::GlobalPay::setOS_payFun();
    global::GlobalPay::reloadInventory_googlePay();
    if (!GlobalData::s_reLoginGame && !mStageListener.active() && GlobalData::s_mEventDispatcher)
        mStageListener = engine::events::Subscription::listen(GlobalData::s_mEventDispatcher,
                                                              game::events::MainEvent::STAGE_UI, listen(this, &Game::onSTAGE));
    if (!GlobalData::s_reLoginGame && !mStageGameListener.active() && GlobalData::s_mEventDispatcher)
        mStageGameListener = engine::events::Subscription::listen(
            GlobalData::s_mEventDispatcher, game::events::MainEvent::STAGE_GAME, listen(this, &Game::onSTAGE));
    if (!GlobalData::s_reLoginGame && !mUserDataListener.active() && GlobalData::s_mEventDispatcher)
        mUserDataListener = engine::events::Subscription::listen(
            GlobalData::s_mEventDispatcher, game::events::MainEvent::STAGE_ONCHANGEUSERDATAFORSTAGE,
            listen([this](engine::events::Event*) { onChangeUserDataForStage(); }));
    if (hooks().stageBuilt) hooks().stageBuilt();
}

void Game::clearGameUI() {
    if (mLayoutUITop) {
        mLayoutUITop->clearListener();
        utils::EngineTools::removeChildrenClear(mLayoutUITop.get(), true, true);
        mLayoutUITop->removeFromParent(true);
    }
    if (mLayoutUICenter) {
        mLayoutUICenter->clearListener();
        utils::EngineTools::removeChildrenClear(mLayoutUICenter.get(), true, true);
        mLayoutUICenter->removeFromParent(true);
    }
    if (mLayoutUIBottom) {
        mLayoutUIBottom->clearListener();
        utils::EngineTools::removeChildrenClear(mLayoutUIBottom.get(), true, true);
        mLayoutUIBottom->removeFromParent(true);
    }
    if (mLayoutUIPop) {
        mLayoutUIPop->clearListener();
        utils::EngineTools::removeChildrenClear(mLayoutUIPop.get(), true, true);
        mLayoutUIPop->removeFromParent(true);
    }
    mLayoutUITop.reset();
    mLayoutUICenter.reset();
    mLayoutUIBottom.reset();
    mLayoutUIPop.reset();
}

void Game::onSTAGE(engine::events::Event* e, const Value& data) {
    if (!e) return;
    if (e->type() == game::events::MainEvent::STAGE_GAME) {
        onSTAGE_GAME(data);
        return;
    }
    if (e->type() != game::events::MainEvent::STAGE_UI) return;
    // The main screens are shown again: the ticker runs.
    GlobalData::s_traceRollInfoB = true;
    // The battle is torn down (its scene emptied, its clock purged, the main music back).
    if (module::map::GameMap::currentMap) module::map::GameMap::currentMap->clear(true);
    if (numChildren() > 1) removeChildren(1, -1, false);
    closePopForPanel(-1);
    if (mLayoutUICenter) addChild(mLayoutUICenter);
    if (mLayoutUITop) addChild(mLayoutUITop);
    if (mLayoutUIBottom) addChild(mLayoutUIBottom);
    if (mLayoutUIPop) addChild(mLayoutUIPop);
    // Back from a battle: to the exploration map, to the fight's result when the battle hands its
    // reply over, else to the screen shown before the fight, with the pop-ups a stored fight was
    // asked from open again over it.
    std::vector<std::string> popups;
    popups.swap(mBattleReturnPopups);
    if (GlobalData::s_combatType == 4) {
        // The hub the fight was asked from is still the router's current screen: emptied first, as
        // for the screen shown before other fights, so that the hub is built anew and its entry page
        // starts the campaign again instead of being taken as a repeat that shows nothing new.
        if (mLayoutUICenter) {
            mLayoutUICenter->mCurrPanel.clear();
            mLayoutUICenter->showPanel("panel_maze");
        }
    } else if (!data.isNull() && !data.isUndefined()) {
        GlobalData::s_gameEndAwardObj = data;
        // An automatic repeat ends over the result screen of the fight before it, which the router
        // would keep as it is: every fight's result gets a screen of its own.
        if (mLayoutUICenter && mLayoutUICenter->mCurrPanel == "center_GameEndAward")
            mLayoutUICenter->mCurrPanel.clear();
        GlobalFunction::openGameEndAward();
    } else if (mLayoutUICenter) {
        const std::string last = mLayoutUICenter->mCurrPanel;
        mLayoutUICenter->mCurrPanel.clear();
        mLayoutUICenter->showPanel(last);
        for (const std::string& id : popups) mLayoutUICenter->showPanel(id, false, true, Value::null(), false);
    }
}

void Game::onChangeUserDataForStage() {
    // The record swapped in keeps its score at the cap before the bar shows it whole.
    global::PlayerRecord::addScore(0);
    if (auto* bar = ui::panel::IPanelTopMain::current()) bar->updateAll();
    if (GlobalData::s_mEventDispatcher) GlobalData::s_mEventDispatcher->dispatchEventWith("update_center_main_teamset", false);
    if (!GlobalData::s_currentGuide.empty() || !mLayoutUICenter) return;
    const std::string last = mLayoutUICenter->mCurrPanel;
    if (last.empty()) return;
    mLayoutUICenter->mCurrPanel.clear();
    mLayoutUICenter->showPanel(last);
}

void Game::onSTAGE_GAME(const Value& data) {
    using module::map::GameMap;
    GameMap::isLoadFile = false;
    const std::string fun = data.isObject() && !data["fun"].isNullish() ? data["fun"].toString() : std::string();
    const Value re = data.isObject() ? data["re"] : Value::undefined();
    if (fun != "replay" && fun != "loadPVP" && fun != "loadExtreme" && fun != "auto") {
        // The battle the formation built sends its fight request.
        GlobalFunction::set_panelIDsort(game::events::MainEvent::STAGE_GAME);
        GlobalData::s_traceRollInfoB = false;
        if (!GameMap::currentMap) {
            platform::utils::trace("stage_game: no battle to send the fight of; nothing sent");
            return;
        }
        GameMap::currentMap->sendFight();
        return;
    }
    startKeptBattle(fun, re);
}

void Game::startKeptBattle(const std::string& fun, const Value& re) {
    using module::map::GameMap;
    // The other forms rebuild a battle here from what is kept: the last fight again, a stored
    // arena or tournament fight, or the next fight of an automatic repeat.
    const bool stored = fun == "loadPVP" || fun == "loadExtreme";
    const Value& fight = fun == "replay" ? GameMap::lastRe : re;
    if (!fight.toBoolean()) {
        platform::utils::trace("stage_game: \"" + fun + "\" without a fight to play; no battle started");
        return;
    }
    // The way back: the pop-ups the fight was asked from, which the return closes, open again over
    // the screen shown before the fight (a stored fight returns there; the others to their result).
    mBattleReturnPopups = stored ? openRouterPopups() : std::vector<std::string>();
    if (GameMap::currentMap) GameMap::currentMap->clear(false);
    if (fun == "auto") {
        ui::map::GameMapLayer::setAuto(true);
        mBattle = std::make_shared<GameMap>(GameMap::lastCid, GameMap::lastDiff, false);
    } else if (fun == "replay") {
        mBattle = std::make_shared<GameMap>(GameMap::lastCid, GameMap::lastDiff, true);
    } else {
        mBattle = std::make_shared<GameMap>(fun == "loadPVP" ? GameMap::PVP_ID : GameMap::EXTREME_ID, 0, true);
    }
    if (!mBattle->gameMapData()) {
        // No stage to fight on: nothing is started, and nothing waits for a fight to come.
        platform::utils::trace("stage_game: \"" + fun + "\" names no stage; no battle started");
        mBattle->clear(false);
        mBattle = nullptr;
        mBattleReturnPopups.clear();
        return;
    }
    // As for a battle the formation starts: the short screen history records the battle (the arena
    // hub opens on its reports after one of them was replayed), the ticker stops, and the battle
    // scene goes on the stage, where its clock runs: under the interface, so that the doors close
    // over the screen the fight was asked from and open on the battle.
    GlobalFunction::set_panelIDsort(game::events::MainEvent::STAGE_GAME);
    GlobalData::s_traceRollInfoB = false;
    if (auto* scene = ui::map::GameMapLayer::getOnlyExample(); scene && scene->mapStage)
        addChildAt(scene->mapStage, std::min(1, numChildren()));
    if (fun == "auto") mBattle->autoFight(re);
    else if (fun == "replay") mBattle->replayFight();
    else mBattle->loadFight(re);
}

std::vector<std::string> Game::openRouterPopups() const {
    const auto* router = ui::stage::ScreenRouter::current();
    return router ? router->openPopUpIds() : std::vector<std::string>();
}

void Game::initStage() {
    // The stage size in layout pixels (the engine's 640 x 960 base, recorded at start-up).
    module::map::Position::setStageSize(static_cast<int>(GlobalData::s_mStageWidth),
                                        static_cast<int>(GlobalData::s_mStageHeight));
}

int Game::openPopForPanel(const std::shared_ptr<engine::display::DisplayObject>& displayObject) {
    if (!mLayoutUIPop) return 0;
    if (!mLayoutUIPop->parent()) addChild(mLayoutUIPop);
    return mLayoutUIPop->addPop(displayObject);
}

void Game::closePopForPanel(int _id, std::function<void()> func) {
    if (mLayoutUIPop) mLayoutUIPop->closePop(_id, std::move(func));
}

void Game::setClip_lvUp() { ui::stage::LevelUpClip::play(); }

// ---- Dialogs ----------------------------------------------------------------------------------

namespace {

// A dialog button's action, or one that does nothing.
ui::panel::AlertCallback alertAction(GameHooks::Action action) {
    return action ? ui::panel::AlertCallback(std::move(action)) : ui::panel::AlertCallback(&GlobalFunction::functionNull);
}

// A dialog's text as the common alert shows it: a text without markup is broken into lines as
// popAlert does, then centred.
std::string alertBody(const std::string& body) {
    const std::string info =
        body.find('<') == std::string::npos ? Tools::formatLineX(body, nullptr, 21, 20, false, "left") : body;
    return Tools::formatHtmlTextBr(Value::newArray({Value(info)}), "center");
}

}  // namespace

void Game::popAlert(const std::string& title, const std::string& body, const std::string& button,
                    GameHooks::Action onButton) {
    if (hooks().popAlert) {
        hooks().popAlert(title, body, button, std::move(onButton));
        return;
    }
    // The common alert, waiting behind a dialog that is shown: its one button runs the action, then
    // the alert closes and the oldest waiting dialog follows.
    GlobalFunction::AlertButtonGroup group;
    group.ok = alertAction(std::move(onButton));
    group.okUI = button;
    GlobalFunction::popTips(title, alertBody(body), std::move(group));
}

void Game::popChoice(const std::string& title, const std::string& body, const std::string& button,
                     GameHooks::Action onButton, const std::string& second, GameHooks::Action onSecond,
                     GameHooks::Action onGone) {
    if (!second.empty() && hooks().popChoice) {
        hooks().popChoice(title, body, button, std::move(onButton), second, std::move(onSecond));
        return;
    }
    // A dialog hook without a second button shows the first.
    if (hooks().popAlert) {
        hooks().popAlert(title, body, button, std::move(onButton));
        return;
    }
    GlobalFunction::AlertButtonGroup group;
    group.ok = alertAction(std::move(onButton));
    group.okUI = button;
    if (!second.empty()) {
        group.no = alertAction(std::move(onSecond));
        group.noUI = second;
    }
    if (onGone) group.close = std::move(onGone);
    group.noClose = true;   // answered by its buttons only
    GlobalFunction::popTips(title, alertBody(body), std::move(group));
}

void Game::openPopUp(const std::shared_ptr<engine::display::DisplayObject>& _displayObject, bool _isModel) {
    if (hooks().setAuto) hooks().setAuto(false);
    else GameHooks::logEmpty("setAuto");
    initFirstData();
    mLastPopUp = _displayObject;
    if (mPopUpContentManager->getContent()) {
        mlist.emplace_back(_displayObject, _isModel);
    } else {
        mPopUpContentManager->close();
        mPopUpContentManager->openOne(_displayObject, _isModel);
    }
}

void Game::openNext() {
    if (mlist.empty() || !mPopUpContentManager) return;
    PopUpPair next = std::move(mlist.front());
    mlist.erase(mlist.begin());
    mPopUpContentManager->close();
    mPopUpContentManager->openOne(next.first, next.second);
}

void Game::closePopUp() {
    if (!mPopUpContentManager) return;
    const bool wasShown = mPopUpContentManager->getContent() != nullptr;
    mPopUpContentManager->close();
    if (wasShown) openNext();
}

bool Game::dropPopUp(const engine::display::DisplayObject* dialog) {
    if (!dialog || !mPopUpContentManager) return false;
    if (mPopUpContentManager->getContent().get() == dialog) {
        mPopUpContentManager->close();
        return true;
    }
    for (auto it = mlist.begin(); it != mlist.end(); ++it) {
        if (it->first.get() != dialog) continue;
        mlist.erase(it);
        return true;
    }
    return false;
}

bool Game::isPopUp_Open() const { return mPopUpContentManager && mPopUpContentManager->getContent() != nullptr; }

// ---- Start-up loading -------------------------------------------------------------------------

void Game::loadFun_step2() {
    mLoaderEntries.clear();
    mLoaderIndex = 0;
    const Value& doc = GlobalData::s_mConfigInitLoader;
    if (doc.isXml() && doc.xml()) {
        for (const platform::XmlNode& item : doc.xml()->children()) {
            LoaderEntry entry{item.attribute("type"), item.attribute("src"), item.attribute("className")};
            if (entry.type == GlobalStaticConst::INIT_CONFIG_XML_TYPE_BITMAP &&
                Value(item.attribute("id")).toInt32() != static_cast<std::int32_t>(GlobalStaticConst::s_scaleFactor)) {
                continue;
            }
            mLoaderEntries.push_back(std::move(entry));
        }
    }
    loadNextLibrary();
}

void Game::loadNextLibrary() {
    if (mLoaderIndex >= mLoaderEntries.size()) {
        mLibrariesDone = true;
        loadFolders();
        return;
    }
    const LoaderEntry entry = mLoaderEntries[mLoaderIndex];
    const std::string path = LoaderTools::resolve(MainConfig::s_appAssetsDirString + entry.src);
    std::weak_ptr<bool> alive = mAlive;
    LoaderTools::loadAssets(
        path,
        [this, alive, entry](const LoaderTools::Library& library) {
            if (alive.expired()) return;
            registerSymbols(entry.src, library);
            if (entry.type == GlobalStaticConst::INIT_CONFIG_XML_TYPE_FONT) registerFont(entry.className, entry.src, library);
            onLibraryDone();
        },
        nullptr, !MainConfig::s_appAssetsDirString.empty(), "",
        [this, alive, entry](const std::string& error) {
            if (alive.expired()) return;
            // A missing library costs its pictures (they show the default picture), not the start.
            log("library " + entry.src + " not loaded: " + error);
            onLibraryDone();
        });
}

void Game::onLibraryDone() {
    ++mLoaderIndex;
    const double libraries = static_cast<double>(std::max<std::size_t>(mLoaderEntries.size(), 1));
    setProgress(0.5 * static_cast<double>(mLoaderIndex) / libraries);
    loadNextLibrary();
}

void Game::loadFolders() {
    mFolderWait = 0;
    const auto& assets = GlobalData::s_assetManager;
    if (!assets) {
        onFoldersDone();
        return;
    }
    // A run of the queue that is still going (a sound being loaded) keeps it: the folders wait for
    // it to end instead of breaking it off.
    std::weak_ptr<bool> alive = mAlive;
    if (assets->isLoading()) {
        mFolderWait = platform::utils::setTimeout(
            [this, alive] {
                if (!alive.expired()) loadFolders();
            },
            kQueueWaitMs);
        return;
    }
    const std::string scale = std::to_string(GlobalStaticConst::s_scaleFactor) + "x";
    for (const std::string& folder : {"assets/textures/" + scale, "assets/fonts/" + scale}) {
        auto file = std::make_shared<platform::loader::File>(
            LoaderTools::resolve(MainConfig::s_appAssetsDirString + folder));
        if (!file->isDirectory()) {
            log("art folder " + folder + " not found");
            continue;
        }
        assets->enqueue(Value(file));
    }
    if (assets->numQueuedAssets() == 0) {
        onFoldersDone();
        return;
    }
    try {
        assets->loadQueue([this, alive](double ratio) {
            if (alive.expired()) return;
            setProgress(0.5 + 0.5 * ratio);
            if (ratio >= 1) onFoldersDone();
        });
    } catch (const platform::errors::Error& e) {
        // Without a ready engine nothing can be uploaded: the start goes on without the art.
        log(std::string("art folders not loaded: ") + e.what());
        assets->purgeQueue();
        onFoldersDone();
    }
}

void Game::onFoldersDone() {
    setProgress(1);
    mLoadingDone = true;
    if (mConfigAfterLoading) {
        mConfigAfterLoading = false;
        resendConfigLater();
    }
    checkFirstScreen();
}

void Game::setProgress(double fraction) {
    mArtShare = fraction;
    // The configuration's share shows only once it is there.
    const bool configThere = mConfigDone && !GlobalData::s_mConfig.isNullish();
    if (mLoadingScreen) mLoadingScreen->setProgress(fraction * (1 - CONFIG_SHARE) + (configThere ? CONFIG_SHARE : 0));
}

void Game::checkFirstScreen() {
    if (mFirstScreenAsked || !mLoadingDone || !mConfigDone) return;
    mFirstScreenAsked = true;
    if (hooks().initUILayout) hooks().initUILayout();
    else GameHooks::logEmpty("initUILayout");
}

void Game::initConfig() {
    // The heroes' damage, rate and power constants: the same step as the headless replay's.
    module::map::GameMapTools::initConfig(GlobalData::s_mConfig_simple);
}

}  // namespace com::pelvan::game
