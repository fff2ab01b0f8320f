#pragma once
// The rules of the wild area's expedition and of the exploration's revive, as pure functions of
// the configuration and the player's values. The screens decide through these what they offer, and
// the test gateway checks and charges by the same ones.
//
// - Expedition: whether it is open to the player on a day of the week (the "expedition" entry of
//   "ploy_system_simple"), which heroes it takes and how many at once.
// - Exploration: the price of the next revive ("relive" of the "explore" table) and whether the
//   player may buy it.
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

}  // namespace com::pelvan::game::global::AdventureRules
