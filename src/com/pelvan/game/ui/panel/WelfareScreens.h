#pragma once
// Registers the welfare draw: its panel with the event hub under "welfare" and its roll pop-up
// with the panel registry ("panel_welfareinfo").

namespace com::pelvan::game::ui::panel {

class WelfareScreens {
public:
    WelfareScreens() = delete;
    static void register_();
};

}  // namespace com::pelvan::game::ui::panel
