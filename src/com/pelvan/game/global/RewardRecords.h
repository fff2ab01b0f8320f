#pragma once
// What the commands that hand out rewards write into the player record, one function a command,
// each through PlayerRecord. The screens read the reply, call these, and show the record again
// (the status bar hears of every figure written).

#include <cstdint>
#include <optional>

#include "com/pelvan/game/global/PlayerRecord.h"
#include "platform/Value.h"

namespace com::pelvan::game::global::RewardRecords {

// The rewards the record holds for the player to be shown at the start ("reward"), taken out of it:
// the list, or null when it holds none.
platform::Value takeStartRewards();

// A task row's claim: with a daily or VIP gift its number appended to the record's list of those
// claimed (`remembered`, "records"."everyday_gift" or "vip_gift"), with a task (`withTask`) the
// task and chain-login progress; then the server's attributes and records (so lists it sends win
// over the number appended), the heroes, items, souls and currencies, and the culture books.
PlayerRecord::Change taskClaim(const platform::Value& data, const char* remembered, std::int32_t number, bool withTask);

// user.get_gift_msg: the mail's gifts (heroes, items, totals, time stamps, level and experience).
PlayerRecord::Change getGiftMsg(const platform::Value& data);

// The daily sign-in (user.sign_in) and its reward (with the dust left by kind): the totals, the
// sign-in record, and the energy's refill start when the reply gives a date; the hero count follows
// the heroes.
PlayerRecord::Change signIn(const platform::Value& data, bool reward);

// The box-key record of a reply ("attr_box_key", only an object); false when it holds none.
bool storeBoxKey(const platform::Value& data);
// user.box_key_gift: the box-key record, totals, level and experience, the heroes, items and
// fragments won; the hero count follows the heroes.
PlayerRecord::Change boxKeyGift(const platform::Value& data);

// user.attack_zoneboss: the items, gold and marks won; with the kill's gifts their medals, the
// level and experience given and the energy's refill start when a date.
PlayerRecord::Change attackZoneBoss(const platform::Value& data);
// user.reborn: the coins left, when they differ from the record's (a total the record does not
// hold as a finite number is always written).
PlayerRecord::Change reborn(double coin);

}  // namespace com::pelvan::game::global::RewardRecords
