// Stat groups of GlobalFunction: a hero's own attributes and those its equipment adds in one
// shape, and another player's compact team turned into the shapes of the player's own data.
#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/global/GlobalFunction.h"
#include "com/pelvan/game/global/ReplyRecords.h"
#include "com/pelvan/game/global/RuleCalculators.h"

namespace com::pelvan::game::global {

using platform::Value;

namespace {

// The loose addition of a stored value and an integer, as the stored value's type allows.
Value addLoose(const Value& stored, std::int32_t n) {
    // A stored text is joined, not added: "5" and 3 give "53". Other values are added as numbers.
    if (stored.isString()) return Value(stored.asString() + platform::NumberToString(n));
    return Value(stored.toNumber() + n);
}

// A number that is a whole 32-bit value stays an int.
Value tidy(const Value& v) {
    // 12.0 becomes the int 12, while 2.5 and sums beyond the 32-bit range, such as 3000000000,
    // stay doubles.
    if (v.isDouble() && v.asDouble() == static_cast<double>(platform::ToInt32(v.asDouble())))
        return Value(platform::ToInt32(v.asDouble()));
    return v;
}

// Reads the member, adds to it and writes it back. The group has to start from
// getAvatarAndEquipAttInit, so that there is a number under the key to add to.
void add(Value& group, const char* key, std::int32_t n) { group.set(key, tidy(addLoose(group[key], n))); }

}  // namespace

// The shape shared by the hero and equipment groups, so that both can be read key by key. Each
// call builds a new object, which the callers then fill in place.
Value GlobalFunction::getAvatarAndEquipAttInit() {
    return Value::newObject({{"hp", 0}, {"ap", 0}, {"deph", 0}, {"dema", 0}, {"range", 0}, {"speed", 0},
                             {"hit", 0}, {"crit", 0}, {"tough", 0}, {"flee", 0}});
}

// The hero's own attributes, computed from _data by a temporary calculator. hit, crit, tough and
// flee are not filled here and stay 0; only the equipment group adds to them. An empty id gives
// all zeros.
Value GlobalFunction::getOneGroupAvatarAttValues(const std::string& _id, const Value& _data) {
    Value group = getAvatarAndEquipAttInit();
    if (_id.empty()) return group;
    auto hero = RuleCalculators::hero(_id, _data, false);
    group.set("hp", hero->getHpMax(-1, -1, false));
    group.set("ap", hero->getDamage(-1, -1, false));
    group.set("deph", hero->getDePh(-1, -1, false));
    group.set("dema", hero->getDeMa(-1, -1, false));
    group.set("range", hero->getRange(false));
    group.set("speed", hero->getSpeed(false));
    // Done last, after all values have been read from the calculator.
    hero->clear();
    return group;
}

// Sums what the equipment at one team position adds. Both branches first bring their source to the
// same form, a list of slots holding record keys and a map of records, so that one loop serves the
// player and the rival alike.
Value GlobalFunction::getOneGroupEquipAttValues(int _index, bool _isPVP) {
    const auto index = static_cast<std::size_t>(_index);
    Value slots;
    Value records;
    if (!_isPVP) {
        const Value& record = GlobalData::s_userData();
        // The player's own slots hold ids that lead into my_equips.
        slots = record["as_equips"][index];
        records = record["my_equips"];
    } else {
        const Value& rival = GlobalData::s_pvp_rival;
        // A robot rival, or none at all, takes the branch with six empty slots, so its group stays
        // at zero.
        if (rival.toBoolean() && !rival["isRobot"].toBoolean()) {
            const Value& hero = rival["data_base"][index];
            // The rival's heroes are compact arrays with the equipment list at index 10. It is
            // turned into slots and records by getPVPenemyEquip; a missing hero or list becomes
            // null and gives empty slots.
            const Value list = hero.isNullish() ? Value::null() : hero[10];
            const Value enemy = getPVPenemyEquip(list.isNullish() ? Value::null() : list, false);
            slots = enemy["as_equips"];
            records = enemy["my_equips"];
        } else {
            slots = Value::newArray({nullptr, nullptr, nullptr, nullptr, nullptr, nullptr});
            records = Value::newObject();
        }
    }
    Value group = getAvatarAndEquipAttInit();
    for (std::size_t i = 0; i < slots.length(); ++i) {
        const Value& ref = slots[i];
        if (ref.isNullish()) continue;
        const std::string id = ref.toString();
        const Value& rec = records[id];
        // A slot may name an id that has no record; the calculator is then given null in place of
        // it.
        auto item = RuleCalculators::item(id, rec.isNullish() ? Value::null() : rec);
        add(group, "hp", item->getHpMax(-1, false));
        add(group, "ap", item->getDamage(-1, false));
        add(group, "deph", item->getDePh(-1));
        add(group, "dema", item->getDeMa(-1));
        add(group, "range", item->getRange());
        add(group, "speed", item->getSpeed());
        // These four are asked for only when the item has them; otherwise 0 is added and the sum
        // stays as it was.
        add(group, "hit", item->hasHit() ? item->getHit(-1, false) : 0);
        add(group, "crit", item->hasCrit() ? item->getCrit(-1, false) : 0);
        add(group, "tough", item->hasTough() ? item->getTough(-1, false) : 0);
        add(group, "flee", item->hasFlee() ? item->getFlee(-1, false) : 0);
    }
    return group;
}

// Turns a compact equipment list into the as_equips and my_equips shapes of the player's own data.
// Robots and a null list give six empty slots and no records.
Value GlobalFunction::getPVPenemyEquip(const Value& _data, bool _isRobot) {
    Value slots = Value::newArray({nullptr, nullptr, nullptr, nullptr, nullptr, nullptr});
    Value records = Value::newObject();
    if (!_isRobot && !_data.isNullish()) {
        for (std::size_t i = 0; i < _data.length(); ++i) {
            const Value& entry = _data[i];
            const std::string eid = entry["eid"].toString();
            // The slots filled so far are passed along with the equipment id, so each entry has to
            // be placed before the next one is looked at.
            const int s = checkEquipTypeToId(eid, slots);
            // The entries bring no record id of their own into this shape, so one is made from the
            // position: the first entry is stored as "eq0", and its slot holds that same key.
            const std::string key = "eq" + std::to_string(i);
            records.set(key, entry);
            slots.setAt(static_cast<std::size_t>(s), Value(key));
        }
    }
    return Value::newObject({{"as_equips", slots}, {"my_equips", records}});
}

// Splits another player's compact team into "team" (five hero ids by position), "avatars" (hero
// records by id) and "dn" (the DN slots). The input holds up to five hero arrays and may end with
// a plain object that carries the DN slots.
Value GlobalFunction::setOtherCfgAvatarsObj(const Value& _arr) {
    Value avatars = Value::newObject();
    Value team = Value::newArray({nullptr, nullptr, nullptr, nullptr, nullptr});
    for (std::size_t i = 0; i < 5; ++i) {
        const Value& hero = _arr[i];
        // An empty place is skipped but its position in team stays null, so the heroes after it do
        // not move up. The array test also passes over the DN object when a short list puts it
        // among the first five.
        if (hero.isNullish() || !hero.isArray()) continue;
        team.setAt(i, hero[0]);
        avatars.set(hero[0].toString(), ReplyRecords::hero(setOtherCfgAvatar(hero, false, ""), "another player's hero"));
    }
    Value dn = Value::newObject();
    const std::size_t n = _arr.length();
    const Value& last = n > 0 ? _arr[n - 1] : Value::null();
    // The last entry is a hero array when no DN slots were sent, and only a plain object is read
    // as slots.
    if (!last.isNullish() && !last.isArray() && last.isObject()) {
        for (const auto& [key, member] : last.object()->members()) {
            if (!member.isArray()) continue;
            dn.set(key, member);
            // A slot is kept in dn even when it holds no hero. Only one with an id at index 1 and
            // the compact hero at index 2 adds a record to avatars, where an id already present
            // from the team is overwritten.
            if (member.length() >= 3 && !member[1].isNull() && !member[1].isUndefined())
                avatars.set(member[1].toString(), ReplyRecords::hero(setOtherCfgAvatar(member[2], true, member[1].toString()),
                                                                     "another player's hero"));
        }
    }
    return Value::newObject({{"team", team}, {"avatars", avatars}, {"dn", dn}});
}

}  // namespace com::pelvan::game::global
