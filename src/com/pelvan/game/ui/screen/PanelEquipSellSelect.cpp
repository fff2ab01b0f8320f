#include "com/pelvan/game/ui/screen/PanelEquipSellSelect.h"

#include "com/pelvan/game/global/GlobalData.h"

namespace com::pelvan::game::ui::screen {

PanelEquipSellSelect::PanelEquipSellSelect() : mFunId(global::GlobalData::s_tempEquipFunId) {}

PanelEquipSellSelect::~PanelEquipSellSelect() = default;

}  // namespace com::pelvan::game::ui::screen
