#include "com/pelvan/game/command/skill/SkillSetData.h"

#include <gtest/gtest.h>

#include <cmath>

#include "com/pelvan/game/command/skill/SkillSetManager.h"
#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/global/MainConfig.h"

using com::pelvan::game::command::skill::SkillSetData;
using com::pelvan::game::command::skill::SkillSetManager;
using com::pelvan::game::global::GlobalData;
using platform::Value;

namespace {

Value L(std::initializer_list<Value> items) { return Value::newArray(items); }

class SkillSetDataTest : public ::testing::Test {
protected:
    void TearDown() override {
        SkillSetManager::clear();
        com::pelvan::global::MainConfig::s_isFightTest = false;
        GlobalData::s_mConfig_skill = Value::null();
        GlobalData::s_mConfig_book_skill = Value::null();
    }
};

TEST_F(SkillSetDataTest, ReadsTheSixElementsOfPl) {
    SkillSetData d(Value::newObject({{"id", "S_1004_1"}, {"pl", L({0, 2, 3500, -0.5, 2, 0})},
                                     {"skill", L({L({"suck", 0.8, 3, 0.7, "E_011"})})}}));
    EXPECT_EQ(d.warmup, 0);
    EXPECT_EQ(d.cooldown, 2);
    EXPECT_EQ(d.range, 3500);
    EXPECT_EQ(d.hpType, -0.5);
    EXPECT_EQ(d.aoe, 2);
    EXPECT_TRUE(d.banStand);
    EXPECT_TRUE(d.skillUp.isNull());
    EXPECT_EQ(d.skills.length(), 1u);
}

TEST_F(SkillSetDataTest, BanStandOnlyWhenElementFiveLooselyEqualsZero) {
    auto banStand = [](Value e5) { return SkillSetData(Value::newObject({{"pl", L({0, 0, 0, 0, 0, e5})}})).banStand; };
    EXPECT_FALSE(banStand(1));
    EXPECT_TRUE(banStand("0"));
    EXPECT_TRUE(banStand(false));
    EXPECT_FALSE(banStand(Value()));
}

TEST_F(SkillSetDataTest, ARowWithoutPlIsPassive) {
    SkillSetData d(Value::newObject({{"skill", L({L({"equipup", 0.2, "hp"})})}}));
    EXPECT_TRUE(d.pl.isNullish());
    EXPECT_TRUE(std::isnan(d.hpType));
    EXPECT_FALSE(d.banStand);
    EXPECT_EQ(d.warmup + d.cooldown + d.range + d.aoe, 0);
}

TEST_F(SkillSetDataTest, ABookSkillReplacesASkillOfTheSameIdAndIdsComeFromTheKeys) {
    GlobalData::s_mConfig_skill = Value::newObject({
        {"S_1", Value::newObject({{"id", "wrong"}, {"name", "plain"}})},
        {"S_2", Value::newObject({{"name", "other"}})},
    });
    GlobalData::s_mConfig_book_skill = Value::newObject({{"S_1", Value::newObject({{"name", "book"}})}});
    auto table = SkillSetManager::getOnlyExample();
    ASSERT_NE(table->getData("S_1"), nullptr);
    EXPECT_EQ(table->getData("S_1")->name, "book");
    EXPECT_EQ(table->getData("S_1")->id, "S_1");
    EXPECT_EQ(GlobalData::s_mConfig_skill["S_1"]["id"].toString(), "S_1");
    EXPECT_EQ(table->getData("S_2")->name, "other");
    EXPECT_EQ(table->getData("S_3"), nullptr);
}

TEST_F(SkillSetDataTest, TheFightTestBuildLoadsTheSample) {
    com::pelvan::global::MainConfig::s_isFightTest = true;
    GlobalData::s_mConfig_book_skill = Value::newObject({{"K_1", Value::newObject()}});
    auto table = SkillSetManager::getOnlyExample();
    EXPECT_EQ(table->size(), 19u);
    EXPECT_EQ(table->getData("K_1"), nullptr);   // the book-skill table is emptied
    auto s = table->getData("S_1017_1");
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->aoe, 199);
    EXPECT_EQ(s->range, 3000);
    EXPECT_FALSE(s->banStand);
    EXPECT_EQ(table->getData("S_1000_1")->skills.length(), 3u);
}

}  // namespace
