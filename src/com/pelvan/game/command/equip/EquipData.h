#pragma once
// One equipment template, built from an entry of the configuration's "equip" table.
//
// "pl" holds hp0, ap0, d10, d20, speed, range, newAttr1, newAttr2, skill and d0; "gold" the base
// gold value. Without a truthy "res" the picture is "EQ" + the template id from its second
// character on ("E_1001_3" gives "EQ_1001_3").

#include <cstdint>
#include <optional>
#include <string>

#include "com/pelvan/game/command/BaseDisplayData.h"
#include "platform/Value.h"

namespace com::pelvan::game::command::equip {

class EquipData : public BaseDisplayData {
public:
    static constexpr const char* TYPE_LIST = "tl";
    static constexpr const char* PROPERTY_LIST = "pl";
    static constexpr const char* OFFER_GOLD = "gold";

    explicit EquipData(const platform::Value& _data);

    std::string qualifiedTypeName() const override { return "com.pelvan.game.command.equip::EquipData"; }
    std::string qualifiedSuperTypeName() const override { return "com.pelvan.game.command::BaseDisplayData"; }

    std::int32_t offerGold = 0;             // base gold value
    std::int32_t speed = 0;                 // speed the item adds
    std::int32_t range = 0;                 // range the item adds
    std::optional<std::string> skill;       // skill id of a skill book's skill
    std::optional<std::string> newAttr1;    // first extra attribute ("hit", "flee", "crit", "tough", "")
    std::optional<std::string> newAttr2;    // second extra attribute
    double hp0 = 0;                         // base hit-point bonus
    double ap0 = 0;                         // base attack bonus
    double d10 = 0;                         // base physical defence bonus
    double d20 = 0;                         // base magic defence bonus
    double d0 = 0;                          // skill-book experience factor

    // True unless an extra attribute is the empty text (an absent one counts as not empty).
    bool hasAttrs() const;
    // True when either extra attribute is _str.
    bool hasAttr(const std::string& _str) const;
};

}  // namespace com::pelvan::game::command::equip
