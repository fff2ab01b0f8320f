#pragma once
// The coin fund's rules: its phase for a player at a server time and its daily return, as the
// fund's page shows them and the server pays them.

#include <cstdint>

#include "platform/Value.h"

namespace com::pelvan::game::command::fund {

struct FundStatus {
    std::int32_t status = -1;   // -1 closed, 0 joining (not a member), 1 joining (member), 2 return
    double start = 0;           // ms since 1970
    double end = 0;
    double over = 0;
    bool isCan = true;          // no claim yet on the game day of now
};
// The fund's phase for the fund configuration {time, return}, the player's attributes
// {fund_add_time, fund: {key, money, last_time}} and now (ms). A record without a schedule start,
// or a schedule key without its three lengths, is closed.
FundStatus fundStatus(const platform::Value& config, const platform::Value& attrs, double nowMs);
// The daily return: min(floor(money x 10 x rate), cap).
std::int32_t fundDailyReturn(const platform::Value& config, const platform::Value& fund);

}  // namespace com::pelvan::game::command::fund
