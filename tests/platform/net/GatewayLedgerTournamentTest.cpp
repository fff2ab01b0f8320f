// The ledger of the tournament's gifts and team change: a kept player claims the gifts the world
// says he won (a round's, a fans prize, two bets), each paying the prize its row of the gifts
// screen lists from the configuration's "extreme" table, and changes his tournament team at the
// price the match page asks. The same request again under its action id changes nothing; a
// restart shows the same record; each refusal is worded by its reason.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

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

struct Gift {
    const char* what;
    const char* params;
    double gold, coin;   // what its row lists, as the default configuration prices it
    double items;        // items it gives
};
std::ostream& operator<<(std::ostream& os, const Gift& g) { return os << g.what; }

class GatewayLedgerTournamentGift : public testing::TestWithParam<Gift> {};

TEST_P(GatewayLedgerTournamentGift, AGiftPaysThePrizeItsRowListsOnce) {
    const Gift& gift = GetParam();
    LedgerPlayer player(kPlayer);
    Value after;
    {
        TestGateway g(player.args());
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
}

// The default world's gifts to claim: the round of 8 ([8_gifts]), the fans prize 2 (an item and
// coins), a bet of stake 1 on the round of 16 won (flag 1: its 100 gold stake times 2) and one of
// stake 2 on the round of 8 lost (flag 0: 200 x 2 x 0.5).
INSTANTIATE_TEST_SUITE_P(
    Gifts, GatewayLedgerTournamentGift,
    testing::Values(Gift{"the round of 8", R"({"type": "battle", "key": 8})", 20, 5000, 0},
                    Gift{"the fans prize 2", R"({"type": "fans", "key": "2"})", 0, 5000, 1},
                    Gift{"a bet won", R"({"type": "gamble", "key": "0|1|1|20002|1-02"})", 200, 0, 0},
                    Gift{"a bet lost", R"({"type": "gamble", "key": "1|2|0|20009|2-01"})", 200, 0, 0}));

// The prizes the test expects are the table's: a changed table changes them.
TEST(GatewayLedgerTournamentGiftTable, ThePrizesAreTheConfigurationsRows) {
    EXPECT_EQ(json(extreme()["battle_gift"]["8_gifts"]), R"({"coin":5000,"gold":20})");
    EXPECT_EQ(json(extreme()["flower_gift"]["2"]), R"([["E_1101_3",1],["coin",5000]])");
    EXPECT_EQ(json(extreme()["gambling"]), R"([[100,200,300,400,500],2,2,0.5])");
}

TEST(GatewayLedgerTournamentGiftRefused, AGiftNotWonOrClaimedIsRefusedWithItsReason) {
    LedgerPlayer player(kPlayer);
    TestGateway g(player.args());
    testing_net::expectRefusals(player, g, "user.extreme_get_gift",
                                {{"the round of 16, claimed already", R"({"type": "battle", "key": 16})",
                                  refusal::kAwardClaimedText, "claimed"},
                                 {"the final, not won", R"({"type": "battle", "key": 1})", refusal::kNotHeld, "not have"}});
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
