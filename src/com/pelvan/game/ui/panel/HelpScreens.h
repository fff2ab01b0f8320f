#pragma once
// Registers the help hub's screens with the panel and row registries: the help row, the settings
// and their switch row, the gift code, the name change, and the row of the player's own servers
// (the notice and terms pages and the own-servers list are made where they open).

namespace com::pelvan::game::ui::panel {

class HelpScreens {
public:
    HelpScreens() = delete;
    static void register_();
};

}  // namespace com::pelvan::game::ui::panel
