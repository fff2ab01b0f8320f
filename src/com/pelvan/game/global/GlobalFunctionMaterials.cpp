// Star-up and phase-up materials of GlobalFunction: which of the player's heroes may be consumed,
// in the order the star-up screen shows them. The lists hold the player's hero records themselves:
// "id", "pithNum" and a missing "phase" (as 0) are written into the records and stay there.
#include <algorithm>

#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/global/GlobalFunction.h"
#include "com/pelvan/game/global/RuleCalculators.h"

namespace com::pelvan::game::global {

using platform::Value;

namespace {

// Keeps a hero from being consumed when it is the one being raised, stands in the first team,
// fills a DN slot or is locked. Both material lists use it, so a new reason to spare a hero
// belongs here.
bool excluded(const std::string& id, const Value& self) {
    if (platform::LooseEquals(self["id"], Value(id))) return true;
    if (GlobalFunction::checkIsTeamMember(id)) return true;
    const bool inDn = !GlobalFunction::dnEntryOf(id).isNull();
    return inDn || GlobalFunction::checkLock(id);
}

// Sorts ascending by the first key and uses the next one only on a tie; full ties keep the
// record's order. By pithNum then lv, (10, 5), (10, 3), (8, 9) becomes (8, 9), (10, 3), (10, 5).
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

// Numbers are added but a text is appended to the digits so far: with a total of 5, the number 3
// gives 8 and the text "3" gives 53. The order of the keys therefore matters.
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
    for (const auto& [name, member] : avatars.object()->members()) {
        if (!member.isObject()) continue;
        Value rec = member;
        const std::string key = name.str();
        // Written before the exclusion test, so heroes left out of the list carry their id as
        // well.
        rec.set("id", key);
        if (excluded(key, _self)) continue;
        rec.set("pithNum", getPithNum(rec));
        list.push(rec);
    }
    sortBy(list, {"pithNum", "lv"});
    return list;
}

// Offers only heroes of the same phase as _self that have not morphed. A missing phase counts as 0
// on both sides, so two heroes without one match each other.
Value GlobalFunction::getPhaseUpItems(const Value& _self) {
    Value list = Value::newArray();
    const Value avatars = GlobalData::s_userData()["avatars"];
    if (!avatars.isObject()) return list;
    Value self = _self;
    for (const auto& [name, member] : avatars.object()->members()) {
        if (!member.isObject()) continue;
        Value rec = member;
        if (!rec["phase"].toBoolean()) rec.set("phase", 0);
        if (self.isObject() && !self["phase"].toBoolean()) self.set("phase", 0);
        const std::string key = name.str();
        rec.set("id", key);
        const Value selfPhase = self["phase"].toBoolean() ? self["phase"] : Value(0);
        if (excluded(key, self) || !platform::LooseEquals(rec["phase"], selfPhase)) continue;
        // The calculator is built last, only for heroes that passed the plain record checks.
        auto hero = RuleCalculators::hero(key, Value::null(), false);
        const bool morphed = hero->morph() != 0;
        if (morphed) continue;
        rec.set("pithNum", getPithNum(rec));
        list.push(rec);
    }
    sortBy(list, {"lv", "slv", "pithNum"});
    return list;
}


}  // namespace com::pelvan::game::global
