#pragma once
// The hero tile of the roster: the card with its level and phase labels, the first team's tag and
// the lock. A tap opens the hero's information for this tile's hero; the tile keeps its record as
// the hero shown, with changeLock as the refresh that the hero card calls after a lock change.

#include "com/pelvan/game/ui/element/ItemBase.h"

namespace com::pelvan::game::ui::element {

class ItemAvatar : public ItemBase {
public:
    static constexpr const char* CLASS_NAME = "ItemAvatar";
    static constexpr double SIZE = 104;

    ItemAvatar();
    ~ItemAvatar() override;

    // The hero's lock as last drawn.
    bool isLock = false;

    void onREMOVED_FROM_STAGE(engine::events::Event* _event) override;
    void onTRIGGERED(engine::events::Event* _event) override;
    void init(const Value& _data) override;
    void layoutWH() override;
    // Draws the lock icon from the player's locks.
    virtual void changeLock();
};

}  // namespace com::pelvan::game::ui::element
