/*
 * Checks how a stage's recommended power and a hero's own power follow the difficulty. The cases
 * build a GameMapData from a small config row and ask it for figures, or scale a hero directly
 * through GameMapTools. Both ways depend on the combat_diff table that SetUp puts into the global
 * config, where the difficulty is the row index.
 */
#include "com/pelvan/game/command/map/GameMapData.h"

#include <gtest/gtest.h>

#include "com/pelvan/game/module/avatar/AvatarFixture.h"
#include "com/pelvan/game/module/map/GameMapTools.h"

using com::pelvan::game::command::map::GameMapData;
using com::pelvan::game::module::map::GameMapTools;

namespace {

using avatartest::Avatar;
using avatartest::GlobalData;
using avatartest::Value;

class StagePowerTest : public avatartest::AvatarFixture {
protected:
    void SetUp() override {
        AvatarFixture::SetUp();
        // Rows 0 and 1 are all ones, so difficulty 1 has to leave figures alone. Row 2 is the one
        // that shows an effect: 1.5 on hpMax and ap, 1.2 on hit, flee, crit and tough.
        GlobalData::s_mConfig_simple.set(
            "combat_diff", Value::newArray({Value::newArray({1, 1, 1, 1, 1}), Value::newArray({1, 1, 1, 1, 1}),
                                            Value::newArray({1.5, 1.2, 1, 1, 1})}));
    }

    static GameMapData stage(int userPower, Value team2, Value new4attrs = Value()) {
        Value row = Value::newObject({{"id", "M_001_1"}, {"line", Value::newArray({1, Value::newArray({"bg"})})},
                                      {"team1", Value::newArray()}, {"team2", team2}, {"ulv", userPower},
                                      {"win", Value::newArray({-1})}});
        // Without the argument the row lacks the key altogether instead of holding an undefined
        // value.
        if (!new4attrs.isUndefined()) row.set("new_4attrs", new4attrs);
        return GameMapData(row);
    }
    // The null between the two enemies is an empty place, so power is also summed across a gap.
    static Value enemies() {
        return Value::newArray({Value::newArray({"A_1001_2", 10, 1, 0, 0.5, 1}), Value::null(),
                                Value::newArray({"A_1002_2", 5, 1, 0, 0.3, 0})});
    }
};

TEST_F(StagePowerTest, AtDifficultyZeroTheRecommendationKeepsTwoDigits) {
    // In hundreds, 10.49 goes down to 10 and 10.50 goes up to 11: a half rounds up.
    EXPECT_EQ(stage(1049, enemies()).getUserPower(0), 1000);
    EXPECT_EQ(stage(1050, enemies()).getUserPower(0), 1100);
}

TEST_F(StagePowerTest, AtAnotherDifficultyItScalesWithTheEnemiesAndIsNotRounded) {
    // Difficulty 1 has the factors of difficulty 0: the enemies are as strong.
    EXPECT_EQ(stage(1049, enemies()).getUserPower(1), 1049);
    const GameMapData harder = stage(1049, enemies());
    EXPECT_GT(harder.getUserPower(2), 1049);
    // No enemies: nothing to scale by.
    EXPECT_EQ(stage(1049, Value::newArray()).getUserPower(2), 0);
}

TEST_F(StagePowerTest, AHerosPowerTakesTheStagesAttributesAndTheDifficulty) {
    const GameMapData d = stage(1000, enemies(), Value::newArray({10, 20, 30, 7}));
    Avatar hero("A_1001_2", Value::newArray({"A_1001_2", 10, 1, 0, 0.5, 1}));
    // The hero is changed by the call: the stage's four attributes, already scaled, replace its
    // own, and fractions are cut.
    const std::int32_t power = d.getAvatarPower(hero, 2);
    EXPECT_GT(power, 0);
    EXPECT_EQ(hero.hit, 12);    // 10 x 1.2
    EXPECT_EQ(hero.flee, 24);
    EXPECT_EQ(hero.crit, 36);
    EXPECT_EQ(hero.tough, 8);   // 8.4
    EXPECT_EQ(hero.hp, hero.hpMax);
}

TEST_F(StagePowerTest, DifficultyScaling) {
    Avatar hero("A_1001_2", Value::newArray({"A_1001_2", 10, 1, 0, 0.5, 1}));
    hero.hpMax = 1001;
    hero.hp = 3;
    hero.hit = 7;
    hero.ap = 10;
    GameMapTools::initAvatarDiff(hero, 2);
    // 1001 x 1.5 = 1501.5 is cut to 1501. The old hp of 3 plays no part, since hp is set to the
    // new maximum.
    EXPECT_EQ(hero.hpMax, 1501);
    EXPECT_EQ(hero.hp, 1501);
    EXPECT_EQ(hero.hit, 8);
    EXPECT_EQ(hero.ap, 15);
    GameMapTools::initAvatarDiff(hero, 9);   // no such row: unchanged
    EXPECT_EQ(hero.hpMax, 1501);
}

}  // namespace
