/*
 * Checks a battle view that draws nothing but still tells the battle how long a clip or a bullet
 * would last, in seconds. The times come from a table of frame counts given to the view, and from
 * the distance for bullets; the speed level can turn them to 0. The view also counts its calls by
 * kind, including those answered with 0. Most tests pass a mere address as the hero, while the
 * last one needs real heroes and the static lane layout in Position, which its fixture sets and
 * resets.
 */
#include "com/pelvan/game/module/map/NullBattleView.h"

#include <gtest/gtest.h>

#include <cmath>

#include "com/pelvan/game/module/avatar/AvatarFixture.h"
#include "com/pelvan/game/module/map/Position.h"

using com::pelvan::game::module::map::NullBattleView;
using com::pelvan::game::module::map::Position;
using Call = NullBattleView::Call;

namespace {

class NullBattleViewTest : public ::testing::Test {
protected:
    // Frame counts by art name. An effect id such as "E_1001_5" is looked up without its last
    // part, as "E_1001".
    NullBattleView view{{{"E_4003", 12}, {"E_4005", 1}, {"E_1001", 9}, {"E_2015", 4}}};
    // Only its address is used: no operation of the view reads a hero here.
    const NullBattleView::Avatar& hero() { return *reinterpret_cast<const NullBattleView::Avatar*>(&standIn); }
    int standIn = 0;
};

TEST_F(NullBattleViewTest, SpeedLevels) {
    const bool fast[] = {false, false, true, true};
    for (int lv = 0; lv < 4; ++lv) {
        view.fpsLv = lv;
        EXPECT_EQ(view.isFast(), fast[lv]) << lv;
        EXPECT_EQ(view.isFastest(), lv == 3) << lv;
    }
}

TEST_F(NullBattleViewTest, SelfEffectsLastTheirFramesAtFifteenPerSecond) {
    // Nine frames at fifteen per second last 0.6 s.
    EXPECT_DOUBLE_EQ(view.addSelfForAvatar("E_1001_5", hero()), 0.6);
    EXPECT_DOUBLE_EQ(view.addSelfForAvatar("E_1001_5", hero(), true), 0.6);
    EXPECT_EQ(view.addSelfForAvatar("", hero(), true), 0);
    EXPECT_EQ(view.addSelfForAvatar("E_1999_5", hero(), true), 0);   // no clip
    view.fpsLv = 3;
    // At level 3 the same call with true no longer waits.
    EXPECT_EQ(view.addSelfForAvatar("E_1001_5", hero(), true), 0);
    EXPECT_EQ(view.calls(Call::AddSelfForAvatar), 5);
}

TEST_F(NullBattleViewTest, BulletFlightTimes) {
    // A bullet takes 0.16 s per 100 pixels, so 500 pixels take 0.8 s.
    EXPECT_DOUBLE_EQ(view.addBullet("E_2015_5", "", 0, 0, 300, 400), 0.8);          // 500 pixels
    EXPECT_NEAR(view.addBullet("E_2015_8", "", 0, 0, 0, 500), 0.8 / 2.197, 1e-12);
    // 100 pixels would take 0.16 s, which is raised to the minimum of 0.25.
    EXPECT_DOUBLE_EQ(view.addBullet("E_2015_5", "", 0, 0, 0, 100, true), 0.25);    // measured: at least 0.25
    EXPECT_DOUBLE_EQ(view.addBullet("E_2015_5", "", 7, 7, 7, 7, true), 0.25);
    EXPECT_DOUBLE_EQ(view.addBullet("E_2015_5", "", 7, 7, 7, 7), 0.25);             // no distance
    EXPECT_EQ(view.addBullet("", "E_3010_7", 0, 0, 0, 500), 0);                    // only a path
    // The offsets 300 and -400 span 500 pixels, so the sign does not matter.
    EXPECT_DOUBLE_EQ(view.addBulletForAvatarOnly("E_2015_5", "", hero(), 300, -400, true), 0.8);
    view.fpsLv = 3;
    EXPECT_EQ(view.addBullet("E_2015_5", "", 0, 0, 0, 500, true), 0);
    EXPECT_EQ(view.addBulletForAvatar("E_2015_5", "", hero(), hero(), true), 0);
    // Only the direct addBullet calls count here; the two made through heroes are separate kinds.
    EXPECT_EQ(view.calls(Call::AddBullet), 7);
}

TEST_F(NullBattleViewTest, ClipsAtAPoint) {
    EXPECT_DOUBLE_EQ(view.addEffect("E_4003_1", 0, 0), 0.8);        // 12 frames
    // One frame alone would last a fifteenth of a second, but the fade takes 0.5.
    EXPECT_DOUBLE_EQ(view.addEffect("E_4005_7", 0, 0), 0.5);        // one frame fades
    EXPECT_DOUBLE_EQ(view.addEffect("E_4003_1", 0, 0, 0, 2), 2);    // timed
    // A time of -1 means none is set, so the clip's 0.8 s is divided by the speed of 2.
    EXPECT_DOUBLE_EQ(view.addEffect("E_4003_1", 0, 0, 0, -1, 2), 0.4);
    EXPECT_DOUBLE_EQ(view.addEffect("E_4003", 0, 0), 0.8);          // the whole id is the art name
    EXPECT_EQ(view.addEffect("", 0, 0), 0);
    view.fpsLv = 3;
    EXPECT_DOUBLE_EQ(view.addEffect("E_4003_1", 0, 0), 0.8);        // before the fight turns
    // For clips at a point, level 3 gives 0 only once the view is ready.
    view.isReady = true;
    EXPECT_EQ(view.addEffect("E_4003_1", 0, 0), 0);
}

TEST_F(NullBattleViewTest, TheZeroModelAnswersZeroAndCountsEveryCall) {
    NullBattleView zero;
    EXPECT_EQ(zero.addSelfForAvatar("E_1001_5", hero(), true), 0);
    EXPECT_EQ(zero.addBullet("E_2015_5", "", 0, 0, 0, 500, true), 0);
    EXPECT_EQ(zero.addEffect("E_4003_1", 0, 0), 0);
    zero.refreshHp(hero(), 10);
    zero.playSound("miss");
    EXPECT_EQ(zero.calls(Call::RefreshHp), 1);
    // Three timed calls, one refreshHp and one playSound.
    EXPECT_EQ(zero.totalCalls(), 5);
    zero.resetCalls();
    EXPECT_EQ(zero.totalCalls(), 0);
}

class NullBattleViewHeroes : public avatartest::AvatarFixture {
protected:
    void SetUp() override {
        AvatarFixture::SetUp();
        Position::setStageSize(640, 960);
        Position::setLaneCount(3);
    }
    void TearDown() override {
        // Position keeps its layout in statics, so without the reset it would carry over into
        // later tests.
        Position::resetForTests();
        AvatarFixture::TearDown();
    }
};

TEST_F(NullBattleViewHeroes, ABulletBetweenHeroesFliesFromPointToPoint) {
    avatartest::Avatar a("A_1001_2", avatartest::Value::newArray({"A_1001_2", 1, 1, 0, 0.5, 0}));
    avatartest::Avatar b("A_1001_2", avatartest::Value::newArray({"A_1001_2", 1, 1, 0, 0.5, 0}));
    a.line = 1;
    b.line = 1;
    a.pos = 0;
    b.pos = 3000;   // 740 pixels further down the lane
    NullBattleView view{{{"E_2015", 4}}};
    // 740 pixels at 0.16 s per 100 make 1.184 s.
    EXPECT_NEAR(view.addBulletForAvatar("E_2015_5", "", a, b, true), 740 / 100.0 * 0.16, 1e-12);
    b.line = 0;   // a lane to the left as well
    const double dx = Position::lineToPixel(1, 0) - Position::lineToPixel(0, 0);
    // With the lanes apart as well, the flight is timed along the diagonal and not along the lane.
    EXPECT_NEAR(view.addBulletForAvatar("E_2015_5", "", a, b), std::hypot(dx, 740.0) / 100 * 0.16, 1e-12);
}

}  // namespace
