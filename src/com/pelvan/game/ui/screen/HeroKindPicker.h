#pragma once
// The frame the hero pickers share: a header with its title and a back button, the five kind tabs
// under it on the tab shown last, and a list built again for each tab.

#include <cstdint>

#include "com/pelvan/game/ui/screen/PanelCenterMainAvatar.h"

namespace com::pelvan::game::ui::screen {

class HeroKindPicker : public PanelCenterMainAvatar {
public:
    // Stops the list's scrolling and rebuilds the list for the tab.
    void tabBar_changeHandler(engine::events::Event* e) override;

protected:
    // Header (text `titleId`, back button) and the kind tabs on `selectedTab`.
    void initKindPicker(int titleId, std::int32_t selectedTab);
};

}  // namespace com::pelvan::game::ui::screen
