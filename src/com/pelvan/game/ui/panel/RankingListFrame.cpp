/*
 * Replaces a panel's list with an empty one, leaving rows and final placing to the caller.
 */
#include "com/pelvan/game/ui/panel/RankingListFrame.h"

#include "com/pelvan/game/ui/screen/PanelCenterMainAvatar.h"
#include "com/pelvan/game/ui/screen/ScreenKit.h"
#include "com/pelvan/game/ui/shape/ListReady.h"
#include "lattice/controls/List.h"
#include "lattice/layout/VerticalLayout.h"

namespace com::pelvan::game::ui::panel {

void buildRankingListFrame(screen::PanelCenterMainAvatar& panel) {
    shape::markListBusy(panel);
    panel.delList();
    // A list that is still there after delList is kept, so a second one is never laid over it.
    if (panel.mList) return;
    auto layout = screen::topRowsLayout();
    layout->setGap(5);
    panel.mList = screen::addStageWideList(panel, layout, 0, 0);
}

}  // namespace com::pelvan::game::ui::panel
