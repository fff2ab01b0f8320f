#pragma once
// What the event commands write into the player record, one function a command, each through
// PlayerRecord. The event screens read the reply, call these, and show the record again (some
// only after their own animation: those tables ask the status bar for nothing).

#include <cstdint>
#include <string>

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
// user.morph: the hero morphed (`aid`) at the level above its highest (`lvMax` + 1), its experience
// back to 0 and its morph mark set; then the event's record ("attr_morph", an object) from the reply.
PlayerRecord::Change morph(const std::string& aid, std::int32_t lvMax, const platform::Value& data);
// user.get_consume_ranks: the spending ranking's claimed gifts ("attrs"."spend_rank"."fixed_gift"),
// a copy of the reply's list when it holds one.
PlayerRecord::Change consumeRanks(const platform::Value* claimed);
// user.spend_fixed_gift: the gold, medals, dust, energy, heroes, items, souls and books the reply
// gives; then the gift (`key`) added to those claimed unless it is among them (`claimedAlready`).
// The ranking shows the gold and the energy again itself.
PlayerRecord::Change spendFixedGift(const platform::Value& data, std::int32_t key, bool claimedAlready);
// user.wager_avatar, before the coins are paid: the medals won (`medals`) added and the points spent
// (`points`) taken off the score (a figure the record does not hold counts as 0; 0 writes nothing).
PlayerRecord::Change wagerBooking(double medals, double points);
// user.wager_avatar, after the coins are paid: the record's own values and records the reply's data
// gives, then each hero won ("new_avatars") into the record.
PlayerRecord::Change wagerResult(const platform::Value& data);
// user.wager_avatar, once the result is shown: the score the reply gives, when a number.
PlayerRecord::Change wagerScore(const platform::Value& data);
// The welfare's purchase: the coins, gold, dust by kind, VIP experience and level given. The status
// bar shows the gold, the coins, then the VIP badge again, each once and only when written.
PlayerRecord::Change welfarePurchase(const platform::Value& data);
// The welfare's claim: the coins, gold, medals, score, marks, heroes, items, souls and culture books
// given; the gold and the coins shown again as the purchase's.
PlayerRecord::Change welfareClaim(const platform::Value& data);
// The paying event's claim: the record's own tables, heroes, items and totals given (the coins,
// gold and energy shown again when written).
PlayerRecord::Change timePayClaim(const platform::Value& data);

}  // namespace com::pelvan::game::global::ActivityRecords
