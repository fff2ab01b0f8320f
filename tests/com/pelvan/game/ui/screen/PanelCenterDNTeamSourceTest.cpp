// The destiny rules as the heroes and items keep them: a complete row of a hero's team reaches its
// stats and power, and leaves them when the teammate goes; an item keeps its destiny lines
// uncoloured and the equipment card colours them as the destiny engine answers them.
#include <gtest/gtest.h>

#include "com/pelvan/game/global/GlobalFunction.h"
#include "com/pelvan/game/module/avatar/DestinyAndDNRules.h"
#include "com/pelvan/game/global/GlobalTextStyle.h"
#include "com/pelvan/game/module/equip/Equip.h"
#include "com/pelvan/game/ui/screen/PanelCenterDNTeam.h"
#include "com/pelvan/utils/Tools.h"
#include "platform/Json.h"
#include "com/pelvan/game/module/avatar/AvatarFixture.h"

namespace {

using avatartest::Avatar;
using avatartest::GlobalData;
using avatartest::Value;
using com::pelvan::game::global::GlobalFunction;
using com::pelvan::game::module::equip::Equip;
using com::pelvan::game::ui::screen::PanelCenterDNTeam;

// These tests drive heroes and items through their destiny rules on a tiny configuration of two
// rows. The tests change global state, the player's team or the DN slots, and a hero or item picks
// up a change only when setDestinyAndDN runs again. The outcome is then read from the object
// itself, through its stats, its power and its mDestiny value, and for items also through the
// card's line builder.
class DestinySourceTest : public avatartest::AvatarFixture {
protected:
    void SetUp() override {
        AvatarFixture::SetUp();
        GlobalData::s_mConfig_msg = Value::newObject({{"1001", "Pair"}, {"25045", "None"}});
        // A_1001's row needs A_3001 in the team and grants hp 0.5. A_3001's row needs the item
        // E_1001_3, so that item has one line in the second test, while E_1001_4 is named in no
        // row and has none.
        GlobalData::s_mConfig_destiny = Value::newObject({
            {"A_1001", Value::newArray({Value::newArray({1001, Value::newArray({"A_3001"}), Value::newArray({"hp", 0.5, 0})})})},
            {"A_3001", Value::newArray({Value::newArray({1001, Value::newArray({"E_1001_3"}), Value::newArray({"ap", 4, 1})})})},
        });
    }
    // Replaces the whole player record with a single line-up, so nothing set earlier in the record
    // survives a call.
    static void playerTeam(Value team) {
        GlobalData::s_userData(Value::newObject({{"team", Value::newArray({std::move(team)})},
                                                 {"as_equips", Value::newArray({Value::newArray(), Value::newArray()})},
                                                 {"my_equips", Value::newObject()}}));
    }
};

TEST_F(DestinySourceTest, ACompleteRowOfTheTeamReachesTheStatsAndPowerAndLeavesWithTheTeammate) {
    Avatar::POWER_RATE = 1e-3;   // so the power shows a change of a few points
    playerTeam(Value::newArray({"A_1001_2|1"}));
    Avatar hero("A_1001_2|1", withAid(Value::newObject({{"lv", 5}, {"slv", 1}}), "A_1001_2|1"), true);
    // The hero stands alone here, so its row is incomplete and the figures read next are the
    // baseline without the bonus.
    hero.setDestinyAndDN();
    const std::int32_t hp = hero.getHpMax();
    const std::int32_t power = hero.getPower();

    playerTeam(Value::newArray({"A_1001_2|1", "A_3001_1|2"}));
    hero.setDestinyAndDN();
    EXPECT_TRUE(hero.mDestiny["arr"][0]["isOK"].asBool());
    EXPECT_FALSE(hero.mDestiny.has("htmlArr"));   // the lines are made where they are drawn
    // A bonus of 0.5 means one and a half times the baseline. The cast cuts off the fraction, so
    // an hp of 101 would be expected as 151.
    EXPECT_EQ(hero.getHpMax(), static_cast<std::int32_t>(hp * 1.5));
    EXPECT_GT(hero.getPower(), power);

    // Null is an empty place. The hero object is the same one as before, so a bonus that stayed or
    // stacked would show against the baseline.
    playerTeam(Value::newArray({"A_1001_2|1", Value::null()}));
    hero.setDestinyAndDN();
    EXPECT_EQ(hero.getHpMax(), hp);
    EXPECT_EQ(hero.getPower(), power);
}

TEST_F(DestinySourceTest, ItemsCarryTheirDestinyLinesAndTheRulesAskTheDnSlots) {
    const std::string none =
        com::pelvan::utils::Tools::formatLineX("None", com::pelvan::game::global::GlobalTextStyle::COLOR_destiny_true, 16);
    struct Case {
        const char* eid;
        std::size_t lines;   // the uncoloured lines the item keeps
    };
    for (const Case c : {Case{"E_1001_3", 1}, Case{"E_1001_4", 0}}) {
        SCOPED_TRACE(c.eid);
        Equip item(c.eid);
        item.setDestinyAndDN();
        EXPECT_FALSE(item.mDestiny.has("htmlArr"));
        ASSERT_EQ(item.mDestiny["lines"].length(), c.lines);
        // The card has one line for both items: the coloured destiny line, or the "None" line when
        // the item keeps no lines.
        const Value shown = PanelCenterDNTeam::equipDestinyLinesOf(item.mDestiny)["htmlArr"];
        ASSERT_EQ(shown.length(), 1u);
        EXPECT_EQ(shown[0].asString() == none, c.lines == 0);
        // Building from the item's stored lines and building from the bare id must give the same
        // text.
        EXPECT_EQ(platform::Json::stringify(shown), platform::Json::stringify(PanelCenterDNTeam::getDestinyByEquip(c.eid)["htmlArr"]));
    }

    GlobalData::s_userData(Value::newObject(
        {{"attrs", Value::newObject({{"dn", Value::newObject({{"1", Value::newArray({1, "A_3001_1|2"})}})}})}}));
    // The slot is found by the full id, with the part after the bar: "|2" sits in slot 1, "|3" is
    // in no slot.
    EXPECT_FALSE(com::pelvan::game::module::avatar::DestinyAndDNRules::dnEntryOf("A_3001_1|2").isNull());
    EXPECT_TRUE(com::pelvan::game::module::avatar::DestinyAndDNRules::dnEntryOf("A_3001_1|3").isNull());
}

}  // namespace
