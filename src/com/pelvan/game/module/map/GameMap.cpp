/*
 * Builds a battle from a stage definition, keeps its lanes and winner, and takes it down again. A
 * constructor picks the stage and hands over to initMap, which makes this map currentMap, sizes
 * the per-lane lists and places the heroes. During the fight a lane lost in checkLineLose goes
 * through signLineWin to checkWin, which applies the stage's win rule. currentMap, the view and
 * the clock are shared between maps, so the destructor and clear test currentMap before they purge
 * waiting steps.
 */
#include "com/pelvan/game/module/map/GameMap.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <utility>

#include "com/pelvan/game/command/avatar/AvatarData.h"
#include "com/pelvan/game/command/map/GameMapData.h"
#include "com/pelvan/game/command/map/GameMapManager.h"
#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/global/GlobalLanguageStr.h"
#include "com/pelvan/game/module/avatar/Avatar.h"
#include "com/pelvan/game/module/map/BattleClock.h"
#include "com/pelvan/game/module/map/BattleHost.h"
#include "com/pelvan/game/module/map/BattleView.h"
#include "com/pelvan/game/module/map/NullBattleView.h"
#include "com/pelvan/game/module/map/Position.h"
#include "platform/utils/Random.h"
#include "platform/utils/Trace.h"

namespace com::pelvan::game::module::map {

using command::map::GameMapData;
using command::map::GameMapManager;
using global::GlobalData;
using global::GlobalLanguageStr;

namespace {

// Not owned: whoever installs a view has to keep it alive until another one, or null, is set.
BattleView* installedView = nullptr;

}  // namespace

void GameMap::setView(BattleView* view) noexcept { installedView = view; }

BattleView& GameMap::view() noexcept {
    if (installedView) return *installedView;
    static NullBattleView none;
    return none;
}

GameMap::GameMap(const std::string& _dataId, std::int32_t _diff, bool _isLoad) : re(platform::Value::undefined()) {
    isLoad = _isLoad;
    // Kept before the lookup, so that hasBattleStage can still name the stage asked for when none
    // is found.
    lastCid = _dataId;
    const auto manager = GameMapManager::getOnlyExample();
    std::shared_ptr<GameMapData> stage;
    if (_dataId == FRAGMENT_ID) {
        stage = manager->getFragmentData(_diff);
        GlobalData::s_combatType = 2;
    } else if (_dataId == PVP_ID || _dataId.empty()) {
        // An empty id is treated like PVP_ID, not as a missing stage.
        stage = manager->getPVPData(_diff);
        GlobalData::s_combatType = 1;
    } else if (_dataId == EXTREME_ID) {
        stage = manager->getExtremeData(_diff);
        GlobalData::s_combatType = 3;
    } else if (_dataId == EXPLORATION_ID) {
        stage = manager->getExplorationData(_diff);
        GlobalData::s_combatType = 4;
    } else if (_dataId == RANDOM_ID) {
        stage = manager->getRandomData(_diff);
        if (stage) m_data = stage;
        initMap(false);
        randomSeed = static_cast<std::int32_t>(platform::utils::randomNumber() * 10000);
        firstTeam = 1;
        // initMap returns before it sets currentMap when the stage cannot hold a battle, so this
        // test keeps readyFight from running on a map that was not built.
        if (currentMap == this) readyFight();
        return;
    } else {
        // Combat type 0 is the PVE kind that getName, formationTeam and errorLog test for; only
        // this branch stores the difficulty in diff and lastDiff.
        GlobalData::s_combatType = 0;
        stage = manager->getData(_dataId);
        diff = _diff;
        lastDiff = _diff;
    }
    if (stage) m_data = stage;
    initMap(false);
}

GameMap::GameMap(std::shared_ptr<GameMapData> _stage, std::int32_t _diff) : re(platform::Value::undefined()) {
    // Takes a ready definition, so there is no lookup by id, and s_combatType and lastCid stay as
    // the previous battle left them.
    diff = _diff;
    if (_stage) m_data = std::move(_stage);
    initMap(false);
}

GameMap::~GameMap() {
    // A newer map may have become currentMap already; purging then would drop the steps of that
    // running battle.
    if (currentMap != this) return;
    // The steps still waiting on the battle clock belong to this battle.
    clock().purge();
    currentMap = nullptr;
}

std::shared_ptr<GameMapData> GameMap::gameMapData() const {
    // The rules ask for the stage many times a turn: the cast of the definition asked for last is
    // kept, known by its address and its owner (which a definition made later never shares, as the
    // kept weak reference holds the owner's record).
    static std::weak_ptr<command::BaseData> castOwner;
    static const command::BaseData* castFrom = nullptr;
    static GameMapData* castTo = nullptr;
    if (!m_data) return nullptr;
    // When neither owner comes before the other, both share one control block. The address alone
    // is not enough, since a new definition can be allocated where a freed one was. The kept cast
    // is common to all maps, so switching between maps casts again.
    if (m_data.get() != castFrom || castOwner.owner_before(m_data) || m_data.owner_before(castOwner)) {
        castOwner = m_data;
        castFrom = m_data.get();
        castTo = dynamic_cast<GameMapData*>(m_data.get());
    }
    // The definition is there but is no GameMapData; callers see the same null as for no stage at
    // all.
    if (!castTo) return nullptr;
    // The aliasing constructor shares ownership with m_data, so the definition stays alive as long
    // as the returned pointer, without another cast.
    return std::shared_ptr<GameMapData>(m_data, castTo);
}

std::int32_t GameMap::lineCount() const {
    const auto stage = gameMapData();
    // No stage or a negative lane count gives 0, so loops over the lanes simply do not run.
    return stage ? std::max<std::int32_t>(stage->line, 0) : 0;
}

// ---- Set-up ---------------------------------------------------------------------------------------

bool GameMap::hasBattleStage() const {
    const auto stage = gameMapData();
    if (stage && stage->line >= 1 && stage->team1List.isArray() && stage->team2List.isArray() && stage->win.isArray())
        return true;
    platform::utils::trace("battle set-up: the stage \"" + (stage ? stage->id : lastCid) +
                           "\" is missing or lacks its lanes, teams or win rule; no battle built");
    return false;
}

void GameMap::initMap(bool _isReplay, const platform::Value& _list) {
    // Returns before any state changes, so after a failed set-up currentMap and the lane lists are
    // what they were.
    if (!hasBattleStage()) return;
    const auto stage = gameMapData();
    // A replay keeps the player's formation and offsets, because the same battle is shown again.
    if (!_isReplay) {
        myList = platform::Value::newArray();
        team1Offset.clear();
    }
    currentMap = this;
    isFight = false;
    actionDelay = 0;
    const std::int32_t lanes = stage->line;
    // Both lists hold one entry per lane, with 0 for undecided and 1 or 2 for the team that took
    // it. Their size also serves as the lane count in the methods below.
    relineList.assign(static_cast<std::size_t>(lanes), 0);
    winnerList.assign(static_cast<std::size_t>(lanes), 0);
    Position::setLaneCount(lanes);
    winner = 0;
    // The scene is built once per map; clear and replay reset isInit to have it built again.
    if (!isInit) {
        view().show(lanes);
        view().initBg();
        initUi();
        isInit = true;
    }
    // With a loaded battle the heroes come from the reply instead (replay calls initByOrgin after
    // this), so the stage's own are not placed.
    if (isLoad && re.toBoolean()) return;
    initAvatar(_list);
    for (std::int32_t lane = 0; lane < lanes; ++lane) autoPos(lane, true);
}

std::string GameMap::getName() const {
    const auto stage = gameMapData();
    std::string name = stage ? stage->name : std::string();
    if (GlobalData::s_combatType != 0) {
        const platform::Value& users = re["data"]["users"];
        // Outside PVE the two users' names make up the title, but only when a reply with users has
        // arrived; otherwise the stage's name stands alone.
        if (re.toBoolean() && users.isObject())
            return GlobalLanguageStr::getLanguageStr(32001, users["user_a"][2], users["user_b"][2]);
        return name;
    }
    if (diff == 0) {
        if (randomAvatar) name += GlobalLanguageStr::getLanguageStr(20413);
    } else if (diff == 1) {
        name += GlobalLanguageStr::getLanguageStr(randomAvatar ? 20414 : 20411);
    }
    return name;
}

std::string GameMap::getBossResId() const {
    // The first leader in team 2 counts as the boss; without one it is the first hero, and an
    // empty team gives an empty id.
    for (const auto& a : team2List)
        if (a && a->isLeader) return a->resId();
    return !team2List.empty() && team2List.front() ? team2List.front()->resId() : std::string();
}

void GameMap::clearAvatarList(bool _isRes) {
    // With _isRes only the figures go (the automatic formation places the same heroes again); else
    // the heroes release their skills and buffs too.
    for (AvatarList* list : {&team1List, &team2List}) {
        if (!_isRes)
            for (const auto& a : *list)
                if (a) a->clearData();
        list->clear();
    }
}

std::int32_t GameMap::getConfigLineNum(std::int32_t _line) const {
    const auto stage = gameMapData();
    if (!stage) return 0;
    std::int32_t n = 0;
    const platform::Value& rows = stage->team1List;
    for (std::size_t i = 0; i < rows.length(); ++i) {
        const platform::Value& cell = rows[i][3];
        // An empty lane cell is skipped before the conversion to a number, so that it cannot be
        // counted for some lane.
        if (!cell.isNullish() && cell.toNumber() == _line) ++n;
    }
    return n;
}

void GameMap::release(Avatar& _avatar) {
    // The hero drops its own data first, while the view still has its figure, and the figure is
    // released afterwards.
    _avatar.clearData();
    view().releaseHero(_avatar);
}

void GameMap::clear(bool _resetMusic) {
    // The scene goes, and with it every step still waiting on the battle clock.
    if (currentMap == this || !currentMap) {
        clock().purge();
        view().clear();
    }
    view().clearAvatar();
    // Every hero dropped here lets go of its skills, buffs, card and figure.
    for (const AvatarList* list : {&team1List, &team2List, &teamMyList})
        for (const auto& a : *list)
            if (a) release(*a);
    for (const auto& a : {friendAvatar, randomAvatar})
        if (a) release(*a);
    if (_resetMusic) host().playMainMusic();
    isFight = false;
    isInit = false;
    myList = platform::Value::newArray();
    team1Offset.clear();
    teamMyList.clear();
    friendAvatar.reset();
    randomAvatar.reset();
    clearAvatarList(false);
    alive1List.clear();
    alive2List.clear();
    // The reply is saved before it is set to null, and only when there is one, so a second clear
    // does not wipe the saved reply.
    if (re.toBoolean()) lastRe = re;
    re = platform::Value::null();
    actionDelay = 0;
    if (currentMap == this) currentMap = nullptr;
    currentAvatar.reset();
}

// ---- Lanes and end tests --------------------------------------------------------------------------

void GameMap::startAction(const AvatarPtr& _avatar) { currentAvatar = _avatar; }

// Returns the live list itself, so changes made by the caller count; getLineAliveList returns a
// separate copy. Any team other than 1 is read as team 2.
GameMap::AvatarList& GameMap::getAliveList(std::int32_t _team) { return _team == 1 ? alive1List : alive2List; }

GameMap::AvatarList GameMap::getLineAliveList(std::int32_t _team, std::int32_t _line, bool _banStand) const {
    const AvatarList& all = _team == 1 ? alive1List : alive2List;
    AvatarList out;
    for (const auto& a : all) {
        if (!a) continue;
        // A negative _line takes the heroes of every lane.
        if (_line >= 0 && a->line != _line) continue;
        if (_banStand && isStanding(*a)) continue;
        // The alive lists can still hold a hero whose hp has run out, so hp is tested here as
        // well.
        if (a->hp < 1) continue;
        out.push_back(a);
    }
    return out;
}

std::int32_t GameMap::getForwardPos(std::int32_t _team, std::int32_t _line) const {
    const AvatarList& all = _team == 1 ? alive1List : alive2List;
    if (_team == 1) {
        // Team 1 advances towards lower positions, so its front is the smallest one; team 2
        // mirrors this with the largest. The result lies MIN_SPACE_POS beyond the front hero, and
        // an empty lane counts as a front at the team's own end, LINE_POS or 0.
        std::int32_t front = Position::LINE_POS;
        for (const auto& a : all)
            if (a && a->line == _line && a->hp >= 1) front = std::min(front, a->pos);
        return std::min(front - Position::MIN_SPACE_POS, Position::LINE_POS);
    }
    std::int32_t front = 0;
    for (const auto& a : all)
        if (a && a->line == _line && a->hp >= 1) front = std::max(front, a->pos);
    return std::max(front + Position::MIN_SPACE_POS, 0);
}

std::int32_t GameMap::getFinalPos(std::int32_t _team, std::int32_t _line, std::int32_t _pos) const {
    // The foe's forward position is the limit for a move. With team 2's front hero at 4, a team 1
    // hero asking for 2 stops at 4 + MIN_SPACE_POS, and the outer clamp keeps the result within
    // the lane.
    const std::int32_t front = getForwardPos(3 - _team, _line);
    if (_team == 1) return std::min(Position::LINE_POS, std::max(front, _pos));
    return std::max(0, std::min(front, _pos));
}

std::int32_t GameMap::getShowLine(std::int32_t _line) const {
    const std::int32_t upTo = std::min<std::int32_t>(_line, static_cast<std::int32_t>(winnerList.size()));
    std::int32_t decided = 0;
    for (std::int32_t k = 0; k < upTo; ++k)
        if (winnerList[static_cast<std::size_t>(k)] != 0) ++decided;
    // Decided lanes before this one are left out of the count: with winnerList {1, 0, 0}, lane 2
    // is shown as 1.
    return _line - decided;
}

bool GameMap::checkLineLose(std::int32_t _team, std::int32_t _line) {
    if (!getLineAliveList(_team, _line, false).empty()) return false;
    // 3 - _team names the other side, turning 1 into 2 and 2 into 1.
    signLineWin(3 - _team, _line);
    if (_line >= 0 && static_cast<std::size_t>(_line) < relineList.size())
        relineList[static_cast<std::size_t>(_line)] = 3 - _team;
    return true;
}

bool GameMap::checkEnd() {
    if (winner != 0) return true;
    // One hero of either team with hp left who is not standing keeps the fight open. When there is
    // none, team 2 gets the win, whatever the stage's rule says.
    for (const AvatarList* list : {&team1List, &team2List})
        for (const auto& a : *list)
            if (a && a->hp > 0 && !isStanding(*a)) return false;
    winner = 2;
    return true;
}

std::int32_t GameMap::getNaerestFightLine(std::int32_t _line) const {
    std::int32_t best = NO_LINE;
    const std::int32_t lanes = static_cast<std::int32_t>(winnerList.size());
    for (std::int32_t i = 0; i < lanes; ++i) {
        if (i == _line || winnerList[static_cast<std::size_t>(i)] != 0) continue;
        // Widened to 64 bits because best starts as NO_LINE, and the difference from it might not
        // fit in 32.
        const std::int64_t distance = std::llabs(static_cast<std::int64_t>(_line) - i);
        // No lane can be nearer than a neighbour, so the search stops here. Lanes are tried
        // upwards and ties keep the earlier one: from lane 2, with both neighbours decided, lane 0
        // is preferred to lane 4.
        if (distance == 1) return i;
        if (distance < std::llabs(static_cast<std::int64_t>(_line) - best)) best = i;
    }
    return best;
}

void GameMap::signLineWin(std::int32_t _team, std::int32_t _line) {
    if (_line < 0 || static_cast<std::size_t>(_line) >= winnerList.size()) return;
    auto& cell = winnerList[static_cast<std::size_t>(_line)];
    // The first result of a lane is final; a later call changes nothing and does not run checkWin
    // again.
    if (cell != 0) return;
    cell = _team;
    checkWin();
}

std::int32_t GameMap::checkWin() {
    // Once set, the winner stays, so calling this repeatedly is harmless.
    if (winner != 0) return winner;
    const auto stage = gameMapData();
    const std::int32_t lanes = static_cast<std::int32_t>(winnerList.size());
    const platform::Value win = stage ? stage->win : platform::Value::null();
    const std::int32_t rule = win[0].toInt32();
    if (rule == -1) {
        std::int32_t won1 = 0;
        std::int32_t won2 = 0;
        for (const std::int32_t w : winnerList) {
            if (w == 1) ++won1;
            else if (w == 2) ++won2;
        }
        // Team 1 needs two lanes, or the one lane there is. Team 2 wins as soon as too few are
        // left for that: with 5 lanes c is 2, and at 4 lanes for team 2 only one remains.
        const std::int32_t c = std::min(lanes, 2);
        if (won1 >= c) winner = 1;
        else if (won2 > lanes - c) winner = 2;
    } else if (rule == -2 || rule == -3) {
        // These rules look at survivors instead of lanes. Team 1 is tested first, so if nobody is
        // left on either side team 2 wins.
        if (!getLineAliveList(1).empty()) {
            if (getLineAliveList(2).empty()) winner = 1;
        } else {
            winner = 2;
        }
    } else {
        std::int32_t count = 0;
        const std::size_t n = win.length();
        for (std::size_t i = 0; i < n; ++i) {
            // Here the win rule is a list of lane numbers that team 1 must take; losing one of
            // them decides for team 2. With {0, 2} on three lanes, lane 1 does not matter and team
            // 1 wins at a count of 2.
            const std::int32_t o = win[i].toInt32();
            const std::int32_t w = o >= 0 && o < lanes ? winnerList[static_cast<std::size_t>(o)] : 0;
            if (w == 1) {
                ++count;
            } else if (w == 2) {
                winner = 2;
                break;
            }
        }
        if (count >= std::min<std::int64_t>(lanes, static_cast<std::int64_t>(n))) winner = 1;
    }
    // Running out of rounds counts against team 1. Rule -3 has no such limit, and a win found
    // above takes precedence.
    if (rule != -3 && winner == 0 && roundNum >= ROUND_MAX) winner = 2;
    return winner;
}

void GameMap::resetForTests() {
    ROUND_MAX = 30;
    damageNum = 0;
    currentMap = nullptr;
    currentAvatar.reset();
    actionDelay = 0;
    lastRe = platform::Value::undefined();
    lastCid.clear();
    lastDiff = -1;
    isLoad = false;
    isLoadFile = false;
    installedView = nullptr;
    setHost(nullptr);
    setClock(nullptr);
    // Comes after setClock(nullptr), so the purge reaches the built-in clock and not one that a
    // test had installed.
    clock().purge();
}

}  // namespace com::pelvan::game::module::map
