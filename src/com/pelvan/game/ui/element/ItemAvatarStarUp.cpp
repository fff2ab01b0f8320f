/*
 * Turns the hero's state into a yes or no for the star-up flow and routes the tap by it. checkLock
 * sets mTouchB, and onTRIGGERED later reads that flag, so the lock check has to run before a tap
 * can be routed rightly.
 */
#include "com/pelvan/game/ui/element/ItemAvatarStarUp.h"

#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/global/GlobalFunction.h"
#include "com/pelvan/game/module/avatar/Avatar.h"
#include "com/pelvan/game/ui/element/HeroRows.h"
#include "engine/events/Event.h"

namespace com::pelvan::game::ui::element {

using global::GlobalData;
using global::GlobalFunction;

ItemAvatarStarUp::ItemAvatarStarUp() = default;

ItemAvatarStarUp::~ItemAvatarStarUp() = default;

void ItemAvatarStarUp::checkLock() {
    const std::string id = HeroRows::idOf(data());
    // Blocked: neither a phase-up nor a star-up is possible, or a kind that cannot be starred up.
    mTouchB = mAvatarData && mAvatarData->getPhaseType() != 0 && !GlobalFunction::checkSearchTypeByType(id, 2);
    // Mask and flag are set from one value, so a tile that looks dark is also one whose tap leads
    // to the detail.
    visibleMask(!mTouchB);
    HeroRows::markTeamAndLock(*this, id);
}

void ItemAvatarStarUp::onTRIGGERED(engine::events::Event*) {
    const Value item = data();
    // A tile without a record ignores the tap before anything global is written.
    if (!item.isObject()) return;
    HeroRows::storeLockItem(*this);
    if (mTouchB) {
        // The record goes into the global slot first, since the panel call itself carries null and
        // names no hero.
        GlobalData::s_tempAvatarStarUp = item;
        GlobalFunction::showPanel_Center("center_starup_start", false, true, Value::null(), false);
    } else {
        GlobalFunction::setDetaiAvatar(item, false);
    }
}

}  // namespace com::pelvan::game::ui::element
