#include "com/pelvan/game/ui/element/ItemAvatarBetter.h"

#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/global/GlobalFunction.h"
#include "com/pelvan/game/ui/element/HeroRows.h"
#include "engine/events/Event.h"

namespace com::pelvan::game::ui::element {

using global::GlobalData;
using global::GlobalFunction;

ItemAvatarBetter::ItemAvatarBetter() = default;

ItemAvatarBetter::~ItemAvatarBetter() = default;

void ItemAvatarBetter::checkLock() {
    mTouchB = true;
    visibleMask(false);
    HeroRows::markTeamAndLock(*this, HeroRows::idOf(data()));
}

void ItemAvatarBetter::onTRIGGERED(engine::events::Event*) {
    const Value item = data();
    if (HeroRows::idOf(item).empty()) return;
    HeroRows::storeLockItem(*this);
    GlobalData::s_tempAvatarBetter = item;
    GlobalFunction::showPanel_Center("center_better_start", false, true, Value::null(), false);
}

}  // namespace com::pelvan::game::ui::element
