// Experience curves, the enhancement preview and the consumption warnings, with the worked
// examples of the rules and fake hero calculators.
#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/global/GlobalFunction.h"
#include "com/pelvan/game/global/FakeCalculators.h"

#include <gtest/gtest.h>

#include <cmath>

using com::pelvan::game::global::GlobalData;
using com::pelvan::game::global::GlobalFunction;
using com::pelvan::game::global::RuleCalculators;
using platform::Value;

namespace {

// The fixture brings the fake calculators: a test describes heroes in fake->heroes, and fake->log
// and fake->liveHeroes show what the rules built and released.
class GrowthTest : public testing_rules::RulesFixture {};

TEST_F(GrowthTest, PlayerLevelNeed) {
    // The curve is a * lv² + b * lv + c with a cap as the fourth number: 2 * 9 + 10 * 3 + 50 = 98
    // at level 3. The explicit amounts are indexed by the level being reached, so 777 at index 5
    // belongs to level 4.
    GlobalData::s_mConfig_simple = Value::newObject(
        {{"exp_config", Value::newArray({2, 10, 50, 60})}, {"up_exp", Value::newArray({0, 0, 0, 0, 0, 777, 0, 0})}});
    EXPECT_EQ(GlobalFunction::getCurrLvMaxEXP(3), 98);
    EXPECT_EQ(GlobalFunction::getCurrLvMaxEXP(4), 777) << "an explicit amount replaces the curve";
    EXPECT_EQ(GlobalFunction::getCurrLvMaxEXP(5), 2 * 25 + 50 + 50) << "an entry of 0 does not";
    // At the cap and above it nothing more is needed, so the answer is 0; code that divides by it
    // must handle that.
    EXPECT_EQ(GlobalFunction::getCurrLvMaxEXP(60), 0);
    EXPECT_EQ(GlobalFunction::getCurrLvMaxEXP(61), 0);
    // Without a fourth number no level counts as the last, and without up_exp the curve stands
    // alone.
    GlobalData::s_mConfig_simple = Value::newObject({{"exp_config", Value::newArray({2, 10, 50})}});
    EXPECT_EQ(GlobalFunction::getCurrLvMaxEXP(3), 98) << "no cap";
}

TEST_F(GrowthTest, HeroExperience) {
    // One level costs 2 * lv² + 0 * lv + 10, multiplied by the hero's rate, which is the entry at
    // index 5 of tl. Levels 1, 2 and 3 cost 12, 18 and 28 at rate 1.
    GlobalData::s_mConfig_simple = Value::newObject({{"avatar_exp", Value::newArray({2, 0, 10})}});
    GlobalData::s_mConfig_avatar =
        Value::newObject({{"A_1001_3", Value::newObject({{"tl", Value::newArray({0, 0, 0, 0, 0, 1, 0, 0})}})},
                          {"A_1002_3", Value::newObject({{"tl", Value::newArray({0, 0, 0, 0, 0, 1.5})}})},
                          {"A_1003_3", Value::newObject({{"tl", Value::newArray()}})}});
    // The configuration is looked up by the part before "|". exp is the sum of the levels already
    // passed, 12 + 18 = 30, and next is the cost of the current one, 28.
    Value exp = GlobalFunction::getAvatarEXP(Value::newObject({{"id", "A_1001_3|4"}, {"lv", 3}}));
    EXPECT_EQ(exp["exp"].toNumber(), 30);
    EXPECT_EQ(exp["next"].toNumber(), 28);
    // A level given as text works like a number. Rate 1.5 scales both amounts: 45 and 42.
    exp = GlobalFunction::getAvatarEXP(Value::newObject({{"id", "A_1002_3|4"}, {"lv", "3"}}));
    EXPECT_EQ(exp["exp"].toNumber(), 45);
    EXPECT_EQ(exp["next"].toNumber(), 42);
    exp = GlobalFunction::getAvatarEXP(Value::newObject({{"id", "A_1001_3|4"}, {"lv", 1}}));
    EXPECT_EQ(exp["next"].toNumber(), 12);
    // No level lies behind level 1, so the total should be 0; the check leaves room for a
    // difference of 1.
    EXPECT_LE(std::abs(exp["exp"].toNumber()), 1);
    // An empty tl has no rate, and the missing number runs through the sum as NaN instead of
    // turning into 0.
    exp = GlobalFunction::getAvatarEXP(Value::newObject({{"id", "A_1003_3|4"}, {"lv", 3}}));
    EXPECT_TRUE(std::isnan(exp["exp"].toNumber())) << "no rate";
    EXPECT_TRUE(GlobalFunction::getAvatarCfg("A_1001_3").isObject()) << "an id without |";
    EXPECT_TRUE(GlobalFunction::getAvatarCfg("A_9|1").isNull());
}

TEST_F(GrowthTest, EnhancementPreview) {
    // The second material gives its exp as text on purpose. The running total is 0 + 100 = 100,
    // and adding "5" joins them to "1005". Order matters here, since the text turns every later
    // sum into a join too.
    GlobalData::s_tempBetterElements = Value::newObject(
        {{"m1", Value::newObject({{"give", Value::newObject({{"exp", 100}, {"gold", 20}})}, {"hp", 1}, {"ap", 2}, {"de_ma", 3}, {"de_ph", 4}})},
         {"m2", Value::newObject({{"give", Value::newObject({{"exp", "5"}, {"gold", 1}})}, {"hp", 1}, {"ap", 0}, {"de_ma", 0}, {"de_ph", 0}})}});
    const Value give = GlobalFunction::getBetterGive(Value::newObject({{"hp", 10}, {"ap", 10}, {"de_ma", 10}, {"de_ph", 10}}));
    EXPECT_EQ(give["exp"].toNumber(), 1005) << "a text amount is joined as text: 100 then \"5\"";
    // The plain numbers add up: 20 + 1 = 21 gold, and hp 10 + 1 + 1 = 12. The materials name their
    // defences de_ma and de_ph, while the result calls them ma and ph.
    EXPECT_EQ(give["gold"].toNumber(), 21);
    EXPECT_EQ(give["hp"].toNumber(), 12);
    EXPECT_EQ(give["ma"].toNumber(), 13);
    EXPECT_EQ(give["ph"].toNumber(), 14);
    // Materials passed as the second argument are used in place of the stored selection: hp stays
    // 10, where m1 and m2 would have raised it to 12.
    const Value own = GlobalFunction::getBetterGive(Value::newObject({{"hp", 10}}), Value::newObject({{"x", Value::newObject({{"give", Value::newObject({{"exp", 0}, {"gold", 0}})}, {"hp", 0}, {"ap", 0}, {"de_ma", 0}, {"de_ph", 0}})}}));
    EXPECT_EQ(own["hp"].toNumber(), 10);
    EXPECT_EQ(own["exp"].toNumber(), 0);
    EXPECT_EQ(GlobalFunction::getBetterGive()["hp"].toNumber(), 2) << "from 0 with the selection";
}

TEST_F(GrowthTest, SkillChance) {
    GlobalData::s_mConfig_simple = Value::newObject({{"slv_config", Value::newArray({0, 1})}});
    fake->heroes["T"] = {.skill0 = "s1"};
    // The target's mother is the divisor. M has the same skill and brings 3 points, so the chance
    // is 3 / 9, which comes out as 33 percent.
    fake->heroes["T"].mother = 9;
    fake->heroes["M"] = {.skill0 = "s1"};
    fake->heroes["M"].pro = 3;
    fake->heroes["O"] = {.skill0 = "s2"};
    fake->heroes["O"].pro = 50;
    fake->heroes["P"] = {.skill0 = "s2"};
    // P has another skill, so its pro would not count, but its skillExp of 20 does. With M that
    // makes 23 points against 9, more than 100 percent, and the result stops at 100.
    fake->heroes["P"].skillExp = 20;
    const Value target = Value::newObject({{"id", "T"}});
    GlobalData::s_tempBetterElements = Value::newObject({{"M", Value::newObject({{"id", "M"}})}});
    EXPECT_EQ(GlobalFunction::getSkillProbability(target), 33);
    GlobalData::s_tempBetterElements.set("O", Value::newObject({{"id", "O"}}));
    EXPECT_EQ(GlobalFunction::getSkillProbability(target), 33) << "another skill adds nothing";
    GlobalData::s_tempBetterElements.set("P", Value::newObject({{"id", "P"}}));
    EXPECT_EQ(GlobalFunction::getSkillProbability(target), 100) << "template points count; capped";
    EXPECT_EQ(GlobalFunction::getSkillProbability(Value::newObject({{"id", "none"}})), 0) << "no skill";
    GlobalData::s_mConfig_simple = Value::newObject();
    EXPECT_EQ(GlobalFunction::getSkillProbability(target), 0) << "no rate: NaN gives 0";
    // The balance is read after the early exits as well, so a target without a skill and a missing
    // rate must release their heroes too.
    EXPECT_EQ(fake->liveHeroes, 0);
    int built = 0, cleared = 0;
    for (const auto& line : fake->log) {
        // rfind with position 0 tests whether the line starts with the word, and the resulting
        // true adds 1.
        built += line.rfind("build", 0) == 0;
        cleared += line.rfind("clear", 0) == 0;
    }
    EXPECT_EQ(built, cleared) << "every hero is released";
}

TEST_F(GrowthTest, ConsumptionWarnings) {
    // The heroes differ in one respect each. Hero a has many stars but type 2, c beats b in star
    // and morph, d follows c with lower values, and e has few stars but trained points in pith.
    GlobalData::s_mConfig_simple = Value::newObject({{"star_swallow_tips", 4}});
    fake->heroes["a"] = {.star = 5, .type = 2};
    fake->heroes["b"] = {.star = 4, .type = 1, .morph = 0, .resId = "A_1001", .name = "first"};
    fake->heroes["c"] = {.star = 6, .type = 1, .morph = 1, .resId = "A_1002.", .name = "second"};
    fake->heroes["d"] = {.star = 5, .type = 1, .morph = 0, .resId = "A_1003", .name = "lower"};
    fake->heroes["e"] = {.star = 3, .type = 1, .pith = 4};
    // An empty list still gives a complete answer with s and p, so callers can read both without
    // checking first.
    const Value empty = GlobalFunction::formateBetterItemsError(Value::newArray());
    EXPECT_EQ(empty.length(), 2u);
    EXPECT_EQ(empty["s"].toNumber(), 0);
    EXPECT_FALSE(empty["p"].toBoolean());

    const Value named = GlobalFunction::formateBetterItemsError(Value::newArray({"a", "b", "c", "d", "e"}));
    EXPECT_EQ(named["s"].toNumber(), 6);
    EXPECT_EQ(named["name"].toString(), "second") << "the later hero lower in star and morph does not win";
    EXPECT_EQ(named["aid"].toString(), "A_1002.");
    // Hero e has trained points, yet p stays false in this call; the points are reported by the
    // call with false further down.
    EXPECT_FALSE(named["p"].toBoolean());

    const Value other = GlobalFunction::formateBetterItemsError(Value::newArray({"a", "e"}));
    // Hero a supplies the star count, but being of type 2 it gives no name, so name is absent
    // rather than empty.
    EXPECT_EQ(other["s"].toNumber(), 5);
    EXPECT_FALSE(other.has("name"));

    GlobalData::s_tempSell = Value::newArray({"a", "e", "c"});
    // Null in place of a list means the heroes chosen for sale in s_tempSell. With false as the
    // second argument the stars are skipped and trained points are looked for.
    const Value stars = GlobalFunction::formateBetterItemsError(Value::null(), false);
    EXPECT_EQ(stars["s"].toNumber(), 0) << "never a star without _isStar";
    EXPECT_TRUE(stars["p"].toBoolean());
    // Hero c comes after e in the list and is not built at all, and e itself is released before
    // the function returns.
    EXPECT_EQ(fake->log.back(), "clear e") << "stops at the first hero with trained points";
}

}  // namespace
