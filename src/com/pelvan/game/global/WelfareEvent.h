#pragma once
// The welfare number draw's own rules, apart from any display: the event's times and when buying
// closes, a row's free buys, its price and reward records, and a row's result once a number is
// drawn. The welfare board shows its rows by these, and the test gateway sells and pays by them.

#include <cstdint>

#include "platform/Value.h"

namespace com::pelvan::game::global::WelfareEvent {

// The event's times from the configuration ("welfare" of "ploy_system_simple"), in whole seconds
// (NaN where the configuration has no date or number).
struct Window {
    double start;       // S: start_time
    double duration;    // D: duration (minutes) x 60
    double end;         // E: end_time
    double buyOffset;   // buy_offset (minutes) x 60
    static Window of(const platform::Value& config);
    // S + D: the end of the buying window.
    double buyingEnd() const { return start + duration; }
};

// Buying is closed once the buying window has at most buy_offset minutes left (equality closes).
// A window whose times are unknown counts as closed: nothing can be bought in an event of no time.
bool buyingClosed(const Window& window, double now);

// An integer of a list of numbers at `index`; `fallback` when the list or the item is none.
std::int32_t intAt(const platform::Value& list, std::size_t index, std::int32_t fallback = 0);

// True while the row has a free buy left: buys made below the configured free buys.
bool freeBuyLeft(std::int32_t bought, const platform::Value& freeConfig, std::size_t row);

// The rows' rewards ("reward": per row {award type: amount or id}): one record {type, data} per
// key, in order.
platform::Value rewardRecords(const platform::Value& reward);
// The rows' purchases ("dust_price": per row {dust amount: {currency: price}}): one record {type
// (the currency), dust (the amount, whole), count (the price), data (the row's entry)} per key.
platform::Value priceRecords(const platform::Value& dustPrice);

// A row once the number is drawn, from its claim flag and its tags on the drawn number.
enum class RowResult { Claimable, Claimed, NotHit };
// At the end of the roll: claimed means any flag other than 0 with a tag.
RowResult resultAfterDraw(std::int32_t hadReward, std::int32_t tags);
// After a claim reply: claimed means the flag 1 with a tag; any other flag reads as not hit.
RowResult resultAfterClaim(std::int32_t hadReward, std::int32_t tags);

}  // namespace com::pelvan::game::global::WelfareEvent
