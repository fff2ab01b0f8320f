#pragma once
// The help hub ("center_help"): the menu of notices, the hero handbook, settings, help, the name
// change, the channel's own entries, the forum, the gift code, the rating gift, the password
// change and quitting. Each row is a help row (ItemHelp), the placeholder row until the help
// screens bring theirs.

#include "com/pelvan/game/ui/screen/PanelCenterMainAvatar.h"

namespace com::pelvan::game::ui::screen {

class PanelCenterHelp : public PanelCenterMainAvatar {
public:
    static constexpr const char* ROW_CLASS = "ItemHelp";

    PanelCenterHelp();
    ~PanelCenterHelp() override;

    void initializeHandler(engine::events::Event* _event) override;
    void onREMOVED_FROM_STAGE(engine::events::Event* _event) override;
    void addList() override;
    void updateHelpGift();

    // The entries {name, title} for the platform, the channel and the client configuration.
    static platform::Value entries();
};

}  // namespace com::pelvan::game::ui::screen
