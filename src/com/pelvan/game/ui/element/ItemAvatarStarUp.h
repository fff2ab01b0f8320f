#pragma once
// The hero tile of the star-up picker: the card with its level and phase labels, the hero's place
// in the first team (or its DN slot) and its lock. A hero that can neither phase up nor star up,
// and a hero of the kinds "A_2" to "A_4", is masked and a tap opens its detail; any other tap
// opens the star-up pop-up for the hero.

#include "com/pelvan/game/ui/element/HeroPickerTile.h"

namespace com::pelvan::game::ui::element {

class ItemAvatarStarUp : public HeroPickerTile {
public:
    static constexpr const char* CLASS_NAME = "ItemAvatarStarUp";

    ItemAvatarStarUp();
    ~ItemAvatarStarUp() override;

    void onTRIGGERED(engine::events::Event* _event) override;
    void checkLock() override;
};

}  // namespace com::pelvan::game::ui::element
