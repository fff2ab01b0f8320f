#pragma once
// Registers the shop-and-VIP screen ("center_shopAndVIP") with the panel registry.

namespace com::pelvan::game::ui::panel {

class ShopVipScreens {
public:
    ShopVipScreens() = delete;
    static void register_();
};

}  // namespace com::pelvan::game::ui::panel
