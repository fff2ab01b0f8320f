/*
 * Draws a roster tile from its record and, on a tap, stores the hero with a refresh callback
 * before opening the information pop-up. init sets the card, the team tag and the lock; changeLock
 * can later run alone to redraw just the lock.
 */
#include "com/pelvan/game/ui/element/ItemAvatar.h"

#include <memory>

#include "com/pelvan/game/global/GlobalFunction.h"
#include "com/pelvan/game/ui/element/HeroRows.h"
#include "engine/events/Event.h"

namespace com::pelvan::game::ui::element {

using global::GlobalFunction;

ItemAvatar::ItemAvatar() {
    setWidth(SIZE);
    setHeight(SIZE);
}

ItemAvatar::~ItemAvatar() = default;

void ItemAvatar::init(const Value& _data) {
    setWidth(SIZE);
    setHeight(SIZE);
    setAvatar(HeroRows::idOf(_data), 3);
    addChild(mAvatar);
    mTouchB = true;
    visibleTeam(checkIsTeam() ? 1 : 0, -1);
    changeLock();
}

void ItemAvatar::layoutWH() {
    setWidth(SIZE);
    setHeight(SIZE);
}

void ItemAvatar::changeLock() {
    isLock = GlobalFunction::checkLock(HeroRows::idOf(data()));
    visibleLock(isLock);
}

void ItemAvatar::onTRIGGERED(engine::events::Event*) {
    const Value item = data();
    if (!item.isObject()) return;
    // The information pop-up shows the hero of the row kept here, and refreshes it through "fun".
    std::weak_ptr<ItemAvatar> self = std::static_pointer_cast<ItemAvatar>(shared_from_this());
    // The callback holds the tile weakly: it does not keep a removed tile alive, and once the tile
    // is gone the refresh does nothing.
    HeroRows::storeLockItem(item, [self] {
        if (auto row = self.lock()) row->changeLock();
    });
    GlobalFunction::popAvatarInfo("type_avatars_manage");
}

void ItemAvatar::onREMOVED_FROM_STAGE(engine::events::Event*) { clear(); }

}  // namespace com::pelvan::game::ui::element
