#pragma once
// The rules of the wild area's expedition and of the exploration's revive, as pure functions of
// the configuration and the player's values. The screens decide through these what they offer, and
// the test gateway checks and charges by the same ones.
//
// - Expedition: whether it is open to the player on a day of the week (the "expedition" entry of
//   "ploy_system_simple"), which heroes it takes and how many at once.
// - Exploration: the price of the next revive ("relive" of the "explore" table) and whether the
//   player may buy it; which way a refresh of the map goes and what it costs; the price of the next
//   re-roll of the stage modifier.
#include <optional>
#include <string>

#include "platform/Value.h"

namespace com::pelvan::game::global::AdventureRules {

// A number of a table, or nothing when the value is missing or not numeric (numeric text counts):
// a comparison with nothing does not hold. The wild-area hub reads its other tabs' tables so too.
std::optional<double> tableNumber(const platform::Value& v);

// ---- Expedition ----

// At most this many heroes are sent at once.
constexpr int EXPEDITION_MOST = 5;

// Open on `weekday` (0 Sunday) to a player of level `lv` and VIP level `vip` (none: unknown): the
// day's entry of `open_time` above 0, and the level `start_lv`[0] or the VIP level [1] reached.
// `cfg` is the "expedition" entry; a missing entry (or day) keeps the expedition closed.
bool expeditionOpen(const platform::Value& cfg, std::optional<double> lv, std::optional<double> vip, int weekday);

// A hero the expedition takes (its picker lists): of the first kind ("A_1" in the id) and of four
// stars or more (the template's last digit).
bool expeditionHero(const std::string& id);

// ---- Exploration ----

// The next revive after `bought` revives: `relive`[0] x bought + `relive`[1], a whole number.
int revivePrice(int bought, const platform::Value& rule);

enum class Revive { Allowed, VipTooLow, NoneLeft, CoinsShort };
// Whether a player of VIP level `vip` holding `coin` coins may buy a revive, with his counts
// `times` ("records"."exploration_times": "relive_buy" bought so far, "vip_relive" left) under the
// "explore" table `explore` (`relive_vip` the lowest VIP level that may). The reasons in the order
// the team screen tells them.
Revive revive(const platform::Value& explore, double vip, const platform::Value& times, double coin);

// The way a refresh of the map goes for a player with `left` refreshes left, at stage `stage` with
// its battle won (`finish` 1) or not, after `bought` refreshes, `free` of them without a price
// (`refresh_num`), holding `coin` coins, a priced refresh costing `price` (`refresh_price`): none
// left; the very start of the campaign (priced, the coins not asked before); free; priced; too few
// coins. In the order the map tells them.
enum class Refresh { NoneLeft, FirstStage, Free, Paid, TooFewCoins };
Refresh refresh(int left, int stage, int finish, int bought, int free, double coin, int price);
// The coins a refresh of that way takes: the price on the first stage and when priced, else none.
int refreshCost(Refresh way, int price);

// The next re-roll of the stage modifier after `bought` re-rolls: none while `bought` is below
// `freeTimes` ("free_times"), else `rule`[0] x bought + `rule`[1] ("refresh_mode_price"), a whole
// number.
int rerollPrice(int bought, int freeTimes, const platform::Value& rule);

}  // namespace com::pelvan::game::global::AdventureRules
