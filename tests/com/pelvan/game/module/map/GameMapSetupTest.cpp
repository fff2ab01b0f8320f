// Building both teams of a battle, the speed cap and the music.

#include "com/pelvan/game/module/map/BattleSetupFixture.h"

#include "com/pelvan/game/module/map/GameMapTools.h"
#include "engine/support/TraceCapture.h"

using namespace battle_setup;

namespace {

class GameMapSetupTest : public BattleSetupTest {};

// An empty entry comes out as "(null)", so a missing hero shows up as a readable mismatch in the
// comparison and is never dereferenced.
std::vector<std::string> ids(const GameMap::AvatarList& list) {
    std::vector<std::string> out;
    for (const auto& a : list) out.push_back(a ? a->id : "(null)");
    return out;
}

}  // namespace

TEST_F(GameMapSetupTest, EnemiesSpreadAcrossTheLaneInRowOrderAndStayHidden) {
    map = std::make_unique<GameMap>(stage(3, L({}),
                                          L({L({"A_1001_1", 3, 1, 2, 0.5, 0, 0.3, 0, "D_7"}),
                                             Value::null(),
                                             L({"A_1002_1", 3, 1, 0, 0.5, 1}),
                                             L({"A_1001_1", 3, 1, 1, 0.2, 0, 0, 0, Value::null()})})));
    // As built, before the lanes are spread.
    map->initAvatar();
    // The absent row makes no hero, so four rows give three. The map's own set-up had already
    // built these three, so the size also shows that a second initAvatar replaces the list and
    // does not append to it.
    ASSERT_EQ(map->team2List.size(), 3u);
    EXPECT_EQ(map->alive2List.size(), 3u);
    // Rows 0, 2 and 3 of four: the absent row still counts in the spread.
    EXPECT_DOUBLE_EQ(map->team2List[0]->offset, 480 * (1.0 / 5 - 0.5));
    // Row i of n stands at 480 * ((i + 1) / (n + 1) - 0.5). With four rows, row 2 gets 48 and row
    // 3 gets 144; the absent row 1 leaves its place at -48 empty.
    EXPECT_DOUBLE_EQ(map->team2List[1]->offset, 480 * (3.0 / 5 - 0.5));
    EXPECT_DOUBLE_EQ(map->team2List[2]->offset, 480 * (4.0 / 5 - 0.5));
    // Counting from 0, a row holds the lane at index 3, the share of the lane at 4, the leader
    // flag at 5, the drop rate at 6 and the drop id at 8.
    EXPECT_EQ(map->team2List[0]->line, 2);
    EXPECT_TRUE(map->team2List[1]->isLeader);
    EXPECT_DOUBLE_EQ(map->team2List[0]->dropRate, 0.3);
    EXPECT_EQ(map->team2List[0]->dropId, "D_7");
    // A null drop id in the row ends up as an empty string.
    EXPECT_EQ(map->team2List[2]->dropId, "");
    EXPECT_EQ(view.of("hide").size(), 6u);        // twice three: the map's own set-up and the one above
    EXPECT_EQ(view.of("addAvatar").size(), 6u);
    // Entering the battle: side 2 stands at its share of the lane from 0.
    EXPECT_EQ(map->team2List[0]->pos, 1500);
    // The lane is 3000 long here: a share of 0.2 gives 600, as 0.5 gave 1500.
    EXPECT_EQ(map->team2List[2]->pos, 600);
    EXPECT_EQ(map->team2List[0]->team, 2);

    // Three rows give -120, 0 and +120; a single one the lane's middle.
    map = std::make_unique<GameMap>(stage(3, L({}),
                                          L({L({"A_1001_1", 1, 1, 0, 0.5, 0}), L({"A_1001_1", 1, 1, 2, 0.5, 0}),
                                             L({"A_1001_1", 1, 1, 1, 0.5, 0})})));
    map->initAvatar();
    ASSERT_EQ(map->team2List.size(), 3u);
    // Three rows divide by 4, so the first stands at 480 * (1/4 - 0.5) = -120.
    EXPECT_DOUBLE_EQ(map->team2List[0]->offset, -120);
    EXPECT_DOUBLE_EQ(map->team2List[1]->offset, 0);
    EXPECT_DOUBLE_EQ(map->team2List[2]->offset, 120);
    map = std::make_unique<GameMap>(stage(3, L({}), L({L({"A_1001_1", 1, 1, 0, 0.5, 0})})));
    map->initAvatar();
    // One row divides by 2, and 480 * (1/2 - 0.5) is 0.
    EXPECT_DOUBLE_EQ(map->team2List[0]->offset, 0);
}

// initMap splits the offered list here: the last hero goes to friendAvatar and the ones before it
// to teamMyList, while team1List takes both groups with the friend at the end.
TEST_F(GameMapSetupTest, StageFightMakesTheLastOfferedHeroTheFriend) {
    map = std::make_unique<GameMap>(stage(3));
    const Value list = L({item("A_1001_1|1", 0), item("A_1002_1|2", 1), item("A_1003_1|3", 2), item("A_1001_1|4", 3),
                          item("A_1002_1|9", 4, Value::newObject({{"isF", 1}}))});
    map->initMap(false, list);
    EXPECT_EQ(ids(map->teamMyList), (std::vector<std::string>{"A_1001_1|1", "A_1002_1|2", "A_1003_1|3", "A_1001_1|4"}));
    ASSERT_TRUE(map->friendAvatar);
    EXPECT_TRUE(map->friendAvatar->isOthers);
    // The friend keeps its index from the offered list, 4 of 0 to 4.
    EXPECT_EQ(map->friendAvatar->indexID_s, 4);
    ASSERT_EQ(map->team1List.size(), 5u);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(map->team1List[i]->actionNum, i);
    // The team holds the very object friendAvatar points to, so a change made through one is seen
    // through the other.
    EXPECT_EQ(map->team1List[4], map->friendAvatar);
    EXPECT_EQ(map->alive1List.size(), 5u);

    // Nobody assists: all five are the player's own.
    GlobalData::s_isNoFriendToPVE = true;
    // The same map is set up a second time, so this also checks that the friend of the first run
    // is dropped and that the teams are not added to the old ones.
    map->initMap(false, list);
    EXPECT_EQ(map->teamMyList.size(), 5u);
    EXPECT_FALSE(map->friendAvatar);
    EXPECT_EQ(map->team1List.size(), 5u);
}

TEST_F(GameMapSetupTest, RepeatedHeroOfTheFormationMakesNoSecondHero) {
    GlobalData::s_combatType = 1;
    map = std::make_unique<GameMap>(stage(2));
    // The mode is set before the map is built and again after it, so initMap runs in mode 1
    // whatever the construction left there.
    GlobalData::s_combatType = 1;
    zavtest::TraceCapture trace;
    map->initMap(false, L({item("A_1001_1|1", 0), item("A_1002_1|2", 1), item("A_1001_1|1", 2), item("A_1003_1|3", 3)}));
    // The offered list names A_1001_1|1 at places 0 and 2. The first one stays, the second is left
    // out, and the order of the others does not change.
    EXPECT_EQ(ids(map->team1List), (std::vector<std::string>{"A_1001_1|1", "A_1002_1|2", "A_1003_1|3"}));
    EXPECT_EQ(map->alive1List.size(), 3u);
    EXPECT_EQ(map->teamMyList.size(), 3u);
    // The action number is the place in the offered list, not in the team: the hero at team index
    // 2 was offered at 3. The left-out repeat therefore leaves a gap at 2.
    EXPECT_EQ(map->team1List[2]->actionNum, 3);
    ASSERT_FALSE(trace.lines.empty());
    EXPECT_NE(trace.lines.back().find("twice"), std::string::npos);
}

TEST_F(GameMapSetupTest, StageWithoutItsListsBuildsNoHeroes) {
    // The record has a team1 list but no team2. That one missing list is enough to keep side 1
    // from being built as well, even with a hero offered in the call.
    auto broken = std::make_shared<GameMapData>(
        Value::newObject({{"id", "M_001_2"}, {"line", L({2, L({})})}, {"team1", L({})}, {"win", L({-1})}}));
    map = std::make_unique<GameMap>(broken);
    zavtest::TraceCapture trace;
    map->initAvatar(L({item("A_1001_1|1", 0)}));
    EXPECT_TRUE(map->team1List.empty());
    EXPECT_TRUE(map->teamMyList.empty());
    // The capture begins after the map is built, so the one line comes from the initAvatar call
    // alone.
    ASSERT_EQ(trace.lines.size(), 1u);
    EXPECT_NE(trace.lines[0].find("M_001_2"), std::string::npos);
}

TEST_F(GameMapSetupTest, PlacedFormationLeadsByMode) {
    const Value list = L({item("A_1001_1|1", 0), item("A_1002_1|2", 1), item("A_1003_1|3", 2)});
    // The order matters: the mode comes first, initMap then takes in the offered heroes, and only
    // after that are the formation and its offsets written, for initAvatar to build the team from.
    const auto place = [&](int mode) {
        GlobalData::s_combatType = mode;
        map->initMap(false, list);
        // A slot holds the hero's id, its lane and its share of the lane; an undefined slot is an
        // empty place.
        map->myList = L({L({"A_1001_1|1", 0, 0.2}), Value::undefined(), L({"A_1003_1|3", 2, 0.3})});
        map->team1Offset = {100, 0, -50};
        map->initAvatar();
    };
    map = std::make_unique<GameMap>(stage(3));
    place(1);
    // Without a list only the placed heroes fight, in formation order.
    ASSERT_EQ(ids(map->team1List), (std::vector<std::string>{"A_1001_1|1", "A_1003_1|3"}));
    EXPECT_TRUE(map->team1List[0]->isLeader);
    EXPECT_FALSE(map->team1List[1]->isLeader);
    EXPECT_EQ(map->team1List[1]->line, 2);
    EXPECT_EQ(map->team1List[1]->team, 1);
    // Offsets go by formation slot, not by place in the team: the second hero stands in slot 2 and
    // gets -50, not the 0 of the empty slot 1.
    EXPECT_DOUBLE_EQ(map->team1List[1]->offset, -50);
    // Side 1 stands at its share of the lane from LINE_POS.
    EXPECT_EQ(map->team1List[0]->pos, 2400);
    // Side 1 counts back from the far end: 3000 - 0.3 * 3000 = 2100, and a share of 0.2 leaves
    // 2400.
    EXPECT_EQ(map->team1List[1]->pos, 2100);
    // The offered heroes stay on offer.
    EXPECT_EQ(map->teamMyList.size(), 3u);

    // In mode 4 both placed heroes lead, where mode 1 gave the lead to the first one alone.
    place(4);
    ASSERT_EQ(map->team1List.size(), 2u);
    EXPECT_TRUE(map->team1List[0]->isLeader);
    EXPECT_TRUE(map->team1List[1]->isLeader);
}

TEST_F(GameMapSetupTest, StageFriendLeadsWhenItsRecordSaysSo) {
    map = std::make_unique<GameMap>(stage(2));
    // The run with isF 0 comes second on the same map, so a leader flag left over from the first
    // run would be noticed.
    for (int isF : {1, 0}) {
        map->initMap(false, L({item("A_1001_1|1", 0), item("A_1002_1|2", 1),
                               item("A_1002_1|7", 2, Value::newObject({{"isF", isF}}))}));
        map->myList = L({Value::undefined(), L({"A_1002_1|2", 1, 0.2}), L({"A_1002_1|7", 0, 0.3})});
        map->initAvatar();
        ASSERT_EQ(map->team1List.size(), 2u) << isF;
        EXPECT_EQ(map->team1List[1], map->friendAvatar);
        // The player's own hero in slot 1 leads in neither run; the friend's flag follows its own
        // record.
        EXPECT_FALSE(map->team1List[0]->isLeader);
        EXPECT_EQ(map->friendAvatar->isLeader, isF == 1);
    }
    // A formation naming a friend that nobody offered: the place is skipped.
    map->initMap(false, L({item("A_1001_1|1", 0)}));
    GlobalData::s_isNoFriendToPVE = false;
    // With the friend taken away, the id in slot 1 matches nobody, and the team must come out one
    // hero short without an empty entry.
    map->friendAvatar.reset();
    map->myList = L({L({"A_1001_1|1", 0, 0.2}), L({"A_9999_1|1", 0, 0.3})});
    zavtest::TraceCapture trace;
    map->initAvatar();
    EXPECT_EQ(map->team1List.size(), 1u);
}

TEST_F(GameMapSetupTest, PresetHeroesKeepAGivenOffsetAndSpreadTheRest) {
    map = std::make_unique<GameMap>(stage(3, L({L({"A_1001_1", 1, 1, 0, 0.1, 0}), L({"A_1001_1", 1, 1, 1, 0.1, 1}),
                                                L({"A_1001_1", 1, 1, 2, 0.1, 0})})));
    // A zero counts as no offset given. Row 0 and row 2, which has no entry, therefore take their
    // spread places of -120 and 120, and only row 1 keeps its 50.
    map->team1Offset = {0, 50};
    map->initAvatar();
    ASSERT_EQ(map->team1List.size(), 3u);
    EXPECT_DOUBLE_EQ(map->team1List[0]->offset, -120);
    EXPECT_DOUBLE_EQ(map->team1List[1]->offset, 50);
    EXPECT_DOUBLE_EQ(map->team1List[2]->offset, 120);
    EXPECT_EQ(map->team1List[2]->actionNum, 2);
    EXPECT_TRUE(map->team1List[1]->isLeader);
    // The offsets worked out are written back: -120 replaces the zero and 120 is added at the end.
    EXPECT_EQ(map->team1Offset, (std::vector<double>{-120, 50, 120}));
    // With a list of two offered heroes the preset heroes number on after them.
    map->initAvatar(L({item("A_1002_1|1", 0), item("A_1002_1|2", 1)}));
    ASSERT_EQ(map->team1List.size(), 5u);
    EXPECT_EQ(map->team1List[2]->actionNum, 2);
    // The offered heroes take 0 and 1, so the three preset ones are numbered 2 to 4 instead of 0
    // to 2.
    EXPECT_EQ(map->team1List[4]->actionNum, 4);
}

namespace {

// One row of the speed table: the state of the player and the stage, then the highest level
// allowed and the level left chosen.
struct SpeedCase {
    const char* name;
    int mode;
    int vipLv;
    // Kept as a Value because the configuration may give the speed as a number or as text.
    Value battleSpeed;
    // 1 is a won stage, which lifts the cap; 0 and 2, the current stage, leave it in force.
    int passState;
    std::string guide;
    int lv;
    bool errlog;
    int canFpsLv;
    int fpsLv;   // chosen level 3 before
};

class SpeedCapTest : public BattleSetupTest, public ::testing::WithParamInterface<SpeedCase> {};

}  // namespace

TEST_P(SpeedCapTest, CapsTheSpeedOfUnwonStagesForNewPlayers) {
    const SpeedCase& c = GetParam();
    map = std::make_unique<GameMap>(stage(2));
    GlobalData::s_combatType = c.mode;
    GlobalData::s_mUserData = Value::newObject({{"lv", c.lv}, {"vip_lv", c.vipLv}});
    // Only VIP level 1 has an entry, so the battleSpeed of 1 in the rows with vipLv 0 gives those
    // players nothing.
    GlobalData::s_mConfig_vip = Value::newObject({{"1", Value::newObject({{"battle_speed", c.battleSpeed}})}});
    GlobalData::s_currentGuide = c.guide;
    host.passState = c.passState;
    map->isGetErrlog = c.errlog;
    // Level 3 is chosen before initUi runs, so a cap shows as a lowered choice and not just as a
    // lower limit.
    view.fpsLv = 3;
    map->initUi();
    EXPECT_EQ(view.canFpsLv, c.canFpsLv);
    EXPECT_EQ(view.fpsLv, c.fpsLv);
}

// Without any exception the cap is 1. Player level 20 raises it to 2, and so does guide "C" even
// at level 5. Mode 1, a VIP speed, a won stage or a logged fight leaves level 3 open.
INSTANTIATE_TEST_SUITE_P(
    Table, SpeedCapTest,
    ::testing::Values(SpeedCase{"NewPlayer", 0, 0, 1, 0, "", 19, false, 1, 1},
                      SpeedCase{"PlayerAtTheLevel", 0, 0, 1, 0, "", 20, false, 2, 2},
                      SpeedCase{"Arena", 1, 0, 1, 0, "", 5, false, 3, 3},
                      SpeedCase{"VipSpeedGivenAsText", 0, 1, "1", 0, "", 5, false, 3, 3},
                      SpeedCase{"VipWithoutSpeed", 0, 1, 0, 0, "", 5, false, 1, 1},
                      SpeedCase{"WonStage", 0, 0, 1, 1, "", 5, false, 3, 3},
                      SpeedCase{"CurrentStage", 0, 0, 1, 2, "", 5, false, 1, 1},
                      SpeedCase{"Tutorial", 0, 0, 1, 0, "C", 5, false, 2, 2},
                      SpeedCase{"LoggedFight", 0, 0, 1, 0, "", 5, true, 3, 3}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(GameMapSetupTest, MusicFollowsTheModeAndTheChaptersLastStage) {
    GlobalData::s_mConfig_battle_main = Value::newObject(
        {{"M_001", Value::newObject({{"combat", 3}})}, {"M_002", Value::newObject({{"combat", "2"}})}});
    // The lambda replaces the fixture's map, so after a call the map still stands for the last
    // stage asked about.
    const auto track = [&](const std::string& id, int mode = 0) {
        map = std::make_unique<GameMap>(stage(1, L({}), L({}), id));
        GlobalData::s_combatType = mode;
        return map->musicTrack();
    };
    EXPECT_EQ(track("M_001_1"), 0);
    // Stage 3 equals the chapter's count of 3 and so is its last, which gives track 1; stage 1 of
    // the same chapter gives 0.
    EXPECT_EQ(track("M_001_3"), 1);
    EXPECT_EQ(track("M_002_2"), 1);   // the chapter's count given as text
    EXPECT_EQ(track("M_009_1"), 1);   // a chapter the table lacks
    EXPECT_EQ(track("P_001_1"), 2);
    // Mode 1 decides before the stage id does: the same id gave 0 in mode 0.
    EXPECT_EQ(track("M_001_1", 1), 3);
    EXPECT_EQ(map->musicId(), "combat3");
}

TEST_F(GameMapSetupTest, ClearSwitchesToTheMainMusicUnlessAskedNotTo) {
    map = std::make_unique<GameMap>(stage(2));
    // The argument defaults to switching the music, so only an explicit false leaves the host's
    // count at 0.
    map->clear(false);
    EXPECT_EQ(host.mainMusic, 0);
    map->clear();
    EXPECT_EQ(host.mainMusic, 1);
}

// A battle kept in a static goes at the end of the process, after the statics made after it; its
// end still finds the battle core's own clock there.
TEST(GameMapExit, ABattleKeptInAStaticEndsCleanlyAtExit) {
    // A fresh process: the statics are made in the order this test gives them.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // Statics are destroyed in reverse order of construction. `kept` is constructed empty before
    // the clock is used here, so the battle it later holds outlives statics first made after that
    // point. std::exit runs those destructors, while std::_Exit skips them; code 3 keeps a map
    // that did not become currentMap from passing as a clean end.
    EXPECT_EXIT(
        {
            static std::shared_ptr<GameMap> kept;
            GameMap::clock().delayCall(engine::utils::Callback([] {}), 5.0);
            kept = std::make_shared<GameMap>(std::make_shared<GameMapData>(Value::newObject(
                {{"id", "M_001_2"}, {"line", L({1, L({})})}, {"team1", L({})}, {"team2", L({})}, {"win", L({-1})}})));
            if (GameMap::currentMap != kept.get()) std::_Exit(3);
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "");
}
