#pragma once
// Start-up registration of the stage list, the assisting-friend choice and their rows.

namespace com::pelvan::game::ui::panel {

struct PveStageScreens {
    static void register_();
};

}  // namespace com::pelvan::game::ui::panel
