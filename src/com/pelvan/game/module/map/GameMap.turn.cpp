// GameMap: the turn loop. Rounds of alternating single actions, the end of an action, the move of a
// decided lane's winners to a lane still fought, and the lane closing.
#include <cmath>
#include <limits>
#include <memory>

#include "com/pelvan/game/command/avatar/AvatarData.h"
#include "com/pelvan/game/command/map/GameMapData.h"
#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/module/avatar/Avatar.h"
#include "com/pelvan/game/module/map/BattleClock.h"
#include "com/pelvan/game/module/map/BattleView.h"
#include "com/pelvan/game/module/map/GameMap.h"
#include "com/pelvan/game/module/map/Position.h"
#include "com/pelvan/utils/NumberRules.h"
#include "platform/Value.h"
#include "platform/utils/Trace.h"

namespace com::pelvan::game::module::map {

using global::GlobalData;
using NR = com::pelvan::utils::NumberRules;

namespace {

// The round (as the player counts it) from which sudden death deals its damage.
double suddenDeathRound() { return GlobalData::s_mConfig_simple["battle"][5].toNumber(); }

// One team's walk from its index: the first hero that acts. Answers whether one acted and leaves
// the index one past the hero that acted, or one past where the walk stopped.
bool walk(GameMap::AvatarList& _list, std::int32_t& _index) {
    std::int32_t i = _index;
    const auto n = static_cast<std::int32_t>(_list.size());
    for (; i < n; ++i) {
        // A copy: the action may change the list.
        const auto hero = _list[static_cast<std::size_t>(i)];
        if (hero && hero->checkAction(hero)) {
            _index = i + 1;
            return true;
        }
    }
    _index = i + 1;
    return false;
}

// GameMap::after for a call known here: the closure goes to the clock as it is, without a
// std::function around it.
template <class F>
void afterOn(GameMap* _map, double _delay, F&& _call) {
    GameMap::clock().delayCall(engine::utils::Callback([_map, call = std::forward<F>(_call)] {
                                   if (GameMap::currentMap == _map) call();
                               }),
                               _delay);
}

// The map whose nextAction runs, and the stage rule it read (see stageRule).
const GameMap* turnMap = nullptr;
double turnRule = 0;

// The stage rule as the stage gives it now.
double ruleOf(const GameMap& _map) {
    const auto stage = _map.gameMapData();
    return stage ? stage->win[0].toNumber() : std::numeric_limits<double>::quiet_NaN();
}

}  // namespace

double GameMap::stageRule() const { return turnMap == this ? turnRule : ruleOf(*this); }

GameMap::AvatarList& GameMap::getTeamList(std::int32_t _team) { return _team == 1 ? team1List : team2List; }

void GameMap::nextAction() {
    // The rule is read once for the turn; a turn within this one (none is expected) keeps its own.
    struct TurnRule {
        const GameMap* map;
        double rule;
        ~TurnRule() {
            turnMap = map;
            turnRule = rule;
        }
    } outer{turnMap, turnRule};
    turnRule = ruleOf(*this);
    turnMap = this;
    const std::int32_t rule = NR::toInt32(turnRule);
    // Round ends passed in this call: a second one means a whole round in which nobody acted.
    std::int32_t roundEnds = 0;
    for (;;) {
        if (winner != 0) return;
        if (team1Num >= static_cast<std::int32_t>(team1List.size()) &&
            team2Num >= static_cast<std::int32_t>(team2List.size())) {
            if (++roundEnds >= 2 && rule == -3) {
                // Nobody can act any more and nothing can change: the stalemate goes to team 2.
                platform::utils::trace("battle: a whole round passed with no action; the fight ends");
                if (checkWin() == 0) winner = 2;
                endFight(false, false);
                return;
            }
            roundNum += 1;
            team1Num = 0;
            team2Num = 0;
            roundTeam = firstTeam;
            if (rule == -3) {
                if (roundNum == suddenDeathRound() - 1) {
                    view().refreshRound(roundNum + 1);
                    view().addDeadMode();
                    for (std::int32_t lane = 0; lane < lineCount(); ++lane) view().changeBg(lane, "m006", 2.0);
                    after(5.0, [this] { nextAction(); });
                    return;
                }
            } else if (roundNum >= ROUND_MAX) {
                winner = 2;
                endFight(false, false);
                return;
            }
            view().refreshRound(roundNum + 1);
        }
        bool acted = false;
        if (roundTeam == 1) {
            acted = walk(team1List, team1Num);
            roundTeam = 2;
        } else if (roundTeam == 2) {
            acted = walk(team2List, team2Num);
            roundTeam = 1;
        } else {
            // No team is on turn (the fight started without a first team): nobody will ever act.
            platform::utils::trace("battle: no team is on turn; the fight ends");
            if (checkWin() == 0) winner = 2;
            endFight(false, false);
            return;
        }
        if (acted) return;
    }
}

void GameMap::endAction() {
    actionDelay = 0.4;
    // Held as the current hero until its reset below.
    Avatar* const acting = currentAvatar.get();
    if (acting) {
        acting->hideRange();
        if (view().isFastest()) acting->refreshPos(-1, -1, -1);
    }
    if (winner != 0) {
        endFight(false, false);
        return;
    }
    if (acting) {
        autoPos(acting->line, true, currentAvatar);
        currentAvatar.reset();
    }
    std::int32_t rc = -1;
    for (std::size_t i = 0; i < relineList.size(); ++i) {
        const std::int32_t entry = relineList[i];
        if (entry == 0) continue;
        if (!isEnd(-1)) rc = relineAvatar(entry, static_cast<std::int32_t>(i));
        relineList[i] = 0;
    }
    if (rc >= 0) {
        actionDelay += 2.8;
        after(actionDelay, [this, rc] { autoPos(rc, true, nullptr); });
        after(actionDelay - 2.0999999999999996, [this] {
            shareOpenLanes();
            view().closeLine();
        });
        actionDelay += 1.0;
    }
    // The sorting and the next action are due at the same time, one right after the other (no call
    // can come between them): one call runs both.
    afterOn(this, actionDelay, [this] {
        autoSort();
        nextAction();
    });
}

std::int32_t GameMap::relineAvatar(std::int32_t _team, std::int32_t _line) {
    const std::int32_t target = getNaerestFightLine(_line);
    const AvatarList list = getLineAliveList(_team, _line, false);
    AvatarList movers;
    for (const auto& a : list) {
        if (isStanding(*a)) a->removeAllBuff();
        else movers.push_back(a);
    }
    if (movers.empty()) return -1;
    actionDelay += 0.5;
    const double n = static_cast<double>(movers.size());
    for (std::size_t c = 0; c < movers.size(); ++c) {
        const std::int32_t offset =
            NR::toInt32(Position::lineOffset * ((static_cast<double>(c) - (n - 1) / 2) / (n + 1)));
        movers[c]->reline(target, Avatar::NO_POS, offset, 2.0, static_cast<double>(c) * 0.1);
    }
    return target;
}

void GameMap::shareOpenLanes() {
    std::int32_t open = 0;
    for (const std::int32_t w : winnerList)
        if (w == 0) ++open;
    // No lane left: 3600 / 0 is infinite, which gives 0.
    Position::lineOffset = NR::toInt32(std::floor(3600.0 / open + 0.5));
    Position::sideOffset = NR::toInt32(std::floor(Position::lineOffset * 0.25 + 0.5));
}

}  // namespace com::pelvan::game::module::map
