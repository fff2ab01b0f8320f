#pragma once
// What the seeded explorer (engine/play/ExploreProbe.h) sees of the game:
// - touches are locked while the root refuses them or a touch lock is held anywhere, unless the
//   common dialog is shown over the root (the lock does not reach it, and the player answers it);
// - a battle is fought while the battle scene stands on the root (not in the formation screen)
//   and is not decided, or while the map says it fights, unless the common dialog over the root
//   pauses it or the battle tells its story (pages the player taps through);
// - home is the home screen on the centre layer with no pop-up and no battle fought over it; a way home
//   is expected unless a tutorial group runs or the sign-in screens show (signed out);
// - a battle's end is being left while its end overlay takes touches, or a fight's result page or
//   its bonus is shown;
// - the way home is the navigation bar's home button; the close and back buttons are those of
//   the panels and dialogs shown (the top-most first);
// - what ends the program is the help page's Leave game (the second button of its dialog, which
//   leaves the program on the desktop), and Escape on the title screen with nothing over it;
// - the modal is the top pop-up of the pop-up layer, else the dialog shown through the root.
// Nothing of the game calls it; the executable registers it.

#include "engine/play/ExploreProbe.h"

namespace com::pelvan::game {

class GameExploreProbe : public engine::play::ExploreProbe {
public:
    bool touchLocked(engine::core::Engine& engine) const override;
    bool fighting(engine::core::Engine& engine) const override;
    bool atHome(engine::core::Engine& engine) const override;
    bool homeExpected(engine::core::Engine& engine) const override;
    bool leavingBattle(engine::core::Engine& engine) const override;
    Controls homeControls(engine::core::Engine& engine) const override;
    Controls closeControls(engine::core::Engine& engine) const override;
    Controls steppingControls(engine::core::Engine& engine) const override;
    Controls leaveControls(engine::core::Engine& engine) const override;
    Controls testerControls(engine::core::Engine& engine) const override;
    bool escapeLeaves(engine::core::Engine& engine) const override;
    engine::display::DisplayObject* modal(engine::core::Engine& engine) const override;
};

}  // namespace com::pelvan::game
