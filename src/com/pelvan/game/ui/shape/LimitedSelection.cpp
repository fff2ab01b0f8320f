/*
 * Gives three limited pick lists one interface without storing any ids: an object carries just its
 * kind, limit and event name, while the picks live in GlobalData's statics, so two objects of one
 * kind see the same picks. Reads go through ids(), and writes branch on the kind to the matching
 * GlobalFunction call. Dispatching the change event is left to announce(), which no other method
 * here calls.
 */
#include "com/pelvan/game/ui/shape/LimitedSelection.h"

#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/global/GlobalFunction.h"
#include "engine/events/EventDispatcher.h"

namespace com::pelvan::game::ui::shape {

using global::GlobalData;
using global::GlobalFunction;
using platform::Value;

LimitedSelection LimitedSelection::equipSell() { return {Kind::EquipSell, EQUIP_SELL_LIMIT, EQUIP_SELL_EVENT}; }

LimitedSelection LimitedSelection::bookFood() { return {Kind::BookFood, BOOK_FOOD_LIMIT, BOOK_FOOD_EVENT}; }

LimitedSelection LimitedSelection::heroFood() { return {Kind::HeroFood, HERO_FOOD_LIMIT, HERO_FOOD_EVENT}; }

const Value& LimitedSelection::ids() const {
    switch (mKind) {
    case Kind::EquipSell: return GlobalData::s_tempEquipSellArr;
    case Kind::BookFood: return GlobalData::s_tempFoodForBook;
    case Kind::HeroFood: break;
    }
    return GlobalData::s_tempAvatarBetterArr;
}

std::size_t LimitedSelection::size() const {
    const Value& list = ids();
    // Anything but an array counts as empty, so full() is false for it.
    return list.isArray() ? list.length() : 0;
}

bool LimitedSelection::contains(const std::string& id) const {
    const Value& list = ids();
    if (!list.isArray()) return false;
    for (const Value& item : list.array()->items)
        if (platform::StrictEquals(item, Value(id))) return true;
    return false;
}

bool LimitedSelection::add(const std::string& id, const Value& row, const Value& record) {
    if (mKind == Kind::HeroFood) {
        // Membership goes first, so an id already picked still reaches the call below when the
        // list is full, and its row and record are passed on again. With 5 of 5 picked, one of
        // those five gets through and a sixth id is refused.
        if (!contains(id) && full()) return false;
        GlobalFunction::changeAvatarBetterArray(id, false, row, record);
        return true;
    }
    // Asked before full(), so a picked id answers true even at the limit.
    if (contains(id)) return true;
    if (full()) return false;
    if (mKind == Kind::EquipSell)
        GlobalFunction::changeEquipSellArray(id, false, row);
    else
        GlobalFunction::changeBookFoodArray(id, false, row);
    return true;
}

void LimitedSelection::remove(const std::string& id) {
    if (mKind == Kind::HeroFood)
        GlobalFunction::changeAvatarBetterArray(id, true);
    else if (mKind == Kind::EquipSell)
        GlobalFunction::changeEquipSellArray(id, true);
    else
        GlobalFunction::changeBookFoodArray(id, true);
}

bool LimitedSelection::toggle(const std::string& id, const Value& row) {
    if (contains(id)) {
        remove(id);
        return true;
    }
    return add(id, row);
}

void LimitedSelection::clear() {
    if (mKind == Kind::HeroFood)
        GlobalFunction::clearAvatarBetterItems();
    else if (mKind == Kind::EquipSell)
        GlobalFunction::clearEquipSell();
    else
        GlobalFunction::clearBookFood();
}

void LimitedSelection::announce() const {
    if (GlobalData::s_mEventDispatcher) GlobalData::s_mEventDispatcher->dispatchEventWith(mEvent);
}

// The count covers this call's picks, the limit covers earlier ones too: with a limit of 5, 4
// already picked and a count of 3, one candidate is added, full() ends the walk and the answer is
// 1.
int LimitedSelection::autoPick(const Value& ranked, int count, const Rule& skip, const Rule& stop) {
    int picked = 0;
    if (!ranked.isArray()) return 0;
    for (const Value& candidate : ranked.array()->items) {
        if (picked >= count || full()) break;
        // Tested before skip, so a candidate that meets both rules ends the walk.
        if (stop && stop(candidate)) break;
        if (skip && skip(candidate)) continue;
        const Value& id = candidate["id"];
        // A candidate without an id, like one already picked, is passed over without using up the
        // count.
        if (id.isNullish()) continue;
        if (contains(id.toString())) continue;
        if (!add(id.toString())) break;
        ++picked;
    }
    return picked;
}

}  // namespace com::pelvan::game::ui::shape
