#pragma once
// The equipment screen: five tabs (rise, wash, skill books, magic, sell), each showing the
// sub-screen of its function below the tabs. The tab to open, and afterwards the function the
// shown sub-screen serves, travel through GlobalData::s_tempEquipFunId: a caller stores the tab
// index (0 to 4) before opening the screen or sending "update_panel_equipbase_index"; every tab
// change stores the function number (the tab index + 1) before it makes the sub-screen. Washing
// and magic are locked below their player levels; a tap on their tab explains the level.
//
// One sub-screen lives at a time: a tab change disposes the shown one before it makes the next.

#include <cstdint>
#include <memory>

#include "com/pelvan/game/ui/screen/PanelCenterMainAvatar.h"

namespace engine::display { class Image; }
namespace lattice::display { class Scale3Image; }

namespace com::pelvan::game::ui::screen {

class PanelEquipSelect;
class PanelEquipSellSelect;

class PanelEquipBase : public PanelCenterMainAvatar {
public:
    static constexpr const char* CLASS_NAME = "PanelEquipBase";
    static constexpr const char* UPDATE_PANEL_EQUIPBASE_INDEX_EVENT = "update_panel_equipbase_index";
    static constexpr const char* FUN_WASH = "equip_fun_wash";
    static constexpr const char* FUN_MAGIC = "equip_fun_magic";

    PanelEquipBase();
    ~PanelEquipBase() override;

    std::shared_ptr<engine::display::Image> _bg1;
    std::shared_ptr<lattice::display::Scale3Image> _bg2;
    std::shared_ptr<PanelEquipSelect> _panelRise;
    std::shared_ptr<PanelEquipSelect> _panelWash;
    std::shared_ptr<PanelEquipSelect> _panelBook;
    std::shared_ptr<PanelEquipSelect> _panelMagic;
    std::shared_ptr<PanelEquipSellSelect> _panelSell;

    void initializeHandler(engine::events::Event* _event) override;
    // Shows the sub-screen of the selected tab.
    virtual void tabBar_Change(engine::events::Event* _event);
    void tabBar_CREATION_COMPLETE(const platform::Value& _target) override;
    void tabBar_changeHandler_false(std::int32_t _id) override;
    // Selects the tab GlobalData::s_tempEquipFunId names (nothing once the tab bar is gone).
    virtual void UPDATE_PANEL_EQUIPBASE_INDEX(engine::events::Event* _event);
    // Removes and disposes the sub-screen shown.
    virtual void clearPanel();
};

}  // namespace com::pelvan::game::ui::screen
