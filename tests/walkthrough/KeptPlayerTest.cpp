// A player who quits and comes back, as scripts/run plays it: the client twice on one data folder,
// each time against a gateway started anew on one player-state folder. The plays check what the
// client shows, these tests what the gateway kept:
//   kept-player/ registers, names the character and goes into the tutorial; the second run finds
//                the same name, hero and tutorial step;
//   kept-stage/  a player past the tutorial fights the first stage, which the server scores as
//                won; the second run finds the next stage open in the stage hub;
//   kept-mail/   a player deletes a mail and claims a gift; the second run finds the mail gone and
//                the gift claimed;
//   kept-helper/ a player past the first chapter fights its keep with a stranger's lent hero.
//   kept-equip/  a player with equipment (the equipment road's scenario) raises his sword a level;
//                the second run finds it at that level and his gold less its price.
//   kept-tasks/  a player signing in for the first time claims his first sign-in day's task; the
//                second run finds the task at its next step.
//   kept-growth/ a returning player (the enhancement road's scenario) enhances the Stone Warden of
//                his team for the gold the pop-up shows; the second run finds him at the level
//                that experience climbs to and the gold less that price; kept-growth-tide/ the same
//                with the Tide Caller of his team.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "KeptRuns.h"
#include "platform/Json.h"
#include "platform/Value.h"
#include "PlayFiles.h"
#include "support/SourcePaths.h"

namespace {

using keptplay::KeptRuns;
using keptplay::Scratch;
using keptplay::keptPlayer;
using zavtest::readFile;

namespace fs = std::filesystem;
using platform::Value;

const fs::path kWalkthrough = keptplay::walkthroughDir();

int playOnce(const fs::path& dir, const std::string& folder, const std::string& name, std::string& output,
             const fs::path& overlay = {}) {
    return keptplay::playOnce(dir, folder, name, output, keptplay::RunOptions{overlay});
}

TEST(KeptPlayer, NameHeroAndTutorialSurviveQuittingAndComingBack) {
    const Scratch scratch("kept-player");
    const fs::path& dir = scratch.path;
    std::string output;
    ASSERT_EQ(playOnce(dir, "kept-player", "1-new-player.play", output), 0) << output;
    const Value first = keptPlayer(dir);
    const Value record = first["record"];
    EXPECT_EQ(record["name"].asString(), "Tamsin");
    // The second hero offered, in the starting hero's place.
    EXPECT_EQ(record["team"][0][0].asString(), "A_1401_4|0");
    EXPECT_TRUE(record["avatars"].has("A_1401_4|0"));
    const Value step = record["records"]["guide"]["A"];
    ASSERT_TRUE(step.isNumber());

    ASSERT_EQ(playOnce(dir, "kept-player", "2-comes-back.play", output), 0) << output;
    const Value again = keptPlayer(dir)["record"];
    EXPECT_EQ(again["name"].asString(), "Tamsin");
    EXPECT_EQ(again["team"][0][0].asString(), "A_1401_4|0");
    EXPECT_EQ(again["records"]["guide"]["A"].toInt32(), step.toInt32());
}

TEST(KeptPlayer, AWonStageLeavesTheNextOneOpenAfterComingBack) {
    const Scratch scratch("kept-stage");
    const fs::path& dir = scratch.path;
    std::string output;
    ASSERT_EQ(playOnce(dir, "kept-stage", "1-wins-first-stage.play", output), 0) << output;
    // The fight is the player's own team's: no notice of a differing replay.
    EXPECT_EQ(output.find("starting teams differ"), std::string::npos) << output;
    const Value record = keptPlayer(dir)["record"];
    EXPECT_EQ(record["cid"].asString(), "M_1_2");
    EXPECT_EQ(record["gold"].toNumber(), 5240);   // the scenario's 5000 and the first clear's 240
    EXPECT_EQ(record["records"]["combat_main"]["M_1_1"].toInt32(), 1);
    // The stage's 5 of the 280 a full player has, one point each 50 minutes.
    ASSERT_TRUE(record["energy"].isDate());
    EXPECT_EQ(record["energy"].dateMs(), 1772366400000.0 - 275 * 50 * 60000.0);
    EXPECT_EQ(record["combat_score"]["normal"]["M_1"][1][0].toInt32(), 3);   // the stars of the win

    ASSERT_EQ(playOnce(dir, "kept-stage", "2-finds-next-open.play", output), 0) << output;
    EXPECT_EQ(keptPlayer(dir)["record"]["cid"].asString(), "M_1_2");
}

// A player past the tutorial of each starting hero (the character as the gateway makes it: the
// picked hero, numbered 0, in the starting hero's place) fights the first stage: the server's fight is his
// own team's, so the client's starting teams agree with it (no notice of a differing replay) and
// the win opens the next stage.
TEST(KeptPlayer, EachStartingHeroFightsTheFirstStageWithItsOwnTeam) {
    const std::string defaults = zavtest::sourceDir() + "/tools/test-gateway/scenarios/default";
    const platform::JsonOptions dates{true, 0};
    for (const std::string hero : {"A_1001_3", "A_1301_3", "A_1401_4"}) {
        SCOPED_TRACE(hero);
        const Scratch scratch("kept-hero-" + hero);
        const fs::path& dir = scratch.path;
        // The login record of the character made with this hero.
        Value login = platform::Json::parse(readFile(defaults + "/user.login.json"), dates);
        const Value made = platform::Json::parse(readFile(defaults + "/user.init_user.json"), dates)["data"];
        // The picked hero is number 0 in the starting hero's place.
        const std::map<std::string, std::string> numbered = {{"A_1001_3|0", hero + "|0"}};
        Value avatars = Value::newObject();
        for (const auto& [id, record] : made["avatars"].object()->members()) {
            const auto to = numbered.find(id.str());
            if (to == numbered.end()) {
                avatars.set(id.view(), record);
                continue;
            }
            Value renamed = platform::Json::parse(platform::Json::stringify(record, dates), dates);
            renamed.set("id", to->second);
            avatars.set(to->second, renamed);
        }
        Value team = platform::Json::parse(platform::Json::stringify(made["team"], dates), dates);
        for (std::size_t i = 0; i < team[std::size_t{0}].length(); ++i) {
            const auto to = numbered.find(team[std::size_t{0}][i].toString());
            if (to != numbered.end()) Value(team[std::size_t{0}]).setAt(i, to->second);
        }
        Value data = login["$start"];   // the world's start grant, which a kept account starts from
        data.set("name", made["name"]);
        data.set("avatars", avatars);
        data.set("team", team);
        Value(data["records"]).set("guide", Value::null());
        fs::create_directories(dir / "overlay");
        std::ofstream(dir / "overlay" / "user.login.json") << platform::Json::stringify(login, dates);

        std::string output;
        ASSERT_EQ(playOnce(dir, "kept-stage", "1-wins-first-stage.play", output, dir / "overlay"), 0) << output;
        EXPECT_EQ(output.find("starting teams differ"), std::string::npos) << output;
        EXPECT_EQ(keptPlayer(dir)["record"]["cid"].asString(), "M_1_2");
    }
}

// A player past the first chapter fights its keep with a stranger's hero lent to the team: the
// server's fight is his own team's with the lent hero where the formation put it, so the client's
// starting teams agree with it (no notice of a differing replay).
TEST(KeptPlayer, AFightWithAHelpersHeroIsTheTeamTheFormationPlaced) {
    const Scratch scratch("kept-helper");
    std::string output;
    ASSERT_EQ(playOnce(scratch.path, "kept-helper", "1-fights-with-a-helper.play", output), 0) << output;
    EXPECT_EQ(output.find("starting teams differ"), std::string::npos) << output;
    EXPECT_EQ(output.find("does not match"), std::string::npos) << output;
}

// A new player of each starting hero, against the gateway as scripts/run starts it: the hero picked
// leads the whole tutorial (its fight starts and is won, the draw, the team), and after it the
// player's own first stage of chapter 1 is fought with the player's own team and won. The play is
// new-player/1-to-the-heroes.play, the tap on the hero, then new-player/2-through-the-tutorial.play.
struct StartingHero {
    const char* aid;
    int x;   // the hero's place on the new-character screen (y 144)
};

class NewPlayer : public testing::TestWithParam<StartingHero> {};

TEST_P(NewPlayer, TheHeroPickedLeadsTheTutorialAndTheFirstStageIsWon) {
    const StartingHero& hero = GetParam();
    const Scratch scratch(std::string("new-player-") + hero.aid);
    const fs::path& dir = scratch.path;
    const fs::path play = dir / "new-player.play";
    std::ofstream(play) << readFile(kWalkthrough / "new-player" / "1-to-the-heroes.play") << "tap " << hero.x
                        << " 144\nwait idle 10\n"
                        << readFile(kWalkthrough / "new-player" / "2-through-the-tutorial.play");
    std::string output;
    ASSERT_EQ(playOnce(dir, "new-player", play.string(), output), 0) << output;
    EXPECT_EQ(output.find("the empty template stands in"), std::string::npos) << output;
    EXPECT_EQ(output.find("starting teams differ"), std::string::npos) << output;
    EXPECT_EQ(output.find("does not match"), std::string::npos) << output;
    const Value record = keptPlayer(dir)["record"];
    EXPECT_EQ(record["team"][0][0].asString(), std::string(hero.aid) + "|0");
    EXPECT_FALSE(record["records"]["guide"].has("A")) << "the main tutorial is over: the gateway keeps no step of it";
    EXPECT_EQ(record["records"]["combat_main"]["M_1_1"].toInt32(), 1);
    EXPECT_EQ(record["cid"].asString(), "M_1_2");
}

INSTANTIATE_TEST_SUITE_P(EachStartingHero, NewPlayer,
                         testing::Values(StartingHero{"A_1001_3", 160}, StartingHero{"A_1301_3", 320},
                                         StartingHero{"A_1401_4", 480}),
                         [](const testing::TestParamInfo<StartingHero>& info) { return std::string(info.param.aid); });

TEST(KeptPlayer, ADeletedMailAndAClaimedGiftStayAsLeftAfterComingBack) {
    const Scratch scratch("kept-mail");
    const fs::path& dir = scratch.path;
    std::string output;
    ASSERT_EQ(playOnce(dir, "kept-mail", "1-deletes-and-claims.play", output), 0) << output;
    const Value mail = keptPlayer(dir)["mail"];
    ASSERT_EQ(mail["deleted"].length(), 1u);
    EXPECT_NE(mail["deleted"][std::size_t{0}].asString().find("The server restarts at 04:00"), std::string::npos);
    ASSERT_EQ(mail["claimed"].length(), 1u);
    EXPECT_EQ(mail["claimed"][std::size_t{0}].asString(), "101") << "his own welcome gift";
    EXPECT_EQ(keptPlayer(dir)["record"]["coin"].toNumber(), 200);

    ASSERT_EQ(playOnce(dir, "kept-mail", "2-finds-both-as-left.play", output), 0) << output;
    EXPECT_EQ(keptPlayer(dir)["mail"]["claimed"].length(), 1u);
}

TEST(KeptPlayer, ARaisedItemStaysRaisedAfterComingBack) {
    KeptRuns runs("kept-equip", kWalkthrough / "equip-road" / "scenario");
    const Value record = runs.play("1-raises-the-sword.play");
    EXPECT_EQ(record["my_equips"]["101"]["lv"].toInt32(), 6);
    EXPECT_EQ(record["gold"].toNumber(), 4300) << "the scenario's 5000 less the rise's 700";
    EXPECT_EQ(runs.play("2-finds-it-raised.play")["my_equips"]["101"]["lv"].toInt32(), 6) << "nothing raised twice";
}

TEST(KeptPlayer, HisTasksAreHisOwnAndAClaimedStepStaysClaimed) {
    KeptRuns runs("kept-tasks", kWalkthrough / "kept-mail" / "scenario");   // past the tutorial
    const Value record = runs.play("1-claims-his-first-day.play");
    EXPECT_EQ(record["task"]["login_total"].toInt32(), 1);
    EXPECT_EQ(record["coin"].toNumber(), 200) << "the scenario's 100 and the task's 100";
    EXPECT_EQ(runs.play("2-finds-the-next-step.play")["coin"].toNumber(), 200) << "nothing claimed twice";
}

// The second and third starting heroes of a returning player's team, each enhanced with the same
// three foods: 2640 experience climbs him from level 12 to 33 with 120 over, as the pop-up's bar
// climbs it, for the 2640 gold it shows.
struct GrownHero {
    const char* folder;
    const char* first;
    const char* hero;
};

class KeptGrowth : public testing::TestWithParam<GrownHero> {};

TEST_P(KeptGrowth, AStartingHeroEnhancedStaysAsTheScreenSaidAfterComingBack) {
    const GrownHero& c = GetParam();
    KeptRuns runs(c.folder, kWalkthrough / "enhance-road" / "scenario");
    const Value record = runs.play(c.first);
    EXPECT_EQ(record["gold"].toNumber(), 2360) << "the scenario's 5000 less the 2640 the pop-up showed";
    const Value hero = record["avatars"][c.hero];
    ASSERT_TRUE(hero.isObject());
    EXPECT_EQ(hero["lv"].toInt32(), 33);
    EXPECT_EQ(hero["exp"].toNumber(), 120);
    const Value again = runs.play("2-finds-him-grown.play");
    EXPECT_EQ(again["avatars"][c.hero]["lv"].toInt32(), 33) << "nothing enhanced twice";
    EXPECT_EQ(again["gold"].toNumber(), 2360);
}

INSTANTIATE_TEST_SUITE_P(SecondAndThirdHeroes, KeptGrowth,
                         testing::Values(GrownHero{"kept-growth-tide", "1-enhances-the-caller.play", "A_1301_3|2"},
                                         GrownHero{"kept-growth", "1-enhances-the-warden.play", "A_1401_4|3"}),
                         [](const testing::TestParamInfo<GrownHero>& info) {
                             return std::string(info.param.hero).substr(0, 6);
                         });

}  // namespace

namespace {

// The same enhancement played in the client's window, every frame drawn and shown, as a player
// of scripts/run meets it.
TEST(KeptPlayerInAWindow, TheStoneWardenEnhancedInTheWindowIsPaidAsThePopUpSaid) {
    if (!keptplay::canOpenAWindow()) GTEST_SKIP() << "no display and no xvfb-run";
    keptplay::RunOptions options{kWalkthrough / "enhance-road" / "scenario"};
    options.display = keptplay::Display::Window;
    options.sandbox = true;   // as scripts/run starts the gateway
    KeptRuns runs("kept-growth", options, "kept-growth-window");
    const Value record = runs.play("1-enhances-the-warden.play");
    EXPECT_EQ(record["gold"].toNumber(), 2360) << "the scenario's 5000 less the 2640 the pop-up showed";
    EXPECT_EQ(record["avatars"]["A_1401_4|3"]["lv"].toInt32(), 33);
    EXPECT_EQ(runs.play("2-finds-him-grown.play")["gold"].toNumber(), 2360);
}

}  // namespace
