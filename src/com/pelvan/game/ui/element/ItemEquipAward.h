#pragma once
// The reward icon of an equipment or of an equipment fragment (the fight result screen): the
// item's icon with its glow and level label, or for a fragment record ({id: template id,
// fragmentType, indexID_s}) the picture of that piece. A touch opens the item's attribute pop-up,
// or the fragment set's information pop-up with the pieces the player holds ("data_base"), both
// with a view entry of the icon's data.

#include <memory>

#include "com/pelvan/game/ui/element/ItemEquipSelect.h"
#include "lattice/controls/renderers/ItemRendererRegistry.h"

namespace com::pelvan::game::ui::element {

class ItemEquipAward : public ItemEquipSelect {
public:
    static constexpr const char* CLASS_NAME = "ItemEquipAward";
    static constexpr double SIZE = 104;

    ItemEquipAward();
    ~ItemEquipAward() override;

    bool mTouchB = false;
    bool mIsFrag = false;

    void init(const Value& _data) override;
    void layoutWH() override;
    virtual void onTOUCH_equip(engine::events::TouchEvent* _event);

    // The router data of a touch: a view entry of the data with "data_base" (the player's pieces of
    // that equipment, or null).
    static Value touchEntry(const Value& _data);

    // Registers the row class (once) and answers its type.
    static lattice::controls::renderers::ItemRendererType registerRow();
};

}  // namespace com::pelvan::game::ui::element
