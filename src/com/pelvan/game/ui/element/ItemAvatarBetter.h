#pragma once
// The hero tile of the enhancement picker and of the roster's overview and enhancement tabs: the
// card with its level and phase labels, the hero's place in the first team (or its DN slot) and
// its lock. A tap opens the enhancement pop-up for the tile's hero (which hides the roster's list
// under it), or the hero's detail for a hero that is never a target (an "A_6" hero) and for tiles whose
// list asks so: a record "type" of 1 only shows details; with "type" 0 the tile is greyed (and
// opens the detail) for a hero whose maximum level is below 2, whose "sort_1" is 1 or whose kind
// is 2. Tiles without a "type" never grey.

#include "com/pelvan/game/ui/element/HeroPickerTile.h"

namespace com::pelvan::game::ui::element {

class ItemAvatarBetter : public HeroPickerTile {
public:
    static constexpr const char* CLASS_NAME = "ItemAvatarBetter";

    ItemAvatarBetter();
    ~ItemAvatarBetter() override;

    void onTRIGGERED(engine::events::Event* _event) override;
    void checkLock() override;
};

}  // namespace com::pelvan::game::ui::element
