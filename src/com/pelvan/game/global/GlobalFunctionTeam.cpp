// Teams and DN slots of GlobalFunction: placing heroes, the main-team index and "user.fix_team".
#include <string>

#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/global/GlobalFunction.h"
#include "com/pelvan/game/global/GlobalLanguageStr.h"
#include "com/pelvan/game/global/OptimisticRecordChange.h"
#include "com/pelvan/game/global/PlayerRecord.h"
#include "com/pelvan/net/RequestLane.h"
#include "com/pelvan/game/global/RuleCalculators.h"
#include "com/pelvan/game/global/RuleHooks.h"
#include "com/pelvan/net/SendServiceRPCFun.h"

namespace com::pelvan::game::global {

using com::pelvan::net::SendServiceRPCFun;
using platform::Value;

namespace {

// The value as a hero id: null for null and undefined, else its text.
Value asIdText(const Value& v) { return v.isNullish() ? Value::null() : Value(v.toString()); }

// An empty text counts as no hero, just like null and undefined.
bool emptyId(const Value& v) { return v.isNullish() || (v.isString() && v.asString().empty()); }

// Position of the first strictly equal member, or -1, also when the value is not an array. A text
// id does not find the same id stored as a number.
int indexOfStrict(const Value& array, const Value& item) {
    if (!array.isArray()) return -1;
    const auto& items = array.array()->items;
    for (std::size_t i = 0; i < items.size(); ++i)
        if (platform::StrictEquals(items[i], item)) return static_cast<int>(i);
    return -1;
}

bool containsText(const Value& v, const char* needle) {
    return !v.isNullish() && v.toString().find(needle) != std::string::npos;
}

// The DN slots are an object keyed by slot number; each slot is an array with its hero's id at
// index 1.
const Value& dnSlots() { return GlobalData::s_userData()["attrs"]["dn"]; }

using Figures = std::vector<PlayerRecordPatch::Figure>;

// Team and DN changes go out one at a time; a change made while one is in flight waits, and only
// the newest waits: it carries the record's teams and DN slots as they are when it goes.
com::pelvan::net::RequestLane& fixTeamLane() {
    static com::pelvan::net::RequestLane lane(SendServiceRPCFun::ACTION_0009,
                                              com::pelvan::net::RequestLane::Mode::LatestWins);
    return lane;
}

// Queues the current teams and DN slots for the server. With withReply the answer also goes to
// re_fix_team, which moves the guide on; changeTeam asks for that and changeDNteam does not.
void sendFixTeam(bool withReply) {
    fixTeamLane().send([withReply](com::pelvan::net::RequestLane::Settled settled) {
        // Read inside the callback, not when sendFixTeam is called, so a change that had to wait
        // goes out with the state at the time of sending. Moving this outside would send outdated
        // teams.
        const Value& record = GlobalData::s_userData();
        Value params = Value::newObject({{"team", record["team"]},
                                         {"team_num", GlobalData::s_tempTeamID},
                                         {"dn", record["attrs"]["dn"]}});
        OptimisticRecordChange::send(OptimisticRecordChange::TEAM | OptimisticRecordChange::DN,
                                     &SendServiceRPCFun::send_user_fix_team, params,
                                     [withReply, settled](const Value& re) {
                                         if (withReply) GlobalFunction::re_fix_team(re);
                                         // Called after the reply has been handled; this tells the
                                         // lane that the request is finished. The callback keeps
                                         // its own copy because the reply arrives after this
                                         // function has returned.
                                         settled();
                                     });
    });
}

int heroCost(const std::string& id) {
    auto hero = RuleCalculators::hero(id, Value::null(), false);
    const int cost = hero->getLeadership(false);
    hero->clear();
    return cost;
}

// The first DN slot that holds the hero takes `with` in its place (nothing without one).
void putInDnSlotOf(const std::string& id, const Value& with) {
    // Checked before the write starts, because the walk below takes the slots' object without
    // asking again.
    if (!dnSlots().isObject()) return;
    PlayerRecord::write([&](Value target) {
        const Value slots = target["attrs"]["dn"];
        for (const auto& [key, slot] : slots.object()->members()) {
            if (!slot.isArray() || !platform::LooseEquals(slot[1], Value(id))) continue;
            Value s = slot;
            s.setAt(1, with);
            // Only the first match is changed; later slots are left as they are.
            break;
        }
        return Figures{};
    });
}

}  // namespace

// Puts a hero at a position of a team, or clears the position when the id is empty. A hero already
// placed elsewhere in this team or in a DN slot is moved, not doubled, and whoever held the
// position takes the hero's former place. Returns false when nothing was changed.
bool GlobalFunction::changeTeam(int _teamID, int _teamIndex, const std::string& _avatarID, bool _send) {
    // A team or position that does not exist is a caller's fault: nothing is changed or sent.
    if (_teamID < 0 || _teamIndex < 0 || _teamIndex > 4) return false;
    if (!GlobalData::s_userData()["team"][static_cast<std::size_t>(_teamID)].isArray()) return false;
    OptimisticRecordChange::begin(OptimisticRecordChange::TEAM | OptimisticRecordChange::DN);
    // The return statements in the write callback leave only the callback, so a refusal is carried
    // out through this flag.
    bool refused = false;
    PlayerRecord::write([&](Value target) {
        Value team = target["team"][static_cast<std::size_t>(_teamID)];
        const Value h(_avatarID);
        if (_avatarID.empty()) {
            // Position 0 is the leader's and cannot be cleared this way; the call still returns
            // true and, if asked, sends.
            if (_teamIndex != 0) team.setAt(static_cast<std::size_t>(_teamIndex), Value::null());
        } else {
            const Value o = asIdText(team[static_cast<std::size_t>(_teamIndex)]);
            const bool positionEmpty = emptyId(o);
            // Where the hero comes from: w is its place in this team, d its DN slot, each -1 if
            // absent. The team is tested first, and the DN slot matters only for a hero outside
            // this team.
            const int w = indexOfStrict(team, h);
            const int d = check_dn_had_avatarID(_avatarID);
            Value slots = target["attrs"]["dn"];
            if (positionEmpty) {
                if (w >= 0) {
                    team.setAt(static_cast<std::size_t>(w), Value::null());
                } else if (d >= 0) {
                    Value slot = slots[std::to_string(d)];
                    if (slot.isArray()) slot.setAt(1, Value::null());
                }
            } else {
                if (w >= 0) {
                    // The swap inside a team: placing "b" at 0 of ["a", "b"] first writes "a" to
                    // position 1, then "b" to position 0 below. If the hero already stands at this
                    // position, both writes store the same id and nothing changes.
                    team.setAt(static_cast<std::size_t>(w), o);
                } else if (d >= 0) {
                    // The occupant may go to the DN slot only if its id contains "A_1". The test
                    // comes before any write in this branch, so a refusal leaves team and slots as
                    // they were.
                    if (!containsText(o, "A_1")) {
                        RuleHooks::showError(GlobalLanguageStr::getLanguageStr(Value(90507)));
                        refused = true;
                        return Figures{};
                    }
                    Value slot = slots[std::to_string(d)];
                    if (slot.isArray()) slot.setAt(1, o);
                }
            }
            team.setAt(static_cast<std::size_t>(_teamIndex), h);
        }
        return Figures{};
    });
    if (refused) return false;
    // Runs after the write because it reads the team from the record. A refused change returns
    // before this and keeps the old index.
    formateTeamToObj();
    if (_send) sendFixTeam(true);
    return true;
}

// The content of the reply is not used here; its arrival is what moves the guide on.
void GlobalFunction::re_fix_team(const Value&) { RuleHooks::guideNext(); }

// The number of the DN slot that holds the hero, or -1. Slot 0 is a valid answer, so callers test
// for >= 0 and turn the number back into a text key.
int GlobalFunction::check_dn_had_avatarID(const std::string& _avatarID) {
    const Value slots = dnSlots();
    if (!slots.isObject()) return -1;
    const Value h(_avatarID);
    for (const auto& [key, slot] : slots.object()->members())
        if (platform::LooseEquals(slot[1], h)) return Value(key).toInt32();
    return -1;
}

// Rebuilds the index of the main team, team 0, by hero id: "b" is the first position the hero was
// found at and "num" how often it occurs. It has to be run again after each change to that team,
// or getTeamMemberNum answers from the old one.
void GlobalFunction::formateTeamToObj() {
    s_teamDataObj = Value::newObject();
    const Value& team = GlobalData::s_userData()["team"][0];
    for (int i = 0; i < 5; ++i) {
        const Value& id = team[static_cast<std::size_t>(i)];
        if (id.isNullish()) continue;
        const std::string key = id.toString();
        Value entry = s_teamDataObj[key];
        if (entry.isNullish()) {
            s_teamDataObj.set(key, Value::newObject({{"id", key}, {"a", 0}, {"b", i}, {"num", 1}}));
        } else {
            entry.set("num", entry["num"].toInt32() + 1);
        }
    }
}

// A sort weight for a hero, 0 outside the main team. Earlier positions weigh more: position 0
// gives 10000 + 5000 + 500 = 15500 and position 2 gives 15300. It reads the index built by
// formateTeamToObj and gives 0 as long as there is none.
int GlobalFunction::getTeamMemberNum(const std::string& _id) {
    if (!s_teamDataObj.isObject()) return 0;
    const Value& e = s_teamDataObj[_id];
    if (e.isNullish()) return 0;
    const double weight = e["num"].toNumber() * 10000 + (5 - e["a"].toNumber()) * 1000 + (5 - e["b"].toNumber()) * 100;
    return platform::ToInt32(weight);
}

// The leader is whoever stands at position 0; null when that place is empty.
Value GlobalFunction::getCurrTeamLeaderID(int _teamID) {
    return asIdText(GlobalData::s_userData()["team"][static_cast<std::size_t>(_teamID)][0]);
}

// Gives a position in the temporary team, not a yes or no: 0 is a hit at the first place and -1
// means absent.
int GlobalFunction::isExisitTeam(const std::string& id) { return indexOfStrict(GlobalData::s_tempTeam, Value(id)); }

// Replaces a hero's id at each matching place of the main team and rebuilds the index only if
// something was replaced. Nothing is sent to the server from here.
void GlobalFunction::changeTeamOneToOne(const std::string& _old, const std::string& _new) {
    bool replaced = false;
    PlayerRecord::write([&](Value target) {
        Value team = target["team"][0];
        for (std::size_t i = 0; i < 5 && team.isArray(); ++i) {
            if (team[i].isNullish()) continue;
            if (platform::LooseEquals(team[i], Value(_old))) {
                team.setAt(i, Value(_new));
                replaced = true;
            }
        }
        return Figures{};
    });
    if (replaced) formateTeamToObj();
}

// Unlike changeTeamOneToOne this stops at the first match, and it also assigns the changed team to
// s_tempTeam, the list isExisitTeam searches.
void GlobalFunction::ChangeUserTeamOne(const std::string& oldId, const std::string& newId) {
    if (!GlobalData::s_userData()["team"][0].isArray()) return;
    PlayerRecord::write([&](Value target) {
        Value team = target["team"][0];
        for (std::size_t i = 0; i < team.length(); ++i) {
            if (!platform::LooseEquals(team[i], Value(oldId))) continue;
            team.setAt(i, Value(newId));
            Value teams = target["team"];
            teams.setAt(0, team);
            GlobalData::s_tempTeam = team;
            break;
        }
        return Figures{};
    });
}

// The army stored under the id. An unknown id, or a record without armies, gives an empty array,
// while an id stored with nothing in it gives null.
Value GlobalFunction::setTeamData(const std::string& _id) {
    Value result = Value::newArray();
    const Value& armies = GlobalData::s_userData()["exploration"]["army"];
    if (!armies.isObject()) return result;
    for (const auto& [key, army] : armies.object()->members())
        if (key == _id) result = army.isNullish() ? Value::null() : army;
    return result;
}

// ---- DN slots -------------------------------------------------------------------------------

bool GlobalFunction::changeDNteam(const std::string& _key, const std::string& _avatarID, bool _send) {
    // A slot that does not exist is a caller's fault: nothing is changed or sent.
    if (!dnSlots()[_key].isArray() || !GlobalData::s_userData()["team"][0].isArray()) return false;
    OptimisticRecordChange::begin(OptimisticRecordChange::TEAM | OptimisticRecordChange::DN);
    bool refused = false;
    PlayerRecord::write([&](Value target) {
        Value slots = target["attrs"]["dn"];
        Value s = slots[_key];
        if (_avatarID.empty()) {
            // Emptying a slot does not put its hero back into the team.
            s.setAt(1, Value::null());
        } else {
            const Value h(_avatarID);
            const bool slotEmpty = s[1].isNullish();
            Value team = target["team"][0];
            const int r = indexOfStrict(team, h);
            // Hero outside the main team: it takes an empty slot, replaces an occupant, or trades
            // places if it already sits in another slot. Moving from slot 1 to an occupied slot 2
            // sends the occupant of 2 to slot 1.
            if (r < 0) {
                const int d = check_dn_had_avatarID(_avatarID);
                if (slotEmpty) {
                    if (d >= 0) {
                        Value old = slots[std::to_string(d)];
                        if (old.isArray()) old.setAt(1, Value::null());
                    }
                    s.setAt(1, h);
                } else if (platform::LooseEquals(s[1], h)) {
                    refused = true;
                    return Figures{};
                } else if (d < 0) {
                    s.setAt(1, h);
                } else {
                    // The occupant has to be remembered before the slot is overwritten, as it goes
                    // to the hero's former slot next.
                    const Value o(s[1].toString());
                    s.setAt(1, h);
                    Value other = slots[std::to_string(d)];
                    if (other.isArray()) other.setAt(1, o);
                }
            } else if (slotEmpty) {
                // The leader cannot leave for an empty slot, since nobody would take position 0.
                // The swap further down does allow it, because the occupant steps into the place.
                if (r == 0) {
                    RuleHooks::showError(GlobalLanguageStr::getLanguageStr(Value(90440)));
                    refused = true;
                    return Figures{};
                }
                team.setAt(static_cast<std::size_t>(r), Value::null());
                s.setAt(1, h);
                // Taken after the place was emptied, so the total no longer includes the hero that
                // left.
                GlobalData::s_tempTeamSelectLS = getTeamLeaderShip(team);
            } else {
                // A swap between team and slot must keep the team within the player's leadership:
                // the leaving hero's cost is taken off and the occupant's is added. With a total
                // of 50, a limit of 55 and a hero costing 10, an occupant costing 18 gives 58 and
                // is refused, while one costing 15 gives exactly 55 and passes.
                GlobalData::s_tempTeamSelectLS = getTeamLeaderShip(team);
                GlobalData::s_tempUserLS = getLeaderShip(Value::null());
                GlobalData::s_tempTeamSelectLS = GlobalData::s_tempTeamSelectLS - heroCost(_avatarID);
                const std::string occupant = s[1].toString();
                GlobalData::s_tempTeamSelectLS = heroCost(occupant) + GlobalData::s_tempTeamSelectLS;
                if (GlobalData::s_tempTeamSelectLS > GlobalData::s_tempUserLS) {
                    RuleHooks::showError(GlobalLanguageStr::getLanguageStr(Value(90439)));
                    refused = true;
                    return Figures{};
                }
                // Reached only once the limit has been checked, so a refused swap has moved
                // neither hero.
                team.setAt(static_cast<std::size_t>(r), Value(occupant));
                s.setAt(1, h);
            }
        }
        slots.set(_key, s);
        return Figures{};
    });
    if (refused) return false;
    formateTeamToObj();
    // No guide step hangs on a DN change, so the reply is not passed to re_fix_team.
    if (_send) sendFixTeam(false);
    return true;
}

// Takes a hero out of the DN slot it is in; without one nothing happens. Like changeStarUpDnTeam
// below, it changes only the record and sends no request itself.
void GlobalFunction::changeDNteam_del(const std::string& _avatarID) { putInDnSlotOf(_avatarID, Value::null()); }

void GlobalFunction::changeStarUpDnTeam(const std::string& id, const std::string& upId) {
    // The new id takes over the very slot that held the old one, so the slot assignment survives
    // the change of id.
    putInDnSlotOf(id, Value(upId));
}

}  // namespace com::pelvan::game::global
