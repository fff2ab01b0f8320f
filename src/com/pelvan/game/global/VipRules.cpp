/*
 * Works out the VIP points a coin payment brings and the levels they buy. forCoins decides whether
 * anything is booked, then passes the coins times the caller's rate to addPoints, which climbs the
 * level table row by row. Results are returned, never written to the record. Clock values are
 * compared in seconds, so stored milliseconds are scaled by 0.001 first.
 */
#include "com/pelvan/game/global/VipRules.h"

#include <string>

namespace com::pelvan::game::global::VipRules {

using platform::Value;

namespace {

Value rowOf(const Value& table, std::int32_t level) {
    // Must come before the cast below, which would turn -1 into a huge index.
    if (level < 0) return Value::null();
    const Value row = table.isArray() ? table[static_cast<std::size_t>(level)] : table[std::to_string(level)];
    return row.isNullish() ? Value::null() : row;
}

}  // namespace

double rate(const Value& vipConfig, const Value& zoneOpenMs, double nowSecond) {
    double r = platform::ToNumber(vipConfig[std::size_t{1}]);
    if (!vipConfig[std::size_t{4}].isNullish()) {
        const double open = platform::ToNumber(zoneOpenMs) * 0.001;
        const double opening = platform::ToNumber(vipConfig[std::size_t{4}]);
        // The end is exclusive: opened at second 1000 with 2 minutes, the window covers 1000 up to
        // but not including 1120.
        if (open <= nowSecond && nowSecond < open + platform::ToNumber(vipConfig[std::size_t{5}]) * 60 && opening >= r)
            r = opening;
    }
    return r;
}

double timeLeft(const Value& record, double nowSecond) {
    if (record.isNullish()) return 0;
    const Value& lv = record["vip_lv"];
    if (lv.isNullish() || !(0 < platform::ToNumber(lv))) return 0;
    // A period end that is no date leaves no time rather than an unknown one.
    const double left = platform::ToNumber(record["vip_time"]) * 0.001 - nowSecond;
    return left > 0 ? left : 0;
}

Points addPoints(const Value& vipConfig, const Value& vipTable, std::int32_t level, const Value& points, double added) {
    // Fractions are dropped before the climb: 10 points held plus 2.7 added give 12.
    Points out{level, platform::ToInt32(platform::ToInt32(platform::ToNumber(points)) + added)};
    const std::int32_t top = platform::ToInt32(platform::ToNumber(vipConfig[std::size_t{2}]));
    // With needs of 100 at level 1 and 120 at level 2, 250 points at level 1 become 150 at level
    // 2, then 30 at level 3. At the top level the surplus stays as points.
    while (out.level < top) {
        const double need = platform::ToNumber(rowOf(vipTable, out.level)["need_exp"]);
        if (!(out.points >= need)) break;   // a row without its need ends the climb
        out.points = platform::ToInt32(out.points - need);
        ++out.level;
    }
    return out;
}

std::optional<Points> forCoins(const Value& vipConfig, const Value& vipTable, const Value& record, double coins,
                               double r, double nowSecond) {
    // Written as a negation so that NaN is turned away along with zero and negative amounts.
    if (!(coins > 0)) return std::nullopt;
    const std::int32_t level = platform::ToInt32(platform::ToNumber(record["vip_lv"]));
    if (level <= 0 || timeLeft(record, nowSecond) <= 0) return std::nullopt;
    return addPoints(vipConfig, vipTable, level, record["vip_exp"], coins * r);
}

}  // namespace com::pelvan::game::global::VipRules
