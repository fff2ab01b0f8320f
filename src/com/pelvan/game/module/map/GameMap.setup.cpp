// GameMap: building both teams for a battle, the speed cap and the music.

#include <cstddef>
#include <memory>
#include <string>

#include "com/pelvan/game/command/map/GameMapData.h"
#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/global/GlobalFunction.h"
#include "com/pelvan/game/module/avatar/Avatar.h"
#include "com/pelvan/game/module/map/BattleHost.h"
#include "com/pelvan/game/module/map/BattleView.h"
#include "com/pelvan/game/module/map/GameMap.h"
#include "com/pelvan/game/module/map/GameMapTools.h"
#include "com/pelvan/game/module/map/Position.h"
#include "platform/utils/Trace.h"

namespace com::pelvan::game::module::map {

using global::GlobalData;
using global::GlobalFunction;
using platform::Value;

namespace {

// Builds both teams of a battle from the formation and the stage rows, and sets the speed cap and
// the music from the mode and the stage. initAvatar fills the team and alive lists in a fixed
// order: offered heroes, placed formation, the stage's own heroes of team 1, enemies. Each hero
// that takes a lane goes through enterBattle, gets an offset, and is then placed and handed to the
// view. Services outside the map are reached through host(), which reads the pointer kept here.
BattleHost* installedHost = nullptr;

// A formation item's or stage row's hero id as text.
std::string idText(const Value& v) { return v.toString(); }

}  // namespace

// Keeps the bare pointer without owning it: the host must outlive its use here, or be taken out
// with a null pointer.
void GameMap::setHost(BattleHost* host) noexcept { installedHost = host; }

// Without an installed host this answers one shared default BattleHost, so callers can use the
// reference without a null test.
BattleHost& GameMap::host() noexcept {
    if (installedHost) return *installedHost;
    static BattleHost none;
    return none;
}

void GameMap::enterBattle(Avatar& _avatar, std::int32_t _team, std::int32_t _line, double _share, bool _isLeader) {
    _avatar.goFight(_team, _line, _share, _isLeader);
}

void GameMap::placeFigure(Avatar& _avatar) { _avatar.refreshPos(-1, -1, -1); }

double GameMap::shareOf(const Avatar& _avatar) { return _avatar.posPer(); }

// Picks the highest speed the player may choose. Fights outside a stage, the error-log mode, a VIP
// level whose row grants it and a stage already passed at this difficulty open all levels;
// otherwise the cap is 1 or 2.
void GameMap::initUi() {
    const std::int32_t all = BattleView::SPEED_LEVELS - 1;
    const std::int32_t vip = GlobalFunction::getVipLv();
    const Value& speed = GlobalData::s_mConfig_vip[std::to_string(vip)]["battle_speed"];
    // Level 0 is ruled out separately, so a battle_speed of 1 in its row would not count.
    const bool vipSpeed = vip != 0 && platform::LooseEquals(speed, Value(1));
    const auto stage = gameMapData();
    if (GlobalData::s_combatType != 0 || isGetErrlog) {
        view().initUi(all, false);
    } else if (vipSpeed || (stage && host().checkPassCombat(stage->id, diff) == 1)) {
        view().initUi(all, false);
    } else {
        std::int32_t cap = 1;
        if (!GlobalData::s_currentGuide.empty()) {
            cap = 2;
        } else {
            const Value& lv = GlobalData::s_userData()["lv"];
            const Value& startLv = GlobalData::s_mConfig_simple["start_lv"][4];
            // With a start level of 30, a player at 29 keeps cap 1 and one at 30 gets 2. If either
            // value is missing the cap stays 1.
            if (!lv.isNullish() && !startLv.isNullish() && !(lv.toNumber() < startLv.toNumber())) cap = 2;
        }
        view().initUi(cap, true);
    }
}

// Both early returns come before anything is cleared, so the teams of an earlier set-up stay as
// they were. Past them the team and alive lists are rebuilt from nothing, and a second call does
// not double the heroes.
void GameMap::initAvatar(const Value& _list) {
    if (isGetErrlog) return;
    if (!hasBattleStage()) return;
    const auto D = gameMapData();
    const bool hasList = _list.isArray();
    const bool isStage = GlobalData::s_combatType == 0;

    // Only a new list replaces the offered heroes. Without one, friendAvatar from an earlier call
    // is kept, and the placed formation below still finds the friend.
    if (hasList) {
        teamMyList.clear();
        friendAvatar.reset();
    }
    team1List.clear();
    team2List.clear();
    alive1List.clear();
    alive2List.clear();
    view().clearAvatar();

    // The heroes the formation screen offers; the last one is the friend's unless nobody assists.
    const std::size_t listLength = hasList ? _list.length() : 0;
    if (hasList) {
        const std::size_t N = listLength;
        // The index from which an entry is the friend's. With six entries F is 5, the last one;
        // with no friend F is 6, which i never reaches. For an empty list N - 1 wraps round, but
        // the loop then does not run.
        const std::size_t F = GlobalData::s_isNoFriendToPVE ? N : N - 1;
        for (std::size_t i = 0; i < N; ++i) {
            const Value& R = _list[i]["data"];
            const std::string id = idText(R["id"]);
            const bool last = i == N - 1;
            if (getSameAvatar(id, last)) {
                platform::utils::trace("battle set-up: the formation offers the hero \"" + id +
                                       "\" twice; the second makes no hero");
                continue;
            }
            AvatarPtr hero;
            // Outside a stage the hero is built with the row's own data. In a stage only the
            // friend is, being another player's hero; the player's own heroes are built from the
            // id alone.
            if (!isStage) {
                hero = std::make_shared<Avatar>(id, R);
                hero->indexID_s = R["indexID_s"].toInt32();
                teamMyList.push_back(hero);
            } else if (i >= F) {
                hero = std::make_shared<Avatar>(id, R);
                hero->isOthers = true;
                hero->indexID_s = R["indexID_s"].toInt32();
                friendAvatar = hero;
            } else {
                hero = std::make_shared<Avatar>(id);
                hero->indexID_s = R["indexID_s"].toInt32();
                teamMyList.push_back(hero);
            }
            // Counts list positions, not heroes made: if entry 1 is a duplicate, the heroes around
            // it get 0 and 2.
            hero->actionNum = static_cast<std::int32_t>(i);
            team1List.push_back(hero);
            alive1List.push_back(hero);
        }
    }

    // The placed formation.
    const std::size_t N = myList.isArray() ? myList.length() : 0;
    const std::size_t F = GlobalData::s_isNoFriendToPVE ? N : N - 1;
    for (std::size_t i = 0; i < N; ++i) {
        const Value& E = myList[i];
        if (!E.isArray()) continue;
        const std::int32_t lane = E[1].toInt32();
        const double share = E[2].toNumber();
        AvatarPtr hero;
        bool leader = false;
        // The friend's entry takes the hero offered above, whatever id the entry carries. It is
        // not made anew, because its data came with the list.
        if (isStage && i == F) {
            hero = friendAvatar;
            if (!hero) {
                platform::utils::trace("battle set-up: the formation names an assisting hero, but none is offered");
                continue;
            }
        } else {
            hero = getSameAvatar(idText(E[0]), false);
            if (!hero) hero = std::make_shared<Avatar>(idText(E[0]));
        }
        if (!isStage) {
            // In combat type 4 every placed hero is a leader and setEquips is not called. In the
            // other modes outside a stage only the first entry leads.
            if (GlobalData::s_combatType == 4) {
                leader = true;
            } else {
                hero->setEquips();
                leader = i == 0;
            }
        } else {
            if (i < F) {
                hero->setEquips();
                hero->setDestinyAndDN("", Value::null(), Value::null(), Value::null(), Value::null(), false);
            }
            // A stage fight can have several leaders: the first entry, a friend whose isF is 1,
            // and a hero already marked as one.
            leader = i == 0 || (hero == friendAvatar && hero->mData.toBoolean() && platform::LooseEquals(hero->mData["isF"], Value(1))) ||
                     hero->isLeader;
        }
        enterBattle(*hero, 1, lane, share, leader);
        // An index the offsets do not reach has no offset yet: the lane's middle.
        hero->offset = i < team1Offset.size() ? team1Offset[i] : 0.0;
        // With a list the offered hero is on the team already; a placed hero it did not offer joins.
        bool inTeam = false;
        for (const auto& a : team1List)
            if (a == hero) inTeam = true;
        // Without a list team1List starts empty, so this is where the placed heroes get in. Adding
        // an offered hero again would give it two turns a round, since the turn loop walks this
        // list.
        if (!inTeam) {
            team1List.push_back(hero);
            alive1List.push_back(hero);
        }
        placeFigure(*hero);
        view().addAvatar(*hero, 0);
    }

    // The stage's own heroes of team 1.
    const Value& rows1 = D->team1List;
    const std::size_t C1 = rows1.length();
    for (std::size_t j = 0; j < C1; ++j) {
        const Value& row = rows1[j];
        if (!row.isArray()) continue;
        auto hero = std::make_shared<Avatar>(idText(row[0]), row);
        // Numbers go on after the offered heroes: with a list of six, row 1 gets 7. Without a list
        // the current team size is used, which grows with each row added.
        hero->actionNum = static_cast<std::int32_t>(hasList ? j + listLength : team1List.size());
        enterBattle(*hero, 1, row[3].toInt32(), row[4].toNumber(), row[5].toBoolean());
        D->initAvatarNew4attrs(*hero);
        GameMapTools::initAvatarDiff(*hero, diff);
        const auto index = static_cast<std::size_t>(hero->actionNum);
        if (team1Offset.size() <= index) team1Offset.resize(index + 1, 0.0);
        // An offset of 0 counts as not set yet; any other value is kept, so heroes stay where they
        // were on a repeated set-up. Three rows spread to -0.25, 0 and 0.25 of sideOffset, and a
        // single row stands at 0.
        if (team1Offset[index] == 0)
            team1Offset[index] = Position::sideOffset * ((j + 1.0) / (C1 + 1.0) - 0.5);
        hero->offset = team1Offset[index];
        team1List.push_back(hero);
        alive1List.push_back(hero);
        placeFigure(*hero);
        view().addAvatar(*hero, 0);
    }

    // The enemies, spread evenly across the lane in row order.
    const Value& rows2 = D->team2List;
    const std::size_t C2 = rows2.length();
    for (std::size_t k = 0; k < C2; ++k) {
        const Value& row = rows2[k];
        if (!row.isArray()) continue;
        auto hero = std::make_shared<Avatar>(idText(row[0]), row);
        // A fraction, not a percentage: readyDrop multiplies it by 100 before comparing it with
        // its roll.
        hero->dropRate = row[6].toNumber();
        hero->dropId = row[8].isNullish() ? std::string() : row[8].toString();
        if (row[9].toBoolean())
            hero->setEquips(Value::newArray({Value::newObject({{"eid", row[9]}, {"slv", row[10]}})}), false);
        enterBattle(*hero, 2, row[3].toInt32(), row[4].toNumber(), row[5].toBoolean());
        // Four rows stand at -0.3, -0.1, 0.1 and 0.3 of sideOffset. A row skipped above still
        // counts in C2, so its gap stays open.
        hero->offset = Position::sideOffset * ((k + 1.0) / (C2 + 1.0) - 0.5);
        D->initAvatarNew4attrs(*hero);
        GameMapTools::initAvatarDiff(*hero, diff);
        team2List.push_back(hero);
        alive2List.push_back(hero);
        placeFigure(*hero);
        view().addAvatar(*hero, 0);
        view().figureHide(*hero);
    }
}

// Answers 3 outside a stage fight and 2 for a missing or non-main stage. On a main stage it is 1
// when the battle's row is missing or its combat equals the stage's selfId, else 0: with a combat
// of 5, selfId 5 gives 1 and selfId 4 gives 0.
std::int32_t GameMap::musicTrack() const {
    if (GlobalData::s_combatType != 0) return 3;
    const auto stage = gameMapData();
    if (!stage || !stage->isMain()) return 2;
    const Value& row = GlobalData::s_config_battle_main()[stage->battleId()];
    if (row.isNullish()) return 1;
    return platform::LooseEquals(row["combat"], Value(Value(stage->selfId()).toInt32())) ? 1 : 0;
}

std::string GameMap::musicId() const { return host().combatMusic(musicTrack()); }

}  // namespace com::pelvan::game::module::map
