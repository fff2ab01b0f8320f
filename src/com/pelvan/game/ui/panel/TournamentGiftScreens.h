#pragma once
// Registers the tournament's gifts and fans: the gifts screen, the win-gift table and the fans
// screen with the panel registry, and their seven row classes with the row registry.

namespace com::pelvan::game::ui::panel {

class TournamentGiftScreens {
public:
    TournamentGiftScreens() = delete;
    static void register_();
};

}  // namespace com::pelvan::game::ui::panel
