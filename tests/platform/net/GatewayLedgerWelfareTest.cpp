// The ledger of the welfare number draw: a kept player buys rows' dust (free while a row's free
// buys last, then for its gold or coins), each buy tagging a number drawn by his own random source,
// and once the buying is over claims the reward of a row holding a tag on the lucky number. Each
// change of his record is what the event's configuration prices and pays for that request (the
// rules the welfare board shows its rows by); the same request again under its action id changes
// nothing; a restart shows the same record and the same tags; each refusal is worded by its reason.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "Refusals.h"
#include "com/pelvan/game/global/WelfareEvent.h"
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
namespace event = com::pelvan::game::global::WelfareEvent;
using gateway_test::kDefaultScenario;
using gateway_test::kNoon;
using platform::Json;
using platform::Value;
using testing_net::keptText;
using testing_net::TestGateway;

constexpr double kDay = 86400000;
constexpr double kAfterBuying = kNoon + 2 * kDay;   // the buying window below ends a day after noon


Value loginParams() {
    return Value::newObject({{"session_key", "welfare@example.com"}, {"sessionid", "secret42"}, {"pf", "tvun"}, {"zone", "999-02"}});
}

// The default configuration with the welfare event's buying window from a day before noon to a
// day after it, and the event open ten days more.
Value ledgerConfig() {
    Value config = testing_net::readKeptJson(kDefaultScenario + "/sys.get_config.json");
    Value welfare = config["data"]["cfg"]["ploy_system_simple"]["welfare"];
    welfare.set("start_time", Value::date(kNoon - kDay));
    welfare.set("duration", 2 * 24 * 60);
    welfare.set("end_time", Value::date(kNoon + 10 * kDay));
    return config;
}

// A player with 5000 gold, 100 coins, some dust and three heroes in a bag of 50, on a state folder
// of his own; the gateway's clock at `now`, the lucky number (the world's) `drawn`.
class Welfare {
public:
    Welfare()
        : config_(written(overlay_, ledgerConfig())),
          player_(loginParams(), {overlay_.path().string()}, R"({
          "gold": 5000, "coin": 100, "lv": 33,
          "avatars": {"A_1001_3|1": {"id": "A_1001_3|1", "lv": 31, "slv": 3}, "A_2001_3|2": {"id": "A_2001_3|2", "lv": 24, "slv": 3},
                      "A_3001_4|3": {"id": "A_3001_4|3", "lv": 18, "slv": 4}},
          "team": [["A_1001_3|1"]],
          "attrs": {"dust": [1, 2, 3, 4], "avatar_len": 50, "culture_book": 6}
        })", kNoon) {}
    void draw(int number) const {
        Value reply = testing_net::readKeptJson(kDefaultScenario + "/user.welfare_reward_info.json");
        Value(reply["data"]).set("number", number);
        std::ofstream(overlay_.path() / "user.welfare_reward_info.json") << Json::stringify(reply);
    }
    TestGateway gateway(double now) const { return player_.gateway(now); }
    Value send(const TestGateway& g, const std::string& method, const std::string& params, const std::string& id) const {
        return player_.send(g, method, params, id);
    }
    Value record(const TestGateway& g) const { return player_.record(g); }
    Value info(const TestGateway& g) const { return player_.read(g, "user.welfare_reward_info")["data"]; }
    Value welfare() const { return config_["data"]["cfg"]["ploy_system_simple"]["welfare"]; }
    std::string words(int code) const { return testing_net::refusalWords(config_["data"]["cfg"], code); }

private:
    // The configuration written into the folder laid over the default scenario.
    static Value written(const zavtest::ScratchDir& overlay, Value config) {
        std::ofstream(overlay.path() / "sys.get_config.json") << Json::stringify(config, testing_net::keptStateJson());
        return config;
    }
    zavtest::ScratchDir overlay_;
    Value config_;
    testing_net::KeptPlayer player_;
};

double num(const Value& v) { return v.isNumber() ? v.toNumber() : 0; }
double tagsOf(const Value& info, std::size_t row) {
    double n = 0;
    for (const Value& t : info["info"][row].array()->items) n += num(t);
    return n;
}

// ---- Buying ----

struct BuyCase {
    const char* name;
    int row;
    int buysBefore;   // buys of the row made first (its free buys used)
};

class GatewayLedgerWelfareBuy : public testing::TestWithParam<BuyCase> {};

TEST_P(GatewayLedgerWelfareBuy, ABuyTakesTheRowsPriceGivesItsDustAndTagsANumber) {
    const BuyCase& c = GetParam();
    Welfare w;
    const std::string params = "{\"color\": " + std::to_string(c.row) + "}";
    Value after, infoAfter;
    {
        TestGateway g = w.gateway(kNoon);
        for (int i = 0; i < c.buysBefore; ++i)
            ASSERT_EQ(w.send(g, "user.welfare_buy_dust", params, "first-" + std::to_string(i))["return_code"].toInt32(), 0);
        const Value before = w.record(g);
        const Value infoBefore = w.info(g);
        const Value answer = w.send(g, "user.welfare_buy_dust", params, "buy");
        ASSERT_EQ(answer["return_code"].toInt32(), 0) << keptText(answer);
        after = w.record(g);
        infoAfter = w.info(g);

        // The price the board shows for the row, or nothing while a free buy is left.
        const Value price = event::priceRecords(w.welfare()["dust_price"])[std::size_t(c.row)];
        const bool free = event::freeBuyLeft(c.buysBefore, w.welfare()["free_times"], std::size_t(c.row));
        const std::string currency = price["type"].asString();
        for (const char* total : {"gold", "coin"})
            EXPECT_EQ(num(after[total]), num(before[total]) - (!free && currency == total ? num(price["count"]) : 0)) << total;
        for (std::size_t kind = 0; kind < 4; ++kind)
            EXPECT_EQ(num(after["attrs"]["dust"][kind]),
                      num(before["attrs"]["dust"][kind]) + (kind == std::size_t(c.row) ? num(price["dust"]) : 0))
                << "dust " << kind;
        // The answer: his totals and dust, the buys counted, the tag he got.
        EXPECT_EQ(num(answer["data"]["gold"]), num(after["gold"]));
        EXPECT_EQ(num(answer["data"]["coin"]), num(after["coin"]));
        EXPECT_EQ(keptText(answer["data"]["dust"]), keptText(after["attrs"]["dust"]));
        EXPECT_EQ(num(infoAfter["welfare_times"][std::size_t(c.row)]), c.buysBefore + 1);
        EXPECT_EQ(keptText(answer["data"]["welfare_times"]), keptText(infoAfter["welfare_times"]));
        EXPECT_EQ(num(infoAfter["coin_times"]), num(infoBefore["coin_times"]) + (!free && currency == "coin" ? 1 : 0));
        EXPECT_EQ(tagsOf(infoAfter, std::size_t(c.row)), tagsOf(infoBefore, std::size_t(c.row)) + 1) << "one tag more";
        const Value tag = answer["data"]["welfare_info"];
        EXPECT_EQ(num(tag["pos_y"]), c.row);
        EXPECT_EQ(num(tag["num"]), num(infoAfter["info"][std::size_t(c.row)][std::size_t(num(tag["pos_x"]))]));
        EXPECT_EQ(num(infoAfter["number"]), -1) << "no number drawn while buying";

        EXPECT_EQ(keptText(w.send(g, "user.welfare_buy_dust", params, "buy")), keptText(answer)) << "the answer given before";
        EXPECT_EQ(keptText(w.record(g)), keptText(after)) << "sent again under its action id";
        EXPECT_EQ(keptText(w.info(g)), keptText(infoAfter));
    }
    TestGateway restarted = w.gateway(kNoon);
    EXPECT_EQ(keptText(w.record(restarted)), keptText(after)) << "after a restart";
    EXPECT_EQ(keptText(w.info(restarted)), keptText(infoAfter));
}

INSTANTIATE_TEST_SUITE_P(Rows, GatewayLedgerWelfareBuy,
                         testing::Values(BuyCase{"AFreeBuy", 0, 0}, BuyCase{"ABuyForGold", 0, 1},
                                         BuyCase{"ABuyForCoins", 2, 0}),
                         [](const testing::TestParamInfo<BuyCase>& info) { return std::string(info.param.name); });

// The tags fall where his own random source puts them: buys tag different numbers, and a restart
// goes on with the source (the same tags as one run making them all), not from its start again.
TEST(GatewayLedgerWelfare, TheTagsAreThePlayersOwnDrawsAndARestartGoesOn) {
    const auto buys = [](const Welfare& w, const TestGateway& g, int from, int count) {
        std::vector<int> tagged;
        for (int i = from; i < from + count; ++i) {
            const Value answer = w.send(g, "user.welfare_buy_dust", R"({"color": 0})", "tag-" + std::to_string(i));
            EXPECT_EQ(answer["return_code"].toInt32(), 0) << keptText(answer);
            tagged.push_back(answer["data"]["welfare_info"]["pos_x"].toInt32());
        }
        return tagged;
    };
    std::vector<int> restarted;
    Welfare w;
    for (int run = 0; run < 2; ++run) {
        TestGateway g = w.gateway(kNoon);
        const std::vector<int> some = buys(w, g, run * 2, 2);
        restarted.insert(restarted.end(), some.begin(), some.end());
    }
    Welfare once;
    TestGateway g = once.gateway(kNoon);
    const std::vector<int> inOneRun = buys(once, g, 0, 4);
    EXPECT_EQ(restarted, inOneRun) << "a restart goes on with his source";
    EXPECT_GT(std::set<int>(inOneRun.begin(), inOneRun.end()).size(), 1u) << "buys tag different numbers";
}

// ---- Claiming ----

// After the buying the lucky number is told (had_play 0 the first time, 1 after); a row holding a
// tag on it pays its reward once (culture books; a hero); a row without one, a row claimed, and a
// claim before the draw are refused with their reasons; a restart keeps it all.
TEST(GatewayLedgerWelfare, ARowTaggedOnTheLuckyNumberPaysItsRewardOnce) {
    Welfare w;
    int lucky = 0;
    {
        TestGateway g = w.gateway(kNoon);
        const Value tag = w.send(g, "user.welfare_buy_dust", R"({"color": 0})", "buy-0")["data"]["welfare_info"];
        lucky = tag["pos_x"].toInt32();
        const Value refused = w.send(g, "user.welfare_get_reward", R"({"color": 0})", "early");
        EXPECT_EQ(refused["return_code"].toInt32(), refusal::kNotOpen) << "no number drawn yet";
        EXPECT_NE(w.words(refused["return_code"].toInt32()).find("not open"), std::string::npos);
    }
    w.draw(lucky);
    Value after;
    {
        TestGateway g = w.gateway(kNoon);
        const Value info = w.info(g);
        EXPECT_EQ(num(info["number"]), -1) << "the world's number is told only once the buying is over";
    }
    {
        TestGateway g = w.gateway(kAfterBuying);
        const Value first = w.info(g);
        EXPECT_EQ(num(first["number"]), lucky);
        EXPECT_EQ(num(first["had_play"]), 0);
        EXPECT_EQ(num(w.info(g)["had_play"]), 1) << "the draw told once";
        EXPECT_EQ(w.send(g, "user.welfare_buy_dust", R"({"color": 0})", "late")["return_code"].toInt32(), refusal::kNotOpen)
            << "no buying after the draw";

        const Value before = w.record(g);
        const Value answer = w.send(g, "user.welfare_get_reward", R"({"color": 0})", "claim-0");
        ASSERT_EQ(answer["return_code"].toInt32(), 0) << keptText(answer);
        after = w.record(g);
        const Value reward = w.welfare()["reward"][std::size_t{0}];
        EXPECT_EQ(num(after["attrs"]["culture_book"]), num(before["attrs"]["culture_book"]) + num(reward["culture_book"]));
        EXPECT_EQ(num(answer["data"]["culture_book"]), num(after["attrs"]["culture_book"]));
        EXPECT_EQ(keptText(answer["data"]["reward"]), keptText(reward));
        EXPECT_EQ(keptText(answer["data"]["avatars"]), keptText(after["avatars"])) << "his heroes, which the board's reply lays";
        EXPECT_EQ(num(answer["data"]["had_reward"][std::size_t{0}]), 1);
        EXPECT_EQ(keptText(w.send(g, "user.welfare_get_reward", R"({"color": 0})", "claim-0")), keptText(answer));
        EXPECT_EQ(keptText(w.record(g)), keptText(after)) << "sent again under its action id";

        const Value again = w.send(g, "user.welfare_get_reward", R"({"color": 0})", "claim-0-again");
        EXPECT_EQ(again["return_code"].toInt32(), refusal::kClaimedAlready);
        EXPECT_NE(w.words(again["return_code"].toInt32()).find("claimed"), std::string::npos);
        const Value untagged = w.send(g, "user.welfare_get_reward", R"({"color": 1})", "claim-1");
        EXPECT_EQ(untagged["return_code"].toInt32(), refusal::kNotReached) << "no tag of row 1 on the number";
        EXPECT_EQ(keptText(w.record(g)), keptText(after)) << "refusals change nothing";
    }
    TestGateway restarted = w.gateway(kAfterBuying);
    EXPECT_EQ(keptText(w.record(restarted)), keptText(after)) << "after a restart";
    EXPECT_EQ(w.send(restarted, "user.welfare_get_reward", R"({"color": 0})", "claim-later")["return_code"].toInt32(),
              refusal::kClaimedAlready);
}

// A coin row is bought while the coins last; its hero reward is a new hero of its template in his
// bag, under a number none of his has.
TEST(GatewayLedgerWelfare, ACoinRowsHeroRewardJoinsHisHeroes) {
    Welfare w;
    int lucky = -1;
    {
        TestGateway g = w.gateway(kNoon);
        // Row 3 is priced in coins (50): two buys of the player's 100.
        lucky = w.send(g, "user.welfare_buy_dust", R"({"color": 3})", "buy-3")["data"]["welfare_info"]["pos_x"].toInt32();
        const Value poor = w.send(g, "user.welfare_buy_dust", R"({"color": 3})", "buy-3b");
        ASSERT_EQ(poor["return_code"].toInt32(), 0);
        const Value short_ = w.send(g, "user.welfare_buy_dust", R"({"color": 3})", "buy-3c");
        EXPECT_EQ(short_["return_code"].toInt32(), refusal::kCoinsShort) << "no coins left for the row's price";
        EXPECT_NE(w.words(short_["return_code"].toInt32()).find("coins"), std::string::npos);
    }
    w.draw(lucky);
    TestGateway g = w.gateway(kAfterBuying);
    const Value before = w.record(g);
    const Value answer = w.send(g, "user.welfare_get_reward", R"({"color": 3})", "claim-3");
    ASSERT_EQ(answer["return_code"].toInt32(), 0) << keptText(answer);
    const Value after = w.record(g);
    const std::string hero = w.welfare()["reward"][std::size_t{3}]["avatar"].asString();
    EXPECT_EQ(after["avatars"].length(), before["avatars"].length() + 1);
    EXPECT_TRUE(after["avatars"].has(hero + "|4")) << keptText(after["avatars"]);
    EXPECT_EQ(keptText(answer["data"]["avatars"]), keptText(after["avatars"]));
}

}  // namespace
