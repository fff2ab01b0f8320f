// GameMap: the end of a fight: the end story, the result check against the server's end state, the
// error log and the result signs; and the local replay of a battle.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "com/pelvan/game/command/avatar/AvatarData.h"
#include "com/pelvan/game/command/map/GameMapData.h"
#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/global/GlobalLanguageStr.h"
#include "com/pelvan/game/module/avatar/Avatar.h"
#include "com/pelvan/game/module/map/BattleClock.h"
#include "com/pelvan/game/module/map/BattleHost.h"
#include "com/pelvan/game/module/map/BattleView.h"
#include "com/pelvan/game/module/map/ErrorLog.h"
#include "com/pelvan/game/module/map/GameMap.h"
#include "com/pelvan/game/module/map/GameMapTools.h"
#include "com/pelvan/game/module/map/Position.h"
#include "com/pelvan/game/module/map/Random.h"
#include "com/pelvan/utils/NumberRules.h"
#include "platform/utils/Trace.h"

namespace com::pelvan::game::module::map {

using command::map::GameMapData;
using global::GlobalData;
using platform::Value;
using NR = com::pelvan::utils::NumberRules;

namespace {

constexpr std::size_t TEAM_PLACES = 6;
// The last of the six places. formationTeam fills it at the end, so the friend's entry replaces
// whatever was put there.
constexpr std::size_t FRIEND_PLACE = 5;

// The definition's id is preferred, with the hero's own id as fallback. heroLine, sameLineParts
// and errorLog all go through here, so a hero is named alike in the comparison and in the report.
std::string definitionId(const GameMap::Avatar& _avatar) {
    const auto* data = _avatar.avatarDataPtr();
    return data ? data->id : _avatar.id;
}

// Whether a record's member reads as the text of _n, as serverLine writes it: a number does exactly
// when it equals _n (an integer's text, and -0's, is its decimal digits), another kind by its text.
bool readsAs(const Value& _member, std::int32_t _n) {
    if (_member.isNumber()) return _member.asDouble() == _n;
    return _member.toString() == std::to_string(_n);
}

// Whether every part of the hero's line (heroLine) equals the same part of the record's (serverLine),
// which makes the two lines equal. A record's members are read in the order it lists them.
bool sameLineParts(const GameMap::Avatar& _avatar, const Value& _record) {
    // A missing record never equals a hero: serverLine gives an empty text for it, while heroLine
    // always writes something.
    if (_record.isNullish()) return false;
    const platform::ObjectData* record = _record.isObject() ? _record.object().get() : nullptr;
    std::size_t at = 0;
    const auto member = [&](std::string_view name) -> const Value& {
        // Static, so the reference returned for an absent member stays valid after the lambda
        // ends.
        static const Value none;
        if (!record) return _record[name];
        const Value* v = record->findFrom(name, at);
        return v ? *v : none;
    };
    const Value& aid = member("aid");
    // A text id is compared in place; only other kinds are converted first.
    if (aid.isString() ? aid.asString() != definitionId(_avatar) : aid.toString() != definitionId(_avatar)) return false;
    return readsAs(member("hp"), _avatar.hp) && readsAs(member("hp_max"), _avatar.hpMax) &&
           readsAs(member("line"), _avatar.line) && readsAs(member("pos"), _avatar.pos);
}

}  // namespace

// For id "h1" with hp 80 of 100 in lane 1 at position 3 this gives "h1:    HP:80/100,    1路3".
// endFight compares it with serverLine as plain text, so the format of both, and the parts
// sameLineParts tests, have to change together.
std::string GameMap::heroLine(const Avatar& _avatar) {
    return definitionId(_avatar) + ":    HP:" + std::to_string(_avatar.hp) + "/" + std::to_string(_avatar.hpMax) +
           ",    " + std::to_string(_avatar.line) + "路" + std::to_string(_avatar.pos);
}

std::string GameMap::serverLine(const Value& _record) {
    // An empty text stands for no record, so a hero without a counterpart shows up as a
    // difference, while an empty place without a record agrees.
    if (_record.isNullish()) return "";
    return _record["aid"].toString() + ":    HP:" + _record["hp"].toString() + "/" + _record["hp_max"].toString() +
           ",    " + _record["line"].toString() + "路" + _record["pos"].toString();
}

void GameMap::endFight(bool _isReplay, bool _endStory) {
    // A story that ends before the first round was the opening one, so the fight starts instead of
    // ending.
    if (_endStory && roundNum == 0) {
        startFight(false);
        return;
    }
    view().setReady(false);
    // isFight is cleared just below, so a second ordinary call stops here; the call that follows
    // the end story has to get past.
    if (!isFight && !_endStory) return;
    isFight = false;
    if (currentAvatar) {
        // Holds the acting hero through the calls below, even if one of them changes
        // currentAvatar.
        const AvatarPtr acting = currentAvatar;
        acting->hideRange();
        autoPos(acting->line, true, acting);
        currentAvatar.reset();
    }
    // The result signs wait 1.5 after a fight, but follow an end story at once.
    const double T = _endStory ? 0 : 1.5;
    // A replay shows a battle that has already ended, so it is neither compared nor reported
    // again.
    if (!_isReplay && re.toBoolean()) {
        const Value& D = re["data"];
        const auto stage = gameMapData();
        // The end story plays only at difficulty 0, when the next stage belongs to another battle
        // and this stage has a story. The check and the signs are then put off: isFight is already
        // false, so only a call with _endStory set gets down to them.
        if (diff == 0 && !_endStory && D["next_cid"].toBoolean() && stage &&
            stage->battleId() != GameMapData::getBattleId(D["next_cid"].toString()) && stage->story().toBoolean()) {
            host().playStory(stage->story());
            return;
        }
        // Clears the findings of an earlier check, which would otherwise count towards this
        // verdict.
        resultCheck.reset();
        const Value& serverA = D["server_team_a"];
        const Value& serverB = D["server_team_b"];
        if (answeredOnDevice()) {
            // The tutorial's record ends no battle of the player's.
            resultCheck.addMissing("a server's battle");
            platform::utils::trace("battle: the reply was made on the device by the tutorial; the result is not checked");
        } else if (!serverA.toBoolean() || !serverB.toBoolean()) {
            // Nothing to compare with: the fight is not verified, and the player is not troubled.
            if (!serverA.toBoolean()) resultCheck.addMissing("server_team_a");
            if (!serverB.toBoolean()) resultCheck.addMissing("server_team_b");
            platform::utils::trace("battle: the reply has no server end state; the result is unverified");
        } else {
            const bool tracing = GameMapTools::tracing();
            if (tracing) {
                GameMapTools::gameTrace({"*****種子：" + std::to_string(Random::seed) + " / " + D["seed"].toString()});
                GameMapTools::gameTrace({"*****勝負：" + std::to_string(winner) + "/" + D["sign"].toString()});
            }
            // The sign is compared as text, so 1 and "1" both match winner 1. A reply without a
            // sign agrees only when no winner was set.
            const bool signAgrees = D["sign"].isNullish() ? winner == 0 : D["sign"].toString() == std::to_string(winner);
            if (!signAgrees)
                resultCheck.addDifference("sign " + std::to_string(winner) + " != " + D["sign"].toString());
            // Refers to the team lists and the reply's members without copying them, so a Side is
            // good only inside this block.
            struct Side {
                const char* title;
                const char* key;
                const AvatarList& list;
                const Value& server;
            };
            const Side sides[] = {{"我方***************", "server_team_a", team1List, serverA},
                                  {"敵方***************", "server_team_b", team2List, serverB}};
            for (const Side& side : sides) {
                if (tracing) GameMapTools::gameTrace({side.title});
                // Heroes and records are paired by index, so the order of the team lists has to
                // match the server's.
                for (std::size_t i = 0; i < side.list.size(); ++i) {
                    // Lines made of equal parts are equal: without tracing, nothing is written for them.
                    if (!tracing && side.list[i] && sameLineParts(*side.list[i], side.server[i])) continue;
                    // Both lines are written out only when tracing or when the quick test found no
                    // match; the text comparison below then has the last word.
                    const std::string mine = side.list[i] ? heroLine(*side.list[i]) : std::string();
                    const std::string theirs = serverLine(side.server[i]);
                    if (tracing) {
                        GameMapTools::gameTrace({mine});
                        GameMapTools::gameTrace({theirs, mine == theirs});
                    }
                    if (mine != theirs)
                        resultCheck.addDifference(std::string(side.key) + "[" + std::to_string(i) + "] " + mine +
                                                  " != " + theirs);
                }
            }
            // However many lines differ, there is one alert and one error log. The log is sent
            // here, while the team lists still hold the end state it reports.
            if (!resultCheck.agrees()) {
                platform::utils::trace("battle: the replay's result differs from the server's (" +
                                       resultCheck.summary() + ")");
                host().alert(global::GlobalLanguageStr::getLanguageStr(DIFFERS_TEXT_ID));
                sendErrorLog(false);
            }
        }
    }
    host().fadeMusic();
    // Half the fight's width and a quarter of its height, cut to whole numbers.
    const std::int32_t x = NR::toInt32(Position::FIGHT_WIDTH / 2);
    const std::int32_t y = NR::toInt32(Position::FIGHT_HEIGHT / 4);
    // The callback captures the map itself, so winner and winnerList are read when it runs, not
    // when it is set up.
    after(T, [this, x, y] {
        view().addWinSign(winner);
        view().addCombatSign(winner, x, y);
        for (std::size_t i = 0; i < winnerList.size(); ++i)
            view().changeSignBar(static_cast<std::int32_t>(i), winnerList[i]);
        // With winner still 0 neither sound is played.
        if (winner == 1) view().playSound("combatWin");
        else if (winner == 2) view().playSound("lose");
    });
}

Value GameMap::formationTeam() const {
    Value team = Value::newArray();
    // Every place gets an entry at once, so places without a hero still appear and the index keeps
    // its meaning.
    team.array()->items.assign(TEAM_PLACES, Value(""));
    const std::size_t placed = myList.isArray() ? myList.length() : 0;
    if (placed == 0) return team;
    const bool hasFriend = GlobalData::s_combatType == 0 && !GlobalData::s_isNoFriendToPVE;
    // When a friend fights along, the last entry of myList is the friend's. With 4 entries, 0 to 2
    // are the player's heroes and 3 is the friend.
    const std::size_t n = placed - (hasFriend ? 1 : 0);
    for (std::size_t i = 0; i < n; ++i) {
        if (i >= team1List.size() || !team1List[i]) continue;
        // The place comes from the hero's indexID_s, not from its rank in the list: the first hero
        // with indexID_s 4 goes to index 4. Values outside the six places are skipped.
        const std::int32_t slot = team1List[i]->indexID_s;
        if (slot < 0 || static_cast<std::size_t>(slot) >= TEAM_PLACES) continue;
        const Value& entry = myList[i];
        team.setAt(static_cast<std::size_t>(slot), entry.isArray() ? entry : Value::null());
    }
    if (hasFriend) {
        const Value& entry = myList[n];
        Value slot = Value::newArray();
        // Copied item by item into a new array, so that the two members added below do not end up
        // in myList.
        for (std::size_t k = 0; entry.isArray() && k < entry.length(); ++k) slot.push(entry[k]);
        slot.push(GlobalData::s_tempHelpAvatar["uid"]);
        slot.push(GlobalData::s_tempHelpAvatar["isF"]);
        team.setAt(FRIEND_PLACE, slot);
    }
    return team;
}

ErrorLog GameMap::errorLog() const {
    const Value& D = re["data"];
    const auto endStates = [](const AvatarList& _list) {
        std::vector<ErrorLog::HeroEnd> out;
        out.reserve(_list.size());
        // Empty places are dropped, so the index in the report can differ from the one in the team
        // list.
        for (const auto& a : _list)
            if (a) out.push_back({definitionId(*a), a->hp, a->hpMax, a->line, a->pos});
        return out;
    };
    const auto stage = gameMapData();
    ErrorLog log;
    log.seed = D["seed"];
    log.orginTeamA = D["orgin_team_a"];
    log.orginTeamB = D["orgin_team_b"];
    log.defTh = D["def_th"];
    log.replyCid = D["cid"];
    // The team checked at the start is what was fought with; the formation is worked out only when
    // no such check was kept.
    log.team = mCheckedTeam.isArray() ? mCheckedTeam : formationTeam();
    log.stageId = stage ? Value(stage->id) : Value::null();
    log.teamA = endStates(team1List);
    log.teamB = endStates(team2List);
    log.sign = winner;
    // Read now, because s_combatType is global and the next map's constructor may change it before
    // the request is written.
    log.pve = GlobalData::s_combatType == 0;
    log.diff = diff;
    log.initTeamA = initTeam1;
    log.initTeamB = initTeam2;
    return log;
}

Value GameMap::errorLogRequest() const { return errorLog().request(); }

void GameMap::sendErrorLog(bool _isForce) {
    // Once isGetErrlog is set, only a forced call sends.
    if (!_isForce && isGetErrlog) return;
    const Value request = errorLogRequest();
    GameMapTools::gameTrace({"發出ErrLog"});
    GameMap* self = this;
    // The answer may arrive after this map is gone. The destructor and clear take it out of
    // currentMap, so the pointer is compared first and used only when it is still the current map.
    host().send("user.pk_combat_errlog", request, [self](const Value& _re) {
        if (currentMap == self) self->reErrorLog(_re);
    });
}

void GameMap::reErrorLog(const Value&) {}

void GameMap::replay() {
    // Has to be set before initMap, which then leaves out the stage's heroes when there is a
    // reply; initByOrgin builds them from it further down.
    isLoad = true;
    endFight(true, false);
    // Drops what the old fight, including the endFight call just above, still has waiting on the
    // clock, so that it does not run into the replay.
    clock().purge();
    view().clearAvatar();
    // Makes initMap show the scene and set up the interface again.
    isInit = false;
    // Passing true keeps myList and team1Offset, while the lane results and the winner start again
    // at 0.
    initMap(true);
    initByOrgin(re);
    checkBig();
    startFight(true);
    checkOrginTeam();
    view().showForeground();
    for (const AvatarList* list : {&team1List, &team2List}) {
        for (const auto& a : *list) {
            if (!a) continue;
            view().hideActionNum(*a);
            a->ready();
        }
    }
    autoSort();
    // The lanes are arranged last, once the heroes are ready and sorted.
    for (std::int32_t lane = 0; lane < lineCount(); ++lane) autoPos(lane, false, nullptr);
    host().playMusic(musicId());
}

}  // namespace com::pelvan::game::module::map
