/*
 * Decides whether a picker tile is greyed and where its tap leads. checkLock draws the mask, and
 * onTRIGGERED reads that mask back, so the drawn state and the tap's result agree.
 */
#include "com/pelvan/game/ui/element/ItemAvatarBetter.h"

#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/global/GlobalFunction.h"
#include "com/pelvan/game/module/avatar/Avatar.h"
#include "com/pelvan/game/ui/element/HeroRows.h"
#include "com/pelvan/game/ui/stage/ScreenRouterHooks.h"
#include "engine/display/Image.h"
#include "engine/events/Event.h"

namespace com::pelvan::game::ui::element {

using global::GlobalData;
using global::GlobalFunction;

ItemAvatarBetter::ItemAvatarBetter() = default;

ItemAvatarBetter::~ItemAvatarBetter() = default;

void ItemAvatarBetter::checkLock() {
    const Value item = data();
    const std::string id = HeroRows::idOf(item);
    if (item.isObject() && item.has("type") && item["type"].toNumber() == 0) {
        const bool masked = (mAvatarData && mAvatarData->getLvMax() < 2) || item["sort_1"].toNumber() == 1;
        visibleMask(masked || GlobalFunction::checkSearchTypeByType(id, 2));
    }
    HeroRows::markTeamAndLock(*this, id);
}

void ItemAvatarBetter::onTRIGGERED(engine::events::Event*) {
    const Value item = data();
    const std::string id = HeroRows::idOf(item);
    if (id.empty()) return;
    HeroRows::storeLockItem(*this);
    const auto mask = mMask_000000();
    // A visible mask counts like type 1, so checkLock must have run for the current record.
    const bool detailOnly = (item.has("type") && item["type"].toNumber() == 1) || (mask && mask->visible());
    const bool neverTarget = GlobalFunction::checkSearchTypeByType(id, 4);
    if (detailOnly || neverTarget) {
        GlobalFunction::setDetaiAvatar(item, true);
        // Detail-only tiles stop here. A hero of kind 4 on an unmasked tile also gets the detail
        // but goes on to the guide step below.
        if (detailOnly) return;
    } else {
        // The pop-up call carries null as its data; the chosen hero is left here before the call.
        GlobalData::s_tempAvatarBetter = item;
        // The pop-up hides the roster's list under it while it is shown.
        GlobalFunction::showPanel_Center("center_better_start", false, true, Value::null(), false);
    }
    if (const auto& next = stage::ScreenRouterHooks::get().nextGuideStep) next("");
}

}  // namespace com::pelvan::game::ui::element
