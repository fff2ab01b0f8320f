// The drops of a fight, the level-up clip and the drop reveal of the result screen.
#include "com/pelvan/game/ui/panel/PanelGameEndAward.h"

namespace com::pelvan::game::ui::panel {

void PanelGameEndAward::give_avatar_equip_fragment(const platform::Value&) {}
void PanelGameEndAward::setAwardAvatar(const platform::Value&) {}
void PanelGameEndAward::setClip_lv() {}
void PanelGameEndAward::checkIsLv() {}
bool PanelGameEndAward::checkAwardAvatar() { return false; }

}  // namespace com::pelvan::game::ui::panel
