#pragma once
// The VIP points a kept player's coins bring: what a command took of his coins books its points
// by the game's own rule (VipRules, as the coin screens book them as they pay): at his VIP
// level above 0, while his VIP time lasts, the coins times the rate of now; the points that reach
// a level's need raise the level.

#include <string>

#include "platform/Value.h"

namespace zav::tools {

// Books on `own` (the kept part of his record) the points of `spent` coins, for a player whose
// record as a sign-in answers it is `mine`, in the zone `zone` (its row of "zone_config" gives
// the opening the rate counts from). True when his VIP level or points changed.
bool bookVipPoints(const platform::Value& config, const std::string& zone, const platform::Value& mine,
                   platform::Value own, double spent, double nowMs);

}  // namespace zav::tools
