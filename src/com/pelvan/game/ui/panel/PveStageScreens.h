#pragma once
// Start-up registration of the stage list, the assisting-friend choice and their rows, and of the
// PVE hub's count of the team's heroes until the tutorial brings its own.

namespace com::pelvan::game::ui::panel {

struct PveStageScreens {
    static void register_();
    // The heroes of the team now chosen: the truthy entries of team[GlobalData::s_tempTeamID].
    static int teamNowNum();
};

}  // namespace com::pelvan::game::ui::panel
