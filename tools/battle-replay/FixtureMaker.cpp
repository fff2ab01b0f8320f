/*
 * Turns short fight descriptions into complete reply envelopes whose server end state comes from
 * this client's own replay. A description first becomes a start envelope with snapshots of both
 * teams; that envelope is replayed once with zero durations, and the final heroes and the winner
 * are written back as the server's answer. Gateway fights first get their own team from a player's
 * record, then take the same route and have their label replaced. Building heroes and replaying
 * both read the global battle tables, so a configuration must be installed beforehand.
 */
#include "FixtureMaker.h"

#include <string>

#include "BattleReplay.h"
#include "com/pelvan/game/command/avatar/AvatarManager.h"
#include "com/pelvan/game/command/effect/EffectManager.h"
#include "com/pelvan/game/command/skill/SkillSetManager.h"
#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/module/avatar/Avatar.h"
#include "com/pelvan/game/module/map/GameMapTools.h"
#include "com/pelvan/game/module/map/Position.h"

namespace zav::tools {

using com::pelvan::game::command::avatar::AvatarManager;
using com::pelvan::game::command::effect::EffectManager;
using com::pelvan::game::command::skill::SkillSetManager;
using com::pelvan::game::global::GlobalData;
using com::pelvan::game::module::avatar::Avatar;
using com::pelvan::game::module::map::Position;
using platform::Value;

namespace {

constexpr const char* STATEMENT =
    "Regression golden made by this client (tools/battle-replay, scripts/remake-battle-fixtures): the "
    "server's end state here is this client's own replay, not the server's truth. A changed golden "
    "needs its reason in the commit.";

// Builds new arrays and objects at every level, so a later set or remove on the copy cannot reach
// the source. Values that are neither are returned as they are, which ends the recursion.
Value copyOf(const Value& _v) {
    if (_v.isArray()) {
        Value out = Value::newArray();
        for (std::size_t i = 0; i < _v.length(); ++i) out.push(copyOf(_v[i]));
        return out;
    }
    if (_v.isObject()) {
        Value out = Value::newObject();
        for (const auto& [k, m] : _v.object()->members()) out.set(k, copyOf(m));
        return out;
    }
    return _v;
}

// A placed hero's share of its lane: its "share" as the formation gave it, else the one its "pos"
// (in battle positions from its own end) gives.
double shareOf(const Value& _place) {
    // The position is turned round, because it counts from the hero's own end: position 0 gives
    // share 1, a quarter of LINE_POS gives 0.75 and the full LINE_POS gives 0. A numeric "share"
    // wins over "pos".
    return _place["share"].isNumber() ? _place["share"].toNumber() : 1 - _place["pos"].toNumber() / Position::LINE_POS;
}

// The own team of a description with the player's record: its heroes as the client's battle set-up
// builds them from the record (BattleReplay::placedTeam), with the record as the player's for the
// time; an assisting player's hero ("lent": {hero, line, pos}, the hero as the formation screen
// offers it) in the formation's last place.
Value recordTeam(const Value& _start, const std::string& _stageId, std::int32_t _diff) {
    const Value& record = _start["record"];
    const Value& team = _start["team_a"];
    Value formation = Value::newArray();
    for (std::size_t i = 0; i < team.length(); ++i) {
        // Each id is checked against the record before the global user data is exchanged, so a bad
        // description fails with nothing to put back.
        const std::string id = team[i]["id"].toString();
        if (!record["avatars"][id].isObject())
            throw ReplayInputError("the player's record of the description has no hero \"" + id + "\"");
        formation.push(Value::newArray({Value(id), team[i]["line"], Value(shareOf(team[i]))}));
    }
    const Value& lent = _start["lent"];
    if (lent.isObject()) {
        if (!lent["hero"].isObject() || lent["hero"]["id"].isNullish())
            throw ReplayInputError("the description's lent hero names no hero");
        // The lent hero has to be added last, because placedTeam takes the formation's last place
        // as the helper's in a stage fight.
        formation.push(Value::newArray(
            {lent["hero"]["id"], lent["line"], Value(shareOf(lent))}));
    }
    // Kept by value, since the next line replaces the global record. Restore only refers to it,
    // which works because kept is declared first and so outlives it; the record is put back even
    // when placedTeam throws.
    const Value kept = GlobalData::s_userData();
    GlobalData::s_userData(record);
    struct Restore {
        const Value& kept;
        ~Restore() { GlobalData::s_userData(kept); }
    } restore{kept};
    return BattleReplay::placedTeam(_stageId, _diff, formation, lent.isObject() ? lent["hero"] : Value(),
                                    _start["combat_type"].toInt32());
}

}  // namespace

// The same precedence as the replay's: golden passes a "stage" text on as an option, and otherwise
// run maps the "cid" by the same function. The enemies are thus taken from the stage the fight is
// replayed on.
std::string FixtureMaker::stageOf(const Value& _start) {
    if (_start["stage"].isString()) return _start["stage"].toString();
    return com::pelvan::game::module::map::GameMapTools::loggedStageId(_start["cid"].toString());
}

Value FixtureMaker::configuration(const Value& _base) {
    if (!_base.isObject()) throw ReplayInputError("the configuration base is no object");
    Value out = copyOf(_base);
    out.set("$about", "Made by scripts/remake-battle-fixtures from config-base.json and the core's sample hero, "
                      "skill and effect tables; edit config-base.json, not this file.");
    // The sample tables, with the base's own entries added (or replacing a sample entry of one id).
    const std::pair<const char*, Value> tables[] = {
        {"avatar", AvatarManager::getOnlyExample()->initData()},
        {"skill", SkillSetManager::getOnlyExample()->initData()},
        {"bookskill", Value::newObject()},
        {"effect", EffectManager::getOnlyExample()->initData()}};
    // Entries are replaced whole, not merged field by field. With sample ids A and B and base ids
    // B and C, the table ends up with the sample's A and the base's B and C. "bookskill" has no
    // sample, so it holds the base's entries alone.
    for (const auto& [name, sample] : tables) {
        Value table = copyOf(sample);
        if (out[name].isObject())
            for (const auto& [id, entry] : out[name].object()->members()) table.set(id, entry);
        out.set(name, table);
    }
    return out;
}

Value FixtureMaker::snapshot(const Value& _hero, std::int32_t _team) {
    const std::string aid = _hero["aid"].toString();
    // Only the level and the skill levels reach the hero, so nothing else in the description,
    // equipment for instance, has a say in its strength.
    Avatar hero(aid, Value::newObject({{"lv", _hero["lv"]}, {"slv", _hero["slv"]}}), true);
    if (!hero.avatarData()) throw ReplayInputError("the hero template \"" + aid + "\" is not in the tables");
    hero.team = _team;
    hero.line = _hero["line"].toInt32();
    hero.pos = _hero["pos"].toInt32();
    hero.isLeader = _hero["leader"].toBoolean();
    // Team, place and leadership are set before this point so that the skill and attribute steps
    // find them. Health is filled up last, because hpMax has its value only after initFightAttr.
    hero.initSkills();
    hero.initFightAttr();
    hero.hp = hero.hpMax;
    Value out = hero.toDataObj();
    // The snapshot keeps what the description fixes.
    out.set("line", hero.line);
    out.set("pos", hero.pos);
    return out;
}

// Takes the hero's entry whole, not just its levels as snapshot does, so whatever else the entry
// holds can count towards the health. No map and no replay are needed for it.
double FixtureMaker::fullHealth(const Value& _hero) {
    const std::string id = _hero["id"].toString();
    Avatar hero(id, _hero, true);
    if (!hero.avatarData()) throw ReplayInputError("the hero template of \"" + id + "\" is not in the tables");
    hero.initFightAttr();
    return hero.hpMax;
}

Value FixtureMaker::startEnvelope(const Value& _start) {
    const bool stageEnemies = _start["team_b"].isString() && _start["team_b"].toString() == "stage";
    if (!_start.isObject() || !_start["team_a"].isArray() || !(_start["team_b"].isArray() || stageEnemies))
        throw ReplayInputError("a fight description needs \"team_a\" and \"team_b\" lists (or \"team_b\": \"stage\")");
    Value data = Value::newObject();
    data.set("cid", _start["cid"]);
    // The defaults apply only when the key is absent. Later steps read the difficulty back from
    // data, so the teams and the replay use the same value.
    data.set("diff", _start.has("diff") ? _start["diff"] : Value(0));
    data.set("seed", _start["seed"]);
    data.set("def_th", _start.has("def_th") ? _start["def_th"] : Value(1));
    Value teamA = Value::newArray();
    // With a record, "team_a" only names heroes by id and place, and the battle set-up builds
    // them. Without one, each entry must itself carry the template id, levels and place that
    // snapshot reads.
    if (_start["record"].isObject()) teamA = recordTeam(_start, stageOf(_start), data["diff"].toInt32());
    else
        for (std::size_t i = 0; i < _start["team_a"].length(); ++i) teamA.push(snapshot(_start["team_a"][i], 1));
    Value teamB = Value::newArray();
    if (stageEnemies) {
        teamB = BattleReplay::stageTeam(stageOf(_start), data["diff"].toInt32());
    } else {
        for (std::size_t i = 0; i < _start["team_b"].length(); ++i) teamB.push(snapshot(_start["team_b"][i], 2));
    }
    data.set("orgin_team_a", teamA);
    data.set("orgin_team_b", teamB);
    // Applied last, so a field under "reply" overrides what was built above: a "seed" given there
    // replaces the description's own.
    if (_start["reply"].isObject())
        for (const auto& [k, v] : _start["reply"].object()->members()) data.set(k, copyOf(v));
    return Value::newObject({{"return_code", 0}, {"data", data}});
}

Value FixtureMaker::golden(const Value& _start) {
    Value envelope = startEnvelope(_start);
    ReplayOptions zero;
    // With zero durations the view gets no clip frame counts, so a golden does not depend on the
    // "clip_frames" table.
    zero.durations = ReplayOptions::Durations::Zero;
    if (_start["stage"].isString()) zero.stageId = _start["stage"].toString();
    const ReplayResult result = BattleReplay::run(envelope, zero);
    // The state of a fight cut short must not be stored as its end. The run's verdict is not
    // looked at, because the server's side is only being made here.
    if (!result.finished) throw ReplayInputError("the fight did not end");
    Value serverA = Value::newArray();
    Value serverB = Value::newArray();
    for (const auto& h : result.heroes) {
        // Just the fields of the end state are kept. The heroes arrive in acting order, and each
        // team's list keeps that order.
        Value record = Value::newObject(
            {{"aid", h.aid}, {"hp", h.hp}, {"hp_max", h.hpMax}, {"line", h.line}, {"pos", h.pos}});
        (h.team == 1 ? serverA : serverB).push(record);
    }
    // The end state and winner are added only after the replay, and they replace any such values
    // the description's "reply" brought along.
    Value data = envelope["data"];
    data.set("server_team_a", serverA);
    data.set("server_team_b", serverB);
    data.set("sign", result.winner);
    Value out = Value::newObject({{"$about", STATEMENT}});
    if (_start.has("about")) out.set("$covers", _start["about"]);
    out.set("return_code", 0);
    out.set("data", data);
    return out;
}

// Picks one of three ways to the own team: a "team_a" list in the fight is used as it stands; a
// fight that is no exploration and has no helper builds the heroes from the record; the rest are
// made from the record's levels through snapshot.
Value FixtureMaker::gatewayFight(const Value& _record, const Value& _fight) {
    // A fight of its own team (the exploration's army, say) names its heroes as they stand.
    if (_fight["team_a"].isArray()) return gatewayReply(golden(copyOf(_fight)), _fight);
    // The first team's heroes in place order; its empty places (a team of two in five places) hold none.
    Value team = Value::newArray();
    // Empty places are dropped, so the formation below is matched to the heroes and not to the
    // places: for places "a", "", "b" the team is a and b, and formation entry 1 belongs to b.
    // Formation entries beyond the team are ignored.
    if (const Value& places = _record["team"][0]; places.isArray())
        for (std::size_t i = 0; i < places.length(); ++i)
            if (places[i].isString() && !places[i].toString().empty()) team.push(places[i]);
    const Value& formation = _fight["formation"];
    if (team.length() == 0) throw ReplayInputError("the player's record has no first team");
    if (!formation.isArray() || formation.length() < team.length())
        throw ReplayInputError("the fight \"" + _fight["command"].toString() + "\" places " +
                               std::to_string(formation.length()) + " heroes, the team has " +
                               std::to_string(team.length()));
    // The own team starts as the client builds it from the record for the fight's kind (a stage's,
    // the arena's, the fragment hunt's, a logged or a played-back fight's): equipment, destinies and
    // DN slots included. The exploration's army is not the record's heroes.
    if (_fight["command"].toString() != "user.exploration_combat" && !_fight["helper"].isObject()) {
        Value places = Value::newArray();
        for (std::size_t i = 0; i < team.length(); ++i)
            places.push(Value::newObject({{"id", team[i]}, {"line", formation[i]["line"]}, {"pos", formation[i]["pos"]}}));
        return ownStageFight(_record, _fight, places, Value());
    }
    Value start = copyOf(_fight);
    Value teamA = Value::newArray();
    for (std::size_t i = 0; i < team.length(); ++i) {
        const std::string entry = team[i].toString();
        const Value& hero = _record["avatars"][entry];
        if (!hero.isObject()) throw ReplayInputError("the player's record has no hero \"" + entry + "\"");
        const Value& place = formation[i];
        // The part of the entry before the first bar is the template id: "a|7" gives "a". Without
        // a bar, find returns npos and the whole text is used.
        teamA.push(Value::newObject({{"aid", entry.substr(0, entry.find('|'))},
                                     {"lv", hero["lv"]},
                                     {"slv", hero["slv"]},
                                     {"line", place["line"]},
                                     {"pos", place["pos"]},
                                     {"leader", place["leader"]}}));
    }
    // An assisting player's lent hero stands after the team, where the formation put it.
    if (const Value& helper = _fight["helper"]; helper.isObject()) {
        // The helper's id is cut in the same way. Its leader mark is normalised to 1 or 0, so a
        // helper without one is no leader.
        const std::string aid = helper["aid"].toString();
        teamA.push(Value::newObject({{"aid", aid.substr(0, aid.find('|'))},
                                     {"lv", helper["lv"]},
                                     {"slv", helper["slv"]},
                                     {"line", helper["line"]},
                                     {"pos", helper["pos"]},
                                     {"leader", helper["leader"].toBoolean() ? 1 : 0}}));
    }
    start.set("team_a", teamA);
    return gatewayReply(golden(start), _fight);
}

Value FixtureMaker::ownStageFight(const Value& _record, const Value& _fight, const Value& _places, const Value& _lent,
                                  int _combatType) {
    Value start = copyOf(_fight);
    // The record and the places take over from "formation" and "helper". Setting "record" is what
    // makes startEnvelope build the team through placedTeam instead of snapshot.
    start.remove("formation");
    start.remove("helper");
    start.set("record", _record);
    // Left out for 0, because a missing "combat_type" already reads as 0, a stage fight.
    if (_combatType != 0) start.set("combat_type", _combatType);
    start.set("team_a", copyOf(_places));
    if (_lent.isObject()) start.set("lent", copyOf(_lent));
    return gatewayReply(golden(start), _fight);
}

Value FixtureMaker::gatewayReply(Value out, const Value& _fight) {
    // The golden's own statement and coverage note give way to one that names the sources this
    // fight is made from.
    out.remove("$covers");
    out.set("$about", "Made by scripts/remake-gateway-fights from this scenario's configuration, its player's record "
                      "and tools/test-gateway/scenarios/default-fights.json, replayed by this client; edit those, not "
                      "this file.");
    if (_fight["playback"].toBoolean()) {
        Value data = out["data"];
        // The argument is copied before the key is set, so "combat" holds the fight as it stood,
        // without a nested "combat" of its own.
        data.set("combat", copyOf(data));
    }
    return out;
}

}  // namespace zav::tools
