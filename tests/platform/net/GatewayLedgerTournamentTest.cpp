// The ledger of the tournament's gifts and team change: a kept player's gifts are his own bets'
// outcomes once their match is over (a bet won, a bet lost and refunded), each paying the prize its
// row of the gifts screen lists from the configuration's "extreme" table; the world's gift list,
// rounds and fans prize are not his. He changes his tournament team at the price the match page
// asks. The same request again under its action id changes nothing; a restart shows the same
// record; each refusal is worded by its reason.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "Refusals.h"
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
double members(const Value& v) { return v.isObject() ? double(v.object()->members().size()) : 0; }
const Value& extreme() { return testing_net::configuration()["system_simple"]["extreme"]; }

// A player of 5000 gold and 100 coins (the world's start) with a hero of his own.
const char* const kPlayer = R"({"name": "Corvin", "gold": 5000, "coin": 100, "lv": 33,
  "avatars": {"A_1001_3|1": {"id": "A_1001_3|1", "lv": 31, "slv": 3}}, "team": [["A_1001_3|1"]]})";

// ---- Gifts ----

// The times of the world's bracket's matches on the gateway's day (the 1st of March): match k
// from 05:30 + 2k hours, each two hours, its bets open for 105 minutes.
constexpr double kHour = 3600000;
constexpr double kMatch0 = gateway_test::kNoon - 6.5 * kHour;
double during(int match, double minutes) { return kMatch0 + match * 2 * kHour + minutes * 60000; }

// His bets kept in his state ("extreme"), as the gateway keeps a bet placed.
std::string keptBet(int match, int level, const char* uid, const char* zone) {
    const std::string bet = std::to_string(match) + ", " + std::to_string(level) + R"(, [")" + uid + R"(", ")" + zone + R"("])";
    return "{\"gamble\": [" + bet + "], \"bets\": [[" + bet + ", " + platform::NumberToString(during(match, 10)) + "]]}";
}

struct Gift {
    const char* what;
    std::string extreme;   // his state's tournament part: the bet he placed
    const char* params;
    double gold, coin;   // what its row lists, as the default configuration prices it
    double items;        // items it gives
};
std::ostream& operator<<(std::ostream& os, const Gift& g) { return os << g.what; }

class GatewayLedgerTournamentGift : public testing::TestWithParam<Gift> {};

TEST_P(GatewayLedgerTournamentGift, AGiftPaysThePrizeItsRowListsOnce) {
    const Gift& gift = GetParam();
    LedgerPlayer player(kPlayer);
    testing_net::setKeptState(player.state.path(), player.uid, "extreme", gift.extreme);
    const Value asked = platform::Json::parse(gift.params);
    const auto listed = [&](const TestGateway& g) {
        return g.call("user.extreme_gifts", Value::newObject(), player.uid)["data"][asked["type"].asString()][asked["key"].asString()];
    };
    Value after;
    {
        TestGateway g(player.args());
        EXPECT_EQ(json(listed(g)), "0") << "his gift to claim";
        const Value before = player.record(g);
        const Value answer = player.send(g, "user.extreme_get_gift", gift.params, "claim");
        ASSERT_EQ(answer["return_code"].toInt32(), 0) << json(answer);
        after = player.record(g);
        EXPECT_EQ(num(after["gold"]), num(before["gold"]) + gift.gold);
        EXPECT_EQ(num(after["coin"]), num(before["coin"]) + gift.coin);
        EXPECT_EQ(members(after["my_equips"]), members(before["my_equips"]) + gift.items);
        EXPECT_EQ(num(answer["data"]["gold"]), num(after["gold"])) << "the answer is the record after it";
        EXPECT_EQ(num(answer["data"]["coin"]), num(after["coin"]));
        if (gift.items > 0) {
            EXPECT_EQ(json(answer["data"]["my_equips"]), json(after["my_equips"]));
        }

        EXPECT_EQ(json(player.send(g, "user.extreme_get_gift", gift.params, "claim")), json(answer));
        EXPECT_EQ(json(player.record(g)), json(after)) << "sent again under its action id";
        const Value again = player.send(g, "user.extreme_get_gift", gift.params, "claim-again");
        EXPECT_EQ(again["return_code"].toInt32(), refusal::kAwardClaimedText);
        EXPECT_NE(testing_net::wordsOf(refusal::kAwardClaimedText).find("claimed"), std::string::npos);
        EXPECT_EQ(json(player.record(g)), json(after)) << "a second claim pays nothing";
    }
    TestGateway restarted(player.args());
    EXPECT_EQ(json(player.record(restarted)), json(after)) << "after a restart";
    EXPECT_EQ(json(listed(restarted)), "1") << "claimed, after a restart";
}

// His bets on the default world's bracket, their matches over at noon: one of stake 2 on Aldra in
// the round of 16 (match 1), who won (flag 1: the 200 gold stake x 2 x 2), and one of stake 1 on
// Mirava in the round of 32 (match 0), who lost (flag 0, refunded: 100 x 1 x 0.5).
INSTANTIATE_TEST_SUITE_P(
    Gifts, GatewayLedgerTournamentGift,
    testing::Values(Gift{"a bet won", keptBet(1, 2, "20009", "2-01"), R"({"type": "gamble", "key": "1|2|1|20009|2-01"})", 800, 0, 0},
                    Gift{"a bet lost", keptBet(0, 1, "20002", "1-02"), R"({"type": "gamble", "key": "0|1|0|20002|1-02"})", 50, 0, 0}));

// The prizes the test expects are the table's: a changed table changes them.
TEST(GatewayLedgerTournamentGiftTable, ThePrizesAreTheConfigurationsRows) {
    EXPECT_EQ(json(extreme()["battle_gift"]["8_gifts"]), R"({"coin":5000,"gold":20})");
    EXPECT_EQ(json(extreme()["flower_gift"]["2"]), R"([["E_1101_3",1],["coin",5000]])");
    EXPECT_EQ(json(extreme()["gambling"]), R"([[100,200,300,400,500],2,2,0.5])");
}

// The world's gift list is not his: its round of 8, its fans prize and its bet are no gifts of a
// player who never signed up or bet, and no round's or fans gift is his at all (the gateway
// fights none of his matches and ranks no fans).
TEST(GatewayLedgerTournamentGiftRefused, AGiftNotWonIsRefusedWithItsReason) {
    LedgerPlayer player(kPlayer);
    TestGateway g(player.args());
    const Value gifts = g.call("user.extreme_gifts", Value::newObject(), player.uid)["data"];
    EXPECT_EQ(json(gifts), R"({"battle":{},"gamble":{},"fans":{},"audition":{}})") << "nothing won";
    EXPECT_EQ(num(g.call("user.my_extreme", Value::newObject(), player.uid)["data"]["gifts_count"]), 0);
    testing_net::expectRefusals(player, g, "user.extreme_get_gift",
                                {{"the world's round of 8", R"({"type": "battle", "key": 8})", refusal::kNotHeld, "not have"},
                                 {"the world's fans prize", R"({"type": "fans", "key": "2"})", refusal::kNotHeld, "not have"},
                                 {"the world's bet", R"({"type": "gamble", "key": "0|1|1|20002|1-02"})", refusal::kNotHeld, "not have"},
                                 {"the final", R"({"type": "battle", "key": 1})", refusal::kNotHeld, "not have"}});
}

// A bet placed at the gateway is his gift once its match is over, by the world's bracket: none
// while the match is on, then the prize key of its outcome (Tannic beat Harrow in match 2, the
// round of 8), counted among his gifts to claim, claimed once, across a restart.
TEST(GatewayLedgerTournamentBet, ABetsGiftIsItsOutcomeOnceItsMatchIsOver) {
    struct Case {
        const char* params;
        const char* key;
        double stake, prize;
    } const cases[] = {{R"({"uid": "20003", "zone": "2-01", "level": 1})", "2|1|1|20003|2-01", 300, 600},
                       {R"({"uid": "20006", "zone": "2-01", "level": 2})", "2|2|0|20006|2-01", 600, 300}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        LedgerPlayer player(kPlayer);
        const auto at = [&](double now) {
            std::vector<std::string> args = player.args();
            args.back() = platform::NumberToString(now);
            return args;
        };
        const auto gamble = [&](const TestGateway& g) {
            return json(g.call("user.extreme_gifts", Value::newObject(), player.uid)["data"]["gamble"]);
        };
        const auto open = [&](const TestGateway& g) {
            return num(g.call("user.my_extreme", Value::newObject(), player.uid)["data"]["gifts_count"]);
        };
        {
            TestGateway g(at(during(2, 10)));
            const double gold = num(player.record(g)["gold"]);
            ASSERT_EQ(player.send(g, "user.extreme_gamble", c.params, "bet")["return_code"].toInt32(), 0);
            EXPECT_EQ(num(player.record(g)["gold"]), gold - c.stake);
            EXPECT_EQ(gamble(g), "{}") << "the match is on";
            EXPECT_EQ(open(g), 0);
        }
        double gold = 0;
        {
            TestGateway g(at(during(2, 121)));
            EXPECT_EQ(gamble(g), std::string(R"({")") + c.key + R"(":0})") << "the match is over";
            EXPECT_EQ(open(g), 1);
            gold = num(player.record(g)["gold"]);
            const std::string claim = std::string(R"({"type": "gamble", "key": ")") + c.key + "\"}";
            ASSERT_EQ(player.send(g, "user.extreme_get_gift", claim, "claim")["return_code"].toInt32(), 0);
            EXPECT_EQ(num(player.record(g)["gold"]), gold + c.prize);
        }
        TestGateway restarted(at(during(2, 130)));
        EXPECT_EQ(gamble(restarted), std::string(R"({")") + c.key + R"(":1})");
        EXPECT_EQ(open(restarted), 0);
        EXPECT_EQ(num(player.record(restarted)["gold"]), gold + c.prize);
    }
}

// ---- The team change ----

// The team he entered, as his state file keeps it.
Value keptTeam(const LedgerPlayer& player) {
    return testing_net::readJson((player.state.path() / ("player-" + player.uid + ".json")).string())["extreme"]["team"];
}

// Each change takes "change_team" coins (the match page's price) and keeps the team sent; with
// fewer coins than the price it is refused, worded as coins short.
TEST(GatewayLedgerTournamentTeam, ATeamChangeTakesItsPriceAndKeepsTheTeamSent) {
    const double price = num(extreme()["change_team"]);
    ASSERT_GT(price, 0);
    LedgerPlayer player(std::string(R"({"coin": )") + platform::NumberToString(2 * price + 30) + "}");
    const std::string first = R"({"team": [["A_1001_3|1", 1, 0.2], "", "", "", ""]})";
    const std::string second = R"({"team": ["", ["A_1001_3|1", 0, 0.5], "", "", ""]})";
    Value after;
    {
        TestGateway g(player.args());
        const double coins = num(player.record(g)["coin"]);
        const Value answer = player.send(g, "user.extreme_change_team", first, "change-1");
        ASSERT_EQ(answer["return_code"].toInt32(), 0) << json(answer);
        EXPECT_EQ(num(player.record(g)["coin"]), coins - price);
        EXPECT_EQ(num(answer["data"]["coin"]), coins - price) << "the answer is the record after it";
        EXPECT_EQ(json(answer["data"]["team"]), json(platform::Json::parse(first)["team"]));
        EXPECT_EQ(json(player.send(g, "user.extreme_change_team", first, "change-1")), json(answer));
        EXPECT_EQ(num(player.record(g)["coin"]), coins - price) << "sent again under its action id";

        const Value again = player.send(g, "user.extreme_change_team", second, "change-2");
        ASSERT_EQ(again["return_code"].toInt32(), 0) << json(again);
        after = player.record(g);
        EXPECT_EQ(num(after["coin"]), coins - 2 * price);
        EXPECT_EQ(num(again["data"]["coin"]), coins - 2 * price);
        testing_net::expectRefusals(player, g, "user.extreme_change_team",
                                    {{"coins short", second, refusal::kCoinsShort, "coins"}});
    }
    EXPECT_EQ(json(keptTeam(player)), json(platform::Json::parse(second)["team"])) << "the last team sent";
    TestGateway restarted(player.args());
    EXPECT_EQ(json(player.record(restarted)), json(after)) << "after a restart";
}

}  // namespace
