/*
 * Turns the welfare configuration and a row's flags into plain answers, keeping no state, so each
 * result follows from the arguments alone. Window::of fixes the event's times once and
 * buyingClosed weighs them against the caller's clock, which must count in the same seconds. The
 * record builders flatten nested configuration into arrays, and the two result functions sort a
 * row after a draw or a claim.
 */
#include "com/pelvan/game/global/WelfareEvent.h"

#include <cmath>
#include <limits>

#include "com/pelvan/utils/ReplyFields.h"

namespace com::pelvan::game::global::WelfareEvent {

using platform::Value;
using utils::ReplyFields;

namespace {

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

// Whole seconds of a date (its milliseconds x 0.001, cut toward zero).
double seconds(const Value& date) {
    if (date.isDate()) return std::trunc(date.dateMs() * 0.001);
    return NaN;
}

double number(const Value& v) { return v.isNumber() ? v.asDouble() : NaN; }

}  // namespace

Window Window::of(const Value& config) {
    if (!config.isObject()) return {NaN, NaN, NaN, NaN};
    // The duration is cut to whole seconds after the multiplication, buy_offset to whole minutes
    // before it: 1.5 gives 90 seconds for the first and 60 for the second.
    return {seconds(config["start_time"]), std::trunc(number(config["duration"]) * 60), seconds(config["end_time"]),
            std::trunc(number(config["buy_offset"])) * 60};
}

bool buyingClosed(const Window& window, double now) {
    // A comparison with NaN is false, so without the test below an unknown window would read as
    // open. With start 1000, duration 600 and offset 120, buying closes at 1480, when 120 seconds
    // are left.
    const double left = window.buyingEnd() - now;
    if (std::isnan(left) || std::isnan(window.buyOffset)) return true;
    return left <= window.buyOffset;
}

std::int32_t intAt(const Value& list, std::size_t index, std::int32_t fallback) {
    if (!list.isArray() || index >= list.length()) return fallback;
    const Value& item = list[index];
    return ReplyFields::isInt32(item) ? ReplyFields::toInt32(item) : fallback;
}

bool freeBuyLeft(std::int32_t bought, const Value& freeConfig, std::size_t row) {
    // A row the list does not cover counts as 0 free buys, so it has none left.
    return bought < intAt(freeConfig, row, 0);
}

Value rewardRecords(const Value& reward) {
    Value out = Value::newArray();
    for (std::size_t i = 0; reward.isArray() && i < reward.length(); ++i) {
        const Value& entry = reward[i];
        if (!entry.isObject()) continue;
        for (const auto& [key, value] : entry.object()->members())
            out.push(Value::newObject({{"type", key.str()}, {"data", value}}));
    }
    return out;
}

Value priceRecords(const Value& dustPrice) {
    Value out = Value::newArray();
    for (std::size_t i = 0; dustPrice.isArray() && i < dustPrice.length(); ++i) {
        const Value& entry = dustPrice[i];
        if (!entry.isObject()) continue;
        // The dust amount is a key and so arrives as text. A row {"10": {"a": 5, "b": 7}} gives
        // two records, both with dust 10 and both carrying the whole row as data.
        for (const auto& [dust, price] : entry.object()->members()) {
            if (!price.isObject()) continue;
            for (const auto& [currency, count] : price.object()->members())
                out.push(Value::newObject({{"type", currency.str()},
                                           {"dust", platform::ToInt32(platform::ToNumber(Value(dust.str())))},
                                           {"count", count},
                                           {"data", entry}}));
        }
    }
    return out;
}

RowResult resultAfterDraw(std::int32_t hadReward, std::int32_t tags) {
    if (hadReward == 0 && tags > 0) return RowResult::Claimable;
    return tags >= 1 ? RowResult::Claimed : RowResult::NotHit;
}

// Differs from resultAfterDraw only for flags other than 0 and 1: flag 2 with one tag is NotHit
// here and Claimed there.
RowResult resultAfterClaim(std::int32_t hadReward, std::int32_t tags) {
    if (hadReward == 0 && tags > 0) return RowResult::Claimable;
    return hadReward == 1 && tags > 0 ? RowResult::Claimed : RowResult::NotHit;
}

}  // namespace com::pelvan::game::global::WelfareEvent
