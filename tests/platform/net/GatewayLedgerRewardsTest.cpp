// The test gateway's gifts and exchanges as a server of the game's rules: the paying gift, a gift
// code, the spending event's milestone gifts, the medal exchange and the review gift each pay what
// the configuration says for the request, once, and take what it costs; a second send under the same
// action id changes nothing, a restart shows the same totals, and a refusal carries the code whose
// configured words name its reason. The gateway runs as scripts/run starts it (the default scenario
// with a state folder), with a folder laid over the configuration where the default one has no
// table for the gift.

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/Json.h"
#include "platform/Value.h"
#include "platform/net/GatewayTestScenario.h"
#include "platform/net/KeptPlayerFile.h"
#include "platform/net/TestGateway.h"
#include "support/ScratchDir.h"

namespace {

namespace fs = std::filesystem;
using platform::Json;
using platform::Value;
using testing_net::TestGateway;

using gateway_test::kDefaultScenario;
using gateway_test::kNoon;

// The tables the default configuration lacks: the paying gift (a first goal of 10, every later one
// 20) and the review gift from level 31.
const char* const kGiftTables = R"({"$merge": true, "data": {"cfg": {"system_simple": {
  "pay_gift": [10, {"coin": 300, "avatar": {"A_1001_3": 1}}, 20],
  "pf_comment_lv": [31, {"gold": 100, "coin": 20}]}}}})";

// The kept player where he differs from a new one: totals of his own, 25 paid towards the paying
// gift, 990 coins spent in the running spending event, room for one more hero.
const char* const kGrown = R"({
  "gold": 7311, "coin": 4203, "medal": 1419, "mark": 227, "score": 613, "lv": 33, "vip_lv": 0,
  "energy": {"$date": 1772280000000},
  "avatars": {"A_1001_3|1": {"id": "A_1001_3|1", "lv": 31, "slv": 3}, "A_1001_3|6": {"id": "A_1001_3|6", "lv": 5, "slv": 1}},
  "team": [["A_1001_3|1"]],
  "my_equips": {"31": {"eid": "E_1101_3", "lv": 3}},
  "attrs": {"avatar_len": 3, "pay_gift": 25, "pay_gift_count": 0,
            "spend_rank": {"coin": 990, "fixed_gift": [], "start": 1772236800000}}
})";

std::string json(const Value& v) {
    platform::JsonOptions o;
    o.datesAsObjects = true;
    return v.isUndefined() ? "(none)" : Json::stringify(v, o);
}

Value loginParams(const std::string& account) {
    return Value::newObject({{"session_key", account}, {"sessionid", "secret42"}, {"pf", "tvun"}, {"zone", "999-02"}});
}

// A state folder with the grown player and the folder of the gift tables.
class Ledger {
public:
    explicit Ledger(const char* more = nullptr) {
        fs::create_directories(dir_.path() / "tables");
        std::ofstream(dir_.path() / "tables" / "sys.get_config.json") << kGiftTables;
        // The scenario's hunt, won.
        std::ofstream(dir_.path() / "tables" / "user.pk_combat_fragment.json") << R"({"$merge": true, "data": {"sign": 1}})";
        {
            TestGateway gateway(args());
            uid_ = gateway.call("user.login", loginParams("rewards@example.com"))["data"]["uid"].toString();
        }
        testing_net::growKeptPlayer(dir_.path() / "players", uid_, kGrown);
        if (more) testing_net::growKeptPlayer(dir_.path() / "players", uid_, more);
    }
    std::vector<std::string> args(double now = kNoon) const {
        return {"--scenario",   kDefaultScenario, "--scenario", (dir_.path() / "tables").string(),
                "--state",      (dir_.path() / "players").string(), "--server-now", platform::NumberToString(now)};
    }
    const std::string& uid() const { return uid_; }

private:
    zavtest::ScratchDir dir_;
    std::string uid_;
};

// The player's record, the configured words of a return code, and a send under a new action id
// (or a given one).
struct Player {
    const TestGateway& gateway;
    std::string uid;
    std::string account = "rewards@example.com";
    Value record() const { return gateway.call("user.login", loginParams(account))["data"]; }
    Value send(const std::string& method, Value params, const std::string& id = "") const {
        static int sent = 0;
        params.set("actionID", id.empty() ? "r" + std::to_string(::getpid()) + "-" + std::to_string(++sent) : id);
        return gateway.call(method, params, uid);
    }
    std::string words(const Value& reply) const {
        const Value table = gateway.call("sys.get_config", Value::newObject())["data"]["cfg"]["return_msg_config"];
        return table[reply["return_code"].toString()].toString();
    }
};

// The same totals after a restart.
std::string totals(const Value& r) {
    return json(Value::newObject({{"gold", r["gold"]},
                                  {"coin", r["coin"]},
                                  {"medal", r["medal"]},
                                  {"avatars", r["avatars"]},
                                  {"my_equips", r["my_equips"]},
                                  {"pay_gift", r["attrs"]["pay_gift"]},
                                  {"pay_gift_count", r["attrs"]["pay_gift_count"]},
                                  {"spend_rank", r["attrs"]["spend_rank"]},
                                  {"comment_gift", r["attrs"]["comment_gift"]},
                                  {"culture_book", r["attrs"]["culture_book"]},
                                  {"roulette", r["attrs"]["roulette"]},
                                  {"fund", r["attrs"]["fund"]},
                                  {"box_key", r["attrs"]["box_key"]},
                                  {"dust", r["attrs"]["dust"]}}));
}

std::size_t count(const Value& collection) { return collection.isObject() ? collection.object()->members().size() : 0; }

// The paying gift: the first goal (10) reached by the 25 paid gives the configured 300 coins and a
// hero and leaves 15 towards the next goal of 20, which is not reached; sent again under its id the
// claim is the same one; a full hero bag takes no hero.
TEST(GatewayLedgerRewards, ThePayingGiftPaysItsConfiguredGiftOncePerGoal) {
    Ledger ledger;
    std::string kept;
    {
        TestGateway gateway(ledger.args());
        const Player player{gateway, ledger.uid()};
        const Value before = player.record();
        const Value first = player.send("user.get_pay_gift", Value::newObject({{"gnum", 0}, {"type", "_$paygift$_"}}), "pay-1");
        ASSERT_EQ(first["return_code"].toInt32(), 0) << json(first);
        const Value after = player.record();
        EXPECT_EQ(after["coin"].toNumber(), before["coin"].toNumber() + 300);
        EXPECT_EQ(count(after["avatars"]), count(before["avatars"]) + 1) << "the gift's hero";
        EXPECT_TRUE(after["avatars"]["A_1001_3|7"].isObject()) << json(after["avatars"]);
        EXPECT_EQ(after["attrs"]["pay_gift"].toNumber(), 15);
        EXPECT_EQ(after["attrs"]["pay_gift_count"].toNumber(), 1);
        EXPECT_EQ(json(first["data"]["attrs"]), json(after["attrs"])) << "the answer is the record's";
        EXPECT_EQ(json(first["data"]["avatars"]), json(after["avatars"]));
        EXPECT_EQ(first["data"]["coin"].toNumber(), after["coin"].toNumber());
        const Value again = player.send("user.get_pay_gift", Value::newObject({{"gnum", 0}, {"type", "_$paygift$_"}}), "pay-1");
        EXPECT_EQ(json(again["data"]), json(first["data"])) << "the same claim";
        EXPECT_EQ(json(player.record()["coin"]), json(after["coin"]));
        // 15 of the next goal's 20.
        const Value next = player.send("user.get_pay_gift", Value::newObject({{"gnum", 0}, {"type", "_$paygift$_"}}));
        EXPECT_EQ(next["return_code"].toInt32(), 214);
        EXPECT_EQ(player.words(next), "You have not reached that yet.");
        kept = totals(player.record());
    }
    TestGateway gateway(ledger.args());
    const Player player{gateway, ledger.uid()};
    EXPECT_EQ(totals(player.record()), kept) << "after a restart";
}

TEST(GatewayLedgerRewards, APayingGiftWithAHeroNeedsRoomInTheBag) {
    Ledger ledger;
    TestGateway gateway(ledger.args());
    const Player player{gateway, ledger.uid()};
    // A hero more fills the bag of 3.
    ASSERT_EQ(player.send("user.medal_exchange", Value::newObject({{"exch_type", "avatar"}, {"exch_id", "A_1001_3"},
                                                                     {"need_medal", 150}}))["return_code"].toInt32(), 0);
    const Value before = player.record();
    const Value full = player.send("user.get_pay_gift", Value::newObject({{"gnum", 0}}));
    EXPECT_EQ(full["return_code"].toInt32(), 208);
    EXPECT_EQ(player.words(full), "There is no room left for that.");
    EXPECT_EQ(totals(player.record()), totals(before)) << "a refusal changes nothing";
}

// A gift code gives what the server's codes give (the scenario's 50 coins and 500 gold), once per
// code: the same code again is claimed already, another code pays again, an empty one is no code.
TEST(GatewayLedgerRewards, AGiftCodePaysOncePerCode) {
    Ledger ledger;
    std::string kept;
    {
        TestGateway gateway(ledger.args());
        const Player player{gateway, ledger.uid()};
        const Value before = player.record();
        const Value first = player.send("user.get_reward_by_code", Value::newObject({{"code", "SPRING"}}), "code-1");
        ASSERT_EQ(first["return_code"].toInt32(), 0) << json(first);
        Value after = player.record();
        EXPECT_EQ(after["coin"].toNumber(), before["coin"].toNumber() + 50);
        EXPECT_EQ(after["gold"].toNumber(), before["gold"].toNumber() + 500);
        for (const char* total : {"coin", "gold", "medal", "mark", "score"})
            EXPECT_EQ(first["data"][total].toNumber(), after[total].toNumber()) << total;
        EXPECT_EQ(json(first["data"]["energy"]), json(after["energy"])) << "the energy is the kept stamp, not a count";
        EXPECT_EQ(json(first["data"]["rewards"]), R"({"coin":50,"gold":500})");
        EXPECT_EQ(json(player.send("user.get_reward_by_code", Value::newObject({{"code", "SPRING"}}), "code-1")["data"]),
                  json(first["data"]))
            << "the same redemption";
        const Value twice = player.send("user.get_reward_by_code", Value::newObject({{"code", "SPRING"}}));
        EXPECT_EQ(twice["return_code"].toInt32(), 204);
        EXPECT_EQ(player.words(twice), "You have claimed that already.");
        const Value empty = player.send("user.get_reward_by_code", Value::newObject({{"code", ""}}));
        EXPECT_EQ(empty["return_code"].toInt32(), 225);
        EXPECT_EQ(player.words(empty), "That code is not valid.");
        EXPECT_EQ(player.record()["coin"].toNumber(), after["coin"].toNumber()) << "the refusals paid nothing";
        ASSERT_EQ(player.send("user.get_reward_by_code", Value::newObject({{"code", "AUTUMN"}}))["return_code"].toInt32(), 0);
        EXPECT_EQ(player.record()["coin"].toNumber(), before["coin"].toNumber() + 100) << "another code";
        kept = totals(player.record());
    }
    TestGateway gateway(ledger.args());
    const Player player{gateway, ledger.uid()};
    EXPECT_EQ(totals(player.record()), kept) << "after a restart";
    EXPECT_EQ(player.send("user.get_reward_by_code", Value::newObject({{"code", "AUTUMN"}}))["return_code"].toInt32(), 204)
        << "a code stays redeemed after a restart";
}

// The spending event's milestones: the coins the player spends while it runs (an energy purchase's
// 10 on top of his 990) reach the 1000 milestone, whose 3000 gold is then his once; the 5000
// milestone is not reached, a threshold the event lacks is none; the ranking answers his count.
TEST(GatewayLedgerRewards, TheSpendingEventsMilestonesPayWhatTheCoinsSpentReach) {
    Ledger ledger;
    std::string kept;
    {
        TestGateway gateway(ledger.args());
        const Player player{gateway, ledger.uid()};
        const Value early = player.send("user.get_spend_fixed_gift", Value::newObject({{"key", 1000}}));
        EXPECT_EQ(early["return_code"].toInt32(), 214) << "990 spent";
        ASSERT_EQ(player.send("user.full_energy", Value::newObject())["return_code"].toInt32(), 0);
        const Value before = player.record();
        EXPECT_EQ(before["attrs"]["spend_rank"]["coin"].toNumber(), 1000) << "the purchase's 10 coins counted";
        const Value ranks = player.send("user.get_consume_ranks", Value::newObject());
        EXPECT_EQ(ranks["data"]["my_coin_num"].toNumber(), 1000);
        EXPECT_EQ(json(ranks["data"]["fixed_gift"]), "[]");
        const Value claim = player.send("user.get_spend_fixed_gift", Value::newObject({{"key", 1000}}), "spend-1");
        ASSERT_EQ(claim["return_code"].toInt32(), 0) << json(claim);
        const Value after = player.record();
        EXPECT_EQ(after["gold"].toNumber(), before["gold"].toNumber() + 3000);
        EXPECT_EQ(claim["data"]["gold"].toNumber(), after["gold"].toNumber());
        EXPECT_EQ(json(claim["data"]["avatars"]), json(after["avatars"]));
        EXPECT_EQ(json(player.send("user.get_spend_fixed_gift", Value::newObject({{"key", 1000}}), "spend-1")["data"]),
                  json(claim["data"]));
        const Value twice = player.send("user.get_spend_fixed_gift", Value::newObject({{"key", 1000}}));
        EXPECT_EQ(twice["return_code"].toInt32(), 204);
        EXPECT_EQ(player.words(twice), "You have claimed that already.");
        const Value far = player.send("user.get_spend_fixed_gift", Value::newObject({{"key", 5000}}));
        EXPECT_EQ(far["return_code"].toInt32(), 214);
        EXPECT_EQ(player.words(far), "You have not reached that yet.");
        EXPECT_EQ(player.send("user.get_spend_fixed_gift", Value::newObject({{"key", 777}}))["return_code"].toInt32(), 5);
        EXPECT_EQ(player.record()["gold"].toNumber(), after["gold"].toNumber()) << "the refusals paid nothing";
        EXPECT_EQ(json(player.send("user.get_consume_ranks", Value::newObject())["data"]["fixed_gift"]), "[1000]");
        kept = totals(player.record());
    }
    TestGateway gateway(ledger.args());
    const Player player{gateway, ledger.uid()};
    EXPECT_EQ(totals(player.record()), kept) << "after a restart";
}

// The medal exchange takes the price the exchange lists now (the festival's 150 for the hero
// A_1001_3, the permanent 120 and 200 for two items) and gives the hero or the item; a price not
// the listed one, an offer not listed, a VIP level short and medals short are refused.
TEST(GatewayLedgerRewards, TheMedalExchangeTakesTheListedPrice) {
    Ledger ledger;
    std::string kept;
    {
        TestGateway gateway(ledger.args());
        const Player player{gateway, ledger.uid()};
        struct Case {
            const char* kind;
            const char* id;
            double price;
            int code;
            const char* words;
        } cases[] = {
            {"avatar", "A_1001_3", 300, 5, "That is not possible right now."},   // the permanent price, not today's
            {"avatar", "A_1001_3", 150, 0, nullptr},
            {"equip", "E_1102_2", 120, 0, nullptr},
            {"equip", "E_6101_3", 400, 5, "That is not possible right now."},    // not listed below VIP 3
            {"equip", "E_1103_4", 800, 206, "Your level is too low for that."},  // VIP 2
            {"equip", "E_1101_3", 200, 0, nullptr},
            {"equip", "E_1101_3", 200, 0, nullptr},
            {"equip", "E_1101_3", 200, 0, nullptr},
            {"equip", "E_1101_3", 200, 0, nullptr},
            {"equip", "E_1101_3", 200, 0, nullptr},
            {"equip", "E_1101_3", 200, 211, "You do not have enough medals for that."},   // 149 left
        };
        double medals = 1419;
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.id) + " at " + std::to_string(int(c.price)));
            const Value before = player.record();
            const Value reply = player.send("user.medal_exchange", Value::newObject({{"exch_type", c.kind}, {"exch_id", c.id},
                                                                                     {"medal", before["medal"]},
                                                                                     {"need_medal", c.price}}));
            ASSERT_EQ(reply["return_code"].toInt32(), c.code) << json(reply);
            const Value after = player.record();
            if (c.code != 0) {
                EXPECT_EQ(player.words(reply), c.words);
                EXPECT_EQ(totals(after), totals(before)) << "a refusal changes nothing";
                continue;
            }
            medals -= c.price;
            EXPECT_EQ(after["medal"].toNumber(), medals);
            EXPECT_EQ(reply["data"]["medal"].toNumber(), medals);
            const char* collection = std::string(c.kind) == "avatar" ? "avatars" : "my_equips";
            EXPECT_EQ(count(after[collection]), count(before[collection]) + 1);
            EXPECT_EQ(json(reply["data"][collection]), json(after[collection]));
        }
        const Value items = player.record()["my_equips"];
        EXPECT_EQ(json(items["32"]), R"({"eid":"E_1102_2","lv":1,"slv":2})") << json(items);
        kept = totals(player.record());
    }
    TestGateway gateway(ledger.args());
    const Player player{gateway, ledger.uid()};
    EXPECT_EQ(totals(player.record()), kept) << "after a restart";
}

// The review gift: the configured 100 gold and 20 coins once from level 31; the answer is the
// new coins (the gift's last currency); again it is claimed already; a player below the level is
// refused for it.
TEST(GatewayLedgerRewards, TheReviewGiftPaysOnceFromItsLevel) {
    Ledger ledger;
    std::string kept;
    {
        TestGateway gateway(ledger.args());
        const Player player{gateway, ledger.uid()};
        const Value before = player.record();
        const Value first = player.send("user.comment_gift", Value::newObject(), "review-1");
        ASSERT_EQ(first["return_code"].toInt32(), 0) << json(first);
        const Value after = player.record();
        EXPECT_EQ(after["gold"].toNumber(), before["gold"].toNumber() + 100);
        EXPECT_EQ(after["coin"].toNumber(), before["coin"].toNumber() + 20);
        EXPECT_EQ(first["data"].toNumber(), after["coin"].toNumber());
        EXPECT_EQ(json(after["attrs"]["comment_gift"]), "true");
        EXPECT_EQ(json(player.send("user.comment_gift", Value::newObject(), "review-1")["data"]), json(first["data"]));
        const Value twice = player.send("user.comment_gift", Value::newObject());
        EXPECT_EQ(twice["return_code"].toInt32(), 204);
        EXPECT_EQ(player.words(twice), "You have claimed that already.");
        EXPECT_EQ(totals(player.record()), totals(after));
        // A new character stands at level 30.
        Player newcomer{gateway, "", "newcomer@example.com"};
        newcomer.uid = gateway.call("user.login", loginParams(newcomer.account))["data"]["uid"].toString();
        const Value low = newcomer.send("user.comment_gift", Value::newObject());
        EXPECT_EQ(low["return_code"].toInt32(), 206);
        EXPECT_EQ(newcomer.words(low), "Your level is too low for that.");
        kept = totals(player.record());
    }
    TestGateway gateway(ledger.args());
    const Player player{gateway, ledger.uid()};
    EXPECT_EQ(totals(player.record()), kept) << "after a restart";
}

// The sum of a spin's prizes, as the record's totals take them.
struct Prizes {
    double gold = 0, medal = 0, books = 0, heroes = 0;
};
Prizes sumOf(const Value& list) {
    Prizes p;
    if (list.isArray())
        for (const Value& prize : list.array()->items) {
            p.gold += prize["gold"].isNumber() ? prize["gold"].toNumber() : 0;
            p.medal += prize["medal"].isNumber() ? prize["medal"].toNumber() : 0;
            p.books += prize["culture_book"].isNumber() ? prize["culture_book"].toNumber() : 0;
            if (prize["avatar"].isObject())
                for (const auto& [tpl, n] : prize["avatar"].object()->members()) p.heroes += n.toNumber();
        }
    return p;
}

// The lucky wheel: the day's first single spin is free, the next costs the configured 10 coins and
// ten spins 100; the record takes exactly the prizes each spin says it drew (from the configured
// pool); a spin sent again under its id is the same spin; the spins count towards the milestones,
// whose 10 is then claimable once and 30 not yet.
TEST(GatewayLedgerRewards, TheWheelsSpinsCostTheirPriceAndPayTheirDrawnPrizes) {
    Ledger ledger(R"({"attrs": {"avatar_len": 40}})");
    std::string kept;
    {
        TestGateway gateway(ledger.args());
        const Player player{gateway, ledger.uid()};
        const struct Spin {
            int num;
            double cost;
        } spins[] = {{1, 0}, {1, 10}, {10, 100}};
        int spun = 0;
        for (const Spin& s : spins) {
            SCOPED_TRACE(std::to_string(s.num) + " spins");
            const Value before = player.record();
            const Value reply = player.send("user.roulette", Value::newObject({{"num", s.num}}), "spin-" + std::to_string(spun));
            ASSERT_EQ(reply["return_code"].toInt32(), 0) << json(reply);
            const Value after = player.record();
            ASSERT_EQ(reply["data"]["gift_list"].length(), std::size_t(s.num));
            const Prizes got = sumOf(reply["data"]["gift_list"]);
            EXPECT_EQ(after["coin"].toNumber(), before["coin"].toNumber() - s.cost);
            EXPECT_EQ(after["gold"].toNumber(), before["gold"].toNumber() + got.gold);
            EXPECT_EQ(after["medal"].toNumber(), before["medal"].toNumber() + got.medal);
            EXPECT_EQ(after["attrs"]["culture_book"].toNumber(), before["attrs"]["culture_book"].toNumber() + got.books);
            EXPECT_EQ(double(count(after["avatars"])), double(count(before["avatars"])) + got.heroes);
            EXPECT_EQ(double(count(reply["data"]["get_avatars"])), got.heroes);
            spun += s.num;
            EXPECT_EQ(after["attrs"]["roulette"]["fixed_count"].toNumber(), spun);
            EXPECT_EQ(json(reply["data"]["attr_roulette"]), json(after["attrs"]["roulette"]));
            EXPECT_EQ(reply["data"]["coin"].toNumber(), after["coin"].toNumber());
            EXPECT_EQ(reply["data"]["gold"].toNumber(), after["gold"].toNumber());
            const Value again = player.send("user.roulette", Value::newObject({{"num", s.num}}), "spin-" + std::to_string(spun - s.num));
            EXPECT_EQ(json(again["data"]), json(reply["data"])) << "the same spin";
            EXPECT_EQ(totals(player.record()), totals(after));
        }
        EXPECT_EQ(json(player.record()["attrs"]["roulette"]["last_time"]), json(Value::date(kNoon))) << "the free spin's day";
        const Value before = player.record();
        const Value milestone = player.send("user.roulette_lottery", Value::newObject({{"level", 10}}), "milestone-10");
        ASSERT_EQ(milestone["return_code"].toInt32(), 0) << json(milestone);
        EXPECT_EQ(player.record()["gold"].toNumber(), before["gold"].toNumber() + 5000);
        EXPECT_EQ(json(player.record()["attrs"]["roulette"]["fixed_draw"]), R"({"10":1})");
        const Value twice = player.send("user.roulette_lottery", Value::newObject({{"level", 10}}));
        EXPECT_EQ(twice["return_code"].toInt32(), 214) << "claimed for this cycle";
        EXPECT_EQ(player.words(twice), "You have not reached that yet.");
        EXPECT_EQ(player.send("user.roulette_lottery", Value::newObject({{"level", 30}}))["return_code"].toInt32(), 214);
        EXPECT_EQ(player.send("user.roulette_lottery", Value::newObject({{"level", 7}}))["return_code"].toInt32(), 5);
        kept = totals(player.record());
    }
    TestGateway gateway(ledger.args());
    const Player player{gateway, ledger.uid()};
    EXPECT_EQ(totals(player.record()), kept) << "after a restart";
}

// The prizes are drawn by the player's own random source, kept with him: the spins of a gateway
// restarted between them are the spins of one that ran on, not the first spin again; and they are
// not all the same prize.
TEST(GatewayLedgerRewards, TheWheelsDrawsGoOnAfterARestart) {
    auto prizes = [](const Ledger& ledger, bool restart) {
        std::vector<std::string> drawn;
        auto spin = [&](const TestGateway& gateway) {
            const Player player{gateway, ledger.uid()};
            drawn.push_back(json(player.send("user.roulette", Value::newObject({{"num", 10}}))["data"]["gift_list"]));
        };
        {
            TestGateway gateway(ledger.args());
            spin(gateway);
            if (!restart) spin(gateway);
        }
        if (restart) {
            TestGateway gateway(ledger.args());
            spin(gateway);
        }
        return drawn;
    };
    const char* const bigBag = R"({"attrs": {"avatar_len": 80}})";
    const Ledger runOn(bigBag), restarted(bigBag);
    const std::vector<std::string> straight = prizes(runOn, false);
    ASSERT_EQ(straight.size(), 2u);
    EXPECT_NE(straight[0], straight[1]) << "two spins of ten drew the same";
    EXPECT_EQ(prizes(restarted, true), straight) << "a restart goes on drawing, it does not draw again";
}

// A paid spin the coins do not reach is refused for the coins; a full hero bag spins nothing.
TEST(GatewayLedgerRewards, AWheelSpinNeedsItsCoinsAndRoom) {
    {
        Ledger ledger(R"({"coin": 5, "attrs": {"avatar_len": 40}})");
        TestGateway gateway(ledger.args());
        const Player player{gateway, ledger.uid()};
        ASSERT_EQ(player.send("user.roulette", Value::newObject({{"num", 1}}))["return_code"].toInt32(), 0) << "the free spin";
        const Value before = player.record();
        const Value paid = player.send("user.roulette", Value::newObject({{"num", 1}}));
        EXPECT_EQ(paid["return_code"].toInt32(), 201);
        EXPECT_EQ(player.words(paid), "You do not have enough coins for that.");
        EXPECT_EQ(totals(player.record()), totals(before));
    }
    Ledger ledger(R"({"attrs": {"avatar_len": 2}})");   // his two heroes fill it
    TestGateway gateway(ledger.args());
    const Player player{gateway, ledger.uid()};
    const Value before = player.record();
    const Value full = player.send("user.roulette", Value::newObject({{"num", 1}}));
    EXPECT_EQ(full["return_code"].toInt32(), 208);
    EXPECT_EQ(player.words(full), "There is no room left for that.");
    EXPECT_EQ(totals(player.record()), totals(before));
}

// The coin fund pays its daily return (the configured 5 % of his 60 x 10, at most 40: 30 coins)
// once a UTC day of its return phase; a second claim the same day is claimed already, the next day
// pays again; before the return phase the fund is not open, and a player who did not join it (below
// the configured 30) is paid nothing.
TEST(GatewayLedgerRewards, TheFundPaysItsDailyReturnOnceADay) {
    constexpr double kDay = 86400000;
    const std::string returning = R"({"attrs": {"fund_add_time": {"$date": )" + platform::NumberToString(kNoon - 8 * kDay) +
                                  R"(}, "fund": {"key": "1", "money": 60}}})";
    Ledger ledger(returning.c_str());
    double coins = 0;
    {
        TestGateway gateway(ledger.args());
        const Player player{gateway, ledger.uid()};
        coins = player.record()["coin"].toNumber();
        const Value first = player.send("user.fund", Value::newObject(), "fund-1");
        ASSERT_EQ(first["return_code"].toInt32(), 0) << json(first);
        coins += 30;
        EXPECT_EQ(player.record()["coin"].toNumber(), coins);
        EXPECT_EQ(first["data"].toNumber(), coins) << "the answer is his coins";
        EXPECT_EQ(json(player.record()["attrs"]["fund"]["last_time"]), json(Value::date(kNoon)));
        EXPECT_EQ(json(player.send("user.fund", Value::newObject(), "fund-1")["data"]), json(first["data"]));
        const Value twice = player.send("user.fund", Value::newObject());
        EXPECT_EQ(twice["return_code"].toInt32(), 204);
        EXPECT_EQ(player.words(twice), "You have claimed that already.");
        EXPECT_EQ(player.record()["coin"].toNumber(), coins);
    }
    {
        TestGateway gateway(ledger.args(kNoon + kDay));
        const Player player{gateway, ledger.uid()};
        EXPECT_EQ(player.record()["coin"].toNumber(), coins) << "after a restart";
        ASSERT_EQ(player.send("user.fund", Value::newObject())["return_code"].toInt32(), 0) << "the next day";
        EXPECT_EQ(player.record()["coin"].toNumber(), coins + 30);
    }
    const struct Case {
        const char* name;
        double added;
        double money;
        int code;
    } cases[] = {{"joining still", kNoon - kDay, 60, 209}, {"not a member", kNoon - 8 * kDay, 10, 5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string grown = R"({"attrs": {"fund_add_time": {"$date": )" + platform::NumberToString(c.added) +
                                  R"(}, "fund": {"key": "1", "money": )" + platform::NumberToString(c.money) + "}}}";
        Ledger other(grown.c_str());
        TestGateway gateway(other.args());
        const Player player{gateway, other.uid()};
        const Value before = player.record();
        EXPECT_EQ(player.send("user.fund", Value::newObject())["return_code"].toInt32(), c.code);
        EXPECT_EQ(totals(player.record()), totals(before));
    }
}

// The boxes and keys: a trade gives the configured rate (2 boxes for a key, 3 keys for a box) and
// is refused when the tokens fall short; a box opens with a key, one of each taken, and what it
// holds (the server's, the scenario's 3000 gold and 40 dust) is the player's; without a pair
// nothing opens.
TEST(GatewayLedgerRewards, BoxesAndKeysTradeAtTheirRatesAndOpenInPairs) {
    Ledger ledger(R"({"attrs": {"box_key": {"box": {"num": 3}, "key": {"num": 4}}, "dust": [1, 2, 3, 4]}})");
    std::string kept;
    {
        TestGateway gateway(ledger.args());
        const Player player{gateway, ledger.uid()};
        const double gold = player.record()["gold"].toNumber();
        const struct Step {
            const char* command;
            const char* what;
            int code;
            double boxes, keys, gold;
        } steps[] = {
            {"user.box_key_exchange", "box", 0, 1, 5, 0},
            {"user.box_key_exchange", "box", 226, 1, 5, 0},
            {"user.box_key_exchange", "key", 0, 2, 2, 0},
            {"user.box_key_gift", nullptr, 0, 1, 1, 3000},
            {"user.box_key_gift", nullptr, 0, 0, 0, 6000},
            {"user.box_key_gift", nullptr, 226, 0, 0, 6000},
        };
        int n = 0;
        for (const Step& step : steps) {
            SCOPED_TRACE(std::string(step.command) + " " + (step.what ? step.what : "") + " #" + std::to_string(++n));
            Value params = Value::newObject();
            if (step.what) params.set("what", step.what);
            const std::string id = "box-" + std::to_string(n);
            const Value reply = player.send(step.command, params, id);
            ASSERT_EQ(reply["return_code"].toInt32(), step.code) << json(reply);
            const Value after = player.record();
            EXPECT_EQ(after["attrs"]["box_key"]["box"]["num"].toNumber(), step.boxes);
            EXPECT_EQ(after["attrs"]["box_key"]["key"]["num"].toNumber(), step.keys);
            EXPECT_EQ(after["gold"].toNumber(), gold + step.gold);
            if (step.code != 0) {
                EXPECT_EQ(player.words(reply), "You do not have enough boxes or keys for that.");
                continue;
            }
            EXPECT_EQ(json(reply["data"]["attr_box_key"]), json(after["attrs"]["box_key"]));
            if (std::string(step.command) == "user.box_key_gift") {
                for (const char* total : {"gold", "coin", "exp", "lv", "medal"})
                    EXPECT_EQ(reply["data"][total].toNumber(), after[total].toNumber()) << total;
                EXPECT_EQ(json(reply["data"]["dust"]), json(after["attrs"]["dust"]));
            }
            EXPECT_EQ(json(player.send(step.command, params, id)["data"]), json(reply["data"])) << "the same one";
            EXPECT_EQ(totals(player.record()), totals(after));
        }
        EXPECT_EQ(json(player.record()["attrs"]["dust"]), "[81,2,3,4]") << "two boxes' 40 dust of the first kind";
        kept = totals(player.record());
    }
    TestGateway gateway(ledger.args());
    const Player player{gateway, ledger.uid()};
    EXPECT_EQ(totals(player.record()), kept) << "after a restart";
}

// A box is collected in a box window (the configuration's first, 1 to 10 March, holds the noon of
// 1 March), one a day: again the same day it is claimed already, a key outside a key window is not
// open, and the next day brings one more box.
TEST(GatewayLedgerRewards, ABoxIsCollectedOnceADayInItsWindow) {
    constexpr double kDay = 86400000;
    Ledger ledger(R"({"attrs": {"box_key": {"box": {"num": 1}, "key": {"num": 0}}}})");
    {
        TestGateway gateway(ledger.args());
        const Player player{gateway, ledger.uid()};
        const Value got = player.send("user.get_box_key", Value::newObject({{"what", "box"}}), "collect-1");
        ASSERT_EQ(got["return_code"].toInt32(), 0) << json(got);
        const Value after = player.record();
        EXPECT_EQ(after["attrs"]["box_key"]["box"]["num"].toNumber(), 2);
        EXPECT_EQ(json(after["attrs"]["box_key"]["box"]["last_time"]), json(Value::date(kNoon)));
        EXPECT_EQ(json(got["data"]["attr_box_key"]), json(after["attrs"]["box_key"]));
        EXPECT_EQ(json(player.send("user.get_box_key", Value::newObject({{"what", "box"}}), "collect-1")["data"]),
                  json(got["data"]));
        const Value twice = player.send("user.get_box_key", Value::newObject({{"what", "box"}}));
        EXPECT_EQ(twice["return_code"].toInt32(), 204);
        EXPECT_EQ(player.words(twice), "You have claimed that already.");
        const Value key = player.send("user.get_box_key", Value::newObject({{"what", "key"}}));
        EXPECT_EQ(key["return_code"].toInt32(), 209);
        EXPECT_EQ(player.words(key), "That is not open now.");
        EXPECT_EQ(json(player.record()["attrs"]["box_key"]), json(after["attrs"]["box_key"]));
    }
    TestGateway gateway(ledger.args(kNoon + kDay));
    const Player player{gateway, ledger.uid()};
    ASSERT_EQ(player.send("user.get_box_key", Value::newObject({{"what", "box"}}))["return_code"].toInt32(), 0);
    EXPECT_EQ(player.record()["attrs"]["box_key"]["box"]["num"].toNumber(), 3) << "the next day's box";
}

// A won fragment hunt's card draw: the prize won is drawn from the draw's list by the player's own
// random source (not the scenario's fixed pick), the answer names it, and it is his: the record
// gains exactly that prize; a hunt sent again under its id is the same one; the draws differ.
TEST(GatewayLedgerRewards, AWonHuntsCardPrizeIsDrawnAndPaid) {
    Ledger ledger;
    std::string kept;
    {
        TestGateway gateway(ledger.args());
        const Player player{gateway, ledger.uid()};
        std::vector<int> won;
        for (int hunt = 1; hunt <= 5; ++hunt) {   // a full bar of 10, 2 a hunt
            SCOPED_TRACE("hunt " + std::to_string(hunt));
            const Value before = player.record();
            const std::string id = "hunt-" + std::to_string(hunt);
            const Value reply = player.send("user.pk_combat_fragment", Value::newObject(), id);
            ASSERT_EQ(reply["return_code"].toInt32(), 0) << json(reply);
            const Value draw = reply["data"]["poke_data"];
            const int index = draw["poke_gift_index"].toInt32();
            ASSERT_LT(std::size_t(index), draw["gift_list"].length());
            won.push_back(index);
            const Value prize = draw["gift_list"][std::size_t(index)];
            const Value after = player.record();
            for (const char* total : {"gold", "coin"}) {
                const double gained = prize[total].isNumber() ? prize[total].toNumber() : 0;
                EXPECT_EQ(after[total].toNumber(), before[total].toNumber() + gained) << total;
                if (reply["data"].has(total)) {
                    EXPECT_EQ(reply["data"][total].toNumber(), after[total].toNumber()) << total;
                }
            }
            EXPECT_EQ(json(player.send("user.pk_combat_fragment", Value::newObject(), id)["data"]), json(reply["data"]));
            EXPECT_EQ(totals(player.record()), totals(after));
        }
        EXPECT_NE(std::count(won.begin(), won.end(), won[0]), 5) << "five draws of the same card";
        kept = totals(player.record());
    }
    TestGateway gateway(ledger.args());
    const Player player{gateway, ledger.uid()};
    EXPECT_EQ(totals(player.record()), kept) << "after a restart";
}

}  // namespace
