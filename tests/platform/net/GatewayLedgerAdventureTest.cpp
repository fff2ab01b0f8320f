// The ledger of the wild area's adventures: an expedition, an exploration revive, a fragment hunt's
// piece and a set composed change a kept player's record by exactly what the game's rules say they
// take and give for that request (the core's AdventureRules and fragment rule, which the screens
// offer by, with the world's tables of the scenario), a second send under the same action id changes
// nothing, a restart of the gateway shows the same record, and each request the player lacks the
// means for is refused with the code whose configured words name the reason. An exploration fight
// leaves its heroes with their health at its end. The gateway runs as scripts/run starts it (the
// default scenario with a state folder), its hero kinds taken from the scenario's configuration.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "com/pelvan/game/global/AdventureRules.h"
#include "com/pelvan/game/global/GlobalFunction.h"
#include "platform/Json.h"
#include "platform/Value.h"
#include "platform/net/GatewayTestScenario.h"
#include "platform/net/LedgerPlayer.h"
#include "platform/net/TestGateway.h"

namespace {

namespace rules = com::pelvan::game::global::AdventureRules;
using com::pelvan::game::global::GlobalFunction;
using platform::Json;
using platform::Value;
using testing_net::TestGateway;
using gateway_test::kDefaultScenario;
using testing_net::configuration;
using testing_net::expectRefusals;
using testing_net::json;
using testing_net::readJson;
using Player = testing_net::LedgerPlayer;

// The scenario's first hero kind of the first type ("A_1" in its id), and that kind at `star`
// stars (its template id with the last digit changed).
std::string firstKind() {
    for (const auto& [id, definition] : configuration()["avatar"].object()->members())
        if (id.str().find("A_1") != std::string::npos) return id.str();
    return {};
}
std::string kindAt(int star) {
    const std::string tpl = firstKind();
    return tpl.substr(0, tpl.size() - 1) + std::to_string(star);
}

// ---- The expedition ----

// The scenario's configuration with the first kind at four and five stars, which the expedition
// takes (the default scenario has none of them).
std::string kindsOfFourAndFiveStars() {
    Value avatar = Value::newObject();
    for (int star : {4, 5}) {
        Value definition = Json::parse(json(configuration()["avatar"][firstKind()]));
        definition.set("id", kindAt(star));
        avatar.set(kindAt(star), definition);
    }
    return R"({"$merge": true, "data": {"cfg": {"avatar": )" + json(avatar) + "}}}";
}

const Value& expeditionWorld() {
    static const Value world = readJson(kDefaultScenario + "/user.expedition.json");
    return world;
}

std::string grownForExpedition(const std::string& more = "") {
    const std::string k4 = kindAt(4), k5 = kindAt(5), k3 = firstKind();
    return R"({"avatars": {")" + k4 + R"(|21": {"id": ")" + k4 + R"(|21", "lv": 1, "slv": 1},
                          ")" + k4 + R"(|22": {"id": ")" + k4 + R"(|22", "lv": 3, "slv": 1},
                          ")" + k5 + R"(|23": {"id": ")" + k5 + R"(|23", "lv": 2, "slv": 1},
                          ")" + k4 + R"(|24": {"id": ")" + k4 + R"(|24", "lv": 1, "slv": 1},
                          ")" + k4 + R"(|25": {"id": ")" + k4 + R"(|25", "lv": 1, "slv": 1},
                          ")" + k3 + R"(|26": {"id": ")" + k3 + R"(|26", "lv": 1, "slv": 1}},
              "team": [[")" + k4 + R"(|25"]], "lv": 30, "vip_lv": 0)" + more + R"(,
              "attrs": {"dn": {"1": [1, ")" + k4 + R"(|24"]}, "dn_stone": 60, "avatar_len": 60}})";
}

// Sending one hero, then two of other stars, takes exactly those heroes and gives the DN stones
// their stars earn in the world's table and at most one hero of the world's pool, drawn by the
// player's own source; the expedition's count goes up by one each time. The same request under
// its id changes nothing more, and a restart shows the same heroes and stones.
TEST(GatewayLedgerAdventure, AnExpeditionTakesTheHeroesSentAndPaysTheStonesOfTheirStars) {
    const std::string k4 = kindAt(4), k5 = kindAt(5);
    Player player(grownForExpedition(), {{"sys.get_config", kindsOfFourAndFiveStars()}});
    struct Send {
        const char* id;
        std::vector<std::string> heroes;
    } sends[] = {{"one", {k4 + "|21"}}, {"two", {k4 + "|22", k5 + "|23"}}};
    const Value stones = expeditionWorld()["$stones"];
    const Value pool = expeditionWorld()["$pool"];
    double dn = 60;
    Value last;
    {
        TestGateway gateway(player.args());
        for (const Send& send : sends) {
            SCOPED_TRACE(send.id);
            Value aids = Value::newArray();
            double earned = 0;
            for (const std::string& id : send.heroes) {
                aids.push(id);
                ASSERT_TRUE(rules::expeditionHero(id)) << id;
                earned += stones[std::string(1, id.substr(0, id.find('|')).back())].toNumber();   // by the template's star
            }
            ASSERT_GT(earned, 0);
            const Value before = player.record(gateway);
            const std::string params = R"({"aids": )" + json(aids) + "}";
            const Value answer = player.send(gateway, "user.expedition", params, send.id);
            ASSERT_EQ(answer["return_code"].toInt32(), 0) << json(answer);
            dn += earned;
            const Value record = player.record(gateway);
            EXPECT_EQ(record["attrs"]["dn_stone"].toNumber(), dn) << "the stones of the heroes' stars";
            EXPECT_EQ(answer["data"]["dn_stone"].toNumber(), dn);
            for (const std::string& id : send.heroes) EXPECT_FALSE(record["avatars"].has(id)) << id << " is gone";
            const Value back = answer["data"]["get_avatars"];
            ASSERT_TRUE(back.isObject());
            EXPECT_LE(back.object()->members().size(), 1u) << "one draw an expedition";
            for (const auto& [id, hero] : back.object()->members()) {
                EXPECT_GT(pool[id.str().substr(0, id.str().find('|'))].toNumber(), 0) << id.str() << " is of the pool";
                EXPECT_FALSE(before["avatars"].has(id.view())) << "a number none of his has";
                EXPECT_EQ(json(record["avatars"][id.view()]), json(hero));
            }
            EXPECT_EQ(record["avatars"].object()->members().size(),
                      before["avatars"].object()->members().size() - send.heroes.size() + back.object()->members().size());
            EXPECT_EQ(json(record["attrs"]["expedition"]), json(answer["data"]["attr_expedition"]));
            EXPECT_EQ(record["attrs"]["expedition"]["times"].toNumber(), &send == &sends[0] ? 1 : 2);
            EXPECT_EQ(json(player.send(gateway, "user.expedition", params, send.id)), json(answer));
            EXPECT_EQ(json(player.record(gateway)), json(record)) << "the same expedition again changes nothing";
            last = record;
        }
        // Worked by hand from the world's table: 20 for a four-star hero, 20 + 40 for a four- and a five-star one.
        EXPECT_EQ(dn, 60 + 20 + (20 + 40));
    }
    TestGateway restarted(player.args());
    EXPECT_EQ(json(player.record(restarted)), json(last)) << "a restart shows the same record";
}

// Without the means: heroes he does not hold, named twice, of his team or a DN slot, of a kind or
// stars the expedition does not take, none or six; a level below the expedition's, a day it is not
// open. Each is refused with its reason's code and changes nothing.
TEST(GatewayLedgerAdventure, AnExpeditionWithoutTheMeansIsRefusedWithItsReason) {
    const std::string k4 = kindAt(4), k3 = firstKind();
    const std::string six = "[\"" + k4 + "|21\", \"" + k4 + "|22\", \"" + kindAt(5) + "|23\", \"" + k4 + "|24\", \"" + k4 +
                            "|25\", \"" + k3 + "|26\"]";
    {
        Player player(grownForExpedition(), {{"sys.get_config", kindsOfFourAndFiveStars()}});
        TestGateway gateway(player.args());
        expectRefusals(player, gateway, "user.expedition", {
            {"a hero he does not hold", R"({"aids": [")" + k4 + R"(|99"]})", 207, "do not have"},
            {"a hero named twice", R"({"aids": [")" + k4 + R"(|21", ")" + k4 + R"(|21"]})", 207, "do not have"},
            {"a hero of his first team", R"({"aids": [")" + k4 + R"(|25"]})", 223, "team"},
            {"a hero in a DN slot", R"({"aids": [")" + k4 + R"(|21", ")" + k4 + R"(|24"]})", 223, "DN slot"},
            {"a hero of three stars", R"({"aids": [")" + k3 + R"(|26"]})", 5, "not possible"},
            {"no hero", R"({"aids": []})", 5, "not possible"},
            {"six heroes", R"({"aids": )" + six + "}", 5, "not possible"},
        });
    }
    {
        Player low(grownForExpedition(R"(, "lv": 12)"), {{"sys.get_config", kindsOfFourAndFiveStars()}});
        TestGateway gateway(low.args());
        expectRefusals(low, gateway, "user.expedition",
                       {{"a level below the expedition's", R"({"aids": [")" + k4 + R"(|21"]})", 206, "level is too low"}});
    }
    {
        const std::string closed = R"({"$merge": true, "data": {"cfg": {"avatar": )" +
                                   json(Json::parse(kindsOfFourAndFiveStars())["data"]["cfg"]["avatar"]) +
                                   R"(, "ploy_system_simple": {"expedition": {"open_time": [0, 0, 0, 0, 0, 0, 0]}}}}})";
        Player shut(grownForExpedition(), {{"sys.get_config", closed}});
        TestGateway gateway(shut.args());
        expectRefusals(shut, gateway, "user.expedition",
                       {{"a day it is not open", R"({"aids": [")" + k4 + R"(|21"]})", 209, "not open"}});
    }
}

// ---- The exploration's revive ----

std::string grownForRevive(double coin, double left, const std::string& kind) {
    return R"({"coin": )" + platform::NumberToString(coin) + R"(, "vip_lv": 0,
               "avatars": {")" + kind + R"(|31": {"id": ")" + kind + R"(|31", "lv": 12, "slv": 1},
                           ")" + kind + R"(|32": {"id": ")" + kind + R"(|32", "lv": 12, "slv": 1},
                           ")" + kind + R"(|33": {"id": ")" + kind + R"(|33", "lv": 12, "slv": 1}},
               "exploration": {"stage": 2, "army": {
                   ")" + kind + R"(|31": {"id": ")" + kind + R"(|31", "lv": 12, "slv": 1, "current_hp": 0, "max_hp": 700},
                   ")" + kind + R"(|32": {"id": ")" + kind + R"(|32", "lv": 12, "slv": 1, "current_hp": 0, "max_hp": 760},
                   ")" + kind + R"(|33": {"id": ")" + kind + R"(|33", "lv": 12, "slv": 1, "current_hp": 500, "max_hp": 800}}},
               "records": {"exploration_times": {"refresh_count": 2, "refresh_buy": 1, "relive_buy": 0, "vip_relive": )" +
           platform::NumberToString(left) + R"(, "mode_buy": 1}}})";
}

// Two revives take the prices the team screen asks ("relive" after the revives bought: 100, then
// 150), each hero stands at his full health, one revive more bought and one fewer left; the
// exploration's start then answers those counts. The same revive under its id changes nothing
// more, and a restart shows the same army, counts and coins.
TEST(GatewayLedgerAdventure, AReviveTakesTheTeamScreensPriceAndRaisesTheHeroToFullHealth) {
    const std::string kind = firstKind();
    Player player(grownForRevive(500, 3, kind));
    const Value explore = configuration()["system_simple"]["explore"];
    double coin = 500;
    Value last;
    {
        TestGateway gateway(player.args());
        std::vector<int> prices;
        for (const char* n : {"31", "32"}) {
            SCOPED_TRACE(n);
            const std::string aid = kind + "|" + n;
            const Value before = player.record(gateway);
            const Value times = before["records"]["exploration_times"];
            ASSERT_EQ(rules::revive(explore, 0, times, coin), rules::Revive::Allowed);
            const int price = rules::revivePrice(times["relive_buy"].toInt32(), explore["relive"]);
            const std::string params = R"({"aid": ")" + aid + R"("})";
            const Value answer = player.send(gateway, "user.exploration_relive", params, std::string("revive-") + n);
            ASSERT_EQ(answer["return_code"].toInt32(), 0) << json(answer);
            coin -= price;
            prices.push_back(price);
            const Value record = player.record(gateway);
            EXPECT_EQ(record["coin"].toNumber(), coin) << "the price the screen asks";
            EXPECT_EQ(answer["data"]["coin"].toNumber(), coin);
            const Value hero = record["exploration"]["army"][aid];
            EXPECT_EQ(hero["current_hp"].toNumber(), hero["max_hp"].toNumber()) << json(hero);
            EXPECT_EQ(json(answer["data"]["info"]), json(hero));
            EXPECT_EQ(record["records"]["exploration_times"]["relive_buy"].toNumber(), times["relive_buy"].toNumber() + 1);
            EXPECT_EQ(record["records"]["exploration_times"]["vip_relive"].toNumber(), times["vip_relive"].toNumber() - 1);
            EXPECT_EQ(answer["data"]["relive_buy"].toNumber(), record["records"]["exploration_times"]["relive_buy"].toNumber());
            EXPECT_EQ(answer["data"]["vip_relive"].toNumber(), record["records"]["exploration_times"]["vip_relive"].toNumber());
            EXPECT_EQ(json(player.send(gateway, "user.exploration_relive", params, std::string("revive-") + n)), json(answer));
            EXPECT_EQ(json(player.record(gateway)), json(record)) << "the same revive again changes nothing";
            last = record;
        }
        EXPECT_EQ(prices, (std::vector<int>{100, 150})) << "relive [50, 100] after 0 and 1 revives";
        const Value start = gateway.call("user.exploration_start", Value::newObject(), player.uid);
        ASSERT_EQ(start["return_code"].toInt32(), 0) << json(start);
        for (const char* key : {"refresh_count", "mode_buy", "relive_buy", "vip_relive"})
            EXPECT_EQ(start["data"][key].toNumber(), last["records"]["exploration_times"][key].toNumber()) << key;
        EXPECT_EQ(start["data"]["stage"].toNumber(), 2);
        EXPECT_EQ(json(start["data"]["army"]), json(last["exploration"]["army"]));
    }
    TestGateway restarted(player.args());
    EXPECT_EQ(json(player.record(restarted)), json(last)) << "a restart shows the same record";
}

// Without the means: a hero not of his army, one standing, no revive left, too few coins, a VIP
// level below the table's; and an opponent of a stage other than his. Each is refused with its
// reason's code and changes nothing.
TEST(GatewayLedgerAdventure, AReviveWithoutTheMeansIsRefusedWithItsReason) {
    const std::string kind = firstKind();
    const std::string fallen = R"({"aid": ")" + kind + R"(|31"})";
    {
        Player player(grownForRevive(500, 3, kind));
        TestGateway gateway(player.args());
        expectRefusals(player, gateway, "user.exploration_relive", {
            {"a hero not of his army", R"({"aid": ")" + kind + R"(|99"})", 207, "do not have"},
            {"a hero standing", R"({"aid": ")" + kind + R"(|33"})", 227, "not fallen"},
        });
        expectRefusals(player, gateway, "user.exploration_opponent", {
            {"a stage he has not reached", R"({"stage": 3})", 209, "not open"},
        });
        EXPECT_EQ(player.send(gateway, "user.exploration_opponent", R"({"stage": 2})", "his-stage")["return_code"].toInt32(), 0);
    }
    {
        Player none(grownForRevive(500, 0, kind));
        TestGateway gateway(none.args());
        expectRefusals(none, gateway, "user.exploration_relive", {{"no revive left", fallen, 222, "no turns"}});
    }
    {
        Player poor(grownForRevive(99, 3, kind));
        TestGateway gateway(poor.args());
        expectRefusals(poor, gateway, "user.exploration_relive", {{"99 coins for 100", fallen, 201, "coins"}});
    }
    {
        Player low(grownForRevive(500, 3, kind),
                   {{"sys.get_config", R"({"$merge": true, "data": {"cfg": {"system_simple": {"explore": {"relive_vip": 1}}}}})"}});
        TestGateway gateway(low.args());
        expectRefusals(low, gateway, "user.exploration_relive", {{"a VIP level below the table's", fallen, 206, "level is too low"}});
    }
}

// The world's exploration fight (the scenario's, its heroes' templates and their health at its end)
// fought by a line-up of his army's heroes of those templates, and by one of a single hero: each
// hero who fought stands in his army with his health at the fight's end (none below 0), the others
// as they were; the answer's army is the record's, the same fight under its id changes nothing
// more, a restart shows the same army, and a hero the fight left fallen can be revived.
TEST(GatewayLedgerAdventure, AnExplorationFightLeavesItsHeroesWithTheirHealthAtItsEnd) {
    const Value end = readJson(kDefaultScenario + "/user.exploration_combat.json")["data"]["server_team_a"];
    ASSERT_TRUE(end.isArray());
    ASSERT_GE(end.length(), 2u);
    std::string army, avatars;
    std::vector<std::string> ids;
    for (std::size_t i = 0; i < end.length(); ++i) {
        const std::string id = end[i]["aid"].asString() + "|" + std::to_string(51 + i);
        ids.push_back(id);
        const std::string hero = R"({"id": ")" + id + R"(", "lv": 12, "slv": 1)";
        army += (i ? ", \"" : "\"") + id + "\": " + hero + R"(, "current_hp": 5000, "max_hp": 5000})";
        avatars += (i ? ", \"" : "\"") + id + "\": " + hero + "}";
    }
    const std::string grown = R"({"coin": 500, "avatars": {)" + avatars + R"(}, "exploration": {"stage": 1, "army": {)" + army + "}}}";
    struct Fight {
        const char* id;
        std::vector<std::size_t> line;   // of `ids`, by formation slot
    } fights[] = {{"two", {0, 1}}, {"one", {1}}};
    for (const Fight& fight : fights) {
        SCOPED_TRACE(fight.id);
        Player player(grown);
        Value team = Value::newArray();
        for (std::size_t i : fight.line) team.push(Value::newArray({ids[i]}));
        const std::string params = R"({"team": )" + json(team) + "}";
        Value last;
        {
            TestGateway gateway(player.args());
            const Value answer = player.send(gateway, "user.exploration_combat", params, fight.id);
            ASSERT_EQ(answer["return_code"].toInt32(), 0) << json(answer);
            const Value record = player.record(gateway);
            const Value kept = record["exploration"]["army"];
            for (std::size_t i = 0; i < ids.size(); ++i) {
                const bool fought = std::find(fight.line.begin(), fight.line.end(), i) != fight.line.end();
                // The first hero of a template fought as the world's entry of that template.
                const double health = fought ? std::max(0.0, end[i]["hp"].toNumber()) : 5000;
                EXPECT_EQ(kept[ids[i]]["current_hp"].toNumber(), health) << ids[i];
            }
            EXPECT_EQ(json(answer["data"]["army"]), json(kept));
            EXPECT_EQ(json(player.send(gateway, "user.exploration_combat", params, fight.id)), json(answer));
            EXPECT_EQ(json(player.record(gateway)), json(record)) << "the same fight again changes nothing";
            last = record;
        }
        TestGateway restarted(player.args());
        EXPECT_EQ(json(player.record(restarted)), json(last)) << "a restart shows the same army";
        for (std::size_t i : fight.line) {
            if (end[i]["hp"].toNumber() > 0) continue;
            const Value revived = player.send(restarted, "user.exploration_relive", R"({"aid": ")" + ids[i] + R"("})",
                                              std::string("revive-") + fight.id);
            EXPECT_EQ(revived["return_code"].toInt32(), 0) << "fallen in the fight: " << json(revived);
        }
    }
}

// ---- The fragment sets ----


// The scenario's first item kind of `star` stars: a set of `star` pieces.
std::string itemOf(int star) {
    for (const auto& [id, definition] : configuration()["equip"].object()->members())
        if (id.str().back() == char('0' + star)) return id.str();
    return {};
}

const char* const kWonHunt = R"({"$merge": true, "data": {"sign": 1}})";

Value countsIn(const Value& record, const std::string& eid) { return record["fragment"]["equips"][eid]; }

// A won hunt takes the piece hunted (of a set he holds pieces of, and of one he has none of yet),
// the collection lists his own sets, and a lost hunt takes none; the same hunt under its id wins
// nothing more, and a restart shows the same sets.
TEST(GatewayLedgerAdventure, AWonHuntTakesThePieceHuntedAndTheCollectionListsHisSets) {
    const std::string three = itemOf(3), two = itemOf(2);
    ASSERT_FALSE(three.empty());
    ASSERT_FALSE(two.empty());
    const std::string grown = R"({"fragment": {"equips": {")" + three + R"(": [1, 0, 1]}}})";
    Player player(grown, {{"user.pk_combat_fragment", kWonHunt}});
    struct Hunt {
        std::string eid;
        int piece;
        const char* after;
    } hunts[] = {{three, 1, "[1,1,1]"}, {two, 0, "[1,0]"}};
    Value last;
    {
        TestGateway gateway(player.args());
        for (const Hunt& hunt : hunts) {
            SCOPED_TRACE(hunt.eid);
            const std::string params = R"({"uid": "20010", "eid": ")" + hunt.eid + R"(", "fragment_index": )" +
                                       std::to_string(hunt.piece) + "}";
            const Value answer = player.send(gateway, "user.pk_combat_fragment", params, "hunt-" + hunt.eid);
            ASSERT_EQ(answer["return_code"].toInt32(), 0) << json(answer);
            EXPECT_EQ(answer["data"]["get_fragment"].toInt32(), 1);
            EXPECT_EQ(json(answer["data"]["the_fragment"]), hunt.after);
            const Value record = player.record(gateway);
            EXPECT_EQ(json(countsIn(record, hunt.eid)), hunt.after);
            EXPECT_EQ(json(player.send(gateway, "user.pk_combat_fragment", params, "hunt-" + hunt.eid)), json(answer));
            EXPECT_EQ(json(player.record(gateway)), json(record)) << "the same hunt again wins nothing more";
            last = record;
        }
        const Value sets = gateway.call("user.get_my_fragments", Value::null(), player.uid)["data"];
        EXPECT_EQ(json(sets), "[{\"equips\":{\"" + three + "\":[1,1,1],\"" + two + "\":[1,0]}},{}]");
    }
    TestGateway restarted(player.args());
    EXPECT_EQ(json(player.record(restarted)), json(last)) << "a restart shows the same sets";

    Player loser(grown);
    TestGateway gateway(loser.args());
    const Value lost = loser.send(gateway, "user.pk_combat_fragment",
                                  R"({"uid": "20010", "eid": ")" + three + R"(", "fragment_index": 1})", "lost");
    ASSERT_EQ(lost["return_code"].toInt32(), 0) << json(lost);
    EXPECT_NE(lost["data"]["sign"].toInt32(), 1) << "the scenario's hunt is lost";
    EXPECT_FALSE(lost["data"].has("get_fragment"));
    EXPECT_EQ(json(lost["data"]["the_fragment"]), "[1,0,1]");
    EXPECT_EQ(json(countsIn(loser.record(gateway), three)), "[1,0,1]") << "a lost hunt takes no piece";
}

// A complete set (none of its counts 0, as its row's compose button asks) composes into a new item
// of it at level 1, one of each piece taken: a set of three held once each, and one of two held
// twice and once. Composed again under its id it makes nothing more, and a restart shows the same
// items and sets. A set short of a piece, one he has none of, an item the tables do not make, and
// a full equipment bag are refused with their reasons.
TEST(GatewayLedgerAdventure, ACompleteSetComposesIntoItsItemOneOfEachPieceTaken) {
    const std::string three = itemOf(3), two = itemOf(2);
    const std::string grown = R"({"my_equips": {}, "fragment": {"equips": {")" + three + R"(": [1, 1, 1], ")" + two +
                              R"(": [2, 1]}}})";
    Player player(grown);
    struct Compose {
        std::string eid;
        const char* after;
    } composes[] = {{three, "[0,0,0]"}, {two, "[1,0]"}};
    Value last;
    {
        TestGateway gateway(player.args());
        for (const Compose& compose : composes) {
            SCOPED_TRACE(compose.eid);
            const Value before = player.record(gateway);
            ASSERT_TRUE(GlobalFunction::checkFragmentIsFull(countsIn(before, compose.eid)));
            const std::string params = R"({"eid": ")" + compose.eid + R"("})";
            const Value answer = player.send(gateway, "user.compose_fragment", params, "compose-" + compose.eid);
            ASSERT_EQ(answer["return_code"].toInt32(), 0) << json(answer);
            const Value record = player.record(gateway);
            EXPECT_EQ(json(countsIn(record, compose.eid)), compose.after);
            EXPECT_EQ(json(answer["data"]["fragment"][compose.eid]), compose.after);
            const Value made = answer["data"]["get_equips"];
            ASSERT_TRUE(made.isObject()) << json(answer);
            ASSERT_EQ(made.object()->members().size(), 1u) << json(answer);
            const auto& [key, item] = *made.object()->members().begin();
            EXPECT_FALSE(before["my_equips"].has(key.view())) << "a key none of his items has";
            EXPECT_EQ(item["eid"].asString(), compose.eid);
            EXPECT_EQ(item["lv"].toInt32(), 1);
            EXPECT_EQ(json(record["my_equips"][key.view()]), json(item));
            EXPECT_EQ(record["my_equips"].object()->members().size(), before["my_equips"].object()->members().size() + 1);
            EXPECT_EQ(json(player.send(gateway, "user.compose_fragment", params, "compose-" + compose.eid)), json(answer));
            EXPECT_EQ(json(player.record(gateway)), json(record)) << "the same compose again makes nothing more";
            last = record;
        }
        expectRefusals(player, gateway, "user.compose_fragment", {
            {"a set short of a piece", R"({"eid": ")" + two + R"("})", 228, "every piece"},
            {"a set of no piece held", R"({"eid": ")" + itemOf(4) + R"("})", 228, "every piece"},
            {"an item the tables do not make", R"({"eid": "E_0000_3"})", 5, "not possible"},
        });
    }
    TestGateway restarted(player.args());
    EXPECT_EQ(json(player.record(restarted)), json(last)) << "a restart shows the same items and sets";

    // A bag of as many items as the configuration's first equipment figure.
    const int size = configuration()["system_simple"]["equip_config"][std::size_t{0}].toInt32();
    std::string items;
    for (int i = 1; i <= size; ++i)
        items += (i > 1 ? ", \"" : "\"") + std::to_string(i) + R"(": {"eid": ")" + two + R"(", "lv": 1, "slv": 2})";
    Player full(R"({"my_equips": {)" + items + R"(}, "fragment": {"equips": {")" + three + R"(": [1, 1, 1]}}})");
    TestGateway gateway(full.args());
    expectRefusals(full, gateway, "user.compose_fragment",
                   {{"the equipment bag at its size", R"({"eid": ")" + three + R"("})", 208, "no room"}});
}

}  // namespace
