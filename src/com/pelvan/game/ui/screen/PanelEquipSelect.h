#pragma once
// The bag list of one function tab of the equipment frame (GlobalData::s_tempEquipFunId when it
// was made: 1 rise, 2 wash, 3 book feeding, 4 magic): radio tabs by item type (every item but
// books, weapons, armour, helmets, charms, skill books) and the player's items as ItemEquipRender
// rows, whose button opens the function screen for the row's item. Book feeding lists every skill
// book and only its tab; the other functions never list books. The list is rebuilt on
// "update_equip_list_data" and "update_book_list". No item: text 20505.
//
// The list shows view entries: the player's records are not written.

#include <cstdint>
#include <optional>
#include <string>
#include <utility>

#include "com/pelvan/game/ui/screen/PanelCenterMainAvatar.h"

namespace com::pelvan::game::ui::screen {

class PanelEquipSelect : public PanelCenterMainAvatar {
public:
    static constexpr const char* CLASS_NAME = "PanelEquipSelect";
    static constexpr const char* ROW_CLASS = "ItemEquipRender";
    static constexpr const char* UPDATE_EQUIP_LIST_DATA_EVENT = "update_equip_list_data";
    static constexpr const char* UPDATE_BOOK_LIST_EVENT = "update_book_list";

    PanelEquipSelect();
    ~PanelEquipSelect() override;

    // The equipment function this screen serves.
    std::int32_t mFunId = 0;

    void initializeHandler(engine::events::Event* _event) override;
    void onREMOVED_FROM_STAGE(engine::events::Event* _event) override;
    void setList() override;
    void addList() override;
    void tabBar_changeHandler(engine::events::Event* e) override;
    // The overlay is cleared; then, while the rise tutorial ("4") or the wash tutorial ("6") is
    // due, the arrow points at the first row's button when this is that function's list with rows,
    // else at the function's tab of the host.
    virtual void checkGuide();
    // Where checkGuide points for the tutorial due, the list's function and whether it has rows;
    // nothing for another tutorial or a list without rows of the tutorial's own function.
    static std::optional<std::pair<int, int>> guideArrow(const std::string& _due, std::int32_t _funId, bool _rows);

    // The rows listed by the last fill.
    std::size_t mRowCount = 0;
    virtual void radioBar_Complete(engine::events::Event* _event);
    virtual void UPDATE_EQUIP_LIST_DATA(engine::events::Event* _event);
    virtual void initOtherUIs();
    virtual void UPDATE_BOOK_LIST(engine::events::Event* _event);

    // The rows of tab `_tab` for function `_funId`, sorted for that function.
    static platform::Value bagEntries(std::int32_t _tab, std::int32_t _funId);
    // Which of the six tabs can be chosen for a function (-1: left as it is).
    static std::vector<int> tabStates(std::int32_t _funId);
    // The six tab labels ({"label"}), shared with the sell screen.
    static platform::Value typeTabs();
};

}  // namespace com::pelvan::game::ui::screen
