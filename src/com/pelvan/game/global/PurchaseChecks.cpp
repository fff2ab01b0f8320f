/*
 * Answers two questions from the player's record and the configuration held in GlobalData: what an
 * energy purchase costs now, and whether a VIP gift pack's contents still have room. The two offer
 * functions only pick the inputs and leave the arithmetic to PurchaseRules. The gift check asks
 * holds() for an award type before it compares that type's current amount with its capacity. No
 * answer is kept, so it describes the record only as it stood at the call.
 */
#include "com/pelvan/game/global/PurchaseChecks.h"

#include <cmath>

#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/global/GlobalFunction.h"
#include "com/pelvan/utils/Tools.h"

namespace com::pelvan::game::global::PurchaseChecks {

using platform::Value;

namespace {

// Whether `count` is below the capacity; a capacity that cannot be compared is no room.
bool below(double count, const Value& capacity) { return count < platform::ToNumber(capacity); }

}  // namespace

PurchaseRules::EnergyOffer energyOffer() {
    const int vip = GlobalFunction::getVipLv();
    const Value vipEntry = vip >= 1 ? GlobalFunction::getVipObj(vip) : Value::null();
    return PurchaseRules::energyOffer(GlobalData::s_mConfig_simple["energy_config"], vipEntry,
                                      platform::ToNumber(GlobalData::s_userData()["records"]["energy_times"]));
}

PurchaseRules::EnergyOffer huntOffer() {
    return PurchaseRules::huntOffer(GlobalData::s_mConfig_simple["capacity_config"],
                                    platform::ToNumber(GlobalData::s_userData()["records"]["fragment_energy_times"]));
}

VipGiftRefusal vipGiftRefusal(const Value& contents) {
    const Value& user = GlobalData::s_userData();
    const Value& simple = GlobalData::s_mConfig_simple;
    using com::pelvan::utils::Tools;
    // A count equal to the capacity is already full: with "avatar_len" 50, 49 heroes pass and 50
    // are refused.
    if (holds(contents, "avatar") && !below(Tools::getElementNum(user["avatars"]), user["attrs"]["avatar_len"]))
        return VipGiftRefusal::HeroBagFull;
    if (holds(contents, "equip") && !below(Tools::getElementNum(user["my_equips"]), simple["equip_config"][std::size_t{0}]))
        return VipGiftRefusal::EquipmentBagFull;
    if (holds(contents, "score") && !below(platform::ToNumber(user["score"]), simple["score_config"][std::size_t{2}]))
        return VipGiftRefusal::ScoreAtCap;
    // Also the answer for a pack with none of the three types, whose capacities are then not
    // looked at.
    return VipGiftRefusal::None;
}

bool holds(const Value& contents, const std::string& type) {
    if (!contents.isObject() || !contents.has(type)) return false;
    const Value& v = contents[type];
    if (v.isNullish()) return false;
    if (v.isBool()) return v.asBool();
    // NaN is tested apart because it differs from 0 and would otherwise count as an amount.
    if (v.isNumber()) return v.toNumber() != 0 && !std::isnan(v.toNumber());
    if (v.isString()) return !v.toString().empty();
    // Lists and tables count as held even when they are empty.
    return true;
}

}  // namespace com::pelvan::game::global::PurchaseChecks
