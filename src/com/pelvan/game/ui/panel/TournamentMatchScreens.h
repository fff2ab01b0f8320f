#pragma once
// Registers the tournament's match screens (audition list, match page, finished-match view, bet
// and flower pop-ups) and their rows with the router's registries.

namespace com::pelvan::game::ui::panel {

class TournamentMatchScreens {
public:
    TournamentMatchScreens() = delete;
    static void register_();
};

}  // namespace com::pelvan::game::ui::panel
