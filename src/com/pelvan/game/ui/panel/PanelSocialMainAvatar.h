#pragma once
// The hero roster screen ("center_social_main_avatar"). So far only its hand-over static: the tab
// it opens on. The game rules set 1 (enhance heroes) or 4 (sell heroes) before they open the
// roster; a value of 1 or more opens that tab; logging out sets 0.

namespace com::pelvan::game::ui::panel {

class PanelSocialMainAvatar {
public:
    static inline int s_tabBarSelectedIndex = 0;

    static void resetForTests() { s_tabBarSelectedIndex = 0; }
};

}  // namespace com::pelvan::game::ui::panel
