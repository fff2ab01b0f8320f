#pragma once
// The row of the equipment sell screen: the equipment row (icon, name, level, attributes or the
// skill-book text, the wearer marker) with a tick that shows whether the item is picked for sale.
// A tap picks or unpicks the item within the sale's limit of ten (an eleventh pick is refused
// without a word); an item worn in a team cannot be picked (text 90091). A touch on the icon opens
// the attribute pop-up unless the list is scrolling.
//
// The pick belongs to the shared selection (shape::LimitedSelection::equipSell, over
// GlobalData::s_tempEquipSellArr): each build reads it back, so a recycled row shows its record's
// state; the row's own "status" (0 / -1) lives in its view entry. Clearing the selection un-marks
// the rows through their "reData" property.

#include "com/pelvan/game/ui/element/ItemEquipSelect.h"

namespace engine::utils { class PropertyTable; }

namespace com::pelvan::game::ui::element {

class ItemEquipSell : public ItemEquipSelect {
public:
    static constexpr const char* CLASS_NAME = "ItemEquipSell";

    ItemEquipSell();
    ~ItemEquipSell() override;

    std::int32_t mIsMyTeam = -1;
    bool isSelect = false;
    bool isUsed = false;

    void visibleSelect(bool _visible) override;
    void onREMOVED_FROM_STAGE(engine::events::Event* _event) override;
    void onTRIGGERED(engine::events::Event* _event) override;
    void init(const Value& _data) override;
    void setUISelect() override;
    void onTRIGGERED_btns(engine::events::Event* _event) override;

    virtual void equip_Touch(engine::events::TouchEvent* e);
    virtual void initOther();
    virtual void checkSelect();
    virtual void checkSelectData();
    // False un-marks the row (status 0); true does nothing.
    virtual void setReData(bool _status);

    const engine::utils::PropertyTable& propertyTable() const override;

    static lattice::controls::renderers::ItemRendererType registerRow();
};

}  // namespace com::pelvan::game::ui::element
