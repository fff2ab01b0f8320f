#include "com/pelvan/game/ui/panel/IPanelTopMain.h"

#include "com/pelvan/game/Game.h"
#include "com/pelvan/game/global/GlobalData.h"

namespace com::pelvan::game::ui::panel {

IPanelTopMain* IPanelTopMain::current() {
    const auto& game = global::GlobalData::s_mGameClassObject;
    if (!game || !game->mLayoutUITop) return nullptr;
    return dynamic_cast<IPanelTopMain*>(game->mLayoutUITop->mPanelTopMain.get());
}

}  // namespace com::pelvan::game::ui::panel
