#pragma once
// Registers the hero draw: the hub ("center_casino"), the point and coin pools
// ("center_casino_A", "center_casino_B") and the result screen ("center_casino_result") with the
// panel registry, and fills the router's free draw ("update_casino_free_A"/"_B").

namespace com::pelvan::game::ui::panel {

class DrawScreens {
public:
    DrawScreens() = delete;
    static void register_();
};

}  // namespace com::pelvan::game::ui::panel
