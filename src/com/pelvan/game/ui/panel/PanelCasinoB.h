#pragma once
// The coin pool ("center_casino_B"): the point pool's pop-up paid with coins. It follows the coin
// balance while open ("update_casion_coin"), checks the hero bag for paid draws only (a free draw
// goes with a full bag), shows the not-enough-coins dialog with the price, and sends the stored
// hero count. Its content adds the milestone line, the medal counters and the sale banner.

#include "com/pelvan/game/ui/panel/PanelCasinoA.h"

namespace com::pelvan::game::ui::panel {

class PanelCasinoB : public PanelCasinoA {
public:
    PanelCasinoB();
    ~PanelCasinoB() override;

    void initializeHandler(engine::events::Event* _event) override;
    void onREMOVED_FROM_STAGE(engine::events::Event* _event) override;
    void formatTxtInfo() override;
    void checkWager(int _times = 1, int _free = 0) override;
};

}  // namespace com::pelvan::game::ui::panel
