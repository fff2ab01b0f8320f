#pragma once
// The arena screen ("center_pvp"). So far only its hand-over static: the tab it opens on.

namespace com::pelvan::game::ui::panel {

class PanelCenterPVP {
public:
    static inline int s_tabBarSelectedIndex = 0;

    static void resetForTests() { s_tabBarSelectedIndex = 0; }
};

}  // namespace com::pelvan::game::ui::panel
