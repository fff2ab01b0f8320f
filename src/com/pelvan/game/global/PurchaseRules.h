#pragma once
// The rules of what the purchases of the shop cost and how many a day are allowed, as pure
// functions of the configuration and the player's values. The rows that offer a purchase read their
// figures through these (PurchaseChecks.h reads them for the player), and the test gateway charges
// and refuses by the same ones.

#include <cstdint>

#include "platform/Value.h"

namespace com::pelvan::game::global::PurchaseRules {

// The day's energy purchase: its price now, the purchases allowed a day and those left today.
struct EnergyOffer {
    std::int32_t price = 0;
    std::int32_t limit = 0;
    std::int32_t left = 0;
};

// By "energy_config" ([4] the coins of the day's first purchase, [7] more for each bought before it
// that day, [5] the purchases a day), the player's VIP level entry (its "buy_energy" more a day;
// null below level 1) and the purchases made today, `bought` (a figure that is no finite number is
// none). Price and limit are taken to whole numbers; left is the limit less those bought.
EnergyOffer energyOffer(const platform::Value& energyConfig, const platform::Value& vipEntry, double bought);

// The day's purchase of the fragment hunt's bar, by "capacity_config" ([6] the coins of the day's
// first purchase, [5] more for each bought before it that day, [4] the purchases a day) and those
// made today, `bought` (a figure that is no finite number is none); taken to whole numbers as above.
EnergyOffer huntOffer(const platform::Value& capacityConfig, double bought);

// The coins a broadcast to every player costs: "radio"[2] taken to a whole number; none where it is
// absent or no finite number.
std::int32_t broadcastPrice(const platform::Value& radioConfig);

// The coin shop's rate, "task_money_rate": 1 where it is missing, 0 or no number.
double coinRate(const platform::Value& moneyRate);
// The coins a pay table row's price buys before its bonus: price x 10 x rate, rounded up.
std::int64_t coinsForPrice(double price, double rate);

}  // namespace com::pelvan::game::global::PurchaseRules
