#pragma once
// Makes the battle fixtures under tests/data/battle/: the fixture configuration (a hand-written base
// of game constants and stage rows, joined with the core's sample hero, skill and effect tables) and
// the generated fights. A fight starts from a short description (stage, seed, first team, each
// hero's template, level, star level, lane, position and leader flag, other reply keys as given);
// its heroes' starting snapshots are made by the core, the fight is replayed by this client, and its
// final state and winner are written into "server_team_a", "server_team_b" and "sign". Such a file
// is a regression golden made by this client, not the server's truth; it says so in "$about".

#include <string>

#include "platform/Value.h"

namespace zav::tools {

class FixtureMaker {
public:
    FixtureMaker() = delete;

    // The base object with the sample tables under "avatar", "skill", "bookskill" and "effect", the
    // base's own entries of those tables added.
    static platform::Value configuration(const platform::Value& _base);

    // A hero's battle snapshot: {aid, lv, slv, line, pos, leader} of the description, the rest as
    // the core's snapshot of that hero gives it. The configuration must be loaded.
    static platform::Value snapshot(const platform::Value& _hero, std::int32_t _team);

    // The fight reply envelope of the description, before the replay: seed, def_th, the starting
    // teams ("team_a", "team_b" made into "orgin_team_a", "orgin_team_b"; "team_b": "stage" takes
    // the enemies the stage fields), "cid", "diff" and the members of "reply" copied as they stand.
    // A description with the player's record ("record": its "team", "avatars", "as_equips",
    // "my_equips" and "attrs" "dn") names its own heroes by instance id ({id, line, pos}, the first
    // the leader), and they start as the client's battle set-up builds them from that record: with
    // their equipment and their destiny and DN bonuses (BattleReplay::placedTeam).
    // The fight is fought on the description's "stage" when it names one, else on the stage its
    // "cid" names as a logged fight's would be (GameMapTools::loggedStageId).
    static platform::Value startEnvelope(const platform::Value& _start);

    // The envelope with the client's own final state and winner as the server's, and the statement.
    // Throws ReplayInputError when the replay refuses the description.
    static platform::Value golden(const platform::Value& _start);

    // A fight reply of a test-gateway scenario from the player's record (the "data" of the login
    // reply) and a fight description: its own team is the player's first team (record "team"[0],
    // each entry's template before "|", its "lv" and "slv" from the record's "avatars"), placed by
    // the description's "formation" ({line, pos, leader} per team member, in team order); the rest
    // is the description as for golden. With "playback" true the reply's data also holds the fight
    // record under "combat", the form of a finished match. A description with a "team_a" of its
    // own (a fight of another team than the first, such as the exploration's army) keeps it and
    // needs no formation. Throws ReplayInputError on a record or description it cannot use.
    // A fight of the first team without a lent hero, the exploration's aside (its army is not the
    // first team), is made as ownStageFight makes it.
    static platform::Value gatewayFight(const platform::Value& _record, const platform::Value& _fight);

    // A stage fight reply of the description `_fight` whose own team is the player's heroes placed
    // as `_places` says ([{id, line, pos or share}], instance ids of the record's heroes), with an assisting
    // player's hero `_lent` ({hero, line, pos or share}: the hero as the formation screen offers it) or none,
    // started as the client's battle set-up builds them from `_record` (equipment, destinies, DN
    // slots, the lent hero). Throws ReplayInputError on a record or description it cannot use.
    // `_combatType`: the kind of fight as the client counts it (1 the arena, 2 the fragment hunt,
    // 4 the exploration: the heroes as the record's exploration army holds them).
    static platform::Value ownStageFight(const platform::Value& _record, const platform::Value& _fight,
                                         const platform::Value& _places, const platform::Value& _lent,
                                         int _combatType = 0);

    // A hero's full health as the core works it out from his record `_hero` ({id, lv, slv, ...}:
    // his level, stars and training; no equipment). The configuration must be loaded.
    static double fullHealth(const platform::Value& _hero);

private:
    // The golden `out` as a scenario's reply (its "$about", the playback record).
    static platform::Value gatewayReply(platform::Value out, const platform::Value& _fight);
public:

    // The stage id the description's fight is fought on.
    static std::string stageOf(const platform::Value& _start);
};

}  // namespace zav::tools
