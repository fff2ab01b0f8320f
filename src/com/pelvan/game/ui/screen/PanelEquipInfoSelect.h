#pragma once
// The change list ("equip_fun_change_select"): the player's items that fit one slot of one
// main-team position, the piece now in the slot first (its row takes it off), then the best free
// piece (by star count, skill level, level), then the worn pieces and the free ones. The rows
// (ItemEquipSelect) put their item on. The slot comes from the hand-over (shape::EquipSlotCtx:
// GlobalData::s_tempEquipChangeIndex, s_tempEquipChangeId). No item fits: text 10128.
//
// The list shows view entries: the player's records are not written.
//
// While the tutorial of a spare piece is due ("3") and the slot is empty (the slot of the position
// the rows dress, ZAV_TeamSet::s_mCurrIndex), the arrow points at the
// first row's button (551, 248), or the overlay is cleared when no row is listed; closing the list
// clears the overlay and lets the team screen beneath (when built) point again.

#include <memory>

#include "com/pelvan/game/ui/screen/PanelCenterMainAvatar.h"

namespace com::pelvan::game::ui::element { class ZAV_TextField; }

namespace com::pelvan::game::ui::screen {

class PanelEquipInfoSelect : public PanelCenterMainAvatar {
public:
    static constexpr const char* CLASS_NAME = "PanelEquipInfoSelect";
    static constexpr const char* ROW_CLASS = "ItemEquipSelect";
    static constexpr int ARROW_X = 551;
    static constexpr int ARROW_Y = 248;
    // The router's slot of the team screen ("equip_fun_change").
    static constexpr const char* TEAM_SCREEN_SLOT = "mPanelTeamList";

    PanelEquipInfoSelect();
    ~PanelEquipInfoSelect() override;

    std::shared_ptr<element::ZAV_TextField> _text;

    void initializeHandler(engine::events::Event* _event) override;
    void onREMOVED_FROM_STAGE(engine::events::Event* _event) override;
    void setList() override;
    void addList() override;
    virtual void checkGuide();

    // The rows listed by the last fill.
    std::size_t mRowCount = 0;

    // The rows of the change list for slot `_slot` with `_currentId` in it ("" for an empty slot),
    // in their order.
    static platform::Value changeEntries(std::int32_t _slot, const std::string& _currentId);
    // The title's slot name text of a slot.
    static int slotNameText(std::int32_t _slot);
};

}  // namespace com::pelvan::game::ui::screen
