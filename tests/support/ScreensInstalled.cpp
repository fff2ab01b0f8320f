// The game's tests run with the screens' view of the rules installed, as the start-up installs it
// (MainQZAV::installSubsystems): a rule's dialog, award or busy overlay reaches the screens
// in every test, whether or not it starts the client.
#include "com/pelvan/game/global/PlayerView.h"
#include "com/pelvan/game/ui/view/ScreensPlayerView.h"

namespace {

const bool screensInstalled = [] {
    com::pelvan::game::global::PlayerView::install(&com::pelvan::game::ui::view::ScreensPlayerView::instance());
    return true;
}();

}  // namespace
