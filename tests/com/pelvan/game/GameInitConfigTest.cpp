// The game constants the root screen hands to the hero's rule variables.

#include "com/pelvan/game/GameFixture.h"

#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/module/avatar/Avatar.h"

namespace {

using com::pelvan::game::global::GlobalData;
using com::pelvan::game::module::avatar::Avatar;
using platform::Value;
using testing_game::GameTest;

struct AvatarVariables {
    ~AvatarVariables() { Avatar::resetForTests(); }
};

TEST_F(GameTest, InitConfigSetsTheHerosRuleVariables) {
    AvatarVariables restore;
    Avatar::resetForTests();  // earlier replies in this process may have set them
    GlobalData::s_mConfig_simple = Value::null();
    game->initConfig();
    EXPECT_EQ(Avatar::MISS_POINT, 20);
    EXPECT_EQ(Avatar::POWER_RATE, 1e-8);

    GlobalData::s_mConfig_simple = Value::newObject({
        {"attack", Value::newArray({0.2, 0.4, 1.6, 2.5, 21.9, 22, 61, 81, 0.6})},
        {"power", Value::newArray({2e-8, 0.6, 2.1, 0.7, 0.8, "1100.7", 0.2, 0.3, 0.4})},
        {"culture", Value::newObject({{"culture_pith", 12}})},
    });
    game->initConfig();
    EXPECT_EQ(Avatar::MIN_DAMAGE_RATE, 0.2);
    EXPECT_EQ(Avatar::CRIT_RATE, 2.5);
    EXPECT_EQ(Avatar::MISS_POINT, 21);   // as a 32-bit integer
    EXPECT_EQ(Avatar::CRIT_MAX, 81);
    EXPECT_EQ(Avatar::DANGEROUS_RATE, 0.6);
    EXPECT_EQ(Avatar::POWER_RATE, 2e-8);
    EXPECT_EQ(Avatar::POWER_DE_MA, 0.8);
    EXPECT_EQ(Avatar::POWER_SPEED_RANGE, 1100);
    EXPECT_EQ(Avatar::POWER_SKILL_1_STAR, 0.4);
    EXPECT_EQ(Avatar::PITH_POINT, 12);

    // Without "culture_pith" the pith value stays.
    GlobalData::s_mConfig_simple.set("culture", Value::newObject());
    Avatar::PITH_POINT = 10;
    game->initConfig();
    EXPECT_EQ(Avatar::PITH_POINT, 10);
}

}  // namespace
