/*
 * Computes progress bars, claim counts, spin checks and reveal positions from plain values,
 * keeping no state between calls. milestoneBands turns a gift table into sorted bands, and
 * wheelProgress and spendProgress feed these to barWidth with their own pixel table. The wheel
 * wraps round after the last threshold and counts cycles, while the spending bar stops at its top.
 * Claim functions work from thresholds and the record of claims already made, so they do not need
 * the bands.
 */
#include "com/pelvan/game/command/roulette/RouletteRules.h"

#include <algorithm>
#include <cmath>

#include "com/pelvan/utils/GameCalendar.h"
#include "com/pelvan/utils/Tools.h"
#include "platform/utils/Trace.h"

namespace com::pelvan::game::command::roulette {

using platform::Value;

std::vector<MilestoneBand> milestoneBands(const Value& fixedGift) {
    std::vector<double> thresholds;
    if (fixedGift.isObject()) {
        for (const auto& member : fixedGift.object()->members()) {
            const std::string key(member.first.view());
            const double threshold = platform::StringToNumber(key);
            // Such a key must not reach the sort: NaN compares as equal to everything there and
            // would spoil the order.
            if (key.empty() || !std::isfinite(threshold)) {
                platform::utils::trace("milestones: the threshold \"" + key + "\" is no number; left out");
                continue;
            }
            thresholds.push_back(threshold);
        }
    }
    thresholds = utils::Tools::sortVector(thresholds, [](double a, double b) { return a < b ? -1 : (b < a ? 1 : 0); });
    std::vector<MilestoneBand> bands;
    for (std::size_t i = 0; i < thresholds.size(); ++i) {
        MilestoneBand band;
        band.id = static_cast<std::int32_t>(i);
        // Each band starts one above the previous threshold, which is why the sort has to come
        // first: 10, 50 and 100 give 0 to 10, 11 to 50 and 51 to 100.
        band.min = i == 0 ? 0 : static_cast<double>(platform::ToInt32(thresholds[i - 1]) + 1);
        band.max = platform::ToInt32(thresholds[i]);
        bands.push_back(band);
    }
    return bands;
}

double barWidth(const std::vector<MilestoneBand>& bands, std::span<const BandRow> table, double pos) {
    const std::size_t drawn = std::min(bands.size(), table.size());
    // Written as a negation so that a NaN position also gives 0.
    if (drawn == 0 || !(pos >= 0)) return 0;
    for (std::size_t b = 0; b < drawn; ++b) {
        const MilestoneBand& rec = bands[b];
        if (!(rec.min <= pos && pos <= rec.max)) continue;
        const BandRow& span = table[b];
        const double g = rec.min > 0 ? rec.min + 1 : 0;
        const double h = rec.max;
        // Avoids dividing by zero: thresholds 10 and 12 give a band from 11 to 12 with g = h = 12,
        // so 11 shows the start pixel and 12 the end pixel.
        if (h - g <= 0) return pos >= h ? span.max : span.min;
        // Linear interpolation: in a first band of 0 to 10 drawn over pixels 0 to 105, position 5
        // gives 52.5.
        return span.min + (span.max - span.min) / (h - g) * (pos - g);
    }
    // Past the last band the table draws (a milestone it has no row for): the bar's end.
    if (pos > bands[drawn - 1].max) return table[drawn - 1].max;
    // A fractional position between two bands ends here, such as 10.5 when one ends at 10 and the
    // next starts at 11.
    return 0;
}

WheelProgress wheelProgress(std::int32_t count, const std::vector<MilestoneBand>& bands) {
    WheelProgress out;
    if (bands.empty()) return out;
    const double last = bands.back().max;
    if (!(last > 0)) return out;
    // Count 250 with a last threshold of 100 gives cycle 3 and position 50 within it.
    out.times = platform::ToInt32(std::ceil(count / last));
    out.width = barWidth(bands, WHEEL_BANDS, std::fmod(static_cast<double>(count), last));
    return out;
}

std::int32_t wheelClaims(double progress, double cycle, std::int32_t max, const Value& fixedDraw) {
    if (!(cycle > 0)) return 0;
    // Progress 250, cycle 100 and threshold 40 give k = 2, plus 1 because 250 has reached 240;
    // with one claim taken, 2 remain.
    const double k = std::floor(progress / cycle);
    const Value& drawn = fixedDraw.isObject() ? fixedDraw[std::to_string(max)] : Value::undefined();
    const std::int32_t taken = drawn.isNullish() ? 0 : platform::ToInt32(platform::ToNumber(drawn));
    const double claims = k + (progress >= k * cycle + max ? 1 : 0) - taken;
    return claims < 0 ? 0 : platform::ToInt32(claims);
}

SpendProgress spendProgress(std::int32_t coins, const std::vector<MilestoneBand>& bands) {
    SpendProgress out;
    if (bands.empty()) return out;
    const std::int32_t top = bands.back().max;
    if (top <= 0) return out;
    out.curr = std::max(0, std::min(coins, top));
    // curr is clamped to 0 through top, so the ceiling is 0 without coins and 1 from the first
    // coin on.
    out.times = platform::ToInt32(std::ceil(static_cast<double>(out.curr) / top));
    // At the top the remainder below would be 0 and the bar empty, so the full width is taken from
    // the table directly.
    if (out.curr >= top) {
        const std::span<const BandRow> table(SPEND_BANDS);
        // The end belongs to the last band actually drawn: two milestones end at pixel 270, not
        // 610. The index cannot go below 0 because empty bands have already returned.
        out.width = table[std::min(bands.size(), table.size()) - 1].max;
    } else {
        out.width = barWidth(bands, SPEND_BANDS, std::fmod(static_cast<double>(out.curr), top));
    }
    return out;
}

bool claimedHolds(const Value& claimed, double value) {
    if (!claimed.isArray()) return false;
    for (const Value& item : claimed.array()->items)
        if (item.isNumber() && item.asDouble() == value) return true;
    return false;
}

std::int32_t spendClaims(double coins, std::int32_t max, const Value& claimed) {
    return coins >= max && !claimedHolds(claimed, max) ? 1 : 0;
}

bool spendAwardIsOver(const Value& claimed, const Value& fixedGift) {
    if (!claimed.isArray() || claimed.length() == 0) return false;
    // With something claimed and no table to compare against, no threshold is left open.
    if (!fixedGift.isObject()) return true;
    for (const auto& member : fixedGift.object()->members()) {
        // Converted to an integer as in milestoneBands, so the value matches the threshold that
        // spendClaims is given from a band.
        const double threshold = platform::ToInt32(platform::StringToNumber(member.first.view()));
        if (!claimedHolds(claimed, threshold)) return false;
    }
    return true;
}

bool freeSpinToday(const Value& lastTime, double nowMs) {
    if (lastTime.isNullish()) return true;
    // A plain number is taken as milliseconds, like a date's value.
    const double last = lastTime.isDate() ? lastTime.dateMs() : lastTime.isNumber() ? lastTime.asDouble() : NAN;
    return !utils::GameCalendar::sameDayMs(nowMs, last);
}

// The first failing check names the reason, so a full equipment bag is reported before the
// recounted heroes. A count equal to its limit already refuses, and a free spin skips the coin
// check.
SpinRefusal spinRefusal(const SpinState& s) {
    if (s.heroCount >= s.heroLimit) return SpinRefusal::HeroBag;
    if (s.equipCount >= s.equipLimit) return SpinRefusal::EquipBag;
    if (s.heroRecount >= s.heroLimit) return SpinRefusal::HeroBag;
    if (s.paid && s.coins < s.cost) return SpinRefusal::Coins;
    return SpinRefusal::None;
}

RevealSpot revealSpot(int n, int k, double S, double H) {
    RevealSpot spot;
    spot.startY = platform::ToInt32(H * 0.8);
    if (n == 10) {
        // c is the column, 0 to 4, and c - 2 centres the columns on the middle of the screen; r
        // tells the first five prizes from the last five.
        const int c = k % 5, r = k / 5;
        spot.startX = platform::ToInt32(S * (c - 2) * 0.1 + S * 0.5);
        // On a screen 1000 wide, neighbouring columns end about 180 apart for the first five
        // prizes and 160 for the rest.
        spot.endX = platform::ToInt32(S * (c - 2) * (0.18 - 0.02 * r) + S * 0.5);
        // Odd and even prizes land on either side of 40% of the height, and the squared term adds
        // 56 to y in the outer columns, 14 in the next and 0 in the middle, which bends each row
        // into an arc.
        spot.endY = platform::ToInt32(H * ((k % 2) - 0.5) * 0.11 + H * 0.4 + (c - 2) * (c - 2) * 14);
    } else {
        spot.startX = spot.endX = platform::ToInt32(S * 0.5);
        spot.endY = platform::ToInt32(H * 0.4);
    }
    return spot;
}

double revealShowEnd(int n, double random) {
    // Ten prizes give 9 x 0.4 + 1.5 = 5.1 before the random part; a single prize gives 1.5.
    return (n - 1) * REVEAL_STAGGER + 1.5 * REVEAL_FLY_IN + random * 0.3;
}

}  // namespace com::pelvan::game::command::roulette
