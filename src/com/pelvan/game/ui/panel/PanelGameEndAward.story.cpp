// The story-stage view of the result screen.
#include "com/pelvan/game/ui/panel/PanelGameEndAward.h"

#include "com/pelvan/game/global/GlobalData.h"

namespace com::pelvan::game::ui::panel {

void PanelGameEndAward::setUIInfo() {
    mDn_stone = 0;
    if (global::GlobalData::s_isFragment()) {
        setUIInfo_fragment();
        return;
    }
    if (global::GlobalData::s_isPVP()) {
        setUIInfo_pvp();
        return;
    }
}

}  // namespace com::pelvan::game::ui::panel
