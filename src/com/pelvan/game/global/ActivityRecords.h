#pragma once
// What the event commands write into the player record, one function a command, each through
// PlayerRecord. The event screens read the reply, call these, and show the record again (some
// only after their own animation: those tables ask the status bar for nothing).

#include "com/pelvan/game/global/PlayerRecord.h"
#include "platform/Value.h"

namespace com::pelvan::game::global::ActivityRecords {

// The fund's claim: the coin total (`coin`, null when the reply holds none) and the claim's time.
PlayerRecord::Change fundClaim(const platform::Value& coin, const platform::Value& serverNow);
// The gamble: the coin total left and the count of gambles made.
PlayerRecord::Change gamble(double coin, double made);
// The roulette's turn: its record, the totals and the heroes and items won.
PlayerRecord::Change roulette(const platform::Value& data);
// The roulette's lottery: its record, the medals left and the heroes and items won.
PlayerRecord::Change rouletteLottery(const platform::Value& data);
// user.expedition: the heroes sent leave the record whatever else the reply holds; then the DN
// stones left, the heroes won and the expedition's record; the hero count follows.
PlayerRecord::Change expedition(const platform::Value& sent, const platform::Value& data);
// The paying event's claim: the record's own tables, heroes, items and totals given (the coins,
// gold and energy shown again when written).
PlayerRecord::Change timePayClaim(const platform::Value& data);

}  // namespace com::pelvan::game::global::ActivityRecords
