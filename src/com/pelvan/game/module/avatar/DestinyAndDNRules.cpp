/*
 * Works out the destiny and DN bonuses of heroes from the configuration tables and the player's
 * data. A destiny row is checked against the team, the worn items and the DN slots, and complete
 * rows are added up into one record together with the texts for the screens. DN totals are made by
 * building a hero for each usable slot and taking a share of its attributes. As that is costly,
 * the totals of the player's own slots are kept with deep copies of their sources and computed
 * again when a source differs. Null arguments fall back to the player's own data, which must be
 * loaded by then.
 */
#include "com/pelvan/game/module/avatar/DestinyAndDNRules.h"

#include <array>
#include <cmath>
#include <memory>
#include <set>

#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/global/GlobalFunction.h"
#include "com/pelvan/game/global/GlobalLanguageStr.h"
#include "com/pelvan/game/global/LanguageText.h"
#include "com/pelvan/game/module/avatar/Avatar.h"
#include "com/pelvan/game/module/map/Position.h"
#include "platform/utils/Trace.h"

namespace com::pelvan::game::module::avatar {

namespace {

using global::GlobalData;
using platform::Value;

// ---- Destiny ----------------------------------------------------------------------------------------

constexpr std::array<const char*, 8> kAttrs{"hp", "ap", "de_ph", "de_ma", "hit", "flee", "crit", "tough"};

// Gives at least one part, even for an empty text, so callers may read parts[0] untested. "A_12_5"
// at '_' gives "A", "12" and "5"; a separator at the end adds an empty part.
std::vector<std::string> split(const std::string& s, char sep) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (true) {
        const std::size_t at = s.find(sep, start);
        parts.push_back(s.substr(start, at == std::string::npos ? std::string::npos : at - start));
        if (at == std::string::npos) return parts;
        start = at + 1;
    }
}

// Without a '|' find gives npos and the whole id is returned.
std::string configIdOf(const std::string& id) { return id.substr(0, id.find('|')); }

// A text of data: strings as they stand, numbers as they print, anything else "".
std::string textOf(const Value& v) {
    if (v.isString()) return v.asString();
    if (v.isNumber()) return platform::NumberToString(v.asDouble());
    return "";
}

// A key without an entry gives an empty name, so a gap in the tables shortens a text instead of
// failing.
std::string nameIn(const Value& table, const std::string& key) {
    const Value& entry = table[key];
    return entry.isObject() ? textOf(entry["name"]) : "";
}

// The first member decides for the whole row: rows are either all equipment or all heroes. An
// empty first code counts as a hero row.
bool isEquipmentRow(const Value& members) {
    const std::string first = textOf(members[0]);
    return !first.empty() && first.find("A_") == std::string::npos;
}

// Rows must pass this before destinyRow or the text helpers read them: those index the members and
// the effect without checks of their own.
bool wellFormed(const Value& row) {
    return row.isArray() && row[1].isArray() && row[1].length() > 0 && row[2].isArray() && row[2].length() >= 2 &&
           row[2][0].isString();
}

std::string memberNames(const Value& members, bool equipment) {
    std::string out;
    const std::size_t n = members.length();
    for (std::size_t i = 0; i < n; ++i) {
        const std::string code = textOf(members[i]);
        const bool last = i + 1 == n;
        if (equipment) {
            out += nameIn(GlobalData::s_mConfig_equip, code);
            if (!last) out += DestinyAndDNRules::NAME_SEPARATOR;
        } else {
            // A hero named with its star level is set apart from the next one like any other.
            out += DestinyAndDNRules::heroCodeName(code);
            if (!last) out += DestinyAndDNRules::NAME_SEPARATOR;
        }
    }
    return out;
}

std::string bonusText(const Value& effect) {
    const std::string type = textOf(effect[0]);
    const Value& value = effect[1];
    // The third item of the effect tells how to read the amount: other than 0 it is added as it
    // stands, 0 makes it a rate. destinyRow uses the same test to choose between "hp" and "hpP".
    const bool flat = platform::ToNumber(effect[2]) != 0;
    // The attribute, a space, the amount ("Attack 10%", "HP 200").
    return DestinyAndDNRules::bonusName(type) + " " +
           (flat ? textOf(value) : map::Position::toPercentage(platform::ToNumber(value)));
}

bool isSkill(const Value& effect) { return textOf(effect[0]) == "skill"; }
// 1 stands for skill1 and 0 for skill0, the same choice destinyRow makes when it stores the skill.
int skillFlag(const Value& effect) { return platform::ToNumber(effect[2]) != 0 ? 1 : 0; }
std::string skillLabel(const Value& effect) { return DestinyAndDNRules::bonusName("skill", skillFlag(effect)); }
std::string skillName(const Value& effect) { return nameIn(GlobalData::s_mConfig_skill, textOf(effect[1])); }

const Value& player() { return GlobalData::s_userData(); }

// skip is the place of the hero whose destiny is checked, so that it can't complete a row as its
// own partner. The same template at another place still counts.
bool presentIn(const Value& ids, const std::string& code, std::size_t skip) {
    const std::size_t n = ids.length();
    for (std::size_t i = 0; i < n; ++i)
        if (i != skip && ids[i].isString() && DestinyAndDNRules::memberMatches(code, ids[i].asString())) return true;
    return false;
}

// Heroes placed in DN slots count as partners too, though they don't fight in the team. The second
// item of a slot entry is the hero's id.
bool presentInDn(const Value& dn, const std::string& code) {
    if (!dn.isObject()) return false;
    for (const auto& [slot, entry] : dn.object()->members())
        if (entry.isArray() && entry[1].isString() && DestinyAndDNRules::memberMatches(code, entry[1].asString()))
            return true;
    return false;
}

// The worn list holds ids of single items, while a destiny names templates, so each id is looked
// up in the items to reach its "eid". Empty places and ids without an item are passed over.
bool wears(const Value& worn, const Value& items, const std::string& code) {
    if (!worn.isArray()) return false;
    for (std::size_t i = 0, n = worn.length(); i < n; ++i) {
        const Value& id = worn[i];
        if (id.isNullish()) continue;
        const Value& item = items[textOf(id)];
        if (item.isObject() && DestinyAndDNRules::memberMatches(code, textOf(item["eid"]))) return true;
    }
    return false;
}

// Every attribute is set to 0 from the start. destinyTotals uses the same record as its sum and
// reads each key as a number or text without asking whether it is there.
Value rowResult() {
    Value r = Value::newObject();
    r.set("isOK", Value(false));
    for (const char* a : kAttrs) {
        r.set(a, Value(0.0));
        r.set(std::string(a) + "P", Value(0.0));
    }
    r.set("skill0", Value(""));
    r.set("skill1", Value(""));
    return r;
}

// ---- DN slots ---------------------------------------------------------------------------------------

const Value& dnConfig() { return GlobalData::s_mConfig_simple["dn"]; }

// A slot key without a configuration row is logged once per key.
void logMissingRow(const std::string& key) {
    static std::set<std::string> logged;
    if (logged.insert(key).second) platform::utils::trace("DN slot \"" + key + "\" has no row in the DN configuration: no bonus");
}

// Only plain digits above zero are slots: "12" passes, while "", "0", "-1" and "1.5" do not. This
// also keeps other members of the slot data out of the sums.
bool positiveKey(const std::string& key) {
    if (key.empty()) return false;
    for (char c : key)
        if (c < '0' || c > '9') return false;
    return std::stod(key) > 0;
}

Value noTotals() {
    return Value::newObject({{"p", 0.0}, {"hp", 0.0}, {"ap", 0.0}, {"de_ph", 0.0}, {"de_ma", 0.0}});
}

// Walks the slots and adds up what each gives. Slots without a hero, with a key that is no slot
// number or without a configuration row give nothing, and data that is no object gives zero
// totals.
Value computeTotals(const Value& slots) {
    double p = 0, hp = 0, ap = 0, deph = 0, dema = 0;
    if (!slots.isObject()) return noTotals();
    const Value& cfg = dnConfig();
    for (const auto& [k, entry] : slots.object()->members()) {
        const std::string key(k.view());
        if (!entry.isArray() || entry[1].isNullish() || !positiveKey(key)) continue;
        const Value& row = cfg[key];
        if (!row.isArray()) {
            logMissingRow(key);
            continue;
        }
        const std::string aid = entry[1].toString();
        // Only an entry that brings a third item has hero data made from it; the others pass null.
        const Value heroData = entry.length() > 2 && !entry[2].isUndefined()
                                   ? global::GlobalFunction::setOtherCfgAvatar(entry[2], true, aid)
                                   : Value::null();
        // A hero of its own for the sums: it has no card and goes with its skills.
        auto hero = std::make_shared<Avatar>(aid, heroData, false);
        const double f = DestinyAndDNRules::dnSlotBonus(key, entry)["currP"].toNumber();
        const std::string type = row[5].toString();
        // Each slot is rounded down before it is added, not the sum: two heroes with 155 hp at 0.1
        // give 15 + 15 = 30, not 31. Summing first would change the heroes' numbers.
        auto part = [&](std::int32_t v) { return std::floor(v * f); };
        // An "all" slot gives its share of all four attributes and is the only type that counts
        // towards "p". A slot of an unknown type adds nothing.
        if (type == "all") {
            hp += part(hero->getHpMax(-1, -1, false));
            ap += part(hero->getDamage(-1, -1, false));
            deph += part(hero->getDePh(-1, -1, false));
            dema += part(hero->getDeMa(-1, -1, false));
            p += f;
        } else if (type == "hp") {
            hp += part(hero->getHpMax(-1, -1, false));
        } else if (type == "ap") {
            ap += part(hero->getDamage(-1, -1, false));
        } else if (type == "de_ph") {
            deph += part(hero->getDePh(-1, -1, false));
        } else if (type == "de_ma") {
            dema += part(hero->getDeMa(-1, -1, false));
        }
        hero->clearData();
    }
    return Value::newObject({{"p", p}, {"hp", hp}, {"ap", ap}, {"de_ph", deph}, {"de_ma", dema}});
}

// A copy of plain data that later changes of the original leave alone: objects and arrays copied
// member by member, anything else as it stands.
Value deepCopy(const Value& v) {
    if (v.isArray()) {
        Value out = Value::newArray();
        for (const Value& item : v.array()->items) out.push(deepCopy(item));
        return out;
    }
    if (v.isObject()) {
        Value out = Value::newObject();
        for (const auto& [k, m] : v.object()->members()) out.set(k, deepCopy(m));
        return out;
    }
    return v;
}

// Whether two values hold the same data: objects with the same members in the same order, arrays
// with the same items, anything else strictly equal (so a NaN never is, and is computed again).
bool sameData(const Value& a, const Value& b) {
    // The kinds must agree before the members are compared. Order counts as well, so the same
    // members in another order are taken as different, which costs a new computation but never
    // gives stale totals.
    if (a.isObject() || b.isObject()) {
        if (!a.isObject() || !b.isObject()) return false;
        const auto& am = a.object()->members();
        const auto& bm = b.object()->members();
        if (am.size() != bm.size()) return false;
        auto bi = bm.begin();
        for (const auto& [k, m] : am) {
            if (!(k == bi->first) || !sameData(m, bi->second)) return false;
            ++bi;
        }
        return true;
    }
    if (a.isArray() || b.isArray()) {
        if (!a.isArray() || !b.isArray()) return false;
        const auto& ai = a.array()->items;
        const auto& bi = b.array()->items;
        if (ai.size() != bi.size()) return false;
        for (std::size_t i = 0; i < ai.size(); ++i)
            if (!sameData(ai[i], bi[i])) return false;
        return true;
    }
    return platform::StrictEquals(a, b);
}

// The records of the slots' heroes, in slot order (undefined for a hero the record lacks).
Value slotHeroes(const Value& slots) {
    // The test for skipping a slot must stay the same here and in sameHeroes; otherwise the two
    // lists shift against each other and the kept totals never match.
    Value out = Value::newArray();
    const Value& avatars = GlobalData::s_userData()["avatars"];
    for (const auto& [k, entry] : slots.object()->members()) {
        (void)k;
        if (!entry.isArray() || entry[1].isNullish()) continue;
        out.push(avatars[entry[1].toString()]);
    }
    return out;
}

// Whether the records of the slots' heroes are the kept ones (slotHeroes' order).
bool sameHeroes(const Value& slots, const Value& kept) {
    if (!kept.isArray()) return false;
    const Value& avatars = GlobalData::s_userData()["avatars"];
    const auto& items = kept.array()->items;
    std::size_t i = 0;
    for (const auto& [k, entry] : slots.object()->members()) {
        (void)k;
        if (!entry.isArray() || entry[1].isNullish()) continue;
        // The length is tested before the item is read, as a slot may have gained a hero since the
        // copy was made.
        if (i >= items.size() || !sameData(avatars[entry[1].toString()], items[i])) return false;
        ++i;
    }
    // Fewer heroes than were kept is a difference as well.
    return i == items.size();
}

// The kept totals of the player's own slots, with copies of what they were made from: the slot
// data, the records of the slot heroes and the DN rows.
struct OwnTotals {
    Value slots = Value::null();
    Value heroes = Value::null();
    Value rows = Value::null();
    Value totals = Value::null();
    // Counts the computations of the kept totals only; those for slot data handed in are not
    // included.
    long computed = 0;

    // Null totals mean that nothing is kept. _slots must be an object, which dnTotals makes sure
    // of, because sameHeroes walks its members unchecked.
    bool madeFrom(const Value& _slots) const {
        return !totals.isNull() && sameData(_slots, slots) && sameHeroes(_slots, heroes) &&
               sameData(dnConfig(), rows);
    }
};

OwnTotals& ownTotals() {
    static OwnTotals kept;
    return kept;
}

// Callers get a record of their own, so that writing into it can't change the kept totals.
Value copyOf(const Value& totals) {
    return Value::newObject({{"p", totals["p"]},
                             {"hp", totals["hp"]},
                             {"ap", totals["ap"]},
                             {"de_ph", totals["de_ph"]},
                             {"de_ma", totals["de_ma"]}});
}

}  // namespace

// ---- Destiny ----------------------------------------------------------------------------------------

std::string DestinyAndDNRules::heroKeyOf(const std::string& _id) {
    // The id without its part after '|' and without its star level: "A_12_5|77" becomes "A_12". An
    // id with fewer than two parts is returned whole, up to the '|'.
    const std::vector<std::string> parts = split(configIdOf(_id), '_');
    return parts.size() >= 2 ? parts[0] + "_" + parts[1] : parts[0];
}

bool DestinyAndDNRules::memberMatches(const std::string& _code, const std::string& _id) {
    if (_code.empty() || _id.empty()) return false;
    if (_code.find("A_") == std::string::npos) return _code == _id;  // an item template id
    // A code with a star level asks for exactly that template: "A_12_5" matches "A_12_5|77" but
    // not "A_12_6|77". The shorter "A_12" matches both.
    const std::size_t parts = split(_code, '_').size();
    if (parts >= 3) return _code == configIdOf(_id);
    return _code == heroKeyOf(_id);
}

std::string DestinyAndDNRules::heroCodeName(const std::string& _code) {
    const std::vector<std::string> parts = split(_code, '_');
    const Value& avatars = GlobalData::s_mConfig_avatar;
    // A code without a star level has no row of its own, so the name is taken from the "_5" row,
    // or from "_6" when there is none.
    if (parts.size() <= 2) {
        if (avatars[_code + "_5"].isObject()) return nameIn(avatars, _code + "_5");
        return nameIn(avatars, _code + "_6");
    }
    return global::text(20205, parts[2], nameIn(avatars, _code));
}

// Checks one row for one hero and returns its bonuses, whether it is complete, and its text. _arr
// must be well formed. The text is made in every case, so that screens can also show rows that are
// not fulfilled.
Value DestinyAndDNRules::destinyRow(const std::string& _id, const Value& _arr, const Value& _team, const Value& _equip,
                                    const Value& _equipsObj, const Value& _dn, bool _isOther) {
    Value r = rowResult();
    const Value& members = _arr[1];
    const Value& effect = _arr[2];
    const bool equipment = isEquipmentRow(members);

    std::size_t pos = std::string::npos;
    // The place is found by the full id, not by the template. A hero outside the team keeps isOK
    // false and bonuses of 0.
    for (std::size_t i = 0, n = _team.isArray() ? _team.length() : 0; i < n; ++i)
        if (_team[i].isString() && _team[i].asString() == _id) {
            pos = i;
            break;
        }

    if (pos != std::string::npos) {
        const std::size_t n = members.length();
        std::size_t present = 0;
        // For another player _equip is the hero's own worn list; for the player's own data it
        // holds one list per team place, hence the index.
        const Value& worn = equipment ? (_isOther ? _equip : _equip[pos]) : Value::null();
        for (std::size_t i = 0; i < n; ++i) {
            const std::string code = textOf(members[i]);
            const bool found = equipment ? wears(worn, _equipsObj, code)
                                         : presentIn(_team, code, pos) || presentInDn(_dn, code);
            if (found) ++present;
        }
        r.set("isOK", Value(n > 0 && present >= n));   // a row without members is never complete

        const std::string type = textOf(effect[0]);
        const bool flat = platform::ToNumber(effect[2]) != 0;
        if (type == "skill") {
            // The bonus is stored even when the row is incomplete, so whoever adds up rows must
            // look at isOK first.
            r.set(flat ? "skill1" : "skill0", Value(textOf(effect[1])));
        } else {
            for (const char* a : kAttrs)
                if (type == a) r.set(flat ? std::string(a) : std::string(a) + "P", Value(platform::ToNumber(effect[1])));
        }
    }

    const std::string info = global::GlobalLanguageStr::getLanguageStr(_arr[0]);
    const std::string names = memberNames(members, equipment);
    r.set("info", Value(info));
    std::string str;
    if (isSkill(effect))
        str = equipment ? global::text(90435, info, names, skillLabel(effect), skillName(effect))
                        : global::text(90434, info, names, skillLabel(effect), skillName(effect));
    else
        str = equipment ? global::text(90433, info, names, bonusText(effect)) : global::text(90432, info, names, bonusText(effect));
    r.set("str", Value(str));
    return r;
}

// Adds up the complete rows of the hero's destiny and keeps every row result in "arr". Rows are
// found by the key without the star level, so all star levels of a hero share them.
Value DestinyAndDNRules::destinyTotals(const std::string& _avatarID, const Value& _team, const Value& _equip,
                                       const Value& _equips, const Value& _dn) {
    const std::string key = heroKeyOf(_avatarID);
    // All three must be given to count as another player's data. With one missing, the worn list
    // is read by team place as for the player's own, though each argument is replaced only if it
    // is null itself.
    const bool isOther = !_team.isNullish() && !_equip.isNullish() && !_equips.isNullish();
    const Value& me = player();
    const Value team = _team.isNullish() ? me["team"][0] : _team;
    const Value equip = _equip.isNullish() ? me["as_equips"] : _equip;
    const Value equips = _equips.isNullish() ? me["my_equips"] : _equips;
    const Value dn = _dn.isNullish() ? me["attrs"]["dn"] : _dn;

    Value out = rowResult();
    // The sum is not a row, so it must not carry a flag that looks like one.
    out.remove("isOK");
    Value arr = Value::newArray();
    const Value& table = GlobalData::s_mConfig_destiny;
    const Value& rows = table.isObject() ? table[key] : Value::null();
    for (std::size_t i = 0, n = rows.isArray() ? rows.length() : 0; i < n; ++i) {
        if (!wellFormed(rows[i])) continue;
        const Value r = destinyRow(_avatarID, rows[i], team, equip, equips, dn, isOther);
        // Stored before the test, so that the screens also get the incomplete rows.
        arr.push(r);
        if (!r["isOK"].asBool()) continue;
        for (const char* a : kAttrs) {
            // Flat amounts and rates are summed apart: two complete rows with "hp" 100 and "hpP"
            // 0.1 leave both values side by side, and applying them is left to the reader of the
            // record.
            out.set(a, Value(out[a].asDouble() + r[a].asDouble()));
            const std::string p = std::string(a) + "P";
            out.set(p, Value(out[p].asDouble() + r[p].asDouble()));
        }
        // Skills can't be added up: if several complete rows grant one for the same slot, the last
        // row wins.
        for (const char* s : {"skill0", "skill1"})
            if (!r[s].asString().empty()) out.set(s, r[s]);
    }
    out.set("arr", arr);
    return out;
}

// Gives at most one text for each hero whose destiny names the item template. Nothing here asks
// whether the player has the hero or wears the item.
std::vector<std::string> DestinyAndDNRules::destinyLinesOfEquip(const std::string& _eid) {
    std::vector<std::string> out;
    const Value& table = GlobalData::s_mConfig_destiny;
    if (_eid.find("E_") == std::string::npos || !table.isObject()) return out;
    const std::string equipName = nameIn(GlobalData::s_mConfig_equip, _eid);
    for (const auto& [heroKey, rows] : table.object()->members()) {
        for (std::size_t i = 0, n = rows.isArray() ? rows.length() : 0; i < n; ++i) {
            const Value& row = rows[i];
            // Only the first member is compared, so a row is listed under that item alone and not
            // under its others.
            if (!wellFormed(row) || textOf(row[1][0]) != _eid) continue;
            const std::string info = global::GlobalLanguageStr::getLanguageStr(row[0]);
            const std::string hero = heroCodeName(std::string(heroKey.view()));
            const Value& effect = row[2];
            out.push_back(isSkill(effect) ? global::text(90447, info, hero, equipName, skillLabel(effect), skillName(effect))
                                          : global::text(90446, info, hero, equipName, bonusText(effect)));
            // Later rows of the same hero with this item are not listed.
            break;
        }
    }
    return out;
}

Value DestinyAndDNRules::destinyOfEquip(const std::string& _eid) {
    Value texts = Value::newArray();
    for (const std::string& line : destinyLinesOfEquip(_eid)) texts.push(Value(line));
    return Value::newObject({{"lines", texts}});
}

// Lists what the hero would bring to the player's first team from a DN slot: for each teammate,
// the first hero row that names it. Equipment rows are left out, and whether a row is complete is
// not checked.
std::vector<std::string> DestinyAndDNRules::destinyLinesOfDN(const std::string& _avatarID) {
    const std::string cfg = configIdOf(_avatarID);
    std::vector<std::string> out;
    std::set<std::string> served;
    const Value& team = player()["team"][0];
    const Value& table = GlobalData::s_mConfig_destiny;
    for (std::size_t p = 0, n = team.isArray() ? team.length() : 0; p < n; ++p) {
        if (!team[p].isString() || team[p].asString().empty()) continue;
        const std::string& teammate = team[p].asString();
        const std::string key = heroKeyOf(teammate);
        // Teammates that differ only in star level share their rows; without this test the same
        // line would appear once for each of them.
        if (served.count(key)) continue;
        const Value& rows = table.isObject() ? table[key] : Value::null();
        for (std::size_t i = 0, m = rows.isArray() ? rows.length() : 0; i < m; ++i) {
            const Value& row = rows[i];
            if (!wellFormed(row) || isEquipmentRow(row[1])) continue;
            bool candidate = false;
            for (std::size_t k = 0; k < row[1].length() && !candidate; ++k)
                candidate = memberMatches(textOf(row[1][k]), cfg);
            if (!candidate) continue;
            const std::string name = nameIn(GlobalData::s_mConfig_avatar, configIdOf(teammate));
            const std::string names = memberNames(row[1], false);
            const Value& effect = row[2];
            out.push_back(isSkill(effect) ? global::text(90434, name, names, skillLabel(effect), skillName(effect))
                                          : global::text(90432, name, names, bonusText(effect)));
            served.insert(key);
            break;
        }
    }
    return out;
}

Value DestinyAndDNRules::dnEntryOf(const std::string& _aid) { return global::GlobalFunction::dnEntryOf(_aid); }

// ---- DN slots ---------------------------------------------------------------------------------------

Value DestinyAndDNRules::dnSlotBonus(const std::string& _key, const Value& _dn) {
    const Value& row = dnConfig()[_key];
    if (!row.isArray()) {
        logMissingRow(_key);
        // The same members as a real answer, with no bonus, so callers need no test of their own.
        // The missing key is reported in the log.
        return Value::newObject({{"currP", 0.0}, {"nextP", 0.0}, {"attrStr", ""}, {"stone", 0.0}, {"type", Value::null()}});
    }
    const double raw = _dn.isArray() ? _dn[0].toNumber() : 0;
    // Levels are whole: 3.7 counts as 3, and a missing or unreadable level as 0.
    const double lv = std::isfinite(raw) ? std::trunc(raw) : 0;
    const double base = row[6].toNumber();
    const double step = row[7].toNumber();
    // Level 1 gives just the base and each further level one step. With base 0.1, step 0.02 and
    // level 3, currP is 0.14 and nextP 0.16. At level 0 both are the base.
    return Value::newObject({{"currP", base + std::max(lv - 1, 0.0) * step},
                             {"nextP", base + (lv < 1 ? 0 : lv) * step},
                             {"attrStr", bonusName(row[5].toString(), 0)},
                             {"stone", lv * lv * row[4].toNumber()},
                             {"type", row[5]}});
}

// Slot data handed in is computed on every call and never kept. Null stands for the player's own
// slots, which go through the kept totals.
Value DestinyAndDNRules::dnTotals(const Value& _dnData) {
    if (!_dnData.isNullish()) return computeTotals(_dnData);
    const Value& slots = GlobalData::s_userData()["attrs"]["dn"];
    if (!slots.isObject()) return noTotals();
    OwnTotals& kept = ownTotals();
    // Comparing the sources is what keeps the totals right when the player's data is changed in
    // place, as no one has to report a change. A new source of computeTotals must be added to
    // madeFrom and copied here too.
    if (!kept.madeFrom(slots)) {
        kept.totals = computeTotals(slots);
        // The copies must be deep: a kept reference would change along with the player's data and
        // then compare as equal, so old totals would be returned.
        kept.slots = deepCopy(slots);
        kept.heroes = deepCopy(slotHeroes(slots));
        kept.rows = deepCopy(dnConfig());
        ++kept.computed;
    }
    return copyOf(kept.totals);
}

// Makes the next call for the player's own slots compute again, and releases the copies. The count
// of computations goes on.
void DestinyAndDNRules::forgetDNTotals() {
    OwnTotals& kept = ownTotals();
    kept.totals = Value::null();
    kept.slots = Value::null();
    kept.heroes = Value::null();
    kept.rows = Value::null();
}

long DestinyAndDNRules::dnTotalsComputed() { return ownTotals().computed; }

// _status matters only for "skill", where it chooses between the labels of skill1 and skill0. An
// unknown type gives an empty name.
std::string DestinyAndDNRules::bonusName(const std::string& _type, int _status) {
    if (_type == "all") return global::text(90448);
    if (_type == "hp") return global::text(20283);
    if (_type == "ap") return global::text(20284);
    if (_type == "de_ph") return global::text(20285);
    if (_type == "de_ma") return global::text(20286);
    if (_type == "hit") return global::text(30021);
    if (_type == "flee") return global::text(30022);
    if (_type == "crit") return global::text(30023);
    if (_type == "tough") return global::text(30024);
    if (_type == "skill") return _status != 0 ? global::text(20105) : global::text(20091);
    return "";
}

// ---- The heroes' source -------------------------------------------------------------------------------

Value DestinyAndDNRules::getDestinyMyAll(const std::string& _aid, const Value& _team, const Value& _equip,
                                         const Value& _equips, const Value& _dn, bool) {
    // The last argument has no influence on the result.
    return destinyTotals(_aid, _team, _equip, _equips, _dn);
}

Value DestinyAndDNRules::getDNAttrsAllValue(const Value& _dn) { return dnTotals(_dn); }

Value DestinyAndDNRules::getDestinyByEquip(const std::string& _eid) { return destinyOfEquip(_eid); }

}  // namespace com::pelvan::game::module::avatar
