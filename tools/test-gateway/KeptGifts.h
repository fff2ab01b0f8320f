#pragma once
// The gifts, rewards and shops of a kept player that the configuration prices and pays: the VIP
// gift rows ("user.vip_gift"), the VIP gift packs ("user.vip_gift_buy"), the level reward
// ("user.rank_lv"), the zone boss's attacks, revives and kill prize ("user.enter_zoneboss",
// "user.get_zoneboss", "user.attack_zoneboss", "user.reborn", "user.super_reborn") and the mystery
// shop ("user.mystery_shop_info", "user.mystery_shop_buy", "user.mystery_shop_refresh_by_coin").
// Each is judged on the player's own record and paid or charged by the scenario's configuration;
// what the scenario supplies is the world only: the boss and its ranking, the hit the boss takes,
// the shop's offers. A refusal is answered with the return code of its reason (Refusals.h) and
// changes nothing.

#include <functional>
#include <string>

#include "platform/Value.h"

namespace zav::tools {

// True for the commands above.
bool isGiftCommand(const std::string& method);

// True for those of them that only read (the shop's offers, the boss's state): their answers are
// not kept for their action ids.
bool isGiftReading(const std::string& method);

// The player a gift command works on.
struct GiftPlayer {
    platform::Value config;    // the scenario's "sys.get_config" reply
    platform::Value own;       // the kept part of his record (written)
    platform::Value kept;      // the state's own part of these commands ({"mystery_shop", "zone_boss"}; written)
    std::string uid;
    double nowMs = 0;
    // His record as a sign-in answers it, now (after the changes made so far).
    std::function<platform::Value()> mine;
    // A gift given to him: its totals, energy, dust and souls (heroes and items are given here).
    std::function<void(const platform::Value& gift)> give;
    // The scenario's reply object of another command (the boss's state, the shop's offers).
    std::function<platform::Value(const std::string& method)> scenario;
};

// Does `method` with the request's `params` for the player. `data` holds the scenario's answer and
// becomes his (its totals, energy and collections are laid from his record afterwards, by the
// command's row of the player's fields). 0 when done, else the return code of the refusal.
int keepGift(const std::string& method, const platform::Value& params, GiftPlayer& player, platform::Value& data);

}  // namespace zav::tools
