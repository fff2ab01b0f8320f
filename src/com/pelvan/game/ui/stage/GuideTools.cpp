/*
 * Decides which module tutorial is due and records the progress made in them. checkGuideType runs
 * the level, progress and equipment checks in order of priority and keeps its answer in
 * moduleGuideType; for several types hasDoneGuideType first rules out those already finished. The
 * checks read the player's data anew at each call, while localGuide is shared static state that
 * loadGuide has to fill for the current player before it is read or changed. The remaining methods
 * find a free item, team and slot for equipping and compute positions on the equipment screen.
 */
#include "com/pelvan/game/ui/stage/GuideTools.h"

#include <algorithm>
#include <cmath>

#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/global/GlobalFunction.h"
#include "com/pelvan/game/global/GlobalLocalStore.h"
#include "com/pelvan/game/module/avatar/Avatar.h"
#include "com/pelvan/game/module/equip/Equip.h"
#include "com/pelvan/game/module/guide/GuideMaster.h"
#include "com/pelvan/net/SendAndSelect.h"
#include "com/pelvan/utils/Tools.h"

namespace com::pelvan::game::ui::stage {

using global::GlobalData;
using global::GlobalFunction;
using platform::Value;

namespace {

const Value& user() { return GlobalData::s_userData(); }
// Not cleaned of NaN as num does: a level that is no number makes every < and >= test false, so
// the level gates stay shut.
double level() { return user()["lv"].toNumber(); }
double num(const Value& v) {
    const double n = v.toNumber();
    return std::isnan(n) ? 0 : n;
}
// Element `i` of a constants list, or nothing when the list or the element is missing.
bool constant(const char* list, std::size_t i, double& out) {
    const Value& l = GlobalData::s_mConfig_simple[list];
    if (!l.isArray() || i >= l.length() || !l[i].isNumber()) return false;
    out = l[i].toNumber();
    return true;
}
// A missing constant answers false, so a tutorial behind this gate is not due rather than open to
// everyone.
bool levelAtLeast(const char* list, std::size_t i) {
    double v = 0;
    return constant(list, i, v) && level() >= v;
}
// The equipment type of an owned item's record: the digit at index 2 of its template id.
int typeOfEid(const Value& record) {
    // For example an id starting "xy4" gives type 4; an id that is no string, is shorter than
    // three characters or has no digit there gives -1.
    const std::string eid = record["eid"].isString() ? record["eid"].asString() : std::string();
    if (eid.size() < 3 || eid[2] < '0' || eid[2] > '9') return -1;
    return eid[2] - '0';
}
// Slot that a type fits first (type 1 also fits slot 1); -1 for none.
int firstSlotOf(int type) {
    if (type == 1) return 0;
    // Types 3 to 6 take slots 2 to 5. Type 2 and the rest have no slot, and callers have to handle
    // the -1.
    if (type >= 3 && type <= 6) return type - 1;
    return -1;
}
// The sign test comes first because -1 cast to size_t would become a huge index.
bool isOpen(const Value& open, int slot) { return slot >= 0 && open[static_cast<std::size_t>(slot)].toBoolean(); }
bool slotFree(const Value& position, int slot) {
    // A team without a position list wears nothing yet, so each of its slots counts as free.
    if (!position.isArray()) return true;
    return position[static_cast<std::size_t>(slot)].isNullish() || !position[static_cast<std::size_t>(slot)].toBoolean();
}
// Calls f with the id in each filled slot of every team. When f returns false the whole walk ends,
// not just the current team.
template <class F>
void eachWorn(F&& f) {
    const Value& sets = user()["as_equips"];
    if (!sets.isArray()) return;
    for (std::size_t i = 0; i < sets.length(); ++i) {
        const Value& position = sets[i];
        if (!position.isArray()) continue;
        for (std::size_t s = 0; s < position.length(); ++s) {
            const Value& id = position[s];
            if (!id.toBoolean()) continue;
            if (!f(id.toString())) return;
        }
    }
}

}  // namespace

// Built from the current user and zone at each call, and localGuide does not remember whose it is.
// After either changes, loadGuide must run before the next save, or the old player's progress is
// written under the new key.
std::string GuideTools::recordPart() { return net::SendAndSelect::s_uid + "_" + GlobalData::s_mServiceID; }

void GuideTools::loadGuide() {
    Value stored = global::GlobalLocalStore::getCurrUserGuide(recordPart());
    // Anything but an object becomes null, which the readers take as nothing done and the writers
    // replace with a new object.
    localGuide = stored.isObject() ? stored : Value::null();
}

void GuideTools::saveGuide() {
    if (!localGuide.toBoolean()) return;
    global::GlobalLocalStore::setCurrUserGuide(recordPart(), localGuide);
}

void GuideTools::resetModuleGuide() { moduleGuideType.clear(); }

bool GuideTools::hasDonePreStory(const std::string& _type) {
    // Tested before the record, so even a stored 100 cannot suppress this stage's story.
    if (_type == INTRO_STAGE) return false;
    if (!localGuide.isObject()) return false;
    const Value& entry = localGuide[_type];
    if (!entry.toBoolean() || !entry.isNumber()) return false;
    return entry.toNumber() >= DO_GUIDE_MAX;
}

void GuideTools::doPreStory(const std::string& _type) {
    if (!localGuide.isObject()) localGuide = Value::newObject();
    localGuide.set(_type, DO_GUIDE_MAX);
    saveGuide();
}

std::string GuideTools::checkGuideType(bool _reset) {
    // With _reset false a kept answer is returned as it is, and that includes "0", which is not
    // empty. After resetModuleGuide the rules run again even then.
    if (!_reset && !moduleGuideType.empty()) return moduleGuideType;
    // Returns without touching moduleGuideType, so an answer kept from before survives while the
    // other tutorial runs.
    if (!GlobalData::s_currentGuide.empty() || module::guide::GuideMaster::getOnlyExample().hasGuideA())
        return NULL_GUIDE_TYPE;
    // The first rule that holds wins, so the order of the tests is the priority; moving one
    // changes which tutorial a player gets when several are due.
    auto decide = [] () -> std::string {
        double v = 0;
        if (constant("start_lv", 5, v) && level() < v) return PVE_MAIN_GUIDE_TYPE;
        // Needs the result 2 from the second call. hasDoneGuideType takes a 1 from that same call
        // as M2_1 done, so the type is no longer due by then.
        if (levelAtLeast("start_lv", 6) && GlobalFunction::check_pass_battle_main("M_001", 0) == 1 &&
            GlobalFunction::check_pass_combat_main("M_001_1", 1) == 2)
            return PVE_HARD_GUIDE_TYPE;
        // Due while there are wearable items to spare and fewer worn than open team positions.
        // With 5 wearable and 3 positions it holds at 0, 1 or 2 worn and stops at 3.
        if (!hasDoneGuideType(EQUIP_GUIDE_TYPE) && levelAtLeast("start_lv", 7) &&
            getUsedEquipsNum() < getEquipsNum(true) && getUsedEquipsNum() < getTeamMaxNum())
            return EQUIP_GUIDE_TYPE;
        if (!hasDoneGuideType(EQUIP_RISE_GUIDE_TYPE) && levelAtLeast("start_lv", 7) && checkCanRiseEquip())
            return EQUIP_RISE_GUIDE_TYPE;
        // Needs no hasDoneGuideType test: checkShouldPVP turns false by itself once
        // checkIsFirstPVP does. The PVE_PLOY rule below ends in the same way when ploy_cids gets
        // an entry.
        if (checkShouldPVP()) return PVP_GUIDE_TYPE;
        if (!hasDoneGuideType(EQUIP_WASH_GUIDE_TYPE) && levelAtLeast("start_lv", 8) && checkCanWashEquip())
            return EQUIP_WASH_GUIDE_TYPE;
        const Value& cultureLv = GlobalData::s_mConfig_simple["culture"]["culture_lv"];
        if (!hasDoneGuideType(AVATAR_FOSTER_TYPE) && cultureLv.isNumber() && level() >= cultureLv.toNumber() &&
            checkCanFosterAvatar())
            return AVATAR_FOSTER_TYPE;
        if (levelAtLeast("start_lv", 0) && checkShouldPloy()) return PVE_PLOY_GUIDE_TYPE;
        return NULL_GUIDE_TYPE;
    };
    moduleGuideType = decide();
    return moduleGuideType;
}

// Done when either the player's own data proves it or the local record has reached DO_GUIDE_MAX.
// The data rules also work on a device that has no record; names without a rule, such as "3" or
// "M4_2", depend on the record alone.
bool GuideTools::hasDoneGuideType(const std::string& _type) {
    bool rule = false;
    if (_type == "M1_1" || _type == "M1_2") {
        rule = GlobalFunction::check_pass_combat_main("M_001_3", 0) == 1;
    } else if (_type == "M1_3") {
        rule = GlobalFunction::check_pass_combat_main("M_002_1", 0) == 1;
    } else if (_type == "M2_1") {
        rule = GlobalFunction::check_pass_combat_main("M_001_1", 1) == 1;
    } else if (_type == "M2_2") {
        rule = GlobalFunction::check_pass_combat_main("M_001_2", 1) == 1;
    } else if (_type == "M3_1") {
        rule = getUsedEquipsNum() > 0;
    } else if (_type == "M3_2") {
        // Open only while exactly one item is worn; none, or two and more, count as done.
        rule = getUsedEquipsNum() != 1;
    } else if (_type == "M5_1") {
        rule = !GlobalFunction::checkIsFirstPVP();
    } else if (_type == "M5_2") {
        const Value& attrs = user()["attrs"];
        // A count of 1 still leaves the group open; it is done from 2 on.
        rule = attrs.isObject() && num(attrs["pvp_count"]) > 1;
    } else if (_type == "M7_1") {
        rule = utils::Tools::getElementNum(user()["ploy_cids"]) > 0;
    } else if (_type == "M11_1" || _type == "M14_1") {
        rule = level() >= 25;
    } else if (_type == "M12_1") {
        double v = 0;
        // Without the list the level rule does not hold: only the record decides.
        rule = constant("start_lv", 5, v) && level() != v + 1;
    }
    if (rule) return true;
    if (!localGuide.isObject()) return false;
    const Value& entry = localGuide[_type];
    return entry.toBoolean() && num(entry) >= DO_GUIDE_MAX;
}

// Adds _num to the recorded progress and saves at once. 40 plus 30 gives 70, while 80 plus 30
// stops at 100, so stored values stay within DO_GUIDE_MAX.
void GuideTools::doModuleGuide(const std::string& _type, int _num) {
    if (!localGuide.isObject()) localGuide = Value::newObject();
    const Value& entry = localGuide[_type];
    const double now = entry.toBoolean() ? num(entry) : 0;
    localGuide.set(_type, std::min<double>(now + _num, DO_GUIDE_MAX));
    saveGuide();
}

int GuideTools::getTeamNowNum() {
    const Value& teams = user()["team"];
    // A negative team id has to be caught here, before the cast to an unsigned index.
    if (!teams.isArray() || GlobalData::s_tempTeamID < 0) return 0;
    return utils::Tools::getArrayNum(teams[static_cast<std::size_t>(GlobalData::s_tempTeamID)]);
}

bool GuideTools::checkShouldPVP() {
    double v = 0;
    if (!constant("start_lv", 1, v) || !user()["lv"].isNumber()) return false;
    return level() >= v && GlobalFunction::checkIsFirstPVP();
}

bool GuideTools::checkShouldPloy() {
    if (GlobalData::s_tempTeamPower < 4000) return false;
    return utils::Tools::getElementNum(user()["ploy_cids"]) == 0;
}

int GuideTools::getTeamMaxNum() {
    const Value& unlock = GlobalData::s_mConfig_simple["unlock_avatar"];
    // Without the list no position is known to be open.
    if (!unlock.isArray()) return 0;
    // Walks down from the last position, so the highest one whose level is reached decides. With
    // levels 1, 5, 12 and a player at 7 it stops at index 1 and answers 2. Entries that are no
    // numbers are skipped, and if none is reached one position still counts.
    for (std::size_t n = unlock.length(); n-- > 0;) {
        if (unlock[n].isNumber() && level() >= unlock[n].toNumber()) return static_cast<int>(n) + 1;
    }
    return 1;
}

int GuideTools::getAvatarsNum() { return utils::Tools::getElementNum(user()["avatars"]); }

int GuideTools::getEquipsNum(bool _checkLv) {
    const Value& equips = user()["my_equips"];
    if (!equips.isObject()) return 0;
    if (!_checkLv) return utils::Tools::getElementNum(equips);
    const Value open = getCanEquipList();
    int count = 0;
    for (const auto& member : equips.object()->members()) {
        const int type = typeOfEid(member.second);
        // Type 1 fits two slots, so either being open is enough. Types without a slot give -1,
        // which isOpen refuses, and are left out of the count.
        if (type == 1 ? (isOpen(open, 0) || isOpen(open, 1)) : isOpen(open, firstSlotOf(type))) ++count;
    }
    return count;
}

// Sums over all teams, not just the selected one, so callers compare it with totals for the whole
// player.
int GuideTools::getUsedEquipsNum() {
    const Value& sets = user()["as_equips"];
    if (!sets.isArray()) return 0;
    int count = 0;
    for (std::size_t i = 0; i < sets.length(); ++i) count += utils::Tools::getArrayNum(sets[i]);
    return count;
}

Value GuideTools::getCanEquipList() {
    Value list = Value::newArray();
    const Value& show = GlobalData::s_mConfig["system_simple"]["equip_show"];
    if (!show.isArray()) return list;
    // Pushes an entry even for a level that is no number, as closed, so that index and slot number
    // stay in step.
    for (std::size_t s = 0; s < show.length(); ++s) list.push(show[s].isNumber() && level() >= show[s].toNumber());
    return list;
}

bool GuideTools::checkCanEquip() { return getUsedEquipsNum() < getEquipsNum(true); }

// Due with at least 10000 gold, one or more worn items at level 4 or below and at most one above.
// Levels 3, 4, 9 qualify; 3, 9, 9 do not.
bool GuideTools::checkCanRiseEquip() {
    if (num(user()["gold"]) < 10000) return false;
    int low = 0;
    int high = 0;
    eachWorn([&](const std::string& id) {
        const module::equip::Equip equip(id);
        if (equip.lv <= 4) ++low;
        else ++high;
        // The second item above level 4 already settles the answer as false, so the walk can stop.
        return high <= 1;
    });
    return high <= 1 && low > 0;
}

// A single worn item with haloLv above 0 rules this out, whatever the others offer; otherwise one
// item with getPoteNow of 5 or more is enough.
bool GuideTools::checkCanWashEquip() {
    if (num(user()["mark"]) < 1000) return false;
    bool washed = false;
    bool potential = false;
    eachWorn([&](const std::string& id) {
        const module::equip::Equip equip(id);
        if (equip.haloLv > 0) {
            washed = true;
            return false;
        }
        if (equip.getPoteNow() >= 5) potential = true;
        return true;
    });
    return !washed && potential;
}

bool GuideTools::checkCanFosterAvatar() {
    const Value& culture = GlobalData::s_mConfig_simple["culture"];
    if (!culture.isObject()) return false;
    const double coinPrice = std::trunc(num(culture["price"]["coin"]["1"]));
    const double bookPrice = std::trunc(num(culture["price"]["culture_book"]["1"]));
    // Either currency will do; only being short of both fails. num turns a NaN price into 0, which
    // any balance that is not negative covers.
    if (num(user()["coin"]) < coinPrice && num(user()["attrs"]["culture_book"]) < bookPrice) return false;
    const Value& avatars = user()["avatars"];
    if (!avatars.isObject()) return false;
    const Value& minStar = culture["avatar_culture"][std::size_t{0}];
    bool lowPith = false;
    for (const auto& member : avatars.object()->members()) {
        const std::string name(member.first.view());
        if (name.empty()) continue;
        const module::avatar::Avatar hero(name);
        // One hero with enough stars settles it at once. A low getPithNum is only remembered, and
        // one such hero is enough at the end: at level 30 that means below 300.
        if (minStar.isNumber() && hero.getStar() >= minStar.toNumber()) return true;
        if (hero.getPithNum() < 10 * level()) lowPith = true;
    }
    return lowPith;
}

bool GuideTools::checkCanExchangeEquip() {
    (void)user();
    return false;
}

// Prefers an unworn item of type 1 and stops at the first. Without one, found is overwritten on
// each pass, so the last unworn item is returned; null means everything is worn or nothing is
// owned.
std::shared_ptr<module::equip::Equip> GuideTools::getUnusedEquip() {
    const Value& equips = user()["my_equips"];
    if (!equips.isObject()) return nullptr;
    std::shared_ptr<module::equip::Equip> found;
    for (const auto& member : equips.object()->members()) {
        const std::string id(member.first.view());
        if (GlobalFunction::checkEquipHasUsed(id) != -1) continue;
        found = std::make_shared<module::equip::Equip>(id);
        if (found->getType() == 1) break;
    }
    return found;
}

// Answers the slot, not a yes or no: 0 is a valid result, so callers must test for >= 0. Type 1
// tries slot 0 before slot 1, and type 5 can only get slot 4.
int GuideTools::checkCanEquipTeamIndex(int _index, int _type) {
    const Value& sets = user()["as_equips"];
    if (!sets.isArray() || _index < 0) return -1;
    const Value open = getCanEquipList();
    const Value& position = sets[static_cast<std::size_t>(_index)];
    if (_type == 1) {
        if (isOpen(open, 0) && slotFree(position, 0)) return 0;
        if (isOpen(open, 1) && slotFree(position, 1)) return 1;
        return -1;
    }
    const int s = firstSlotOf(_type);
    if (s < 0) return -1;
    return isOpen(open, s) && slotFree(position, s) ? s : -1;
}

// Answers the first team with room for the type. The slot within it comes from
// checkCanEquipTeamIndex with the same type.
int GuideTools::getCanEquipTeamIndex(int _type) {
    const Value& sets = user()["as_equips"];
    if (!sets.isArray()) return -1;
    for (std::size_t i = 0; i < sets.length(); ++i)
        if (checkCanEquipTeamIndex(static_cast<int>(i), _type) >= 0) return static_cast<int>(i);
    return -1;
}

// Teams lie 100 apart in one row: index 0 is at (80, 71) and index 2 at (280, 71).
GuidePoint GuideTools::getEquipTeamIndexPos(int _index, int) { return {100.0 * _index + 80, 71}; }

// Fills two columns row by row: index 3 is column 1, row 1, which gives (584, 388).
GuidePoint GuideTools::getEquipIndexPos(int _index, int) {
    return {static_cast<double>((_index % 2) * 526 + 58), static_cast<double>((_index / 2) * 103 + 285)};
}

// Clears the memory only; a record already saved stays and comes back with loadGuide.
void GuideTools::resetForTests() {
    localGuide = Value::null();
    moduleGuideType.clear();
}

}  // namespace com::pelvan::game::ui::stage
