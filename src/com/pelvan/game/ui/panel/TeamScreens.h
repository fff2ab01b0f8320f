#pragma once
// The team screens' registration: the member pager, the hero choice for a slot, the team editor,
// another player's team, their rows, and the logout reset of the hero choice's remembered tab.

namespace com::pelvan::game::ui::panel {

class TeamScreens {
public:
    TeamScreens() = delete;
    static void register_();
};

}  // namespace com::pelvan::game::ui::panel
