#pragma once
// A material slot of the star-up pop-up: the empty-slot picture while the slot names no hero,
// otherwise the material hero's card at level 1 (on the phase-up list, at the hero's own level,
// phase and trained points), masked while the player has none of it, with its lock. A tap on a
// filled slot shows the hero's detail; an empty slot ignores taps.

#include "com/pelvan/game/ui/element/ItemAvatarStarUp.h"

namespace com::pelvan::game::ui::element {

class ItemStarUpElement : public ItemAvatarStarUp {
public:
    static constexpr const char* CLASS_NAME = "ItemStarUpElement";
    // The slot's size before it has a record.
    static constexpr double EMPTY_SIZE = 90;

    ItemStarUpElement();
    ~ItemStarUpElement() override;

    void onTRIGGERED(engine::events::Event* _event) override;
    void init(const Value& _data) override;
};

}  // namespace com::pelvan::game::ui::element
