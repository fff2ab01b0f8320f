#pragma once
// The checks a purchase passes before it is sent, read from the player's record and the
// configuration the client holds: the energy purchase's offer (PurchaseRules.h) and the first reason
// a VIP gift pack cannot be bought. The rows that offer them word the refusals and send.

#include <string>

#include "com/pelvan/game/global/PurchaseRules.h"
#include "platform/Value.h"

namespace com::pelvan::game::global::PurchaseChecks {

// The energy purchase for the player now: "energy_config" of the game constants, the VIP level's
// entry from level 1 on, and the day's purchases ("records"."energy_times"; none without it).
PurchaseRules::EnergyOffer energyOffer();
// The fragment hunt's bar for the player now: "capacity_config" of the game constants and the day's
// purchases ("records"."fragment_energy_times"; none without it).
PurchaseRules::EnergyOffer huntOffer();

// What stops a VIP gift pack's purchase, in the order checked.
enum class VipGiftRefusal {
    None,
    HeroBagFull,        // the pack holds heroes and the hero bag ("attrs"."avatar_len") is full
    EquipmentBagFull,   // the pack holds equipment and the bag ("equip_config"[0]) is full
    ScoreAtCap,         // the pack holds score and the score stands at its cap ("score_config"[2])
};
// The first refusal of a pack whose contents are `contents` ({type: amount}); a capacity that is no
// number leaves no room.
VipGiftRefusal vipGiftRefusal(const platform::Value& contents);

// Whether a pack's contents hold the award type: present and neither null, false, 0 nor "".
bool holds(const platform::Value& contents, const std::string& type);

}  // namespace com::pelvan::game::global::PurchaseChecks
