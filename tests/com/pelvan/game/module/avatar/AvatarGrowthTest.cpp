/*
 * Checks a hero's growth numbers by building heroes from small records and comparing experience,
 * level caps, phases and ranking values with sums worked by hand. The ranking values add large
 * steps for priority, medium terms for experience and a small fraction from the hero's id, so that
 * heroes equal otherwise still differ. Tests that need another template write it into the shared
 * avatar configuration and clear the manager before they build the hero. The last test feeds a NaN
 * value through the sorting helper.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "AvatarFixture.h"
#include "com/pelvan/utils/Tools.h"

using namespace avatartest;

namespace {

class GrowthTest : public AvatarFixture {
protected:
    // Gives a new object on each call, so a test can add keys such as "morph" or "hp" to its own
    // record. "exp" counts towards getAllExp: with 4 the total at level 3 is 10 + 19 + 4 = 33.
    static Value record(int lv, int exp = 0) { return Value::newObject({{"lv", lv}, {"exp", exp}, {"slv", 1}}); }
};

TEST_F(GrowthTest, ExperienceNeeds) {
    Avatar a("A_1001_2|1", withAid(record(3, 4), "A_1001_2|1"), true);
    EXPECT_EQ(a.getNextExp(1), 10);
    EXPECT_EQ(a.getNextExp(2), 19);
    EXPECT_EQ(a.getAllExp(3), 33);   // int(29) + 4
    EXPECT_EQ(a.getAllExp(1), 4);
    // At the level cap, 40 for this unmorphed hero, the need is the largest 32-bit integer, so no
    // amount of experience reaches a next level.
    EXPECT_EQ(a.getNextExp(40), 2147483647);
    // Up to the cap of 40 the closed form comes out a hair below 43615: the server truncates it.
    EXPECT_EQ(a.getAllExp(50, true), 43614);
    EXPECT_EQ(a.getAllExp(40, true), 43614);
    // With false the level is not held at the cap: level 50 counts in full and the hero's own 4
    // points come on top. With true, levels 50 and 40 gave the same total.
    EXPECT_EQ(a.getAllExp(50, false), 84770 + 4);
    // Offered: offerExp + all x provide_exp[star - 1].
    EXPECT_EQ(a.getOfferExp(), 319);   // int(300 + 33 x 0.6)
}

TEST_F(GrowthTest, MorphRaisesTheLevelCap) {
    Value r = record(1);
    // Two morphs lift the cap from 40 to 60 for the same template and level.
    r.set("morph", Value(2));
    EXPECT_EQ(Avatar("A_1001_2|1", withAid(r, "A_1001_2|1"), true).getLvMax(), 60);
    EXPECT_EQ(Avatar("A_1001_2|1", withAid(record(1), "A_1001_2|1"), true).getLvMax(), 40);
}

TEST_F(GrowthTest, Phases) {
    EXPECT_EQ(Avatar::getPhaseMax("A_3001_1"), 1);   // type 3 reads element 1, star "1"
    EXPECT_EQ(Avatar::getPhaseMax("A_1001_2"), 3);
    EXPECT_EQ(Avatar::getPhaseMax("A_1001_9"), 0);
    Avatar a("A_1001_2|1", withAid(record(1), "A_1001_2|1"), true);
    EXPECT_EQ(a.getPhaseType(), 1);
    a.phase = 2;
    EXPECT_EQ(a.getPhasePith(), 5);
    // Phase 3 equals getPhaseMax for this template, so the type moves from 1 (a further phase) to
    // 2 (a star-up), which needs the next star's template to exist.
    a.phase = 3;   // at the cap, a 3-star template exists
    EXPECT_EQ(a.getPhaseType(), 2);
    Avatar top("A_1001_3|1", withAid(record(1), "A_1001_3|1"), true);   // no star-up list
    // Past the highest phase and with nothing to star up to, the type is 0.
    top.phase = 9;
    EXPECT_EQ(top.getPhaseType(), 0);
    GlobalData::s_mConfig_avatar.set("A_1009_2",
                                      heroEntry(Value::newArray({1, 1, 1, 5, 1, 1, 300, 500, Value::newArray({1})}),
                                                Value::newArray({1, 1, 1, 1, 1, 1, 1, 1, 1, 1, "", "", ""})));
    // Drops what the manager holds, so that template lookups from here on start from the changed
    // configuration.
    AvatarManager::clear();
    EXPECT_EQ(Avatar("A_1009_2|1", withAid(record(1), "A_1009_2|1"), true).getPhaseType(), 0);   // lvMax 1
}

TEST_F(GrowthTest, SellValueMorphAndIdValue) {
    Value r = record(5);
    Avatar plain("A_1001_2|1", withAid(r, "A_1001_2|1"), true);
    r.set("morph", Value(1));
    Avatar morphed("A_1001_2|1", withAid(r, "A_1001_2|1"), true);
    // One morph takes 7000000 off, far more than the other terms here can make up, so a morphed
    // hero ranks below a plain one.
    EXPECT_DOUBLE_EQ(plain.getSellValue() - morphed.getSellValue(), 7000000);
    const double first = Avatar("A_3001_1|1", withAid(record(1), "A_3001_1|1"), true).getSellValue();
    const double second = Avatar("A_3002_1|1", withAid(record(1), "A_3002_1|1"), true).getSellValue();
    // The ids alone separate these two: A_3001_1 adds 3.001 and A_3002_1 adds 3.002. EXPECT_NEAR
    // is used because subtracting the two sums leaves a rounding error.
    EXPECT_NEAR(second - first, 0.001, 1e-9);
    EXPECT_GT(second, first);
}

TEST_F(GrowthTest, SellValueByHand) {
    // A_3001_1 at level 1: oe = int(200 + 0 x 0.5) = 200, og = 300.
    // 200 x min(10, 1.5) + max(-20, 100) + 0.3 + 250 = 650.3; - 1 (level) - 100 (star); + 3.001.
    Avatar a("A_3001_1|1", withAid(record(1), "A_3001_1|1"), true);
    // Comes to 552.301. The first product is 200 x 1.5 = 300, as 300 / 200 stays below the limit
    // of 10.
    EXPECT_DOUBLE_EQ(a.getSellValue(), 650.3 - 1 - 100 + 3.001);
}

TEST_F(GrowthTest, SwallowValueByHand) {
    // Food A_3001_1 (oe 200, og 300, level 1, one star) for a type-1 target below its caps:
    // 200 x min(10, 2/3) + max(-30, -60) + 0.2 + 50, - 1 (level) - 10 (star), + 3.001.
    Avatar food("A_3001_1|1", withAid(record(1), "A_3001_1|1"), true);
    Avatar target("A_1001_2|9", withAid(record(5), "A_1001_2|9"), true);
    EXPECT_DOUBLE_EQ(food.getSwallowValue(target), 145.5343333333333);
    // A love material goes first for a type-1 target below its highest love level, last otherwise.
    Value love = heroEntry(Value::newArray({3, 1, 1, 4, 30, 1, 200, 300, Value::newArray(), 2}),
                           Value::newArray({80, 8, 40, 4, 10, 1, 10, 1, 90, 300, "", "", ""}));
    love.set("love", Value(5));
    GlobalData::s_mConfig_avatar.set("A_3004_1", love);
    AvatarManager::clear();
    Avatar material("A_3004_1|2", withAid(record(1), "A_3004_1|2"), true);
    // The plain sum for this material is 145.5373333, the food's sum with 3.004 in place of 3.001.
    // The type-1 target adds 4005000 to it, and the type-3 target below takes 2005000 away.
    EXPECT_DOUBLE_EQ(material.getSwallowValue(target), 4005145.5373333334);
    Avatar other("A_3002_1|3", withAid(record(1), "A_3002_1|3"), true);
    EXPECT_DOUBLE_EQ(material.getSwallowValue(other), -2004854.4626666666);
    // Reserved: the hero being enhanced.
    GlobalData::s_tempAvatarBetter = Value::newObject({{"id", "A_3001_1|1"}});
    EXPECT_DOUBLE_EQ(food.getSwallowValue(target), 145.5343333333333 - 10000000);
}

TEST_F(GrowthTest, SwallowProtection) {
    Avatar target("A_3002_1|9", withAid(record(1), "A_3002_1|9"), true);
    EXPECT_FALSE(Avatar("A_3001_1|1", withAid(record(1), "A_3001_1|1"), true).isSwallowProtect(target));
    EXPECT_TRUE(Avatar("A_3003_5|1", withAid(record(1), "A_3003_5|1"), true).isSwallowProtect(target));   // five stars
    Value pith = record(1);
    // In a player's record "hp" holds invested points, not health, and a single point is enough to
    // protect the hero.
    pith.set("hp", Value(1));
    EXPECT_TRUE(Avatar("A_3001_1|1", withAid(pith, "A_3001_1|1"), true).isSwallowProtect(target));
    EXPECT_TRUE(Avatar("A_1001_2|1", withAid(record(1), "A_1001_2|1"), true).isSwallowProtect(target));   // type 1
    Avatar full("A_3002_1|9", withAid(record(30), "A_3002_1|9"), true);                                    // at its cap
    EXPECT_TRUE(Avatar("A_3001_1|1", withAid(record(1), "A_3001_1|1"), true).isSwallowProtect(full));
    // The lock table is keyed by the number after the bar, so "1" locks A_3001_1|1. The same food
    // was free for the same target at the top of this test.
    GlobalData::s_tempAvatarLock = Value::newObject({{"1", true}});
    EXPECT_TRUE(Avatar("A_3001_1|1", withAid(record(1), "A_3001_1|1"), true).isSwallowProtect(target));   // locked
}

TEST_F(GrowthTest, ExpeditionValueOnlyForTypeOne) {
    EXPECT_EQ(Avatar("A_3001_1|1", withAid(record(1), "A_3001_1|1"), true).getExpeditionValue(), -1);
    Avatar::POWER_RATE = 1e-4;
    Avatar a("A_1002_2|1", withAid(record(5), "A_1002_2|1"), true);
    // The sum is negative, -10984.998, yet still a real value; a hero of another type gets the
    // fixed -1.
    EXPECT_DOUBLE_EQ(a.getExpeditionValue(), 9014 - 10000 * 2 + 1.002);
}

TEST_F(GrowthTest, ZeroOfferExpKeysAreKeptAndSortSafely) {
    GlobalData::s_mConfig_avatar.set("A_3009_1",
                                     heroEntry(Value::newArray({3, 1, 1, 4, 30, 1, 0, 0, Value::newArray(), 2}),
                                               Value::newArray({1, 1, 1, 1, 1, 1, 1, 1, 1, 1, "", "", ""})));
    AvatarManager::clear();
    // Both offered experience values of this template are 0, so the ratio between them is 0 / 0,
    // and the NaN carries through the whole sum.
    auto zero = std::make_shared<Avatar>("A_3009_1|1", withAid(record(1), "A_3009_1|1"), true);
    auto other = std::make_shared<Avatar>("A_3001_1|2", withAid(record(1), "A_3001_1|2"), true);
    auto third = std::make_shared<Avatar>("A_3002_1|3", withAid(record(1), "A_3002_1|3"), true);
    EXPECT_TRUE(std::isnan(zero->getSellValue()));
    EXPECT_TRUE(std::isnan(zero->getSwallowValue(*other)));
    // Ordered by the insertion sort, whose rule holds for any comparator: a NaN key compares as not
    // below anything, so it goes after the heroes placed before it.
    auto byValue = [](const std::shared_ptr<Avatar>& a, const std::shared_ptr<Avatar>& b) {
        return b->getSellValue() - a->getSellValue();
    };
    // A NaN key breaks the strict weak ordering that std::sort requires, so the order must come
    // from a sort without that precondition. Here third beats other by 0.001 and moves to the
    // front, past zero.
    const auto sorted = com::pelvan::utils::Tools::sortVector(
        std::vector<std::shared_ptr<Avatar>>{other, zero, third}, byValue);
    EXPECT_EQ(sorted, (std::vector<std::shared_ptr<Avatar>>{third, other, zero}));
}

}  // namespace
