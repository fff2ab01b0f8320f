// The ledger of a kept player's own account: a rename takes the name panel's price ("rename"
// coins, which the client books as it renames) and keeps the name. Two renames take the price twice;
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

}  // namespace
