#pragma once
// Registers the exploration's screens and rows: the entry page the wild-area hub hosts, the map,
// the army pick and its confirmation, the team screen, and the rows of their lists.

namespace com::pelvan::game::ui::panel {

class ExplorationScreens {
public:
    ExplorationScreens() = delete;
    static void register_();
};

}  // namespace com::pelvan::game::ui::panel
