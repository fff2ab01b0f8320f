// The ledger of a kept player's own account: a rename takes the name panel's price ("rename"
// coins, which the client books as it renames) and keeps the name; a broadcast takes its price. Two renames take the price twice;
// the same request again under its action id changes nothing; a restart shows the same record; a
// rename with fewer coins than the price is refused, worded as coins short.

#include <gtest/gtest.h>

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

TEST(GatewayLedgerAccountRename, ARenameTakesItsPriceAndKeepsTheName) {
    const double price = num(testing_net::configuration()["system_simple"]["rename"]);
    ASSERT_GT(price, 0);
    LedgerPlayer player(std::string(R"({"name": "Corvin", "coin": )") + platform::NumberToString(2 * price + 30) + "}");
    Value after;
    {
        TestGateway g(player.args());
        const double coins = num(player.record(g)["coin"]);
        const Value answer = player.send(g, "user.change_name", R"({"name": "Rowan"})", "rename-1");
        ASSERT_EQ(answer["return_code"].toInt32(), 0) << json(answer);
        Value renamed = player.record(g);
        EXPECT_EQ(num(renamed["coin"]), coins - price);
        EXPECT_EQ(renamed["name"].toString(), "Rowan");
        EXPECT_EQ(json(player.send(g, "user.change_name", R"({"name": "Rowan"})", "rename-1")), json(answer));
        EXPECT_EQ(json(player.record(g)), json(renamed)) << "sent again under its action id";

        ASSERT_EQ(player.send(g, "user.change_name", R"({"name": "Sable"})", "rename-2")["return_code"].toInt32(), 0);
        after = player.record(g);
        EXPECT_EQ(num(after["coin"]), coins - 2 * price);
        EXPECT_EQ(after["name"].toString(), "Sable");
        testing_net::expectRefusals(player, g, "user.change_name",
                                    {{"coins short", R"({"name": "Tamsin"})", refusal::kCoinsShort, "coins"}});
    }
    TestGateway restarted(player.args());
    EXPECT_EQ(json(player.record(restarted)), json(after)) << "after a restart: the coins stay taken";
}

// A broadcast to every player takes the mail panel's price ("radio"[2] coins, which the client
// books as it sends): twice for two, nothing again under the same action id, refused when the coins
// are short, and the coins stay taken after a restart.
TEST(GatewayLedgerAccountBroadcast, ABroadcastTakesItsPriceOnceForEachSent) {
    LedgerPlayer player(R"({"coin": 25})",
                        {{"sys.get_config",
                          R"({"$merge": true, "data": {"cfg": {"system_simple": {"radio": [5, 1, 10, 10, 8, 5]}}}})"}});
    Value after;
    {
        TestGateway g(player.args());
        const double coins = num(player.record(g)["coin"]);
        ASSERT_EQ(coins, 25);
        const Value answer = player.send(g, "user.send_bugle_radio", R"({"msg": "Hello all"})", "radio-1");
        ASSERT_EQ(answer["return_code"].toInt32(), 0) << json(answer);
        const Value sent = player.record(g);
        EXPECT_EQ(num(sent["coin"]), coins - 10);
        EXPECT_EQ(json(player.send(g, "user.send_bugle_radio", R"({"msg": "Hello all"})", "radio-1")), json(answer));
        EXPECT_EQ(json(player.record(g)), json(sent)) << "sent again under its action id";

        ASSERT_EQ(player.send(g, "user.send_bugle_radio", R"({"msg": "Hello again"})", "radio-2")["return_code"].toInt32(),
                  0);
        after = player.record(g);
        EXPECT_EQ(num(after["coin"]), coins - 20);
        testing_net::expectRefusals(player, g, "user.send_bugle_radio",
                                    {{"coins short", R"({"msg": "Once more"})", refusal::kCoinsShort, "coins"}});
    }
    TestGateway restarted(player.args());
    EXPECT_EQ(json(player.record(restarted)), json(after)) << "after a restart: the coins stay taken";
}

// The new zone's standings hold the player under his own name by his own level, after the rows of
// as much, and no row of the world's under his uid (the scripted sign-in's player shares the first
// kept account's uid); the standings of figures the gateway does not keep (the heroes, the coin
// washes, the power) hold none of him.
TEST(GatewayLedgerAccountStandings, TheNewZonesStandingsPlaceThePlayerByHisOwnLevel) {
    struct Case {
        double level;
        std::size_t place;   // his row's index in the level standings
    };
    // The world's level standings: 58, 33, (the scripted player's 30), 29.
    for (const Case c : {Case{31, 2}, Case{33, 2}, Case{12, 3}}) {
        SCOPED_TRACE(c.level);
        LedgerPlayer player(std::string(R"({"name": "Corvin", "lv": )") + platform::NumberToString(c.level) + "}");
        TestGateway g(player.args());
        const Value answer = player.send(g, "user.get_newzone_ranks", "{}", "standings");
        ASSERT_EQ(answer["return_code"].toInt32(), 0) << json(answer);
        const Value data = answer["data"];
        const Value levels = data["lv"];
        ASSERT_TRUE(levels.isArray()) << json(answer);
        ASSERT_EQ(levels.length(), 4u) << json(levels);
        EXPECT_EQ(json(levels[c.place]), "[\"" + player.uid + "\",\"Corvin\",0," + platform::NumberToString(c.level) + "]");
        for (const char* kind : {"lv", "hero", "wash", "power"}) {
            std::size_t his = 0;
            for (std::size_t i = 0; data[kind].isArray() && i < data[kind].length(); ++i)
                if (data[kind][i][std::size_t{0}].toString() == player.uid) ++his;
            EXPECT_EQ(his, std::string(kind) == "lv" ? 1u : 0u) << kind;
        }
    }
}

}  // namespace
