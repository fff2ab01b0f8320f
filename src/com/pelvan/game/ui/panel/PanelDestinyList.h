#pragma once
// The destiny list pop-up ("center_PanelDestinyList"), opened from the destiny team screen: one
// row per hero of the player's main team, in team order, with the hero's card and its destiny
// lines. The rows are the heroes' records themselves, given "id" and "indexID_s" (the team
// position), which stay on the records. Built once per showing.

#include "com/pelvan/game/ui/screen/PanelCenterPVE.h"
#include "platform/Value.h"

namespace com::pelvan::game::ui::panel {

class PanelDestinyList : public screen::PanelCenterPVE {
public:
    static constexpr const char* CLASS_NAME = "PanelDestinyList";

    PanelDestinyList();
    ~PanelDestinyList() override;

    // The rows of the player's main team: its filled positions in order.
    static platform::Value teamEntries();

    void initializeHandler(engine::events::Event* _event) override;
    void setList() override;
    void addList() override;
    void onREMOVED_FROM_STAGE(engine::events::Event* _event) override;
};

}  // namespace com::pelvan::game::ui::panel
