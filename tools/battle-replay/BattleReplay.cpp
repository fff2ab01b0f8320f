/*
 * Runs the game's battle core without a display: builds a stage's GameMap, feeds it a fight reply,
 * drives the battle clock until it is idle and reads the verdict, final state, draw counts and
 * hashes off the map. The configuration has to be loaded first, because the tables and clip frame
 * counts it installs are process-wide and the maps are built from them. Team snapshots take the
 * same road but stop before the clock runs. The battle keeps part of its state in statics, so a
 * scope object resets them around each map; fights must therefore run one at a time, and results
 * are read before the scope ends.
 */
#include "BattleReplay.h"

#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <unordered_map>
#include <utility>

#include "StateHash.h"
#include "com/pelvan/game/command/avatar/AvatarData.h"
#include "com/pelvan/game/command/avatar/AvatarManager.h"
#include "com/pelvan/game/command/effect/EffectManager.h"
#include "com/pelvan/game/command/equip/EquipManager.h"
#include "com/pelvan/game/command/map/GameMapManager.h"
#include "com/pelvan/game/command/skill/SkillSetManager.h"
#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/module/avatar/Avatar.h"
#include "com/pelvan/game/module/map/BattleClock.h"
#include "com/pelvan/game/module/map/BattleHost.h"
#include "com/pelvan/game/module/map/FightCheck.h"
#include "com/pelvan/game/module/map/GameMap.h"
#include "com/pelvan/game/module/map/GameMapTools.h"
#include "com/pelvan/game/module/map/NullBattleView.h"
#include "com/pelvan/game/module/map/Position.h"
#include "com/pelvan/game/module/map/Random.h"
#include "com/pelvan/game/module/skill/Buff.h"
#include "com/pelvan/game/module/skill/SkillSet.h"
#include "platform/Json.h"
#include "platform/utils/Random.h"

namespace zav::tools {

using com::pelvan::game::command::avatar::AvatarManager;
using com::pelvan::game::command::effect::EffectManager;
using com::pelvan::game::command::equip::EquipManager;
using com::pelvan::game::command::map::GameMapManager;
using com::pelvan::game::command::skill::SkillSetManager;
using com::pelvan::game::global::GlobalData;
using com::pelvan::game::module::avatar::Avatar;
using com::pelvan::game::module::map::BattleClock;
using com::pelvan::game::module::map::BattleHost;
using com::pelvan::game::module::map::FightCheck;
using com::pelvan::game::module::map::GameMap;
using com::pelvan::game::module::map::GameMapTools;
using com::pelvan::game::module::map::NullBattleView;
using com::pelvan::game::module::map::Position;
using com::pelvan::game::module::map::Random;
using platform::Value;

namespace {

// The frame counts of the frames duration model, by art name.
std::unordered_map<std::string, std::int32_t>& clipFrames() {
    // Shared by two steps: loadConfiguration empties and refills the map, and run hands it to the
    // view under the frames model. It lives as long as the process and is empty until a
    // configuration brings a "clip_frames" table.
    static std::unordered_map<std::string, std::int32_t> frames;
    return frames;
}

// Takes the error log the battle sends; every other command goes unanswered.
class RecordingHost : public BattleHost {
public:
    bool errorLogSent = false;
    void send(const std::string& _command, const Value&, Reply) override {
        // Only the fact of sending is kept here. The request's content comes from the map's
        // errorLog after the run, so the report can show it even when the battle did not send it.
        if (_command == "user.pk_combat_errlog") errorLogSent = true;
    }
};

// The display's random source for a replay: the same numbers on every run.
class FixedDisplayRandom {
public:
    // The generator's state lives inside the lambda, so each new object starts the sequence over.
    // The 32-bit arithmetic wraps by design; dropping the low 8 bits leaves 24, and dividing by 2
    // to the 24th gives a number from 0 up to but not including 1. The first draw: the state
    // becomes 87628868, shifted 342300, so about 0.0204.
    FixedDisplayRandom() {
        platform::utils::setRandomSourceForTests([state = std::uint32_t{12345}]() mutable {
            state = state * 1664525u + 1013904223u;
            return static_cast<double>(state >> 8) / 16777216.0;
        });
    }
    ~FixedDisplayRandom() { platform::utils::setRandomSourceForTests({}); }
    // The random source is global, and the destructor of any copy would take it away while the
    // first object still counts on it.
    FixedDisplayRandom(const FixedDisplayRandom&) = delete;
    FixedDisplayRandom& operator=(const FixedDisplayRandom&) = delete;
};

// The battle's statics back to their start, and the battle's view, clock and host installed for the
// replay's lifetime.
class BattleScope {
public:
    // The reset comes before the installation so that it cannot undo it. Callers declare the scope
    // after the view, clock and host and before the map: destruction runs backwards, so the map
    // goes first, then the statics are reset, and only then do the three installed objects die.
    BattleScope(NullBattleView& _view, BattleClock& _clock, BattleHost& _host) {
        reset();
        GameMap::setView(&_view);
        GameMap::setClock(&_clock);
        GameMap::setHost(&_host);
    }
    ~BattleScope() { reset(); }
    BattleScope(const BattleScope&) = delete;
    BattleScope& operator=(const BattleScope&) = delete;

private:
    // A static that one fight changes and the next one reads has to be reset here, or a second
    // replay in the same process would start from the first one's leftovers.
    static void reset() {
        GameMap::resetForTests();
        Position::resetForTests();
        Random::resetForTests();
        GlobalData::s_isFightReplay = false;
    }
};

// Steps of the shared rule from _from until _to: the draws a stream made; -1 when _to is not
// reached within one full cycle of states.
std::int32_t drawsBetween(std::int32_t _from, std::int32_t _to) {
    // The target is compared before stepping, so equal states give 0 and a target two steps away
    // gives 2. The smallest count wins: a stream that went a whole cycle round to its start also
    // counts as 0. The bound on n ends the search when the target is not on the path from the
    // start.
    std::int32_t s = _from;
    for (std::int32_t n = 0; n <= Random::NUM_1 + 1; ++n) {
        if (s == _to) return n;
        s = Random::step(s);
    }
    return -1;
}

// The avatar's own id may name a hero of the player's record, so the template's id is preferred;
// without template data the avatar's id stands in, and the report still names the hero.
std::string templateOf(const Avatar& _avatar) {
    const auto data = _avatar.avatarData();
    return data ? data->id : _avatar.id;
}

ReplayHero heroState(const Avatar& _avatar, std::int32_t _team, std::int32_t _index) {
    ReplayHero h;
    h.aid = templateOf(_avatar);
    h.team = _team;
    h.index = _index;
    h.hp = _avatar.hp;
    h.hpMax = _avatar.hpMax;
    h.line = _avatar.line;
    h.pos = _avatar.pos;
    h.offset = _avatar.offset;
    if (_avatar.buffs)
        for (const auto& [type, buff] : *_avatar.buffs)
            if (buff) h.buffs.push_back({type, buff->round, buff->value});
    h.cooldowns.reserve(3);
    // Empty skill slots are skipped, so a position in the list is not a slot number: a hero with
    // skill0 and skill2 only has two entries, and the second belongs to skill2.
    for (const auto* skill : {&_avatar.skill0, &_avatar.skill1, &_avatar.skill2})
        if (*skill) h.cooldowns.push_back((*skill)->m_cooldownNum);
    return h;
}

// Needs the heroes and dropDraws of the result already filled in, and has to run while the
// battle's statics are still live. The order and choice of fields define the hash, so changing
// either makes new hashes incomparable with stored ones. The offset is left out because it is
// display state and has a hash of its own.
void hashGameState(const GameMap& _map, const ReplayResult& _result, StateHash& _hash) {
    for (const auto& hero : _result.heroes) {
        _hash.addText(hero.aid);
        _hash.addInt(hero.team);
        _hash.addInt(hero.index);
        _hash.addInt(hero.hp);
        _hash.addInt(hero.hpMax);
        _hash.addInt(hero.line);
        _hash.addInt(hero.pos);
        // Each list is preceded by its length, so values cannot slide from one list into the next
        // and give the same sequence for different states.
        _hash.addInt(static_cast<std::int32_t>(hero.buffs.size()));
        for (const auto& buff : hero.buffs) {
            _hash.addText(buff.type);
            _hash.addInt(buff.round);
            _hash.addDouble(buff.value);
        }
        _hash.addInt(static_cast<std::int32_t>(hero.cooldowns.size()));
        for (std::int32_t c : hero.cooldowns) _hash.addInt(c);
    }
    _hash.addInt(_map.winner);
    _hash.addInt(static_cast<std::int32_t>(_map.winnerList.size()));
    for (std::int32_t w : _map.winnerList) _hash.addInt(w);
    _hash.addInt(_map.roundNum);
    _hash.addInt(GameMap::damageNum);
    _hash.addInt(Random::seed);
    _hash.addInt(Random::seed2);
    _hash.addInt(Random::seedNum);
    _hash.addInt(_result.dropDraws);
}

// The team is not written, because toJson already sorts the heroes into one list per team.
Value heroJson(const ReplayHero& _hero) {
    Value buffs = Value::newArray();
    for (const auto& b : _hero.buffs)
        buffs.push(Value::newObject({{"type", b.type}, {"round", b.round}, {"value", b.value}}));
    Value cooldowns = Value::newArray();
    for (std::int32_t c : _hero.cooldowns) cooldowns.push(c);
    return Value::newObject({{"aid", _hero.aid},
                             {"index", _hero.index},
                             {"hp", _hero.hp},
                             {"hp_max", _hero.hpMax},
                             {"line", _hero.line},
                             {"pos", _hero.pos},
                             {"offset", _hero.offset},
                             {"buffs", buffs},
                             {"cooldowns", cooldowns}});
}

}  // namespace

void BattleReplay::loadConfiguration(const Value& _config) {
    Value tables = _config;
    // A whole configuration reply is unwrapped to its inner tables; a plain object of tables is
    // used as it stands. The check that follows runs before any global is touched, so a refused
    // configuration leaves the installed one in place.
    if (tables["data"]["cfg"].isObject()) tables = tables["data"]["cfg"];
    if (!tables.isObject()) throw ReplayInputError("the configuration is no object of tables");

    GlobalData::s_mConfig = tables;
    GlobalData::takeBattleTables(tables);
    GlobalData::s_mConfig_battle_ploy = tables["battle_ploy"];
    GlobalData::s_mConfig_combat_ploy = tables["combat_ploy"];
    // The managers are emptied once the new tables are in, so nothing they held for an earlier
    // configuration carries over into the next fight.
    AvatarManager::clear();
    SkillSetManager::clear();
    EffectManager::clear();
    EquipManager::clear();
    GameMapManager::clear();
    // The heroes' damage, rate and power constants as the client sets them from the same tables;
    // the declared values first, so one configuration never inherits another's.
    Avatar::resetForTests();
    // Reads the simple table from GlobalData, so it has to follow the installation of the tables
    // above.
    GameMapTools::initConfig(GlobalData::s_mConfig_simple);

    auto& frames = clipFrames();
    // Emptied even when the new configuration has no "clip_frames", so that frame counts of an
    // earlier one do not linger.
    frames.clear();
    const Value& table = tables["clip_frames"];
    if (table.isObject())
        for (const auto& [name, count] : table.object()->members()) frames[name.str()] = platform::ToInt32(platform::ToNumber(count));
}

Value BattleReplay::readJsonFile(const std::string& _path, const std::string& _what) {
    // Binary mode keeps the bytes as they are in the file, so the byte offset in a parse error can
    // be looked up there directly.
    std::ifstream in(_path, std::ios::binary);
    if (!in) throw ReplayInputError("cannot read the " + _what + " \"" + _path + "\"");
    std::stringstream text;
    text << in.rdbuf();
    try {
        platform::JsonOptions options;
        options.datesAsObjects = true;
        return platform::Json::parse(text.str(), options);
    } catch (const platform::JsonError& e) {
        throw ReplayInputError("the " + _what + " \"" + _path + "\" is no JSON: " + e.what() + " (byte " +
                               std::to_string(e.offset()) + ")");
    }
}

Value BattleReplay::stageTeam(const std::string& _stageId, std::int32_t _diff) {
    NullBattleView view;
    BattleClock clock;
    RecordingHost host;
    FixedDisplayRandom displayRandom;
    BattleScope scope(view, clock, host);
    // Built without the loaded flag that run uses, so the map fields the stage's own enemies. The
    // clock is never run here: the snapshots show the heroes before any fighting.
    auto map = std::make_unique<GameMap>(_stageId, _diff, false);
    if (!map->gameMapData() || map->winnerList.empty())
        throw ReplayInputError("the stage \"" + _stageId + "\" (difficulty " + std::to_string(_diff) +
                               ") is not in the configuration tables");
    Value out = Value::newArray();
    for (const auto& hero : map->team2List)
        if (hero) out.push(hero->toDataObj());
    // Drops what the set-up left on the clock while the map still exists.
    clock.purge();
    return out;
}

Value BattleReplay::placedTeam(const std::string& _stageId, std::int32_t _diff, const Value& _formation,
                              const Value& _helper, int _combatType) {
    NullBattleView view;
    BattleClock clock;
    RecordingHost host;
    FixedDisplayRandom displayRandom;
    BattleScope scope(view, clock, host);
    // A fight of the kind given (a stage's, the arena's, the fragment hunt's); without an assisting
    // player's hero every placed hero is the player's own.
    const bool lent = _helper.isObject() && _combatType == 0;
    // These three globals steer how the map is set up and belong to the caller, so their values
    // are kept here and put back at the end.
    const bool keptNoFriend = GlobalData::s_isNoFriendToPVE;
    const int keptCombatType = GlobalData::s_combatType;
    const Value keptArmy = GlobalData::s_exploration_select_avatar;
    GlobalData::s_isNoFriendToPVE = !lent;
    GlobalData::s_combatType = _combatType;
    // An exploration fight's heroes are those of the exploration's army, as its start gave it.
    if (_combatType == 4) {
        // The army goes through JSON text and back to give the fight a copy of its own, so changes
        // to the selected heroes cannot reach the player's record. Without an army the selection
        // is null.
        const Value& army = GlobalData::s_userData()["exploration"]["army"];
        GlobalData::s_exploration_select_avatar =
            army.isObject() ? platform::Json::parse(platform::Json::stringify(army)) : Value::null();
    }
    // The destructor puts the globals back on a normal return and also when one of the checks
    // below throws. The map is declared later and so is destroyed earlier, while the fight's own
    // settings still hold.
    struct Restore {
        bool noFriend;
        int combatType;
        Value army;
        ~Restore() {
            GlobalData::s_isNoFriendToPVE = noFriend;
            GlobalData::s_combatType = combatType;
            GlobalData::s_exploration_select_avatar = army;
        }
    } restore{keptNoFriend, keptCombatType, keptArmy};
    auto map = std::make_unique<GameMap>(_stageId, _diff, false);
    if (!map->gameMapData() || map->winnerList.empty())
        throw ReplayInputError("the stage \"" + _stageId + "\" (difficulty " + std::to_string(_diff) +
                               ") is not in the configuration tables");
    map->myList = _formation;
    if (lent) {
        // The formation screen's list: the own heroes placed, then the lent one, as it offers them.
        Value list = Value::newArray();
        // Stops one short, because the last place is the lent hero's: with three places, the ids
        // of the first two are listed and the helper follows as the third. Writing the bound as i
        // + 1 also keeps an empty formation from wrapping the unsigned length below zero.
        for (std::size_t i = 0; i + 1 < _formation.length(); ++i)
            list.push(Value::newObject({{"data", Value::newObject({{"id", _formation[i][std::size_t{0}]}})}}));
        list.push(Value::newObject({{"data", _helper}}));
        map->initAvatar(list);
    } else {
        map->initAvatar();
    }
    Value out = Value::newArray();
    for (const auto& hero : map->team1List) {
        if (!hero) continue;
        // A hero without template data means that its id led to nothing in the record, so it is
        // refused by name rather than snapshotted.
        if (!hero->avatarData()) throw ReplayInputError("the player's record has no hero \"" + hero->id + "\"");
        out.push(hero->toDataObj());
    }
    clock.purge();
    return out;
}

ReplayResult BattleReplay::run(const Value& _envelope, const ReplayOptions& _options) {
    if (!_envelope.isObject() || !_envelope["data"].isObject())
        throw ReplayInputError("the reply is no envelope with a \"data\" object");
    if (_options.fpsLevel < 0 || _options.fpsLevel >= NullBattleView::SPEED_LEVELS)
        throw ReplayInputError("the speed level " + std::to_string(_options.fpsLevel) + " is outside 0 to " +
                               std::to_string(NullBattleView::SPEED_LEVELS - 1));
    const Value& data = _envelope["data"];

    ReplayResult result;
    // An explicit stage or difficulty in the options wins over the reply's. The "cid" is passed
    // through the logged-stage mapping, whereas a stage id from the options is used as given.
    const Value& cid = data["cid"];
    if (_options.stageId) result.stageId = *_options.stageId;
    else if (!cid.isNullish()) result.stageId = GameMapTools::loggedStageId(platform::ToString(cid));
    else throw ReplayInputError("the reply names no stage (\"cid\") and none was given");
    result.diff = _options.diff ? *_options.diff : platform::ToInt32(platform::ToNumber(data["diff"]));
    result.sign = data["sign"];

    NullBattleView view = _options.durations == ReplayOptions::Durations::Zero ? NullBattleView()
                                                                               : NullBattleView(clipFrames());
    view.fpsLv = _options.fpsLevel;
    view.stepsShown = _options.showingSteps;
    BattleClock clock;
    RecordingHost host;
    FixedDisplayRandom displayRandom;
    BattleScope scope(view, clock, host);

    // The map is made with the loaded flag, so the teams come from the reply and not from the
    // stage. Missing map data or an empty winnerList is taken as the sign that the tables do not
    // hold the stage.
    auto map = std::make_unique<GameMap>(result.stageId, result.diff, true);
    if (!map->gameMapData() || map->winnerList.empty())
        throw ReplayInputError("the stage \"" + result.stageId + "\" (difficulty " + std::to_string(result.diff) +
                               ") is not in the configuration tables");
    // The reply starts the fight and the clock then carries it to its end. Whether it ended is
    // judged by what is still pending, not by the number of calls, so a fight whose last call
    // lands exactly on the limit still counts as run out.
    map->reSend(_envelope);
    result.calls = clock.runUntilIdle(_options.maxCalls);
    result.finished = clock.pendingCalls() == 0;
    result.battleTime = clock.now();

    result.winner = map->winner;
    result.rounds = map->roundNum;
    result.combatDraws = Random::seedNum;
    // The first stream has a counter of its own; the second has only its state, so its draws are
    // found by stepping from the map's start seed to the present one.
    result.dropDraws = drawsBetween(map->randomSeed, Random::seed2);
    result.heroes.reserve(map->team1List.size() + map->team2List.size());
    // The index is the place in the team's list and keeps its gaps: if entry 1 is null, the heroes
    // reported are 0 and 2.
    for (std::size_t i = 0; i < map->team1List.size(); ++i)
        if (map->team1List[i]) result.heroes.push_back(heroState(*map->team1List[i], 1, static_cast<std::int32_t>(i)));
    for (std::size_t i = 0; i < map->team2List.size(); ++i)
        if (map->team2List[i]) result.heroes.push_back(heroState(*map->team2List[i], 2, static_cast<std::int32_t>(i)));
    result.errorLogParts = map->errorLog();
    result.errorLogSent = host.errorLogSent;

    // A fight that never reached its end (cut by the call limit) has no result check.
    result.finished = result.finished && !map->isFight && map->winner != 0;
    const auto verdict = FightCheck::worse(map->orginCheck.verdict(), map->resultCheck.verdict());
    for (const FightCheck* check : {&map->orginCheck, &map->resultCheck}) {
        for (const auto& line : check->differenceLines()) result.differences.push_back(line);
        for (const auto& what : check->missingData()) result.missing.push_back(what);
    }
    result.verdict = FightCheck::name(verdict);
    // Match plus an unfinished fight becomes unverified, since the end state was never really
    // compared. A mismatch stays a mismatch: a difference already found is not undone by cutting
    // the fight short.
    if (!result.finished) {
        result.missing.push_back("the fight did not end");
        if (verdict == FightCheck::Verdict::Match) result.verdict = FightCheck::name(FightCheck::Verdict::Unverified);
    }

    StateHash game;
    hashGameState(*map, result, game);
    result.gameStateHash = game.hex();
    // Offsets get a separate hash, so a change that only moves heroes on the screen shows up here
    // and leaves the game state's hash alone.
    StateHash display;
    for (const auto& hero : result.heroes) display.addDouble(hero.offset);
    result.displayStateHash = display.hex();
    return result;
}

// The texts have to agree with the names FightCheck gives its verdicts. Anything else, an empty
// verdict included, counts as unverified and never as a pass.
int ReplayResult::exitCode() const {
    if (verdict == "match") return 0;
    if (verdict == "mismatch") return 1;
    return 2;
}

std::string ReplayResult::toJson() const {
    Value diffs = Value::newArray();
    for (const auto& d : differences) diffs.push(d);
    Value gaps = Value::newArray();
    for (const auto& m : missing) gaps.push(m);
    Value teamA = Value::newArray();
    Value teamB = Value::newArray();
    for (const auto& h : heroes) (h.team == 1 ? teamA : teamB).push(heroJson(h));
    // An undefined sign is written as null so that the key stays in the report. The call count is
    // turned into a double, which is exact far beyond the default call limit.
    const Value out = Value::newObject({
        {"verdict", verdict},
        {"differences", diffs},
        {"unverified", gaps},
        {"stage", stageId},
        {"diff", diff},
        {"winner", winner},
        {"sign", sign.isUndefined() ? Value::null() : sign},
        {"rounds", rounds},
        {"draws", Value::newObject({{"combat", combatDraws}, {"drop", dropDraws}})},
        {"hashes", Value::newObject({{"game_state", gameStateHash}, {"display_state", displayStateHash}})},
        {"final_state", Value::newObject({{"team_a", teamA}, {"team_b", teamB}})},
        {"error_log", errorLog()},
        {"error_log_sent", errorLogSent},
        {"finished", finished},
        {"battle_time", battleTime},
        {"calls", static_cast<double>(calls)},
    });
    return platform::Json::stringify(out, platform::JsonOptions{false, 2}) + "\n";
}

}  // namespace zav::tools
