// The ledger of the heroes' commands: a sale, an enhancement and a draw change a kept player's
// record by exactly what the client's own rules say they cost and pay for that request (the
// game's core functions the screens call, worked here on the scenario's configuration), a second
// send under the same action id changes nothing, a restart of the gateway shows the same record,
// and each request the player lacks the means for is refused with the code whose configured words
// name the reason. The gateway runs as scripts/run starts it (the default scenario with a state
// folder).

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/global/GlobalFunction.h"
#include "com/pelvan/game/global/WagerRules.h"
#include "com/pelvan/game/module/avatar/Avatar.h"
#include "platform/Json.h"
#include "platform/Value.h"
#include "platform/net/GatewayTestScenario.h"
#include "platform/net/KeptPlayerCalls.h"
#include "platform/net/KeptPlayerFile.h"
#include "platform/net/TestGateway.h"
#include "support/ScratchDir.h"

namespace {

namespace fs = std::filesystem;
using com::pelvan::game::global::GlobalData;
using com::pelvan::game::global::GlobalFunction;
using com::pelvan::game::module::avatar::Avatar;
using platform::Json;
using platform::Value;
using testing_net::TestGateway;
namespace wager = com::pelvan::game::global::wager;

using gateway_test::kDefaultScenario;
using gateway_test::kNoon;
const char* const kAccount = "ledger@example.com";
constexpr double kDay = 86400000;

std::string json(const Value& v) { return v.isUndefined() ? "(none)" : Json::stringify(v, testing_net::keptStateJson()); }

Value readJson(const std::string& path) {
    std::ifstream in(path);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return Json::parse(bytes.str(), testing_net::keptStateJson());
}

const Value& configuration() {
    static const Value cfg = readJson(kDefaultScenario + "/sys.get_config.json")["data"];
    return cfg;
}

// The words the configuration gives a refusal's code.
std::string wordsOf(int code) { return testing_net::refusalWords(configuration()["cfg"], code); }

// The game's tables of the scenario's configuration, where the core's rules read them, for one
// test; the tables before are put back after it.
class CoreTables {
public:
    CoreTables()
        : simple_(GlobalData::s_mConfig_simple), skill_(GlobalData::s_mConfig_skill), book_(GlobalData::s_mConfig_book_skill),
          avatar_(GlobalData::s_mConfig_avatar), equip_(GlobalData::s_mConfig_equip), effect_(GlobalData::s_mConfig_effect),
          battle_(GlobalData::s_mConfig_battle_main), combat_(GlobalData::s_mConfig_combat_main),
          destiny_(GlobalData::s_mConfig_destiny) {
        GlobalData::takeBattleTables(configuration()["cfg"]);
    }
    ~CoreTables() {
        GlobalData::s_mConfig_simple = simple_;
        GlobalData::s_mConfig_skill = skill_;
        GlobalData::s_mConfig_book_skill = book_;
        GlobalData::s_mConfig_avatar = avatar_;
        GlobalData::s_mConfig_equip = equip_;
        GlobalData::s_mConfig_effect = effect_;
        GlobalData::s_mConfig_battle_main = battle_;
        GlobalData::s_mConfig_combat_main = combat_;
        GlobalData::s_mConfig_destiny = destiny_;
    }

private:
    Value simple_, skill_, book_, avatar_, equip_, effect_, battle_, combat_, destiny_;
};

// The kept player of a test: signed in once at noon, then grown as the test says while no gateway
// runs (his first team A_1001_3|1 and A_2001_3|2, A_3001_4|7 in a DN slot, no fostering waiting).
struct Ledger {
    zavtest::ScratchDir state;
    std::string uid;
    std::vector<std::string> extraScenario;

    explicit Ledger(const std::string& grown) {
        {
            TestGateway gateway(args());
            uid = gateway.call("user.login", loginParams())["data"]["uid"].toString();
        }
        testing_net::growKeptPlayer(state.path(), uid, R"({
          "avatars": {"A_1001_3|1": {"id": "A_1001_3|1", "lv": 12, "slv": 1},
                      "A_2001_3|2": {"id": "A_2001_3|2", "lv": 24, "slv": 1},
                      "A_3001_4|7": {"id": "A_3001_4|7", "lv": 18, "slv": 1},
                      "A_1001_2|11": {"id": "A_1001_2|11", "lv": 3, "slv": 1, "hp": 2},
                      "A_2001_2|12": {"id": "A_2001_2|12", "lv": 5, "slv": 1, "ap": 1},
                      "A_3001_3|13": {"id": "A_3001_3|13", "lv": 2, "slv": 1},
                      "A_1001_3|14": {"id": "A_1001_3|14", "lv": 7, "slv": 1},
                      "A_2001_3|15": {"id": "A_2001_3|15", "lv": 1, "slv": 1}},
          "team": [["A_1001_3|1", "A_2001_3|2"]],
          "attrs": {"dn": {"1": [1, "A_3001_4|7"]}, "avatar_culture": null, "avatar_len": 60}
        })");
        testing_net::growKeptPlayer(state.path(), uid, grown);
    }
    std::vector<std::string> args(double now = kNoon) const {
        std::vector<std::string> a = {"--scenario", kDefaultScenario};
        for (const std::string& folder : extraScenario) a.insert(a.end(), {"--scenario", folder});
        a.insert(a.end(), {"--state", state.path().string(), "--server-now", platform::NumberToString(now)});
        return a;
    }
    static Value loginParams() {
        return Value::newObject({{"session_key", kAccount}, {"sessionid", "secret42"}, {"pf", "tvun"}, {"zone", "999-02"}});
    }
    // His record as a sign-in reads it, without the sign-in's own time.
    Value record(const TestGateway& gateway) const {
        Value r = gateway.call("user.login", loginParams())["data"];
        r.remove("login_time");
        return r;
    }
    Value send(const TestGateway& gateway, const std::string& method, const std::string& params, const std::string& id) const {
        Value p = Json::parse(params);
        p.set("actionID", id);
        return gateway.call(method, p, uid);
    }
};

struct Refusal {
    const char* why;
    const char* params;
    int code;
    const char* words;   // what the configured words of the code say
};

// Each refusal changes nothing and carries its reason's code, whose words name the reason.
void expectRefusals(const Ledger& player, const TestGateway& gateway, const char* method, std::initializer_list<Refusal> refusals) {
    const std::string before = json(player.record(gateway));
    int n = 0;
    for (const Refusal& r : refusals) {
        SCOPED_TRACE(r.why);
        const Value answer = player.send(gateway, method, r.params, "refused-" + std::to_string(++n));
        EXPECT_EQ(answer["return_code"].toInt32(), r.code) << json(answer);
        EXPECT_NE(wordsOf(r.code).find(r.words), std::string::npos) << wordsOf(r.code);
        EXPECT_EQ(json(player.record(gateway)), before) << "a refusal changes nothing";
    }
}

// ---- The sale ----

// A sale pays the gold the sale screen shows for exactly the heroes named ("Sell for N gold?",
// GlobalFunction::getSellAvatarGold), one hero or three; sent again under its id it pays nothing
// more; a restart keeps the gold and the heroes gone. A hero he does not hold (or named twice), of
// his first team or a DN slot, no hero or more than ten, or a sale while a fostering result waits
// is refused.
TEST(GatewayLedgerHeroes, ASalePaysTheSaleScreensGoldForTheHeroesNamed) {
    CoreTables tables;
    Ledger player(R"({"gold": 7311})");
    struct Sale {
        const char* id;
        const char* params;
        std::vector<std::string> heroes;
    } sales[] = {
        {"one", R"({"aids": ["A_1001_2|11"]})", {"A_1001_2|11"}},
        {"three", R"({"aids": ["A_2001_2|12", "A_3001_3|13", "A_1001_3|14"]})", {"A_2001_2|12", "A_3001_3|13", "A_1001_3|14"}},
    };
    double gold = 7311;
    {
        TestGateway gateway(player.args());
        expectRefusals(player, gateway, "user.sell_avatars", {
            {"a hero he does not hold", R"({"aids": ["A_1001_2|99"]})", 207, "do not have"},
            {"a hero named twice", R"({"aids": ["A_1001_2|11", "A_1001_2|11"]})", 207, "do not have"},
            {"a hero of the first team", R"({"aids": ["A_1001_2|11", "A_2001_3|2"]})", 223, "team"},
            {"a hero in a DN slot", R"({"aids": ["A_3001_4|7"]})", 223, "DN slot"},
            {"no hero", R"({"aids": []})", 5, "not possible"},
            {"eleven heroes", R"({"aids": ["A_1001_2|11", "A_2001_2|12", "A_3001_3|13", "A_1001_3|14", "A_2001_3|15",
                                  "a|1", "a|2", "a|3", "a|4", "a|5", "a|6"]})", 5, "not possible"},
        });
        for (const Sale& sale : sales) {
            SCOPED_TRACE(sale.id);
            Value ids = Value::newArray();
            for (const std::string& id : sale.heroes) ids.push(id);
            const double price = GlobalFunction::getSellAvatarGold(ids);
            ASSERT_GT(price, 0);
            const Value answer = player.send(gateway, "user.sell_avatars", sale.params, sale.id);
            ASSERT_EQ(answer["return_code"].toInt32(), 0) << json(answer);
            gold += price;
            EXPECT_EQ(answer["data"].toNumber(), gold) << "the gold after the sale";
            const Value record = player.record(gateway);
            EXPECT_EQ(record["gold"].toNumber(), gold);
            for (const std::string& id : sale.heroes) EXPECT_FALSE(record["avatars"].has(id)) << id;
            EXPECT_EQ(json(player.send(gateway, "user.sell_avatars", sale.params, sale.id)), json(answer));
            EXPECT_EQ(json(player.record(gateway)), json(record)) << "the same sale again pays nothing more";
        }
        EXPECT_EQ(gold, 7311 + 400 + (1000 + 1000 + 500)) << "the templates' sale gold";
    }
    TestGateway restarted(player.args());
    const Value record = player.record(restarted);
    EXPECT_EQ(record["gold"].toNumber(), gold);
    EXPECT_EQ(record["avatars"].object()->members().size(), 4u);

    Ledger fostering(R"({"attrs": {"avatar_culture": {"aid": "A_2001_3|15", "type": "coin", "num": 1,
                                                       "save_status": {"hp": 1, "ap": 0, "de_ph": 0, "de_ma": 0}}}})");
    TestGateway gateway(fostering.args());
    expectRefusals(fostering, gateway, "user.sell_avatars",
                   {{"a fostering result waits", R"({"aids": ["A_1001_2|11"]})", 10182, "fostering"}});
}

// ---- The enhancement ----

// What the enhancement screen shows for `food` fed to the hero `aid` of `record`, and what its
// animation makes of him: the food's experience and gold (GlobalFunction::getBetterGive of each
// food's Avatar::getFeedGive) and the level and experience the experience climbs to
// (Avatar::walkExp). The records are read as the server sends them, with all four trained points.
Value withPoints(const Value& hero) {
    Value full = Json::parse(json(hero));
    for (const char* key : {"hp", "ap", "de_ph", "de_ma"})
        if (!full[key].isNumber()) full.set(key, 0);
    return full;
}

struct Enhancement {
    double exp = 0, gold = 0;
    int lv = 0;
    double expInLevel = 0;
    Value points;
};
Enhancement previewOf(const Value& record, const std::string& aid, const std::vector<std::string>& food) {
    Value chosen = Value::newObject();
    for (const std::string& id : food) {
        Value entry = withPoints(record["avatars"][id]);
        entry.set("give", Avatar(id, record["avatars"][id], true).getFeedGive());
        chosen.set(id, entry);
    }
    const Value target = withPoints(record["avatars"][aid]);
    const Value gains = GlobalFunction::getBetterGive(target, chosen);
    const Avatar hero(aid, target, true);
    const double exp = target["exp"].isNumber() ? target["exp"].toNumber() : 0;
    const Avatar::ExpWalk walk = hero.walkExp(exp + gains["exp"].toNumber(), hero.lv);
    Enhancement e;
    e.exp = gains["exp"].toNumber();
    e.gold = platform::ToInt32(gains["gold"].toNumber());
    e.lv = walk.lv;
    e.expInLevel = walk.exp;
    e.points = gains;
    return e;
}

// Feeding one hero, then two more, to the hero A_1001_3|1 takes the gold the screen shows ("Gold:
// N", the experience the food gives) and leaves him at the level and experience its animation
// climbs to, his trained points with the food's added; the food is gone, the same request under
// its id changes nothing more, and a restart shows the same hero and gold. Short of gold, a food
// hero he does not hold, the hero himself, one of his team or a DN slot, no food or six, a hero he
// does not hold, or a fostering result of that hero waiting: refused.
TEST(GatewayLedgerHeroes, AnEnhancementTakesTheScreensGoldAndRaisesTheHeroAsItsAnimationShows) {
    CoreTables tables;
    Ledger player(R"({"gold": 5000})");
    struct Feed {
        const char* id;
        const char* params;
        std::vector<std::string> food;
    } feeds[] = {
        {"one", R"({"aid": "A_1001_3|1", "aids": ["A_1001_2|11"], "gold": 1})", {"A_1001_2|11"}},
        {"two", R"({"aid": "A_1001_3|1", "aids": ["A_2001_2|12", "A_3001_3|13"], "gold": 1})", {"A_2001_2|12", "A_3001_3|13"}},
    };
    double gold = 5000;
    Value hero;
    {
        TestGateway gateway(player.args());
        expectRefusals(player, gateway, "user.swallow_avatar", {
            {"a food hero he does not hold", R"({"aid": "A_1001_3|1", "aids": ["A_1001_2|99"]})", 207, "do not have"},
            {"a food hero named twice", R"({"aid": "A_1001_3|1", "aids": ["A_1001_2|11", "A_1001_2|11"]})", 207, "do not have"},
            {"the hero himself", R"({"aid": "A_1001_3|1", "aids": ["A_1001_3|1"]})", 5, "not possible"},
            {"a food hero of his team", R"({"aid": "A_1001_3|14", "aids": ["A_2001_3|2"]})", 223, "team"},
            {"a food hero in a DN slot", R"({"aid": "A_1001_3|14", "aids": ["A_3001_4|7"]})", 223, "DN slot"},
            {"no food", R"({"aid": "A_1001_3|1", "aids": []})", 5, "not possible"},
            {"six food heroes", R"({"aid": "A_3001_4|7", "aids": ["A_1001_2|11", "A_2001_2|12", "A_3001_3|13", "A_1001_3|14",
                                     "A_2001_3|15", "A_1001_3|1"]})", 5, "not possible"},
            {"a hero he does not hold", R"({"aid": "A_1001_3|99", "aids": ["A_1001_2|11"]})", 207, "do not have"},
        });
        std::vector<Enhancement> seen;
        for (const Feed& feed : feeds) {
            SCOPED_TRACE(feed.id);
            const Value before = player.record(gateway);
            const Enhancement expected = previewOf(before, "A_1001_3|1", feed.food);
            const Value answer = player.send(gateway, "user.swallow_avatar", feed.params, feed.id);
            ASSERT_EQ(answer["return_code"].toInt32(), 0) << json(answer);
            gold -= expected.gold;
            EXPECT_EQ(answer["data"]["gold"].toNumber(), gold);
            const Value record = player.record(gateway);
            EXPECT_EQ(record["gold"].toNumber(), gold) << "the gold the screen shows is taken";
            hero = record["avatars"]["A_1001_3|1"];
            EXPECT_EQ(hero["lv"].toInt32(), expected.lv) << json(hero);
            EXPECT_EQ(hero["exp"].toNumber(), expected.expInLevel) << json(hero);
            EXPECT_EQ(hero["hp"].toNumber(), expected.points["hp"].toNumber());
            EXPECT_EQ(hero["ap"].toNumber(), expected.points["ap"].toNumber());
            EXPECT_EQ(json(answer["data"]["avatar"]), json(hero));
            for (const std::string& id : feed.food) EXPECT_FALSE(record["avatars"].has(id)) << id;
            EXPECT_EQ(json(player.send(gateway, "user.swallow_avatar", feed.params, feed.id)), json(answer));
            EXPECT_EQ(json(player.record(gateway)), json(record)) << "the same enhancement again changes nothing";
            seen.push_back(expected);
        }
        // Worked by hand from the tables: a level-3 A_1001_2 offers 200 + 135 x 0.5 = 267; a level-5
        // A_2001_2 600 + 363 x 0.5 = 781 and a level-2 A_3001_3 600 + 67 x 0.5 = 633; 267 + 1414
        // climbs level 12 (314), 13 (349), 14 (386), 15 (425) and stays at 16 with 207.
        ASSERT_EQ(seen.size(), 2u);
        EXPECT_EQ(seen[0].gold, 267);
        EXPECT_EQ(seen[1].gold, 1414);
        EXPECT_EQ(hero["lv"].toInt32(), 16);
        EXPECT_EQ(hero["exp"].toNumber(), 207);
        EXPECT_EQ(hero["hp"].toNumber(), 2) << "the food's trained points are his";
        EXPECT_EQ(hero["ap"].toNumber(), 1);
    }
    TestGateway restarted(player.args());
    const Value record = player.record(restarted);
    EXPECT_EQ(record["gold"].toNumber(), gold);
    EXPECT_EQ(json(record["avatars"]["A_1001_3|1"]), json(hero));

    // Short of gold: the food's 781 against 700.
    Ledger poor(R"({"gold": 700})");
    TestGateway poorGateway(poor.args());
    expectRefusals(poor, poorGateway, "user.swallow_avatar",
                   {{"short of gold", R"({"aid": "A_1001_3|1", "aids": ["A_2001_2|12"]})", 202, "gold"}});
    Ledger fostering(R"({"attrs": {"avatar_culture": {"aid": "A_1001_3|1", "type": "coin", "num": 1,
                                                       "save_status": {"hp": 1, "ap": 0, "de_ph": 0, "de_ma": 0}}}})");
    TestGateway fosteringGateway(fostering.args());
    expectRefusals(fostering, fosteringGateway, "user.swallow_avatar",
                   {{"his fostering result waits", R"({"aid": "A_1001_3|1", "aids": ["A_1001_2|11"]})", 10182, "fostering"}});
    // Another hero's waiting result does not stop him.
    EXPECT_EQ(fostering.send(fosteringGateway, "user.swallow_avatar", R"({"aid": "A_1001_3|14", "aids": ["A_1001_2|11"]})", "other")
                  ["return_code"].toInt32(), 0);
}

// At his level's cap a hero is still fed (the screen asks first: "the experience is lost"): the
// gold is taken, the level stays and no experience is kept.
TEST(GatewayLedgerHeroes, AnEnhancementAtTheCapTakesTheGoldAndLosesTheExperience) {
    CoreTables tables;
    Ledger player(R"({"gold": 5000, "avatars": {"A_1001_3|14": {"id": "A_1001_3|14", "lv": 40, "exp": 0, "slv": 1},
                                                "A_1001_2|11": {"id": "A_1001_2|11", "lv": 3, "slv": 1}}})");
    TestGateway gateway(player.args());
    const Enhancement expected = previewOf(player.record(gateway), "A_1001_3|14", {"A_1001_2|11"});
    const Value answer = player.send(gateway, "user.swallow_avatar", R"({"aid": "A_1001_3|14", "aids": ["A_1001_2|11"]})", "capped");
    ASSERT_EQ(answer["return_code"].toInt32(), 0) << json(answer);
    const Value record = player.record(gateway);
    EXPECT_EQ(record["gold"].toNumber(), 5000 - expected.gold);
    EXPECT_EQ(record["avatars"]["A_1001_3|14"]["lv"].toInt32(), 40);
    EXPECT_EQ(record["avatars"]["A_1001_3|14"]["exp"].toNumber(), 0);
}

// An enhancement raises the hero's first skill a level at the chance the screen shows
// (GlobalFunction::getSkillProbability): never at 0, always at 100, and never at the top level
// (with a top of 2: a certain rise to it, none above it).
TEST(GatewayLedgerHeroes, AnEnhancementRaisesTheSkillAtTheChanceTheScreenShows) {
    CoreTables tables;
    Ledger player(R"({"gold": 50000, "avatars": {
      "A_1001_2|21": {"id": "A_1001_2|21", "lv": 3, "slv": 1}, "A_1001_3|25": {"id": "A_1001_3|25", "lv": 3, "slv": 5},
      "A_3001_3|22": {"id": "A_3001_3|22", "lv": 1, "slv": 1}, "A_3001_3|23": {"id": "A_3001_3|23", "lv": 1, "slv": 1},
      "A_2001_2|24": {"id": "A_2001_2|24", "lv": 1, "slv": 1}, "A_3001_3|26": {"id": "A_3001_3|26", "lv": 1, "slv": 1}}})");
    TestGateway gateway(player.args());
    struct Feed {
        const char* why;
        const char* aid;
        std::vector<std::string> food;
        double chance;
        int slv;
    } feeds[] = {
        {"another skill and no skill points", "A_1001_2|21", {"A_2001_2|24"}, 0, 1},
        {"two heroes of 2 skill points for a 2-star of skill level 1", "A_1001_2|21", {"A_3001_3|22", "A_3001_3|23"}, 100, 2},
        {"the top skill level", "A_1001_3|25", {"A_3001_3|26"}, 11, 5},
    };
    // The hero's skill level after `food` is fed to him.
    const auto feed = [](const Ledger& who, const TestGateway& on, const char* aid, const std::vector<std::string>& food,
                         const std::string& id) {
        Value params = Value::newObject({{"aid", aid}, {"aids", Value::newArray()}, {"actionID", id}});
        for (const std::string& f : food) Value(params["aids"]).push(f);
        const Value answer = on.call("user.swallow_avatar", params, who.uid);
        EXPECT_EQ(answer["return_code"].toInt32(), 0) << json(answer);
        return who.record(on)["avatars"][aid]["slv"].toInt32();
    };
    for (const Feed& f : feeds) {
        SCOPED_TRACE(f.why);
        const Value record = player.record(gateway);
        Value target = withPoints(record["avatars"][f.aid]);
        target.set("id", f.aid);
        Value chosen = Value::newObject();
        for (const std::string& id : f.food) chosen.set(id, withPoints(record["avatars"][id]));
        EXPECT_EQ(GlobalFunction::getSkillProbability(target, chosen), f.chance);
        EXPECT_EQ(feed(player, gateway, f.aid, f.food, f.why), f.slv);
    }

    zavtest::ScratchDir overlay;
    Value config = readJson(kDefaultScenario + "/sys.get_config.json");
    Value(config["data"]["cfg"]["system_simple"]).set("slv_config", Json::parse("[2, 1]"));
    std::ofstream(overlay.path() / "sys.get_config.json") << Json::stringify(config, testing_net::keptStateJson());
    Ledger topped(R"({"gold": 50000, "avatars": {
      "A_1001_2|21": {"id": "A_1001_2|21", "lv": 3, "slv": 1}, "A_1001_2|27": {"id": "A_1001_2|27", "lv": 3, "slv": 2},
      "A_3001_3|22": {"id": "A_3001_3|22", "lv": 1, "slv": 1}, "A_3001_3|23": {"id": "A_3001_3|23", "lv": 1, "slv": 1},
      "A_3001_3|24": {"id": "A_3001_3|24", "lv": 1, "slv": 1}, "A_3001_3|26": {"id": "A_3001_3|26", "lv": 1, "slv": 1},
      "A_3001_3|28": {"id": "A_3001_3|28", "lv": 1, "slv": 1}}})");
    topped.extraScenario.push_back(overlay.path().string());
    TestGateway toppedGateway(topped.args());
    EXPECT_EQ(feed(topped, toppedGateway, "A_1001_2|21", {"A_3001_3|22", "A_3001_3|23"}, "to-the-top"), 2)
        << "4 points for 2 x 2: certain";
    EXPECT_EQ(feed(topped, toppedGateway, "A_1001_2|27", {"A_3001_3|24", "A_3001_3|26", "A_3001_3|28"}, "at-the-top"), 2)
        << "6 points for 2 x 3: certain, but at the top";
}

// ---- The draws ----

const Value& pools() {
    static const Value pool = readJson(kDefaultScenario + "/user.wager_avatar.json")["$pool"];
    return pool;
}

std::string templateOf(const std::string& id) { return id.substr(0, id.find('|')); }

// A paid coin draw of one and a paid point draw of ten take the price the draw screens book
// (wager::booking: coins, points, and the coin draw's medals), bring that many new heroes of the
// pool, each under a number of its own, and answer his own attributes, records and points; sent
// again under its id it is the same draw, and a restart shows the same totals and heroes.
TEST(GatewayLedgerHeroes, APaidDrawTakesThePriceTheDrawScreensBookAndBringsHeroesOfThePool) {
    Ledger player(R"({"coin": 500, "score": 9000, "medal": 7, "records": {"free_wager_count": 0}})");
    const Value prices = configuration()["cfg"]["system_simple"]["wager_avatar"];
    struct Draw {
        const char* id;
        const char* params;
        bool coin;
        int times;
    } draws[] = {
        {"coin-one", R"({"wager_type": "coin", "times": 1, "avatar_len": 8, "free": 0})", true, 1},
        {"points-ten", R"({"wager_type": "score", "times": 10, "avatar_len": 9, "free": 0})", false, 10},
    };
    double coin = 500, score = 9000, medal = 7;
    Value record;
    {
        TestGateway gateway(player.args());
        for (const Draw& d : draws) {
            SCOPED_TRACE(d.id);
            const Value before = player.record(gateway);
            const Value answer = player.send(gateway, "user.wager_avatar", d.params, d.id);
            ASSERT_EQ(answer["return_code"].toInt32(), 0) << json(answer);
            const wager::Booking book = wager::booking(d.coin, d.times, true, prices);
            coin -= book.coins;
            score -= book.points;
            medal += book.medals;
            record = player.record(gateway);
            EXPECT_EQ(record["coin"].toNumber(), coin);
            EXPECT_EQ(record["score"].toNumber(), score);
            EXPECT_EQ(record["medal"].toNumber(), medal);
            const Value drawn = answer["data"]["new_avatars"];
            ASSERT_TRUE(drawn.isObject());
            EXPECT_EQ(drawn.object()->members().size(), std::size_t(d.times));
            for (const auto& [id, hero] : drawn.object()->members()) {
                EXPECT_FALSE(before["avatars"].has(id.view())) << id.view() << " is a new number";
                EXPECT_TRUE(pools()[d.coin ? "coin" : "score"].has(templateOf(id.str()))) << id.view() << " is of the pool";
                EXPECT_EQ(json(record["avatars"][id.view()]), json(hero));
            }
            EXPECT_EQ(record["avatars"].object()->members().size(), before["avatars"].object()->members().size() + d.times);
            EXPECT_EQ(answer["data"]["score"].toNumber(), score);
            EXPECT_EQ(json(answer["data"]["attrs"]), json(record["attrs"])) << "his attributes, whole";
            EXPECT_EQ(json(answer["data"]["records"]), json(record["records"])) << "his records, whole";
            EXPECT_EQ(json(player.send(gateway, "user.wager_avatar", d.params, d.id)), json(answer));
            EXPECT_EQ(json(player.record(gateway)), json(record)) << "the same draw again changes nothing";
        }
        EXPECT_EQ(coin, 500 - 10) << "one coin draw's price";
        EXPECT_EQ(medal, 7 + 10) << "one paid coin draw's medals";
        EXPECT_EQ(score, 9000 - 8100) << "a point draw of ten's price";
        EXPECT_EQ(record["attrs"]["wager_coin_1_count"].toNumber(), 1) << "the coin pool's single draws";
    }
    TestGateway restarted(player.args());
    EXPECT_EQ(json(player.record(restarted)), json(record));
}

// A free coin draw and a free point draw cost nothing (the coin one brings its medals), start their
// pool's wait at the server's time and, for points, count one of the day's free draws; a second is
// refused until the wait is over, and the day's count starts again the next day.
TEST(GatewayLedgerHeroes, AFreeDrawStartsItsPoolsWaitAndCountsTheDaysFreePointDraws) {
    Ledger player(R"({"coin": 500, "score": 3000, "medal": 7, "records": {"free_wager_count": 2}})");
    const Value prices = configuration()["cfg"]["system_simple"]["wager_avatar"];
    {
        TestGateway gateway(player.args());
        const Value coin = player.send(gateway, "user.wager_avatar", R"({"wager_type": "coin", "times": 1, "free": 1})", "free-coin");
        ASSERT_EQ(coin["return_code"].toInt32(), 0) << json(coin);
        const Value points = player.send(gateway, "user.wager_avatar", R"({"wager_type": "score", "times": 1, "free": 1})", "free-points");
        ASSERT_EQ(points["return_code"].toInt32(), 0) << json(points);
        const Value record = player.record(gateway);
        EXPECT_EQ(record["coin"].toNumber(), 500);
        EXPECT_EQ(record["score"].toNumber(), 3000);
        EXPECT_EQ(record["medal"].toNumber(), 7 + wager::booking(true, 1, false, prices).medals);
        EXPECT_EQ(record["attrs"]["wager_free_coin"].dateMs(), kNoon);
        EXPECT_EQ(record["attrs"]["wager_free_score"].dateMs(), kNoon);
        EXPECT_EQ(record["records"]["free_wager_count"].toNumber(), 3);
        EXPECT_EQ(record["avatars"].object()->members().size(), 10u);
        expectRefusals(player, gateway, "user.wager_avatar", {
            {"the free coin draw's wait", R"({"wager_type": "coin", "times": 1, "free": 1})", 209, "not open"},
            {"the day's free point draws used", R"({"wager_type": "score", "times": 1, "free": 1})", 203, "today"},
            {"a free draw of ten", R"({"wager_type": "coin", "times": 10, "free": 1})", 5, "not possible"},
        });
    }
    // Two days on: both waits are over and the day's free point draws start again.
    TestGateway later(player.args(kNoon + 2 * kDay));
    EXPECT_EQ(player.record(later)["records"]["free_wager_count"].toNumber(), 0);
    EXPECT_EQ(player.send(later, "user.wager_avatar", R"({"wager_type": "score", "times": 1, "free": 1})", "next-day")
                  ["return_code"].toInt32(), 0);
    EXPECT_EQ(player.send(later, "user.wager_avatar", R"({"wager_type": "coin", "times": 1, "free": 1})", "next-coin")
                  ["return_code"].toInt32(), 0);
}

// A draw the player lacks the means for is refused with its reason: coins or points short, the
// hero bag full, a pool or a count the draw screens do not send.
TEST(GatewayLedgerHeroes, ADrawWithoutTheMeansIsRefusedWithItsReason) {
    Ledger poor(R"({"coin": 9, "score": 899, "records": {"free_wager_count": 0}})");
    TestGateway gateway(poor.args());
    expectRefusals(poor, gateway, "user.wager_avatar", {
        {"coins short of one draw", R"({"wager_type": "coin", "times": 1, "free": 0})", 201, "coins"},
        {"points short of one draw", R"({"wager_type": "score", "times": 1, "free": 0})", 224, "points"},
        {"another pool", R"({"wager_type": "gold", "times": 1, "free": 0})", 5, "not possible"},
        {"three heroes", R"({"wager_type": "score", "times": 3, "free": 0})", 5, "not possible"},
        {"no count", R"({"wager_type": "score", "free": 1})", 5, "not possible"},
    });
    Ledger full(R"({"coin": 500, "attrs": {"avatar_len": 8}})");
    TestGateway fullGateway(full.args());
    expectRefusals(full, fullGateway, "user.wager_avatar",
                   {{"the hero bag full", R"({"wager_type": "coin", "times": 1, "free": 0})", 208, "no room"}});
}

// The heroes are drawn by the pool's odds with the player's own random source, kept in his state:
// three draws of ten bring more than one hero, a share of 0 is never drawn, and the gateway run
// after a restart goes on from where the kept source stood (two copies of the state draw the same
// heroes, which are not the first draw's).
TEST(GatewayLedgerHeroes, DrawsFollowThePoolsOddsWithTheirOwnKeptRandomSource) {
    Ledger player(R"({"coin": 5000, "attrs": {"avatar_len": 200}})");
    const char* const ten = R"({"wager_type": "coin", "times": 10, "free": 0})";
    auto templates = [](const Value& answer) {
        std::vector<std::string> t;
        for (const auto& [id, hero] : answer["data"]["new_avatars"].object()->members()) t.push_back(templateOf(id.str()));
        return t;
    };
    std::vector<std::string> first;
    {
        TestGateway gateway(player.args());
        std::set<std::string> seen;
        for (int i = 0; i < 3; ++i) {
            const auto drawn = templates(player.send(gateway, "user.wager_avatar", ten, "ten-" + std::to_string(i)));
            ASSERT_EQ(drawn.size(), 10u);
            if (i == 2) first = drawn;
            seen.insert(drawn.begin(), drawn.end());
        }
        EXPECT_GT(seen.size(), 1u) << "thirty draws of one hero";
    }
    zavtest::ScratchDir copy;
    fs::copy(player.state.path(), copy.path(), fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    std::vector<std::string> again[2];
    {
        TestGateway gateway(player.args());
        again[0] = templates(player.send(gateway, "user.wager_avatar", ten, "after-restart"));
    }
    {
        std::vector<std::string> args = player.args();
        args[3] = copy.path().string();
        TestGateway gateway(args);
        again[1] = templates(player.send(gateway, "user.wager_avatar", ten, "after-restart"));
    }
    EXPECT_EQ(again[0], again[1]) << "the kept source draws the same from the same state";
    EXPECT_NE(again[0], first) << "a restart does not draw the last draw again";

    // A pool whose other share is 0.
    zavtest::ScratchDir overlay;
    Value scenario = readJson(kDefaultScenario + "/user.wager_avatar.json");
    scenario.set("$pool", Json::parse(R"({"coin": {"A_1001_3": 0, "A_3001_5": 1}, "score": {"A_2001_2": 1}})"));
    std::ofstream(overlay.path() / "user.wager_avatar.json") << Json::stringify(scenario, testing_net::keptStateJson());
    player.extraScenario.push_back(overlay.path().string());
    TestGateway gateway(player.args());
    for (const std::string& t : templates(player.send(gateway, "user.wager_avatar", ten, "odds"))) EXPECT_EQ(t, "A_3001_5");
}

}  // namespace

// The handbook's store is the player's own: each hero kind he has held, by the heroes of it he
// holds now, a kind sold away at 0 (held once), a kind never held missing; a restart keeps it.
TEST(GatewayLedgerHeroes, TheHandbooksStoreCountsTheKindsThePlayerHasHeld) {
    CoreTables tables;
    Ledger player("{}");
    const auto store = [&](const TestGateway& gateway, const std::string& id) {
        const Value answer = player.send(gateway, "user.get_avatar_store", "{}", id);
        EXPECT_EQ(answer["return_code"].toInt32(), 0) << json(answer);
        return answer["data"]["avatars"];
    };
    {
        TestGateway gateway(player.args());
        const Value before = store(gateway, "store-1");
        EXPECT_EQ(json(before), json(Json::parse(
            R"({"A_1001_3": 2, "A_2001_3": 2, "A_3001_4": 1, "A_1001_2": 1, "A_2001_2": 1, "A_3001_3": 1})")));
        // The kind's only hero sold: held once, shown dark.
        ASSERT_EQ(player.send(gateway, "user.sell_avatars", R"({"aids": ["A_3001_3|13"]})", "sale")["return_code"].toInt32(), 0);
        const Value after = store(gateway, "store-2");
        EXPECT_EQ(after["A_3001_3"].toNumber(), 0) << json(after);
        EXPECT_EQ(after["A_1001_3"].toNumber(), 2) << json(after);
        EXPECT_FALSE(after.has("A_1002_4")) << "a kind never held: " << json(after);
    }
    TestGateway gateway(player.args());
    EXPECT_EQ(store(gateway, "store-3")["A_3001_3"].toNumber(), 0) << "after a restart";
}
