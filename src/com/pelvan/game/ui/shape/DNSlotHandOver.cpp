/*
 * Packs a DN slot and the hero in it into one row object and passes it through
 * GlobalData::s_tempTeamSelect. The opener writes the row before the panel is shown, and the
 * reader rebuilds a context from it with current(). The accessors turn missing keys into plain
 * defaults.
 */
#include "com/pelvan/game/ui/shape/DNSlotHandOver.h"

#include <cmath>

#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/global/GlobalFunction.h"
#include "com/pelvan/game/ui/screen/ScreenKit.h"

namespace com::pelvan::game::ui::shape {

using global::GlobalData;
using platform::Value;

std::string DNSlotCtx::key() const {
    const Value& k = row["indexID_s"];
    return k.isNullish() ? std::string() : k.toString();
}

int DNSlotCtx::level() const {
    // ToInt32 cuts off fractions and turns NaN into 0, so an unreadable level counts as 0.
    const double lv = row["dnlv"].toNumber();
    return platform::ToInt32(lv);
}

std::string DNSlotCtx::heroId() const {
    const Value& id = row["id"];
    return id.isNullish() ? std::string() : id.toString();
}

Value DNSlotCtx::rowOf(const std::string& key, const Value& entry) {
    const Value hero = entry.isArray() && !entry[1].isNullish() ? entry[1] : Value::null();
    const Value& avatars = GlobalData::s_userData()["avatars"];
    // The slot's keys are set after the hero's record is copied in, so they replace keys of the
    // same name in the copy, such as "id" or "lock". An entry [3, "17"] gives dnlv 3 and id "17".
    Value row = !hero.isNull() && avatars[hero.toString()].isObject() ? screen::viewEntry(avatars[hero.toString()])
                                                                       : Value::newObject();
    const double lv = entry.isArray() ? entry[0].toNumber() : 0;
    row.set("indexID_s", key);
    row.set("data_base", GlobalData::s_mConfig_simple["dn"][key]);
    row.set("lock", 0);
    row.set("dnlv", platform::ToInt32(lv));
    row.set("aid", hero);
    row.set("id", hero);
    row.set("dn_self", true);
    return row;
}

DNSlotCtx DNSlotCtx::current() {
    DNSlotCtx ctx;
    // Anything but an object leaves the row null.
    if (GlobalData::s_tempTeamSelect.isObject()) ctx.row = GlobalData::s_tempTeamSelect;
    return ctx;
}

void handOver(const DNSlotCtx& ctx) { GlobalData::s_tempTeamSelect = ctx.row; }

void openWith(const DNSlotCtx& ctx, const std::string& panelId) {
    handOver(ctx);
    global::GlobalFunction::showPanel_Center(panelId, false, true, Value::null(), false);
}

}  // namespace com::pelvan::game::ui::shape
