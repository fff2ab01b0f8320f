#pragma once
// The rules of the coin events, as pure functions of the configuration, the player record and the
// server clock: the timed recharge's tier records and tier sums, the fund's phase and daily
// return, the gamble's window, stake, won amount and digit text.

#include <cstdint>
#include <string>

#include "com/pelvan/game/command/fund/FundRules.h"
#include "com/pelvan/game/global/ContestRules.h"
#include "platform/Value.h"

namespace com::pelvan::game::ui::panel::coinevents {

// ---- The timed recharge ----

// The tier records of a recharge configuration for a claimed count: `data` the unclaimed tiers in
// configuration order followed by the claimed ones, `dataInfo` all tiers in configuration order.
// Each record is {type, item, need, data: the configuration, geted}; with several keys in a tier's
// gift the last one is the reward.
struct TimePayTiers {
    platform::Value data = platform::Value::newArray();
    platform::Value dataInfo = platform::Value::newArray();
    bool allClaimed = true;
};
TimePayTiers timePayTiers(const platform::Value& config, std::int32_t claimed);

// The amount still missing of a progress record {curr, need}: need - curr truncated toward zero,
// 0 when either is no number.
std::int32_t amountLeft(const platform::Value& progress);

// The rows of the tier list: a copy of each configured tier with `info` (the running sum of the
// tiers' int(need)) and `data` (the tier record of the same place, when there is one). The
// configuration itself is not written.
platform::Value tierRows(const platform::Value& config, const platform::Value& records);

// int(need) of a tier: a number or a numeric text, else 0.
std::int32_t tierNeed(const platform::Value& need);

// ---- The coin fund ----

// The fund's phase and daily return are the game core's (FundRules.h), which the test gateway's
// server pays by.
using command::fund::FundStatus;
using command::fund::fundDailyReturn;
using command::fund::fundStatus;

// ---- The coin gamble ----

// The window, the count and the stake are the game's rules (ContestRules), which the server
// charges by too.
using global::ContestRules::GambleState;
using global::ContestRules::gambleStake;
using global::ContestRules::gambleState;
// The coins won: stake + balance after - coins before.
std::int32_t gambleWon(std::int32_t stake, double balance, double coinsBefore);
// The digit text of the cards: the amount in five digits (the text of amount + 100 000 without its
// first character); a negative amount shows five zeros.
std::string gambleDigits(std::int32_t won);

}  // namespace com::pelvan::game::ui::panel::coinevents
