// The test gateway keeps a player's heroes as he changes them: a star or a phase raised, a
// fostering paid and saved or dropped, a morph, a skill book fed, a hero or an item bought with
// souls. Each is charged and refused as the client's rules count it, answered with the kept hero,
// answered again the same under its action id, and still there after a restart. The gateway runs as
// scripts/run starts it (the default scenario with a state folder), its configuration given the
// star-up materials, phases and skill-book odds the default one lacks.

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "com/pelvan/game/module/avatar/Avatar.h"
#include "platform/Json.h"
#include "platform/Value.h"
#include "platform/net/KeptPlayerFile.h"
#include "platform/net/LedgerPlayer.h"
#include "Refusals.h"
#include "platform/net/TestGateway.h"
#include "platform/net/GatewayTestScenario.h"
#include "support/ScratchDir.h"
#include "support/SourcePaths.h"

namespace {

namespace fs = std::filesystem;
using platform::Json;
using platform::Value;
using testing_net::TestGateway;

using gateway_test::kDefaultScenario;
using gateway_test::kNoon;
const char* const kAccount = "heroes@example.com";

std::string json(const Value& v) { return v.isUndefined() ? "(none)" : Json::stringify(v, testing_net::keptStateJson()); }
double num(const Value& v) { return v.isNumber() ? v.toNumber() : 0; }
std::string text(double v) { return platform::NumberToString(v); }
const Value& simple() { return testing_net::configuration()["system_simple"]; }

// The tables laid over the default configuration below: the phases, and the skill books' odds and
// gold.
const char* const kPhases = R"([{}, {"4": [1, 1, 0, 5, 0]}])";
const char* const kSkillBookExp = "[0, 0, 0, 0, 0, 100]";

// The default configuration with the tables these heroes grow by: the three-star A_3001_4 rises
// for an A_1001 hero and an A_2001_2, the A_2001_2 for an A_1001; a four-star of kind 3 has one
// phase, for one hero of its template, worth 5 points each; a three-star skill book fed makes a
// one-level book certain, a two-star one adds nothing; feeding costs the book's level x stars x 100.
void writeConfiguration(const fs::path& folder) {
    std::ifstream in(kDefaultScenario + "/sys.get_config.json");
    std::stringstream bytes;
    bytes << in.rdbuf();
    Value reply = Json::parse(bytes.str());
    Value cfg = reply["data"]["cfg"];
    Value(cfg["avatar"]["A_3001_4"]["tl"]).setAt(8, Json::parse(R"(["A_1001", "A_2001_2"])"));
    Value(cfg["avatar"]["A_2001_2"]["tl"]).setAt(8, Json::parse(R"(["A_1001"])"));
    Value simple = cfg["system_simple"];
    simple.set("phase_config", Json::parse(kPhases));
    simple.set("skill_book_rand", Json::parse("[0, 0, 1, 1, 1]"));
    simple.set("skill_book_exp", Json::parse(kSkillBookExp));
    fs::create_directories(folder);
    std::ofstream(folder / "sys.get_config.json") << Json::stringify(reply);
}

struct Heroes {
    zavtest::ScratchDir state;
    zavtest::ScratchDir overlay;
    std::string uid;

    // A kept player grown as `grown` says (laid over his record while no gateway runs).
    explicit Heroes(const std::string& grown) {
        writeConfiguration(overlay.path());
        {
            TestGateway gateway(args());
            uid = gateway.call("user.login", loginParams())["data"]["uid"].toString();
        }
        testing_net::growKeptPlayer(state.path(), uid, grown);
    }
    std::vector<std::string> args() const {
        return {"--scenario", kDefaultScenario, "--scenario", overlay.path().string(), "--state", state.path().string(),
                "--server-now", platform::NumberToString(kNoon)};
    }
    static Value loginParams() {
        return Value::newObject({{"session_key", kAccount}, {"sessionid", "secret42"}, {"pf", "tvun"}, {"zone", "999-02"}});
    }
    Value record(const TestGateway& gateway) const { return gateway.call("user.login", loginParams())["data"]; }
    // A command under the action id `id`.
    Value send(const TestGateway& gateway, const std::string& method, const std::string& params, const std::string& id) const {
        Value p = Json::parse(params);
        p.set("actionID", id);
        return gateway.call(method, p, uid);
    }
};

// A star-up takes the hero at his level's cap, the materials his template names (one hero each, by
// the template's id within theirs, in its order, none of the first team or a DN slot), and makes
// him the next star's at level 1 with their trained points added (up to the most a hero holds); the
// teams and the DN slot name him anew. Refused: a hero he lacks, one below the cap or at the top star, a phase
// still to reach, materials missing, misplaced or his team's.
TEST(GatewayKeptHeroes, AStarUpTakesItsMaterialsAndMakesTheHeroTheNextStarsOnce) {
    Heroes player(R"({
      "avatars": {"A_1001_3|1": {"id": "A_1001_3|1", "lv": 40, "slv": 2},
                  "A_2001_3|2": {"id": "A_2001_3|2", "lv": 12, "slv": 2},
                  "A_3001_4|3": {"id": "A_3001_4|3", "lv": 60, "slv": 2, "phase": 1, "hp": 40, "ap": 1, "love_exp": 7},
                  "A_1001_2|7": {"id": "A_1001_2|7", "lv": 5, "slv": 1, "hp": 30},
                  "A_2001_2|8": {"id": "A_2001_2|8", "lv": 5, "slv": 1, "hp": 40, "ap": 2},
                  "A_2001_2|10": {"id": "A_2001_2|10", "lv": 49, "slv": 1},
                  "A_1001_2|11": {"id": "A_1001_2|11", "lv": 1, "slv": 1}},
      "team": [["A_1001_3|1", "A_2001_3|2", "A_3001_4|3"], ["A_3001_4|3"]],
      "attrs": {"dn": {"1": [2, "A_3001_4|3"]}}
    })");
    const std::string before = [&] {
        TestGateway gateway(player.args());
        return json(player.record(gateway)["avatars"]);
    }();
    TestGateway gateway(player.args());
    namespace refusal = zav::tools::refusal;
    struct Refusal {
        const char* why;
        const char* params;
        int code;   // the reason's (5: a pick the client's material row does not make)
    } refusals[] = {
        {"a hero he lacks", R"({"aid": "A_3001_4|99", "aids": ["A_1001_2|7", "A_2001_2|8"]})", refusal::kNotHeld},
        {"one material short", R"({"aid": "A_3001_4|3", "aids": ["A_1001_2|7"]})", 5},
        {"the materials out of their order", R"({"aid": "A_3001_4|3", "aids": ["A_2001_2|8", "A_1001_2|7"]})", 5},
        {"a material of the first team", R"({"aid": "A_3001_4|3", "aids": ["A_1001_3|1", "A_2001_2|8"]})", 5},
        {"a material he lacks", R"({"aid": "A_3001_4|3", "aids": ["A_1001_2|70", "A_2001_2|8"]})", 5},
        {"below the level's cap", R"({"aid": "A_2001_2|10", "aids": ["A_1001_2|11"]})", refusal::kLevelTooLow},
        {"at the top star", R"({"aid": "A_1001_3|1", "aids": []})", refusal::kAtTop},
    };
    int n = 0;
    for (const Refusal& r : refusals) {
        SCOPED_TRACE(r.why);
        EXPECT_EQ(player.send(gateway, "user.star_up", r.params, "refused-" + std::to_string(++n))["return_code"].toInt32(), r.code);
        EXPECT_EQ(json(player.record(gateway)["avatars"]), before);
    }

    const char* const params = R"({"aid": "A_3001_4|3", "aids": ["A_1001_2|7", "A_2001_2|8"]})";
    const Value answer = player.send(gateway, "user.star_up", params, "star-up");
    ASSERT_EQ(answer["return_code"].toInt32(), 0) << json(answer);
    const Value raised = answer["data"];
    EXPECT_EQ(raised["lv"].toInt32(), 1);
    EXPECT_EQ(raised["exp"].toInt32(), 0);
    EXPECT_EQ(raised["phase"].toInt32(), 0);
    const double most = com::pelvan::game::module::avatar::Avatar::PITH_MAX;
    ASSERT_LT(most, 40 + 30 + 40) << "the hp added passes the most";
    EXPECT_EQ(raised["hp"].toNumber(), std::min(40.0 + 30 + 40, most)) << "40 + 30 + 40, at most the most a hero holds";
    EXPECT_EQ(raised["ap"].toNumber(), std::min(1.0 + 0 + 2, most));
    EXPECT_EQ(raised["love_exp"].toInt32(), 7) << "what else he had stays his";
    EXPECT_EQ(json(player.send(gateway, "user.star_up", params, "star-up")), json(answer)) << "the same star-up again";

    TestGateway restarted(player.args());
    const Value record = player.record(restarted);
    EXPECT_EQ(json(record["avatars"]["A_3001_5|3"]), json(raised));
    for (const char* gone : {"A_3001_4|3", "A_1001_2|7", "A_2001_2|8"}) EXPECT_FALSE(record["avatars"].has(gone)) << gone;
    EXPECT_EQ(json(record["team"]), R"([["A_1001_3|1","A_2001_3|2","A_3001_5|3"],["A_3001_5|3"]])");
    EXPECT_EQ(json(record["attrs"]["dn"]["1"]), R"([2,"A_3001_5|3"])");
    EXPECT_EQ(player.send(restarted, "user.star_up", R"({"aid": "A_3001_5|3", "aids": []})", "again")["return_code"].toInt32(),
              zav::tools::refusal::kAtTop)
        << "level 1 of a star with no next";
}

// A phase-up takes as many heroes of his template as the phase asks, of his phase and not morphed,
// and raises his phase, adding its points and theirs; a star-up waits until the phase is reached,
// and a phase-up at the phase's cap is refused.
TEST(GatewayKeptHeroes, APhaseUpTakesHeroesOfItsPhaseAndAddsThePhasesPoints) {
    Heroes player(R"({
      "avatars": {"A_1001_3|1": {"id": "A_1001_3|1", "lv": 12, "slv": 2},
                  "A_3001_4|3": {"id": "A_3001_4|3", "lv": 60, "slv": 2, "hp": 10},
                  "A_3001_4|5": {"id": "A_3001_4|5", "lv": 3, "slv": 1, "hp": 3},
                  "A_3001_4|6": {"id": "A_3001_4|6", "lv": 3, "slv": 1, "phase": 1},
                  "A_3001_4|7": {"id": "A_3001_4|7", "lv": 3, "slv": 1, "morph": 1},
                  "A_1001_2|8": {"id": "A_1001_2|8", "lv": 3, "slv": 1},
                  "A_2001_2|9": {"id": "A_2001_2|9", "lv": 3, "slv": 1}},
      "team": [["A_1001_3|1"]]
    })");
    // The phase's own points ("phase_config"[1]["4"][3]), added to each of his and the material's.
    const double pith = num(Json::parse(kPhases)[std::size_t{1}]["4"][std::size_t{3}]);
    ASSERT_GT(pith, 0);
    const std::string raised = R"({"id":"A_3001_4|3","lv":60,"slv":2,"hp":)" + text(10 + 3 + pith) + R"(,"phase":1,"ap":)" +
                               text(pith) + R"(,"de_ph":)" + text(pith) + R"(,"de_ma":)" + text(pith) + "}";
    TestGateway gateway(player.args());
    struct Step {
        const char* command;
        const char* params;
        int code;
    } steps[] = {
        {"user.phase_up", R"({"aid": "A_3001_4|3", "aids": ["A_3001_4|6"]})", 5},   // of another phase
        {"user.phase_up", R"({"aid": "A_3001_4|3", "aids": ["A_3001_4|7"]})", 5},   // morphed
        {"user.phase_up", R"({"aid": "A_3001_4|3", "aids": ["A_1001_2|8"]})", 5},   // another template
        {"user.star_up", R"({"aid": "A_3001_4|3", "aids": ["A_1001_2|8", "A_2001_2|9"]})", 5},   // the phase first
        {"user.phase_up", R"({"aid": "A_3001_4|3", "aids": ["A_3001_4|5"]})", 0},
        {"user.phase_up", R"({"aid": "A_3001_4|3", "aids": ["A_3001_4|6"]})", 5},   // at the phase's cap
    };
    int n = 0;
    for (const Step& s : steps) {
        SCOPED_TRACE(std::string(s.command) + " " + s.params);
        const Value answer = player.send(gateway, s.command, s.params, "step-" + std::to_string(++n));
        EXPECT_EQ(answer["return_code"].toInt32(), s.code);
        if (s.code == 0) {
            EXPECT_EQ(json(answer["data"]), raised);
        }
    }
    TestGateway restarted(player.args());
    const Value heroes = player.record(restarted)["avatars"];
    EXPECT_EQ(heroes["A_3001_4|3"]["phase"].toInt32(), 1);
    EXPECT_EQ(heroes["A_3001_4|3"]["hp"].toNumber(), 10 + 3 + pith);
    EXPECT_FALSE(heroes.has("A_3001_4|5"));
    for (const char* kept : {"A_3001_4|6", "A_3001_4|7", "A_1001_2|8", "A_2001_2|9"}) EXPECT_TRUE(heroes.has(kept)) << kept;
}

// A fostering is paid in culture books or coins at the table's price and waits, kept, for its save
// (the hero takes the rolled changes, none below 0) or its cancel (he stays as he was); another
// fostering while one waits, a save or a cancel with none waiting, a hero below the fostering's
// stars and a price he cannot pay are refused.
TEST(GatewayKeptHeroes, AFosteringIsPaidOnceAndWaitsForItsSaveOrCancel) {
    const Value culture = simple()["culture"], price = culture["price"];
    const double books10 = num(price["culture_book"]["10"]), coins10 = num(price["coin"]["10"]), coins1 = num(price["coin"]["1"]);
    ASSERT_GT(books10, 0);
    ASSERT_GT(coins1, 0);
    ASSERT_GE(30, num(culture["culture_lv"])) << "his level fosters";
    ASSERT_LT(2, num(culture["avatar_culture"][std::size_t{0}])) << "a two-star hero is below the fostering's stars";
    ASSERT_GE(3, num(culture["avatar_culture"][std::size_t{0}])) << "a three-star one is not";
    // The books of two ten-fosterings less one, the coins of a ten-fostering and a one-fostering less one.
    const double books = 2 * books10 - 1, coins = coins10 + coins1 - 1;
    Heroes player(R"({
      "coin": )" + text(coins) + R"(, "lv": 30,
      "avatars": {"A_1001_3|1": {"id": "A_1001_3|1", "lv": 12, "slv": 2},
                  "A_2001_3|2": {"id": "A_2001_3|2", "lv": 12, "slv": 2, "hp": 3, "ap": 1},
                  "A_1001_2|4": {"id": "A_1001_2|4", "lv": 12, "slv": 2}},
      "attrs": {"culture_book": )" + text(books) + R"(}
    })");
    TestGateway gateway(player.args());
    struct Step {
        const char* command;
        const char* params;
        int code;
        double books, coins;   // after it
        bool waiting;
    } steps[] = {
        {"user.avatar_culture_save", "{}", zav::tools::refusal::kNothingWaiting, books, coins, false},
        {"user.avatar_culture_cancel", "{}", zav::tools::refusal::kNothingWaiting, books, coins, false},
        {"user.avatar_culture", R"({"aid": "A_1001_2|4", "type": "coin", "num": 1})", zav::tools::refusal::kTooFewStars, books, coins, false},   // two stars
        {"user.avatar_culture", R"({"aid": "A_2001_3|2", "type": "culture_book", "num": 10})", 0, books - books10, coins, true},
        {"user.avatar_culture", R"({"aid": "A_2001_3|2", "type": "coin", "num": 1})", zav::tools::refusal::kFosteringWaitsText,
         books - books10, coins, true},   // one waits
        {"user.avatar_culture_save", "{}", 0, books - books10, coins, false},
        {"user.avatar_culture", R"({"aid": "A_2001_3|2", "type": "culture_book", "num": 10})", zav::tools::refusal::kCultureBooksShortText,
         books - books10, coins, false},
        {"user.avatar_culture", R"({"aid": "A_2001_3|2", "type": "coin", "num": 10})", 0, books - books10, coins - coins10, true},
        {"user.avatar_culture_cancel", "{}", 0, books - books10, coins - coins10, false},
        {"user.avatar_culture", R"({"aid": "A_2001_3|2", "type": "coin", "num": 1})", zav::tools::refusal::kCoinsShort,
         books - books10, coins - coins10, false},
    };
    int n = 0;
    Value rolled, saved;   // the first fostering's roll, and the hero it saved
    for (const Step& s : steps) {
        SCOPED_TRACE(std::to_string(n + 1) + ": " + s.command + " " + s.params);
        const std::string id = "step-" + std::to_string(++n);
        const Value answer = player.send(gateway, s.command, s.params, id);
        EXPECT_EQ(answer["return_code"].toInt32(), s.code);
        EXPECT_EQ(json(player.send(gateway, s.command, s.params, id)), json(answer)) << "the same again";
        const Value record = player.record(gateway);
        EXPECT_EQ(record["attrs"]["culture_book"].toNumber(), s.books);
        EXPECT_EQ(record["coin"].toNumber(), s.coins);
        EXPECT_EQ(record["attrs"]["avatar_culture"].isObject(), s.waiting);
        if (s.code == 0 && std::string(s.command) == "user.avatar_culture") {
            EXPECT_EQ(answer["data"]["culture_book"].toNumber(), s.books);
            EXPECT_EQ(answer["data"]["coin"].toNumber(), s.coins);
            EXPECT_EQ(answer["data"]["avatar_culture"]["aid"].toString(), "A_2001_3|2");
            EXPECT_EQ(json(record["attrs"]["avatar_culture"]["save_status"]), json(answer["data"]["avatar_culture"]["save_status"]));
        }
        if (n == 4) rolled = record["attrs"]["avatar_culture"]["save_status"];
        if (n == 6) {
            // The roll waiting added to his points (hp 3, ap 1, none of the others), none below 0.
            const double hp = std::max(0.0, 3 + rolled["hp"].toNumber()), ap = std::max(0.0, 1 + rolled["ap"].toNumber());
            const double dePh = std::max(0.0, rolled["de_ph"].toNumber()), deMa = std::max(0.0, rolled["de_ma"].toNumber());
            EXPECT_EQ(json(answer["data"]), R"({"id":"A_2001_3|2","lv":12,"slv":2,"hp":)" + platform::NumberToString(hp) +
                                                R"(,"ap":)" + platform::NumberToString(ap) + R"(,"de_ph":)" +
                                                platform::NumberToString(dePh) + R"(,"de_ma":)" + platform::NumberToString(deMa) + "}");
            EXPECT_EQ(json(record["avatars"]["A_2001_3|2"]), json(answer["data"]));
            saved = record["avatars"]["A_2001_3|2"];
        }
        if (n == 9) {
            EXPECT_EQ(json(record["avatars"]["A_2001_3|2"]), json(saved)) << "a cancel leaves the hero";
        }
    }
    // A new player has no fostering of another's waiting.
    TestGateway restarted(player.args());
    const Value fresh = restarted.call("user.login", Value::newObject({{"session_key", "new@example.com"}, {"sessionid", "secret42"},
                                                                       {"pf", "tvun"}, {"zone", "999-02"}}))["data"];
    EXPECT_TRUE(fresh["attrs"]["avatar_culture"].isNull()) << json(fresh["attrs"]["avatar_culture"]);
}

// A morph raises the hero one level above his old cap (his template's), once; a skill book fed loses
// its food whatever comes of it, costs its level x stars x "skill_book_exp"[5] gold and rises at the
// food's chance.
TEST(GatewayKeptHeroes, AMorphAndASkillBookFedChangeTheKeptHeroAndItemOnce) {
    const double cap = num(testing_net::configuration()["avatar"]["A_1001_3"]["tl"][std::size_t{4}]);
    ASSERT_GT(cap, 1);
    const double perLevel = num(Json::parse(kSkillBookExp)[std::size_t{5}]), stars = 3;   // E_6101_3
    const double first = 1000 - 1 * stars * perLevel, second = first - 2 * stars * perLevel;
    ASSERT_GE(second, 0) << "his gold pays both";
    Heroes player(R"({
      "gold": 1000,
      "avatars": {"A_1001_3|1": {"id": "A_1001_3|1", "lv": )" + text(cap) + R"(, "slv": 2}},
      "my_equips": {"1": {"eid": "E_6101_3", "lv": 1, "slv": 1}, "2": {"eid": "E_6102_2", "lv": 1, "slv": 1},
                    "3": {"eid": "E_6101_3", "lv": 1, "slv": 1}, "4": {"eid": "E_1101_3", "lv": 1, "slv": 3}}
    })");
    TestGateway gateway(player.args());
    const Value morph = player.send(gateway, "user.morph", R"({"aid": "A_1001_3|1"})", "morph");
    ASSERT_EQ(morph["return_code"].toInt32(), 0);
    EXPECT_EQ(json(player.send(gateway, "user.morph", R"({"aid": "A_1001_3|1"})", "morph")), json(morph));
    EXPECT_EQ(player.send(gateway, "user.morph", R"({"aid": "A_1001_3|1"})", "morph-2")["return_code"].toInt32(),
              zav::tools::refusal::kMorphedAlreadyText);
    EXPECT_EQ(player.send(gateway, "user.morph", R"({"aid": "A_1001_3|9"})", "morph-3")["return_code"].toInt32(),
              zav::tools::refusal::kNotHeld);

    struct Feed {
        const char* params;
        int code;
        double slv, gold;   // the book's level and the gold after it
        std::vector<const char*> items;
    } feeds[] = {
        {R"({"eqid": "1", "eqids": ["4"]})", zav::tools::refusal::kNotHeld, 1, 1000, {"1", "2", "3", "4"}},   // no skill book
        {R"({"eqid": "1", "eqids": ["1"]})", 5, 1, 1000, {"1", "2", "3", "4"}},   // itself
        {R"({"eqid": "1", "eqids": []})", 5, 1, 1000, {"1", "2", "3", "4"}},
        {R"({"eqid": "1", "eqids": ["3"]})", 0, 2, first, {"1", "2", "4"}},         // certain
        {R"({"eqid": "1", "eqids": ["2"]})", 0, 2, second, {"1", "4"}},              // no chance
        {R"({"eqid": "4", "eqids": ["1"]})", zav::tools::refusal::kNotHeld, 2, second, {"1", "4"}},   // no book fed
    };
    int n = 0;
    for (const Feed& f : feeds) {
        SCOPED_TRACE(f.params);
        const std::string id = "feed-" + std::to_string(++n);
        const Value answer = player.send(gateway, "user.swallow_skillbook", f.params, id);
        EXPECT_EQ(answer["return_code"].toInt32(), f.code);
        EXPECT_EQ(json(player.send(gateway, "user.swallow_skillbook", f.params, id)), json(answer)) << "the same again";
        const Value record = player.record(gateway);
        EXPECT_EQ(record["gold"].toNumber(), f.gold);
        EXPECT_EQ(record["my_equips"]["1"]["slv"].toNumber(), f.slv);
        std::string held;
        for (const auto& [key, item] : record["my_equips"].object()->members()) held += key.str() + " ";
        std::string want;
        for (const char* key : f.items) want += std::string(key) + " ";
        EXPECT_EQ(held, want);
        if (f.code == 0) {
            EXPECT_EQ(answer["data"]["gold"].toNumber(), f.gold);
            EXPECT_EQ(json(answer["data"]["equip"]), json(record["my_equips"]["1"]));
        }
    }
    TestGateway restarted(player.args());
    const Value record = player.record(restarted);
    EXPECT_EQ(json(record["avatars"]["A_1001_3|1"]), R"({"id":"A_1001_3|1","lv":)" + text(cap + 1) + R"(,"slv":2,"exp":0,"morph":1})");
    EXPECT_EQ(json(record["attrs"]["morph"]), R"({"chance":null,"times":1})") << "the morph's state of the answer";
}

// The souls a template of `stars` stars takes ("soul_exchange"), and a soul map as the record holds it.
double soulsFor(const char* kind, int stars) { return num(simple()["soul_exchange"][kind][std::size_t(stars)]); }
std::string souls(std::initializer_list<std::pair<const char*, double>> counts) {
    std::string out = "{";
    for (const auto& [tpl, n] : counts) out += (out.size() > 1 ? ",\"" : "\"") + std::string(tpl) + "\":" + text(n);
    return out + "}";
}

// A soul exchange spends the souls the template's stars need ("soul_exchange") for a new level-1
// hero or item; short souls are refused with a code of their own (255), a full hero bag or a
// template the tables lack with 5.
TEST(GatewayKeptHeroes, ASoulExchangeSpendsTheStarsSoulsForOneNewHeroOrItem) {
    const double two = soulsFor("avatar", 2), three = soulsFor("avatar", 3), four = soulsFor("avatar", 4);
    const double item = soulsFor("equip", 3);
    ASSERT_GT(two, 0);
    ASSERT_GT(three, 0);
    ASSERT_GT(item, 0);
    // Two three-star heroes' souls and some, a four-star's less one, two two-star heroes', a
    // three-star item's and one.
    const double held2001 = 2 * three + 5, held3001 = four - 1, held1001 = 2 * two, heldItem = item + 1;
    Heroes player(R"({
      "avatars": {"A_1001_3|1": {"id": "A_1001_3|1", "lv": 12, "slv": 2}, "A_2001_3|4": {"id": "A_2001_3|4", "lv": 12, "slv": 2}},
      "avatar_soul": )" + souls({{"A_2001_3", held2001}, {"A_3001_4", held3001}, {"A_1001_2", held1001}}) + R"(,
      "equip_soul": )" + souls({{"E_1101_3", heldItem}}) + R"(,
      "my_equips": {"7": {"eid": "E_1001_2", "lv": 1, "slv": 2}},
      "attrs": {"avatar_len": 4}
    })");
    const std::string before = souls({{"A_2001_3", held2001}, {"A_3001_4", held3001}, {"A_1001_2", held1001}});
    const std::string one = souls({{"A_2001_3", held2001 - three}, {"A_3001_4", held3001}, {"A_1001_2", held1001}});
    const std::string both = souls({{"A_2001_3", held2001 - three}, {"A_3001_4", held3001}, {"A_1001_2", held1001 - two}});
    const std::string itemLeft = souls({{"E_1101_3", heldItem - item}});
    TestGateway gateway(player.args());
    struct Step {
        const char* command;
        const char* params;
        int code;
        std::string souls;   // the soul map after it
    } steps[] = {
        {"user.soul_exchange_avatar", R"({"aid": "A_3001_4"})", 255, before},
        {"user.soul_exchange_avatar", R"({"aid": "A_9001_3"})", 5, before},
        {"user.soul_exchange_avatar", R"({"aid": "A_2001_3"})", 0, one},
        {"user.soul_exchange_avatar", R"({"aid": "A_1001_2"})", 0, both},
        {"user.soul_exchange_avatar", R"({"aid": "A_2001_3"})", zav::tools::refusal::kNoRoom, both},   // bag full
        {"user.soul_exchange_equip", R"({"eid": "E_1101_3"})", 0, itemLeft},
        {"user.soul_exchange_equip", R"({"eid": "E_1101_3"})", 255, itemLeft},
    };
    int n = 0;
    for (const Step& s : steps) {
        SCOPED_TRACE(std::to_string(n + 1) + ": " + s.command + " " + s.params);
        const std::string id = "step-" + std::to_string(++n);
        const bool hero = std::string(s.command) == "user.soul_exchange_avatar";
        const Value answer = player.send(gateway, s.command, s.params, id);
        EXPECT_EQ(answer["return_code"].toInt32(), s.code);
        EXPECT_EQ(json(player.send(gateway, s.command, s.params, id)), json(answer)) << "the same again";
        const Value record = player.record(gateway);
        EXPECT_EQ(json(record[hero ? "avatar_soul" : "equip_soul"]), s.souls);
        if (s.code == 0) {
            EXPECT_EQ(json(answer["data"][hero ? "avatar_soul" : "equip_soul"]), s.souls);
            EXPECT_EQ(json(answer["data"][hero ? "avatars" : "my_equips"]), json(record[hero ? "avatars" : "my_equips"]));
        }
    }
    TestGateway restarted(player.args());
    const Value record = player.record(restarted);
    EXPECT_EQ(json(record["avatars"]["A_2001_3|5"]), R"({"id":"A_2001_3|5","lv":1,"slv":1})");
    EXPECT_EQ(json(record["avatars"]["A_1001_2|6"]), R"({"id":"A_1001_2|6","lv":1,"slv":1})");
    EXPECT_EQ(json(record["my_equips"]["8"]), R"({"eid":"E_1101_3","lv":1,"slv":3})");
}

// Souls a gift mail gives are the player's: a claim adds them to his own (five held, the rest of a
// three-star hero's given), the claim's answer carries his map, and they buy a hero once.
TEST(GatewayKeptHeroes, SoulsOfAGiftMailAreThePlayersToExchange) {
    const double three = soulsFor("avatar", 3);
    ASSERT_GT(three, 5);
    Heroes player(R"({"avatar_soul": {"A_2001_3": 5}})");
    std::ifstream in(kDefaultScenario + "/user.get_msg.json");
    std::stringstream bytes;
    bytes << in.rdbuf();
    Value mail = Json::parse(bytes.str(), testing_net::keptStateJson());
    Value(mail["data"]["gift_msg"]["101"])
        .set("gift_dict", Json::parse(R"({"coin": 100, "avatar_soul": )" + souls({{"A_2001_3", three - 5}, {"A_3001_4", 3}}) + "}"));
    std::ofstream(player.overlay.path() / "user.get_msg.json") << Json::stringify(mail, testing_net::keptStateJson());

    TestGateway gateway(player.args());
    EXPECT_EQ(player.send(gateway, "user.soul_exchange_avatar", R"({"aid": "A_2001_3"})", "early")["return_code"].toInt32(), 255);
    const Value claim = player.send(gateway, "user.get_gift_msg", R"({"gk": "101"})", "claim");
    ASSERT_EQ(claim["return_code"].toInt32(), 0) << json(claim);
    EXPECT_EQ(json(claim["data"]["avatar_soul"]), souls({{"A_2001_3", three}, {"A_3001_4", 3}}));
    EXPECT_NE(player.send(gateway, "user.get_gift_msg", R"({"gk": "101"})", "claim-2")["return_code"].toInt32(), 0);
    TestGateway restarted(player.args());
    EXPECT_EQ(json(player.record(restarted)["avatar_soul"]), souls({{"A_2001_3", three}, {"A_3001_4", 3}}));
    EXPECT_EQ(player.send(restarted, "user.soul_exchange_avatar", R"({"aid": "A_2001_3"})", "exchange")["return_code"].toInt32(), 0);
    EXPECT_EQ(json(player.record(restarted)["avatar_soul"]), souls({{"A_2001_3", 0}, {"A_3001_4", 3}}));
}

}  // namespace
