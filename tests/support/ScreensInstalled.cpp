// The game's tests run with the screens' view of the rules, their display handles and the
// tutorial's stage installed, as the start-up installs them (MainQZAV::installSubsystems): a rule's
// dialog, award or busy overlay and the tutorial's hold on the stage reach the screens in every
// test, whether or not it starts the client.
#include "com/pelvan/game/global/DisplayHandles.h"
#include "com/pelvan/game/global/PlayerView.h"
#include "com/pelvan/game/module/guide/GuideStage.h"
#include "com/pelvan/game/ui/view/ScreensDisplayHandles.h"
#include "com/pelvan/game/ui/view/ScreensGuideStage.h"
#include "com/pelvan/game/ui/view/ScreensPlayerView.h"

namespace {

const bool screensInstalled = [] {
    com::pelvan::game::global::PlayerView::install(&com::pelvan::game::ui::view::ScreensPlayerView::instance());
    com::pelvan::game::global::DisplayHandles::install(&com::pelvan::game::ui::view::ScreensDisplayHandles::instance());
    com::pelvan::game::module::guide::GuideStage::install(&com::pelvan::game::ui::view::ScreensGuideStage::instance());
    return true;
}();

}  // namespace
