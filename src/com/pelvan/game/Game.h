#pragma once
// The engine's root display object. On the stage it makes the pop-up content manager, listens to
// the request dispatcher (its only road to the game: the busy indicator, the error and retry
// dialogs), shows the loading screen, asks for the server's configuration and loads the art
// libraries of initLoader one at a time, then the texture and font folders of the scale; when both
// the loading and the configuration reply are done, it asks once for the first screen.
//
// Everything it needs of the classes built around it goes through GameHooks.
//
// Return codes of "error_broadcast": below 100000 the code's text (the reply's data.msg as its
// default) in a dialog; 100000 (login gone): the login again when the channel's session still
// holds (checkIsLogout), else back to login; 100002 (stale configuration): the tutorial ends, then
// the channel's sign-in and the configuration again. Our own rule for any other code from 100000
// (taken as an outdated client): its text in a dialog whose button leads back to login.
//
// The configuration fetch of the start-up is its own case (see configFetchSettings): every failure
// of "sys.get_config" ends in the retry dialog, whose button asks again; 100000 while loading waits
// for the loading, then asks again; 100002 asks again after a back-off, a bounded number of times.
// The loading bar leaves the configuration's share open until the configuration is there.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "com/pelvan/game/GameHooks.h"
// The layers are small sprites: code that reads the root's layer fields sees them whole.
#include "com/pelvan/game/ui/stage/LayoutUIBottom.h"
#include "com/pelvan/game/ui/stage/LayoutUICenter.h"
#include "com/pelvan/game/ui/stage/LayoutUIPop.h"
#include "com/pelvan/game/ui/stage/LayoutUIService.h"
#include "com/pelvan/game/ui/stage/LayoutUITop.h"
#include "com/pelvan/game/ui/shape/TouchLock.h"
#include "engine/display/Sprite.h"
#include "engine/events/Subscription.h"
#include "platform/Value.h"

namespace engine::events {
class Event;
class EventDispatcher;
}
namespace com::pelvan::net { class RemotingConnect; }
namespace com::pelvan::game::module::map { class GameMap; }

namespace com::pelvan::game {

class LoadingScreen;

class Game : public engine::display::Sprite {
public:
    Game();
    ~Game() override;

    // ---- Fields ----
    // The stage layers (see "Stage layers" below; null until built).
    std::shared_ptr<ui::stage::LayoutUITop> mLayoutUITop;
    std::shared_ptr<ui::stage::LayoutUIBottom> mLayoutUIBottom;
    std::shared_ptr<ui::stage::LayoutUICenter> mLayoutUICenter;
    std::shared_ptr<ui::stage::LayoutUIService> mLayoutUIService;
    std::shared_ptr<ui::stage::LayoutUIPop> mLayoutUIPop;
    // The background picture, child 0 of the root once a stage is built.
    std::shared_ptr<engine::display::DisplayObject> mBgImg;
    // The name of the picture mBgImg shows.
    std::string mBgImgName;
    // How many times setBgImg has put a picture up (a name that was found).
    unsigned mBgImgShown = 0;
    // The busy overlay's holder, null while none is shown.
    std::shared_ptr<engine::display::Sprite> mLayoutLoading;
    // The one pop-up content manager of the run (made by initFirstData: the hook's, else an
    // ExVerticalCenteredPopUpContentManager).
    std::shared_ptr<GameHooks::PopUpContentManager> mPopUpContentManager;
    // Dialogs waiting, oldest first: [content, modal].
    using PopUpPair = std::pair<std::shared_ptr<engine::display::DisplayObject>, bool>;
    std::vector<PopUpPair> mlist;

    // ---- Start ----
    // Makes the pop-up content manager.
    void initFirstData();
    // Listens to the request dispatcher ("event_send", "event_re"; unless the fight test runs,
    // "error_broadcast", "error_service", "net_timeout", and "resent_refused", which ends the wait
    // and tells nothing while global::ShownRefresh asks for what is shown again) and to the
    // connection's "NET_ERROR".
    void start();
    // The loading screen, the loading theme, "sys.get_config", then loadFun_step2.
    void startLoading();
    // The loading tip to show (its stored index modulo the number of tips); stores the index + 1.
    std::string checkTexture();

    // ---- Protocol ----
    void onSendService(engine::events::Event* e, const platform::Value& data);
    void onERROR_BROADCAST(engine::events::Event* e, const platform::Value& data);
    // The connection's "NET_ERROR": the request whose call failed waits for the retry dialog (an
    // error that names no call fails every request still waiting).
    void re_error();
    // The retry dialog of a failed or timed-out request, one for each fault: while it is shown,
    // whatever else fails or times out goes with its retry, which sends again only what failed.
    // Once a request sent again has failed too, the dialog also offers the way back to the title
    // screen. True while it is shown.
    bool retryShown() const { return mRetryShown; }
    // The reply of "sys.get_config".
    void re_configSet(const platform::Value& _re);
    // Forgets the configuration version and asks for every table again.
    void changeCfgToLanguage();
    // Sends "sys.get_config" with re_configSet as its reply function.
    void sendGetConfig();
    // When the game constants are set, takes the hero's rule variables from their "attack",
    // "power" and "culture" entries (Avatar's damage, dodge, critical-hit, power and pith values).
    void initConfig();
    // How a failed configuration fetch is tried again. Code 100002 (stale configuration) and code
    // 100000 (login gone, while the start-up has no configuration yet: after the loading under
    // way) re-send "sys.get_config" by themselves, each time after a back-off that doubles from
    // resendBackoffMs, at most resendLimit times; then, as for every other failure of the fetch,
    // the retry dialog, whose button sends it again and starts the count anew.
    struct ConfigFetchSettings {
        int resendLimit = 3;
        double resendBackoffMs = 500;
    };
    static ConfigFetchSettings& configFetchSettings();
    // The share of the loading bar the configuration fills once it is there; the art fills the rest.
    static constexpr double CONFIG_SHARE = 0.1;

    // True while the 1000 ms wait before the busy indicator runs.
    bool busyTimerRunning() const { return mLoadingTimer != 0; }

    // ---- Start-up loading ----
    // The libraries of initLoader in document order, one at a time, then the texture and font
    // folders of the scale.
    void loadFun_step2();
    bool loadingDone() const { return mLoadingDone; }
    // The "src" of the library being loaded; "" when none is.
    std::string currentLibrary() const {
        return mLoaderIndex < mLoaderEntries.size() ? mLoaderEntries[mLoaderIndex].src : std::string();
    }
    bool configDone() const { return mConfigDone; }
    // True once every library of initLoader has been taken (the folders may still be loading).
    bool librariesDone() const { return mLibrariesDone; }
    LoadingScreen* loadingScreen() const { return mLoadingScreen.get(); }

    // ---- Dialog queue ----
    // Turns the battle's automatic play off; shows the dialog at once when none is shown, else
    // queues it.
    void openPopUp(const std::shared_ptr<engine::display::DisplayObject>& _displayObject, bool _isModel = true);
    // Shows the oldest queued dialog; nothing when none waits.
    void openNext();
    // Fills the pop-up manager's slot by which a closed dialog moves the waiting list of the root of
    // the moment on (ExVerticalCenteredPopUpContentManager::s_openNext); the start-up and the
    // root's start run it.
    static void fillPopUpQueueSlot();
    // Closes the dialog shown (its buttons, its close button) and shows the oldest waiting one. A
    // close that only makes room for a replacement goes to mPopUpContentManager->close().
    void closePopUp();
    bool isPopUp_Open() const;
    // The dialog the last openPopUp was given (shown or waiting), while it lives.
    std::shared_ptr<engine::display::DisplayObject> lastPopUp() const { return mLastPopUp.lock(); }
    // Takes the dialog away: closed when shown (the waiting ones stay waiting), else out of the
    // waiting list. Answers whether it was there.
    bool dropPopUp(const engine::display::DisplayObject* dialog);

    // Shows a dialog through the dialog hook; without one, the common alert with one button,
    // waiting behind a dialog that is shown.
    void popAlert(const std::string& title, const std::string& text, const std::string& button,
                  GameHooks::Action onButton = nullptr);
    // The same with a second button and no close button; `onGone` runs when the dialog leaves the
    // stage, buttons or not (not for a dialog hook, whose dialogs only go by their buttons).
    void popChoice(const std::string& title, const std::string& text, const std::string& button,
                   GameHooks::Action onButton, const std::string& second, GameHooks::Action onSecond,
                   GameHooks::Action onGone);

    // ---- Stage layers ----
    // The root keeps its background at child 0 and stacks the layers above it. Sign-in: background,
    // sign-in layer, pop-up layer. Game phase: background, screens, status bar, navigation bar,
    // pop-ups. The busy overlay, while shown, lies over all of them.
    static constexpr const char* BG_SIGN_IN = "ui_img_index_bg";
    static constexpr const char* BG_GAME = "png_bg_ui";
    static constexpr const char* BG_HOME = "png_bg_center_main_";   // the home screen's

    // The sign-in stage: the start-up loading screen goes, the background "ui_img_index_bg"; on a
    // re-login the previous sign-in layer and the game layers are torn down; a pop-up layer when
    // there is none, at child 1, then a new sign-in layer at child 1. The home background's pixels
    // are decoded ahead on a worker meanwhile.
    void initUILayout();
    // The game phase after login: the sign-in layer and the game layers are torn down, every child
    // above the background removed and disposed, the background "png_bg_ui", then new screen, top,
    // bottom and pop-up layers added in that order; outside a re-login the root listens for the
    // bus's stage events.
    void initUIGroup();
    // Tears down each of the top, centre, bottom and pop-up layers that exists and forgets them.
    void clearGameUI();
    // The full-screen background of the game phase, "png_bg_ui".
    void setBgImgToBACKGROUND();
    // The first tutorial, group "B" from step 1, through GameHooks::startGuide. Until the tutorial
    // fills that slot its end comes at once: the new-character screen ("service_masterName") on
    // the sign-in layer.
    void firstMap();
    // Back from a battle ("stage_ui"): the current battle cleared (GameMap::clear with the music
    // reset), every child above the background removed (none disposed),
    // every pop-up closed, the screen, top, bottom and pop-up layers added again in that order, and
    // the last screen shown again.
    // Into a battle ("stage_game"), by the data's "fun":
    // - none (or any other): the screen history records "stage_game", the ticker's roll flag and
    //   GameMap::isLoadFile are cleared, and the current battle (the formation's) sends its fight
    //   request; without a current battle nothing is sent (logged).
    // - "replay": the last battle (GameMap::lastCid, lastDiff) built again from what is kept and
    //   replayed (replayFight).
    // - "loadPVP" / "loadExtreme": an arena / tournament battle built and handed the data's "re" as
    //   a stored fight (loadFight).
    // - "auto": automatic play on, the last battle built anew and handed "re" (autoFight).
    // These three start as the formation's battle does (startKeptBattle): the current battle
    // cleared, "stage_game" in the short screen history, the ticker off, and the battle scene on
    // the root under the interface, where its clock runs and its doors close over the screen shown.
    // A form without a fight to play, or whose stage is unknown, starts nothing (logged).
    // The battles built here are held in mBattle.
    // "stage_ui" after a stored fight (no reply handed back) shows the screen shown before the fight
    // and opens again the router's pop-ups that were open when the fight was asked for.
    void onSTAGE(engine::events::Event* e, const platform::Value& data);
    // The player record under the stage was swapped ("stage_onChangeUserDataForStage": a tutorial
    // group moved to its next guide, or ended): the status bar shows every figure of the record in
    // GlobalData::s_userData again and the home screen reads its team row again. Once no tutorial
    // group runs, the shown screen is also built again from the record; while one runs it is not, as
    // a screen shown again would report the tutorial's current step as done once more.
    void onChangeUserDataForStage();
    // The battle field's geometry from the stage's size in layout pixels (Position::setStageSize);
    // run when the root reaches the stage.
    void initStage();
    // The battle the root built itself for the rebuilding forms of "stage_game" (null before one).
    std::shared_ptr<module::map::GameMap> mBattle;
    // Puts the pop-up layer on the root (as its last child) when it has no parent, then opens the
    // pop-up there. Answers the pop-up's handle for closePopForPanel (0 without a pop-up layer).
    int openPopForPanel(const std::shared_ptr<engine::display::DisplayObject>& displayObject);
    // LayoutUIPop::closePop on the pop-up layer: a pop-up's handle closes that pop-up, a negative id
    // every pop-up, another id the top one; `func` runs when the closing is done. Nothing without a
    // pop-up layer.
    void closePopForPanel(int _id = -1, std::function<void()> func = nullptr);
    // The level-up clip on the overlay: the level-up word (when the overlay shows big words) and
    // the level-up sound (ui::stage::LevelUpClip).
    void setClip_lvUp();

    // The root background picture by name: one untouchable image at child 0, made on first use,
    // then given the new picture (the previous art-library bitmap released) and placed for it.
    // While the home's background or the game's is up, the other's pixels are decoded ahead on a
    // worker for its turn.
    void setBgImg(const std::string& _ui);

private:
    void setBackground(const std::string& name);
    void onAddedToStage();
    void showBusy();
    void hideBusy();
    void stopLoadingTimer();
    void stopListening();
    void onDispatcherError(const std::string& type, const platform::Value& data);
    void onBroadcastCode(const platform::Value& reply);
    // The record asked for again could not be read: ask again, or back to the title screen.
    void showRefreshRetry();
    void backToLogin();
    // A failure of "sys.get_config" before the configuration is there (see configFetchSettings).
    void onConfigCode(int code, const std::string& message);
    void showConfigRetry(const std::string& body);
    void resendConfigLater();
    void showRetry(const std::string& body);

    void loadNextLibrary();
    void onLibraryDone();
    void loadFolders();
    void onFoldersDone();
    void setProgress(double fraction);
    void checkFirstScreen();

    struct LoaderEntry {
        std::string type;
        std::string src;
        std::string className;
    };

    void lockForRequest();
    void unlockAfterRequest();
    ui::shape::TouchLock mRequestLock;             // held while a request that is not quiet waits
    engine::events::Subscriptions mNetListeners;   // on the protocol dispatcher and the connection
    unsigned mLoadingTimer = 0;
    std::shared_ptr<LoadingScreen> mLoadingScreen;
    std::vector<LoaderEntry> mLoaderEntries;        // the entries of this scale, in order
    double mArtShare = 0;          // the share of the art loaded, 0 to 1
    int mConfigResends = 0;        // re-sends of "sys.get_config" since the player's last retry
    bool mConfigAfterLoading = false;  // fetch the configuration again once the loading is done
    std::size_t mLoaderIndex = 0;
    unsigned mFolderWait = 0;  // the pending look at a busy asset queue
    bool mLibrariesDone = false;
    bool mLoadingDone = false;
    bool mConfigDone = false;
    bool mFirstScreenAsked = false;
    std::weak_ptr<engine::display::DisplayObject> mLastPopUp;
    bool mRetryShown = false;              // the retry dialog of a fault is up
    std::uint64_t mCallFailuresSeen = 0;   // SendAndSelect::s_callFailures at the last "NET_ERROR"
    void onSTAGE_GAME(const platform::Value& data);
    void startKeptBattle(const std::string& fun, const platform::Value& re);
    // The router ids of the pop-ups open on the pop-up layer, bottom first.
    std::vector<std::string> openRouterPopups() const;
    std::vector<std::string> mBattleReturnPopups;  // opened again when a stored fight returns
    engine::events::Subscription mStageListener;  // "stage_ui" on the event bus
    engine::events::Subscription mStageGameListener;  // "stage_game" on the event bus
    engine::events::Subscription mUserDataListener;  // "stage_onChangeUserDataForStage" on the event bus
    std::shared_ptr<bool> mAlive = std::make_shared<bool>(true);
};

}  // namespace com::pelvan::game
