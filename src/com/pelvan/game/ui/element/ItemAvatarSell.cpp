/*
 * Lets heroes be picked for sale, keeping each pick in two places: the record's "status" (-1
 * picked, 0 not) and the shared list s_tempSell. init restores the status from that list, a tap
 * changes both and announces it, and checkSelect redraws the tick from the status. Heroes in a
 * team, in a DN slot or locked cannot be picked; their tap opens the detail.
 */
#include "com/pelvan/game/ui/element/ItemAvatarSell.h"

#include <memory>

#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/global/GlobalFunction.h"
#include "com/pelvan/game/ui/element/HeroRows.h"
#include "com/pelvan/game/ui/screen/PanelCenterDNTeam.h"
#include "com/pelvan/utils/EngineTools.h"
#include "engine/events/Event.h"
#include "engine/events/EventDispatcher.h"
#include "engine/utils/PropertyTable.h"

namespace com::pelvan::game::ui::element {

using global::GlobalData;
using global::GlobalFunction;

ItemAvatarSell::ItemAvatarSell() = default;

ItemAvatarSell::~ItemAvatarSell() = default;

const engine::utils::PropertyTable& ItemAvatarSell::propertyTable() const {
    // One table serves all rows and chains to the base class's, so the inherited properties remain
    // available beside "reData".
    static const engine::utils::PropertyTable table =
        engine::utils::PropertyTable(&ItemBase::propertyTable())
            .addValue<ItemAvatarSell>("reData", [](ItemAvatarSell& row, const Value& v) { row.setReData(v.toBoolean()); });
    return table;
}

void ItemAvatarSell::init(const Value& _data) {
    const std::string id = HeroRows::idOf(_data);
    setAvatar(id, 3);
    addChild(mAvatar);
    setUISelect();
    bool picked = false;
    // The shared list outlives the tile's drawing, so a tile built again for a picked hero shows
    // its tick.
    if (GlobalData::s_tempSell.isArray())
        for (const Value& chosen : GlobalData::s_tempSell.array()->items)
            if (chosen.isString() && chosen.asString() == id) picked = true;
    if (_data.isObject()) {
        Value item = data();
        item.set("status", picked ? -1 : 0);
    }
    checkLock();
    // This reads the status back from the record, so it has to follow the write above.
    checkSelect();
}

void ItemAvatarSell::layoutWH() {
    setWidth(WIDTH);
    setHeight(HEIGHT);
}

void ItemAvatarSell::checkLock() {
    const std::string id = HeroRows::idOf(data());
    const bool inTeam = checkIsTeam();
    const bool locked = GlobalFunction::checkLock(id);
    const bool inDn = !screen::PanelCenterDNTeam::checkIsInDn(id).isNullish();
    mTouchB = !(inTeam || locked || inDn);
    // The team tag wins: a hero both in the team and in a DN slot shows 1, not 5.
    visibleTeam(inTeam ? 1 : inDn ? 5 : 0, -1);
    visibleMask(inTeam || locked || inDn);
    visibleLock(locked);
}

void ItemAvatarSell::checkSelect() {
    const Value item = data();
    if (!item.isObject()) return;
    isSelect = item["status"].toNumber() < 0;
    visibleSelect(isSelect);
}

void ItemAvatarSell::onTRIGGERED(engine::events::Event*) {
    if (mTouchB) {
        checkSelectData();
        return;
    }
    HeroRows::storeLockItem(*this);
    GlobalFunction::setDetaiAvatar(data(), false);
}

void ItemAvatarSell::checkSelectData() {
    Value item = data();
    if (!item.isObject()) return;
    const std::string id = HeroRows::idOf(item);
    const Value self(std::static_pointer_cast<platform::Object>(shared_from_this()));
    // Only a numeric 0 leads to picking; any other status unpicks.
    if (item["status"].isNumber() && item["status"].toNumber() == 0) {
        const auto& chosen = GlobalData::s_tempSell;
        // A full list refuses a new pick before anything changes and without an event. Unpicking
        // does not pass this test, so it works on a full list.
        if (chosen.isArray() && chosen.array()->items.size() >= static_cast<std::size_t>(MAX_SELECTED)) return;
        item.set("status", -1);
        GlobalFunction::changeSellArray(id, false, self);
    } else {
        item.set("status", 0);
        GlobalFunction::changeSellArray(id, true, self);
    }
    checkSelect();
    if (GlobalData::s_mEventDispatcher) GlobalData::s_mEventDispatcher->dispatchEventWith("update_avatar_sell_data");
}

void ItemAvatarSell::setReData(bool _value) {
    // Only false acts: it clears this tile's status and tick, but leaves s_tempSell alone and
    // sends no event.
    if (_value) return;
    Value item = data();
    if (!item.isObject()) return;
    item.set("status", 0);
    unflatten();
    checkSelect();
}

void ItemAvatarSell::onREMOVED_FROM_STAGE(engine::events::Event*) {
    utils::EngineTools::removeChildrenClear(this, true, true);
    clear();
}

}  // namespace com::pelvan::game::ui::element
