// Leadership, team power and unlock levels of GlobalFunction.
#include <cmath>

#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/global/GlobalFunction.h"
#include "com/pelvan/game/global/RuleCalculators.h"

namespace com::pelvan::game::global {

using platform::Value;

namespace {

// The entry as a hero id, or "" for null, undefined and "".
std::string idOf(const Value& v) { return v.isNullish() ? std::string() : v.toString(); }

// Compares the player's level with the table's entry, equality included: with levels {1, 5, 10},
// index 1 opens at level 5. A negative index requires level 0 and never reads the table, while a
// record without a level unlocks nothing.
bool unlockedAt(const char* table, int index) {
    const Value& levels = GlobalData::s_mConfig_simple[table];
    const int u = index >= 0 ? levels[static_cast<std::size_t>(index)].toInt32() : 0;
    const Value& lv = GlobalData::s_userData()["lv"];
    if (lv.isNullish()) return false;
    return platform::ToNumber(lv) >= u;   // NaN (missing level) compares false
}

}  // namespace

// Adds up the leadership cost of the filled slots; empty ones cost nothing. Each calculator is
// cleared as soon as its figure has been taken.
int GlobalFunction::getTeamLeaderShip(const Value& _team) {
    int sum = 0;
    for (std::size_t i = 0; i < _team.length(); ++i) {
        const std::string id = idOf(_team[i]);
        if (id.empty()) continue;
        auto hero = RuleCalculators::hero(id, Value::null(), false);
        sum = platform::ToInt32(static_cast<double>(sum) + hero->getLeadership(false));
        hero->clear();
    }
    return sum;
}

// The limit is base plus growth per level, rounded down, plus the VIP bonus. With cfg = {2, 10}
// and level 7 it is 10 + 2 * 7 = 24, and a leadership_up of 5 makes it 29.
int GlobalFunction::getLeaderShip(const Value& _userData) {
    const Value& r = _userData.isNullish() ? GlobalData::s_userData() : _userData;
    const Value& cfg = GlobalData::s_mConfig_simple["leadership"];
    const int g = cfg[0].toInt32();
    const int b = cfg[1].toInt32();
    double limit = platform::ToInt32(std::floor(b + g * platform::ToNumber(r["lv"])));
    if (getVipLv() > 0) limit += getVipObj(-1)["leadership_up"].toInt32();
    return platform::ToInt32(limit);
}

// A team that uses the limit exactly still passes. The null argument selects the current player's
// record.
bool GlobalFunction::checkTeamLeaderShipIsOK(const Value& _currArr) {
    return getTeamLeaderShip(_currArr) <= getLeaderShip(Value::null());
}

int GlobalFunction::getTeamPower(const Value& _team, const Value& _friObj) {
    int sum = 0;
    const Value asEquips = GlobalData::s_userData()["as_equips"];
    for (std::size_t i = 0; i < _team.length(); ++i) {
        const std::string id = idOf(_team[i]);
        if (id.empty()) continue;
        auto hero = RuleCalculators::hero(id, Value::null(), false);
        // Equipment is matched by slot index, so an empty slot must be skipped without closing the
        // gap. Equipment and destiny go in before initFightAttr, and the power is read last. Slot
        // 0 alone passes true as the first argument of getPower.
        hero->setEquips(asEquips[i], true, Value::null());
        hero->setDestinyAndDN();
        hero->initFightAttr();
        sum = platform::ToInt32(static_cast<double>(sum) + hero->getPower(i == 0, -1, true));
        hero->clear();
    }
    // The lent hero is built from the record that came with it, so none of the player's own
    // equipment is set on it.
    if (_friObj.toBoolean()) {
        const Value& a = _friObj["avatar"];
        // A lent hero as the server sends it names its instance in "aid" only: the choice's rows
        // leave the candidates' records as they came, so "id" is there only where a screen wrote it.
        const std::string lentId = idOf(a["id"]);
        auto hero = RuleCalculators::hero(lentId.empty() ? idOf(a["aid"]) : lentId, a, false);
        hero->initFightAttr();
        const bool isFriend = platform::LooseEquals(_friObj["isF"], Value(1));
        sum = platform::ToInt32(static_cast<double>(sum) + hero->getPower(isFriend, -1, false));
        hero->clear();
    }
    return sum;
}

bool GlobalFunction::isTeamItemUnlock(int _index) { return unlockedAt("unlock_avatar", _index); }

bool GlobalFunction::isTeamUnlock(int _index) { return unlockedAt("unlock_team", _index); }

// Searches the online list before the friend list and stops at the first matching uid, so a player
// found in both is changed only in the online one. The entry shares its object with the list,
// which is why set() reaches the stored record.
void GlobalFunction::changePVEHelpAvatar(const std::string& _uid, const Value& _avatarData) {
    for (const Value* list : {&GlobalData::s_tempOnline, &GlobalData::s_tempFriend}) {
        for (std::size_t i = 0; i < list->length(); ++i) {
            Value entry = (*list)[i];
            if (!platform::LooseEquals(entry["uid"], Value(_uid))) continue;
            entry.set("avatar", _avatarData);
            return;
        }
    }
}

}  // namespace com::pelvan::game::global
