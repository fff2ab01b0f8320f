// The ledger of a kept player's priced commands, each played twice on a player with the means: the
// record changes by what the configuration prices and pays for each request, the same request again
// under its action id is the answer given before and changes nothing, a restart of the gateway shows
// the same record, and where the means run out the refusal's words name the reason.

#include <gtest/gtest.h>

#include <string>

#include "Refusals.h"
#include "platform/Value.h"
#include "platform/net/LedgerPlayer.h"
#include "platform/net/TestGateway.h"

namespace {

namespace refusal = zav::tools::refusal;
using platform::NumberToString;
using platform::Value;
using testing_net::json;
using testing_net::LedgerPlayer;
using testing_net::TestGateway;

double num(const Value& v) { return v.isNumber() ? v.toNumber() : 0; }
const Value& simple() { return testing_net::configuration()["system_simple"]; }
double at(const Value& row, std::size_t i) { return num(row[i]); }

// Sends `params` under `id`, expects it taken, and the same again under `id` to be the same answer
// and to change nothing. The record after it.
Value sendOnce(const LedgerPlayer& player, const TestGateway& g, const char* method, const std::string& params,
               const std::string& id) {
    const Value answer = player.send(g, method, params, id);
    EXPECT_EQ(answer["return_code"].toInt32(), 0) << json(answer);
    const Value done = player.record(g);
    EXPECT_EQ(json(player.send(g, method, params, id)), json(answer)) << id << " sent again";
    EXPECT_EQ(json(player.record(g)), json(done)) << id << " sent again under its action id";
    return done;
}

// The hero bag and the friend list: each purchase adds [1] places for [2] coins.
struct PlacesCase {
    const char* method;
    const char* places;
};

class GatewayLedgerCoveragePlaces : public testing::TestWithParam<PlacesCase> {};

TEST_P(GatewayLedgerCoveragePlaces, EachPurchaseAddsItsPlacesForItsPrice) {
    const PlacesCase c = GetParam();
    const Value row = simple()[c.places];
    const double start = at(row, 0), step = at(row, 1), price = at(row, 2);
    ASSERT_GT(price, 0);
    ASSERT_LE(start + 2 * step, at(row, 3)) << "two purchases fit under the cap";
    LedgerPlayer player(std::string(R"({"coin": )") + NumberToString(2 * price + price / 2) + R"(, "attrs": {")" +
                        c.places + R"(": )" + NumberToString(start) + "}}");
    Value after;
    {
        TestGateway g(player.args());
        const double coins = num(player.record(g)["coin"]);
        const Value first = sendOnce(player, g, c.method, "{}", "places-1");
        EXPECT_EQ(num(first["coin"]), coins - price);
        EXPECT_EQ(num(first["attrs"][c.places]), start + step);
        after = sendOnce(player, g, c.method, "{}", "places-2");
        EXPECT_EQ(num(after["coin"]), coins - 2 * price);
        EXPECT_EQ(num(after["attrs"][c.places]), start + 2 * step);
        testing_net::expectRefusals(player, g, c.method, {{"coins short", "{}", refusal::kCoinsShort, "coins"}});
    }
    TestGateway restarted(player.args());
    EXPECT_EQ(json(player.record(restarted)), json(after)) << "after a restart";
}

INSTANTIATE_TEST_SUITE_P(Commands, GatewayLedgerCoveragePlaces,
                         testing::Values(PlacesCase{"user.expand_avatar_len", "avatar_len"},
                                         PlacesCase{"user.expand_friend_len", "friend_len"}),
                         [](const auto& info) { return std::string(info.param.places) == "avatar_len" ? "HeroBag" : "FriendList"; });

// A DN slot raised from level lv takes lv * lv * "dn"[key][4] stones.
TEST(GatewayLedgerCoverageDN, EachLevelUpTakesItsLevelsStones) {
    const double per = at(simple()["dn"]["1"], 4);
    ASSERT_GT(per, 0);
    const double first = 1 * 1 * per, second = 2 * 2 * per, third = 3 * 3 * per;
    LedgerPlayer player(R"({"attrs": {"dn": {"1": [1, null]}, "dn_stone": )" + NumberToString(first + second + third - 1) +
                        "}}");
    Value after;
    {
        TestGateway g(player.args());
        const double stones = num(player.record(g)["attrs"]["dn_stone"]);
        const Value raised = sendOnce(player, g, "user.dn_lvup", R"({"key": "1", "lv": 1})", "dn-up-1");
        EXPECT_EQ(num(raised["attrs"]["dn_stone"]), stones - first);
        EXPECT_EQ(num(raised["attrs"]["dn"]["1"][std::size_t{0}]), 2);
        after = sendOnce(player, g, "user.dn_lvup", R"({"key": "1", "lv": 2})", "dn-up-2");
        EXPECT_EQ(num(after["attrs"]["dn_stone"]), stones - first - second);
        EXPECT_EQ(num(after["attrs"]["dn"]["1"][std::size_t{0}]), 3);
        testing_net::expectRefusals(player, g, "user.dn_lvup",
                                    {{"stones short", R"({"key": "1", "lv": 3})", refusal::kStonesShort, "DN stones"}});
    }
    TestGateway restarted(player.args());
    EXPECT_EQ(json(player.record(restarted)), json(after)) << "after a restart";
}

// A DN slot unlocked takes "dn"[key][3] stones and opens at level 1.
TEST(GatewayLedgerCoverageDN, EachUnlockTakesItsSlotsStones) {
    const Value dn = simple()["dn"];
    const double two = at(dn["2"], 3), three = at(dn["3"], 3), four = at(dn["4"], 3);
    ASSERT_GT(two, 0);
    ASSERT_NE(two, three);
    LedgerPlayer player(R"({"lv": )" + NumberToString(at(dn["4"], 2)) + R"(, "attrs": {"dn": {"1": [1, null]}, "dn_stone": )" +
                        NumberToString(two + three + four - 1) + "}}");
    Value after;
    {
        TestGateway g(player.args());
        const double stones = num(player.record(g)["attrs"]["dn_stone"]);
        const Value opened = sendOnce(player, g, "user.dn_unlock", R"({"key": "2"})", "dn-open-2");
        EXPECT_EQ(num(opened["attrs"]["dn_stone"]), stones - two);
        EXPECT_EQ(num(opened["attrs"]["dn"]["2"][std::size_t{0}]), 1);
        after = sendOnce(player, g, "user.dn_unlock", R"({"key": "3"})", "dn-open-3");
        EXPECT_EQ(num(after["attrs"]["dn_stone"]), stones - two - three);
        EXPECT_EQ(num(after["attrs"]["dn"]["3"][std::size_t{0}]), 1);
        testing_net::expectRefusals(player, g, "user.dn_unlock",
                                    {{"stones short", R"({"key": "4"})", refusal::kStonesShort, "DN stones"}});
    }
    TestGateway restarted(player.args());
    EXPECT_EQ(json(player.record(restarted)), json(after)) << "after a restart";
}

// A hunt refill costs "capacity_config"[6] coins and [5] more for each bought before it that day.
TEST(GatewayLedgerCoverageHunt, EachRefillCostsMoreThanTheOneBefore) {
    const Value cc = simple()["capacity_config"];
    const double first = at(cc, 6), second = at(cc, 6) + at(cc, 5), third = at(cc, 6) + 2 * at(cc, 5);
    ASSERT_GT(first, 0);
    ASSERT_GE(at(cc, 4), 3) << "a third refill is allowed that day, so only the coins refuse it";
    LedgerPlayer player(R"({"coin": )" + NumberToString(first + second + third - 1) +
                        R"(, "records": {"fragment_energy_times": 0}})");
    Value after;
    {
        TestGateway g(player.args());
        const double coins = num(player.record(g)["coin"]);
        const Value once = sendOnce(player, g, "user.full_fragment_energy", "{}", "refill-1");
        EXPECT_EQ(num(once["coin"]), coins - first);
        EXPECT_EQ(num(once["records"]["fragment_energy_times"]), 1);
        after = sendOnce(player, g, "user.full_fragment_energy", "{}", "refill-2");
        EXPECT_EQ(num(after["coin"]), coins - first - second);
        EXPECT_EQ(num(after["records"]["fragment_energy_times"]), 2);
        testing_net::expectRefusals(player, g, "user.full_fragment_energy",
                                    {{"coins short", "{}", refusal::kCoinsShort, "coins"}});
    }
    TestGateway restarted(player.args());
    EXPECT_EQ(json(player.record(restarted)), json(after)) << "after a restart";
}

// The day's gifts ("everyday_gift"[gnum]) are each the player's once: the coins of one, the energy
// of the other (on a full bar, all of it above the maximum, as the extra).
TEST(GatewayLedgerCoverageDailyGift, EachGiftPaysItsOwnOnce) {
    const Value gifts = testing_net::configuration()["everyday_gift"];
    ASSERT_GE(gifts.length(), 2u);
    const double coin = num(gifts[std::size_t{0}]["coin"]);
    ASSERT_GT(coin, 0);
    const double energy = num(gifts[std::size_t{1}]["energy"]);
    ASSERT_GT(energy, 0);
    LedgerPlayer player(R"({"coin": 7, "energy": {"$date": 0}, "attrs": {"energy_extra": 0}, "records": {"everyday_gift": []}})");
    Value after;
    {
        TestGateway g(player.args());
        const double coins = num(player.record(g)["coin"]);
        const Value one = sendOnce(player, g, "user.everyday_gift", R"({"gnum": 0})", "gift-0");
        EXPECT_EQ(num(one["coin"]), coins + coin);
        EXPECT_EQ(json(one["records"]["everyday_gift"]), "[0]");
        after = sendOnce(player, g, "user.everyday_gift", R"({"gnum": 1})", "gift-1");
        EXPECT_EQ(num(after["coin"]), coins + coin + num(gifts[std::size_t{1}]["coin"]));
        EXPECT_EQ(json(after["records"]["everyday_gift"]), "[0,1]");
        EXPECT_EQ(num(after["attrs"]["energy_extra"]), energy);
    }
    TestGateway restarted(player.args());
    EXPECT_EQ(json(player.record(restarted)), json(after)) << "after a restart";
}

// A full sign-in cycle's reward is the scenario's gift of it ("gift_dict"), once a cycle: the first
// cycle's ("k" "1", full at its "num" signs) and, the player grown to the second cycle's full count,
// the second's; a reward before the cycle is full is refused as not reached.
TEST(GatewayLedgerCoverageSignIn, EachFullCyclePaysItsRewardOnce) {
    const Value cycles = testing_net::configuration()["ploy_system_simple"]["sign_in"];
    const Value gift = testing_net::readJson(gateway_test::kDefaultScenario + "/user.sign_reward.json")["data"]["gift_dict"];
    const double gold = num(gift["gold"]), dust = num(gift["dust"][std::size_t{0}]);
    ASSERT_GT(gold, 0);
    const std::string yesterday = NumberToString(gateway_test::kNoon - 86400000.0);
    const auto fullCycle = [&](const char* k) {
        return std::string(R"({"attrs": {"dust": [0, 0, 0, 0], "sign_in": {"k": ")") + k + R"(", "n": )" +
               NumberToString(num(cycles[k]["num"])) + R"(, "t": {"$date": )" + yesterday + "}}}}";
    };
    LedgerPlayer player(fullCycle("1"));
    Value after;
    double gold0 = 0;
    {
        TestGateway g(player.args());
        gold0 = num(player.record(g)["gold"]);
        after = sendOnce(player, g, "user.sign_reward", "{}", "sign-reward-1");
        EXPECT_EQ(num(after["gold"]), gold0 + gold);
        EXPECT_EQ(num(after["attrs"]["dust"][std::size_t{0}]), dust);
        EXPECT_EQ(num(after["attrs"]["sign_in"]["n"]), 0) << "the next cycle begins";
        testing_net::expectRefusals(player, g, "user.sign_reward",
                                    {{"the next cycle not full", "{}", refusal::kNotReached, "not reached"}});
    }
    {
        TestGateway restarted(player.args());
        EXPECT_EQ(json(player.record(restarted)), json(after)) << "after a restart";
    }
    testing_net::growKeptPlayer(player.state.path(), player.uid, fullCycle("2"));
    TestGateway g(player.args());
    const Value second = sendOnce(player, g, "user.sign_reward", "{}", "sign-reward-2");
    EXPECT_EQ(num(second["gold"]), gold0 + 2 * gold);
    EXPECT_EQ(num(second["attrs"]["dust"][std::size_t{0}]), dust) << "grown to none before it, then paid";
}

// The wheel's milestones ("fixed_gift"[level]) are each claimable once a cycle of spins passed them:
// at 30 spins the 10's and the 30's gold; the 60's is not reached.
TEST(GatewayLedgerCoverageWheel, EachMilestonePaysItsGiftOnce) {
    const Value fixed = testing_net::configuration()["ploy_system_simple"]["roulette"]["fixed_gift"];
    const double ten = num(fixed["10"]["gold"]), thirty = num(fixed["30"]["gold"]);
    ASSERT_GT(ten, 0);
    ASSERT_GT(thirty, 0);
    LedgerPlayer player(R"({"attrs": {"roulette": {"fixed_count": 30, "fixed_draw": {}}}})");
    Value after;
    {
        TestGateway g(player.args());
        const double gold = num(player.record(g)["gold"]);
        const Value first = sendOnce(player, g, "user.roulette_lottery", R"({"level": 10})", "milestone-10");
        EXPECT_EQ(num(first["gold"]), gold + ten);
        EXPECT_EQ(json(first["attrs"]["roulette"]["fixed_draw"]), R"({"10":1})");
        after = sendOnce(player, g, "user.roulette_lottery", R"({"level": 30})", "milestone-30");
        EXPECT_EQ(num(after["gold"]), gold + ten + thirty);
        EXPECT_EQ(json(after["attrs"]["roulette"]["fixed_draw"]), R"({"10":1,"30":1})");
        testing_net::expectRefusals(player, g, "user.roulette_lottery",
                                    {{"the 10's claimed again", R"({"level": 10})", refusal::kNotReached, "not reached"},
                                     {"the 60's not reached", R"({"level": 60})", refusal::kNotReached, "not reached"}});
    }
    TestGateway restarted(player.args());
    EXPECT_EQ(json(player.record(restarted)), json(after)) << "after a restart";
}

// A battle's chest, once every star of it is won, pays the chest's coins: the scenario's reply's
// coin total over the scripted player's, for each chest taken, and is marked taken ("combat_score"
// [0] 1). Two chests taken pay twice; a chest taken already, or of a battle not won, is refused.
TEST(GatewayLedgerCoverageBattleChest, EachChestPaysItsCoinsOnce) {
    const std::string scenario = gateway_test::kDefaultScenario;
    const double chest = num(testing_net::readJson(scenario + "/user.get_pass_battle_gift.json")["data"]["coin"]) -
                         num(testing_net::readJson(scenario + "/user.login.json")["data"]["coin"]);
    ASSERT_GT(chest, 0);
    LedgerPlayer player(R"({"combat_score": {"normal": {"M_1": [0, [3, 3, 3]], "M_2": [0, [3, 3, 3]]}, "hard": {}}})");
    Value after;
    {
        TestGateway g(player.args());
        const double coins = num(player.record(g)["coin"]);
        const Value first = sendOnce(player, g, "user.get_pass_battle_gift", R"({"bid": "M_1", "diff": 0})", "chest-1");
        EXPECT_EQ(num(first["coin"]), coins + chest);
        EXPECT_EQ(num(first["combat_score"]["normal"]["M_1"][std::size_t{0}]), 1);
        EXPECT_EQ(num(first["combat_score"]["normal"]["M_2"][std::size_t{0}]), 0);
        after = sendOnce(player, g, "user.get_pass_battle_gift", R"({"bid": "M_2", "diff": 0})", "chest-2");
        EXPECT_EQ(num(after["coin"]), coins + 2 * chest);
        EXPECT_EQ(num(after["combat_score"]["normal"]["M_2"][std::size_t{0}]), 1);
        testing_net::expectRefusals(
            player, g, "user.get_pass_battle_gift",
            {{"a chest taken", R"({"bid": "M_1", "diff": 0})", refusal::kAwardClaimedText, "claimed"},
             {"a battle not won", R"({"bid": "M_3", "diff": 0})", refusal::kNotReached, "not reached"}});
    }
    TestGateway restarted(player.args());
    EXPECT_EQ(json(player.record(restarted)), json(after)) << "after a restart";
}

}  // namespace
