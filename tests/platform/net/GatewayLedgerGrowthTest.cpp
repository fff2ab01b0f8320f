// The ledger of a kept player's growth: items sold, heroes raised a phase or a star, items bought
// with souls, skill books fed and items washed in coins. Each takes and pays what the game's own
// figures in the configuration say for the request (two different requests each); the same
// request again under its action id changes nothing; a restart shows the same record; and a
// request the player lacks the means for is refused with words that name what he lacks.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "Refusals.h"
#include "platform/Json.h"
#include "platform/Value.h"
#include "platform/net/LedgerPlayer.h"
#include "platform/net/TestGateway.h"

namespace {

namespace refusal = zav::tools::refusal;
using platform::Value;
using testing_net::json;
using testing_net::LedgerPlayer;
using testing_net::TestGateway;

double num(const Value& v) { return v.isNumber() ? v.toNumber() : 0; }
const Value simple() { return testing_net::configuration()["system_simple"]; }
double simpleAt(const char* list, std::size_t k) { return num(simple()[list][k]); }
std::string text(double v) { return platform::NumberToString(v); }

// An item's template "E_<type><...>_<stars>": its stars and the group of its type.
int starsOf(const std::string& eid) { return std::stoi(eid.substr(eid.rfind('_') + 1)); }
std::size_t typeGroupOf(const std::string& eid) {
    const int type = eid[2] - '0';
    return type <= 2 ? 0 : std::size_t(type - 2);
}

// The gold a rise from level `lv` costs, and what a sale pays: half of the rises to the item's level
// (rounded down) and its template's gold; marks for its washed points; dust for its stars.
double riseGold(const std::string& eid, double lv) {
    return std::trunc((simpleAt("equip_config", 5) + lv * lv * lv * simpleAt("equip_config", 4)) *
                      simpleAt("equipstar_gold", std::size_t(starsOf(eid) - 1)) *
                      simpleAt("equipspace_gold", typeGroupOf(eid)));
}
struct Sold {
    double gold = 0, marks = 0;
    std::vector<double> dust = std::vector<double>(4, 0.0);
};
void addSale(Sold& s, const std::string& eid, double lv, double points) {
    double rises = 0;
    for (double k = lv - 1; k >= 1; --k) rises += riseGold(eid, k);
    s.gold += std::trunc(rises * simpleAt("equip_config", 6)) +
              num(testing_net::configuration()["equip"][eid]["gold"]);
    s.marks += std::trunc(points / simpleAt("equip_config", 10) * starsOf(eid) * simpleAt("equip_config", 7));
    const int stars = starsOf(eid);
    if (stars >= 3) s.dust[std::size_t(stars - 3)] += num(simple()["dust"]["tear"][typeGroupOf(eid)][std::size_t(stars - 3)]);
}

// Two sales of different sizes: the items gone, the gold, marks and dust of each added.
TEST(GatewayLedgerGrowthSale, ASaleTakesTheItemsAndPaysWhatTheyFetch) {
    LedgerPlayer player(R"({
      "gold": 1000, "mark": 40,
      "my_equips": {"4": {"eid": "E_1101_3", "lv": 4, "new_4attrs": {"hit": 60, "crit": 40}},
                    "5": {"eid": "E_1001_2", "lv": 1},
                    "6": {"eid": "E_1001_2", "lv": 5, "new_4attrs": {"flee": 50}},
                    "7": {"eid": "E_1101_3", "lv": 1}},
      "attrs": {"dust": [3, 0, 0, 1]}
    })");
    Sold first, second;
    addSale(first, "E_1101_3", 4, 100);
    addSale(first, "E_1001_2", 1, 0);
    addSale(second, "E_1001_2", 5, 50);
    ASSERT_GT(first.marks, 0);
    ASSERT_GT(second.marks, 0);
    Value after;
    {
        TestGateway g(player.args());
        const Value start = player.record(g);
        const Value answer = player.send(g, "user.equip_sell", R"({"eqids": ["4", "5"]})", "sell-1");
        ASSERT_EQ(answer["return_code"].toInt32(), 0) << json(answer);
        const Value sold = player.record(g);
        EXPECT_EQ(num(sold["gold"]), num(start["gold"]) + first.gold);
        EXPECT_EQ(num(sold["mark"]), num(start["mark"]) + first.marks);
        for (std::size_t k = 0; k < 4; ++k)
            EXPECT_EQ(num(sold["attrs"]["dust"][k]), num(start["attrs"]["dust"][k]) + first.dust[k]) << k;
        EXPECT_FALSE(sold["my_equips"].has("4"));
        EXPECT_FALSE(sold["my_equips"].has("5"));
        EXPECT_EQ(json(player.send(g, "user.equip_sell", R"({"eqids": ["4", "5"]})", "sell-1")), json(answer));
        EXPECT_EQ(json(player.record(g)), json(sold)) << "sent again under its action id";

        ASSERT_EQ(player.send(g, "user.equip_sell", R"({"eqids": ["6"]})", "sell-2")["return_code"].toInt32(), 0);
        after = player.record(g);
        EXPECT_EQ(num(after["gold"]), num(sold["gold"]) + second.gold);
        EXPECT_EQ(num(after["mark"]), num(sold["mark"]) + second.marks);
        EXPECT_EQ(json(after["attrs"]["dust"]), json(sold["attrs"]["dust"])) << "a two-star item gives no dust";
        EXPECT_EQ(json(after["my_equips"]), R"({"7":{"eid":"E_1101_3","lv":1}})");
    }
    TestGateway restarted(player.args());
    EXPECT_EQ(json(player.record(restarted)), json(after)) << "after a restart: the items stay sold";
}

// The configuration's tables overlaid for these heroes: a four-star of the second phase list has
// one phase, for one hero of its template, worth its points; the three-star A_3001_4 rises for an
// A_1001 hero and an A_2001_2, the A_2001_2 for an A_1001.
const char* const kPhases = R"({"$merge": true, "data": {"cfg": {"system_simple": {"phase_config": [{}, {"4": [1, 1, 0, 5, 0]}]}}}})";
std::string starUpTables() {
    auto withMaterials = [](const char* aid, const char* materials) {
        Value tl = platform::Json::parse(json(testing_net::configuration()["avatar"][aid]["tl"]));
        tl.setAt(8, platform::Json::parse(materials));
        return std::string("\"") + aid + "\": {\"tl\": " + json(tl) + "}";
    };
    return R"({"$merge": true, "data": {"cfg": {"avatar": {)" + withMaterials("A_3001_4", R"(["A_1001", "A_2001_2"])") +
           ", " + withMaterials("A_2001_2", R"(["A_1001"])") + "}}}}";
}

constexpr const char* kPoints[] = {"hp", "ap", "de_ph", "de_ma"};

// Two phase-ups of two heroes: each takes the one hero of his template the phase asks for and adds
// the phase's points and the material's to his own.
TEST(GatewayLedgerGrowthPhase, APhaseUpTakesItsMaterialAndAddsThePhasesPoints) {
    LedgerPlayer player(R"({
      "avatars": {"A_3001_4|3": {"id": "A_3001_4|3", "lv": 60, "slv": 2, "hp": 10},
                  "A_3001_4|4": {"id": "A_3001_4|4", "lv": 20, "slv": 1, "hp": 20, "ap": 4},
                  "A_3001_4|5": {"id": "A_3001_4|5", "lv": 3, "slv": 1, "hp": 3},
                  "A_3001_4|6": {"id": "A_3001_4|6", "lv": 3, "slv": 1, "ap": 2, "de_ma": 1}}
    })", {{"sys.get_config", kPhases}});
    const Value phase = platform::Json::parse(kPhases)["data"]["cfg"]["system_simple"]["phase_config"][std::size_t{1}]["4"];
    const double pith = num(phase[std::size_t{3}]);
    ASSERT_EQ(num(phase[std::size_t{0}]), 1) << "one material";
    struct Step {
        const char* params;
        const char* aid;
        const char* material;
    } steps[] = {{R"({"aid": "A_3001_4|3", "aids": ["A_3001_4|5"]})", "A_3001_4|3", "A_3001_4|5"},
                 {R"({"aid": "A_3001_4|4", "aids": ["A_3001_4|6"]})", "A_3001_4|4", "A_3001_4|6"}};
    Value after;
    {
        TestGateway g(player.args());
        int n = 0;
        for (const Step& s : steps) {
            SCOPED_TRACE(s.params);
            const Value before = player.record(g);
            const std::string id = "phase-" + std::to_string(++n);
            const Value answer = player.send(g, "user.phase_up", s.params, id);
            ASSERT_EQ(answer["return_code"].toInt32(), 0) << json(answer);
            after = player.record(g);
            const Value was = before["avatars"][s.aid], raised = after["avatars"][s.aid];
            EXPECT_EQ(num(raised["phase"]), num(was["phase"]) + 1);
            for (const char* key : kPoints)
                EXPECT_EQ(num(raised[key]), num(was[key]) + num(before["avatars"][s.material][key]) + pith) << key;
            EXPECT_FALSE(after["avatars"].has(s.material));
            EXPECT_EQ(after["avatars"].object()->members().size(), before["avatars"].object()->members().size() - 1);
            EXPECT_EQ(json(player.send(g, "user.phase_up", s.params, id)), json(answer));
            EXPECT_EQ(json(player.record(g)), json(after)) << "sent again under its action id";
        }
    }
    TestGateway restarted(player.args());
    EXPECT_EQ(json(player.record(restarted)), json(after)) << "after a restart: the phases stay raised";
}

// Two star-ups of two heroes at their level's cap: each takes the materials its star asks for, in
// their order, and stands at level 1 of the next star with their points added to his.
TEST(GatewayLedgerGrowthStar, AStarUpTakesItsMaterialsAndRaisesTheStar) {
    LedgerPlayer player(R"({
      "avatars": {"A_3001_4|3": {"id": "A_3001_4|3", "lv": 60, "slv": 2, "hp": 40, "ap": 1},
                  "A_1001_2|7": {"id": "A_1001_2|7", "lv": 5, "slv": 1, "hp": 30},
                  "A_2001_2|8": {"id": "A_2001_2|8", "lv": 5, "slv": 1, "hp": 40, "ap": 2},
                  "A_2001_2|10": {"id": "A_2001_2|10", "lv": 50, "slv": 1, "de_ph": 3},
                  "A_1001_2|11": {"id": "A_1001_2|11", "lv": 1, "slv": 1, "de_ph": 4}}
    })", {{"sys.get_config", starUpTables()}});
    struct Step {
        const char* params;
        const char* aid;
        const char* raisedId;
        std::vector<const char*> materials;
    } steps[] = {{R"({"aid": "A_3001_4|3", "aids": ["A_1001_2|7", "A_2001_2|8"]})", "A_3001_4|3", "A_3001_5|3",
                  {"A_1001_2|7", "A_2001_2|8"}},
                 {R"({"aid": "A_2001_2|10", "aids": ["A_1001_2|11"]})", "A_2001_2|10", "A_2001_3|10", {"A_1001_2|11"}}};
    Value after;
    {
        TestGateway g(player.args());
        int n = 0;
        for (const Step& s : steps) {
            SCOPED_TRACE(s.params);
            const Value before = player.record(g);
            const std::string id = "star-" + std::to_string(++n);
            const Value answer = player.send(g, "user.star_up", s.params, id);
            ASSERT_EQ(answer["return_code"].toInt32(), 0) << json(answer);
            after = player.record(g);
            const Value was = before["avatars"][s.aid], raised = after["avatars"][s.raisedId];
            ASSERT_TRUE(raised.isObject()) << json(after["avatars"]);
            EXPECT_FALSE(after["avatars"].has(s.aid));
            EXPECT_EQ(num(raised["lv"]), 1);
            for (const char* key : kPoints) {
                double sum = num(was[key]);
                for (const char* m : s.materials) sum += num(before["avatars"][m][key]);
                EXPECT_EQ(num(raised[key]), std::min(sum, 99.0)) << key;
            }
            for (const char* m : s.materials) EXPECT_FALSE(after["avatars"].has(m)) << m;
            EXPECT_EQ(json(player.send(g, "user.star_up", s.params, id)), json(answer));
            EXPECT_EQ(json(player.record(g)), json(after)) << "sent again under its action id";
        }
        EXPECT_EQ(after["avatars"].object()->members().size(), 2u);
    }
    TestGateway restarted(player.args());
    EXPECT_EQ(json(player.record(restarted)), json(after)) << "after a restart: the stars stay raised";
}

// Two items bought with souls of their templates: each takes the souls its stars need and adds a
// new level-1 item of the template; souls short are refused with the server's code for it.
TEST(GatewayLedgerGrowthSouls, AnItemBoughtWithSoulsTakesTheSoulsItsStarsNeed) {
    LedgerPlayer player(R"({"equip_soul": {"E_1101_3": 45, "E_1001_2": 25}, "my_equips": {"3": {"eid": "E_1001_2", "lv": 2}}})");
    const Value need = simple()["soul_exchange"]["equip"];
    Value after;
    {
        TestGateway g(player.args());
        int n = 0;
        for (const char* eid : {"E_1101_3", "E_1001_2"}) {
            SCOPED_TRACE(eid);
            const Value before = player.record(g);
            const std::string params = std::string(R"({"eid": ")") + eid + "\"}";
            const std::string id = "souls-" + std::to_string(++n);
            const Value answer = player.send(g, "user.soul_exchange_equip", params, id);
            ASSERT_EQ(answer["return_code"].toInt32(), 0) << json(answer);
            after = player.record(g);
            EXPECT_EQ(num(after["equip_soul"][eid]),
                      num(before["equip_soul"][eid]) - num(need[std::size_t(starsOf(eid))]));
            EXPECT_EQ(after["my_equips"].object()->members().size(), before["my_equips"].object()->members().size() + 1);
            std::size_t bought = 0;
            for (const auto& [key, item] : after["my_equips"].object()->members())
                if (!before["my_equips"].has(key.str()) && item["eid"].toString() == eid && num(item["lv"]) == 1) ++bought;
            EXPECT_EQ(bought, 1u) << json(after["my_equips"]);
            EXPECT_EQ(json(player.send(g, "user.soul_exchange_equip", params, id)), json(answer));
            EXPECT_EQ(json(player.record(g)), json(after)) << "sent again under its action id";
        }
        // 15 and 5 souls left, short of 30 and 20.
        for (const char* eid : {"E_1101_3", "E_1001_2"}) {
            SCOPED_TRACE(eid);
            const Value answer =
                player.send(g, "user.soul_exchange_equip", std::string(R"({"eid": ")") + eid + "\"}", std::string("short-") + eid);
            EXPECT_EQ(answer["return_code"].toInt32(), 255) << json(answer);
            EXPECT_NE(testing_net::wordsOf(255).find("souls"), std::string::npos) << "the refusal's words name the souls";
            EXPECT_EQ(json(player.record(g)), json(after)) << "a refusal changes nothing";
        }
    }
    TestGateway restarted(player.args());
    EXPECT_EQ(json(player.record(restarted)), json(after)) << "after a restart: the souls stay spent";
}

// Two skill books fed (the food certain to raise the book, by the overlaid odds): the food gone, the
// book a level up, the gold its level x stars x the configured figure; gold short is refused.
TEST(GatewayLedgerGrowthSkillBook, AFedSkillBookCostsTheGoldOfItsLevelAndStars) {
    LedgerPlayer player(R"({
      "gold": 1000,
      "my_equips": {"1": {"eid": "E_6101_3", "lv": 1, "slv": 1}, "2": {"eid": "E_6101_3", "lv": 1, "slv": 1},
                    "3": {"eid": "E_6101_3", "lv": 1, "slv": 1}, "4": {"eid": "E_6101_3", "lv": 1, "slv": 1},
                    "5": {"eid": "E_6101_3", "lv": 1, "slv": 1}}
    })", {{"sys.get_config", R"({"$merge": true, "data": {"cfg": {"system_simple": {"skill_book_rand": [0, 0, 1, 1, 1]}}}})"}});
    const double perLevel = simpleAt("skill_book_exp", 5);
    ASSERT_GT(perLevel, 0);
    struct Feed {
        const char* params;
        std::vector<const char*> food;
    } feeds[] = {{R"({"eqid": "1", "eqids": ["2"]})", {"2"}}, {R"({"eqid": "1", "eqids": ["3", "4"]})", {"3", "4"}}};
    Value after;
    {
        TestGateway g(player.args());
        int n = 0;
        for (const Feed& f : feeds) {
            SCOPED_TRACE(f.params);
            const Value before = player.record(g);
            const double slv = num(before["my_equips"]["1"]["slv"]);
            const std::string id = "feed-" + std::to_string(++n);
            const Value answer = player.send(g, "user.swallow_skillbook", f.params, id);
            ASSERT_EQ(answer["return_code"].toInt32(), 0) << json(answer);
            after = player.record(g);
            EXPECT_EQ(num(after["gold"]), num(before["gold"]) - std::trunc(slv * starsOf("E_6101_3") * perLevel));
            EXPECT_EQ(num(after["my_equips"]["1"]["slv"]), slv + 1);
            for (const char* eaten : f.food) EXPECT_FALSE(after["my_equips"].has(eaten)) << eaten;
            EXPECT_EQ(json(player.send(g, "user.swallow_skillbook", f.params, id)), json(answer));
            EXPECT_EQ(json(player.record(g)), json(after)) << "sent again under its action id";
        }
        // 1000 - 300 - 600 = 100 gold left, short of the 900 a level-3 book costs.
        ASSERT_LT(num(after["gold"]), 3 * starsOf("E_6101_3") * perLevel);
        testing_net::expectRefusals(player, g, "user.swallow_skillbook",
                                    {{"gold short", R"({"eqid": "1", "eqids": ["5"]})", refusal::kGoldShortText, "gold"}});
    }
    TestGateway restarted(player.args());
    EXPECT_EQ(json(player.record(restarted)), json(after)) << "after a restart: the same gold and books";
}

// Two coin washes, one and ten: each takes (the configured base + stars x the per-star figure) coins
// a wash and counts the washes; a result waits until dropped; coins short are refused.
TEST(GatewayLedgerGrowthWash, ACoinWashTakesTheCoinsOfItsWashes) {
    LedgerPlayer player(R"({"coin": 1400, "my_equips": {"4": {"eid": "E_1101_3", "lv": 3}}, "attrs": {"equip_forge": null}})");
    const double perWash = simpleAt("equip_config", 8) + starsOf("E_1101_3") * simpleAt("equip_config", 9);
    ASSERT_GT(perWash, 0);
    Value after;
    {
        TestGateway g(player.args());
        int n = 0;
        for (const double times : {1.0, 10.0}) {
            SCOPED_TRACE(times);
            const Value before = player.record(g);
            const std::string params = R"({"eqid": "4", "ttype": "coin", "num": )" + text(times) + "}";
            const std::string id = "wash-" + std::to_string(++n);
            const Value answer = player.send(g, "user.equip_wash", params, id);
            ASSERT_EQ(answer["return_code"].toInt32(), 0) << json(answer);
            const Value washed = player.record(g);
            EXPECT_EQ(num(washed["coin"]), num(before["coin"]) - perWash * times);
            EXPECT_EQ(num(washed["records"]["coin_wash_count"]), num(before["records"]["coin_wash_count"]) + times);
            EXPECT_TRUE(washed["attrs"]["equip_forge"].isObject());
            EXPECT_EQ(json(player.send(g, "user.equip_wash", params, id)), json(answer));
            EXPECT_EQ(json(player.record(g)), json(washed)) << "sent again under its action id";
            ASSERT_EQ(player.send(g, "user.equip_wash_cancel", "{}", "cancel-" + std::to_string(n))["return_code"].toInt32(), 0);
            after = player.record(g);
            EXPECT_EQ(num(after["coin"]), num(washed["coin"])) << "a result dropped gives nothing back";
        }
        ASSERT_LT(num(after["coin"]), 10 * perWash);
        testing_net::expectRefusals(player, g, "user.equip_wash",
                                    {{"coins short", R"({"eqid": "4", "ttype": "coin", "num": 10})", refusal::kCoinsShort, "coins"}});
    }
    TestGateway restarted(player.args());
    EXPECT_EQ(json(player.record(restarted)), json(after)) << "after a restart: the coins stay taken";
}

}  // namespace
