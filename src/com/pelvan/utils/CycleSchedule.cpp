/*
 * Turns loosely typed dates into milliseconds and answers none or false for unusable input. cycle
 * counts the whole periods since a start, and place wraps that count into a list.
 */
#include "com/pelvan/utils/CycleSchedule.h"

#include <cmath>

namespace com::pelvan::utils {

using platform::Value;

std::optional<double> CycleSchedule::dateMs(const Value& date) {
    double ms = std::nan("");
    if (date.isDate()) ms = date.dateMs();
    else if (date.isNumber()) ms = date.asDouble();
    if (!std::isfinite(ms)) return std::nullopt;
    return ms;
}

bool CycleSchedule::active(const Value& period, double nowSeconds) {
    if (!period.isObject() || !std::isfinite(nowSeconds)) return false;
    const auto start = dateMs(period["start_time"]);
    const auto end = dateMs(period["end_time"]);
    if (!start || !end) return false;
    return *start * 0.001 <= nowSeconds && nowSeconds < *end * 0.001;
}

std::optional<CycleSchedule::Cycle> CycleSchedule::cycle(const Value& start, const Value& cycleDays,
                                                         double nowSeconds) {
    const auto startMs = dateMs(start);
    if (!startMs || !cycleDays.isNumber()) return std::nullopt;
    const double days = cycleDays.asDouble();
    if (!std::isfinite(days) || days <= 0) return std::nullopt;
    // Whole seconds since the start, negative before it. With 7 days the period is 604800 s, so
    // 1500000 s elapsed gives k = 2 and a cycle starting 1209600000 ms after the start.
    const double elapsed = std::floor(nowSeconds - *startMs * 0.001);
    if (!std::isfinite(elapsed) || elapsed < 0) return std::nullopt;
    const double period = days * 24 * 60 * 60;
    const double k = std::floor(elapsed / period);
    // Up to 9e15 a double still holds each whole number exactly and the cast to int64 is defined.
    if (!std::isfinite(k) || k > 9e15) return std::nullopt;
    Cycle c;
    c.index = static_cast<std::int64_t>(k);
    c.startMs = *startMs + k * period * 1000;
    c.endMs = *startMs + (k + 1) * period * 1000;
    return c;
}

std::optional<std::size_t> CycleSchedule::place(const Cycle& cycle, std::size_t length) {
    if (length == 0 || cycle.index < 0) return std::nullopt;
    // Index 7 in a list of 3 takes place 1.
    return static_cast<std::size_t>(cycle.index % static_cast<std::int64_t>(length));
}

}  // namespace com::pelvan::utils
