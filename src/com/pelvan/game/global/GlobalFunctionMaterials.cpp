// Star-up and phase-up materials of GlobalFunction: which of the player's heroes may be consumed,
// in the order the star-up screen shows them.
#include <algorithm>

#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/global/GlobalFunction.h"
#include "com/pelvan/game/module/avatar/DestinyAndDNRules.h"
#include "com/pelvan/game/global/RuleCalculators.h"

namespace com::pelvan::game::global {

using platform::Value;

namespace {

bool excluded(const std::string& id, const Value& self) {
    if (platform::LooseEquals(self["id"], Value(id))) return true;
    if (GlobalFunction::checkIsTeamMember(id)) return true;
    const bool inDn = !module::avatar::DestinyAndDNRules::dnEntryOf(id).isNull();
    return inDn || GlobalFunction::checkLock(id);
}

// A view of the hero record: its fields, with "id" the record's key.
Value viewOf(const std::string& id, const Value& rec) {
    Value view = Value::newObject();
    if (rec.isObject())
        for (const auto& [key, member] : rec.object()->members()) view.set(key, member);
    view.set("id", id);
    return view;
}

void sortBy(Value& list, std::initializer_list<const char*> keys) {
    auto& items = list.array()->items;
    std::stable_sort(items.begin(), items.end(), [keys](const Value& a, const Value& b) {
        for (const char* key : keys) {
            const double x = platform::ToNumber(a[key]);
            const double y = platform::ToNumber(b[key]);
            if (x < y) return true;
            if (y < x) return false;
        }
        return false;
    });
}

}  // namespace

int GlobalFunction::getPithNum(const Value& _avatar) {
    int total = 0;
    for (const char* key : {"hp", "ap", "de_ph", "de_ma"}) {
        const Value& v = _avatar[key];
        if (v.isString())
            total = platform::ToInt32(platform::StringToNumber(platform::NumberToString(total) + v.asString()));
        else
            total = platform::ToInt32(total + platform::ToNumber(v));
    }
    return total;
}

Value GlobalFunction::getStarUpItems(const Value& _self) {
    Value list = Value::newArray();
    const Value avatars = GlobalData::s_userData()["avatars"];
    if (!avatars.isObject()) return list;
    for (const auto& [name, rec] : avatars.object()->members()) {
        const std::string key = name.str();
        if (excluded(key, _self)) continue;
        Value view = viewOf(key, rec);
        if (!view["phase"].toBoolean()) view.set("phase", 0);
        view.set("pithNum", getPithNum(rec));
        list.push(view);
    }
    sortBy(list, {"pithNum", "lv"});
    return list;
}

Value GlobalFunction::getPhaseUpItems(const Value& _self) {
    Value list = Value::newArray();
    const Value avatars = GlobalData::s_userData()["avatars"];
    if (!avatars.isObject()) return list;
    const Value selfPhase = _self["phase"].toBoolean() ? _self["phase"] : Value(0);
    for (const auto& [name, rec] : avatars.object()->members()) {
        const std::string key = name.str();
        const Value phase = rec["phase"].toBoolean() ? rec["phase"] : Value(0);
        if (excluded(key, _self) || !platform::LooseEquals(phase, selfPhase)) continue;
        auto hero = RuleCalculators::hero(key, Value::null(), false);
        const bool morphed = hero->morph() != 0;
        if (morphed) continue;
        Value view = viewOf(key, rec);
        view.set("phase", phase);
        view.set("pithNum", getPithNum(rec));
        list.push(view);
    }
    sortBy(list, {"lv", "slv", "pithNum"});
    return list;
}


}  // namespace com::pelvan::game::global
