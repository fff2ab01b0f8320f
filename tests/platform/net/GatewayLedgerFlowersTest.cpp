// The ledger of the tournament's flowers, fans and reports: a kept player sends flowers of two
// kinds (one priced in coins, one in gold) to a player of the match now, and is then among that
// player's fans with the flowers' value as the pop-up shows it; his reports are his own. Each
// change of his record is what the tournament's flower table prices for that request; the same
// request again under its action id changes nothing; a restart shows the same record; each
// refusal is worded by its reason.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "Refusals.h"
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
using gateway_test::kDefaultScenario;
using gateway_test::kNoon;   // the semi-finals (match 3) take flowers then
using platform::Json;
using platform::Value;
using testing_net::keptText;
using testing_net::TestGateway;

Value readJson(const fs::path& file) { return testing_net::readKeptJson(file.string()); }

const Value& config() {
    static const Value cfg = readJson(fs::path(kDefaultScenario) / "sys.get_config.json")["data"]["cfg"];
    return cfg;
}
const Value& table() { return config()["system_simple"]["extreme"]; }

Value loginParams() {
    return Value::newObject({{"session_key", "flowers@example.com"}, {"sessionid", "secret42"}, {"pf", "tvun"}, {"zone", "999-02"}});
}

// Fenna, with 5000 gold and 100 coins, her first team led by a hero of hers; `grown` laid over her.
struct Fan : testing_net::KeptPlayer {
    explicit Fan(const std::string& grown = "{}") : KeptPlayer(loginParams(), {}, R"({
          "name": "Fenna", "gold": 5000, "coin": 100, "lv": 33,
          "avatars": {"A_1001_3|1": {"id": "A_1001_3|1", "lv": 31, "slv": 3}},
          "team": [["A_1001_3|1"]]
        })", kNoon) {
        grow(grown);
    }
};

double num(const Value& v) { return v.isNumber() ? v.toNumber() : 0; }
std::string flowerTo(const char* uid, int kind) {
    return std::string(R"({"uid": ")") + uid + R"(", "zone": "1-01", "name": "Vael", "level": )" + std::to_string(kind) + "}";
}

// ---- Flowers ----

class GatewayLedgerFlowers : public testing::TestWithParam<int> {};

TEST_P(GatewayLedgerFlowers, AFlowerTakesItsKindsPriceAndMakesHimAFanOfItsValue) {
    const int kind = GetParam();
    Fan fan;
    const Value entry = table()["flower"][std::size_t(kind)];
    const std::string currency = entry[std::size_t{0}].asString();
    const double price = num(entry[std::size_t{1}]);
    const double value = num(entry[std::size_t{2}]) * num(table()["flower_times"][std::size_t{3}]);   // the semi-finals'
    const Value rewards = readJson(fs::path(kDefaultScenario) / "user.extreme_flower.json")["data"]["rewards"];
    Value after;
    {
        TestGateway g = fan.gateway();
        const Value worldFans = fan.send(g, "user.extreme_get_fans", R"({"uid": "20003", "zone": "1-01"})", "fans-before")["data"];
        const Value before = fan.record(g);
        const Value answer = fan.send(g, "user.extreme_flower", flowerTo("20003", kind), "flower");
        ASSERT_EQ(answer["return_code"].toInt32(), 0) << keptText(answer);
        after = fan.record(g);
        for (const char* total : {"gold", "coin"})
            EXPECT_EQ(num(after[total]), num(before[total]) - (currency == total ? price : 0) + num(rewards[total])) << total;
        EXPECT_EQ(num(answer["data"]["gold"]), num(after["gold"]));
        EXPECT_EQ(num(answer["data"]["coin"]), num(after["coin"]));
        EXPECT_EQ(keptText(answer["data"]["rewards"]), keptText(rewards)) << "the rewards shown are the ones paid";

        // He is among the player's fans with the flowers' value, the sum with him.
        const Value fans = fan.send(g, "user.extreme_get_fans", R"({"uid": "20003", "zone": "1-01"})", "fans")["data"];
        const Value list = fans[std::size_t{0}];
        ASSERT_EQ(list.length(), worldFans[std::size_t{0}].length() + 1);
        bool found = false;
        for (const Value& f : list.array()->items)
            if (f[std::size_t{2}].isString() && f[std::size_t{2}].asString() == "Fenna") {
                found = true;
                EXPECT_EQ(num(f[std::size_t{5}]), value);
                EXPECT_EQ(f[std::size_t{4}]["aid"].asString(), "A_1001_3") << "his leading hero";
            }
        EXPECT_TRUE(found) << keptText(list);
        for (std::size_t i = 1; i < list.length(); ++i)
            EXPECT_GE(num(list[i - 1][std::size_t{5}]), num(list[i][std::size_t{5}])) << "in the order of the values";
        EXPECT_EQ(num(fans[std::size_t{1}]), num(worldFans[std::size_t{1}]) + value);
        const Value others = fan.send(g, "user.extreme_get_fans", R"({"uid": "20001", "zone": "1-01"})", "others")["data"];
        EXPECT_EQ(others[std::size_t{0}].length(), worldFans[std::size_t{0}].length()) << "no fan of a player he sent none";

        EXPECT_EQ(keptText(fan.send(g, "user.extreme_flower", flowerTo("20003", kind), "flower")), keptText(answer));
        EXPECT_EQ(keptText(fan.record(g)), keptText(after)) << "sent again under its action id";
    }
    TestGateway restarted = fan.gateway();
    EXPECT_EQ(keptText(fan.record(restarted)), keptText(after)) << "after a restart";
    const Value fans = fan.send(restarted, "user.extreme_get_fans", R"({"uid": "20003", "zone": "1-01"})", "fans-later")["data"];
    EXPECT_NE(keptText(fans).find("Fenna"), std::string::npos) << "still his fan";
}

// A flower priced in coins (kind 0) and one in gold (kind 3).
INSTANTIATE_TEST_SUITE_P(Kinds, GatewayLedgerFlowers, testing::Values(0, 3));

TEST(GatewayLedgerFlowersRefused, AFlowerWithoutTheMeansIsRefusedWithItsReason) {
    struct Case {
        const char* name;
        const char* grown;
        const char* now;   // empty: noon, the semi-finals
        int kind;
        int code;
        const char* words;
    } const cases[] = {
        {"the awards' phase", "{}", "2026-12-29T16:50:00Z", 0, refusal::kNotOpen, "not open"},
        {"coins short", R"({"coin": 10})", "", 0, refusal::kCoinsShort, "coins"},
        {"gold short", R"({"gold": 20})", "", 3, refusal::kGoldShort, "gold"},
        {"no such kind", "{}", "", 4, refusal::kNotPossible, "not possible"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fan fan(c.grown);
        TestGateway g = *c.now ? fan.gateway(c.now) : fan.gateway();
        const Value before = fan.record(g);
        const Value answer = fan.send(g, "user.extreme_flower", flowerTo("20003", c.kind), "flower");
        EXPECT_EQ(answer["return_code"].toInt32(), c.code);
        EXPECT_NE(testing_net::refusalWords(config(), answer["return_code"].toInt32()).find(c.words), std::string::npos);
        EXPECT_EQ(keptText(fan.record(g)), keptText(before)) << "a refusal changes nothing";
    }
}

// ---- Reports ----

// His reports are his own audition fights: a new account has fought none, whatever the scenario's
// player fought.
TEST(GatewayLedgerTournamentReports, ANewAccountsReportsAreHisOwn) {
    Fan fan;
    TestGateway g = fan.gateway();
    const Value answer = fan.send(g, "user.extreme_reports", "{}", "reports");
    ASSERT_EQ(answer["return_code"].toInt32(), 0);
    EXPECT_EQ(keptText(answer["data"]), "[]");
}

}  // namespace
