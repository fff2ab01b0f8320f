#pragma once
// The hero tile of the selection lists (selling, and the base of the enhancement and expedition
// selection tiles): the card with its level and phase labels and a selection tick. A hero of the
// first team, a locked hero and a hero in a DN slot are masked and cannot be picked; a tap on them
// opens the hero's detail instead, where unlocking it makes the tile selectable at once.
//
// The choice lives in GlobalData::s_tempSell (ten heroes at most) and in the record's "status"
// (-1 picked, 0 not): a rebuilt tile reads it back from s_tempSell, so a pick survives paging and
// refreshes. The selection's clearing resets the tiles through their "reData" property.

#include <memory>

#include "com/pelvan/game/ui/element/ItemBase.h"

namespace engine::utils { class PropertyTable; }

namespace com::pelvan::game::ui::element {

class ItemAvatarSell : public ItemBase {
public:
    static constexpr const char* CLASS_NAME = "ItemAvatarSell";
    static constexpr double WIDTH = 94;
    static constexpr double HEIGHT = 114;
    // The most heroes one sale takes.
    static constexpr int MAX_SELECTED = 10;

    ItemAvatarSell();
    ~ItemAvatarSell() override;

    // True while the tile shows its tick.
    bool isSelect = false;

    void onREMOVED_FROM_STAGE(engine::events::Event* _event) override;
    void onTRIGGERED(engine::events::Event* _event) override;
    void init(const Value& _data) override;
    void layoutWH() override;
    // Touchability and the mask, lock and team marks, from the hero's team, lock and DN slot.
    void checkLock() override;

    // A tap on a selectable tile: picks the hero (unless ten are picked: then nothing at all) or
    // drops it, and tells the selling screen ("update_avatar_sell_data").
    virtual void checkSelectData();
    // Shows the tick from the record's "status" (negative: picked).
    virtual void checkSelect();
    // False clears the tile's tick (the record's "status" becomes 0); true does nothing.
    virtual void setReData(bool _value);

    // Adds "reData" to the renderer's properties.
    const engine::utils::PropertyTable& propertyTable() const override;
};

}  // namespace com::pelvan::game::ui::element
