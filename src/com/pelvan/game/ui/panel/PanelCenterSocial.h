#pragma once
// The social screen ("center_social"). So far only its hand-over static: the tab it opens on. A
// value above 0 selects that tab when the screen's tab bar is made; otherwise the first tab shows.

namespace com::pelvan::game::ui::panel {

class PanelCenterSocial {
public:
    static inline int s_tabIndex = 0;

    static void resetForTests() { s_tabIndex = 0; }
};

}  // namespace com::pelvan::game::ui::panel
