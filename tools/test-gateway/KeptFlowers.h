#pragma once
// The tournament's flowers, fans and reports for a kept player, by the tournament's timetable and
// its flower table ("extreme" of "system_simple"; ContestRules, as the match page and the flower
// pop-up read them):
// - "user.extreme_flower" {uid, zone, level (the flower kind), name}: while the match now takes
//   flowers (from its start for "battle_time"[2] minutes), a flower of the kind ("flower"[kind]:
//   [currency, price, amount]) bought for its price in gold or coins; its value (the amount times
//   "flower_times" of the match) is kept as his flowers to that player; what sending gives (the
//   scenario reply's "rewards", the world's, as a gift code's) is his. Refused outside that window
//   (209), for no such kind or no player named (5), with the price short (202 gold, 201 coins).
//   The answer: his dust, gold, coins, VIP level and points, and the rewards.
// - "user.extreme_get_fans" {uid, zone}: the player's fans are the world's (the scenario's list)
//   with the signed-in player among them where he sent that player flowers (his name, level,
//   leading hero and the flowers' value, in the order of the values), the sum of their values
//   after them.
// - "user.extreme_reports": his own audition fights, none of which the gateway fights: none.

#include <string>

#include "platform/Value.h"

namespace zav::tools {

// `config` the scenario's "sys.get_config" reply, `world` the scenario's answer data, `mine` his
// record as a sign-in answers it, `own` its kept part, `extreme` the state's "extreme" object.
// `gift` becomes what he gets for the caller to give. 0 when done, else the refusal's code with
// nothing written.
int keepFlower(const platform::Value& params, const platform::Value& config, const platform::Value& world, double nowMs,
               const platform::Value& mine, platform::Value own, platform::Value extreme, platform::Value& data,
               platform::Value& gift);

// Lays the player (`mine`, of zone `zone`) into the fans list `data` ([fans, sum]) of the player
// the request names, where he sent him flowers.
void layFans(const platform::Value& params, const platform::Value& mine, const std::string& zone,
             const platform::Value& extreme, platform::Value data);

}  // namespace zav::tools
