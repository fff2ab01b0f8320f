#pragma once
// The gifts and exchanges of a kept player, paid by the configuration's rules:
// - the paying gift ("user.get_pay_gift", "system_simple"."pay_gift": [the first goal, the gift,
//   every later goal] in the units of "attrs"."pay_gift", the player's count paid towards it;
//   "attrs"."pay_gift_count" the gifts taken);
// - a gift code ("user.get_reward_by_code": once per code; what a code gives is the world's, the
//   scenario's "rewards");
// - the spending event's milestone gifts ("user.get_spend_fixed_gift",
//   "ploy_system_simple"."spend_rank": each threshold of "fixed_gift" once, when the coins the
//   player spent while the event runs reach it); its ranking ("user.get_consume_ranks") answers his
//   own count and claims;
// - the medal exchange ("user.medal_exchange", priced by the game's own list of offers);
// - the review gift ("user.comment_gift", "system_simple"."pf_comment_lv"[1], once);
// - the lucky wheel ("user.roulette": its spins priced and its prizes drawn from its pool by the
//   player's own kept random source; "user.roulette_lottery": its milestones claimed as the
//   wheel's rule counts them);
// - the coin fund's daily return ("user.fund", by the fund's rule, once a day);
// - the boxes and keys ("user.get_box_key", "user.box_key_exchange", "user.box_key_gift":
//   collected in their windows and traded at their rates by the treasure's rules, a box opened
//   with a key).
//
// Each command is checked on the player's kept record and refused with the reason's code
// (Refusals.h); what it pays is handed back as an award set ({kind: amount}, "avatar" and "equip"
// {template: count}) for the player state to give, and the answer is built from the record after
// the change (answerReward).

#include <string>
#include <string_view>

#include "platform/Value.h"

namespace zav::tools {

// The commands these are ("user.get_consume_ranks" only reads).
bool isRewardCommand(std::string_view method);

// Does `method` for the player whose state file object is `state` ("record" in it, the kept part of
// his record) and whose login record is now `mine`: `config` is the scenario's "sys.get_config"
// reply, `world` the scenario's answer of the command (a code's rewards, the ranking's rows).
// Writes the change into the state and the award to give into `gift`; `data` becomes the answer's
// start (its own members: the gift shown, a code's headline). 0 when done, else the refusal's code
// with nothing written.
int keepReward(const std::string& method, const platform::Value& params, const platform::Value& config,
               const platform::Value& world, const platform::Value& mine, platform::Value state, double nowMs,
               platform::Value& data, platform::Value& gift);

// The heroes ("avatar": {template: count}, or one template id for one, each a new one at level 1
// under a number none of his has) and the items ("equip" alike, each new at level 1 of its stars)
// of an award set, added to the kept record `own` (the player's login record `mine`): the new ones, {"avatars":
// {id: hero}, "my_equips": {key: item}}.
platform::Value giveItems(const platform::Value& gift, const platform::Value& mine, platform::Value own);

// The answer of `method` built from the player's login record after the change (`mine`), over the
// start `data` keepReward made; `got` the heroes and items given (giveItems).
void answerReward(const std::string& method, const platform::Value& mine, const platform::Value& got,
                  platform::Value& data);

// A won fight's card draw ("poke_data": {gift_list, poke_gift_index}; a fight of "sign" 1): the
// prize won drawn from the list by the player's own random source, the answer's index set to it
// and `prize` the award set to give. False (nothing drawn) for a fight lost or without a draw.
bool drawPrize(platform::Value state, platform::Value data, platform::Value& prize);

// A fight's card draw drawn as drawPrize draws it, won or lost (the arena's card flip).
bool drawCard(platform::Value state, platform::Value data, platform::Value& prize);

// The player's own random source (a sequence seeded by his uid, its place kept in his state file
// object `state`, so a restart goes on where it stopped): the next number, in [0, 1).
double nextRandom(platform::Value state);

// The coins a command took from the player (`before` less `after`) counted towards the spending
// event that runs at `nowMs` ("attrs"."spend_rank": {"coin", "fixed_gift", "start"}; a new event
// counts from nothing). True when the state changed.
bool countSpending(const platform::Value& config, platform::Value state, double before, double after, double nowMs);

}  // namespace zav::tools
