#include "com/pelvan/global/MainConfig.h"

#include <cstdio>
#include <cstdlib>

#include "com/pelvan/global/ChannelTable.h"
#include "com/pelvan/global/GlobalConfig.h"
#include "com/pelvan/net/SendAndSelect.h"
#include "com/pelvan/utils/LocalStore.h"
#include "com/pelvan/utils/Tools.h"
#include "platform/ExtensionRegistry.h"
#include "platform/SandboxStore.h"
#include "platform/ScriptedExtension.h"
#include "platform/net/NetSettings.h"

// The folder holding the assets/ tree of this build (the generated art tree), given by the build.
#ifndef ZAV_APPLICATION_FOLDER
#define ZAV_APPLICATION_FOLDER ""
#endif

namespace com::pelvan::global {

namespace {

#ifdef ZAV_DEBUG
constexpr bool kDebugBuild = true;
#else
constexpr bool kDebugBuild = false;
#endif

// A runtime copy of the compile-time kind, so that tests can switch it; resetForTests puts
// kDebugBuild back.
bool s_debugBuild = kDebugBuild;

// Gives each listed slot a default-constructed Value, the state it has before start-up. A new slot
// has to be added to this list as well, or it keeps its value from one test to the next.
void resetSlots() {
    for (platform::Value* slot :
         {&MainConfig::classMainExtension, &MainConfig::classExtTools, &MainConfig::classIOSmacID,
          &MainConfig::classIOSLocalNotification, &MainConfig::classStoreIOS, &MainConfig::classTalkClass,
          &MainConfig::classInmobileClass, &MainConfig::class_dianxin_event, &MainConfig::classIOS_pz_event,
          &MainConfig::classIOS_vqm_evt, &MainConfig::classIOS_tw_event, &MainConfig::classIOS_tw_obj,
          &MainConfig::classIOS_tw_ios_ad, &MainConfig::classGoogleObbEx, &MainConfig::classGoogleObbEvent,
          &MainConfig::classQV_kt, &MainConfig::classQV_tstore, &MainConfig::classQV_naver,
          &MainConfig::classADbrix, &MainConfig::classNetworkInfo, &MainConfig::classIOS_tw_android_ad,
          &MainConfig::classIOS_tw_ios_ad2, &MainConfig::classQV_login_UserEvent, &MainConfig::classGooglePay,
          &MainConfig::classTapjoyNative, &MainConfig::classSponsorpay, &MainConfig::classAppsflyer,
          &MainConfig::classChartboost, &MainConfig::classFacebookAD}) {
        *slot = platform::Value();
    }
}

}  // namespace

bool MainConfig::isDebugBuild() { return s_debugBuild; }

void MainConfig::setDebugBuildForTests(bool debugBuild) { s_debugBuild = debugBuild; }

// The environment is read again on each call, and a variable set to "" counts as not set. Without
// a folder from the build the fallback is "", which LoaderTools::resolve takes as "leave the path
// as it is".
std::string MainConfig::applicationDir() {
    if (const char* dir = std::getenv("ZAV_APPLICATION_DIR"); dir && *dir) return dir;
    return ZAV_APPLICATION_FOLDER;
}

// Tries XDG_DATA_HOME, then HOME, then a folder below the application's own. With
// XDG_DATA_HOME=/data the result is /data/zav-varanta; with just HOME=/home/u it is
// /home/u/.local/share/zav-varanta. The path is only put together here: nothing creates the
// folder.
std::string MainConfig::documentsDir() {
    if (const char* dir = std::getenv("XDG_DATA_HOME"); dir && *dir) return std::string(dir) + "/zav-varanta";
    if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.local/share/zav-varanta";
    return applicationDir() + "/documents";
}

std::string MainConfig::serverAddressC() { return platform::net::NetSettings::current().serverAddress; }

// Copies VERSION_CURR into the paths, so a later change of the version needs another call. With
// version "1.2" the notice path is "/notice/?v=1.2".
void MainConfig::buildPagePaths() {
    const std::string v = "?v=" + VERSION_CURR;
    SERVER_ADDRESS_NOTICE = "/notice/" + v;
    SERVER_ADDRESS_HELP = "/help/";
    // Reads SERVER_ADDRESS_HELP when called, so that prefix must be assigned first. With version
    // "1.2", help("dn.html/") gives "/help/dn.html/?v=1.2".
    const auto help = [&](const char* page) { return SERVER_ADDRESS_HELP + page + v; };
    SERVER_ADDRESS_HELP_HELP = help("help.html/");
    SERVER_ADDRESS_HELP_EXTREME = help("extreme.html/");
    SERVER_ADDRESS_HELP_ADD_MAGIC = help("add_magic.html/");
    SERVER_ADDRESS_HELP_ADD_RISE = help("add_rise.html/");
    SERVER_ADDRESS_HELP_ADD_WASH = help("add_wash.html/");
    SERVER_ADDRESS_HELP_ADD_BOOK = help("add_book.html/");
    SERVER_ADDRESS_HELP_ZONE_BOSS = help("zone_boss.html/");
    SERVER_ADDRESS_HELP_DN = help("dn.html/");
    SERVER_ADDRESS_HELP_ADD_WELFARE = help("add_welfare.html/");
    SERVER_ADDRESS_HELP_QV = help("qv_agreement.html/");
    // From here on the page names carry no trailing slash, so the query follows the name directly:
    // "/help/exploration.html?v=1.2".
    SERVER_ADDRESS_HELR_AVATAR_CULTURE = help("avatar_culture.html");
    SERVER_ADDRESS_HELP_EXPLORATION = help("exploration.html");
    SERVER_ADDRESS_HELP_MYSTERY_SHOP = help("mystery_shop.html");
}

namespace {

constexpr const char* EXT_TOOLS = "com.pelvan.ext.pelvan.main::PelvanExtension";
constexpr const char* IOS_LOCAL_NOTIFICATION = "com.tasvi.mobile.ext::TvNativeUtil";
constexpr const char* IOS_DEVICE_ID = "com.tasvi.sunshine.ext.deviceidentifier::TVDeviceIdentifier";

void logMissing(const std::string& what) { std::fprintf(stderr, "zav: channel: %s\n", what.c_str()); }

// The class of the name; a name the application does not carry leaves the slot null and start-up
// goes on (every caller treats a null slot as "no SDK").
platform::Value lookUpClass(const std::string& name) {
    platform::Value found = platform::ExtensionRegistry::lookUp(name);
    // An entry that is found but is not an Extension is handled like a missing one, so a slot
    // filled from here holds an extension or null.
    if (!found.refAs<platform::Extension>()) {
        logMissing("no extension class " + name);
        return platform::Value::null();
    }
    return found;
}

// Constructs an object of the class. A null class and a construct() that yields nothing both give
// a null Value, so callers need no check of their own before storing the result.
platform::Value made(const platform::Value& cls) {
    auto extension = cls.refAs<platform::Extension>();
    auto object = extension ? extension->construct() : nullptr;
    return object ? platform::Value(object) : platform::Value::null();
}

// Applies one table row on top of the defaults. The language and gameSpecial are only ever
// switched on here, not off, so the caller has to reset them first or a former row would show
// through.
void applyRow(const ChannelRow& row, const ChannelSettings& settings) {
    if (row.tw) MainConfig::s_gameLanguage = "tw";
    if (row.gameSpecial) MainConfig::gameSpecial = true;
    const std::string documents = MainConfig::documentsDir();
    // Before and After leave the same folder in s_appAssetsDir at the end. They differ in what an
    // extension sees while the slots are filled: with Before the documents folder is already in
    // place, with After it is still the former one. Any other value keeps the application's
    // folder.
    if (row.documents == ChannelRow::Documents::Before) MainConfig::s_appAssetsDir = documents;
    for (const ChannelSlot& slot : row.slots) {
        // Builds the object from whatever classMainExtension holds at this moment, so a row must
        // list the slot that fills the main class ahead of this one. No class name is looked up
        // for it.
        if (slot.fill == SlotFill::ObjectOfMain) {
            *slot.slot = made(MainConfig::classMainExtension);
            continue;
        }
        const std::string name = settings.className(slot);
        if (name.empty()) {
            logMissing(std::string("no class name set for ") + slot.name);
            *slot.slot = platform::Value::null();
            continue;
        }
        platform::Value cls = lookUpClass(name);
        // A Class slot keeps the class itself; the remaining kinds store an object constructed
        // from it.
        if (slot.fill == SlotFill::Class) {
            *slot.slot = cls;
            continue;
        }
        *slot.slot = made(cls);
        if (slot.fill == SlotFill::ObjectDoInit) {
            // Runs after the object is stored in its slot, and is skipped when the class was
            // missing or construction gave nothing.
            if (auto object = slot.slot->refAs<platform::Extension>()) object->call("doInit", {platform::Value("development")});
        }
    }
    if (row.documents == ChannelRow::Documents::After) MainConfig::s_appAssetsDir = documents;
    // A row whose address is zero clears the server address; otherwise the row's letter selects it
    // from the settings.
    MainConfig::s_SERVER_ADDRESS = row.address ? settings.address(row.address) : std::string();
}

}  // namespace

void MainConfig::getServiceURLByPF(const std::string& _pfName, const std::string& _os) {
    // Reset.
    pf_tw_android_full = false;
    // The default art folder; a row with a documents setting replaces it in applyRow.
    s_appAssetsDir = applicationDir();
    s_appAssetsDirString.clear();
    gameSpecial = false;
    classExtTools = nullptr;
    classStoreIOS = nullptr;
    classMainExtension = nullptr;
    classNetworkInfo = nullptr;
    classTalkClass = nullptr;
    classInmobileClass = nullptr;
    classIOSmacID = nullptr;
    classIOSLocalNotification = nullptr;
    classIOS_pz_event = nullptr;
    macIOSid.clear();
    s_gameLanguage = "cn";

    // The device id is the install id on every platform, never a hardware id.
    net::SendAndSelect::s_MACID = utils::LocalStore::installId();

    // A debug build may stand a scripted SDK in for the channel's classes (ZAV_CHANNEL_SCRIPT: a
    // channel script file); a release build registers none.
    if (s_debugBuild) {
        // Has to come before the class lookups below, since those find only what is registered by
        // then.
        if (const char* script = std::getenv("ZAV_CHANNEL_SCRIPT"); script && *script)
            platform::ScriptedExtension::registerScriptFile(script);
    }
    // The sandbox store stands in for the purchase facility and Google Play when its settings are
    // given (ZAV_SANDBOX_STORE and ZAV_SANDBOX_KEY: tests and sandbox runs); never otherwise.
    platform::SandboxStore::installFromEnvironment();

    const ChannelSettings& settings = ChannelSettings::current();
    if (_os == "iOS") {
        // The two utility classes are optional.
        const auto optional = [](const char* name) {
            // Same lookup and same null result as lookUpClass, but without the log line, because a
            // missing class is normal here.
            platform::Value found = platform::ExtensionRegistry::lookUp(name);
            return found.refAs<platform::Extension>() ? found : platform::Value::null();
        };
        classIOSLocalNotification = optional(IOS_LOCAL_NOTIFICATION);
        classIOSmacID = optional(IOS_DEVICE_ID);
        // find gives null for a name without a row on this platform; the slots then keep the
        // values they have at this point.
        if (const ChannelRow* row = ChannelTable::find(_pfName, ChannelPlatform::IOS)) applyRow(*row, settings);
    } else if (_os == "Android") {
        utils::Tools::s_isAndroidB = true;
        classExtTools = lookUpClass(EXT_TOOLS);
        if (const ChannelRow* row = ChannelTable::find(_pfName, ChannelPlatform::Android)) applyRow(*row, settings);
    } else if (_os == "Linux" && _pfName == "tvun") {
        // The Linux row is the iOS row of this build's channel (it has no extension slots).
        applyRow(*ChannelTable::find("tvun", ChannelPlatform::IOS), settings);
    }
    // "Window" (a desktop debug build) and other codes: no row.

    // A debug build always talks to the configured server, in "cn".
    if (s_isDebug) {
        // Placed after the rows so that it replaces a "tw" and an address set by applyRow; the
        // extension slots of the row stay as they are. The condition is the s_isDebug switch, not
        // s_debugBuild.
        s_gameLanguage = "cn";
        s_SERVER_ADDRESS = settings.address('C');
    }

    // An empty family leaves the fonts of GlobalConfig as they were.
    if (!s_font.empty()) {
        GlobalConfig::FONT_1 = s_font;
        GlobalConfig::FONT_0 = s_font;
    }
}

// Puts back the values the members are declared with in the header, so a changed initial value
// there must be changed here too. The asset manager, the event bus, s_gameIsOut and the fonts in
// GlobalConfig are not touched.
void MainConfig::resetForTests() {
    s_debugBuild = kDebugBuild;
    PF_NAME_ONLY = "tvun";
    s_SERVER_ADDRESS.clear();
    SERVER_ADDRESS_GATEWAY.clear();
    s_gameLanguage.clear();
    gameSpecial = false;
    pf_tw_android_full = false;
    s_appAssetsDir.clear();
    s_appAssetsDirString.clear();
    macIOSid.clear();
    s_pf_notifyURI_curr = "/qihoo_notify/";
    s_pf_app_name_curr.clear();
    OBB_LENGTH = 0;
    resetSlots();
    VERSION_CURR.clear();
    VERSION_CLEAR.clear();
    VERSION_CURR_TW.clear();
    VERSION_CURR_TW_ANDROID.clear();
    s_isDebug = false;
    s_isTest = false;
    s_isFightTest = false;
    s_isWindows = false;
    s_isEnglish = false;
    s_isPlayMusicTheme = false;
    s_testReSend = false;
    s_canPay = true;
    s_isHasBuilding = false;
    s_isAllBook = false;
    s_idCenter_DN = false;
    s_font.clear();
    s_casionBgUiName.clear();
    utils::Tools::s_isAndroidB = false;
    // Kept out of the list below because its initial value is "/help/" and not "".
    SERVER_ADDRESS_HELP = "/help/";
    for (std::string* path :
         {&SERVER_ADDRESS_NOTICE, &SERVER_ADDRESS_HELP_HELP, &SERVER_ADDRESS_HELP_EXTREME,
          &SERVER_ADDRESS_HELP_ADD_MAGIC, &SERVER_ADDRESS_HELP_ADD_RISE, &SERVER_ADDRESS_HELP_ADD_WASH,
          &SERVER_ADDRESS_HELP_ADD_BOOK, &SERVER_ADDRESS_HELP_ZONE_BOSS, &SERVER_ADDRESS_HELP_DN,
          &SERVER_ADDRESS_HELP_ADD_WELFARE, &SERVER_ADDRESS_HELP_QV, &SERVER_ADDRESS_HELR_AVATAR_CULTURE,
          &SERVER_ADDRESS_HELP_EXPLORATION, &SERVER_ADDRESS_HELP_MYSTERY_SHOP}) {
        path->clear();
    }
}

}  // namespace com::pelvan::global
