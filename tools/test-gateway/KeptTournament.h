#pragma once
// The tournament's and the coin gamble's commands for a kept player, charged and paid by the
// game's rules (ContestRules, as the tournament tab, the bet pop-up and the gamble panel price
// them), refused with the reason the rules give. `config` is the scenario's "sys.get_config"
// reply, `mine` the player's record as a sign-in answers it (read only), `own` the kept part of it,
// `extreme` the state's "extreme" object, `tournament` the world's tournament ("user.my_extreme"
// data: the zone's taking part, the last tournament's winners), `nowMs` the server's time (the
// tournament's phase and match by its timetable). Each answers 0 when done, else the refusal's
// code, and then changes nothing.

#include <string>

#include "platform/Value.h"

namespace zav::tools {

// "user.extreme_grant": the blessing of the window open now ("grant_gift"), once per window a day
// (his "records"."extreme_grant", cleared each day): `energy` becomes the points to give (the
// champion's zone's amount or the others'); the answer carries the windows claimed. Refused while
// the last tournament has no winners or no window is open, or for a window claimed.
int keepBlessing(const platform::Value& config, const platform::Value& tournament, const platform::Value& mine,
                 platform::Value own, double nowMs, platform::Value data, double& energy);

// "user.extreme_gamble" {uid, zone, level}: a bet of stake level 1 or 2 on a player of the match
// now, while its bets are open (from its start for "battle_time"[2] minutes), its gold ("gambling"
// at the match) taken; one bet a match, kept in `extreme` ("gamble": [match, level, [uid, zone]],
// and with the time placed among all his bets, "bets").
// Refused outside the bets' window, for a second bet on the match, another level or no player
// named, or too little gold. The answer: the bet and the gold left.
int keepBet(const platform::Value& params, const platform::Value& config, double nowMs, const platform::Value& mine,
            platform::Value own, platform::Value extreme, platform::Value& data);

// "user.extreme_signup" {team}: the sign-up (and the team entered) kept in `extreme`, in the
// sign-up phase of a zone that takes part, from the level "start_lv"[16] on. The answer: the
// sign-up and the team.
int keepSignUp(const platform::Value& params, const platform::Value& config, const platform::Value& tournament,
               double nowMs, const platform::Value& mine, platform::Value extreme, platform::Value& data);
// "user.extreme_change_team" {team}: the team entered (kept in `extreme` as the sign-up's is)
// changed for "extreme"."change_team" coins, as the match page prices the change. Refused without
// a team or with fewer coins. The answer: the coins left, the VIP level and points (laid from the
// record after the coins are booked) and the team.
int keepTeamChange(const platform::Value& params, const platform::Value& config, const platform::Value& mine,
                   platform::Value own, platform::Value extreme, platform::Value& data);
// The tournament record's sign-up and team ("user.my_extreme") are the player's own: none until he
// signs up.
void laySignUp(const platform::Value& extreme, platform::Value data);

// The tournament gifts the player has won, as "user.extreme_gifts" lists them ({type: {key: 0}},
// the caller marks his claims): a bet's gift for each of his kept bets (`extreme`'s "bets"
// [match, level, [uid, zone], the time placed]) whose match is over at `nowMs` (in the tournament
// it was placed in) and which the world's bracket (`tournament`'s "battle_info"."battles") has
// decided, its key "match|level|1|uid|zone" for a won bet and "...|0|..." for a lost one (its
// refund). No round's, fans' or audition's gift: the gateway fights no tournament matches or
// auditions for him and ranks no fans, so his record never says he reached one.
platform::Value tournamentGiftsWon(const platform::Value& config, const platform::Value& tournament,
                                   const platform::Value& extreme, double nowMs);

// The award set ({kind: amount}, "avatar" and "equip" {template: count}) of the tournament gift
// of `type` and `key` as the gifts screen lists it (ContestRules::tournamentPrize over the
// configuration's "extreme" table: a round's, a fans prize's pairs, the audition's, a bet's gold);
// undefined for a gift the table does not price.
platform::Value tournamentAward(const platform::Value& config, const std::string& type, const platform::Value& key);

// "user.gamble": the next rung of the coin gamble ("ploy_system_simple"."gamble": its "days" from
// the account's creation, its "return_coin" rungs [stake, least, most]) for its stake; the coins
// back are the stake times a share between the rung's least and most, drawn from `random` (the
// player's own source, kept in his state and moved on by the draw). Refused outside the days, past
// the last rung, or with too few coins. The answer is his coins after it, the gambles made one more.
int keepGamble(const platform::Value& config, const platform::Value& mine, platform::Value own, double nowMs,
               platform::Value state, platform::Value& data);

}  // namespace zav::tools
