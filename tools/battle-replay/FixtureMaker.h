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
    // teams ("team_a", "team_b" made into "orgin_team_a", "orgin_team_b"), "cid", "diff" and the
    // members of "reply" copied as they stand.
    static platform::Value startEnvelope(const platform::Value& _start);

    // The envelope with the client's own final state and winner as the server's, and the statement.
    // Throws ReplayInputError when the replay refuses the description.
    static platform::Value golden(const platform::Value& _start);
};

}  // namespace zav::tools
