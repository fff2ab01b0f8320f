#pragma once
// The row of the equipment frame's bag lists (PanelEquipSelect) and of the book-food picker: the
// equipment row with either a function button ("type" 0), which opens the function screen of the
// frame's tab (GlobalData::s_tempEquipFunId: 1 rise, 2 wash, 3 book feeding, 4 magic) for the
// row's item, or a selection toggle, which picks the row's book as food (five at most; a sixth is
// refused without a word; every change announces "update_book_selected_data"). A touch on the icon
// opens the item's attribute pop-up unless the list is scrolling.

#include "com/pelvan/game/ui/element/ItemEquipSelect.h"

namespace com::pelvan::game::ui::element {

class ItemEquipRender : public ItemEquipSelect {
public:
    static constexpr const char* CLASS_NAME = "ItemEquipRender";

    ItemEquipRender();
    ~ItemEquipRender() override;

    void init(const Value& _data) override;
    void layoutWH() override;
    void onTRIGGERED_btns(engine::events::Event* _event) override;
    void bg_Touch(engine::events::TouchEvent* e) override;
    virtual void equip_Touch(engine::events::TouchEvent* e);

    // The function button's action for the item `_id` under function `_funId` (see above).
    static void openFunction(std::int32_t _funId, const std::string& _id, const module::equip::Equip* _equip);

    static lattice::controls::renderers::ItemRendererType registerRow();
};

}  // namespace com::pelvan::game::ui::element
