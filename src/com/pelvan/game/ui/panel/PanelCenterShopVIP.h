#pragma once
// The shop-and-VIP screen ("center_shopAndVIP"). So far only its hand-over static: the selection
// it opens with. The game rules set 1 before they open the coin shop pop-up and 0 before they open
// this screen with a casino pop-up.

namespace com::pelvan::game::ui::panel {

class PanelCenterShopVIP {
public:
    static inline int s_selectType = 0;

    static void resetForTests() { s_selectType = 0; }
};

}  // namespace com::pelvan::game::ui::panel
