#pragma once
// Build settings and start-up values of the client. Static only.
//
// The versions, flags and names come from the embedded start-up document (ConfigManager::init);
// the channel's settings from getServiceURLByPF, which start-up calls once; the page paths are
// built from the client version once the debug overrides are applied (buildPagePaths).
//
// Debug switches: s_isDebug, s_isTest, s_isWindows and s_testReSend can only be true in a debug
// build (isDebugBuild()); a release build keeps them false whatever its data says.

#include <memory>
#include <string>

#include "platform/Value.h"

namespace engine::assets { class AssetManager; }
namespace engine::events { class EventDispatcher; }

namespace com::pelvan::global {

class MainConfig {
public:
    MainConfig() = delete;

    // ---- Build ----
    // True in debug builds (the debug console, the desktop debug file, the test switches). Tests
    // may change it to run a start-up as the other kind of build.
    static bool isDebugBuild();
    static void setDebugBuildForTests(bool debugBuild);

    // ---- Channel ----
    // The build's channel code.
    static inline std::string PF_NAME_ONLY = "tvun";
    // Base address of the game server (scheme and host, no trailing "/"); "" until the channel's
    // row sets it.
    static inline std::string s_SERVER_ADDRESS;
    // Path of the gateway below the server address (embedded start-up document).
    static inline std::string SERVER_ADDRESS_GATEWAY;
    // Language of the edition: "cn" or "tw"; "" before start-up.
    static inline std::string s_gameLanguage;
    static inline bool gameSpecial = false;
    static inline bool pf_tw_android_full = false;
    // The folder that holds the art files, and the same as text when an expansion download set it.
    static inline std::string s_appAssetsDir;
    static inline std::string s_appAssetsDirString;
    static inline std::string macIOSid;
    static inline std::string s_pf_notifyURI_curr = "/qihoo_notify/";
    static inline std::string s_pf_app_name_curr;
    // Size of the expansion file of the channels that download their art.
    static inline double OBB_LENGTH = 0;

    // ---- The run (the game's state names them: GlobalData) ----
    // The one asset registry and loading queue of the run (the game's scale factor, mipmaps off);
    // made at start-up before the engine. The sound player loads through it.
    static inline std::shared_ptr<engine::assets::AssetManager> s_assetManager;
    // The game-wide event bus; made at start-up before any request is sent.
    static inline std::shared_ptr<engine::events::EventDispatcher> s_eventBus;
    // True while the application is deactivated (the server clock does not tick).
    static inline bool s_gameIsOut = false;

    // Extension slots: the channel SDK classes or objects (undefined: none).
    static inline platform::Value classMainExtension;
    static inline platform::Value classExtTools;
    static inline platform::Value classIOSmacID;
    static inline platform::Value classIOSLocalNotification;
    static inline platform::Value classStoreIOS;
    static inline platform::Value classTalkClass;
    static inline platform::Value classInmobileClass;
    static inline platform::Value class_dianxin_event;
    static inline platform::Value classIOS_pz_event;
    static inline platform::Value classIOS_vqm_evt;
    static inline platform::Value classIOS_tw_event;
    static inline platform::Value classIOS_tw_obj;
    static inline platform::Value classIOS_tw_ios_ad;
    static inline platform::Value classGoogleObbEx;
    static inline platform::Value classGoogleObbEvent;
    static inline platform::Value classQV_kt;
    static inline platform::Value classQV_tstore;
    static inline platform::Value classQV_naver;
    static inline platform::Value classADbrix;
    static inline platform::Value classNetworkInfo;
    static inline platform::Value classIOS_tw_android_ad;
    static inline platform::Value classIOS_tw_ios_ad2;
    static inline platform::Value classQV_login_UserEvent;
    static inline platform::Value classGooglePay;
    static inline platform::Value classTapjoyNative;
    static inline platform::Value classSponsorpay;
    static inline platform::Value classAppsflyer;
    static inline platform::Value classChartboost;
    static inline platform::Value classFacebookAD;

    // ---- Versions ("" until the embedded start-up document is read) ----
    // The client's version.
    static inline std::string VERSION_CURR;
    // The newest version whose stored data is wiped at start-up.
    static inline std::string VERSION_CLEAR;
    static inline std::string VERSION_CURR_TW;
    static inline std::string VERSION_CURR_TW_ANDROID;

    // ---- Switches ----
    // Debug traces (Tools::toTrace) are written only when this is true; true only in debug builds.
    static inline bool s_isDebug = false;
    // A test build (from the start-up document, honoured only in debug builds): the debug console,
    // the overlay's "TEST" and "CLEAR" buttons.
    static inline bool s_isTest = false;
    // Set by the overlay's test entry before the test battle.
    static inline bool s_isFightTest = false;
    // The desktop build: purchases go through the free local test payment. Only in debug builds.
    static inline bool s_isWindows = false;
    static inline bool s_isEnglish = false;
    // Whether the loading screen plays its theme.
    static inline bool s_isPlayMusicTheme = false;
    // Desktop debug switch ("isReSend" of the debug file): the request dispatcher treats about half
    // of the replies as lost. Set only in debug builds.
    static inline bool s_testReSend = false;
    static inline bool s_canPay = true;
    static inline bool s_isHasBuilding = false;
    static inline bool s_isAllBook = false;
    static inline bool s_idCenter_DN = false;

    // ---- Names ----
    // The game font's family (embedded start-up document); copied into the fonts of GlobalConfig.
    static inline std::string s_font;
    static inline std::string s_casionBgUiName;

    // ---- Page paths (the web view puts s_SERVER_ADDRESS in front) ----
    static inline std::string SERVER_ADDRESS_NOTICE;
    static inline std::string SERVER_ADDRESS_HELP = "/help/";
    static inline std::string SERVER_ADDRESS_HELP_HELP;
    static inline std::string SERVER_ADDRESS_HELP_EXTREME;
    static inline std::string SERVER_ADDRESS_HELP_ADD_MAGIC;
    static inline std::string SERVER_ADDRESS_HELP_ADD_RISE;
    static inline std::string SERVER_ADDRESS_HELP_ADD_WASH;
    static inline std::string SERVER_ADDRESS_HELP_ADD_BOOK;
    static inline std::string SERVER_ADDRESS_HELP_ZONE_BOSS;
    static inline std::string SERVER_ADDRESS_HELP_DN;
    static inline std::string SERVER_ADDRESS_HELP_ADD_WELFARE;
    static inline std::string SERVER_ADDRESS_HELP_QV;
    static inline std::string SERVER_ADDRESS_HELR_AVATAR_CULTURE;
    static inline std::string SERVER_ADDRESS_HELP_EXPLORATION;
    static inline std::string SERVER_ADDRESS_HELP_MYSTERY_SHOP;

    // Builds the page paths from VERSION_CURR ("?v=" + version after each page).
    static void buildPagePaths();

    // The channel's settings for the platform word (`_os`: "iOS", "Android", "Window" or "Linux"):
    // resets the channel values, applies the row of `_pfName` for that platform from ChannelTable
    // (no row: no server address; Linux has the iOS row of "tvun" only), then the debug override (a
    // debug build goes to address C in "cn") and the game font into GlobalConfig's fonts. The
    // device id is the install id on every row. A class the application lacks is logged by name
    // and leaves its slot null.
    static void getServiceURLByPF(const std::string& _pfName, const std::string& _os);

    // The folder that holds the application's assets/ tree: ZAV_APPLICATION_DIR when set, else the
    // build's own tree.
    static std::string applicationDir();

    // The application's documents folder (the art folder of the channels that download their art).
    static std::string documentsDir();

    // The configured server address (address C of the channel table: ZAV_SERVER_ADDRESS).
    static std::string serverAddressC();

    static void resetForTests();
};

}  // namespace com::pelvan::global
