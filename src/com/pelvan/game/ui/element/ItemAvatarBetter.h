#pragma once
// The hero tile of the enhancement picker and of the roster's overview and enhancement tabs: the
// card with its level and phase labels, the hero's place in the first team (or its DN slot) and
// its lock. Every hero can be enhanced: a tap opens the enhancement screen for the tile's hero.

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
