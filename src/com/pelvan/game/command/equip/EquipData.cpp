/*
 * Reads one equipment template out of its configuration entry, taking the attributes by their
 * position in the "pl" list, so the order of that list must not change.
 */
#include "com/pelvan/game/command/equip/EquipData.h"

namespace com::pelvan::game::command::equip {

namespace {

// Keeps an absent value apart from an empty text, a difference hasAttrs depends on.
std::optional<std::string> text(const platform::Value& v) {
    if (v.isNullish()) return std::nullopt;
    return v.toString();
}

}  // namespace

EquipData::EquipData(const platform::Value& _data) : BaseDisplayData(_data) {
    const platform::Value& pl = _data[PROPERTY_LIST];
    hp0 = pl[0].toNumber();
    ap0 = pl[1].toNumber();
    d10 = pl[2].toNumber();
    d20 = pl[3].toNumber();
    speed = pl[4].toInt32();
    range = pl[5].toInt32();
    newAttr1 = text(pl[6]);
    newAttr2 = text(pl[7]);
    skill = text(pl[8]);
    d0 = pl[9].toNumber();
    const platform::Value& resValue = _data["res"];
    // The check for an empty id is needed because substr(1) throws on an empty string.
    res = resValue.toBoolean() ? resValue.toString() : "EQ" + (id.empty() ? std::string() : id.substr(1));
    offerGold = _data[OFFER_GOLD].toInt32();
}

bool EquipData::hasAttrs() const {
    // One empty text is enough for false: "hit" with "" fails, while "hit" with an unset second
    // attribute passes.
    return !(newAttr1 && newAttr1->empty()) && !(newAttr2 && newAttr2->empty());
}

bool EquipData::hasAttr(const std::string& _str) const {
    return (newAttr1 && *newAttr1 == _str) || (newAttr2 && *newAttr2 == _str);
}

}  // namespace com::pelvan::game::command::equip
