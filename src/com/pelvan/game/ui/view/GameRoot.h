#pragma once
// The game's root screen (Game: the stage layers, the dialog queue, the background) as the screens'
// view of the rules reaches it (ScreensPlayerView), without including the root's header. Each asks
// the root of the running game (GlobalData::s_mGameClassObject); without one it does nothing and
// answers null or false.

#include <memory>
#include <string>

namespace engine::display {
class DisplayObject;
class Sprite;
}

namespace com::pelvan::game::global {

class GameRoot {
public:
    GameRoot() = delete;

    // The root itself, as the display object whose children are the stage's layers.
    static std::shared_ptr<engine::display::Sprite> sprite();
    // Whether the stage's centre layer is built (the game stage is up).
    static bool hasCentreLayer();
    // Whether the root can show dialogs: its pop-up manager and pop-up layer are made (the sign-in
    // stage brings them).
    static bool canShowDialogs();

    // The root's common alert (Game::popAlert), whose one button closes it.
    static void popAlert(const std::string& title, const std::string& text, const std::string& button);
    // Closes every pop-up panel (Game::closePopForPanel(-1)).
    static void closePopPanels();
    // The dialog the root was last given (shown or waiting), while it lives.
    static std::shared_ptr<engine::display::DisplayObject> lastPopUp();
    // Takes the dialog off the root's queue, or closes it when shown.
    static void dropPopUp(const engine::display::DisplayObject* dialog);

    // Builds the game stage's layers (Game::initUILayout).
    static void initUILayout();
    // Opens the dialog waiting first, if any (Game::openNext).
    static void openNext();
    // Shows the background picture `name` (Game::setBgImg).
    static void setBgImg(const std::string& name);
};

}  // namespace com::pelvan::game::global
