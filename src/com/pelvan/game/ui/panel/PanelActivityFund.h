#pragma once
// The fund event's hand-over to the premium shop: s_isPay is set before the event opens the pay
// pop-up, so that the shop's back button returns to the events screen; the shop clears it when it
// leaves the stage.

namespace com::pelvan::game::ui::panel {

class PanelActivityFund {
public:
    static inline bool s_isPay = false;
};

}  // namespace com::pelvan::game::ui::panel
