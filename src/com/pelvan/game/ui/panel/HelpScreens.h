#pragma once
// Registers the help hub's screens with the panel and row registries: the help row, the notice
// and terms pages, the settings and their switch row, the gift code, the name change, and the
// player's own servers with their row.

namespace com::pelvan::game::ui::panel {

class HelpScreens {
public:
    HelpScreens() = delete;
    static void register_();
};

}  // namespace com::pelvan::game::ui::panel
