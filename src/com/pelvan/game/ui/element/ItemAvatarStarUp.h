#pragma once
// The hero tile of the star-up picker: the card with its level and phase labels, the hero's place
// in the first team (or its DN slot) and its lock. A hero that can neither phase up nor star up,
// and a hero of the kinds "A_2" to "A_4", is masked and a tap opens its detail; any other tap
// opens the star-up pop-up for the hero.

#include "com/pelvan/game/ui/element/ItemBase.h"

namespace com::pelvan::game::ui::element {

class ItemAvatarStarUp : public ItemBase {
public:
    static constexpr const char* CLASS_NAME = "ItemAvatarStarUp";
    static constexpr double WIDTH = 94;
    static constexpr double HEIGHT = 114;

    ItemAvatarStarUp();
    ~ItemAvatarStarUp() override;

    void onREMOVED_FROM_STAGE(engine::events::Event* _event) override;
    void onTRIGGERED(engine::events::Event* _event) override;
    void init(const Value& _data) override;
    void layoutWH() override;
    void checkLock() override;
};

}  // namespace com::pelvan::game::ui::element
