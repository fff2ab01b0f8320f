#pragma once
// The VIP points coins paid bring, as pure functions of the VIP tables, the player's record and
// the server clock: the coin screens book them on the player's record as they pay, and the test
// gateway books them where it takes the coins.
#include <cstdint>
#include <optional>

#include "platform/Value.h"

namespace com::pelvan::game::global::VipRules {

// The VIP point rate now: "vip_config"[1], or [4] while the zone's first [5] minutes from its
// opening (`zoneOpenMs`, element 1 of its "zone_config" row) last and [4] is no lower.
double rate(const platform::Value& vipConfig, const platform::Value& zoneOpenMs, double nowSecond);

// The seconds of VIP time a record has left ("vip_time" from now); 0 at VIP level 0, after it or
// without a date.
double timeLeft(const platform::Value& record, double nowSecond);

struct Points {
    std::int32_t level = 0;    // the VIP level after them
    std::int32_t points = 0;   // the points within that level ("vip_exp")
};

// `added` points on top of the level `level` with `points` ("vip_exp"): while the level is below
// the highest ("vip_config"[2]) and the points reach its "need_exp" (of `vipTable`, a list or an
// object by level), they pay for the next level.
Points addPoints(const platform::Value& vipConfig, const platform::Value& vipTable, std::int32_t level,
                 const platform::Value& points, double added);

// What paying `coins` coins at `rate` books on `record` (its "vip_lv", "vip_exp" and "vip_time"):
// none at VIP level 0 or with no VIP time left.
std::optional<Points> forCoins(const platform::Value& vipConfig, const platform::Value& vipTable,
                               const platform::Value& record, double coins, double rate, double nowSecond);

}  // namespace com::pelvan::game::global::VipRules
