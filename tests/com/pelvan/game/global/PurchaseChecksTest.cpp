// The checks of a purchase before it is sent: the energy purchase's price, daily limit and the
// purchases left for the player's record and VIP level, the fragment hunt bar's, and the first
// reason a VIP gift pack cannot be bought.
#include "com/pelvan/game/global/PurchaseChecks.h"

#include <gtest/gtest.h>

#include <string>

#include "com/pelvan/game/global/GlobalData.h"
#include "platform/Json.h"

namespace {

using com::pelvan::game::global::GlobalData;
namespace PurchaseChecks = com::pelvan::game::global::PurchaseChecks;
using VipGiftRefusal = PurchaseChecks::VipGiftRefusal;
using platform::Value;

// Works out purchase offers and gift refusals from JSON texts and compares them with expected
// figures. The texts are parsed into the static configuration and player record of GlobalData,
// which must be in place before the call: energyOffer and huntOffer take no arguments, and
// vipGiftRefusal gets only the pack's contents. Both offer tests share one row type, and the
// fixture resets the globals after each test.
Value json(const std::string& text) { return platform::Json::parse(text); }

class PurchaseChecksTest : public ::testing::Test {
protected:
    // The configuration and the record outlive a test, so the VIP table set by one would still be
    // there in the next.
    void TearDown() override { GlobalData::resetForTests(); }
};

struct EnergyCase {
    const char* name;
    const char* energyConfig;   // "energy_config" (the hunt bar's cases: "capacity_config")
    const char* player;         // the player's record
    // Left is the limit less the purchases made, and it is not stopped at 0: four bought of three
    // gives -1.
    int price, limit, left;
};

TEST_F(PurchaseChecksTest, TheEnergyOfferOfThePlayer) {
    // VIP level 1 allows 2 more a day, level 2 allows 4 more; level 3 has no entry.
    GlobalData::s_mConfig_vip = json(R"([{}, {"buy_energy": 2}, {"buy_energy": 4}])");
    // The rows fit price = [4] + bought * [7] and limit = [5] + the VIP entry's buy_energy: at VIP
    // level 2 with two bought, 50 + 2 * 10 = 70 and 3 + 4 = 7, which leaves 5. Fractions are cut
    // last: 50.5 + 2 * 10.25 = 71, where cutting first would give 70. Figures written as texts are
    // added as numbers, 40 + 5 = 45.
    const EnergyCase cases[] = {
        {"two bought of three", "[0,0,0,0,50,3,0,10]", R"({"vip_lv":0,"records":{"energy_times":2}})", 70, 3, 1},
        {"the VIP level's more a day", "[0,0,0,0,50,3,0,10]", R"({"vip_lv":2,"records":{"energy_times":2}})", 70, 7, 5},
        {"VIP level 1", "[0,0,0,0,50,3,0,10]", R"({"vip_lv":1,"records":{"energy_times":0}})", 50, 5, 5},
        {"a VIP level without an entry", "[0,0,0,0,50,3,0,10]", R"({"vip_lv":3,"records":{"energy_times":1}})", 60, 3, 2},
        {"none bought without the counter", "[0,0,0,0,50,3,0,10]", R"({"vip_lv":0,"records":{}})", 50, 3, 3},
        {"a counter that is no number", "[0,0,0,0,50,3,0,10]", R"({"vip_lv":0,"records":{"energy_times":"x"}})", 50, 3, 3},
        {"all used", "[0,0,0,0,50,3,0,10]", R"({"vip_lv":0,"records":{"energy_times":3}})", 80, 3, 0},
        {"more bought than allowed", "[0,0,0,0,50,3,0,10]", R"({"vip_lv":0,"records":{"energy_times":4}})", 90, 3, -1},
        {"fractions cut after the sum", "[0,0,0,0,50.5,3.9,0,10.25]", R"({"vip_lv":0,"records":{"energy_times":2}})", 71, 3, 1},
        {"figures written as texts", R"([0,0,0,0,"40",2,0,"5"])", R"({"vip_lv":0,"records":{"energy_times":1}})", 45, 2, 1},
    };
    for (const EnergyCase& c : cases) {
        SCOPED_TRACE(c.name);
        GlobalData::s_mConfig_simple = Value::newObject({{"energy_config", json(c.energyConfig)}});
        GlobalData::s_userData(json(c.player));
        const auto offer = PurchaseChecks::energyOffer();
        EXPECT_EQ(offer.price, c.price);
        EXPECT_EQ(offer.limit, c.limit);
        EXPECT_EQ(offer.left, c.left);
    }
}

// The fragment hunt's bar: [4] a day, [6] the day's first, [5] more for each bought before.
TEST_F(PurchaseChecksTest, TheHuntBarOfferOfThePlayer) {
    // One bought gives 30.75 + 10.5 = 41.25, cut to 41; cutting each figure first would give 40. A
    // price is still worked out when none are left, 70 after four.
    const EnergyCase cases[] = {
        {"none bought", "[0,0,0,0,4,10,30]", R"({"records":{"fragment_energy_times":0}})", 30, 4, 4},
        {"two bought", "[0,0,0,0,4,10,30]", R"({"records":{"fragment_energy_times":2}})", 50, 4, 2},
        {"all used", "[0,0,0,0,4,10,30]", R"({"records":{"fragment_energy_times":4}})", 70, 4, 0},
        {"none bought without the counter", "[0,0,0,0,4,10,30]", R"({"records":{}})", 30, 4, 4},
        {"a counter that is no number", "[0,0,0,0,4,10,30]", R"({"records":{"fragment_energy_times":"x"}})", 30, 4, 4},
        {"fractions cut after the sum", "[0,0,0,0,4,10.5,30.75]", R"({"records":{"fragment_energy_times":1}})", 41, 4, 3},
    };
    for (const EnergyCase& c : cases) {
        SCOPED_TRACE(c.name);
        GlobalData::s_mConfig_simple = Value::newObject({{"capacity_config", json(c.energyConfig)}});
        GlobalData::s_userData(json(c.player));
        const auto offer = PurchaseChecks::huntOffer();
        EXPECT_EQ(offer.price, c.price);
        EXPECT_EQ(offer.limit, c.limit);
        EXPECT_EQ(offer.left, c.left);
    }
}

struct GiftCase {
    const char* name;
    const char* contents;   // the pack's contents
    const char* player;     // the player's record
    VipGiftRefusal refusal;
};

TEST_F(PurchaseChecksTest, TheFirstReasonAVipGiftCannotBeBought) {
    // Bags of 2 heroes and 2 pieces of equipment; the score's cap is 100.
    const char* full = R"({"avatars":{"a":1,"b":1},"attrs":{"avatar_len":2},"my_equips":{"e":1,"f":1},"score":100})";
    const char* room = R"({"avatars":{"a":1},"attrs":{"avatar_len":2},"my_equips":{"e":1},"score":99})";
    // The checks ask whether the bag or the score is full already, not whether the pack fits:
    // three pieces pass with one place free, and 10 points pass at 99 of 100. A kind given as 0,
    // false or null counts as not held, so a full player is not refused for it.
    const GiftCase cases[] = {
        {"heroes into a full bag", R"({"avatar":1})", full, VipGiftRefusal::HeroBagFull},
        {"heroes with room", R"({"avatar":1})", room, VipGiftRefusal::None},
        {"equipment into a full bag", R"({"equip":3})", full, VipGiftRefusal::EquipmentBagFull},
        {"equipment with room", R"({"equip":3})", room, VipGiftRefusal::None},
        {"score at its cap", R"({"score":10})", full, VipGiftRefusal::ScoreAtCap},
        {"score below its cap", R"({"score":10})", room, VipGiftRefusal::None},
        {"the hero bag is checked first", R"({"score":10,"equip":1,"avatar":1})", full, VipGiftRefusal::HeroBagFull},
        {"then the equipment bag", R"({"score":10,"equip":1})", full, VipGiftRefusal::EquipmentBagFull},
        {"kinds the pack does not hold", R"({"avatar":0,"equip":"","score":false,"coin":500})", full, VipGiftRefusal::None},
        {"a null kind", R"({"avatar":null})", full, VipGiftRefusal::None},
        {"a hero bag of no size has no room", R"({"avatar":1})", R"({"avatars":{},"attrs":{}})", VipGiftRefusal::HeroBagFull},
        {"contents that are no object", R"("avatar")", full, VipGiftRefusal::None},
    };
    // The equipment bag's size is equip_config[0] and the score's cap score_config[2]; the hero
    // bag's size comes from the player's own attrs instead.
    GlobalData::s_mConfig_simple = json(R"({"equip_config":[2],"score_config":[0,0,100]})");
    for (const GiftCase& c : cases) {
        SCOPED_TRACE(c.name);
        GlobalData::s_userData(json(c.player));
        EXPECT_EQ(PurchaseChecks::vipGiftRefusal(json(c.contents)), c.refusal);
    }
    // An equipment bag of no size in the constants has no room.
    GlobalData::s_mConfig_simple = json(R"({"score_config":[0,0,100]})");
    // Set again because the loop leaves its last row's full player behind; this one holds a single
    // piece, so the refusal comes from the missing size alone.
    GlobalData::s_userData(json(room));
    EXPECT_EQ(PurchaseChecks::vipGiftRefusal(json(R"({"equip":1})")), VipGiftRefusal::EquipmentBagFull);
}

}  // namespace
