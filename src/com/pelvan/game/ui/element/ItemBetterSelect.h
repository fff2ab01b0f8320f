#pragma once
// A cell of the food grid of the food selection pop-up: one of the player's heroes as its card with
// level and phase labels, a team or DN mark, and a selection tick when the hero is chosen as food.
// The target itself, members of the first team, locked heroes and heroes in a DN slot are masked
// (the lock icon only for locked ones) and cannot be chosen: a tap opens the hero's detail, whose
// lock change refreshes the cell. A tap on another hero chooses it (never a sixth: then nothing
// happens at all) or drops it, and announces the change ("update_avatar_better_data").
//
// The choice is the enhancement selection, not the row: a rebuilt cell reads it back, and a cell of
// a hero chosen automatically registers itself and its record when it is made.

#include "com/pelvan/game/ui/element/ItemAvatarSell.h"

namespace com::pelvan::game::ui::element {

class ItemBetterSelect : public ItemAvatarSell {
public:
    static constexpr const char* CLASS_NAME = "ItemBetterSelect";
    static constexpr double WIDTH = 99;
    static constexpr double HEIGHT = 104;

    ItemBetterSelect();
    ~ItemBetterSelect() override;

    void init(const Value& _data) override;
    void layoutWH() override;
    void checkLock() override;
    void onTRIGGERED(engine::events::Event* _event) override;
    void checkSelectData() override;
    void setReData(bool _value) override;
};

}  // namespace com::pelvan::game::ui::element
