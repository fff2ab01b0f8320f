// The assisting player's page of the result screen.
#include "com/pelvan/game/ui/panel/PanelGameEndAward.h"

namespace com::pelvan::game::ui::panel {

void PanelGameEndAward::setUIFriend() {}
void PanelGameEndAward::onTRIGGERED_btns(engine::events::Event*) { outAndChangePanel(); }

}  // namespace com::pelvan::game::ui::panel
