// The end of a fight: the result check's three outcomes, the dialog and the error log, the end
// story, the local replay, the win-condition text and the logged combat.

#include "com/pelvan/game/module/map/FightFlowFixture.h"

#include "com/pelvan/game/command/map/GameMapManager.h"
#include "engine/support/TraceCapture.h"

using namespace fight_flow;
using com::pelvan::game::module::map::FightCheck;

namespace {

// Drives arena and story fights to their end and checks what the map, the host and the flow
// recorded. Most tests start a one-hero-a-side fight through started(), set the winner or hit
// points by hand, call endFight() and then read the verdict, the alerts, the sent commands and the
// flow's steps. The others cover replay, the win text and the combat rebuilt from a log. Battles
// share GlobalData, the current map and one clock, so a test sets its globals before it builds a
// map and runs the clock only where it wants scheduled steps to happen.
class GameMapEndTest : public FightFlowTest {
protected:
    // An arena fight of one hero a side, started, with the server's end records.
    void started(Value data) {
        // These values are the common base of the reply: one hero a side, at 2400 and 600 on lane
        // 0. The records of own() and enemy() repeat those places, so a case differs from the
        // client only where it means to.
        data.set("seed", 5);
        data.set("def_th", 1);
        data.set("orgin_team_a", L({snap("A_1001_1", 0, 2400)}));
        data.set("orgin_team_b", L({snap("A_1002_1", 0, 600)}));
        fight(1, L({-1}), reply(data));
        GameMap::clock().runUntilIdle(1);
        ASSERT_TRUE(map->isFight);
        GameMap::clock().purge();
    }
    static Value record(const std::string& aid, Value hp, int max, int line, int pos) {
        Value r = Value::newObject({{"aid", aid}});
        // An undefined hp leaves the member out instead of writing a zero. The check tells the two
        // apart: a dead hero with hp 0 agrees with a record of 0 but not with a record that has no
        // hp.
        if (!hp.isUndefined()) r.set("hp", hp);
        r.set("hp_max", max);
        r.set("line", line);
        r.set("pos", pos);
        return r;
    }
    std::size_t errorLogs() const {
        std::size_t n = 0;
        // Adds one for each matching command. The count runs over everything sent since the list
        // was last cleared, so a test that ends several fights must clear flowHost.sent between
        // them.
        for (const auto& s : flowHost.sent) n += s.command == "user.pk_combat_errlog";
        return n;
    }
};

// The winner and ownHp are put on the client's side, while sign, serverA and serverB go into the
// reply. The last three are Values so that a row can give a number, a text, a list or nothing; an
// undefined one is left out of the reply.
struct EndCase {
    const char* name;
    int winner;
    int ownHp;
    Value sign;
    Value serverA;
    Value serverB;
    FightCheck::Verdict verdict;
};

class ResultCheckTest : public GameMapEndTest, public ::testing::WithParamInterface<EndCase> {
public:
    // The table of cases is built outside the class, where the protected record() can't be
    // reached, so these public helpers stand in for it.
    static Value own(Value hp) { return record("A_1001_1", hp, 1000, 0, 2400); }
    static Value enemy() { return record("A_1002_1", 1000, 1000, 0, 600); }
};

TEST_P(ResultCheckTest, ComparesTheSignAndEveryHeroLine) {
    const auto& c = GetParam();
    Value data = Value::newObject();
    // Setting an undefined value could still create the member, so absent parts are skipped and
    // the reply really lacks them.
    if (!c.sign.isUndefined()) data.set("sign", c.sign);
    if (!c.serverA.isUndefined()) data.set("server_team_a", c.serverA);
    if (!c.serverB.isUndefined()) data.set("server_team_b", c.serverB);
    started(data);
    // The end state is written after the start and before endFight(), because the check reads the
    // live heroes. In ZeroHpAgainstZero the own hero falls to 0 and the winner is 2, which agrees
    // with a sign of 2 and a record with hp 0.
    map->team1List[0]->hp = c.ownHp;
    map->winner = c.winner;
    map->endFight();
    // The start teams agree in every row, so a mismatch below comes from the end of the fight
    // alone.
    EXPECT_EQ(map->orginCheck.verdict(), FightCheck::Verdict::Match);
    EXPECT_EQ(map->resultCheck.verdict(), c.verdict);
    // Only a mismatch tells the player and sends a log. An unverified result stays as quiet as a
    // matching one.
    const bool differs = c.verdict == FightCheck::Verdict::Mismatch;
    EXPECT_EQ(flowHost.alerts.size(), differs ? 1u : 0u);
    EXPECT_EQ(errorLogs(), differs ? 1u : 0u);
    // A second end changes nothing.
    map->endFight();
    EXPECT_EQ(flowHost.alerts.size(), differs ? 1u : 0u);
    EXPECT_EQ(errorLogs(), differs ? 1u : 0u);
    // The clock runs dry before the signs are counted, so a second sign scheduled by the repeated
    // endFight() would show up here.
    GameMap::clock().runUntilIdle();
    EXPECT_EQ(flow.stepsOf("winSign").size(), 1u);
}

// A mismatch needs both server teams: with one or none the verdict is Unverified, even if the sign
// agrees. An empty list still counts as a team, so ShorterServerList is a mismatch, its enemy hero
// having no partner. The sign is compared apart from the lines: winner 2 against sign 1 differs
// though all heroes agree, and a missing sign agrees with winner 0. The last argument turns the
// row names into test names, so they must be unique and hold only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    End, ResultCheckTest,
    ::testing::Values(
        EndCase{"Agreeing", 1, 1000, 1, L({ResultCheckTest::own(1000)}), L({ResultCheckTest::enemy()}),
                FightCheck::Verdict::Match},
        EndCase{"SignAsText", 1, 1000, "1", L({ResultCheckTest::own(1000)}), L({ResultCheckTest::enemy()}),
                FightCheck::Verdict::Match},
        EndCase{"SignDiffersWithEqualLines", 2, 1000, 1, L({ResultCheckTest::own(1000)}), L({ResultCheckTest::enemy()}),
                FightCheck::Verdict::Mismatch},
        EndCase{"NoSignAndNoWinner", 0, 1000, Value::undefined(), L({ResultCheckTest::own(1000)}),
                L({ResultCheckTest::enemy()}), FightCheck::Verdict::Match},
        EndCase{"ZeroHpAgainstZero", 2, 0, 2, L({ResultCheckTest::own(0)}), L({ResultCheckTest::enemy()}),
                FightCheck::Verdict::Match},
        EndCase{"ZeroHpAgainstMissingHp", 2, 0, 2, L({ResultCheckTest::own(Value::undefined())}),
                L({ResultCheckTest::enemy()}), FightCheck::Verdict::Mismatch},
        // A member agrees when its text is the hero's number: a text, a whole double, -0 and a list
        // of the number do; a double's longer text, a fraction and a truth value do not.
        EndCase{"HpAsText", 1, 1000, 1, L({ResultCheckTest::own("1000")}), L({ResultCheckTest::enemy()}),
                FightCheck::Verdict::Match},
        EndCase{"HpAsWholeDouble", 1, 1000, 1, L({ResultCheckTest::own(1000.0)}), L({ResultCheckTest::enemy()}),
                FightCheck::Verdict::Match},
        EndCase{"NegativeZeroHpAgainstZero", 2, 0, 2, L({ResultCheckTest::own(-0.0)}), L({ResultCheckTest::enemy()}),
                FightCheck::Verdict::Match},
        EndCase{"HpInAList", 1, 1000, 1, L({ResultCheckTest::own(L({1000}))}), L({ResultCheckTest::enemy()}),
                FightCheck::Verdict::Match},
        EndCase{"HpAsADoublesText", 1, 1000, 1, L({ResultCheckTest::own("1000.0")}), L({ResultCheckTest::enemy()}),
                FightCheck::Verdict::Mismatch},
        EndCase{"HpWithAFraction", 1, 1000, 1, L({ResultCheckTest::own(1000.5)}), L({ResultCheckTest::enemy()}),
                FightCheck::Verdict::Mismatch},
        EndCase{"HpAsTruth", 1, 1, 1, L({ResultCheckTest::own(true)}), L({ResultCheckTest::enemy()}),
                FightCheck::Verdict::Mismatch},
        EndCase{"MembersInAnotherOrder", 1, 1000, 1,
                L({Value::newObject({{"pos", 2400}, {"line", 0}, {"hp_max", 1000}, {"hp", 1000}, {"aid", "A_1001_1"}})}),
                L({ResultCheckTest::enemy()}), FightCheck::Verdict::Match},
        EndCase{"AnotherHero", 1, 1000, 1, L({ResultCheckTest::enemy()}), L({ResultCheckTest::enemy()}),
                FightCheck::Verdict::Mismatch},
        EndCase{"ShorterServerList", 1, 1000, 1, L({ResultCheckTest::own(1000)}), L({}), FightCheck::Verdict::Mismatch},
        EndCase{"NoServerTeams", 1, 1000, 1, Value::undefined(), Value::undefined(), FightCheck::Verdict::Unverified},
        EndCase{"OneServerTeamOnly", 1, 1000, 1, L({ResultCheckTest::own(1000)}), Value::undefined(),
                FightCheck::Verdict::Unverified}),
    [](const auto& info) { return std::string(info.param.name); });

struct DecidedCase {
    const char* name;
    const char* hero;   // the one hero of each side, "" for empty teams
};

// Both sides get the same hero or none at all, so neither can gain an advantage and the fight has
// to be decided without an action.
class DecidedBeforeTheFirstTurnTest : public GameMapEndTest, public ::testing::WithParamInterface<DecidedCase> {};

TEST_P(DecidedBeforeTheFirstTurnTest, EndsThroughTheNormalEndWithItsResult) {
    const auto& c = GetParam();
    const std::string hero = c.hero;
    const Value teamA = hero.empty() ? L({}) : L({snap(hero, 0, 2400)});
    const Value teamB = hero.empty() ? L({}) : L({snap(hero, 0, 600)});
    Value data = Value::newObject({{"seed", 5}, {"def_th", 1}, {"orgin_team_a", teamA}, {"orgin_team_b", teamB}});
    fight(1, L({-2}), reply(data));
    // The server's end state is the client's own: the check runs and agrees.
    Value serverA = Value::newArray();
    Value serverB = Value::newArray();
    // The server's records are copied from the heroes before the clock runs on. That is valid only
    // because nobody acts: the state now is also the state at the end, and any action that changed
    // hit points or places would turn the verdict into a mismatch.
    for (const auto& a : map->team1List) serverA.push(record(a->avatarData()->id, a->hp, a->hpMax, a->line, a->pos));
    for (const auto& a : map->team2List) serverB.push(record(a->avatarData()->id, a->hp, a->hpMax, a->line, a->pos));
    // This copy shares its object with map->re, so the members set below reach the reply that
    // endFight() reads. Were they lost, the verdict would be Unverified instead of Match.
    Value replyData = map->re["data"];
    replyData.set("server_team_a", serverA);
    replyData.set("server_team_b", serverB);
    // Side 2 is given the win in both cases, with empty teams as well as with heroes that only
    // stand, so the agreeing sign is 2.
    replyData.set("sign", 2);
    runToEnd();
    EXPECT_FALSE(map->isFight);
    EXPECT_EQ(map->winner, 2);
    EXPECT_EQ(map->resultCheck.verdict(), FightCheck::Verdict::Match);
    // Prints each differing line, so a failure names the hero and the values and not just the
    // verdict.
    for (const auto& line : map->resultCheck.differenceLines()) ADD_FAILURE() << line;
    EXPECT_EQ(errorLogs(), 0u);
    std::size_t signs = 0;
    // The comparison binds tighter than the sum, so this adds one for each winSign step that shows
    // side 2.
    for (const auto& step : flow.steps) signs += step.what == "winSign" && step.value == 2;
    EXPECT_EQ(signs, 1u);
    for (const auto& step : flow.steps) EXPECT_NE(step.what, "act") << "nobody acts";
}

INSTANTIATE_TEST_SUITE_P(
    Fights, DecidedBeforeTheFirstTurnTest,
    ::testing::Values(DecidedCase{"BothTeamsEmpty", ""}, DecidedCase{"OnlyStandingHeroes", "A_1003_1"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(GameMapEndTest, DifferingLineIsNamedInTheCheck) {
    started(Value::newObject({{"sign", 1},
                              {"server_team_a", L({record("A_1001_1", 999, 1000, 0, 2400)})},
                              {"server_team_b", L({record("A_1002_1", 1000, 1000, 0, 600)})}}));
    // The winner equals the sign, which leaves the hit points as the single difference: 1000 on
    // the client against 999 in the record. The client's hero stands left of the != and the
    // server's right of it.
    map->winner = 1;
    zavtest::TraceCapture trace;
    map->endFight();
    ASSERT_EQ(map->resultCheck.differenceLines().size(), 1u);
    const std::string first =
        "server_team_a[0] A_1001_1:    HP:1000/1000,    0路2400 != A_1001_1:    HP:999/1000,    0路2400";
    EXPECT_EQ(map->resultCheck.differenceLines()[0], first);
    EXPECT_EQ(flowHost.alerts, std::vector<std::string>{"differs"});
    // The log line names it too, not only the count.
    std::string logged;
    for (const auto& line : trace.lines)
        if (line.find("result differs") != std::string::npos) logged = line;
    EXPECT_NE(logged.find("1 difference, the first: " + first), std::string::npos) << logged;
}

TEST_F(GameMapEndTest, ATutorialFightAnsweredOnTheDeviceEndsUncheckedAndUntold) {
    // The tutorial's record ends in the other side's win; the player's formation won.
    for (const bool onDevice : {true, false}) {
        SCOPED_TRACE(onDevice ? "answered on the device" : "answered by the server");
        // The host keeps its alerts and commands over both rounds of the loop. Without clearing
        // them the counts of the second round would include whatever the first one left.
        flowHost.alerts.clear();
        flowHost.sent.clear();
        GlobalData::s_currentGuide = "A";
        started(Value::newObject({{"sign", 2},
                                  {"server_team_a", L({record("A_1001_1", 0, 1000, 0, 2400)})},
                                  {"server_team_b", L({record("A_1002_1", 1000, 1000, 0, 600)})}}));
        // The mark sits on the reply itself, beside its data, and is set before endFight() reads
        // it. Everything else is equal in both rounds, so the mark alone turns the mismatch into
        // an unverified result.
        if (onDevice) map->re.set(GlobalData::REPLY_ANSWERED_ON_DEVICE, true);
        map->winner = 1;
        map->endFight();
        if (onDevice) {
            EXPECT_EQ(map->resultCheck.verdict(), FightCheck::Verdict::Unverified);
            EXPECT_TRUE(flowHost.alerts.empty());
            EXPECT_EQ(errorLogs(), 0u);
        } else {
            EXPECT_EQ(map->resultCheck.verdict(), FightCheck::Verdict::Mismatch);
            EXPECT_EQ(flowHost.alerts, std::vector<std::string>{"differs"});
            EXPECT_EQ(errorLogs(), 1u);
        }
        GameMap::clock().runUntilIdle();
        // The sign says 2, but the client's own winner stands even after all scheduled steps have
        // run.
        EXPECT_EQ(map->winner, 1);
        // The guide is a global, so it is emptied again for the fights that follow.
        GlobalData::s_currentGuide.clear();
    }
}

TEST_F(GameMapEndTest, ErrorLogCarriesTheFightAsThisClientPlayedIt) {
    started(Value::newObject({{"sign", 2}, {"cid", "V_000_3"},
                              {"server_team_a", L({record("A_1001_1", 0, 1000, 0, 2400)})},
                              {"server_team_b", L({record("A_1002_1", 1000, 1000, 0, 600)})}}));
    map->winner = 1;
    map->endFight();
    ASSERT_EQ(errorLogs(), 1u);
    // This refers into the list of sent commands, so it is read in full before another log is
    // appended. The log is the last command as long as the clock has not run on after endFight().
    const Value& r = flowHost.sent.back().params;
    std::vector<std::string> keys;
    for (const auto& [k, v] : r.object()->members()) keys.push_back(k.str());
    // The keys are compared as a list, so their order counts too. An arena log carries def_th and
    // no diff; the story stage's log further down has it the other way round.
    EXPECT_EQ(keys, (std::vector<std::string>{"seed", "team", "cid", "client_team_a", "client_team_b", "orgin_team_a",
                                              "orgin_team_b", "sign", "def_th"}));
    EXPECT_EQ(r["seed"].toInt32(), 5);
    EXPECT_EQ(r["cid"].toString(), "V_000_3");
    // The log holds the client's result, not the server's: sign 1 although the reply said 2, and
    // 1000 hit points where the server's record has 0.
    EXPECT_EQ(r["sign"].toInt32(), 1);
    EXPECT_EQ(r["client_team_a"][0]["hp"].toInt32(), 1000);
    EXPECT_EQ(r["team"].length(), 6u);
    // A logged combat sends none of its own, unless forced.
    map->isGetErrlog = true;
    map->sendErrorLog();
    EXPECT_EQ(errorLogs(), 1u);
    map->sendErrorLog(true);
    EXPECT_EQ(errorLogs(), 2u);
}

TEST_F(GameMapEndTest, StoryStageErrorLogHasTheFriendsPlaceAndTheStartSnapshots) {
    GlobalData::s_combatType = 0;
    GlobalData::s_tempHelpAvatar = Value::newObject({{"uid", "30007"}, {"isF", 1}});
    map = std::make_unique<GameMap>(stage(2), 0);
    Value list = Value::newArray();
    // Heroes 1 to 4 take places 1 to 4 and hero 5 takes place 0. The log is ordered by place, so
    // its slot 1 holds hero 1 and its slot 0 stays an empty text.
    for (int i = 0; i < 5; ++i) list.push(item("A_1001_1|" + std::to_string(i + 1), i == 4 ? 0 : (i + 1) % 5));
    map->initMap(false, list);
    map->myList = L({L({"A_1001_1|1", 0, 0.2}), L({"A_1001_1|2", 1, 0.3}), L({"A_1001_1|3", 0, 0.4}),
                     L({"A_1001_1|4", 1, 0.1}), L({"A_1001_1|5", 0, 0.15})});
    map->initAvatar();
    map->re = reply(Value::newObject({{"seed", 3}}));
    // Runs after initAvatar() has placed the heroes. The reply brings no start teams, and the
    // request then lists one client_orgin_team_a entry for each hero on the field.
    map->checkOrginTeam();
    const Value r = map->errorLogRequest();
    const Value& team = r["team"];
    ASSERT_EQ(team.length(), 6u);
    EXPECT_EQ(team[1][0].toString(), "A_1001_1|1");
    EXPECT_EQ(team[2][0].toString(), "A_1001_1|2");
    EXPECT_EQ(team[3][0].toString(), "A_1001_1|3");
    EXPECT_EQ(team[4][0].toString(), "A_1001_1|4");
    EXPECT_EQ(team[0].toString(), "");
    // The friend's slot is longer than a formation entry: after id, lane and share come the uid
    // and the isF mark, 3 + 2 = 5 members.
    ASSERT_EQ(team[5].length(), 5u);
    EXPECT_EQ(team[5][3].toString(), "30007");
    EXPECT_EQ(team[5][4].toInt32(), 1);
    EXPECT_EQ(r["diff"].toInt32(), 0);
    EXPECT_EQ(r["client_orgin_team_a"].length(), map->team1List.size());
    EXPECT_FALSE(r.has("def_th"));
}

TEST_F(GameMapEndTest, EndStoryOfAnotherChapterPlaysBeforeTheSigns) {
    GlobalData::s_mConfig_battle_main = Value::newObject(
        {{"M_001", Value::newObject({{"story", L({"end page"})}})}});
    GlobalData::s_combatType = 0;
    map = std::make_unique<GameMap>(stage(1, L({L({"A_1001_1", 0, 0, 0, 0.2})}), L({L({"A_1002_1", 0, 0, 0, 0.2})})));
    // The next stage belongs to chapter M_002 while the story is configured for M_001, so winning
    // here closes the chapter and brings up its end page.
    map->reSend(reply(Value::newObject({{"seed", 1}, {"next_cid", "M_002_1"}})));
    GameMap::clock().runUntilIdle(1);
    map->winner = 1;
    map->roundNum = 3;
    map->endFight();
    ASSERT_EQ(flowHost.stories.size(), 1u);
    EXPECT_TRUE(flow.stepsOf("winSign").empty());
    // The story's end: the signs at once.
    const double t = GameMap::clock().now();
    // The second argument says that the story is over. The clock is not run between reading t and
    // this check, so a sign stamped with t was shown directly and not scheduled.
    map->endFight(false, true);
    const auto signs = flow.stepsOf("winSign");
    ASSERT_EQ(signs.size(), 1u);
    EXPECT_EQ(signs[0].at, t);
}

TEST_F(GameMapEndTest, ReplayRebuildsTheFightFromTheReply) {
    started(Value::newObject({{"sign", 1}}));
    // Three hit points and a winner are traces of a fight in progress. The replay must wipe both,
    // so the hero is back at 1000 and the winner at 0, and it must return the random seed to the
    // reply's 5 for the same draws to come again.
    map->team1List[0]->hp = 3;
    map->winner = 1;
    map->replay();
    EXPECT_TRUE(GameMap::isLoad);
    EXPECT_EQ(map->winner, 0);
    EXPECT_TRUE(map->isFight);
    ASSERT_EQ(map->team1List.size(), 1u);
    EXPECT_EQ(map->team1List[0]->hp, 1000);
    EXPECT_EQ(Random::seed, 5);
    // No result check and no error log for the fight it cut short.
    EXPECT_TRUE(flowHost.alerts.empty());
    EXPECT_EQ(errorLogs(), 0u);
}

struct WinStrCase {
    const char* name;
    int lanes;
    Value win;
    bool hasLine;
    std::string expected;
};

class WinStrTest : public GameMapEndTest, public ::testing::WithParamInterface<WinStrCase> {};

TEST_P(WinStrTest, SaysHowTheStageIsWon) {
    // Each text is its own id in brackets, so the expected strings show which texts were joined
    // and in what order. Text 30042 has a place for the lane count, and three lanes give "<lanes
    // 3>".
    for (int id : {30030, 30031, 30032, 30033, 30034, 30035, 30036, 30040, 30043, 30045})
        GlobalLanguageStr::setText(std::to_string(id), "<" + std::to_string(id) + ">");
    GlobalLanguageStr::setText("30042", "<lanes @0>");
    auto s = stage(GetParam().lanes);
    s->win = GetParam().win;
    EXPECT_EQ(GameMapTools::getWinStr(s.get(), GetParam().hasLine), GetParam().expected);
}

// Lanes are counted from 0, and the last one has its own text: lane 1 gives 30032 on three lanes
// but 30033 on two. With {0, 2} on three lanes the result is first lane, joining text 30036, last
// lane, then 30034 and 30040. Listing every lane gives 30030 instead. The rules -2 and -3 replace
// the whole text and drop the closing 30040, and four lanes leave only that closing text.
INSTANTIATE_TEST_SUITE_P(
    End, WinStrTest,
    ::testing::Values(
        WinStrCase{"ThreeLanesTwoListed", 3, L({0, 2}), false, "<30031><30036><30033><30034><30040>"},
        WinStrCase{"ThreeLanesMiddle", 3, L({1}), false, "<30032><30034><30040>"},
        WinStrCase{"ThreeLanesAllListed", 3, L({0, 1, 2}), false, "<30030><30040>"},
        WinStrCase{"ThreeLanesMajority", 3, L({-1}), false, "<30035><30040>"},
        WinStrCase{"TwoLanesSecond", 2, L({1}), false, "<30033><30034><30040>"},
        WinStrCase{"TwoLanesBoth", 2, L({0, 1}), false, "<30030><30040>"},
        WinStrCase{"TwoLanesFirstAsText", 2, L({"0"}), false, "<30031><30034><30040>"},
        WinStrCase{"SuddenDeathAlone", 3, L({-3}), false, "<30045>"},
        WinStrCase{"SuddenDeathWithLanes", 3, L({-3}), true, "<lanes 3><30045>"},
        WinStrCase{"Annihilation", 1, L({-2}), false, "<30043>"},
        WinStrCase{"OneLaneAnyRule", 1, L({0}), false, "<30030><30040>"},
        WinStrCase{"FourLanes", 4, L({-1}), false, "<30040>"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(GameMapEndTest, WinTextOfAMissingStageIsEmpty) {
    // An id without a configured stage and a null stage both give an empty text, and asking for
    // the lane line does not change that.
    EXPECT_EQ(GameMapTools::getWinStr("M_404_1", true), "");
    EXPECT_EQ(GameMapTools::getWinStr(nullptr, false), "");
}

TEST_F(GameMapEndTest, LoggedCombatIdChoosesTheStage) {
    EXPECT_EQ(GameMapTools::loggedStageId("F_001_2"), "fragment");
    EXPECT_EQ(GameMapTools::loggedStageId("E_001"), "extreme");
    EXPECT_EQ(GameMapTools::loggedStageId("V_000_0"), "pvp");
    EXPECT_EQ(GameMapTools::loggedStageId("M_001_3"), "M_001_3");
    // The F must open the id: UF_001 is not taken for a fragment stage and falls to the arena like
    // the V ids. A main story id stays as it is.
    EXPECT_EQ(GameMapTools::loggedStageId("UF_001"), "pvp");
}

TEST_F(GameMapEndTest, LoggedCombatWithoutDataOrStageIsIgnored) {
    map = std::make_unique<GameMap>(stage(1));
    zavtest::TraceCapture trace;
    GameMapTools::reSendGetCombatErrlog(Value::null());
    GameMapTools::reSendGetCombatErrlog(Value::newObject({{"return_code", 0}}));
    GameMapTools::reSendGetCombatErrlog(reply(Value::newObject({{"cid", "M_404_1"}, {"diff", 0}})));
    EXPECT_EQ(GameMap::currentMap, map.get());
    EXPECT_FALSE(GameMapTools::loggedMap());
    // Three calls are refused but only two lines are written, so a refusal isn't always logged.
    // The last line names the stage that could not be found.
    ASSERT_EQ(trace.lines.size(), 2u);
    EXPECT_NE(trace.lines[0].find("\"data\""), std::string::npos);
    EXPECT_NE(trace.lines[1].find("M_404_1"), std::string::npos);
}

TEST_F(GameMapEndTest, LoggedCombatReplacesTheBattleAndReplaysTheClientsTeams) {
    GlobalData::s_mConfig_simple.set("pvp_line", L({L({"arena", "m001", "m002", "m003"})}));
    // The arena's sudden death from round 2, half the hit points more each round.
    GlobalData::s_mConfig_simple.set("battle", L({0, 0, 0, 0, 0, 2}));
    setSuddenDeathAttack(0.5);
    map = std::make_unique<GameMap>(stage(1));
    // The two pairs of start teams differ on purpose: one own hero in orgin_team_a, two in
    // client_orgin_team_a. The two heroes found in team1List below show that the client's teams
    // were used. The server's end teams are empty but present, so the check can reach a mismatch
    // instead of staying unverified.
    const Value re = reply(Value::newObject(
        {{"cid", "V_000_1"}, {"diff", 0}, {"seed", 77}, {"def_th", 0}, {"sign", 1},
         {"orgin_team_a", L({snap("A_1001_1", 0, 2400)})},
         {"orgin_team_b", L({snap("A_1002_1", 0, 600)})},
         {"client_orgin_team_a", L({snap("A_1001_1", 1, 2300), snap("A_1001_1", 2, 2300)})},
         {"client_orgin_team_b", L({snap("A_1002_1", 1, 700)})},
         {"server_team_a", L({})},
         {"server_team_b", L({})}}));
    GameMapTools::reSendGetCombatErrlog(re);
    const auto logged = GameMapTools::loggedMap();
    ASSERT_TRUE(logged);
    EXPECT_EQ(GameMap::currentMap, logged.get());
    EXPECT_TRUE(logged->isGetErrlog);
    EXPECT_EQ(logged->randomSeed, 77);
    EXPECT_EQ(logged->team1List.size(), 2u);
    EXPECT_EQ(logged->firstTeam, 2);
    // The V id leads to the arena stage, and the combat type follows it.
    EXPECT_EQ(GlobalData::s_combatType, 1);
    EXPECT_EQ(flow.canFpsLv, 3);
    runToEnd();
    EXPECT_FALSE(logged->isFight);
    // It differs from the server's end, but a logged combat reports nothing.
    EXPECT_EQ(logged->resultCheck.verdict(), FightCheck::Verdict::Mismatch);
    EXPECT_EQ(errorLogs(), 0u);
}

}  // namespace
