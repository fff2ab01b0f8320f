#pragma once
// Registers the coin events: the timed recharge, the coin fund and the coin gamble with the event
// hub ("time_pay", "fund", "gamble"), the recharge tier list with the panel registry
// ("panel_timepayinfo") and its row.

namespace com::pelvan::game::ui::panel {

class CoinEventScreens {
public:
    CoinEventScreens() = delete;
    static void register_();
};

}  // namespace com::pelvan::game::ui::panel
