/*
 * Derives the fund's phase and daily payout from the configuration and attributes passed in.
 * fundStatus chains three dates from the time the fund was added, each counted from the one
 * before, and places now among them. Both functions read numbers through numberOf, so a missing
 * one becomes NaN, which fails a comparison instead of counting as zero.
 */
#include "com/pelvan/game/command/fund/FundRules.h"

#include <algorithm>
#include <cmath>

#include "com/pelvan/utils/GameCalendar.h"

namespace com::pelvan::game::command::fund {

using platform::Value;

namespace {

constexpr double DAY_MS = 86'400'000;

double numberOf(const Value& v) { return v.isNullish() ? std::nan("") : platform::ToNumber(v); }

}  // namespace

FundStatus fundStatus(const Value& config, const Value& attrs, double nowMs) {
    FundStatus out;
    const Value& fund = attrs["fund"];
    const Value& keyValue = fund["key"];
    // A record without a key follows schedule "1".
    const std::string key = keyValue.isNullish() ? std::string("1") : keyValue.toString();
    const Value& schedule = config["time"][key];
    const Value& added = attrs["fund_add_time"];
    const double lastMs = fund["last_time"].isDate() ? fund["last_time"].dateMs() : 0;
    out.isCan = !utils::GameCalendar::sameDayMs(lastMs, nowMs);
    // isCan is already set at this point, and status keeps its default of -1.
    if (!schedule.isArray() || schedule.length() < 3 || !added.isDate() || std::isnan(added.dateMs())) {
        out.start = out.end = out.over = std::nan("");
        return out;
    }
    // Lengths 0, 7 and 30 give seven days of joining from the added time, then a return phase that
    // ends one minute short of 30 days.
    out.start = added.dateMs() + numberOf(schedule[std::size_t{0}]) * DAY_MS;
    out.end = out.start + numberOf(schedule[std::size_t{1}]) * DAY_MS;
    out.over = out.end + numberOf(schedule[std::size_t{2}]) * DAY_MS - 60'000;
    if (out.start <= nowMs && nowMs < out.end) {
        const double money = numberOf(fund["money"]);
        const double minimum = numberOf(config["return"][std::size_t{0}]);
        out.status = money >= minimum ? 1 : 0;
    } else if (out.end <= nowMs && nowMs < out.over) {
        out.status = 2;
    } else {
        out.status = -1;
    }
    return out;
}

std::int32_t fundDailyReturn(const Value& config, const Value& fund) {
    const double money = numberOf(fund["money"]);
    const double rate = numberOf(config["return"][std::size_t{1}]);
    // Money 100 at rate 0.05 earns 50; a cap of 30 lowers that to 30.
    const std::int32_t earned = platform::ToInt32(std::floor(money * 10 * rate));
    const std::int32_t cap = platform::ToInt32(numberOf(config["return"][std::size_t{2}]));
    return std::min(earned, cap);
}

}  // namespace com::pelvan::game::command::fund
