#include "com/pelvan/game/ui/screen/PanelEquipSelect.h"

#include "com/pelvan/game/global/GlobalData.h"

namespace com::pelvan::game::ui::screen {

PanelEquipSelect::PanelEquipSelect() : mFunId(global::GlobalData::s_tempEquipFunId) {}

PanelEquipSelect::~PanelEquipSelect() = default;

}  // namespace com::pelvan::game::ui::screen
