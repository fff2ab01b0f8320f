// The start of a fight: the door wait, the seeds, the loot drops, the pre-story and the first round.

#include "com/pelvan/game/module/map/FightFlowFixture.h"

using namespace fight_flow;

namespace {

// The drop tests share one stage and read the result as one flag per enemy, in team order.
class GameMapStartTest : public FightFlowTest {
protected:
    // A story stage with three enemies whose drop rates are 0, 0.5 and 1.
    void dropStage() {
        GlobalData::s_combatType = 0;
        map = std::make_unique<GameMap>(stage(1, L({}),
                                              L({L({"A_1001_1", 0, 0, 0, 0.2, 0, 0}), L({"A_1001_1", 0, 0, 0, 0.3, 0, 0.5}),
                                                 L({"A_1001_1", 0, 0, 0, 0.4, 0, 1})})));
    }
    static std::vector<bool> drops(const GameMap& m) {
        std::vector<bool> out;
        for (const auto& a : m.team2List) out.push_back(a->isDrop);
        return out;
    }
};

// Sign 2 is a lost fight, in which the client draws for the loot itself. The draws are held
// against the rates in percent: 69 against 0 and 67 against 50 miss, 5 against 100 hits.
TEST_F(GameMapStartTest, LostFightDrawsOncePerEnemyOnTheDropStream) {
    dropStage();
    map->reSend(reply(Value::newObject({{"seed", 1234}, {"sign", 2}})));
    map->startFight(false);
    // Draws 69, 67 and 5 from 1234: only the sure drop falls.
    EXPECT_EQ(drops(*map), (std::vector<bool>{false, false, true}));
    // Three draws have moved seed2 on from 1234, while the main seed and its count have not moved.
    // Loot drawn on the main stream would shift the random numbers of the fight itself.
    EXPECT_EQ(Random::seed2, 19405);
    EXPECT_EQ(Random::seed, 1234);
    EXPECT_EQ(Random::seedNum, 0);
}

TEST_F(GameMapStartTest, WonFightDropsTheListedEnemiesWithoutDrawing) {
    dropStage();
    // The three enemies have the indices 0 to 2, so -1 and 3 name nobody and must be passed over;
    // only enemy 1 drops.
    const Value list = L({Value::newObject({{"i", -1}}), Value::newObject({{"i", 1}}), Value::newObject({{"i", 3}})});
    map->reSend(reply(Value::newObject({{"seed", 1234}, {"sign", "1"}, {"get_avatars", list}})));
    map->startFight(false);
    // The rates play no part here: the enemy with rate 1 is not listed and drops nothing.
    EXPECT_EQ(drops(*map), (std::vector<bool>{false, true, false}));
    EXPECT_EQ(Random::seed2, 1234);
}

TEST_F(GameMapStartTest, StartSequenceRunsOnTheBattleClock) {
    struct Case {
        int mode;
        // Seconds of battle clock from the reply to the start of the fight.
        double door;
    };
    for (const Case c : {Case{0, 3.1}, Case{1, 3.6}}) {
        SCOPED_TRACE(c.mode);
        // Steps of the previous mode would otherwise be counted among this one's.
        flow.steps.clear();
        const double t0 = GameMap::clock().now();
        // A story stage builds its teams; the arena takes them from the reply.
        GlobalData::s_combatType = c.mode;
        map = std::make_unique<GameMap>(stage(1, L({L({"A_1001_1", 0, 0, 0, 0.2})}), L({L({"A_1002_1", 0, 0, 0, 0.2})})));
        GlobalData::s_combatType = c.mode;
        map->reSend(reply(Value::newObject({{"seed", 7}, {"def_th", 1},
                                            {"orgin_team_a", L({snap("A_1001_1", 0, 2400)})},
                                            {"orgin_team_b", L({snap("A_1002_1", 0, 600)})}})));
        EXPECT_FALSE(map->isFight);
        // The clock stops 0.01 s before the door time and then 0.01 s after it, which pins the
        // start between the two.
        GameMap::clock().advance(c.door - 0.01);
        EXPECT_FALSE(map->isFight);
        GameMap::clock().advance(0.02);
        EXPECT_TRUE(map->isFight);
        EXPECT_EQ(Random::seed, 7);
        // This takes the clock to 2.11 s after the door time, just past the first action at 2.0.
        GameMap::clock().advance(2.1);
        const auto banner = flow.stepsOf("startBanner");
        ASSERT_EQ(banner.size(), 1u);
        EXPECT_NEAR(banner[0].at - t0, c.door + 0.5, 1e-9);
        const auto acts = flow.stepsOf("act");
        ASSERT_FALSE(acts.empty());
        EXPECT_NEAR(acts[0].at - t0, c.door + 2.0, 1e-9);
        // Drops the calls still waiting on the shared clock, so that this battle does not play on
        // into the next case.
        GameMap::clock().purge();
    }
}

// The reply's sound at 1.3, the start sound at 0.9, and a random-encounter enemy scaled in easing
// in and out (the formation's entrance keeps its overshoot).
TEST_F(GameMapStartTest, TheStartSoundsTakeTheirVolumesAndARandomEnemyGrowsInEasingInAndOut) {
    GlobalData::s_mUserData.set(
        "random_avatars",
        Value::newObject({{"0", Value::newObject({{"random_team", L({0, "A_1002_1", 3, 2, 0, 0, 0})}})}}));
    GlobalData::s_combatType = 0;
    map = std::make_unique<GameMap>(stage(1, L({}), L({L({"A_1001_1", 0, 0, 0, 0.2})})));
    const double t0 = GameMap::clock().now();
    map->reSend(reply(Value::newObject(
        {{"seed", 3}, {"random_av", Value::newObject({{"line", 0}, {"pos", 0.1}, {"mark", 0}})}})));
    ASSERT_TRUE(map->randomAvatar);
    // The sum is the door wait, the 2.0 s to the first turn and 2.5 s more, 7.6 in all; the last
    // 0.01 makes sure the steps due at 7.6 have run.
    GameMap::clock().advance(3.1 + 2.0 + 2.5 + 0.01);
    struct Case {
        const char* what;
        double at;
        // For the two start sounds this is ten times the volume: 13 for 1.3 and 9 for 0.9.
        int value;
    };
    for (const Case c : {Case{"sound:sound01", 0, 13}, Case{"sound:startFight", 3.8, 9}, Case{"sound:reline2", 7.6, -10},
                         Case{"grow:easeInOut", 7.6, 0}}) {
        SCOPED_TRACE(c.what);
        const auto got = flow.stepsOf(c.what);
        ASSERT_EQ(got.size(), 1u);
        EXPECT_NEAR(got[0].at - t0, c.at, 1e-9);
        EXPECT_EQ(got[0].value, c.value);
    }
    EXPECT_EQ(flow.stepsOf("grow:" + std::string("easeOutBack")).size(), 0u);
    GameMap::clock().purge();
}

TEST_F(GameMapStartTest, PreStoryHoldsTheFightUntilTheStoryEnds) {
    auto s = stage(1, L({}), L({L({"A_1001_1", 0, 0, 0, 0.2})}));
    s->preStory = L({"page1"});
    GlobalData::s_combatType = 0;
    map = std::make_unique<GameMap>(s);
    // The host leaves the story open, so the test itself decides when it ends.
    flowHost.storyDone = false;
    map->reSend(reply(Value::newObject({{"seed", 9}})));
    // Just past the door time of 3.1, when the fight would have begun without a story.
    GameMap::clock().advance(3.2);
    ASSERT_EQ(flowHost.stories.size(), 1u);
    EXPECT_FALSE(map->isFight);
    // While the story runs the seed is not the reply's 9. The start after the story sets it to 9,
    // so nothing drawn in between can shift the fight.
    EXPECT_EQ(Random::seed, 82684);
    // The story's end hands back: no round was played, so the fight starts without the story.
    map->endFight(false, true);
    EXPECT_TRUE(map->isFight);
    EXPECT_EQ(Random::seed, 9);
    // The count is still one: the second start did not open the story again.
    EXPECT_EQ(flowHost.stories.size(), 1u);
}

TEST_F(GameMapStartTest, SpeakerIsTheFirstHeroOfTheSideWhoseIdMatches) {
    map = std::make_unique<GameMap>(stage(1));
    hero(2, 0, 600, "A_1001_1");
    auto second = hero(2, 0, 700, "A_1002_1");
    // The new id lets the recorded step tell this hero from the one before it, which was made from
    // the same entry.
    hero(2, 0, 800, "A_1002_1")->id = "later";
    auto own = hero(1, 0, 2400, "A_1002_1");
    // False asks for side 2, so the team 1 hero made from the same entry must not be picked.
    map->showSpeak("1002", false);
    // An id that matches nobody brings no hero to the front, which is why one step is expected
    // below and not two.
    map->showSpeak("nobody", true);
    const auto front = flow.stepsOf("front");
    ASSERT_EQ(front.size(), 1u);
    EXPECT_EQ(front[0].hero, second->id + "/2");
}

}  // namespace
