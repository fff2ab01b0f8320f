// The arena and fragment-hunt views of the result screen.
#include "com/pelvan/game/ui/panel/PanelGameEndAward.h"

#include "com/pelvan/game/global/GlobalData.h"

namespace com::pelvan::game::ui::panel {

// Until the arena view is built the page stays empty and the screen may be left at once.
void PanelGameEndAward::setUIInfo_pvp() {
    global::GlobalData::s_isGameEndAward = true;
    _isFightAward = true;
}

// Until the fragment-hunt view is built the page stays empty and the screen may be left at once.
void PanelGameEndAward::setUIInfo_fragment() {
    global::GlobalData::s_isGameEndAward = true;
    _isFightAward = true;
}

void PanelGameEndAward::checkSharePVP_VQM() {}

}  // namespace com::pelvan::game::ui::panel
