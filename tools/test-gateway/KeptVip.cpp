/*
 * Books VIP points for coins already spent, writing level and points to the kept record when the
 * rule yields a result.
 */
#include "KeptVip.h"

#include <cmath>

#include "com/pelvan/game/global/VipRules.h"

namespace zav::tools {

using platform::Value;
namespace vip = com::pelvan::game::global::VipRules;

bool bookVipPoints(const Value& config, const std::string& zone, const Value& mine, Value own, double spent,
                   double nowMs) {
    // A command that brought coins in gives a negative `spent`; the negated test also stops NaN.
    if (!(spent > 0) || !std::isfinite(nowMs)) return false;
    const Value cfg = config["data"]["cfg"];
    const Value vipConfig = cfg["system_simple"]["vip_config"];
    // The rules take seconds.
    const double now = nowMs / 1000;
    const auto points = vip::forCoins(vipConfig, cfg["vip"], mine, spent,
                                      vip::rate(vipConfig, cfg["zone_config"][zone][std::size_t{1}], now), now);
    if (!points) return false;
    own.set("vip_lv", points->level);
    own.set("vip_exp", points->points);
    return true;
}

}  // namespace zav::tools
