// The ledger of a kept player's VIP record and his arena place as a newcomer, with the gateway as
// scripts/run starts it (the default scenario with a state folder): the coins a command takes
// book the VIP points the coin screens book as they pay (VipRules), the default scenario's VIP gift
// rows pay what the task hub shows them giving, and a new account's arena place is his own. Each
// change is what the game's own rules say for that request; the same request again under its
// action id changes nothing; a restart of the gateway shows the same record.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "Refusals.h"
#include "com/pelvan/game/global/ContestRules.h"
#include "com/pelvan/game/global/VipRules.h"
#include "platform/Json.h"
#include "platform/Value.h"
#include "platform/net/GatewayTestScenario.h"
#include "platform/net/KeptPlayerCalls.h"
#include "platform/net/KeptPlayerFile.h"
#include "platform/net/TestGateway.h"
#include "support/ScratchDir.h"

namespace {

namespace fs = std::filesystem;
namespace refusal = zav::tools::refusal;
namespace vip = com::pelvan::game::global::VipRules;
namespace contest = com::pelvan::game::global::ContestRules;
using gateway_test::kDefaultScenario;
using gateway_test::kNoon;
using platform::Json;
using platform::Value;
using testing_net::keptText;
using testing_net::TestGateway;



const Value& config() {
    static const Value cfg = testing_net::readKeptJson(kDefaultScenario + "/sys.get_config.json")["data"]["cfg"];
    return cfg;
}

Value loginParams() {
    return Value::newObject({{"session_key", "vip@example.com"}, {"sessionid", "secret42"}, {"pf", "tvun"}, {"zone", "999-02"}});
}

// A kept player of the default scenario on a state folder of his own, `grown` laid over him.
struct Kept : testing_net::KeptPlayer {
    explicit Kept(const std::string& grown) : KeptPlayer(loginParams(), {}, grown, kNoon) {}
};

std::string vipOf(const Value& r) {
    return keptText(Value::newObject({{"vip_lv", r["vip_lv"]}, {"vip_exp", r["vip_exp"]}, {"coin", r["coin"]}}));
}

// ---- VIP points of the coins spent ----

struct SpendCase {
    const char* name;
    const char* method;   // a command that takes coins
    const char* grown;    // his VIP level, points and time
};

class GatewayLedgerVipPoints : public testing::TestWithParam<SpendCase> {};

TEST_P(GatewayLedgerVipPoints, TheCoinsACommandTakesBookTheCoinScreensPoints) {
    const SpendCase& c = GetParam();
    Kept kept(c.grown);
    Value after;
    {
        TestGateway g = kept.gateway();
        const Value before = kept.record(g);
        const Value answer = kept.send(g, c.method, "{}", "spend");
        ASSERT_EQ(answer["return_code"].toInt32(), 0) << keptText(answer);
        after = kept.record(g);
        const double spent = before["coin"].toNumber() - after["coin"].toNumber();
        ASSERT_GT(spent, 0) << "the command takes coins";
        // As the coin screens book them: the rate of now on the coins paid, the levels they reach.
        const double rate = vip::rate(config()["system_simple"]["vip_config"], config()["zone_config"]["999-02"][std::size_t{1}],
                                      kNoon / 1000);
        const auto booked = vip::forCoins(config()["system_simple"]["vip_config"], config()["vip"], before, spent, rate, kNoon / 1000);
        const double level = booked ? booked->level : before["vip_lv"].toNumber();
        const double points = booked ? booked->points : before["vip_exp"].toNumber();
        EXPECT_EQ(after["vip_lv"].toNumber(), level);
        EXPECT_EQ(after["vip_exp"].toNumber(), points);

        EXPECT_EQ(keptText(kept.send(g, c.method, "{}", "spend")), keptText(answer)) << "the answer given before";
        EXPECT_EQ(vipOf(kept.record(g)), vipOf(after)) << "sent again under its action id";
    }
    TestGateway restarted = kept.gateway();
    EXPECT_EQ(vipOf(kept.record(restarted)), vipOf(after)) << "after a restart";
}

// 10 coins of a refill and 100 of a bag's places; the second climbs past level 1's need of 100.
// Without VIP time left (or at VIP level 0) the coins book nothing.
constexpr const char* kInTime = R"({"coin": 900, "vip_lv": 1, "vip_exp": 20, "vip_time": {"$date": 1773230400000}})";
constexpr const char* kOutOfTime = R"({"coin": 900, "vip_lv": 1, "vip_exp": 20, "vip_time": {"$date": 1772280000000}})";
INSTANTIATE_TEST_SUITE_P(
    Spending, GatewayLedgerVipPoints,
    testing::Values(SpendCase{"AnEnergyRefill", "user.full_energy", kInTime},
                    SpendCase{"BagPlacesThatReachTheNextLevel", "user.expand_avatar_len", kInTime},
                    SpendCase{"NoVipTimeLeft", "user.expand_avatar_len", kOutOfTime},
                    SpendCase{"VipLevelZero", "user.expand_avatar_len", R"({"coin": 900, "vip_lv": 0, "vip_exp": 0})"}),
    [](const testing::TestParamInfo<SpendCase>& info) { return std::string(info.param.name); });

// The rule's figures themselves, so the cases above cannot pass by booking nothing everywhere.
TEST(GatewayLedgerVipRule, TheCasesBookWhatTheyName) {
    const Value table = config()["vip"];
    const Value cfg = config()["system_simple"]["vip_config"];
    const Value inTime = Json::parse(kInTime, testing_net::keptStateJson());
    const auto refill = vip::forCoins(cfg, table, inTime, 10, 1, kNoon / 1000);
    ASSERT_TRUE(refill);
    EXPECT_EQ(refill->level, 1);
    EXPECT_EQ(refill->points, 30);
    const auto bag = vip::forCoins(cfg, table, inTime, 100, 1, kNoon / 1000);
    ASSERT_TRUE(bag);
    EXPECT_EQ(bag->level, 2);
    EXPECT_EQ(bag->points, 20);
    EXPECT_FALSE(vip::forCoins(cfg, table, Json::parse(kOutOfTime, testing_net::keptStateJson()), 100, 1, kNoon / 1000));
}

// ---- The default scenario's VIP gift rows ----

// Each VIP level's row pays what the task hub's row shows (its one award), once; a second claim is
// refused as claimed, after a restart too.
TEST(GatewayLedgerVipGiftRows, TheDefaultRowsPayTheirAwardOnce) {
    for (const int level : {1, 2}) {
        SCOPED_TRACE(level);
        Kept kept("{\"coin\": 40, \"vip_lv\": " + std::to_string(level) + ", \"vip_exp\": 0, \"records\": {\"vip_gift\": []}}");
        const Value row = config()["vip"][std::size_t(level)]["gift"][std::size_t{0}];
        ASSERT_TRUE(row.isObject()) << "the level's gift list holds its rows";
        Value after;
        {
            TestGateway g = kept.gateway();
            const Value before = kept.record(g);
            const Value answer = kept.send(g, "user.vip_gift", R"({"gnum": 0})", "row");
            ASSERT_EQ(answer["return_code"].toInt32(), 0) << keptText(answer);
            after = kept.record(g);
            EXPECT_EQ(after["coin"].toNumber(), before["coin"].toNumber() + row["coin"].toNumber());
            EXPECT_EQ(answer["data"]["coin"].toNumber(), after["coin"].toNumber()) << "the answer's total is his";
            EXPECT_EQ(keptText(kept.send(g, "user.vip_gift", R"({"gnum": 0})", "row")), keptText(answer)) << "the answer given before";
            EXPECT_EQ(vipOf(kept.record(g)), vipOf(after));
            const Value again = kept.send(g, "user.vip_gift", R"({"gnum": 0})", "row-again");
            EXPECT_EQ(again["return_code"].toInt32(), refusal::kAwardClaimedText);
            EXPECT_NE(testing_net::refusalWords(config(), again["return_code"].toInt32()).find("claimed"), std::string::npos);
        }
        TestGateway restarted = kept.gateway();
        EXPECT_EQ(vipOf(kept.record(restarted)), vipOf(after)) << "after a restart";
        EXPECT_EQ(kept.send(restarted, "user.vip_gift", R"({"gnum": 0})", "row-later")["return_code"].toInt32(),
                  refusal::kAwardClaimedText);
    }
}

// ---- A new account's arena place ----

// A new account holds the arena's last place (the last the robot table's titles hold), not the
// scenario player's: the sign-in and the ranking say the same, and the first fight's robot (one
// place above him) gives him its place at once, in the answer and the ranking, and after a restart.
TEST(GatewayLedgerNewcomer, ANewAccountsArenaPlaceIsHisOwn) {
    Kept kept("");
    const Value titles = contest::arenaTitles(contest::arenaTiers(config()["pvp_robot"]));
    const double last = titles[titles.length() - 1]["max"].toNumber();
    ASSERT_GT(last, 1);
    Value after;
    {
        TestGateway g = kept.gateway();
        const Value fresh = kept.record(g);
        EXPECT_EQ(fresh["records"]["current_rank"].toNumber(), last);
        EXPECT_TRUE(fresh["attrs"]["pvp_rank"].isNullish()) << "no arena fight fought";
        EXPECT_EQ(kept.send(g, "user.get_rank_list", "{}", "list")["data"][std::size_t{0}].toNumber(), last);
        const Value won = kept.send(g, "user.pk_combat_pvp", R"({"rank": 0, "uid": "r999999999_6_0"})", "first");
        ASSERT_EQ(won["return_code"].toInt32(), 0) << keptText(won).substr(0, 300);
        EXPECT_EQ(won["data"]["records"]["current_rank"].toNumber(), last - 1) << "Your arena rank is now N";
        EXPECT_EQ(kept.send(g, "user.get_rank_list", "{}", "list-after")["data"][std::size_t{0}].toNumber(), last - 1);
        after = kept.record(g);
        EXPECT_EQ(after["attrs"]["pvp_rank"].toNumber(), last - 1);
    }
    TestGateway restarted = kept.gateway();
    EXPECT_EQ(kept.record(restarted)["records"]["current_rank"].toNumber(), last - 1) << "after a restart";
}

}  // namespace
