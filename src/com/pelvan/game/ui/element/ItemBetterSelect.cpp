/*
 * Shows a hero as a selectable cell and keeps three things in step: the "status" of the row's
 * record (0 free, -1 chosen), the heroFood selection, and the tick. init takes the state from the
 * selection, and checkLock decides through mTouchB what a tap does. An allowed tap goes to
 * checkSelectData, which changes the record, then the selection, then the tick, and announces
 * last.
 */
#include "com/pelvan/game/ui/element/ItemBetterSelect.h"

#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/global/GlobalFunction.h"
#include "com/pelvan/game/ui/element/HeroRows.h"
#include "com/pelvan/game/ui/screen/PanelCenterDNTeam.h"
#include "com/pelvan/game/ui/shape/LimitedSelection.h"
#include "com/pelvan/game/ui/stage/ScreenRouterHooks.h"
#include "com/pelvan/utils/EngineTools.h"
#include "engine/display/Image.h"
#include "engine/events/Event.h"

namespace com::pelvan::game::ui::element {

using global::GlobalData;
using global::GlobalFunction;

namespace {
using platform::Value;
// Needs a row already owned by a shared_ptr, since shared_from_this fails otherwise.
Value selfRef(ItemBase& row) { return Value(std::static_pointer_cast<platform::Object>(row.shared_from_this())); }
}  // namespace

ItemBetterSelect::ItemBetterSelect() = default;
ItemBetterSelect::~ItemBetterSelect() = default;

void ItemBetterSelect::layoutWH() {
    setWidth(WIDTH);
    setHeight(HEIGHT);
}

void ItemBetterSelect::init(const Value& _data) {
    const std::string id = HeroRows::idOf(_data);
    setAvatar(id, 3);
    Value item = data();
    if (item.isObject()) item.set("give", getBettrGiveOther());
    addChild(mAvatar);
    const bool inDn = !screen::PanelCenterDNTeam::checkIsInDn(id).isNullish();
    // The DN mark wins over the team mark: a hero in both gets 5, one only in the team 1, any
    // other 0.
    visibleTeam(inDn ? 5 : checkIsTeam() ? 1 : 0, -1);
    setUISelect();
    auto selection = shape::LimitedSelection::heroFood();
    const bool chosen = selection.contains(id);
    if (item.isObject()) item.set("status", chosen ? -1 : 0);
    checkLock();
    // A hero chosen before this cell was made (automatically, or on an earlier visit) registers its
    // cell and record now; it is in the selection already and is not added twice.
    if (chosen) selection.add(id, selfRef(*this), item);
    checkSelect();
}

void ItemBetterSelect::checkLock() {
    const std::string id = HeroRows::idOf(data());
    const Value& target = GlobalData::s_tempAvatarBetter;
    // With no target set, or one without an id, no cell counts as the target. Ids are compared as
    // text, so a numeric 12 matches "12".
    const bool self = target.isObject() && !target["id"].isNullish() && target["id"].toString() == id;
    const bool inTeam = checkIsTeam();
    const bool locked = GlobalFunction::checkLock(id);
    const bool inDn = !screen::PanelCenterDNTeam::checkIsInDn(id).isNullish();
    const bool blocked = self || inTeam || locked || inDn;
    mTouchB = !blocked;
    visibleMask(blocked);
    visibleLock(locked);
}

void ItemBetterSelect::onTRIGGERED(engine::events::Event*) {
    if (mTouchB) {
        checkSelectData();
        // The guide hook may be unset. When set, it is called after each allowed tap, even one
        // that a full selection turned down.
        if (const auto& next = stage::ScreenRouterHooks::get().nextGuideStep) next("");
        return;
    }
    HeroRows::storeLockItem(*this);
    GlobalFunction::setDetaiAvatar(data(), false);
}

void ItemBetterSelect::checkSelectData() {
    Value item = data();
    if (!item.isObject()) return;
    const std::string id = HeroRows::idOf(item);
    auto selection = shape::LimitedSelection::heroFood();
    if (item["status"].toNumber() == 0) {
        // Leaves before anything is written, so the record, tick and listeners stay untouched.
        // Dropping a hero is not subject to this limit.
        if (selection.full()) return;
        // Set before add, so the record handed to the selection already reads as chosen.
        item.set("status", -1);
        selection.add(id, selfRef(*this), item);
    } else {
        item.set("status", 0);
        selection.remove(id);
    }
    checkSelect();
    selection.announce();
}

// Only false has an effect: it unticks the cell. The selection is neither changed nor announced
// here, unlike in checkSelectData.
void ItemBetterSelect::setReData(bool _value) {
    if (_value) return;
    Value item = data();
    if (!item.isObject()) return;
    item.set("status", 0);
    checkSelect();
}

}  // namespace com::pelvan::game::ui::element
