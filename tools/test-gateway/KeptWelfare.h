#pragma once
// The welfare number draw of a kept player, by the event's own rules (WelfareEvent, which the
// welfare board shows its rows by) under "ploy_system_simple"."welfare":
// - "user.welfare_reward_info": his state of the event: his tags per row and number ("info"), the
//   buys made per row ("welfare_times"), the coin buys ("coin_times"), the rows claimed
//   ("had_reward"), and the lucky number once the buying window is over (the world's draw, the
//   scenario's "number"; -1 before), "had_play" 0 on the first answer that tells it, 1 after;
// - "user.welfare_buy_dust" {color}: while buying is open, a buy of the row: free while its free
//   buys last, else its price (gold or coins) taken; its dust is his (the row's kind of dust) and
//   his own random source puts a tag on one of the numbers of the row; refused outside the buying
//   (209), for no such row (5) or with the price short (202 gold, 201 coins);
// - "user.welfare_get_reward" {color}: once the number is drawn and before the event ends, the
//   reward of a row holding a tag on it, once; refused before the draw or after the end (209), for
//   a row claimed (204), without a tag on the number (214), with no room for its hero or item
//   (208) or for no such row (5).
// A new event (another start) starts his state of it again from nothing.

#include <string>
#include <string_view>

#include "platform/Value.h"

namespace zav::tools {

bool isWelfareCommand(std::string_view method);

// Does `method` for the player whose state file object is `state` (its "welfare" his state of the
// event, its "record" the kept part of his record) and whose login record is `mine`: `config` the
// scenario's "sys.get_config" reply, `world` the scenario's "user.welfare_reward_info" data (the
// lucky number drawn). `data` becomes the answer (his totals, dust, heroes and items laid over it
// afterwards) and `gift` what the player gets (the dust bought, a row's reward: an award set) for
// the caller to give. 0 when done, else the refusal's code with nothing written.
int keepWelfare(const std::string& method, const platform::Value& params, const platform::Value& config,
                const platform::Value& world, const platform::Value& mine, platform::Value state, double nowMs,
                platform::Value& data, platform::Value& gift);

}  // namespace zav::tools
