#pragma once
// The application object: runs the client's start-up on its host and answers the application
// being sent to the background and brought back.
//
// start() runs the steps in this order:
//  1. ConfigManager reads the embedded documents (a bad one: ConfigManager::DocumentError);
//  2. checkClearLocalStore wipes the device store written by an old version;
//  3. the screen size, the platform flags, and the game zone (setting, default UTC) into
//     GameCalendar and GlobalConfig::HOURS_8_MS;
//  4. debug builds only: the desktop debug file;
//  5. the game-wide event bus, before any request;
//  6. initFun, then checkOSTypeAndSetting: the channel's settings, the debug overrides, the
//     envelope's version, the page paths and the gateway connection;
//  7. loadFun_step1: the channels whose SDK must be ready first start it (GlobalPFExt::extPF_init)
//     and go on from its answer; every other channel, the Linux build's included, calls init at
//     once: the engine with the Game root, the view port fitted to the screen, the stage set to
//     640 x H and started.
//
// Settings: the game zone is ZAV_GAME_ZONE ("+08:00", "-05:30", "UTC"; default UTC); the debug
// file is ZAV_DEBUG_FILE, default $XDG_CONFIG_HOME/zav-varanta/zav_ini.xml (~/.config when unset).
// The debug file is an XML document whose root holds the elements "server", "language",
// "version" and "isReSend"; it is read only in debug builds. Pictures loaded by address keep to the
// load policy set in init(): relative paths inside the art folder, https only from the server's
// host and the hosts listed in ZAV_ASSET_HOSTS (names or URLs, separated by commas).

#include <cstdint>
#include <memory>
#include <string>

#include "platform/Value.h"
#include "platform/geom/Rectangle.h"

namespace platform { class Host; }
namespace engine::core { class Engine; }

namespace com::pelvan::game {

class MainQZAV {
public:
    // The layout is 640 units wide. A screen at least 1.5 times as high as wide shows the whole
    // width (stage 640 x round(H / scale)); a wider one shows 640 x 960 at the screen's height,
    // centred, with the left offset int(W - 640 x scale) >> 1.
    struct StageFit {
        double stageWidth = 640;
        double stageHeight = 960;
        double scale = 1;            // device pixels per stage unit
        double offsetX = 0;          // left offset of the game area, device pixels
        platform::geom::Rectangle viewPort;
        unsigned scaleFactor = 1;    // 2 from 1.5 device pixels per stage unit on
    };
    static StageFit fitStage(int screenWidth, int screenHeight);

    struct Settings {
        std::string gameZone;        // "" is UTC
        std::string debugFilePath;
        // From the environment (see above).
        static Settings defaults();
    };

    // What the desktop debug file holds (empty: not given).
    struct DebugFile {
        bool present = false;
        std::string server;
        std::string language;
        std::string version;
        bool isReSend = false;
    };

    explicit MainQZAV(platform::Host& host, Settings settings = Settings::defaults());
    ~MainQZAV();
    MainQZAV(const MainQZAV&) = delete;
    MainQZAV& operator=(const MainQZAV&) = delete;

    // Runs the start-up (above). Throws ConfigManager::DocumentError for a bad embedded document.
    void start();

    // Wipes the device store when the stored client version is empty or not newer than
    // MainConfig::VERSION_CLEAR (dotted versions compared with missing parts as 0), then stores
    // MainConfig::VERSION_CURR as the version that wrote the store.
    static void checkClearLocalStore();

    // Reads the desktop debug file (debug builds only; nothing otherwise). Its "isReSend" of "1"
    // sets MainConfig::s_testReSend; a "server" that the connection would refuse is ignored.
    void readDebugFile();
    const DebugFile& debugFile() const { return mDebugFile; }

    // Every subsystem fills the slots it serves for the others (the upward hooks, UpwardHooks.h,
    // lists them all): the screen router and its classes, the battle scene, the hero cards, the
    // stage layers' hooks, the game rules' dialogs and the logout resets. A slot already filled (a
    // test's fake) is kept where the subsystem says so. Start-up runs it once; tests may run it.
    static void installSubsystems();

    void initFun();
    void checkOSTypeAndSetting();
    // Starts the channel's SDK first for the channels that need it ready before the game loads
    // (init runs from its answer; the qv channels 3000 ms later), else runs init at once.
    void loadFun_step1();
    void init();

    // The gateway address: server address + gateway path + "?v=" + client version.
    static std::string gatewayUrl();

    // The application sent to the background and brought back.
    void onDeactivate();
    void onActivate();

    // The push token of a token event's data ("tokenId"; null when absent). Never logged.
    static void onEVENT_TOKEN(const platform::Value& data);

    // Loading-screen texts of the channels that download their art: the progress text shows
    // the megabytes done and in all, the status text a message.
    void setTxts();
    void setProgressTxt(double _p, double _max);
    void setStatusTxt(const std::string& _str);
    void delProgressTxt();
    bool hasTxts() const { return mHasTxts; }
    const std::string& progressTxt() const { return mProgressTxt; }
    const std::string& statusTxt() const { return mStatusTxt; }

    // The start-up state as JSON: MainConfig's settings, versions, switches and page paths,
    // GlobalConfig's values and the stage metrics. Secrets (the device id, session ids, tokens)
    // are left out.
    static std::string startupStateJson();

    static inline bool s_isHightOS = false;

    platform::Host& host() const { return mHost; }

private:
    void startChannelSdk();

    platform::Host& mHost;
    std::shared_ptr<bool> mAlive = std::make_shared<bool>(true);   // the channel's late answers check it
    unsigned mSdkTimer = 0;
    Settings mSettings;
    DebugFile mDebugFile;
    std::uint64_t mHostListener = 0;
    bool mHasTxts = false;
    std::string mProgressTxt;
    std::string mStatusTxt;
};

}  // namespace com::pelvan::game
