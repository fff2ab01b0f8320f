// The hero checks of GlobalFunction, the gold of a sale, what an enhancement gives and its skill
// chance, whether a fragment set is complete: plain rules on the configuration and the player
// record, built into the game's core.
#include <cmath>
#include <vector>

#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/global/GlobalFunction.h"
#include "com/pelvan/game/global/RuleCalculators.h"

namespace com::pelvan::game::global {

using platform::Value;

namespace {

// The loose addition of a running double and a stored value (a text joins as text), taken back as
// a double.
double addLoose(double total, const Value& v) {
    // With a total of 12, the number 3 gives 15 while the text "3" gives "123", read back as 123.
    if (v.isString()) return platform::StringToNumber(platform::NumberToString(total) + v.asString());
    return total + platform::ToNumber(v);
}

}  // namespace

// Prices depend on the template alone, so the instance after the bar is cut off before the lookup:
// "A_1095_5|77" reads the row "A_1095_5". Anything but an array sells for 0.
double GlobalFunction::getSellAvatarGold(const Value& _ids) {
    double sum = 0;
    for (std::size_t i = 0; _ids.isArray() && i < _ids.length(); ++i) {
        const std::string id = _ids[i].toString();
        const Value& row = GlobalData::s_mConfig_avatar[id.substr(0, id.find('|'))];
        sum = addLoose(sum, row["tl"][7]);
    }
    return sum;
}


// Tells whether a hero is at its last star by looking for the next one in the configuration: for
// "A_1095_5|77" it looks up "A_1095_6" and returns true when there is no such row.
bool GlobalFunction::isNullNextStarCfgId(const std::string& _id) {
    // Template id parts 0 and 1 kept, part 2 (the star, read as an integer) raised by one; parts
    // past the third are dropped.
    const std::string tpl = _id.substr(0, _id.find('|'));
    std::string parts[3];
    std::size_t start = 0;
    for (int i = 0; i < 3 && start <= tpl.size(); ++i) {
        const std::size_t bar = tpl.find('_', start);
        parts[i] = tpl.substr(start, bar == std::string::npos ? std::string::npos : bar - start);
        // After the last part start moves past the end, which stops the loop; a trailing
        // underscore leaves start equal to the size and still yields one empty part.
        start = bar == std::string::npos ? tpl.size() + 1 : bar + 1;
    }
    // Adding 1.0 does the sum as a double, so the largest 32-bit star cannot overflow.
    const std::string next =
        parts[0] + "_" + parts[1] + "_" + platform::NumberToString(Value(parts[2]).toInt32() + 1.0);
    return GlobalData::s_mConfig_avatar[next].isNullish();
}

// Builds only the text and does not check that the template exists. "A_1095_5|77" raised by 1
// becomes "A_1095_6|77", and "A_1095_5" becomes "A_1095_6|null".
std::string GlobalFunction::getStarUpId(const std::string& _aid, int _up) {
    // "<kind>_<number>_<star>|<instance>": the star raised by _up, the instance kept ("null"
    // without one, "undefined" for a missing number).
    const std::size_t bar = _aid.find('|');
    // Only the text between the first and second bar is kept. Without a second bar the length
    // comes out huge and substr stops at the end of the string.
    const std::string suffix = bar == std::string::npos ? std::string("null") : _aid.substr(bar + 1, _aid.find('|', bar + 1) - bar - 1);
    const std::string tpl = _aid.substr(0, bar);
    std::vector<std::string> t;
    for (std::size_t start = 0;;) {
        const std::size_t at = tpl.find('_', start);
        t.push_back(tpl.substr(start, at == std::string::npos ? std::string::npos : at - start));
        if (at == std::string::npos) break;
        start = at + 1;
    }
    // A missing star counts as 0, so "A_1095" raised by 1 ends in "_1".
    const int star = t.size() > 2 ? Value(t[2]).toInt32() : 0;
    const std::string second = t.size() > 1 ? t[1] : std::string("undefined");
    return t[0] + "_" + second + "_" + platform::NumberToString(static_cast<double>(star) + _up) + "|" + suffix;
}

// Looks at team 0 only and compares the full id, instance included, so another hero of the same
// template does not match.
bool GlobalFunction::checkIsTeamMember(const std::string& _id) {
    const Value& first = GlobalData::s_userData()["team"][0];
    if (!first.isArray()) return false;
    for (const Value& member : first.array()->items)
        if (member.isString() && member.asString() == _id) return true;
    return false;
}

// Locks are keyed by the instance alone: "A_1095_5|77" is looked up as "77". An id without an
// instance is never locked, nor is any hero while the lock table is not an object.
bool GlobalFunction::checkLock(const std::string& _id) {
    const std::size_t bar = _id.find('|');
    if (bar == std::string::npos || !GlobalData::s_tempAvatarLock.isObject()) return false;
    const std::size_t end = _id.find('|', bar + 1);
    const std::string number = _id.substr(bar + 1, end == std::string::npos ? std::string::npos : end - bar - 1);
    return !GlobalData::s_tempAvatarLock[number].isNullish();
}

// Finds the slot whose entry names this hero at index 1. Null means the hero is in no slot, which
// the material filter tests with isNull.
Value GlobalFunction::dnEntryOf(const std::string& _aid) {
    const Value& dn = GlobalData::s_userData()["attrs"]["dn"];
    if (!dn.isObject() || _aid.empty()) return Value::null();
    for (const auto& [slot, entry] : dn.object()->members())
        if (entry.isArray() && entry[1].isString() && entry[1].asString() == _aid) return entry;
    return Value::null();
}

int GlobalFunction::getVipLv() {
    const Value& user = GlobalData::s_userData();
    if (user.isNullish()) return 0;
    return user["vip_lv"].toInt32();
}

// A record without attrs answers false, so a player whose data has not arrived is not taken for a
// newcomer.
bool GlobalFunction::checkIsFirstPVP() {
    const Value& attrs = GlobalData::s_userData()["attrs"];
    if (!attrs.toBoolean()) return false;
    return platform::LooseEquals(attrs["pvp_count"], Value(0));
}

// A hero record from another player's hero list or DN slot entry (the DN totals read a slot's).
Value GlobalFunction::setOtherCfgAvatar(const Value& _arr, bool _isDnAvatar, const std::string& _DnAvatarID) {
    // The two row layouts differ: a slot entry starts with the level and takes its id from
    // _DnAvatarID, while a list row starts with the id, followed by level and skill level.
    if (_isDnAvatar) {
        return Value::newObject({{"id", _DnAvatarID}, {"aid", _DnAvatarID}, {"lv", _arr[0]}, {"slv", 0},
                                 {"hp", _arr[1]}, {"ap", _arr[2]}, {"de_ph", _arr[3]}, {"de_ma", _arr[4]},
                                 {"phase", _arr[5]}});
    }
    Value hero = Value::newObject({{"id", _arr[0]}, {"aid", _arr[0]}, {"lv", _arr[1]}, {"slv", _arr[2]}});
    // Rows of six entries or fewer give a hero with id, level and skill level only, without the
    // stats, phase and morph keys.
    if (_arr.length() > 6) {
        hero.set("hp", _arr[3]);
        hero.set("ap", _arr[4]);
        hero.set("de_ph", _arr[5]);
        hero.set("de_ma", _arr[6]);
        hero.set("phase", _arr[7]);
        hero.set("morph", _arr[11]);
    }
    return hero;
}

// Totals start from the target's own stats, while exp and gold start from 0: a target with hp 10
// and elements giving 5 and 7 ends at 22. Without _obj the current selection in
// s_tempBetterElements is used. The defences are read as de_ma and de_ph but returned as ma and
// ph.
Value GlobalFunction::getBetterGive(const Value& _better, const Value& _obj) {
    double hp = 0, ap = 0, ma = 0, ph = 0;
    if (_better.toBoolean()) {
        hp = platform::ToNumber(_better["hp"]);
        ap = platform::ToNumber(_better["ap"]);
        ma = platform::ToNumber(_better["de_ma"]);
        ph = platform::ToNumber(_better["de_ph"]);
    }
    const Value& list = _obj.toBoolean() ? _obj : GlobalData::s_tempBetterElements;
    double exp = 0, gold = 0;
    if (list.isObject()) {
        for (const auto& [key, e] : list.object()->members()) {
            exp = addLoose(exp, e["give"]["exp"]);
            gold = addLoose(gold, e["give"]["gold"]);
            hp = addLoose(hp, e["hp"]);
            ap = addLoose(ap, e["ap"]);
            ma = addLoose(ma, e["de_ma"]);
            ph = addLoose(ph, e["de_ph"]);
        }
    }
    return Value::newObject({{"exp", exp}, {"gold", gold}, {"hp", hp}, {"ap", ap}, {"ma", ma}, {"ph", ph}});
}

// Weighs what the consumed heroes contribute against the target's own requirement, in whole
// percent. With a sum of 3, a rate of 0.5 and a mother of 10 it gives floor(3 * 0.5 / 10 * 100) =
// 15.
double GlobalFunction::getSkillProbability(const Value& _better, const Value& _obj) {
    auto target = RuleCalculators::hero(_better["id"].toString(), _better, false);
    const std::string skillId = target->skill0Id();
    if (skillId.empty()) {
        target->clear();
        return 0;
    }
    const double mother = target->getSkillProMother();
    const double rate = platform::ToNumber(GlobalData::s_mConfig_simple["slv_config"][1]);
    target->clear();
    double sum = 0;
    const Value& elements = _obj.toBoolean() ? _obj : GlobalData::s_tempBetterElements;
    if (elements.isObject()) {
        for (const auto& [key, e] : elements.object()->members()) {
            auto m = RuleCalculators::hero(e["id"].toString(), e, false);
            // A hero with skill experience counts by that, whatever its skill; the others count
            // only when their skill is the target's.
            if (m->skillExp() > 0) {
                sum += m->skillExp();
            } else if (m->skill0Id() == skillId) {
                sum += m->getSkillPro();
            }
            m->clear();
        }
    }
    // A mother of 0 or less gives 0 instead of a division by zero. The result is capped at 100,
    // and a NaN from a missing figure passes the cap untouched and is turned into 0 on return.
    double p = mother > 0 ? std::floor(sum * rate / mother * 100) : 0;
    if (p > 100) p = 100;
    return std::isnan(p) ? 0 : p;
}

// A fragment set is complete, and composes, while none of its piece counts is 0.
bool GlobalFunction::checkFragmentIsFull(const Value& _items) {
    // Something that is not an array counts as complete, as does an empty one, so callers that
    // need actual pieces have to check for them first.
    if (!_items.isArray()) return true;
    for (const Value& count : _items.array()->items)
        if (platform::StrictEquals(count, Value(0))) return false;
    return true;
}

}  // namespace com::pelvan::game::global
