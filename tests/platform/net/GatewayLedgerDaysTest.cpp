// The test gateway's days, orders, new accounts and side pages as a server keeps them: a day's
// counts start only on a calendar day later than the last one the record saw (a clock moved back
// across midnight gives nothing twice), an order made by a gateway run that is then killed stays
// payable after a restart (its retry answered with that order's page, paid once), a new account's
// servers are its own, and the start notice's and the help's addresses answer with a plain page.
// The gateway runs as scripts/run starts it (the default scenario with a state folder).

#include <gtest/gtest.h>

#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/Json.h"
#include "platform/Value.h"
#include "platform/net/GatewayTestScenario.h"
#include "platform/net/TestGateway.h"
#include "support/ScratchDir.h"

namespace {

namespace fs = std::filesystem;
using platform::Json;
using platform::Value;
using testing_net::TestGateway;

using gateway_test::kDefaultScenario;
using gateway_test::kNoon;
constexpr double kHour = 3600000;
constexpr double kDay = 24 * kHour;

std::vector<std::string> keptArgs(const fs::path& state, double now = kNoon) {
    return {"--scenario", kDefaultScenario, "--state", (state / "players").string(), "--sandbox",
            (state / "sandbox.key").string(), "--server-now", platform::NumberToString(now)};
}

Value loginParams(const std::string& account, const std::string& zone = "999-02") {
    return Value::newObject({{"session_key", account}, {"sessionid", "secret42"}, {"pf", "tvun"}, {"zone", zone}});
}

struct Player {
    const TestGateway& gateway;
    std::string account;
    std::string uid;
    static inline int sent = 0;   // over the test's gateways: an id is never used twice
    Player(const TestGateway& g, std::string name = "days@example.com", const std::string& zone = "999-02")
        : gateway(g), account(std::move(name)) {
        uid = gateway.call("user.login", loginParams(account, zone))["data"]["uid"].toString();
    }
    Value login() const { return gateway.call("user.login", loginParams(account))["data"]; }
    Value send(const std::string& method, Value params = Value::newObject()) {
        params.set("actionID", "d" + std::to_string(::getpid()) + "-" + std::to_string(++sent) + "-" + method);
        return gateway.call(method, params, uid);
    }
};

// The clock of each gateway run, forward across midnight, back across it and forward again: each
// calendar day gives one day's worth (one daily gift, one sign-in, a fresh count of the energy
// purchases, one sign-in day more for the tasks and one more of the streak), and a day the
// record has seen gives nothing again, however the clock came to it.
TEST(GatewayLedgerDays, AClockMovedBackAcrossMidnightStartsNoNewDay) {
    zavtest::ScratchDir state;
    const struct Run {
        const char* name;
        double now;
        bool newDay;           // the daily gift and the sign-in are there to take
        int loginTotal;        // the record's sign-in days after the run's sign-in
        int streak;            // its days signed in one after another
        int signs;             // the sign-in garden's signs of the cycle
        int energyTimes;       // the day's energy purchases after the run's purchase
    } runs[] = {
        {"the first day", kNoon, true, 1, 1, 1, 1},
        {"past midnight", kNoon + 12.5 * kHour, true, 2, 2, 2, 1},
        {"back before midnight", kNoon + 11.5 * kHour, false, 2, 2, 2, 2},
        {"back two days", kNoon - kDay, false, 2, 2, 2, 3},
        {"forward to the day seen", kNoon + kDay, false, 2, 2, 2, 3},   // the day's three used up
        {"the day after it", kNoon + 2 * kDay, true, 3, 3, 3, 1},
    };
    double coins = 100;   // the scenario's player's, a new account's start
    double seen = 0;      // the latest sign-in's time
    for (const Run& run : runs) {
        SCOPED_TRACE(run.name);
        TestGateway gateway(keptArgs(state.path(), run.now));
        Player player(gateway);
        const Value gift = player.send("user.everyday_gift", Value::newObject({{"gnum", 0}}));
        EXPECT_EQ(gift["return_code"].toInt32(), run.newDay ? 0 : 90170) << "the day's coin gift (collected today)";
        if (run.newDay) coins += 500;
        EXPECT_EQ(player.send("user.sign_in")["return_code"].toInt32(), run.newDay ? 0 : 90140) << "the day's sign-in (signed in today)";
        // One purchase a run: the first of a day costs the configuration's 10 coins, each later one
        // of the same day 5 more, three a day.
        const Value energy = player.send("user.full_energy");
        const bool bought = energy["return_code"].toInt32() == 0;
        EXPECT_EQ(bought, std::string(run.name) != "forward to the day seen") << "the day's purchases";
        if (bought) {
            coins -= 10 + 5 * (run.energyTimes - 1);
            EXPECT_EQ(energy["data"]["energy_times"].toInt32(), run.energyTimes);
        }
        const Value record = player.login();
        EXPECT_EQ(record["attrs"]["login_total"].toInt32(), run.loginTotal);
        EXPECT_EQ(record["catena"].toInt32(), run.streak);
        EXPECT_EQ(record["attrs"]["sign_in"]["n"].toInt32(), run.signs);
        EXPECT_EQ(record["records"]["energy_times"].toInt32(), run.energyTimes);
        EXPECT_EQ(record["coin"].toNumber(), coins);
        // The day the client's sign-in rule counts from is the latest the record saw, so the
        // garden it shows is the one the gateway keeps.
        seen = std::max(seen, run.now);
        EXPECT_EQ(record["login_time"].dateMs(), seen);
    }
}

// A Top up's order made by a gateway run that is then killed: after the restart the client's retry
// (the same action id) is answered with that order's page at the new run's address, the page pays
// it, the coins are credited once and stay so after another restart.
TEST(GatewayLedgerDays, AnOrderOfAKilledRunStaysPayableAfterARestart) {
    zavtest::ScratchDir state;
    const Value tap = Value::newObject({{"pid", "2"}, {"actionID", "top-up-1"}});
    auto orderOf = [](const std::string& page) {
        const auto at = page.find("/sandbox/pay?order=");
        return at == std::string::npos ? std::string() : page.substr(at);
    };
    std::string first;
    double before = 0;
    {
        TestGateway gateway(keptArgs(state.path()));
        Player player(gateway);
        before = gateway.call("user.get_coin", Value::newObject(), player.uid)["data"]["user"]["coin"].toNumber();
        first = gateway.call("user.zfb_pay", tap, player.uid)["data"].toString();
        ASSERT_FALSE(orderOf(first).empty()) << first;
        ::kill(gateway.pid(), SIGKILL);   // killed, not stopped
        gateway.terminateWithin(1000);
    }
    const double credited = 330;   // the configuration's pay row 2: 10 x 30 + 30 coins
    {
        TestGateway gateway(keptArgs(state.path()));
        Player player(gateway);
        const std::string again = gateway.call("user.zfb_pay", tap, player.uid)["data"].toString();
        EXPECT_EQ(orderOf(again), orderOf(first)) << "the retry is the order made";
        EXPECT_EQ(again.rfind("http://127.0.0.1:" + std::to_string(gateway.port()) + "/sandbox/pay?", 0), 0u)
            << "at this run's address: " << again;
        const std::string paid = gateway.get(orderOf(first));
        EXPECT_NE(paid.find("is paid"), std::string::npos) << paid;
        EXPECT_EQ(gateway.call("user.get_coin", Value::newObject(), player.uid)["data"]["user"]["coin"].toNumber(),
                  before + credited);
        gateway.get(orderOf(first));   // visited again
        EXPECT_EQ(player.login()["coin"].toNumber(), before + credited) << "paid once";
    }
    TestGateway gateway(keptArgs(state.path()));
    Player player(gateway);
    EXPECT_NE(gateway.get(orderOf(first)).find("is paid"), std::string::npos) << "still the order, paid";
    EXPECT_EQ(player.login()["coin"].toNumber(), before + credited) << "not credited again after a restart";
    EXPECT_EQ(gateway.call("user.get_coin", Value::newObject(), player.uid)["data"]["user"]["coin"].toNumber(),
              before + credited);
}

std::string zones(const Value& list) {
    std::string out;
    if (list.isArray())
        for (const Value& z : list.array()->items)
            out += z["zone"].toString() + " " + z["name"].toString() + " " + z["level"].toString() + ";";
    return out;
}

// "My servers" of a new account lists the zones where it has a character of its own, never the
// scenario's player's: none before its character is named, then its zone with its name and level;
// another account's characters are not its own. Its mail's gifts and reports are its own too.
TEST(GatewayLedgerDays, ANewAccountsServersAndMailAreItsOwn) {
    zavtest::ScratchDir state;
    TestGateway gateway(keptArgs(state.path()));
    const Value asked = Value::newObject({{"session_key", "days@example.com"}, {"pf", "tvun"}, {"sessionid", "secret42"}});
    Player player(gateway);
    EXPECT_EQ(zones(gateway.call("sys.get_user_zone", asked)["data"]), "") << "no character yet";
    player.send("user.init_user", Value::newObject({{"name", "Tamsin"}, {"aid", "A_1001_3"}}));
    EXPECT_EQ(zones(gateway.call("sys.get_user_zone", asked)["data"]), "999-02 Tamsin 30;");
    Player elsewhere(gateway, "days@example.com", "999-03");
    elsewhere.send("user.init_user", Value::newObject({{"name", "Ostrel"}, {"aid", "A_2001_3"}}));
    Player other(gateway, "other@example.com");
    other.send("user.init_user", Value::newObject({{"name", "Kest"}, {"aid", "A_3001_4"}}));
    EXPECT_EQ(zones(gateway.call("sys.get_user_zone", asked)["data"]), "999-02 Tamsin 30;999-03 Ostrel 30;");
    const Value box = player.send("user.get_msg")["data"];
    ASSERT_TRUE(box["gift_msg"].isObject());
    EXPECT_EQ(Json::stringify(box["gift_msg"]["101"]["info_data"]), "\"Tamsin\"") << "his welcome gift";
    EXPECT_EQ(box["gift_msg"].object()->members().size(), 1u) << "nobody else's prize";
    EXPECT_EQ(box["pvp_msg"].length(), 0u) << "no arena report of another's";
}

// A new account joined no fund, holds no boxes or keys and paid nothing in a recharge window, whatever
// the scenario's player holds: the fund's schedule counts from his own start, a trade finds nothing
// to trade and the recharge window's task has nothing to pay.
TEST(GatewayLedgerDays, ANewAccountsFundBoxesAndRechargeAreItsOwn) {
    zavtest::ScratchDir state;
    TestGateway gateway(keptArgs(state.path()));
    Player player(gateway, "fund@example.com");
    player.send("user.init_user", Value::newObject({{"name", "Tamsin"}, {"aid", "A_1001_3"}}));
    const Value mine = player.login();
    const Value attrs = mine["attrs"];
    EXPECT_EQ(Json::stringify(attrs["fund"]), R"({"money":0})") << "no fund joined";
    ASSERT_TRUE(attrs["fund_add_time"].isDate());
    EXPECT_EQ(attrs["fund_add_time"].dateMs(), mine["add_time"].dateMs()) << "his fund counts from his start";
    EXPECT_EQ(Json::stringify(attrs["box_key"]), R"({"box":{"num":0},"key":{"num":0}})") << "no boxes, no keys";
    EXPECT_EQ(Json::stringify(attrs["time_pay"]), R"({"money":0})") << "nothing paid";
    EXPECT_EQ(player.send("user.box_key_exchange", Value::newObject({{"what", "box"}}))["return_code"].toInt32(), 226)
        << "no boxes to trade";
    EXPECT_NE(player.send("user.task_done", Value::newObject({{"task_key", "time_pay"}, {"task_code", 0}}))["return_code"].toInt32(), 0)
        << "no recharge to claim for";
    EXPECT_EQ(Json::stringify(player.login()["attrs"]["box_key"]), R"({"box":{"num":0},"key":{"num":0}})");
}

// The status line and the body of a GET.
std::pair<std::string, std::string> fetch(const TestGateway& gateway, const std::string& path) {
    const std::string response = gateway.exchangeWhole("GET " + path + " HTTP/1.0\r\nHost: 127.0.0.1\r\n\r\n", 20);
    const auto head = response.find("\r\n"), body = response.find("\r\n\r\n");
    return {response.substr(0, head), body == std::string::npos ? std::string() : response.substr(body + 4)};
}

// The start notice's and the help's pages, at the addresses the client opens them (its server's
// address and the page's path with the client's version): a plain page saying what it is, from
// the gateway at its own address; a path that is no page stays unknown.
TEST(GatewayLedgerDays, TheNoticeAndHelpAddressesAnswerAPlainPage) {
    TestGateway gateway({"--scenario", kDefaultScenario});
    const std::string home = "http://127.0.0.1:" + std::to_string(gateway.port()) + "/";
    const struct {
        const char* path;
        const char* title;
    } pages[] = {
        {"/notice/?v=1.0.0", "Notice"},
        {"/help/help.html/?v=1.0.0", "Help: help"},
        {"/help/extreme.html/?v=1.0.0", "Help: extreme"},
        {"/help/mystery_shop.html?v=1.0.0", "Help: mystery_shop"},
    };
    for (const auto& page : pages) {
        SCOPED_TRACE(page.path);
        const auto [status, body] = fetch(gateway, page.path);
        EXPECT_EQ(status, "HTTP/1.1 200 OK");
        EXPECT_NE(body.find(std::string("<h1>") + page.title + "</h1>"), std::string::npos) << body;
        EXPECT_NE(body.find("local test gateway at " + home), std::string::npos) << body;
    }
    EXPECT_EQ(fetch(gateway, "/help/../x").first.substr(9, 3), "404");
    EXPECT_EQ(fetch(gateway, "/noticeboard").first.substr(9, 3), "404");
}

}  // namespace
