// The fight roads with each starting hero as the leader: a returning player of a road's world whose
// team is led (team place 0) by the Ember Knight, the Tide Caller or the Stone Warden plays the
// arena, the exploration, the DN team and the handbook against the kept gateway, whose answers are
// made from his record. The plays are templates in hero-fight/ ({{name}} replaced by the hero's
// line of the table); each hero's shots are compared with the references in hero-fight/<hero>/.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <set>
#include <map>
#include <string>

#include "KeptRuns.h"
#include "platform/Json.h"
#include "platform/Value.h"
#include "PlayFiles.h"
#include "support/SourcePaths.h"

namespace {

namespace fs = std::filesystem;
using keptplay::KeptRuns;
using platform::Value;
using zavtest::readFile;

const platform::JsonOptions kDates{true, 0};

Value copyOf(const Value& v) { return platform::Json::parse(platform::Json::stringify(v, kDates), kDates); }

// The player's own team of the fight the gateway answered last to `method` (its kept answers), or
// undefined. The client starts an arena or exploration fight from the answer's teams, so a fight
// that is not his formation's shows no notice of differing teams: the answer itself is checked.
Value answeredTeam(const Value& state, const std::string& method) {
    Value team;
    const Value answered = state["answered"];
    for (std::size_t i = 0; answered.isArray() && i < answered.length(); ++i)
        if (answered[i]["method"].toString() == method) team = answered[i]["data"]["orgin_team_a"];
    return team;
}

// A starting hero and the figures its plays expect, by name in the play templates.
struct Leader {
    const char* aid;                                // the template, its hero in the road's team
    std::map<std::string, std::string> figures;     // {{name}} -> its text in the plays
};

// The road's world as an overlay in `dir`: the road's scenario whose start grant (the record every
// kept account of the world starts from, "$start" of its sign-in reply) is the road's scripted
// sign-in record, its team with `leader`'s hero (the one of his template there) swapped into team
// place 0. `lay`, when given, changes that record further; the replies named in `leftOut` are the
// default scenario's.
fs::path worldWithLeader(const fs::path& dir, const std::string& road, const std::string& aid,
                         const std::function<void(Value)>& lay = {}, const std::set<std::string>& leftOut = {}) {
    const fs::path from = keptplay::walkthroughDir() / road / "scenario";
    const fs::path to = dir / "overlay";
    fs::create_directories(to);
    for (const auto& file : fs::directory_iterator(from))
        if (file.is_regular_file() && !leftOut.count(file.path().filename().string()))
            fs::copy_file(file.path(), to / file.path().filename(),
                                                  fs::copy_options::overwrite_existing);
    Value login = platform::Json::parse(readFile(from / "user.login.json"), kDates);
    Value start = copyOf(login["data"]);
    for (const char* server : {"uid", "sessionid"}) start.remove(server);
    login.set("$start", start);
    Value team = copyOf(start["team"]);
    Value first = team[std::size_t{0}];
    std::size_t place = first.length();
    for (std::size_t i = 0; i < first.length(); ++i)
        if (first[i].toString().rfind(aid + "|", 0) == 0) place = i;
    EXPECT_LT(place, first.length()) << road << "'s team holds no " << aid;
    if (place < first.length()) {
        const Value leader = first[place];
        first.setAt(place, first[std::size_t{0}]);
        first.setAt(0, leader);
    }
    start.set("team", team);
    if (lay) lay(start);
    std::ofstream(to / "user.login.json") << platform::Json::stringify(login, kDates);
    return to;
}

// The heroes and team of the character made with `aid` (the new character's answer, its
// starting hero numbered 0 become one of `aid`), laid over the login record's data.
void madeWith(Value data, const std::string& aid) {
    const std::string defaults = zavtest::sourceDir() + "/tools/test-gateway/scenarios/default";
    const Value made = platform::Json::parse(readFile(defaults + "/user.init_user.json"), kDates)["data"];
    const std::string starting = made["team"][0][0].toString();
    const std::string picked = aid + starting.substr(starting.find('|'));
    Value heroes = Value::newObject();
    for (const auto& [id, hero] : made["avatars"].object()->members()) {
        Value copy = copyOf(hero);
        if (id.str() == starting) copy.set("id", picked);
        heroes.set(id.str() == starting ? picked : id.str(), copy);
    }
    Value team = copyOf(made["team"]);
    Value(team[std::size_t{0}]).setAt(0, picked);
    data.set("avatars", heroes);
    data.set("team", team);
}

// The play template `name` of hero-fight/ with the leader's figures in, written into `dir`.
fs::path playFor(const fs::path& dir, const std::string& name, const Leader& leader) {
    std::string text = readFile(keptplay::walkthroughDir() / "hero-fight" / name);
    std::map<std::string, std::string> figures = leader.figures;
    figures["hero"] = leader.aid;
    for (const auto& [key, value] : figures)
        for (std::size_t at; (at = text.find("{{" + key + "}}")) != std::string::npos;)
            text.replace(at, key.size() + 4, value);
    EXPECT_EQ(text.find("{{"), std::string::npos) << name << " names a figure the table does not give";
    const fs::path play = dir / name;
    std::ofstream(play) << text;
    return play;
}

class KeptHeroFight : public testing::TestWithParam<Leader> {
protected:
    // The runs of the road `road`'s world with this leader, the shots in hero-fight/<hero>/.
    KeptRuns& runsOf(const std::string& road, const std::function<void(Value)>& lay = {},
                     const std::set<std::string>& leftOut = {}) {
        const Leader& leader = GetParam();
        const std::string scratch = std::string("hero-fight-") + road + "-" + leader.aid;
        overlayDir_ = std::make_unique<keptplay::Scratch>(scratch + "-world");
        runs_ = std::make_unique<KeptRuns>(std::string("hero-fight/") + leader.aid,
                                           keptplay::RunOptions{worldWithLeader(overlayDir_->path, road, leader.aid, lay, leftOut)},
                                           scratch);
        return *runs_;
    }
    Value play(const std::string& name) {
        const fs::path play = playFor(overlayDir_->path, name, GetParam());
        return runs_->play(play.string());
    }

    std::unique_ptr<keptplay::Scratch> overlayDir_;
    std::unique_ptr<KeptRuns> runs_;
};

// The arena: the first rival fought with the team as it stands; the server's fight is his team,
// led by the hero where the formation shows him, and pays the marks of its result.
TEST_P(KeptHeroFight, TheArenaFightIsHisOwnTeamsLedByHim) {
    runsOf("pvp-road");
    const Value record = play("arena.play");
    EXPECT_EQ(runs_->output().find("starting teams differ"), std::string::npos) << runs_->output();
    EXPECT_EQ(runs_->output().find("does not match"), std::string::npos) << runs_->output();
    EXPECT_EQ(record["mark"].toNumber(), 1250 + std::stod(GetParam().figures.at("arenaMarks")))
        << "the road's 1250 marks and the fight's";
    EXPECT_EQ(record["attrs"]["pvp_count"].toInt32(), 1) << "his first arena fight, counted";
    // The server's fight: his three heroes, led by his leader, on the lane the formation put him.
    const Value team = answeredTeam(runs_->state(), "user.pk_combat_pvp");
    ASSERT_EQ(team.length(), 3u) << platform::Json::stringify(team);
    EXPECT_EQ(team[std::size_t{0}]["aid"].toString(), GetParam().aid);
    EXPECT_EQ(team[std::size_t{0}]["leader"].toInt32(), 1);
    EXPECT_EQ(team[std::size_t{1}]["leader"].toInt32(), 0);
    EXPECT_EQ(team[std::size_t{0}]["line"].toInt32(), 1) << "the middle lane, where the formation shows him";
}

// The exploration: the leader picked into the army and sent into the battle of stage 4; the
// server's fight is the line-up the client starts, from the army it kept.
TEST_P(KeptHeroFight, TheExplorationArmyAndFightAreLedByHim) {
    // The campaign as the road's gift of stage 3 leaves it (the gift's answer): the kept gateway
    // keeps no map progress, so the battle of stage 4 is where the record stands. The road's fight
    // reply is made from its own fight descriptions, which the kept gateway does not read: it would
    // answer that canned fight (the road's Ember Knight) whoever the formation places; the default
    // scenario's fight is one it makes anew from the record.
    runsOf("explore-road", [](Value data) {
        const Value gift = platform::Json::parse(
            readFile(keptplay::walkthroughDir() / "explore-road" / "scenario" / "user.exploration_get_reward.json"),
            kDates)["data"];
        Value exploration = data["exploration"];
        for (const char* key : {"stage", "current_stage_finish", "stage_mode"}) exploration.set(key, copyOf(gift[key]));
    }, {"user.exploration_combat.json"});
    const Value record = play("explore.play");
    EXPECT_EQ(runs_->output().find("starting teams differ"), std::string::npos) << runs_->output();
    EXPECT_EQ(runs_->output().find("does not match"), std::string::npos) << runs_->output();
    const std::string id = GetParam().figures.at("id");
    const Value exploration = record["exploration"];
    EXPECT_EQ(exploration["army"].object()->members().size(), 3u);
    EXPECT_TRUE(exploration["army"][id].isObject()) << "his leader is of the army he picked";
    ASSERT_EQ(exploration["combat_army"].length(), 1u);
    EXPECT_EQ(exploration["combat_army"][std::size_t{0}].toString(), id) << "and the one who fought";
    const Value team = answeredTeam(runs_->state(), "user.exploration_combat");
    ASSERT_EQ(team.length(), 1u) << platform::Json::stringify(team);
    EXPECT_EQ(team[std::size_t{0}]["aid"].toString(), GetParam().aid) << "the server's fight is his alone";
}

// The DN team: the leader put into the first slot in its hero's place, and the slot raised.
TEST_P(KeptHeroFight, HisLeaderTakesADnSlotWhichIsRaised) {
    runsOf("soul-road");
    const Value record = play("dn-team.play");
    const std::string id = GetParam().figures.at("id");
    const Value slot = record["attrs"]["dn"]["1"];
    ASSERT_TRUE(slot.isArray()) << platform::Json::stringify(record["attrs"]);
    EXPECT_EQ(slot[std::size_t{0}].toInt32(), 4) << "raised from level 3";
    EXPECT_EQ(slot[std::size_t{1}].toString(), id) << "his leader in it";
    EXPECT_EQ(record["attrs"]["dn_stone"].toNumber(), 42) << "the 60 stones less the 18 the pop-up asked";
    EXPECT_EQ(record["team"][0][0].toString(), "A_1001_3|4") << "the slot's hero in the leader's place";
}

// The handbook: the kinds the made character holds, his own hero's among them.
TEST_P(KeptHeroFight, TheHandbookHoldsHisOwnHero) {
    runsOf("help-road", [](Value data) { madeWith(data, GetParam().aid); });
    play("handbook.play");
    // The kinds he has held: those he is made with, and no Ember Knight unless he picked him.
    const Value seen = runs_->state()["handbook"];
    const std::string aid = GetParam().aid;
    EXPECT_TRUE(seen.has(aid)) << platform::Json::stringify(seen);
    EXPECT_EQ(seen.has("A_1001_3"), aid == "A_1001_3") << platform::Json::stringify(seen);
}

// Per hero: his number in the roads' teams and his name; the arena formation's leader skill and
// team power and the marks of the fight (the Ember Knight's team loses to the sparring robot, the
// others win); where the exploration's pick and team screen place him (sorted by power) and the
// team power of him alone; the handbook's score of the kinds the made character holds.
INSTANTIATE_TEST_SUITE_P(
    EachStartingHero, KeptHeroFight,
    testing::Values(Leader{"A_1001_3",
                           {{"id", "A_1001_3|1"}, {"name", "Ember Knight"},
                            {"leaderSkill", "Lance"}, {"arenaPower", "50"}, {"arenaMarks", "5"},
                            {"pickX", "431"}, {"teamX", "203"}, {"explorePower", "14"},
                            {"score", "230"}}},
                    Leader{"A_1301_3",
                           {{"id", "A_1301_3|2"}, {"name", "Tide Caller"},
                            {"leaderSkill", "Flurry"}, {"arenaPower", "55"}, {"arenaMarks", "10"},
                            {"pickX", "89"}, {"teamX", "89"}, {"explorePower", "29"},
                            {"score", "170"}}},
                    Leader{"A_1401_4",
                           {{"id", "A_1401_4|3"}, {"name", "Stone Warden"},
                            {"leaderSkill", "Charge"}, {"arenaPower", "53"}, {"arenaMarks", "10"},
                            {"pickX", "203"}, {"teamX", "89"}, {"explorePower", "23"},
                            {"score", "170"}}}),
    [](const testing::TestParamInfo<Leader>& info) { return std::string(info.param.aid); });

}  // namespace
