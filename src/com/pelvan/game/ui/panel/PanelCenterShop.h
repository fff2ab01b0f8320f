#pragma once
// The shop entry screen ("center_shop"): a header and one list of shop entries, each an "ItemShop"
// row {name, title} that names what it sells or opens: premium currency first (its caption by
// whether the VIP feature is on), then the hero draw, energy, room in the hero bag, room in the
// friend list and, once the player's level has unlocked the PVP hub, fragment-hunt energy.
//
// It takes the social frame's clean-up and none of its tabs. The entries are decided once, when
// the screen is built; it listens to no event.

#include "com/pelvan/game/ui/panel/PanelCenterSocial.h"

namespace com::pelvan::game::ui::panel {

class PanelCenterShop : public PanelCenterSocial {
public:
    static constexpr const char* CLASS_NAME = "PanelCenterShop";
    static constexpr const char* PANEL_ID = "center_shop";
    static constexpr const char* ROW_CLASS = "ItemShop";

    PanelCenterShop();
    ~PanelCenterShop() override;

    // The header (text 20093, no back button) and the list.
    void initializeHandler(engine::events::Event* _event) override;
    // The entries, installed in a list moved 50 up and 50 shorter.
    void addList() override;

    // The entries in display order: [{name, title}, ...].
    static platform::Value shopEntries();
};

}  // namespace com::pelvan::game::ui::panel
