/*
 * Opens or closes a fostering tile by a chain of conditions and lets the tap follow the result.
 * checkLock leaves its verdict in mTouchB, which sets the mask and later picks the pop-up.
 */
#include "com/pelvan/game/ui/element/ItemAvatarFoster.h"

#include <optional>

#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/global/GlobalFunction.h"
#include "com/pelvan/game/global/LanguageText.h"
#include "com/pelvan/game/module/avatar/Avatar.h"
#include "com/pelvan/game/ui/element/HeroRows.h"
#include "engine/events/Event.h"

namespace com::pelvan::game::ui::element {

using global::GlobalData;
using global::GlobalFunction;

ItemAvatarFoster::ItemAvatarFoster() = default;

ItemAvatarFoster::~ItemAvatarFoster() = default;

void ItemAvatarFoster::checkLock() {
    const std::string id = HeroRows::idOf(data());
    const Value& culture = GlobalData::s_mConfig_simple["culture"];
    // A missing avatar closes the tile at once, and the later checks run only while open holds, so
    // mAvatarData is not read when null.
    bool open = mAvatarData != nullptr;
    // Only a lower level closes the tile: with a required level of 30, a player at 30 passes.
    if (open && GlobalData::s_userData()["lv"].toNumber() < culture["culture_lv"].toNumber()) open = false;
    if (open) {
        bool starOk = false;
        const Value& stars = culture["avatar_culture"];
        // If the star list is not an array, no star count matches and the tile stays closed.
        if (stars.isArray())
            for (const Value& star : stars.array()->items)
                if (star.toNumber() == mAvatarData->getStar()) starOk = true;
        open = starOk;
    }
    if (open) open = GlobalFunction::checkSearchTypeByType(id, 1) && mAvatarData->getLvMax() >= 2;
    mTouchB = open;
    visibleMask(!mTouchB);
    HeroRows::markTeamAndLock(*this, id);
}

void ItemAvatarFoster::onTRIGGERED(engine::events::Event*) {
    const Value item = data();
    if (!item.isObject()) return;
    HeroRows::storeLockItem(*this);
    if (mTouchB)
        GlobalFunction::showPanel_Center("center_avatar_foster", false, true, item, false);
    else
        GlobalFunction::popAlert("", global::text(90645), std::nullopt, true);
}

}  // namespace com::pelvan::game::ui::element
