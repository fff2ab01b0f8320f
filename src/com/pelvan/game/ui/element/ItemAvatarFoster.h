#pragma once
// The hero tile of the fostering picker: marked as the star-up tile, and open only when the player
// has reached the fostering level, the hero's star count is one that can be fostered, the hero is
// of the kind "A_1" and its level cap is 2 or more. A tap on an open tile opens the fostering
// pop-up for the hero; on any other tile it explains that the hero cannot be fostered.

#include "com/pelvan/game/ui/element/ItemBase.h"

namespace com::pelvan::game::ui::element {

class ItemAvatarFoster : public ItemBase {
public:
    static constexpr const char* CLASS_NAME = "ItemAvatarFoster";
    static constexpr double WIDTH = 94;
    static constexpr double HEIGHT = 114;

    ItemAvatarFoster();
    ~ItemAvatarFoster() override;

    void onREMOVED_FROM_STAGE(engine::events::Event* _event) override;
    void onTRIGGERED(engine::events::Event* _event) override;
    void init(const Value& _data) override;
    void layoutWH() override;
    void checkLock() override;
};

}  // namespace com::pelvan::game::ui::element
