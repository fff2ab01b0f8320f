// Equipment rules and hero locks of GlobalFunction: slots by item type, where an item is worn,
// wearing and swapping, the rise cap, the skill-book chance, sympathy sets and the locked heroes.
#include <cmath>

#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/global/GlobalFunction.h"
#include "com/pelvan/game/global/GlobalLocalStore.h"
#include "com/pelvan/game/global/OptimisticRecordChange.h"
#include "com/pelvan/game/global/PlayerRecord.h"
#include "com/pelvan/game/global/RuleCalculators.h"
#include "com/pelvan/net/SendAndSelect.h"

namespace com::pelvan::game::global {

using platform::Value;

namespace {

// Plain substring test: the needle may stand anywhere in the id.
bool has(const std::string& s, const char* needle) { return s.find(needle) != std::string::npos; }

// The third "_"-separated part of a template id, or "" when there is none.
std::string thirdPart(const std::string& s) {
    // Moves start past two underscores, then cuts at the next one or at the end. Example:
    // "E_1_4_2" gives "4", and "E_1" gives the empty text because it has only one underscore.
    std::size_t start = 0;
    for (int i = 0; i < 2; ++i) {
        const std::size_t bar = s.find('_', start);
        if (bar == std::string::npos) return {};
        start = bar + 1;
    }
    const std::size_t end = s.find('_', start);
    return s.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

// The part after the first "|" up to the next one; the empty text without "|".
std::string numberPart(const std::string& id) {
    // Example: "h|57|x" gives "57"; "h|" gives the empty text, just as "h" does.
    const std::size_t bar = id.find('|');
    if (bar == std::string::npos) return {};
    const std::size_t end = id.find('|', bar + 1);
    return id.substr(bar + 1, end == std::string::npos ? std::string::npos : end - bar - 1);
}

// Shared count behind checkIsSympSame and checkIsSympSameCount: walks one set of worn ids, looks
// up each record and compares its "symp" loosely, so 3 and "3" match. Empty slots and records
// without the field do not count. With stopAtFirst the answer is 0 or 1.
int sympCount(const std::string& eid, const Value& symp, int teamIndex, const Value& teamOther,
              const Value& otherEquips, bool skipSelf, bool stopAtFirst) {
    const Value& record = GlobalData::s_userData();
    // The two overrides work independently: teamOther replaces the player's set, making teamIndex
    // irrelevant, and otherEquips replaces the records in which its ids are looked up. Another
    // player's set needs both.
    const Value set = !teamOther.isNull() && !teamOther.isUndefined() ? teamOther
                                                                       : record["as_equips"][static_cast<std::size_t>(teamIndex)];
    const Value records = !otherEquips.isNull() && !otherEquips.isUndefined() ? otherEquips : record["my_equips"];
    int count = 0;
    for (std::size_t i = 0; i < set.length(); ++i) {
        const Value& id = set[i];
        if (id.isNullish()) continue;
        if (skipSelf && platform::StrictEquals(id, Value(eid))) continue;
        const Value& rec = records[id.toString()];
        const Value& s = rec["symp"];
        if (!s.isNullish() && platform::LooseEquals(s, symp)) {
            ++count;
            if (stopAtFirst) return count;
        }
    }
    return count;
}

}  // namespace

// Slots 0 and 1 share one type, so the way back from type to slot in checkEquipTypeToId needs the
// worn set to choose between them. An unknown slot gives the empty text.
std::string GlobalFunction::checkEquipType(int _id) {
    switch (_id) {
        case 0:
        case 1: return "E_1";
        case 2: return "E_3";
        case 3: return "E_4";
        case 4: return "E_5";
        case 5: return "E_6";
        default: return "";
    }
}

// Picks the slot for an item id in a set of exactly six slots. The answer 0 also stands for an
// unknown type or a malformed set, so it does not prove that the item belongs in slot 0.
int GlobalFunction::checkEquipTypeToId(const std::string& _eid, const Value& _as_equips) {
    if (!_as_equips.isArray() || _as_equips.length() != 6) return 0;
    // Slot 1 is chosen only when slot 0 is taken and slot 1 is free. With both free or both taken
    // the answer is 0, so in a full pair slot 0 is the one to be replaced.
    if (has(_eid, "E_1")) return !_as_equips[0].isNullish() && _as_equips[1].isNullish() ? 1 : 0;
    if (has(_eid, "E_3")) return 2;
    if (has(_eid, "E_4")) return 3;
    if (has(_eid, "E_5")) return 4;
    if (has(_eid, "E_6")) return 5;
    return 0;
}

bool GlobalFunction::checkEquipIsBook(const std::string& _eid) { return has(_eid, "E_6"); }

// True for the types that checkEquipType gives to slots 0, 1 and 3.
bool GlobalFunction::checkEquipTypeWash(const std::string& _eid) { return has(_eid, "E_1") || has(_eid, "E_4"); }

// Packs the first place found as set * 10 + slot: set 2, slot 3 gives 23, read back as 23 / 10 and
// 23 % 10. This needs slot numbers below 10. An item worn nowhere gives -1.
int GlobalFunction::checkEquipHasUsed(const std::string& _id) {
    const Value& sets = GlobalData::s_userData()["as_equips"];
    for (std::size_t i = 0; i < sets.length(); ++i) {
        const Value& set = sets[i];
        for (std::size_t j = 0; j < set.length(); ++j)
            if (platform::StrictEquals(set[j], Value(_id))) return static_cast<int>(i * 10 + j);
    }
    return -1;
}

// Puts an item into slot _ej of set _ei, or empties that slot when _off is set, in which case _id
// is not used. An item worn elsewhere changes places with the slot's old item. The outer array is
// new, but the code relies on target and set being handles to the sets inside it, so that setAt
// shows in the result.
Value GlobalFunction::changeEquipGroup(const std::string& _id, int _ei, int _ej, bool _off) {
    const Value& sets = GlobalData::s_userData()["as_equips"];
    Value result = Value::newArray();
    for (std::size_t i = 0; i < sets.length(); ++i) result.push(sets[i]);
    // A set or slot that does not exist is a caller's fault: the sets are answered unchanged.
    if (_ei < 0 || _ej < 0 || _ej > 5 || !result[static_cast<std::size_t>(_ei)].isArray()) return result;
    // Comes after the range check and before the first setAt, so a rejected call begins no change
    // and an accepted one begins it before a set is altered.
    OptimisticRecordChange::begin(OptimisticRecordChange::EQUIPS);
    Value target = result[static_cast<std::size_t>(_ei)];
    if (_off) {
        target.setAt(static_cast<std::size_t>(_ej), Value::null());
        return result;
    }
    // Read before the loop, which may write into this same set. A missing value and the empty text
    // both become null, so a vacated slot has one form.
    const Value& oldValue = target[static_cast<std::size_t>(_ej)];
    const Value old = oldValue.isNullish() || (oldValue.isString() && oldValue.asString().empty())
                          ? Value::null()
                          : Value(oldValue.toString());
    // Every set is searched, the target included. Example: set 0 starts with a, b and b goes to
    // slot 0: old is a, the loop writes a into slot 1, and the last step writes b into slot 0,
    // giving b, a.
    for (std::size_t i = 0; i < result.length(); ++i) {
        Value set = result[i];
        if (!set.isArray()) continue;
        for (std::size_t j = 0; j < 6; ++j) {
            if (!platform::StrictEquals(set[j], Value(_id))) continue;
            set.setAt(j, old);
            break;
        }
    }
    // Must follow the loop; written earlier, the new id would be found in its own slot and
    // replaced by old.
    target.setAt(static_cast<std::size_t>(_ej), Value(_id));
    return result;
}

Value GlobalFunction::changeEquipGroupAll(int index1, int index2) {
    const Value& current = GlobalData::s_userData()["as_equips"];
    // A missing table or an index outside it returns the current sets before any change is begun.
    if (!current.isArray() || index1 < 0 || index2 < 0 || static_cast<std::size_t>(index1) >= current.length() ||
        static_cast<std::size_t>(index2) >= current.length())
        return current;
    OptimisticRecordChange::begin(OptimisticRecordChange::EQUIPS);
    // The two sets change places in the record.
    PlayerRecord::write([&](Value held) {
        Value sets = held["as_equips"];
        // Kept aside because the next line overwrites this place; without it both places would end
        // up with the second set.
        const Value first = sets[static_cast<std::size_t>(index1)];
        sets.setAt(static_cast<std::size_t>(index1), sets[static_cast<std::size_t>(index2)]);
        sets.setAt(static_cast<std::size_t>(index2), first);
        return std::vector<PlayerRecordPatch::Figure>{};
    });
    return current;
}

// A negative level means the player's own VIP level. A level without a row gives null, which
// callers must test before reading fields.
Value GlobalFunction::getVipObj(int _lv) {
    const int lv = _lv < 0 ? getVipLv() : _lv;
    const Value& table = GlobalData::s_mConfig_vip;
    // The table may be an array or a keyed object: level 3 is read as index 3 or as key "3".
    const Value& row = table.isArray() ? table[static_cast<std::size_t>(lv)] : table[std::to_string(lv)];
    return row.isNullish() ? Value::null() : row;
}

// The cap is the player's level plus the VIP row's bonus: level 40 with equip_lvmax 5 gives 45.
// Without a row the bonus is 0.
int GlobalFunction::getEquipRiseMaxLv() {
    const Value row = getVipObj(-1);
    const int extra = row.toBoolean() ? row["equip_lvmax"].toInt32() : 0;
    return platform::ToInt32(GlobalData::s_userData()["lv"].toNumber() + extra);
}

// Adds up a share for each offered item, divides by the book's slv, rounds down to hundredths and
// caps the result at 1. Example: shares 0.5 and 0.25 with slv 2 give 0.375, which becomes 0.37. An
// empty offer gives 0.
double GlobalFunction::getEquipBookUpP(const Value& _arr, const std::string& _book) {
    if (_arr.isNullish() || _arr.length() == 0) return 0;
    const Value& myEquips = GlobalData::s_userData()["my_equips"];
    auto book = RuleCalculators::item(_book, myEquips[_book]);
    const Value& rand = GlobalData::s_mConfig_simple["skill_book_rand"];
    double sum = 0;
    for (std::size_t i = 0; i < _arr.length(); ++i) {
        const Value& rec = myEquips[_arr[i].toString()];
        if (!rec.toBoolean()) continue;
        // The star is the third part of the template id and the share table starts at star 1:
        // "E_1_3" reads rand[2]. A star below 1 or beyond the table adds nothing.
        const int star = Value(thirdPart(rec["eid"].toString())).toInt32();
        const Value& part = star - 1 >= 0 ? rand[static_cast<std::size_t>(star - 1)] : Value::undefined();
        sum = sum + (part.isNullish() ? 0 : part.toNumber());
    }
    const double p = std::floor(sum / book->slv() * 100) * 0.01;
    return p >= 1 ? 1 : p;
}

bool GlobalFunction::checkIsSympSame(const std::string& _eid, const Value& _symp, int _teamIndex,
                                     const Value& _teamOther, const Value& _other_equips) {
    // Leaves _eid itself out and stops at the first match, so it tells whether another item in the
    // set shares the value; checkIsSympSameCount includes _eid and counts the whole set.
    return sympCount(_eid, _symp, _teamIndex, _teamOther, _other_equips, true, true) > 0;
}

int GlobalFunction::checkIsSympSameCount(const std::string& _eid, const Value& _symp, int _teamIndex,
                                         const Value& _teamOther, const Value& _other_equips) {
    return sympCount(_eid, _symp, _teamIndex, _teamOther, _other_equips, false, false);
}

void GlobalFunction::changeLock(const std::string& _id, bool _lock) {
    const std::string n = numberPart(_id);
    // Locks are kept by the hero's instance number: an id without one names no hero of the
    // player's, and its empty number could not be kept in the device's store.
    if (n.empty()) return;
    if (!GlobalData::s_tempAvatarLock.isObject()) GlobalData::s_tempAvatarLock = Value::newObject();
    if (_lock) {
        GlobalData::s_tempAvatarLock.set(n, Value(n));
    } else {
        GlobalData::s_tempAvatarLock.set(n, Value::null());
        GlobalData::s_tempAvatarLock.remove(n);
    }
    if (!GlobalData::s_localUser.isObject()) GlobalData::s_localUser = Value::newObject();
    // The lock map is placed in the local user data before that whole object is saved. The key
    // joins user id and service id, so uid 17 on service 2 uses "17_2" and keeps its own locks.
    GlobalData::s_localUser.set(net::SendAndSelect::AVATARLOCK, GlobalData::s_tempAvatarLock);
    GlobalLocalStore::setCurrUserData(net::SendAndSelect::s_uid + "_" + GlobalData::s_mServiceID,
                                      GlobalData::s_localUser);
}

}  // namespace com::pelvan::game::global
