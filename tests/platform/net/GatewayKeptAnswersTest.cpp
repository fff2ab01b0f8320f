// The test gateway's answers to a kept player: the player's own fields of each answer (totals,
// marks, counts, energy) are the kept ones, a new player's counts and mail are his own, and a
// second claim or purchase of the same thing changes the record once, across restarts. The
// gateway runs as scripts/run starts it (the default scenario with a state folder).

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/Json.h"
#include "platform/Value.h"
#include "platform/net/KeptPlayerFile.h"
#include "platform/net/LedgerPlayer.h"
#include "platform/net/TestGateway.h"
#include "platform/net/GatewayTestScenario.h"
#include "Refusals.h"
#include "support/ScratchDir.h"
#include "support/SourcePaths.h"

namespace {

namespace fs = std::filesystem;
using platform::Value;
using testing_net::TestGateway;

using gateway_test::kDefaultScenario;
constexpr double kDay = 86400000;
using gateway_test::kNoon;

using ScratchDir = zavtest::ScratchDir;

double num(const Value& v) { return v.isNumber() ? v.toNumber() : 0; }
const Value& cfg() { return testing_net::configuration(); }
const Value& simple() { return cfg()["system_simple"]; }
// What a new player starts with.
double startOf(const char* total) { return num(testing_net::startGrant()[total]); }

// The gateway as scripts/run starts it, its clock at `now` (milliseconds since 1970 UTC).
std::vector<std::string> keptArgs(const fs::path& state, double now = kNoon) {
    return {"--scenario", kDefaultScenario, "--state", state.string(), "--server-now",
            platform::NumberToString(now)};
}

Value loginParams(const std::string& account) {
    return Value::newObject({{"session_key", account}, {"sessionid", "secret42"}, {"pf", "tvun"}, {"zone", "999-02"}});
}

struct Player {
    const TestGateway& gateway;
    std::string uid;
    static inline int sent = 0;   // over the test's gateways: an id is never used twice
    explicit Player(const TestGateway& g, const std::string& account = "kept@example.com") : gateway(g) {
        uid = login(account)["uid"].toString();
    }
    Value login(const std::string& account = "kept@example.com") const {
        return gateway.call("user.login", loginParams(account))["data"];
    }
    // A command as the client sends it, under an action id of its own.
    Value send(const std::string& method, Value params = Value::newObject()) {
        params.set("actionID", "a" + std::to_string(::getpid()) + "-" + std::to_string(++sent) + "-" + method);
        return gateway.call(method, params, uid);
    }
};

// The day's coin gift and energy gift: each is paid once, as the configuration gives it (its
// coins, its energy), marked claimed in the player's records with the other gifts' marks kept; a
// second claim the same day is refused and changes nothing, after a restart too; the next day
// they can be claimed again.
TEST(GatewayKeptAnswers, TheDailyGiftsArePaidOnceADayAsTheConfigurationGivesThem) {
    const Value gifts = cfg()["everyday_gift"];
    const double giftCoins = num(gifts[std::size_t{0}]["coin"]), giftEnergy = num(gifts[std::size_t{1}]["energy"]);
    ASSERT_GT(giftCoins, 0);
    ASSERT_GT(giftEnergy, 0);
    const double paid = startOf("coin") + giftCoins + num(gifts[std::size_t{1}]["coin"]);
    ScratchDir state;
    {
        TestGateway gateway(keptArgs(state.path()));
        Player player(gateway);
        const Value coins = player.send("user.everyday_gift", Value::newObject({{"gnum", 0}}));
        ASSERT_EQ(coins["return_code"].toInt32(), 0);
        EXPECT_EQ(coins["data"]["coin"].toNumber(), startOf("coin") + giftCoins);
        EXPECT_EQ(platform::Json::stringify(coins["data"]["records"]["everyday_gift"]), "[0]");
        EXPECT_EQ(coins["data"]["records"]["current_rank"].toNumber(), 300) << "the player's other records stay (his arena place)";
        EXPECT_EQ(platform::Json::stringify(coins["data"]["gift"]), platform::Json::stringify(gifts[std::size_t{0}]));
        EXPECT_EQ(player.send("user.everyday_gift", Value::newObject({{"gnum", 0}}))["return_code"].toInt32(),
                  zav::tools::refusal::kCollectedTodayText);
        // A full player's points of energy go above his maximum.
        const Value energy = player.send("user.everyday_gift", Value::newObject({{"gnum", 1}}));
        ASSERT_EQ(energy["return_code"].toInt32(), 0);
        EXPECT_EQ(energy["data"]["attr_energy_extra"].toNumber(), giftEnergy);
        EXPECT_EQ(platform::Json::stringify(energy["data"]["records"]["everyday_gift"]), "[0,1]");
        EXPECT_EQ(energy["data"]["coin"].toNumber(), paid);
        EXPECT_EQ(player.send("user.everyday_gift", Value::newObject({{"gnum", double(gifts.length())}}))["return_code"].toInt32(), 5)
            << "no such gift: the first past the configuration's list";
    }
    {
        TestGateway gateway(keptArgs(state.path()));
        Player player(gateway);
        EXPECT_EQ(player.send("user.everyday_gift", Value::newObject({{"gnum", 0}}))["return_code"].toInt32(),
                  zav::tools::refusal::kCollectedTodayText);
        const Value record = player.login();
        EXPECT_EQ(record["coin"].toNumber(), paid);
        EXPECT_EQ(record["attrs"]["energy_extra"].toNumber(), giftEnergy);
        EXPECT_EQ(platform::Json::stringify(record["records"]["everyday_gift"]), "[0,1]");
    }
    TestGateway tomorrow(keptArgs(state.path(), kNoon + kDay));
    Player player(tomorrow);
    EXPECT_EQ(platform::Json::stringify(player.login()["records"]["everyday_gift"]), "[]");
    const Value again = player.send("user.everyday_gift", Value::newObject({{"gnum", 0}}));
    ASSERT_EQ(again["return_code"].toInt32(), 0);
    EXPECT_EQ(again["data"]["coin"].toNumber(), paid + giftCoins);
}

// Energy bought above the maximum (a full bar more: the maximum of his level) stays the player's
// through a mail gift's claim: the claim's answer carries his stamp and extra, not the scenario's.
TEST(GatewayKeptAnswers, AMailClaimCarriesThePlayersEnergy) {
    ScratchDir state;
    TestGateway gateway(keptArgs(state.path()));
    Player player(gateway);
    player.send("user.init_user", Value::newObject({{"name", "Tamsin"}, {"aid", "A_1001_3"}}));
    const Value bought = player.send("user.full_energy");
    ASSERT_EQ(bought["return_code"].toInt32(), 0);
    const double extra = bought["data"]["attr_energy_extra"].toNumber();
    const Value ec = simple()["energy_config"];
    ASSERT_EQ(extra, std::min(num(ec[std::size_t{0}]) + std::floor(startOf("lv") * num(ec[std::size_t{1}])), num(ec[std::size_t{3}])));
    const Value claim = player.send("user.get_gift_msg", Value::newObject({{"gk", "101"}}));
    ASSERT_EQ(claim["return_code"].toInt32(), 0);
    EXPECT_EQ(claim["data"]["attr_energy_extra"].toNumber(), extra);
    EXPECT_EQ(platform::Json::stringify(claim["data"]["energy"]), platform::Json::stringify(bought["data"]["energy"]));
    EXPECT_EQ(claim["data"]["coin"].toNumber(),
              bought["data"]["coin"].toNumber() +
                  num(testing_net::scenarioReply("user.get_msg")["data"]["gift_msg"]["101"]["gift_dict"]["coin"]))
        << "the welcome gift's coins";
    EXPECT_EQ(player.login()["attrs"]["energy_extra"].toNumber(), extra);
}

// The configuration's sign-in cycles, by the number of their key.
std::vector<std::string> signInCycles() {
    std::vector<std::string> keys;
    for (const auto& [key, cycle] : cfg()["ploy_system_simple"]["sign_in"].object()->members()) keys.push_back(key.str());
    std::sort(keys.begin(), keys.end(), [](const std::string& a, const std::string& b) { return std::stod(a) < std::stod(b); });
    return keys;
}

// The sign-in garden: one sign a day, counted on from the day before and started again after a
// day missed; a full cycle's reward (at the configuration's count of signs) paid once (the
// scenario's gift of it: its gold and dust the player's), then the next cycle begins.
TEST(GatewayKeptAnswers, SignInsCountDaysAndTheRewardIsPaidOnce) {
    const std::vector<std::string> cycles = signInCycles();
    ASSERT_GE(cycles.size(), 2u);
    const int full = int(num(cfg()["ploy_system_simple"]["sign_in"][cycles[0]]["num"]));
    ASSERT_GE(full, 2) << "a reward tried one sign short";
    const Value gift = testing_net::scenarioReply("user.sign_reward")["data"]["gift_dict"];
    ASSERT_GT(num(gift["gold"]), 0);
    ScratchDir state;
    struct Day {
        double now;
        const char* command;
        int code;    // the answer's return code
        int signs;   // the signs of the cycle after it
    };
    std::vector<Day> days = {
        {kNoon, "user.sign_in", 0, 1},
        {kNoon + 3600000, "user.sign_in", zav::tools::refusal::kSignedTodayText, 1},   // the same day
        {kNoon + 3 * kDay, "user.sign_in", 0, 1},  // two days missed: the cycle starts again
    };
    for (int signs = 2; signs <= full; ++signs) {
        const double day = kNoon + (2 + signs) * kDay;
        days.push_back({day, "user.sign_in", 0, signs});
        if (signs == full - 1) days.push_back({day, "user.sign_reward", zav::tools::refusal::kNotReached, signs});   // not full yet
    }
    const double last = kNoon + (2 + full) * kDay;
    days.push_back({last, "user.sign_reward", 0, 0});
    days.push_back({last, "user.sign_reward", zav::tools::refusal::kNotReached, 0});   // the next cycle: none signed
    double gold = startOf("gold");
    for (const Day& d : days) {
        SCOPED_TRACE(std::string(d.command) + " at " + platform::NumberToString(d.now));
        TestGateway gateway(keptArgs(state.path(), d.now));
        Player player(gateway);
        const Value answer = player.send(d.command);
        EXPECT_EQ(answer["return_code"].toInt32(), d.code);
        const Value record = player.login();
        EXPECT_EQ(record["login_time"].dateMs(), d.now) << "the day the client's rule counts from";
        EXPECT_EQ(record["attrs"]["sign_in"]["n"].toInt32(), d.signs);
        if (std::string(d.command) == "user.sign_reward" && d.code == 0) {
            gold += num(gift["gold"]);
            EXPECT_EQ(answer["data"]["gold"].toNumber(), gold);
            EXPECT_EQ(answer["data"]["sign_in"]["k"].toString(), cycles[1]);
            const double dust = num(testing_net::startGrant()["attrs"]["dust"][std::size_t{0}]) + num(gift["dust"][std::size_t{0}]);
            EXPECT_EQ(answer["data"]["dust"][std::size_t{0}].toNumber(), dust);
            EXPECT_EQ(record["attrs"]["dust"][std::size_t{0}].toNumber(), dust);
        } else if (d.code == 0) {
            EXPECT_EQ(answer["data"]["sign_in"]["n"].toInt32(), d.signs);
            EXPECT_EQ(answer["data"]["sign_in"]["t"].dateMs(), d.now);
        }
        EXPECT_EQ(record["gold"].toNumber(), gold);
    }
}

// The sign-in's cycles go by the number of their key, whatever their order in the configuration (a
// cycle "0" written after "1" and "2" is the first): a cycle the configuration no longer has starts
// again at the first, and the last cycle's reward leads to the first again.
TEST(GatewayKeptAnswers, SignInCyclesGoByTheNumberOfTheirKey) {
    ScratchDir state;
    const fs::path overlay = state.path() / "overlay";
    fs::create_directories(overlay);
    std::ofstream(overlay / "sys.get_config.json")
        << R"({"$merge": true, "data": {"cfg": {"ploy_system_simple": {"sign_in": {"0": {"num": 1, "mcid": "A_1995_"}}}}}})";
    std::vector<std::string> args = keptArgs(state.path() / "players");
    args.insert(args.end(), {"--scenario", overlay.string()});
    // Cycle "2" full: signed as many times as the configuration counts for it.
    const auto fullCycle = [](const char* k) {
        return std::string(R"({"k": ")") + k + R"(", "n": )" +
               platform::NumberToString(num(cfg()["ploy_system_simple"]["sign_in"][k]["num"])) +
               R"(, "t": {"$date": 1772280000000}})";
    };
    struct Case {
        std::string signIn;   // the kept player's sign-in before
        const char* command;
        const char* cycle;    // after it
    } cases[] = {
        {R"({"k": "9", "n": 0, "t": null})", "user.sign_in", "0"},
        {fullCycle("2"), "user.sign_reward", "0"},
        {R"({"k": "0", "n": 1, "t": {"$date": 1772280000000}})", "user.sign_reward", "1"},
    };
    std::string uid;
    {
        TestGateway gateway(args);
        Player player(gateway);
        uid = player.uid;
        EXPECT_EQ(player.login()["attrs"]["sign_in"]["k"].toString(), "0") << "a new player's first cycle";
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.command) + " after " + c.signIn);
        testing_net::growKeptPlayer(state.path() / "players", uid, std::string(R"({"attrs": {"sign_in": )") + c.signIn + "}}");
        TestGateway gateway(args);
        Player player(gateway);
        ASSERT_EQ(player.send(c.command)["return_code"].toInt32(), 0);
        EXPECT_EQ(player.login()["attrs"]["sign_in"]["k"].toString(), c.cycle);
    }
}

// A new account's record and mailbox are his own: one day of signing in, no sign yet, every task
// at its first step, no arena fight, created now; his only gift mail is his welcome gift, to his name,
// of his first day and unclaimed; nobody else's prize and no arena reports.
TEST(GatewayKeptAnswers, ANewPlayerHasCountsAndMailOfHisOwn) {
    ScratchDir state;
    TestGateway gateway(keptArgs(state.path()));
    Player player(gateway);
    const Value record = player.login();
    EXPECT_EQ(record["attrs"]["login_total"].toInt32(), 1);
    EXPECT_EQ(record["attrs"]["sign_in"]["n"].toInt32(), 0);
    EXPECT_TRUE(record["attrs"]["sign_in"]["t"].isNull());
    EXPECT_EQ(platform::Json::stringify(record["task"]), testing_net::firstTaskSteps()) << "every task at its first step";
    EXPECT_EQ(record["attrs"]["pvp_count"].toInt32(), 0);
    EXPECT_EQ(record["add_time"].dateMs(), kNoon);
    player.send("user.init_user", Value::newObject({{"name", "Tamsin"}, {"aid", "A_1001_3"}}));
    const Value box = player.send("user.get_msg")["data"];
    const Value gifts = box["gift_msg"];
    ASSERT_TRUE(gifts.isObject());
    ASSERT_EQ(gifts.object()->members().size(), 1u);
    const Value welcome = gifts["101"];
    EXPECT_EQ(welcome["info_type"].toNumber(), 98101);
    EXPECT_EQ(welcome["info_data"].toString(), "Tamsin");
    EXPECT_EQ(welcome["status"].toInt32(), 0);
    EXPECT_EQ(welcome["time"].dateMs(), kNoon);
    EXPECT_EQ(box["pvp_msg"].length(), 0u);
    EXPECT_EQ(player.send("user.get_gift_msg", Value::newObject({{"gk", "102"}}))["return_code"].toInt32(),
              zav::tools::refusal::kNotHeld)
        << "another player's prize";
}

// A DN slot unlocked is the slot asked for: the answer holds every slot of the player's (a hero
// placed in slot I stays there) and his stones less the slot's price ("dn"[key][3]); a slot open
// already, or one the stones do not reach, is refused.
TEST(GatewayKeptAnswers, ADnUnlockOpensTheSlotAskedForAndKeepsTheOthers) {
    const Value dn = simple()["dn"];
    const double stones = num(testing_net::startGrant()["attrs"]["dn_stone"]);
    const double two = num(dn["2"][std::size_t{3}]), three = num(dn["3"][std::size_t{3}]), four = num(dn["4"][std::size_t{3}]);
    ASSERT_GE(startOf("lv"), num(dn["4"][std::size_t{2}])) << "the level reaches every slot asked for: only the stones refuse";
    ASSERT_LT(stones - three, four) << "slot IV is beyond the stones left after slot III";
    ASSERT_GE(stones - three, two) << "slot II is within them";
    ScratchDir state;
    {
        TestGateway gateway(keptArgs(state.path()));
        Player player(gateway);
        const Value team = player.send("user.init_user", Value::newObject({{"name", "Tamsin"}, {"aid", "A_1001_3"}}))["data"]["team"][0];
        const Value placed = Value::newObject({{"1", Value::newArray({1, team[2]})}});
        player.send("user.fix_team", Value::newObject({{"team", Value::newArray({Value::newArray({team[0], team[1]})})}, {"dn", placed}}));
        const Value third = player.send("user.dn_unlock", Value::newObject({{"key", "3"}}));
        ASSERT_EQ(third["return_code"].toInt32(), 0);
        EXPECT_EQ(third["data"]["dn"]["1"][1].toString(), team[2].toString()) << "slot I keeps its hero";
        EXPECT_TRUE(third["data"]["dn"]["3"].isArray());
        EXPECT_FALSE(third["data"]["dn"].has("2"));
        EXPECT_EQ(third["data"]["dn_stone"].toNumber(), stones - three);
        EXPECT_EQ(player.send("user.dn_unlock", Value::newObject({{"key", "3"}}))["return_code"].toInt32(),
                  zav::tools::refusal::kDoneAlready);
        EXPECT_EQ(player.send("user.dn_unlock", Value::newObject({{"key", "4"}}))["return_code"].toInt32(),
                  zav::tools::refusal::kStonesShort)
            << four << " stones asked, " << stones - three << " held";
        const Value second = player.send("user.dn_unlock", Value::newObject({{"key", "2"}}));
        ASSERT_EQ(second["return_code"].toInt32(), 0);
        EXPECT_EQ(second["data"]["dn_stone"].toNumber(), stones - three - two);
    }
    TestGateway gateway(keptArgs(state.path()));
    const Value record = Player(gateway).login();
    EXPECT_TRUE(record["attrs"]["dn"]["2"].isArray());
    EXPECT_TRUE(record["attrs"]["dn"]["3"].isArray());
    EXPECT_EQ(record["attrs"]["dn_stone"].toNumber(), stones - three - two);
}

// A DN slot's level-up raises the slot asked for by one level from the level the request names,
// for the level squared times the configuration's stones ("dn"[key][4]), keeping its hero; a slot
// not open, a level not the slot's, or stones short are refused and change nothing. The player holds
// the stones of four level-ups.
TEST(GatewayKeptAnswers, ADnLevelUpRaisesTheSlotOnceForItsStones) {
    const double per = num(simple()["dn"]["1"][std::size_t{4}]);
    ASSERT_GT(per, 0);
    ASSERT_GE(num(simple()["dn_lv"]), 5) << "the fifth level is no top";
    const auto price = [&](int lv) { return lv * lv * per; };
    ScratchDir state;
    std::string uid;
    Value team;
    {
        TestGateway gateway(keptArgs(state.path()));
        Player player(gateway);
        uid = player.uid;
        team = player.send("user.init_user", Value::newObject({{"name", "Tamsin"}, {"aid", "A_1001_3"}}))["data"]["team"][0];
        player.send("user.fix_team", Value::newObject({{"team", Value::newArray({Value::newArray({team[0], team[1]})})},
                                                        {"dn", Value::newObject({{"1", Value::newArray({1, team[2]})}})}}));
    }
    const double held = price(1) + price(2) + price(3) + price(4);
    testing_net::growKeptPlayer(state.path(), uid, R"({"attrs": {"dn_stone": )" + platform::NumberToString(held) + "}}");
    TestGateway gateway(keptArgs(state.path()));
    Player player(gateway);
    struct Step {
        const char* key;
        int lv;
        int code;
        int levelAfter;   // slot I's
        double stones;    // after it
    } steps[] = {
        {"1", 1, 0, 2, held - price(1)},
        {"1", 1, 5, 2, held - price(1)},        // the level it had: sent for a level gone
        {"2", 1, zav::tools::refusal::kNotOpen, 2, held - price(1)},   // not open
        {"1", 2, 0, 3, held - price(1) - price(2)},
        {"1", 3, 0, 4, held - price(1) - price(2) - price(3)},
        {"1", 4, 0, 5, 0},
        {"1", 5, zav::tools::refusal::kStonesShort, 5, 0},   // the fifth level's stones asked, none held
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(std::string(s.key) + " from " + std::to_string(s.lv));
        const Value answer = player.send("user.dn_lvup", Value::newObject({{"key", s.key}, {"lv", s.lv}}));
        EXPECT_EQ(answer["return_code"].toInt32(), s.code);
        const Value record = player.login();
        EXPECT_EQ(record["attrs"]["dn"]["1"][0].toInt32(), s.levelAfter);
        EXPECT_EQ(record["attrs"]["dn"]["1"][1].toString(), team[2].toString()) << "the slot keeps its hero";
        EXPECT_EQ(record["attrs"]["dn_stone"].toNumber(), s.stones);
        if (s.code == 0) {
            EXPECT_EQ(answer["data"]["dn"]["1"][0].toInt32(), s.levelAfter);
            EXPECT_EQ(answer["data"]["dn_stone"].toNumber(), s.stones);
        }
    }
}

// The fragment hunt's bar is the player's: "capacity_config"[0] points (one each [1] minutes), [3]
// taken by each hunt, a hunt refused when it holds fewer; a purchase adds a full bar (above the
// maximum as the extra) for [6] coins and [5] more for each bought that day, [4] a day. The
// answers carry the kept bar.
TEST(GatewayKeptAnswers, TheFragmentHuntsBarIsSpentAndBoughtAsTheClientCountsIt) {
    const Value cc = simple()["capacity_config"];
    const double full = num(cc[std::size_t{0}]), cost = num(cc[std::size_t{3}]), perDay = num(cc[std::size_t{4}]);
    ASSERT_GE(full, cost);
    ASSERT_GT(cost, 0);
    ASSERT_GE(perDay, 3) << "three purchases before the day's are used up";
    const auto price = [&](double before) { return num(cc[std::size_t{6}]) + before * num(cc[std::size_t{5}]); };
    double all = 0;
    for (double k = 0; k < perDay; ++k) all += price(k);
    ASSERT_GE(startOf("coin"), all) << "a new player's coins pay the day's purchases: only the day refuses the next";
    ScratchDir state;
    TestGateway gateway(keptArgs(state.path()));
    Player player(gateway);
    struct Step {
        const char* command;
        int code;
        double points;   // the bar after it, the extra included
        double coins;
    };
    std::vector<Step> steps;
    double points = full, coins = startOf("coin"), bought = 0;
    const auto hunt = [&] {
        points -= cost;
        steps.push_back({"user.pk_combat_fragment", 0, points, coins});
    };
    const auto buy = [&] {
        points += full;
        coins -= price(bought++);
        steps.push_back({"user.full_fragment_energy", 0, points, coins});
    };
    while (points >= cost) hunt();
    steps.push_back({"user.pk_combat_fragment", zav::tools::refusal::kEnergyShort, points, coins});
    buy();
    buy();
    hunt();
    while (bought < perDay) buy();
    steps.push_back({"user.full_fragment_energy", zav::tools::refusal::kHuntRefillsUsedText, points, coins});
    const double pointMs = num(cc[std::size_t{1}]) * 60000;
    int n = 0;
    for (const Step& s : steps) {
        SCOPED_TRACE(std::to_string(++n) + ": " + s.command);
        const Value answer = player.send(s.command);
        EXPECT_EQ(answer["return_code"].toInt32(), s.code);
        const Value attrs = player.login()["attrs"];
        const double refilled = std::min(std::floor((kNoon - attrs["fragment_energy"].dateMs()) / pointMs), full);
        EXPECT_EQ(refilled < full ? refilled : full + attrs["fragment_energy_extra"].toNumber(), s.points);
        EXPECT_EQ(player.login()["coin"].toNumber(), s.coins);
        if (s.code != 0) continue;
        const Value& data = answer["data"];
        EXPECT_EQ(data["attr_fragment_energy_extra"].toNumber(), attrs["fragment_energy_extra"].toNumber());
        const Value& stamp = data.has("attr_fragment_energy") ? data["attr_fragment_energy"] : data["fragment_energy"];
        EXPECT_EQ(stamp.isDate() ? stamp.dateMs() : stamp.toNumber(), attrs["fragment_energy"].dateMs()) << "the kept stamp";
    }
}

// The friend list's size is the player's: the configuration's first size ("friend_len"[0]) for a
// new player, [1] more places per purchase of [2] coins up to the largest size ([3]), a purchase
// refused with too few coins; an application accepted past the size is refused.
TEST(GatewayKeptAnswers, TheFriendListHasASizeOfItsOwn) {
    const Value sizes = simple()["friend_len"];
    const double first = num(sizes[std::size_t{0}]), step = num(sizes[std::size_t{1}]), price = num(sizes[std::size_t{2}]);
    ASSERT_GT(price, 0);
    const int purchases = int(startOf("coin") / price);   // a new player's coins pay for these
    ASSERT_GE(purchases, 1);
    ASSERT_LE(first + purchases * step, num(sizes[std::size_t{3}])) << "the coins run out before the largest size";
    ScratchDir state;
    TestGateway gateway(keptArgs(state.path()));
    Player player(gateway);
    EXPECT_EQ(player.login()["attrs"]["friend_len"].toNumber(), first);
    // The start grant's friends, and as many more as there are places.
    const int more = int(first) - int(testing_net::startGrant()["friends"].length());
    for (int i = 0; i < more; ++i)
        ASSERT_EQ(player.send("user.add_friend", Value::newObject({{"fid", "3" + std::to_string(i)}}))["return_code"].toInt32(), 0) << i;
    EXPECT_EQ(player.send("user.add_friend", Value::newObject({{"fid", "399"}}))["return_code"].toInt32(),
              zav::tools::refusal::kNoRoom);
    const Value bought = player.send("user.expand_friend_len", Value::newObject({{"friend_len", first}}));
    ASSERT_EQ(bought["return_code"].toInt32(), 0);
    EXPECT_EQ(bought["data"]["friend_len"].toNumber(), first + step);
    EXPECT_EQ(bought["data"]["coin"].toNumber(), startOf("coin") - price);
    EXPECT_EQ(player.send("user.add_friend", Value::newObject({{"fid", "399"}}))["return_code"].toInt32(), 0);
    for (int k = 2; k <= purchases; ++k)
        EXPECT_EQ(player.send("user.expand_friend_len", Value::newObject({{"friend_len", first + (k - 1) * step}}))["data"]["friend_len"]
                      .toNumber(),
                  first + k * step)
            << k;
    EXPECT_EQ(player.send("user.expand_friend_len", Value::newObject({{"friend_len", first + purchases * step}}))["return_code"].toInt32(),
              zav::tools::refusal::kCoinsShort);
    const Value record = player.login();
    EXPECT_EQ(record["attrs"]["friend_len"].toNumber(), first + purchases * step);
    EXPECT_EQ(record["coin"].toNumber(), startOf("coin") - purchases * price);
}

// A command whose gifts the gateway does not keep answers with the player's own totals and level,
// not the scenario's player's; another player's record ("user.get") stays his.
TEST(GatewayKeptAnswers, AScriptedAnswerCarriesThePlayersOwnTotals) {
    ScratchDir state;
    TestGateway gateway(keptArgs(state.path()));
    Player player(gateway);
    player.send("user.everyday_gift", Value::newObject({{"gnum", 0}}));   // the day's coins
    const double coins = startOf("coin") + num(cfg()["everyday_gift"][std::size_t{0}]["coin"]);
    const Value flower = simple()["extreme"]["flower"][std::size_t{0}];
    ASSERT_EQ(flower[std::size_t{0}].toString(), "coin");
    const double flowerRewards = num(testing_net::scenarioReply("user.extreme_flower")["data"]["rewards"]["coin"]);
    struct Case {
        const char* command;
        const char* total;
        double kept;
        const char* params = "{}";
    } cases[] = {
        {"user.roulette", "coin", coins, R"({"num": 1})"},   // the day's free spin
        {"user.welfare_buy_dust", "gold", startOf("gold"), R"({"color": 0})"},   // a free buy
        // A flower of its coins, whose sending brings the world's rewards (a box's opening is kept: its
        // totals are the ledger's).
        {"user.extreme_flower", "coin", coins - num(flower[std::size_t{1}]) + flowerRewards,
         R"({"uid": "20003", "zone": "1-01", "name": "Vael", "level": 0})"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        const Value answer = player.send(c.command, platform::Json::parse(c.params));
        ASSERT_EQ(answer["return_code"].toInt32(), 0);
        EXPECT_EQ(answer["data"][c.total].toNumber(), c.kept);
    }
    const Value other = player.send("user.get", Value::newObject({{"uid", "20010"}}));
    EXPECT_EQ(other["data"]["lv"].toInt32(), 27);
    // A task's claim puts its hero list in the record's place: it is the player's own heroes, by
    // their own instance ids, never the scenario's.
    const Value heroes = player.login()["avatars"];
    const Value claimed = player.send("user.task_done", Value::newObject({{"task_key", "level_up"}}))["data"]["avatars"];
    ASSERT_TRUE(claimed.isObject());
    EXPECT_EQ(platform::Json::stringify(claimed), platform::Json::stringify(heroes));
}

// A Top up sent again under its action id (a lost answer) is the order already made, also after
// a restart: one sandbox order per tap, so one payment; a new tap is a new order. Without a
// state the same holds within the gateway's run.
TEST(GatewayKeptAnswers, APaymentIsOneOrderPerActionId) {
    for (const bool kept : {true, false}) {
        SCOPED_TRACE(kept ? "kept" : "no state");
        ScratchDir state;
        std::vector<std::string> args = keptArgs(state.path() / "players");
        if (!kept) args = {"--scenario", kDefaultScenario};
        args.insert(args.end(), {"--sandbox", (state.path() / "sandbox.key").string()});
        const Value tap = Value::newObject({{"pid", "2"}, {"actionID", "tap-1"}});
        std::string page;
        {
            TestGateway gateway(args);
            Player player(gateway);
            page = gateway.call("user.zfb_pay", tap, player.uid)["data"].toString();
            ASSERT_NE(page.find("/sandbox/pay?order="), std::string::npos) << page;
            EXPECT_EQ(gateway.call("user.zfb_pay", tap, player.uid)["data"].toString(), page) << "sent again";
            const std::string other =
                gateway.call("user.zfb_pay", Value::newObject({{"pid", "2"}, {"actionID", "tap-2"}}), player.uid)["data"].toString();
            EXPECT_NE(other, page) << "a new tap";
            EXPECT_EQ(gateway.call("user.zfb_pay", Value::newObject({{"pid", "1"}, {"actionID", "tap-1"}}), player.uid)["return_code"].toInt32(),
                      kept ? 6102 : 0)
                << "one id, another order";
        }
        if (!kept) continue;
        TestGateway gateway(args);
        Player player(gateway);
        // The same order, at the address this run listens on.
        const std::string order = page.substr(page.find("/sandbox/pay?order="));
        EXPECT_EQ(gateway.call("user.zfb_pay", tap, player.uid)["data"].toString(),
                  "http://127.0.0.1:" + std::to_string(gateway.port()) + order)
            << "after a restart";
    }
}

}  // namespace
