#pragma once
// What a kept player's fights pay by the game's rules (ContestRules, as the result screens show
// them): an arena fight's marks, experience, rank, title reward and card-flip prize, and the score
// a stage fight with an assisting player's hero brings; and the friend request the helper page
// sends.
//
// An arena fight ("user.pk_combat_pvp" {rank, uid, team}): a win earns "pvp_config"[11] marks, a
// loss [11] x [12]; a win also the experience of the rival's rank (none from "exp_config"[3] on);
// a win over a better-placed rival (the request's rank, else his rank in the world's ranking, else,
// for the arena's first-fight robot, the place above the player's) takes his rank, and he the
// player's; a win that lifts the player's title (the robot table's rank brackets) into the first
// five brings the fight's title reward ("win_gift"), else the reply carries none; the prize the
// card flip shows ("poke_data": the entry of "gift_list" its "poke_gift_index" names, which the
// caller draws by the player's own random source) is his, won or lost. The answer's
// totals are then laid from his record, its "records" carry his rank (none while he has none), its
// "attrs" his whole attributes after it (the fights counted, the hunt's bar), so the hub's list
// and its first-fight look follow at once. The energy (the fragment hunt's bar, "capacity_config"[3]
// a fight) is the caller's to take.

#include <string>

#include "platform/Value.h"

namespace zav::tools {

// The first-fight robot the arena hub places one rank above the player (its id there).
constexpr const char* kFirstFightRobot = "r999999999_6_0";

// The place a new account enters the arena at: the last the robot table's titles hold (none, 0,
// without a table).
double newcomerRank(const platform::Value& config);

// The points of the fragment hunt's bar an arena fight takes.
double arenaFightEnergy(const platform::Value& config);

// The arena fight: `mine` the player's record as a sign-in answers it (read only), `own` the kept
// part of it and `arena` the state's "arena" object (the rivals moved), `ranking` the world's
// ranking reply data, `data` the fight's answer (changed in place). `gift` becomes what the fight
// gives besides marks and experience (the prize, a title reward: {kind: amount}), for the caller
// to give.
void keepArenaFight(const platform::Value& params, const platform::Value& config, const platform::Value& ranking,
                    const platform::Value& mine, platform::Value own, platform::Value arena, platform::Value data,
                    platform::Value& gift);

// The score a won stage fight with an assisting player's hero brings (the formation's place
// [hero, lane, share, his uid, friend or not]: a friend's when the uid is on the player's own
// friend list, `mine` his login record, whatever the request marks), added to the player's score
// (`scoreBefore` his score before the fight) within the cap; the answer's "score" is the new
// total. Nothing for a fight without a lent hero.
void creditAssist(const platform::Value& params, const platform::Value& config, const platform::Value& mine,
                  double scoreBefore, platform::Value own, platform::Value data);

// "user.apply_friend" {fid}: the request is kept (once) in `applied` (the state's list of the
// players asked); refused (return code) without a player named or with a full friend list
// (`friends` the friends counted against `friendLen`). 0 when kept.
int keepFriendRequest(const platform::Value& params, platform::Value state, double friends, double friendLen);

}  // namespace zav::tools
