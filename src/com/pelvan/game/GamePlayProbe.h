#pragma once
// What a play script sees of the game (engine/play/PlayProbe.h), read from the root's layers:
// - the screen: "service_main" or "service_masterName" while the sign-in layer shows one,
//   "stage_game" while the battle scene stands on the root (from the versus doors to leaving it),
//   else the router's id of the screen on the centre layer ("" before either exists);
// - the pop-ups, bottom first: each one on the pop-up layer answers to its router id (when the
//   router made it), its name (when it has one) and its class name, and so do the router's panels
//   shown inside it; the dialog shown through Game::openPopUp last;
// - the battle: "none" without a running battle, "ended" once it is decided, else "running";
// - the requests the dispatcher waits for, a pop-up growing in or shrinking out, the start-up
//   loading screen or the busy layer;
// - the texts of the visible text fields of the stage and of the native stage, and where the
//   stage's glyphs stand;
// - the last screen asked of the router, and when.
// Nothing of the game calls it; the executable registers it.

#include "engine/play/PlayProbe.h"

namespace com::pelvan::game {

class GamePlayProbe : public engine::play::PlayProbe {
public:
    std::string shownScreen(engine::core::Engine& engine) const override;
    std::vector<std::string> openPopups(engine::core::Engine& engine) const override;
    std::string battleState(engine::core::Engine& engine) const override;
    int pendingRequests(engine::core::Engine& engine) const override;
    bool popupAnimating(engine::core::Engine& engine) const override;
    bool loadingShown(engine::core::Engine& engine) const override;
    std::vector<std::string> visibleTexts(engine::core::Engine& engine, platform::Host& host) const override;
    // The engine's text fields, the game's HTML fields and the kit's text renderers.
    bool layoutText(engine::display::DisplayObject& object, std::string& text,
                    platform::geom::Rectangle& box) const override;
    bool lastScreenRequest(engine::core::Engine& engine, std::string& id,
                           std::chrono::steady_clock::time_point& at) const override;
};

}  // namespace com::pelvan::game
