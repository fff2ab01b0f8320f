#pragma once
// What the exchange and claim commands of the reward rows write into the player record, one
// function a command, each through PlayerRecord. The rows read the reply and call these with its data.

#include <string>

#include "com/pelvan/game/global/PlayerRecord.h"
#include "platform/Value.h"

namespace com::pelvan::game::global::ExchangeRecords {

// The level-ranking claim: the coins left and the record's own values given ("attrs", entry by entry).
PlayerRecord::Change rankLevelClaim(const platform::Value& data);
// The medal exchange: the medals left and the heroes (`heroes`) or the items.
PlayerRecord::Change medalExchange(const platform::Value& data, bool heroes);
// The soul exchange: the heroes and hero souls (`heroes`), or the items and item souls.
PlayerRecord::Change soulExchange(const platform::Value& data, bool heroes);
// The fragment composition: the fragments left and the items made, entry by entry.
PlayerRecord::Change compose(const platform::Value& data);
// user.get_my_fragments: the fragments held ("fragment"."equips", from the list's first entry, an object).
PlayerRecord::Change myFragments(const platform::Value& held);
// user.vip_gift_buy: the heroes, items, gold, score, medals, marks and extra energy the reply's data
// gives (`data`, null when the answer holds none), then the pack's VIP level (`level`) appended to
// those bought ("attrs"."vip_gift_buy"). The shop shows the gold again itself.
PlayerRecord::Change vipGiftBuy(const platform::Value* data, int level);
// The tournament's reward claim and the gift code's award: the record's own values, heroes, items
// and totals given (the hero count follows the heroes); the score given is kept at its cap.
PlayerRecord::Change tournamentAwardClaim(const platform::Value& data);
PlayerRecord::Change codeAward(const platform::Value& data);
// user.change_name: the name the request carried (the reply answers it with no name of its own).
PlayerRecord::Change changeName(const std::string& name);

// user.get_pass_battle_gift: the coin total and the stage's scores (`change` holds those given).
PlayerRecord::Change passBattleGift(const platform::Value& change);
// user.mystery_shop_refresh_by_coin: the coins left, the VIP experience and level (the shop
// redisplays the coins and the VIP badge itself, given or not).
PlayerRecord::Change mysteryShopRefreshByCoin(const platform::Value& data);

}  // namespace com::pelvan::game::global::ExchangeRecords
