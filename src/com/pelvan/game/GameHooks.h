#pragma once
// The named slots through which the root screen (Game) reaches the classes built around it: the
// dialogs, the pop-up manager, the busy indicator, the stage layers, the login flow, the tutorial
// and the battle. Each class fills its own slot at start-up; Game only calls them.
//
// An empty slot does nothing (a debug build logs the call), with these exceptions:
// - popAlert: the common alert (PanelPop) with one button, through the queue;
// - popChoice: the same with two buttons;
// - makePopUpContentManager: the game's ExVerticalCenteredPopUpContentManager;
// - setLoading and delLoading: a translucent full-stage quad that takes the touches;
// - extPF_login: runs its continuation at once, as for a channel without its own sign-in;
// - checkIsLogout: false.

#include <functional>
#include <memory>
#include <string>

#include "com/pelvan/display/PopUpContentManager.h"

namespace engine::display { class DisplayObject; }

namespace com::pelvan::game {

struct GameHooks {
    // What the root's dialog queue needs of the pop-up content manager (declared beside the
    // managers, in the display helpers).
    using PopUpContentManager = display::PopUpContentManager;

    using Action = std::function<void()>;

    // A dialog: title, text, the caption of its one button, and what the button does after the
    // dialog has closed (empty: it only closes).
    std::function<void(const std::string& title, const std::string& text, const std::string& button, Action onButton)>
        popAlert;
    // A dialog with two buttons: as popAlert, then the second button's caption and action (empty:
    // the common alert with those two buttons, through the queue).
    std::function<void(const std::string& title, const std::string& text, const std::string& button, Action onButton,
                       const std::string& second, Action onSecond)>
        popChoice;
    // Makes the one pop-up content manager of the run.
    std::function<std::shared_ptr<PopUpContentManager>()> makePopUpContentManager;
    // Show and hide the busy indicator (in Game::mLayoutLoading).
    Action setLoading;
    Action delLoading;
    // Closes every panel of the pop-up layer.
    Action closePopAll;
    // Back to the login screen (the session is gone).
    Action quitGame;
    // Sends the login again (the channel's own session is still valid).
    Action sendLoginService;
    // True when the channel's session is still valid after the server reported the login gone.
    std::function<bool()> checkIsLogout;
    // The channel's sign-in, then the continuation.
    std::function<void(Action)> extPF_login;
    // Starts the tutorial group at the step.
    std::function<void(const std::string& group, int step)> startGuide;
    // Ends the tutorial; the flag says whether it is counted as done.
    std::function<void(bool)> skipGuide;
    // The game stage is built: the main tutorial starts when it is due.
    Action stageBuilt;
    // Switches the battle's automatic play.
    std::function<void(bool)> setAuto;
    // Builds the first screen (the login stage).
    Action initUILayout;

    // The slots of the process.
    static GameHooks& get();
    // Empties every slot.
    static void resetForTests();
    // Logs, in debug builds, that an empty slot was called.
    static void logEmpty(const char* slot);
};

}  // namespace com::pelvan::game
