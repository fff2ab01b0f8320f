#pragma once
// Registers the social frame ("center_social"), the shop entry list ("center_shop") and the medal
// exchange ("center_exchange") with the panel registry.

namespace com::pelvan::game::ui::panel {

class SocialShopScreens {
public:
    SocialShopScreens() = delete;
    static void register_();
};

}  // namespace com::pelvan::game::ui::panel
