#pragma once
// Registers the premium shop ("center_shop_coin"), the pay pop-up ("center_pvp_pay"), the VIP
// privileges pop-up ("center_shop_vip_info") and the coin product row, and gives the router the
// pay pop-up's list rebuild for "update_shop_coin".

namespace com::pelvan::game::ui::panel {

class ShopCoinScreens {
public:
    ShopCoinScreens() = delete;
    static void register_();
};

}  // namespace com::pelvan::game::ui::panel
