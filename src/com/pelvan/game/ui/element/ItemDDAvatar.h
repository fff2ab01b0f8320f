#pragma once
// The drag icon of the formation: a 90 x 90 hero card that follows the finger while a hero is
// dragged onto the battle map. Its data is the hero's formation record ("id", "indexID_s" and, for
// the assisting hero, "isF"); the card is the leader's for slot 0, and for the assisting hero
// (slot 5 or above) when its lender is a friend. The formation screen moves and shows it.

#include "com/pelvan/game/ui/element/ItemBase.h"

namespace com::pelvan::game::ui::element {

class ItemDDAvatar : public ItemBase {
public:
    static constexpr double SIZE = 90;

    ItemDDAvatar();
    ~ItemDDAvatar() override;

    void onREMOVED_FROM_STAGE(engine::events::Event* _event) override;
    void init(const Value& _data) override;
    void layoutWH() override;
};

}  // namespace com::pelvan::game::ui::element
