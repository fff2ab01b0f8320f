#pragma once
// The hero tile of the fostering picker: marked as the star-up tile, and open only when the player
// has reached the fostering level, the hero's star count is one that can be fostered, the hero is
// of the kind "A_1" and its level cap is 2 or more. A tap on an open tile opens the fostering
// pop-up for the hero; on any other tile it explains that the hero cannot be fostered.

#include "com/pelvan/game/ui/element/HeroPickerTile.h"

namespace com::pelvan::game::ui::element {

class ItemAvatarFoster : public HeroPickerTile {
public:
    static constexpr const char* CLASS_NAME = "ItemAvatarFoster";

    ItemAvatarFoster();
    ~ItemAvatarFoster() override;

    void onTRIGGERED(engine::events::Event* _event) override;
    void checkLock() override;
};

}  // namespace com::pelvan::game::ui::element
