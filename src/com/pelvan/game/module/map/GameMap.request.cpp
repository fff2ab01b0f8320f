// GameMap: the fight request of every mode, the tournament sign-up and team change, and the entries
// that hand a fight reply to the battle.

#include <memory>
#include <string>

#include "com/pelvan/game/command/map/GameMapData.h"
#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/global/GlobalFunction.h"
#include "com/pelvan/game/global/GlobalLanguageStr.h"
#include "com/pelvan/game/global/TournamentRecords.h"
#include "com/pelvan/game/module/avatar/Avatar.h"
#include "com/pelvan/game/module/map/BattleHost.h"
#include "com/pelvan/game/module/map/GameMap.h"
#include "com/pelvan/global/MainConfig.h"
#include "engine/events/EventDispatcher.h"
#include "platform/utils/Trace.h"

namespace com::pelvan::game::module::map {

using global::GlobalData;
using global::GlobalFunction;
using global::GlobalLanguageStr;
using platform::Value;

namespace {

// Turns the formation in myList into a six-place team and sends it with the command of the current
// mode; the fight reply comes back through replyTo into reSend, where replays and loaded fights
// also go. sendFight fills the team, adds the fields the mode needs, then picks the command, and
// outside a stage fight it drops the sixth place. A tournament team is sent after the player
// confirms, by one of two helpers that handle their own replies and announce the change through
// events. A fight-test build skips the request and starts the fight locally.
constexpr std::size_t TEAM_PLACES = 6;
// The last index of the team, so the pop_back calls in sendFight take off exactly this place. It
// has to stay TEAM_PLACES - 1 if the team size changes.
constexpr std::size_t FRIEND_PLACE = 5;

void dispatch(const char* _type) {
    if (GlobalData::s_mEventDispatcher) GlobalData::s_mEventDispatcher->dispatchEventWith(_type, false);
}

// The reply goes to the map that asked, while it is still the running battle.
BattleHost::Reply replyTo(GameMap* _map) {
    // The map is held as a bare pointer and may be gone when the reply comes. It is compared with
    // currentMap before it is used, and the null test covers the case where both are null.
    return [_map](const Value& _re) {
        if (GameMap::currentMap == _map && _map) _map->reSend(_re);
        else platform::utils::trace("battle: a fight reply came for a battle that is gone; dropped");
    };
}

// The tournament's sign-up and team change, confirmed by the player; both send the five places.
void signUpForTournament(const Value& _team) {
    GlobalData::s_setExtreme();
    GameMap::host().send("user.extreme_signup", Value::newObject({{"team", _team}}), [](const Value&) {
        Value record = GlobalData::s_useExtreme();
        // The text is chosen before the flag is set below. Read afterwards, is_signup would be
        // true each time, and 90529 for a first sign-up would never show.
        const int text = record["is_signup"].toBoolean() ? 90530 : 90529;
        GameMap::host().popWords(GlobalLanguageStr::getStr(text), 2, 0.5, 0);
        if (record.isObject()) record.set("is_signup", true);
        else GlobalData::s_useExtreme(Value::newObject({{"is_signup", true}}));
        dispatch("update_signup");
        GameMap::host().closePopForPanel(-1);
    });
}

void changeTournamentTeam(const Value& _team) {
    GlobalData::s_setExtreme();
    GameMap::host().send("user.extreme_change_team", Value::newObject({{"team", _team}}), [](const Value& _re) {
        if (GlobalData::s_userData().isObject()) global::TournamentRecords::extremeChangeTeam(_re["data"]);
        else platform::utils::trace("tournament team change: no player record to update");
        const Value& pair = GlobalData::s_tempExtremeBetUser;
        // Both sides of the pair need at least two elements, as four of them are read below:
        // [["a", "b"], ["c", "d"]] passes, [["a", "b"], ["c"]] does not. On a failure the panel
        // stays open, since closePopForPanel runs in the second reply.
        const bool whole = pair.isArray() && pair.length() >= 2 && pair[0].isArray() && pair[0].length() >= 2 &&
                           pair[1].isArray() && pair[1].length() >= 2;
        if (!whole) {
            platform::utils::trace("tournament team change: no bet pair; \"user.get_battle_users\" not sent");
            return;
        }
        const Value users = Value::newArray({Value::newArray({pair[0][0], pair[0][1]}),
                                             Value::newArray({pair[1][0], pair[1][1]})});
        // A reply of another shape is told by the request layer and changes nothing: the match page
        // keeps the teams it shows.
        GameMap::host().send("user.get_battle_users", Value::newObject({{"users", users}}), [](const Value& _reply) {
            const Value teams = global::TournamentRecords::readMatchRecord(_reply);
            if (!teams.isArray()) return;
            // Stored before the event goes out, so that a listener reading s_tempExtremeBetTeam
            // finds the new teams.
            GlobalData::s_tempExtremeBetTeam = teams;
            GameMap::host().closePopForPanel(2);
            dispatch("update_PanelPVPEliteBet");
        });
    });
}

}  // namespace

void GameMap::sendFight() {
    // A fight-test build fights locally on the built-in tables: no request goes to the server. With
    // no reply to name the opening team, the own team opens, as in a local random battle; without
    // one the rounds would have no team on turn and the fight would end before anyone acts.
    if (com::pelvan::global::MainConfig::s_isFightTest) {
        if (firstTeam != 1 && firstTeam != 2) firstTeam = 1;
        // With true the stage's pre-story may come first; startFight then returns after showing it
        // and no round is scheduled yet.
        startFight(true);
        return;
    }
    Value team = Value::newArray();
    for (std::size_t i = 0; i < TEAM_PLACES; ++i) team.push("");
    const std::size_t placed = myList.isArray() ? myList.length() : 0;
    if (placed > 0) {
        // When a friend assists, the last entry of myList is the friend's. It is kept out of the
        // loop below and written to FRIEND_PLACE afterwards: with four entries the loop handles 0
        // to 2, and entry 3 is the friend.
        const bool hasFriend =
            GlobalData::s_isPVE() && !GlobalData::s_isNoFriendToPVE && !GlobalData::s_isExtreme();
        const std::size_t count = placed - (hasFriend ? 1 : 0);
        for (std::size_t i = 0; i < count; ++i) {
            if (i >= team1List.size() || !team1List[i]) {
                platform::utils::trace("fight request: formation entry " + std::to_string(i) + " has no hero");
                continue;
            }
            // Entry i belongs to the hero at team1List[i], but its place in the request is that
            // hero's indexID_s. Entry 0 with an indexID_s of 3 lands in team[3], and team[0] stays
            // "" unless another hero claims it. A skipped entry also leaves its place as "".
            const std::int32_t place = team1List[i]->indexID_s;
            if (place < 0 || static_cast<std::size_t>(place) >= TEAM_PLACES) {
                platform::utils::trace("fight request: hero place " + std::to_string(place) + " is outside the team");
                continue;
            }
            const Value& entry = myList[i];
            team.setAt(static_cast<std::size_t>(place), entry.isArray() ? entry : Value::undefined());
        }
        if (hasFriend) {
            Value slot = Value::newArray();
            const Value& entry = myList[count];
            // The friend's entry is copied into a new array, so the uid and isF added below do not
            // end up in myList. An entry of id, lane and share becomes id, lane, share, uid, isF.
            for (std::size_t k = 0; k < entry.length() && entry.isArray(); ++k) slot.push(entry[k]);
            slot.push(GlobalData::s_tempHelpAvatar["uid"]);
            slot.push(GlobalData::s_tempHelpAvatar["isF"]);
            team.setAt(FRIEND_PLACE, slot);
        }
    }

    Value request = Value::newObject({{"team", team}});
    if (GlobalData::s_isPVP()) {
        const Value& rival = GlobalData::s_pvp_rival;
        request.set("cid", Value::null());
        request.set("rank", rival["indexID_s"]);
        request.set("uid", rival["id"]);
        // Replaces the rival's rank set above; the rival's uid still goes out.
        if (GlobalFunction::checkIsFirstPVP()) request.set("rank", 0);
    } else if (GlobalData::s_isFragment()) {
        const Value& hunt = GlobalData::s_fragment_data;
        request.set("fragment_index", hunt["indexID_s"]);
        request.set("eid", hunt["eid"]);
        request.set("uid", hunt["uid"]);
    } else if (!GlobalData::s_isExploration() && !GlobalData::s_isExtreme()) {
        const auto stage = gameMapData();
        request.set("cid", stage ? Value(stage->id) : Value::null());
        request.set("diff", diff);
    }
    request.set("team_num", GlobalData::s_tempTeamID);

    const char* command = nullptr;
    // PVP is tested before fragment here as in the field block above, so command and fields belong
    // to the same mode even if both flags are set. Keep the two orders alike.
    if (GlobalData::s_isPVP()) command = "user.pk_combat_pvp";
    else if (GlobalData::s_isFragment()) command = "user.pk_combat_fragment";
    else if (GlobalData::s_isExploration()) command = "user.exploration_combat";
    if (command) {
        GlobalData::s_isFightReplay = false;
        // These modes have no assisting friend, so the sixth place comes off and five remain.
        team.array()->items.pop_back();
        host().send(command, request, replyTo(this));
    } else if (GlobalData::s_isExtreme()) {
        // Shortened before the closure below captures it, so both tournament requests get five
        // places. The request object built above is not used in this branch.
        team.array()->items.pop_back();
        const bool change = GlobalData::s_tempIsApplyorChangeTeam;
        const std::string text = GlobalLanguageStr::getLanguageStr(change ? 90287 : 90271);
        // Team and choice are captured by value, because sendFight has returned by the time the
        // player answers. The choice is the one that selected the text, even if
        // s_tempIsApplyorChangeTeam changes meanwhile.
        host().confirm(text, "A_2009_5", [team, change] {
            if (change) changeTournamentTeam(team);
            else signUpForTournament(team);
        });
    } else {
        // A stage fight keeps all six places, the last one holding the friend or "".
        host().send("user.pk_combat", request, replyTo(this));
    }
}

void GameMap::replayFight() {
    // Set before reSend, so the flag already stands while the stored reply is handled.
    GlobalData::s_isFightReplay = true;
    reSend(lastRe);
}

void GameMap::loadFight(const Value& _re) {
    isLoadFile = true;
    reSend(_re);
}

void GameMap::autoFight(const Value& _re) { reSend(_re); }

}  // namespace com::pelvan::game::module::map
