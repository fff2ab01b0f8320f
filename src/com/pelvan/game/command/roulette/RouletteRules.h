#pragma once
// The rules of the lucky wheel and of the coin-spending ranking that decide what their pages show
// and what a spin or a claim may do (the pages and the test gateway's server call the same ones),
// without any display: the milestone bands built from a "fixed_gift" table, the bar's width
// over a band table, the claim counts of the milestone cells, the free spin of the day, the checks
// of a spin and where the reveal flies each prize.
//
// A band table has a row per milestone it can draw (four for the wheel, three for the spending
// ranking). Milestones beyond the table get neither a band nor a cell; a cycle of 0 shows no
// progress; a band whose span of counts is empty (thresholds less than three apart) jumps from its
// start pixel to its end pixel when its threshold is reached.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/Value.h"

namespace com::pelvan::game::command::roulette {

// One milestone: its place (from 0), the first count of its band and its threshold.
struct MilestoneBand {
    std::int32_t id = 0;
    double min = 0;
    std::int32_t max = 0;
};

// One row of a bar's band table, in pixels of the bar: the band's span and its cell's x.
struct BandRow {
    double min = 0;
    double max = 0;
    double xx = 0;
};

inline constexpr BandRow WHEEL_BANDS[] = {{0, 105, 95}, {105, 270, 260}, {270, 438, 428}, {438, 610, 590}};
inline constexpr BandRow SPEND_BANDS[] = {{0, 105, 95}, {105, 270, 260}, {270, 610, 590}};

// The milestones of a "fixed_gift" table (thresholds as decimal keys), lowest threshold first. A
// key that is no number is left out (logged); not an object: none.
std::vector<MilestoneBand> milestoneBands(const platform::Value& fixedGift);

// The bar's width at `pos` (a count within one cycle) over the bands and the table: the first band
// holding `pos` among those the table draws; past the last drawn band the table's end pixel; below
// any band 0.
double barWidth(const std::vector<MilestoneBand>& bands, std::span<const BandRow> table, double pos);

// The wheel: `times` the cycle number (ceil of count / last threshold), `width` the bar's width.
struct WheelProgress {
    std::int32_t times = 0;
    double width = 0;
};
WheelProgress wheelProgress(std::int32_t count, const std::vector<MilestoneBand>& bands);

// How often the wheel's milestone `max` can be claimed now: the cycles passed, plus one when the
// current cycle has reached the threshold, less the claims counted in `fixedDraw` under the
// threshold's decimal key; never below 0; 0 for a cycle of 0 or less.
std::int32_t wheelClaims(double progress, double cycle, std::int32_t max, const platform::Value& fixedDraw);

// The spending ranking: the coins counted (at most the top threshold), the claims value (0 or 1)
// and the bar's width; the bar is full once the top is reached.
struct SpendProgress {
    std::int32_t curr = 0;
    std::int32_t times = 0;
    double width = 0;
};
SpendProgress spendProgress(std::int32_t coins, const std::vector<MilestoneBand>& bands);

// 1 when the coins reach the threshold and the claimed list holds no number equal to it (a string
// of the same digits is not recognised), else 0.
std::int32_t spendClaims(double coins, std::int32_t max, const platform::Value& claimed);
// True when the claimed list is a non-empty list holding every threshold of the table as a number.
bool spendAwardIsOver(const platform::Value& claimed, const platform::Value& fixedGift);
// Whether the list holds a number equal to `value`.
bool claimedHolds(const platform::Value& claimed, double value);

// The day's free spin is there when the last free spin has no time, or lies on another game
// calendar day than the server's instant `nowMs`.
bool freeSpinToday(const platform::Value& lastTime, double nowMs);

// What stops a spin before it is sent, in the order the page checks it.
enum class SpinRefusal { None, HeroBag, EquipBag, Coins };
struct SpinState {
    std::int32_t heroCount = 0;      // the hero count kept in the global state
    std::int32_t heroRecount = 0;    // the keys of the record's "avatars"
    std::int32_t heroLimit = 0;
    std::int32_t equipCount = 0;
    std::int32_t equipLimit = 0;
    std::int32_t coins = 0;
    std::int32_t cost = 0;
    bool paid = false;
};
SpinRefusal spinRefusal(const SpinState& state);

// Where the reveal flies prize k of n (stage units of a screen S x H), integer parts as drawn.
struct RevealSpot {
    std::int32_t startX = 0, startY = 0, endX = 0, endY = 0;
};
RevealSpot revealSpot(int n, int k, double screenW, double screenH);

inline constexpr double REVEAL_FLY_IN = 1.0;
inline constexpr double REVEAL_STAGGER = 0.4;
inline constexpr double REVEAL_UNLOCK_MARGIN = 0.2;
// The end of a prize's show, `random` in [0, 1) scaled to [0, 0.3) s.
double revealShowEnd(int n, double random);

}  // namespace com::pelvan::game::command::roulette
