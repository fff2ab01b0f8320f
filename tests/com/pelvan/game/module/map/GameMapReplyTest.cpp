// The fight reply: both teams from the server's snapshots, the first team, the random-encounter
// enemy, the record comparison and the three outcomes of the start check.

#include "com/pelvan/game/module/map/FightFlowFixture.h"

#include <cmath>

#include "engine/support/TraceCapture.h"
#include "platform/Json.h"

using namespace fight_flow;
using com::pelvan::game::module::map::FightCheck;

namespace {

class GameMapReplyTest : public FightFlowTest {};

// An undefined value means that the key is left out of the reply, which is a different case from
// sending 0.
struct FirstTeamCase {
    const char* name;
    Value defTh;
    Value myPower;
    Value power;
    int expected;
};

class FirstTeamTest : public GameMapReplyTest, public ::testing::WithParamInterface<FirstTeamCase> {};

TEST_P(FirstTeamTest, FollowsDefThThenThePowers) {
    const auto& c = GetParam();
    Value data = Value::newObject({{"seed", 5}, {"orgin_team_a", L({snap("A_1001_1", 0, 2400)})},
                                   {"orgin_team_b", L({snap("A_1002_1", 0, 600)})}});
    if (!c.defTh.isUndefined()) data.set("def_th", c.defTh);
    if (!c.myPower.isUndefined()) data.set("my_pr_power", c.myPower);
    if (!c.power.isUndefined()) data.set("pr_power", c.power);
    fight(1, L({-1}), reply(data));
    EXPECT_EQ(map->firstTeam, c.expected);
}

// def_th settles the matter when it is 0 or 1: 0, as a number or as text, lets team 2 start even
// at 9000 against 1, and 1 lets team 1 start even at 0 against 9000. With 2 the powers decide: an
// own power of 0 gives team 1, otherwise the own team starts if it is at least as strong, so 5000
// against 5000 gives 1 and 4999 against 5000 gives 2. A missing enemy power gives team 2, although
// the own side sent 5000.
INSTANTIATE_TEST_SUITE_P(
    Reply, FirstTeamTest,
    ::testing::Values(FirstTeamCase{"DefThZero", 0, 9000, 1, 2}, FirstTeamCase{"DefThZeroText", "0", 9000, 1, 2},
                      FirstTeamCase{"DefThOne", 1, 0, 9000, 1},
                      FirstTeamCase{"NoOwnPower", 2, 0, 5000, 1},
                      FirstTeamCase{"EqualPowers", 2, 5000, 5000, 1},
                      FirstTeamCase{"WeakerOwnTeam", 2, 4999, 5000, 2},
                      FirstTeamCase{"NoEnemyPower", 2, 5000, Value::undefined(), 2}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(GameMapReplyTest, SnapshotsStandAtTheirPositionsSpreadAcrossTheLane) {
    const Value data = Value::newObject(
        {{"seed", 5},
         {"def_th", 1},
         {"orgin_team_a", L({snap("A_1001_1", 0, 600), snap("A_1001_1", 1, 600), snap("A_1002_1", 2, 600)})},
         {"orgin_team_b", L({snap("A_1002_1", 0, 600)})}});
    // The size is set before the map is built, so that the offsets below can be compared as plain
    // pixels.
    Position::setStageSize(3600, 800);
    fight(3, L({-1}), reply(data));
    ASSERT_EQ(map->team1List.size(), 3u);
    ASSERT_EQ(map->team2List.size(), 1u);
    for (const auto& a : map->team1List) EXPECT_EQ(a->pos, 600);
    EXPECT_EQ(map->team2List[0]->pos, 600);
    EXPECT_EQ(map->team2List[0]->team, 2);
    EXPECT_EQ(map->team1List[1]->line, 1);
    // Each figure is placed at its spread offset (one pixel a unit here) before the lanes are spread.
    const auto places = flow.stepsOf("place");
    // At least four, because spreading the lanes may place figures again. The assertion also keeps
    // the indexes below inside the list.
    ASSERT_GE(places.size(), 4u);
    EXPECT_EQ(Position::sideOffset, 480);
    // Team 1 comes first: its three heroes share position 600 and are set 120 apart, a quarter of
    // sideOffset, centred on 0. The lone hero of team 2 stands in the middle.
    EXPECT_EQ(places[0].value, -120);
    EXPECT_EQ(places[1].value, 0);
    EXPECT_EQ(places[2].value, 120);
    EXPECT_EQ(places[3].value, 0);
    EXPECT_EQ(map->randomSeed, 5);
}

TEST_F(GameMapReplyTest, LoggedClientTeamsWinOnlyWhenBothArePresent) {
    Value data = Value::newObject({{"seed", 1},
                                   {"orgin_team_a", L({snap("A_1001_1", 0, 2400)})},
                                   {"orgin_team_b", L({snap("A_1002_1", 0, 600)})},
                                   {"client_orgin_team_a", L({snap("A_1002_1", 0, 2000), snap("A_1002_1", 0, 2100)})}});
    fight(1, L({-1}), reply(data));
    // One client list alone is ignored: the single hero of orgin_team_a is used and not the two of
    // client_orgin_team_a.
    EXPECT_EQ(map->team1List.size(), 1u);

    data.set("client_orgin_team_b", L({snap("A_1001_1", 0, 300)}));
    // A fresh map is needed, because a battle that has had its reply ignores a second one.
    map = std::make_unique<GameMap>(stage(1));
    map->initByOrgin(reply(data));
    ASSERT_EQ(map->team1List.size(), 2u);
    // With both client lists present the heroes stand at 2000 and 2100 and the enemy at 300, where
    // the other pair of lists has 2400 and 600.
    EXPECT_EQ(map->team1List[1]->pos, 2100);
    EXPECT_EQ(map->team2List[0]->pos, 300);
}

TEST_F(GameMapReplyTest, SecondReplyForTheSameBattleChangesNothing) {
    const Value first = reply(Value::newObject({{"seed", 11},
                                                {"orgin_team_a", L({snap("A_1001_1", 0, 2400)})},
                                                {"orgin_team_b", L({snap("A_1002_1", 0, 600)})}}));
    fight(1, L({-1}), first);
    const auto hero = map->team1List[0];
    // Holds the number of calls waiting on the clock. An equal count after the second reply shows
    // that nothing more was scheduled, such as another start of the fight.
    const double doorTime = GameMap::clock().pendingCalls();
    zavtest::TraceCapture trace;
    // The seed differs and both teams are empty, so whatever part of this reply got through would
    // show in the seed, the team list or the stored reply.
    map->reSend(reply(Value::newObject({{"seed", 99}, {"orgin_team_a", L({})}, {"orgin_team_b", L({})}})));
    EXPECT_EQ(map->randomSeed, 11);
    EXPECT_EQ(map->team1List[0], hero);
    EXPECT_TRUE(map->re.identical(first));
    EXPECT_EQ(GameMap::clock().pendingCalls(), doorTime);
}

// mark is the place the reply asks for, at the index where the hero has to end up.
struct MarkCase {
    const char* name;
    Value mark;
    std::size_t at;
};

class RandomHeroTest : public GameMapReplyTest, public ::testing::WithParamInterface<MarkCase> {};

TEST_P(RandomHeroTest, JoinsTheEnemiesAtItsMarkClamped) {
    // This entry has to be in place before the reply arrives: the reply gives just a lane, a
    // position and a mark, while the hero's id stands in random_team.
    GlobalData::s_mUserData.set(
        "random_avatars",
        Value::newObject({{"0", Value::newObject({{"cid", "M_001_1"},
                                                  {"random_team", L({0, "A_1002_1", 3, 2, 0, 0, 1})}})}}));
    GlobalData::s_combatType = 0;
    map = std::make_unique<GameMap>(stage(1, L({}), L({L({"A_1001_1", 0, 0, 0, 0.2}), L({"A_1001_1", 0, 0, 0, 0.3})})));
    ASSERT_EQ(map->team2List.size(), 2u);
    map->reSend(reply(Value::newObject(
        {{"seed", 3}, {"random_av", Value::newObject({{"line", 0}, {"pos", 0.5}, {"mark", GetParam().mark}})}})));
    ASSERT_TRUE(map->hasRandom());
    ASSERT_TRUE(map->randomAvatar);
    ASSERT_EQ(map->team2List.size(), 3u);
    // The mark is clamped to 0 to 2, the length of the list before the hero joins: -4 becomes 0,
    // and 9 becomes 2, behind both enemies of the stage. The team list and the alive list use the
    // same index, so their orders stay in step.
    EXPECT_EQ(map->team2List[GetParam().at], map->randomAvatar);
    EXPECT_EQ(map->alive2List[GetParam().at], map->randomAvatar);
    // The reply's pos is a fraction of the lane, so 0.5 becomes 1500.
    EXPECT_EQ(map->randomAvatar->pos, 1500);
    EXPECT_TRUE(map->randomAvatar->isLeader);
    EXPECT_EQ(map->firstTeam, 1);
}

INSTANTIATE_TEST_SUITE_P(Reply, RandomHeroTest,
                         ::testing::Values(MarkCase{"First", 0, 0}, MarkCase{"Last", 2, 2},
                                           MarkCase{"BeforeTheList", -4, 0}, MarkCase{"PastTheList", 9, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(GameMapReplyTest, RandomHeroFirstToActWhenMarkedFirst) {
    GlobalData::s_mUserData.set(
        "random_avatars",
        Value::newObject({{"0", Value::newObject({{"random_team", L({0, "A_1002_1", 3, 2, 0, 0, 0})}})}}));
    GlobalData::s_combatType = 0;
    map = std::make_unique<GameMap>(stage(1, L({}), L({L({"A_1001_1", 0, 0, 0, 0.2})})));
    map->reSend(reply(Value::newObject(
        {{"seed", 3}, {"random_av", Value::newObject({{"line", 0}, {"pos", 0.1}, {"mark", 0}})}})));
    // A reply without def_th and powers lets team 1 start, so firstTeam is changed after reSend()
    // and before the clock runs the calls that were queued.
    map->firstTeam = 2;
    GameMap::clock().runUntilIdle(40);
    ASSERT_FALSE(flow.acting().empty());
    EXPECT_EQ(flow.acting()[0], map->randomAvatar->id + "/2");
}

// a is the client's record and b the server's; lines holds the expected texts in the order in
// which the differences are found.
struct CompareCase {
    const char* name;
    Value a;
    Value b;
    bool agrees;
    std::vector<std::string> lines;
};

// {"x": {"x": ... {"y": _leaf}}}, _depth records deep.
Value nested(int _depth, int _leaf) {
    // The innermost record counts towards the depth, so nested(20, 1) wraps {"y": 1} nineteen
    // times.
    Value v = Value::newObject({{"y", _leaf}});
    for (int i = 1; i < _depth; ++i) v = Value::newObject({{"x", v}});
    return v;
}

class CompareDataTest : public GameMapReplyTest, public ::testing::WithParamInterface<CompareCase> {};

TEST_P(CompareDataTest, ComparesKeyByKey) {
    std::vector<std::string> lines;
    // The third argument is the name printed before the brackets. It is empty at the top, which
    // gives "[hp] 1 != 3", and becomes the parent's key further down, which gives "x[y] 1 != 2".
    // Just the nearest key is kept, so twenty levels deep the text is still "x[y]".
    EXPECT_EQ(GameMapTools::compareData(GetParam().a, GetParam().b, "", &lines), GetParam().agrees);
    EXPECT_EQ(lines, GetParam().lines);
}

// The walk follows the keys of a: extra keys in b go unseen, the order of b's members does not
// matter, and a list can meet a record with index keys. 0 and empty text match a missing value, so
// {1, 0, 2} against {1} differs at index 2 alone. Plain differences of one level are all listed,
// but a nested record that comes after one is skipped. Numbers compare by value, 5 with "5" and 2
// with 2.0, NaN matches nothing, and booleans agree whatever they hold.
INSTANTIATE_TEST_SUITE_P(
    Reply, CompareDataTest,
    ::testing::Values(
        CompareCase{"ZeroAgainstMissing", Value::newObject({{"hp", 0}}), Value::newObject(), true, {}},
        CompareCase{"EmptyTextAgainstMissing", Value::newObject({{"name", ""}}), Value::newObject(), true, {}},
        CompareCase{"NumberAgainstItsText", Value::newObject({{"hp", 5}}), Value::newObject({{"hp", "5"}}), true, {}},
        CompareCase{"WholeNumbersOfEitherKindAgree", Value::newObject({{"hp", 5}, {"tpl", L({2.0, 3})}}),
                    Value::newObject({{"hp", 5.0}, {"tpl", L({2, 3.0})}}), true, {}},
        CompareCase{"ANumberAgainstAFraction", Value::newObject({{"tpl", L({2.0})}, {"hp", 5}}),
                    Value::newObject({{"tpl", L({2.5})}, {"hp", 5.5}}), false, {"tpl[0] 2 != 2.5", "[hp] 5 != 5.5"}},
        CompareCase{"NotANumberAgreesWithNothing", Value::newObject({{"hp", std::nan("")}}),
                    Value::newObject({{"hp", std::nan("")}}), false, {"[hp] NaN != NaN"}},
        CompareCase{"NestedDifferenceNamesItsSource", Value::newObject({{"x", Value::newObject({{"y", 1}})}}),
                    Value::newObject({{"x", Value::newObject({{"y", 2}})}}), false, {"x[y] 1 != 2"}},
        CompareCase{"EveryPlainDifferenceIsListed", Value::newObject({{"hp", 1}, {"ap", 2}}),
                    Value::newObject({{"hp", 3}, {"ap", 4}}), false, {"[hp] 1 != 3", "[ap] 2 != 4"}},
        CompareCase{"KeysOnlyTheServerHasAreIgnored", Value::newObject({{"hp", 1}}),
                    Value::newObject({{"hp", 1}, {"extra", 9}}), true, {}},
        CompareCase{"BooleansAlwaysAgree", Value::newObject({{"isme", true}}), Value::newObject({{"isme", false}}), true,
                    {}},
        CompareCase{"MissingNestedRecordDiffers", Value::newObject({{"skill", Value::newObject({{"id", "S1"}})}}),
                    Value::newObject(), false, {"[skill] [object Object] != undefined"}},
        CompareCase{"NestedRecordsAfterADifferenceAreSkipped",
                    Value::newObject({{"hp", 1}, {"x", Value::newObject({{"y", 1}})}}),
                    Value::newObject({{"hp", 2}, {"x", Value::newObject({{"y", 2}})}}), false, {"[hp] 1 != 2"}},
        CompareCase{"MembersListedInAnotherOrderAgree", Value::newObject({{"hp", 1}, {"ap", 2}}),
                    Value::newObject({{"ap", 2}, {"hp", 1}}), true, {}},
        CompareCase{"MembersListedInAnotherOrderDiffer", Value::newObject({{"hp", 1}, {"ap", 2}}),
                    Value::newObject({{"ap", 3}, {"hp", 1}}), false, {"[ap] 2 != 3"}},
        CompareCase{"AListAgainstARecordOfIndexes", Value::newObject({{"tpl", L({1, 2})}}),
                    Value::newObject({{"tpl", Value::newObject({{"1", 3}, {"0", 1}})}}), false, {"tpl[1] 2 != 3"}},
        CompareCase{"AListAgainstAShorterList", Value::newObject({{"tpl", L({1, 0, 2})}}),
                    Value::newObject({{"tpl", L({1})}}), false, {"tpl[2] 2 != undefined"}},
        CompareCase{"ADifferenceNestedTwentyDeepIsFound", nested(20, 1), nested(20, 2), false, {"x[y] 1 != 2"}},
        CompareCase{"TwentyDeepAgree", nested(20, 1), nested(20, 1), true, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// A story battle whose teams the stage builds, and a reply whose starting snapshots are taken from
// them (changed by `edit`).
class StartCheckTest : public GameMapReplyTest {
protected:
    // The snapshots are taken from the heroes just built, before a reply can replace them. Sent
    // back unchanged they agree with the client, so a difference appears where a test puts one.
    void build() {
        GlobalData::s_combatType = 0;
        map = std::make_unique<GameMap>(
            stage(1, L({L({"A_1001_1", 0, 0, 0, 0.2})}), L({L({"A_1002_1", 0, 0, 0, 0.2}), L({"A_1002_1", 0, 0, 0, 0.4})})));
        teamA = Value::newArray();
        teamB = Value::newArray();
        for (const auto& a : map->team1List) teamA.push(a->toDataObj());
        for (const auto& a : map->team2List) teamB.push(a->toDataObj());
    }
    // One record per hero in the order of the map's team lists, so teamB[1] is the second enemy.
    Value teamA, teamB;
};

TEST_F(StartCheckTest, AgreeingTeamsMatchWithoutADialog) {
    build();
    map->reSend(reply(Value::newObject({{"seed", 1}, {"orgin_team_a", teamA}, {"orgin_team_b", teamB}})));
    EXPECT_EQ(map->orginCheck.verdict(), FightCheck::Verdict::Match);
    EXPECT_TRUE(flowHost.alerts.empty());
    // The starting snapshots are kept on a match too, one record per hero.
    EXPECT_EQ(map->initTeam1.length(), 1u);
    EXPECT_EQ(map->initTeam2.length(), 2u);
}

TEST_F(StartCheckTest, MissingTeamIsUnverifiedAndShowsNothing) {
    build();
    zavtest::TraceCapture trace;
    map->reSend(reply(Value::newObject({{"seed", 1}, {"orgin_team_b", teamB}})));
    // A list that is absent cannot be compared, so the verdict is Unverified and not Mismatch. The
    // player sees no dialog; the case is reported in the trace and in missingData().
    EXPECT_EQ(map->orginCheck.verdict(), FightCheck::Verdict::Unverified);
    EXPECT_EQ(map->orginCheck.missingData(), std::vector<std::string>{"orgin_team_a"});
    EXPECT_TRUE(flowHost.alerts.empty());
    bool logged = false;
    // The trace may hold other lines as well, so it is searched for the word instead of being
    // compared as a whole.
    for (const auto& line : trace.lines) logged = logged || line.find("unverified") != std::string::npos;
    EXPECT_TRUE(logged);
}

TEST_F(StartCheckTest, ShorterServerListIsADifference) {
    build();
    Value shortB = L({teamB[0]});
    map->reSend(reply(Value::newObject({{"seed", 1}, {"orgin_team_a", teamA}, {"orgin_team_b", shortB}})));
    EXPECT_EQ(map->orginCheck.verdict(), FightCheck::Verdict::Mismatch);
    // The absent hero counts as one difference and not as one per stat. Its line names index 1,
    // the place that the shorter list does not reach.
    ASSERT_EQ(map->orginCheck.differenceLines().size(), 1u);
    EXPECT_NE(map->orginCheck.differenceLines()[0].find("orgin_team_b[1]"), std::string::npos);
}

TEST_F(StartCheckTest, AStoryFriendTakesTheServersSnapshotAtFullHealth) {
    // Two of the player's heroes and a friend's; the reply names the friend's snapshot, and the
    // server's starting team is the team as the battle built it.
    GlobalData::s_combatType = 0;
    // With the flag off a friend may take part. initMap() gets the chosen heroes, where isF marks
    // the friend, and myList gives their places; both come before initAvatar(), which builds the
    // team.
    GlobalData::s_isNoFriendToPVE = false;
    map = std::make_unique<GameMap>(stage(1));
    map->initMap(false, L({item("A_1001_1|1", 0), item("A_1002_1|2", 1), item("A_1002_1|9", 2, Value::newObject({{"isF", 1}}))}));
    map->myList = L({L({"A_1001_1|1", 0, 0.2}), L({"A_1002_1|2", 0, 0.3}), L({"A_1002_1|9", 0, 0.4})});
    map->initAvatar();
    ASSERT_TRUE(map->friendAvatar);
    ASSERT_EQ(map->team1List.size(), 3u);
    // Checked here and again after the reply, because with hpMax at 0 the full-health comparison
    // below would pass as 0 == 0.
    ASSERT_GT(map->friendAvatar->hpMax, 0);
    // The server's snapshots: copies of the heroes as built, the friend's at full health.
    const auto copy = [](const Value& v) { return platform::Json::parse(platform::Json::stringify(v)); };
    teamA = Value::newArray();
    for (const auto& a : map->team1List) teamA.push(copy(a->toDataObj()));
    teamB = Value::newArray();
    // Index 2 is the friend, the third row of myList. He is copied once more, so the id and the
    // is_friend mark set below do not reach his record in teamA.
    Value friendSnapshot = copy(teamA[2]);
    friendSnapshot.set("aid", "A_1002_1|9");
    friendSnapshot.set("is_friend", 1);
    map->reSend(reply(Value::newObject(
        {{"seed", 1}, {"friend_avatar", friendSnapshot}, {"orgin_team_a", teamA}, {"orgin_team_b", teamB}})));
    EXPECT_EQ(map->orginCheck.verdict(), FightCheck::Verdict::Match);
    // Prints each differing stat as a failure of its own, so a wrong verdict also tells where the
    // teams part.
    for (const auto& line : map->orginCheck.differenceLines()) ADD_FAILURE() << line;
    EXPECT_TRUE(flowHost.alerts.empty());
    // Asserted a second time because the reply's snapshot may have put another hero in place of
    // the one checked above.
    ASSERT_TRUE(map->friendAvatar);
    EXPECT_GT(map->friendAvatar->hpMax, 0);
    EXPECT_EQ(map->friendAvatar->hp, map->friendAvatar->hpMax);
    EXPECT_EQ(map->friendAvatar->team, 1);
}

TEST_F(StartCheckTest, DifferingTeamIsRebuiltFromTheServerBeforeTheFight) {
    build();
    // The shared pointer keeps the first hero alive after the team is rebuilt. His address cannot
    // be reused, so the inequality below really means a new hero.
    const auto firstBuilt = map->team1List[0];
    Value changed = teamA[0];
    // The members go into a new object, so teamA[0] keeps the values of the hero as built.
    Value serverHero = Value::newObject();
    for (const auto& [k, v] : changed.object()->members()) serverHero.set(k, v);
    serverHero.set("hp", 777);
    serverHero.set("hp_max", 777);
    map->reSend(reply(Value::newObject({{"seed", 1}, {"orgin_team_a", L({serverHero})}, {"orgin_team_b", teamB}})));
    EXPECT_EQ(map->orginCheck.verdict(), FightCheck::Verdict::Mismatch);
    EXPECT_EQ(flowHost.alerts, std::vector<std::string>{"differs"});
    // The fight runs with the server's team; the error log keeps the team as first built.
    ASSERT_EQ(map->team1List.size(), 1u);
    EXPECT_NE(map->team1List[0], firstBuilt);
    EXPECT_EQ(map->team1List[0]->hpMax, 777);
    EXPECT_EQ(map->initTeam1[0]["hp_max"].toInt32(), firstBuilt->hpMax);
    // The reply has been handled, but the fight has not begun: its start waits on the clock, which
    // this test does not run.
    EXPECT_FALSE(map->isFight);
    EXPECT_GT(GameMap::clock().pendingCalls(), 0u);
}

// The log line of a difference names its first: the list and place, the hero, his lane and place
// on it, and the stat, with both values.
TEST_F(StartCheckTest, TheLogLineNamesTheFirstDifferingHeroAndStat) {
    build();
    Value serverHero = Value::newObject();
    for (const auto& [k, v] : teamB[1].object()->members()) serverHero.set(k, v);
    // One stat is changed, so the log has to speak of 1 difference. teamB[1] itself stays as it
    // was, because the expected text reads the built value from it.
    serverHero.set("ap", 1);
    // The hero as built (the fight is then rebuilt from the reply).
    const auto& hero = *map->team2List[1];
    // Put together before reSend(), since hero refers to a fighter of the team that the reply
    // replaces; reading it afterwards could reach a destroyed object.
    const std::string first = "orgin_team_b[1] " + hero.id + " (lane " + std::to_string(hero.line) + ", " +
                              std::to_string(hero.pos) + ") [ap] " + teamB[1]["ap"].toString() + " != 1";
    zavtest::TraceCapture trace;
    map->reSend(reply(Value::newObject({{"seed", 1}, {"orgin_team_a", teamA}, {"orgin_team_b", L({teamB[0], serverHero})}})));
    ASSERT_EQ(map->orginCheck.verdict(), FightCheck::Verdict::Mismatch);
    std::string logged;
    for (const auto& line : trace.lines)
        if (line.find("starting teams differ") != std::string::npos) logged = line;
    EXPECT_NE(logged.find("1 difference, the first: " + first), std::string::npos) << logged;
}

// A reply whose starting team differs from the built one: checked, unless the client made it
// itself while the forced tutorial runs (the tutorial's record starts none of the player's teams).
struct DeviceReplyCase {
    // guide goes into s_currentGuide, answeredOnDevice decides whether the reply carries the mark,
    // and checked tells whether the starting teams are to be compared.
    const char* name;
    const char* guide;
    bool answeredOnDevice;
    bool checked;
};

class DeviceReplyStartCheckTest : public StartCheckTest, public ::testing::WithParamInterface<DeviceReplyCase> {};

TEST_P(DeviceReplyStartCheckTest, OnlyTheServersBattleIsChecked) {
    const DeviceReplyCase& c = GetParam();
    build();
    GlobalData::s_currentGuide = c.guide;
    const auto built = map->team1List[0];
    const std::int32_t builtHp = built->hpMax;
    Value serverHero = Value::newObject();
    for (const auto& [k, v] : teamA[0].object()->members()) serverHero.set(k, v);
    // Both hp and hp_max rise by 500, which separates the two outcomes: builtHp + 500 if the team
    // is rebuilt from the reply, builtHp if the player's formation stays.
    serverHero.set("hp", builtHp + 500);
    serverHero.set("hp_max", builtHp + 500);
    Value re = reply(Value::newObject({{"seed", 1}, {"orgin_team_a", L({serverHero})}, {"orgin_team_b", teamB}}));
    // The mark is set on the reply itself, next to its data and not inside it.
    if (c.answeredOnDevice) re.set(GlobalData::REPLY_ANSWERED_ON_DEVICE, true);
    map->reSend(re);
    // answeredOnDevice() is more than the mark: without a forced tutorial it is false even when
    // the reply carries it.
    EXPECT_EQ(map->answeredOnDevice(), !c.checked);
    ASSERT_EQ(map->team1List.size(), 1u);
    if (c.checked) {
        EXPECT_EQ(map->orginCheck.verdict(), FightCheck::Verdict::Mismatch);
        EXPECT_EQ(flowHost.alerts, std::vector<std::string>{"differs"});
        EXPECT_EQ(map->team1List[0]->hpMax, builtHp + 500);
    } else {
        // The player's own formation fights, and nobody is told of a difference.
        EXPECT_EQ(map->orginCheck.verdict(), FightCheck::Verdict::Unverified);
        EXPECT_TRUE(map->orginCheck.differenceLines().empty());
        EXPECT_TRUE(flowHost.alerts.empty());
        // The same pointer as before the reply shows that the hero was left in place, not rebuilt
        // with equal values.
        EXPECT_EQ(map->team1List[0], built);
        EXPECT_EQ(map->team1List[0]->hpMax, builtHp);
        EXPECT_EQ(map->team2List.size(), 2u);
    }
    // The snapshots of the teams as they start, for the error log, either way.
    EXPECT_EQ(map->initTeam1.length(), 1u);
    EXPECT_EQ(map->initTeam2.length(), 2u);
    // The guide is static, so it is emptied here and does not reach the next case.
    GlobalData::s_currentGuide.clear();
}

// A and B are the forced guides. The check is skipped when such a guide and the mark come
// together: A with the mark is not compared, A without it is, and so are C or no guide with the
// mark.
INSTANTIATE_TEST_SUITE_P(
    Reply, DeviceReplyStartCheckTest,
    ::testing::Values(DeviceReplyCase{"TutorialAOnTheDevice", "A", true, false},
                      DeviceReplyCase{"IntroBOnTheDevice", "B", true, false},
                      DeviceReplyCase{"TutorialAFromTheServer", "A", false, true},
                      DeviceReplyCase{"NoTutorialMarkedOnTheDevice", "", true, true},
                      DeviceReplyCase{"OptionalGuideMarkedOnTheDevice", "C", true, true},
                      DeviceReplyCase{"NoTutorialFromTheServer", "", false, true}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace

namespace {

TEST_F(GameMapReplyTest, ExplorationReplyUpdatesThePlayersExplorationState) {
    // keep is a key that the reply lacks, so the test can tell a merge from a replacement: stage
    // goes from 1 to 2 while keep stays as it was.
    GlobalData::s_mUserData.set("exploration", Value::newObject({{"stage", 1}, {"keep", "me"}}));
    // Cleared first, so the true below is due to the reply.
    GlobalData::backFromExploration = false;
    const Value data = Value::newObject({{"seed", 5},
                                         {"orgin_team_a", L({snap("A_1001_1", 0, 2400)})},
                                         {"orgin_team_b", L({snap("A_1002_1", 0, 600)})},
                                         {"current_stage_finish", 1},
                                         {"stage", 2},
                                         {"mode_buy", 3},
                                         {"combat_army", L({"A_1001_1"})},
                                         {"army", L({"A_1001_1", "A_1002_1"})}});
    fight(1, L({-1}), reply(data), 4);
    EXPECT_TRUE(GlobalData::backFromExploration);
    const Value& user = GlobalData::s_mUserData;
    EXPECT_EQ(user["exploration"]["stage"].toInt32(), 2);
    EXPECT_EQ(user["exploration"]["keep"].toString(), "me");
    EXPECT_EQ(user["exploration"]["current_stage_finish"].toInt32(), 1);
    EXPECT_EQ(user["exploration"]["army"].length(), 2u);
    // The count of mode_buy is found in the records under exploration_times, apart from the keys
    // merged into exploration.
    EXPECT_EQ(user["records"]["exploration_times"]["mode_buy"].toInt32(), 3);
}

}  // namespace
