#pragma once
// The change list ("equip_fun_change_select"): the player's items that fit one slot of one
// main-team position, the piece now in the slot first (its row takes it off), then the best free
// piece (by star count, skill level, level), then the worn pieces and the free ones. The rows
// (ItemEquipSelect) put their item on. The slot comes from the hand-over (shape::EquipSlotCtx:
// GlobalData::s_tempEquipChangeIndex, s_tempEquipChangeId). No item fits: text 10128.
//
// The list shows view entries: the player's records are not written.

#include <memory>

#include "com/pelvan/game/ui/screen/PanelCenterMainAvatar.h"

namespace com::pelvan::game::ui::element { class ZAV_TextField; }

namespace com::pelvan::game::ui::screen {

class PanelEquipInfoSelect : public PanelCenterMainAvatar {
public:
    static constexpr const char* CLASS_NAME = "PanelEquipInfoSelect";
    static constexpr const char* ROW_CLASS = "ItemEquipSelect";

    PanelEquipInfoSelect();
    ~PanelEquipInfoSelect() override;

    std::shared_ptr<element::ZAV_TextField> _text;

    void initializeHandler(engine::events::Event* _event) override;
    void onREMOVED_FROM_STAGE(engine::events::Event* _event) override;
    void setList() override;
    void addList() override;
    virtual void checkGuide();

    // The rows of the change list for slot `_slot` with `_currentId` in it ("" for an empty slot),
    // in their order.
    static platform::Value changeEntries(std::int32_t _slot, const std::string& _currentId);
    // The title's slot name text of a slot.
    static int slotNameText(std::int32_t _slot);
};

}  // namespace com::pelvan::game::ui::screen
