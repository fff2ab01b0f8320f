// The ledger of the exploration's map and of a task's heroes: a refresh, a re-roll of the stage
// modifier, a won battle and the stage's gift change a kept player's record by exactly what the
// map and the team screen say (the core's AdventureRules, which they offer by, over the
// configuration's "explore" table and the world's modifiers and gift), a task's step that gives
// heroes adds them to his; a second send under the same action id changes nothing, a restart of
// the gateway shows the same record, a new day gives the day's refreshes back, and each request
// the player lacks the means for is refused with the code whose configured words name the reason.
// The gateway runs as scripts/run starts it (the default scenario with a state folder).

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "com/pelvan/game/global/AdventureRules.h"
#include "platform/Json.h"
#include "platform/Value.h"
#include "platform/net/GatewayTestScenario.h"
#include "platform/net/LedgerPlayer.h"
#include "platform/net/TestGateway.h"

namespace {

namespace rules = com::pelvan::game::global::AdventureRules;
using platform::Json;
using platform::Value;
using testing_net::TestGateway;
using gateway_test::kDefaultScenario;
using testing_net::configuration;
using testing_net::expectRefusals;
using testing_net::json;
using testing_net::readJson;
using Player = testing_net::LedgerPlayer;

const Value& explore() { return configuration()["system_simple"]["explore"]; }
int mapMax() { return explore()["map_max"].toInt32(); }

// The world's modifiers a draw takes from, and whether `mode` is one of them.
bool isWorldsMode(const Value& mode) {
    static const Value modes = readJson(kDefaultScenario + "/user.exploration_buy_mode.json")["$modes"];
    for (std::size_t i = 0; i < modes.length(); ++i)
        if (json(modes[i]) == json(mode)) return true;
    return false;
}

// The heroes of the world's exploration fight (its templates, one of each), as his heroes and his
// army at full health.
std::vector<std::string> fightersOfTheWorld() {
    const Value end = readJson(kDefaultScenario + "/user.exploration_combat.json")["data"]["server_team_a"];
    std::vector<std::string> ids;
    for (std::size_t i = 0; i < end.length(); ++i) ids.push_back(end[i]["aid"].asString() + "|" + std::to_string(41 + i));
    return ids;
}

// A player of `coin` coins at stage `stage` (its battle won when `finish` is 1), with `left`
// refreshes left after `bought`, `modeBuy` re-rolls bought, and an army of the world's fighters.
std::string grownAt(double coin, int stage, int finish, int left, int bought, int modeBuy = 0) {
    std::string army, avatars;
    const std::vector<std::string> ids = fightersOfTheWorld();
    for (std::size_t i = 0; i < ids.size(); ++i) {
        const std::string hero = R"({"id": ")" + ids[i] + R"(", "lv": 12, "slv": 1)";
        army += (i ? ", \"" : "\"") + ids[i] + "\": " + hero + R"(, "current_hp": 900, "max_hp": 900})";
        avatars += (i ? ", \"" : "\"") + ids[i] + "\": " + hero + "}";
    }
    auto n = [](double v) { return platform::NumberToString(v); };
    return R"({"coin": )" + n(coin) + R"(, "gold": 1000, "avatars": {)" + avatars + R"(},
               "exploration": {"stage": )" + n(stage) + R"(, "current_stage_finish": )" + n(finish) + R"(,
                               "stage_mode": ["hit", "1", 50, 0], "combat_army": [")" + ids[0] + R"("], "army": {)" + army + R"(}},
               "records": {"exploration_times": {"refresh_count": )" + n(left) + R"(, "refresh_buy": )" + n(bought) + R"(,
                                                 "relive_buy": 2, "vip_relive": 1, "mode_buy": )" + n(modeBuy) + "}}}";
}

Value timesOf(const Value& record) { return record["records"]["exploration_times"]; }

// ---- The refresh ----

// Three refreshes, each as the map offers it: free while the free ones are not made, the price at
// the campaign's very start (the map asks it there), the price once the free ones are made. Each
// takes what the rule says, starts the campaign over under one of the world's modifiers with no
// line-up, one refresh fewer left and one more made; the answer is the record's, the same refresh
// under its id changes nothing more, and a restart shows the same record.
TEST(GatewayLedgerExploration, ARefreshTakesTheMapsPriceAndStartsTheCampaignOver) {
    const int price = explore()["refresh_price"].toInt32();
    const int free = explore()["refresh_num"].toInt32();
    ASSERT_GT(price, 0);
    ASSERT_EQ(free, 1) << "the cases below are made for one free refresh";
    struct Case {
        const char* why;
        int stage, finish, bought;
        rules::Refresh way;
        int cost;
    } cases[] = {
        {"a free one, stage 3 won", 3, 1, 0, rules::Refresh::Free, 0},
        {"at the campaign's start", 1, 0, 0, rules::Refresh::FirstStage, price},
        {"the free one made", 2, 0, 1, rules::Refresh::Paid, price},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        Player player(grownAt(500, c.stage, c.finish, 3, c.bought));
        Value last;
        {
            TestGateway gateway(player.args());
            const Value before = player.record(gateway);
            const auto way = rules::refresh(3, c.stage, c.finish, c.bought, free, 500, price);
            ASSERT_EQ(way, c.way);
            ASSERT_EQ(rules::refreshCost(way, price), c.cost);
            const Value answer = player.send(gateway, "user.exploration_refresh", "{}", "refresh");
            ASSERT_EQ(answer["return_code"].toInt32(), 0) << json(answer);
            const Value record = player.record(gateway);
            EXPECT_EQ(record["coin"].toNumber(), 500 - c.cost) << "the price the map asks";
            EXPECT_EQ(timesOf(record)["refresh_count"].toNumber(), 2);
            EXPECT_EQ(timesOf(record)["refresh_buy"].toNumber(), c.bought + 1);
            EXPECT_EQ(timesOf(record)["relive_buy"].toNumber(), 2) << "the revives bought stay";
            const Value ex = record["exploration"];
            EXPECT_EQ(ex["stage"].toNumber(), 1);
            EXPECT_EQ(ex["current_stage_finish"].toNumber(), 0);
            EXPECT_EQ(json(ex["combat_army"]), "[]");
            EXPECT_TRUE(isWorldsMode(ex["stage_mode"])) << json(ex["stage_mode"]);
            EXPECT_EQ(json(ex["army"]), json(before["exploration"]["army"])) << "the army stays";
            for (const char* key : {"refresh_count", "refresh_buy", "relive_buy"})
                EXPECT_EQ(json(answer["data"][key]), json(timesOf(record)[key])) << key;
            for (const char* key : {"stage", "current_stage_finish", "stage_mode"})
                EXPECT_EQ(json(answer["data"][key]), json(ex[key])) << key;
            EXPECT_EQ(answer["data"]["coin"].toNumber(), record["coin"].toNumber());
            EXPECT_EQ(json(player.send(gateway, "user.exploration_refresh", "{}", "refresh")), json(answer));
            EXPECT_EQ(json(player.record(gateway)), json(record)) << "the same refresh again changes nothing";
            const Value start = player.send(gateway, "user.exploration_start", "{}", "start");
            EXPECT_EQ(start["data"]["refresh_count"].toNumber(), 2) << "the entry page's count";
            EXPECT_EQ(start["data"]["stage"].toNumber(), 1);
            last = player.record(gateway);
        }
        TestGateway restarted(player.args());
        EXPECT_EQ(json(player.record(restarted)), json(last)) << "a restart shows the same record";
    }
}

// Without the means: no refresh left today, too few coins once the free ones are made or at the
// campaign's start. Each is refused with its reason's code and changes nothing.
TEST(GatewayLedgerExploration, ARefreshWithoutTheMeansIsRefusedWithItsReason) {
    const int price = explore()["refresh_price"].toInt32();
    struct Case {
        const char* why;
        std::string grown;
        int code;
        const char* words;
    } cases[] = {
        {"no refresh left today", grownAt(500, 2, 0, 0, 0), 203, "today"},
        {"a coin short of the price", grownAt(price - 1, 2, 0, 3, 1), 201, "coins"},
        {"a coin short at the start", grownAt(price - 1, 1, 0, 3, 0), 201, "coins"},
    };
    for (const Case& c : cases) {
        Player player(c.grown);
        TestGateway gateway(player.args());
        expectRefusals(player, gateway, "user.exploration_refresh", {{c.why, "{}", c.code, c.words}});
    }
}

// The day's refreshes come back on a new day, with the free ones and the re-rolls' price started
// again; a clock moved back to the day before gives nothing back.
TEST(GatewayLedgerExploration, ANewDayGivesTheDaysRefreshesBack) {
    const double perDay = readJson(kDefaultScenario + "/user.exploration_refresh.json")["$refreshes"].toNumber();
    ASSERT_GT(perDay, 0);
    Player player(grownAt(500, 2, 0, 0, 3, 4));
    auto at = [&](double now) {
        std::vector<std::string> args = player.args();
        args.back() = platform::NumberToString(now);
        return args;
    };
    {
        TestGateway yesterday(at(gateway_test::kNoon - 86400000));
        EXPECT_EQ(timesOf(player.record(yesterday))["refresh_count"].toNumber(), 0) << "the clock moved back";
    }
    TestGateway tomorrow(at(gateway_test::kNoon + 86400000));
    const Value times = timesOf(player.record(tomorrow));
    EXPECT_EQ(times["refresh_count"].toNumber(), perDay);
    EXPECT_EQ(times["refresh_buy"].toNumber(), 0);
    EXPECT_EQ(times["mode_buy"].toNumber(), 0);
    EXPECT_EQ(times["relive_buy"].toNumber(), 2) << "the revives are not the day's";
    EXPECT_EQ(player.send(tomorrow, "user.exploration_refresh", "{}", "next-day")["return_code"].toInt32(), 0);
}

// ---- The re-roll ----

// Two re-rolls: the free one, then the next at the team screen's price; each draws one of the
// world's modifiers, counts one more bought, and the same re-roll under its id changes nothing
// more; a restart shows the same record. A coin short of the next price is refused.
TEST(GatewayLedgerExploration, AReRollTakesTheTeamScreensPriceAndDrawsAWorldsModifier) {
    const int freeTimes = explore()["free_times"].toInt32();
    const Value rule = explore()["refresh_mode_price"];
    Player player(grownAt(500, 2, 0, 3, 0));
    double coin = 500;
    std::vector<int> prices;
    Value last;
    {
        TestGateway gateway(player.args());
        for (const char* id : {"reroll-1", "reroll-2"}) {
            SCOPED_TRACE(id);
            const int bought = timesOf(player.record(gateway))["mode_buy"].toInt32();
            const int price = rules::rerollPrice(bought, freeTimes, rule);
            const Value answer = player.send(gateway, "user.exploration_buy_mode", "{}", id);
            ASSERT_EQ(answer["return_code"].toInt32(), 0) << json(answer);
            coin -= price;
            prices.push_back(price);
            const Value record = player.record(gateway);
            EXPECT_EQ(record["coin"].toNumber(), coin) << "the price the team screen asks";
            EXPECT_EQ(answer["data"]["coin"].toNumber(), coin);
            EXPECT_EQ(timesOf(record)["mode_buy"].toNumber(), bought + 1);
            EXPECT_EQ(answer["data"]["mode_buy"].toNumber(), bought + 1);
            EXPECT_TRUE(isWorldsMode(record["exploration"]["stage_mode"])) << json(record["exploration"]["stage_mode"]);
            EXPECT_EQ(json(answer["data"]["stage_mode"]), json(record["exploration"]["stage_mode"]));
            EXPECT_EQ(record["exploration"]["stage"].toNumber(), 2) << "the stage stays";
            EXPECT_EQ(json(player.send(gateway, "user.exploration_buy_mode", "{}", id)), json(answer));
            EXPECT_EQ(json(player.record(gateway)), json(record)) << "the same re-roll again changes nothing";
            last = record;
        }
        EXPECT_EQ(prices, (std::vector<int>{0, 30})) << "free_times 1, refresh_mode_price [10, 20]";
    }
    TestGateway restarted(player.args());
    EXPECT_EQ(json(player.record(restarted)), json(last)) << "a restart shows the same record";

    Player poor(grownAt(29, 2, 0, 3, 0, 1));
    TestGateway gateway(poor.args());
    expectRefusals(poor, gateway, "user.exploration_buy_mode", {{"29 coins for 30", "{}", 201, "coins"}});
}

// ---- The battle and the gift ----

// A won battle of his army's heroes at stage 2 wins it; its gift then pays the world's gift once
// and moves him to stage 3, its battle open under a new modifier. Sent again under its id it pays
// nothing more; a new claim is refused until the next battle is won; a restart shows the same.
// A lost fight wins nothing.
TEST(GatewayLedgerExploration, AWonBattleOpensTheStagesGiftWhichPaysOnceAndMovesOn) {
    const std::vector<std::string> ids = fightersOfTheWorld();
    const std::string team = R"({"team": [[")" + ids[0] + R"("], [")" + ids[1] + R"("]]})";
    const Value gifts = readJson(kDefaultScenario + "/user.exploration_get_reward.json")["data"]["gifts"];
    double gold = 1000;
    for (std::size_t i = 0; i < gifts.length(); ++i) gold += gifts[i]["gold"].toNumber();
    ASSERT_GT(gold, 1000) << "the world's gift brings gold";
    Player player(grownAt(500, 2, 0, 3, 0));
    Value last;
    {
        TestGateway gateway(player.args());
        expectRefusals(player, gateway, "user.exploration_get_reward", {{"the battle not won yet", "{}", 214, "not reached"}});
        const Value fight = player.send(gateway, "user.exploration_combat", team, "fight");
        ASSERT_EQ(fight["return_code"].toInt32(), 0) << json(fight);
        ASSERT_EQ(fight["data"]["sign"].toInt32(), 1) << "the world's fight is won";
        const Value won = player.record(gateway);
        EXPECT_EQ(won["exploration"]["current_stage_finish"].toNumber(), 1);
        EXPECT_EQ(won["exploration"]["stage"].toNumber(), 2);
        EXPECT_EQ(fight["data"]["current_stage_finish"].toNumber(), 1) << "the answer is the record's";
        EXPECT_EQ(fight["data"]["stage"].toNumber(), 2);

        const Value answer = player.send(gateway, "user.exploration_get_reward", "{}", "gift");
        ASSERT_EQ(answer["return_code"].toInt32(), 0) << json(answer);
        const Value record = player.record(gateway);
        EXPECT_EQ(record["gold"].toNumber(), gold) << "the world's gift paid";
        EXPECT_EQ(answer["data"]["gold"].toNumber(), gold);
        EXPECT_EQ(json(answer["data"]["gifts"]), json(gifts));
        EXPECT_EQ(record["exploration"]["stage"].toNumber(), 3);
        EXPECT_EQ(record["exploration"]["current_stage_finish"].toNumber(), 0);
        EXPECT_TRUE(isWorldsMode(record["exploration"]["stage_mode"]));
        for (const char* key : {"stage", "current_stage_finish", "stage_mode"})
            EXPECT_EQ(json(answer["data"][key]), json(record["exploration"][key])) << key;
        EXPECT_EQ(json(player.send(gateway, "user.exploration_get_reward", "{}", "gift")), json(answer));
        EXPECT_EQ(json(player.record(gateway)), json(record)) << "the same claim again pays nothing more";
        expectRefusals(player, gateway, "user.exploration_get_reward", {{"the next battle not won yet", "{}", 214, "not reached"}});
        last = record;
    }
    TestGateway restarted(player.args());
    EXPECT_EQ(json(player.record(restarted)), json(last)) << "a restart shows the same record";

    Player loser(grownAt(500, 2, 0, 3, 0), {{"user.exploration_combat", R"({"$merge": true, "data": {"sign": 0}})"}});
    TestGateway gateway(loser.args());
    ASSERT_EQ(loser.send(gateway, "user.exploration_combat", team, "lost")["return_code"].toInt32(), 0);
    EXPECT_EQ(loser.record(gateway)["exploration"]["current_stage_finish"].toNumber(), 0) << "a lost fight wins nothing";
    expectRefusals(loser, gateway, "user.exploration_get_reward", {{"the battle lost", "{}", 214, "not reached"}});
}

// The last stage's gift leaves every gift claimed: a further claim is refused as claimed, a fight
// there wins nothing, and a refresh starts the campaign over, so the player is never stuck.
TEST(GatewayLedgerExploration, AfterTheLastStagesGiftARefreshStartsOver) {
    const std::vector<std::string> ids = fightersOfTheWorld();
    Player player(grownAt(500, mapMax(), 1, 3, 0));
    TestGateway gateway(player.args());
    ASSERT_EQ(player.send(gateway, "user.exploration_get_reward", "{}", "last-gift")["return_code"].toInt32(), 0);
    EXPECT_EQ(player.record(gateway)["exploration"]["stage"].toNumber(), mapMax() + 1);
    ASSERT_EQ(player.send(gateway, "user.exploration_combat", R"({"team": [[")" + ids[0] + R"("]]})", "beyond")["return_code"]
                  .toInt32(),
              0);
    EXPECT_EQ(player.record(gateway)["exploration"]["current_stage_finish"].toNumber(), 0) << "no battle beyond the map";
    expectRefusals(player, gateway, "user.exploration_get_reward", {{"every gift claimed", "{}", 204, "claimed"}});
    ASSERT_EQ(player.send(gateway, "user.exploration_refresh", "{}", "again")["return_code"].toInt32(), 0);
    EXPECT_EQ(player.record(gateway)["exploration"]["stage"].toNumber(), 1);
}

// ---- A task's heroes ----

// The level task's steps giving heroes (one by its template id, two by a count): each claim adds
// them to his heroes under numbers none of his has, the answer's heroes are his record's, the same
// claim under its id adds nothing more, and a restart shows the same heroes. A bag at its size is
// refused for its lack of room.
TEST(GatewayLedgerExploration, ATasksHeroesJoinThePlayersHeroes) {
    const char* const heroTasks = R"({"$merge": true, "data": {"cfg": {"task": {"level_up": {"content": [
        {"need": 20, "gift": {"avatar": "A_1301_3"}}, {"need": 30, "gift": {"avatar": {"A_2001_3": 2}}}]}}}}})";
    struct Claim {
        const char* id;
        int step;
        const char* kind;
        std::size_t count;
    } claims[] = {{"step-0", 0, "A_1301_3", 1}, {"step-1", 1, "A_2001_3", 2}};
    Player player(R"({"lv": 40, "attrs": {"avatar_len": 60}})", {{"sys.get_config", heroTasks}});
    Value last;
    {
        TestGateway gateway(player.args());
        for (const Claim& c : claims) {
            SCOPED_TRACE(c.id);
            const Value before = player.record(gateway)["avatars"];
            const std::string params = R"({"task_key": "level_up", "type": "level_up", "task_code": )" + std::to_string(c.step) + "}";
            const Value answer = player.send(gateway, "user.task_done", params, c.id);
            ASSERT_EQ(answer["return_code"].toInt32(), 0) << json(answer);
            const Value record = player.record(gateway);
            const Value heroes = record["avatars"];
            ASSERT_EQ(heroes.object()->members().size(), before.object()->members().size() + c.count);
            std::size_t added = 0;
            for (const auto& [id, hero] : heroes.object()->members()) {
                if (before.has(id.view())) continue;
                ++added;
                EXPECT_EQ(id.str().substr(0, id.str().find('|')), c.kind);
                EXPECT_EQ(hero["lv"].toInt32(), 1);
            }
            EXPECT_EQ(added, c.count);
            EXPECT_EQ(json(answer["data"]["avatars"]), json(heroes)) << "the answer's heroes are his";
            EXPECT_EQ(json(player.send(gateway, "user.task_done", params, c.id)), json(answer));
            EXPECT_EQ(json(player.record(gateway)), json(record)) << "the same claim again adds nothing";
            last = record;
        }
    }
    TestGateway restarted(player.args());
    EXPECT_EQ(json(player.record(restarted)), json(last)) << "a restart shows the same heroes";

    // A bag of exactly as many heroes as its size.
    Player full(R"({"lv": 40, "attrs": {"avatar_len": 1}, "avatars": {"A_1001_3|1": {"id": "A_1001_3|1", "lv": 5, "slv": 1}},
                    "team": [["A_1001_3|1"]]})",
                {{"sys.get_config", heroTasks}});
    TestGateway gateway(full.args());
    expectRefusals(full, gateway, "user.task_done",
                   {{"the hero bag at its size", R"({"task_key": "level_up", "task_code": 0})", 208, "no room"}});
}

}  // namespace
