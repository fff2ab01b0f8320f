#include "com/pelvan/game/command/map/GameMapManager.h"

#include <gtest/gtest.h>

#include "com/pelvan/game/module/avatar/AvatarFixture.h"
#include "com/pelvan/game/module/map/GameMap.h"
#include "platform/utils/Random.h"

using com::pelvan::game::command::map::GameMapManager;
using com::pelvan::game::module::map::GameMap;

namespace {

using avatartest::Avatar;
using avatartest::GlobalData;
using avatartest::Value;

class RandomStageTest : public avatartest::AvatarFixture {
protected:
    void SetUp() override {
        AvatarFixture::SetUp();
        GameMap::resetForTests();
        platform::utils::setRandomSourceForTests([this] {
            ++draws;
            return 0.6;
        });
    }
    void TearDown() override {
        platform::utils::setRandomSourceForTests({});
        GameMapManager::clear();
        AvatarFixture::TearDown();
    }
    int draws = 0;
};

TEST_F(RandomStageTest, OneLane) {
    auto d = GameMapManager::getOnlyExample()->getRandomData(1);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->id, "M_999_9");
    EXPECT_EQ(d->name, "随机战斗");
    EXPECT_EQ(d->line, 1);
    ASSERT_EQ(d->bgList.length(), 3u);
    EXPECT_EQ(d->bgList[0].toString(), "mg004");   // trunc(0.6 x 5) = 3
    // trunc(1 + 2 x 0.6) = 2 heroes a side, all on lane 0.
    ASSERT_EQ(d->team1List.length(), 2u);
    ASSERT_EQ(d->team2List.length(), 2u);
    // Seven templates (with the empty one): key trunc(7 x 0.6) = 4.
    const Value& first = d->team1List[0];
    EXPECT_EQ(first[0].toString(), "A_3002_1");
    EXPECT_EQ(first[1].toInt32(), 1);
    EXPECT_EQ(first[3].toInt32(), 0);
    EXPECT_DOUBLE_EQ(first[4].toNumber(), 0.24);
    EXPECT_EQ(first[5].toInt32(), 1);
    const Value& enemy = d->team2List[1];
    ASSERT_EQ(enemy.length(), 9u);
    EXPECT_EQ(enemy[6].toNumber(), 0.6);
    EXPECT_EQ(enemy[7].toInt32(), 5);
    EXPECT_EQ(enemy[8].toString(), enemy[0].toString());
    // trunc(1 x 0.6 x 4) = 2: the third rule.
    ASSERT_EQ(d->win.length(), 1u);
    EXPECT_EQ(d->win[0].toInt32(), -1);
    // 3 backgrounds, 2 sizes, 3 draws per hero, the rule; the last difficulty is left alone.
    EXPECT_EQ(draws, 3 + 2 + 3 * 4 + 1);
    EXPECT_EQ(GameMap::lastDiff, -1);
}

TEST_F(RandomStageTest, ALaneCountBelowOneIsDrawn) {
    auto d = GameMapManager::getOnlyExample()->getRandomData(0);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->line, 2);                   // trunc(0.6 x 3) + 1
    ASSERT_EQ(d->team1List.length(), 4u);    // trunc(2 + 2 x 1.2)
    // Team 1 is made from the last lane index down, team 2 from 0 up.
    EXPECT_EQ(d->team1List[0][3].toInt32(), 1);
    EXPECT_EQ(d->team1List[1][3].toInt32(), 0);
    EXPECT_EQ(d->team2List[0][3].toInt32(), 0);
    EXPECT_EQ(d->team2List[1][3].toInt32(), 1);
    // trunc(2 x 0.6 x 4) = 4: the rule [1].
    EXPECT_EQ(d->win[0].toInt32(), 1);
}

}  // namespace
