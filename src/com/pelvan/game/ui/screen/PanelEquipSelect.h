#pragma once
// The equipment bag list of one equipment function (1 rise, 2 wash, 3 skill book, 4 magic), as the equipment
// frame shows it under its tabs. A stand-in until the equipment screens come: an empty panel that
// keeps the function it was made for (GlobalData::s_tempEquipFunId when it was made).

#include <cstdint>

#include "com/pelvan/game/ui/screen/PanelBase.h"

namespace com::pelvan::game::ui::screen {

class PanelEquipSelect : public PanelBase {
public:
    PanelEquipSelect();
    ~PanelEquipSelect() override;

    // The equipment function this screen serves.
    std::int32_t mFunId = 0;
};

}  // namespace com::pelvan::game::ui::screen
