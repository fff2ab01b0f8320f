#pragma once
// The list frame the ranking screens share (the ranking events, the spending ranking's reward table
// and its ranking list): the screen is busy for 0.4 s, the old list goes, and a new empty list
// across the stage takes its place, rows of their own heights 5 apart from the top, centred. Each
// screen then gives the list its place, height and, where it differs, its layout.

namespace com::pelvan::game::ui::screen { class PanelCenterMainAvatar; }

namespace com::pelvan::game::ui::panel {

void buildRankingListFrame(screen::PanelCenterMainAvatar& panel);

}  // namespace com::pelvan::game::ui::panel
