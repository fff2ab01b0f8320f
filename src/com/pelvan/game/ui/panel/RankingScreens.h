#pragma once
// Start-up registration of the ranking events' screens and rows: the event hub's "rank" and
// "rank_lv" pages, the standings pop-up of a contest, the spending ranking's reward table and
// ranking list, and their rows.

namespace com::pelvan::game::ui::panel {

struct RankingScreens {
    static void register_();
};

}  // namespace com::pelvan::game::ui::panel
