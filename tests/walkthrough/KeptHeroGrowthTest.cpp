// Each starting hero as the leader of a returning player, through the growth roads against the
// kept gateway (whose answers are made from the record, not canned): the enhancement, the star-up,
// the equipment (his sword raised, another weapon put on him) and the fostering. Each road's world is a road's scenario with the leader
// swapped: the starting hero's id and the first place's are exchanged throughout the world's start
// grant (the record every kept account of the world starts from, "$start" of its sign-in reply),
// so he stands in the team's place 0 with the figures the road's leader had. The plays are
// hero-growth/<road>.play after hero-growth/sign-in.play, with the hero's own figures put into
// their `expect text` lines; their shots are compared with hero-growth/<road>/<hero>/.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "KeptRuns.h"
#include "platform/Json.h"
#include "platform/Value.h"
#include "PlayFiles.h"
#include "support/SourcePaths.h"

namespace {

using keptplay::KeptRuns;
using keptplay::Scratch;
using platform::Value;
using zavtest::readFile;
namespace fs = std::filesystem;

const fs::path kWalkthrough = keptplay::walkthroughDir();
const platform::JsonOptions kDates{true, 0};

struct StartingHero {
    const char* aid;
    const char* name;
    int cap;   // his template's level cap
    // His own figures the roads show: the level the enhancement climbs him to, his HP on the
    // star-up pop-up, his attack once a training is saved, his power with the raised sword.
    std::map<std::string, std::string> figures;
};

const StartingHero kHeroes[] = {
    {"A_1001_3", "Ember Knight", 40,
     {{"enhanced", "38"}, {"star-up-hp", "2058"}, {"fostered-atk", "304"}, {"equipped-power", "1499"}}},
    {"A_1301_3", "Tide Caller", 60,
     {{"enhanced", "33"}, {"star-up-hp", "2484"}, {"fostered-atk", "402"}, {"equipped-power", "2870"}}},
    {"A_1401_4", "Stone Warden", 60,
     {{"enhanced", "33"}, {"star-up-hp", "4416"}, {"fostered-atk", "230"}, {"equipped-power", "1608"}}},
};

// `text` with every `from` made `to`.
std::string replaced(std::string text, const std::string& from, const std::string& to) {
    for (auto at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

// The text with each `{key}` made its value.
std::string filledIn(std::string text, const std::map<std::string, std::string>& values) {
    for (const auto& [key, value] : values) text = replaced(text, "{" + key + "}", value);
    return text;
}

// Every quoted `a` in `text` made `b` and every quoted `b` made `a`.
std::string exchanged(const std::string& text, const std::string& a, const std::string& b) {
    const std::string qa = '"' + a + '"', qb = '"' + b + '"', held = "\"\x01\"";
    return replaced(replaced(replaced(text, qa, held), qb, qa), held, qb);
}

// The id of `hero`'s record in the first team of the start grant of `login` (the sign-in's reply file).
std::string teamIdOf(const Value& login, const std::string& hero) {
    const Value team = login["$start"]["team"][std::size_t{0}];
    for (std::size_t i = 0; i < team.length(); ++i)
        if (team[i].toString().rfind(hero + "|", 0) == 0) return team[i].toString();
    return {};
}

// The replies of the road's world (its folders' files, later ones over earlier ones) in `overlay`,
// the start grant's leader swapped for `hero`, at `level` where one is given (0: the road
// leader's level, -1: the hero's level cap). Answers the leader's id.
std::string layWorld(const fs::path& overlay, const std::vector<fs::path>& world, const StartingHero& hero,
                     int level) {
    fs::create_directories(overlay);
    for (const fs::path& folder : world)
        for (const auto& entry : fs::directory_iterator(folder))
            fs::copy_file(entry.path(), overlay / entry.path().filename(), fs::copy_options::overwrite_existing);
    const fs::path loginFile = overlay / "user.login.json";
    std::string text = readFile(loginFile);
    const Value login = platform::Json::parse(text, kDates);
    const std::string first = login["$start"]["team"][std::size_t{0}][std::size_t{0}].toString();
    const std::string leader = teamIdOf(login, hero.aid);
    if (leader.empty()) return {};
    text = exchanged(text, first, leader);
    Value swapped = platform::Json::parse(text, kDates);
    if (level != 0) Value(swapped["$start"]["avatars"][leader]).set("lv", level < 0 ? hero.cap : level);
    std::ofstream(loginFile) << platform::Json::stringify(swapped, kDates);
    return leader;
}

// The id `leader` (of `hero`'s template) takes when he rises a star: the next star's template,
// the same number.
std::string risenId(const StartingHero& hero, const std::string& leader) {
    const std::string aid = hero.aid;
    return aid.substr(0, aid.size() - 1) + std::to_string(aid.back() - '0' + 1) + leader.substr(leader.find('|'));
}

void PrintTo(const StartingHero& hero, std::ostream* os) { *os << hero.aid; }

// A growth road: its play, the folders its world is laid from, the leader's level in it (0: the
// road leader's, -1: his level cap) and what the gateway must have kept of the leader after it.
struct GrowthRoad {
    const char* name;
    std::vector<fs::path> world;
    int level;
    void (*kept)(const Value& record, const std::string& leader, const StartingHero& hero);
};

const GrowthRoad kRoads[] = {
    {"enhance", {kWalkthrough / "enhance-road" / "scenario", kWalkthrough / "hero-growth" / "enhance-world"}, 12,
     [](const Value& record, const std::string& leader, const StartingHero& hero) {
         EXPECT_EQ(record["gold"].toNumber(), 2360) << "the world's 5000 less the 2640 the pop-up showed";
         EXPECT_EQ(record["avatars"][leader]["lv"].toInt32(), std::stoi(hero.figures.at("enhanced")));
         EXPECT_EQ(record["avatars"][leader]["slv"].toInt32(), 3) << "the skill's rise the pop-up showed";
     }},
    {"star-up", {kWalkthrough / "hero-growth" / "star-up-world"}, -1,
     [](const Value& record, const std::string& leader, const StartingHero& hero) {
         const std::string raised = risenId(hero, leader);
         EXPECT_FALSE(record["avatars"].has(leader));
         EXPECT_EQ(record["avatars"][raised]["lv"].toInt32(), 1);
         EXPECT_EQ(record["team"][0][0].asString(), raised) << "the raised leader in his place";
     }},
    {"equip", {kWalkthrough / "equip-road" / "scenario"}, 0,
     [](const Value& record, const std::string&, const StartingHero&) {
         EXPECT_EQ(record["my_equips"]["101"]["lv"].toInt32(), 6);
         EXPECT_EQ(record["gold"].toNumber(), 4300) << "the world's 5000 less the rise's 700";
         EXPECT_EQ(record["as_equips"][0][0].asString(), "103") << "the leader's place wears the Flame Blade chosen";
     }},
    {"foster", {kWalkthrough / "growth-road" / "scenario", kWalkthrough / "hero-growth" / "foster-world"}, 0,
     [](const Value& record, const std::string& leader, const StartingHero&) {
         EXPECT_TRUE(record["attrs"]["avatar_culture"].isNullish()) << "nothing left waiting";
         EXPECT_EQ(record["attrs"]["culture_book"].toNumber(), 18) << "the world's 20 less one training's 2";
         for (const char* point : {"hp", "ap", "de_ph", "de_ma"})
             EXPECT_EQ(record["avatars"][leader][point].toNumber(), 1) << point << ": the training saved on the leader";
     }},
};

void PrintTo(const GrowthRoad& road, std::ostream* os) { *os << road.name; }

class KeptHeroGrowth : public testing::TestWithParam<std::tuple<GrowthRoad, StartingHero>> {};

TEST_P(KeptHeroGrowth, TheLeaderGoesThroughTheRoadOnHisOwnFigures) {
    const auto& [road, hero] = GetParam();
    const Scratch world(std::string("hero-growth-world-") + road.name + "-" + hero.aid);
    const std::string leader = layWorld(world.path / "overlay", road.world, hero, road.level);
    ASSERT_FALSE(leader.empty()) << hero.aid << " is not in the world's team";
    const fs::path play = world.path / (std::string(road.name) + ".play");
    std::map<std::string, std::string> figures = hero.figures;
    figures["name"] = hero.name;
    std::ofstream(play) << readFile(kWalkthrough / "hero-growth" / "sign-in.play")
                        << filledIn(readFile(kWalkthrough / "hero-growth" / (std::string(road.name) + ".play")), figures);
    keptplay::RunOptions options{world.path / "overlay"};
    KeptRuns runs(std::string("hero-growth/") + road.name + "/" + hero.aid, options,
                  std::string("hero-growth-") + road.name + "-" + hero.aid);
    const Value record = runs.play(play.string());
    road.kept(record, leader, hero);
}

INSTANTIATE_TEST_SUITE_P(EachStartingHero, KeptHeroGrowth,
                         testing::Combine(testing::ValuesIn(kRoads), testing::ValuesIn(kHeroes)),
                         [](const auto& info) {
                             std::string name = std::string(std::get<0>(info.param).name) + "_" +
                                                std::get<1>(info.param).aid;
                             for (char& c : name)
                                 if (c == '-') c = '_';
                             return name;
                         });

}  // namespace

namespace {

// The second and third starting heroes, each as the leader, grown in the client's window as a
// player of scripts/run meets it: risen a star, enhanced and his sword raised
// (hero-growth/growth.play), then his team's power read on home, the stage hub and the formation.
struct GrownLeader {
    StartingHero hero;
    const char* power;   // the team's power he leads, grown
};

void PrintTo(const GrownLeader& grown, std::ostream* os) { *os << grown.hero.aid; }

class KeptHeroGrowthInAWindow : public testing::TestWithParam<GrownLeader> {};

TEST_P(KeptHeroGrowthInAWindow, TheGrownLeadersPowerIsOneFigureOnHomeTheHubAndTheFormation) {
    if (!keptplay::canOpenAWindow()) GTEST_SKIP() << "no display and no xvfb-run";
    const auto& [hero, power] = GetParam();
    const Scratch world(std::string("hero-growth-window-world-") + hero.aid);
    const std::string leader = layWorld(world.path / "overlay", {kWalkthrough / "hero-growth" / "window-world"}, hero, -1);
    ASSERT_FALSE(leader.empty());
    const fs::path play = world.path / "growth.play";
    std::ofstream(play) << readFile(kWalkthrough / "hero-growth" / "sign-in.play")
                        << filledIn(readFile(kWalkthrough / "hero-growth" / "growth.play"),
                                    {{"name", hero.name}, {"power", power}});
    keptplay::RunOptions options{world.path / "overlay"};
    options.display = keptplay::Display::Window;
    KeptRuns runs(std::string("hero-growth/window/") + hero.aid, options, std::string("hero-growth-window-") + hero.aid);
    const Value record = runs.play(play.string());
    const std::string raised = risenId(hero, leader);
    EXPECT_EQ(record["team"][0][0].asString(), raised) << "the leader risen a star, in his place";
    EXPECT_GT(record["avatars"][raised]["lv"].toInt32(), 1) << "enhanced after the star-up";
    EXPECT_EQ(record["avatars"][raised]["slv"].toInt32(), 3) << "his skill risen by the foods";
    EXPECT_EQ(record["my_equips"]["101"]["lv"].toInt32(), 6) << "his sword raised";
}

INSTANTIATE_TEST_SUITE_P(SecondAndThirdHeroes, KeptHeroGrowthInAWindow,
                         testing::Values(GrownLeader{kHeroes[1], "3766"}, GrownLeader{kHeroes[2], "2376"}),
                         [](const auto& info) { return std::string(info.param.hero.aid); });

}  // namespace
