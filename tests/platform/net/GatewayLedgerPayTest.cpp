// The ledger of a kept player's store purchases and fosterings, with the gateway as scripts/run
// starts it (the default scenario with a state folder, payments in the sandbox). A purchase credits
// the coins the coin shop's row shows for its product and nothing else, once for each purchase
// however often the store delivers it (under its action id again, under a new one, after a
// restart), and a product the pay table does not sell is refused with words that say so. A
// fostering takes the culture table's price (the coins of it booking their VIP points), its roll
// waits to be saved (the hero's points rise by it) or cancelled (nothing of it is his), the same
// request again under its action id is the answer given before, a restart shows the same totals
// and the same waiting roll, and each lack of means is refused with words that name it.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "Gateway.h"
#include "Refusals.h"
#include "com/pelvan/game/global/PurchaseRules.h"
#include "com/pelvan/game/global/VipRules.h"
#include "platform/Json.h"
#include "platform/SandboxStore.h"
#include "platform/Value.h"
#include "platform/net/GatewayTestScenario.h"
#include "platform/net/LedgerPlayer.h"
#include "platform/net/TestGateway.h"
#include "platform/store/KeyFile.h"
#include "support/ScratchDir.h"

namespace {

namespace refusal = zav::tools::refusal;
namespace vip = com::pelvan::game::global::VipRules;
using gateway_test::kNoon;
using platform::Json;
using platform::NumberToString;
using platform::Value;
using platform::store::KeyFile;
using testing_net::configuration;
using testing_net::json;
using testing_net::LedgerPlayer;
using testing_net::TestGateway;

double num(const Value& v) { return v.isNumber() ? v.toNumber() : 0; }
const Value& simple() { return configuration()["system_simple"]; }

// `record` with its coins set to `coins`: what must be left of it when only the coins change.
std::string withCoins(const Value& record, double coins) {
    Value copy = Json::parse(json(record), testing_net::keptStateJson());
    copy.set("coin", coins);
    return json(copy);
}

// ---- Store purchases ----

// The coins the coin shop's row shows for a pay table row: its price x 10 x the coin rate, rounded
// up ("task_money_rate": 1 where it is missing, 0 or no number), and its bonus beside them.
double shopCoins(const Value& row, const Value& rate) {
    namespace rules = com::pelvan::game::global::PurchaseRules;
    return double(rules::coinsForPrice(num(row[std::size_t{0}]), rules::coinRate(rate))) + num(row[std::size_t{1}]);
}

// A store's purchase of `product` under the store's transaction (or item) id `id`, signed with the
// key the gateway shares with the sandbox store, as the client sends it on.
using Purchase = std::string (*)(const KeyFile::Key& key, const std::string& product, const std::string& id);

std::string appStorePurchase(const KeyFile::Key& key, const std::string& product, const std::string& id) {
    const std::string receipt = platform::SandboxStore::sign(
        Json::stringify(Value::newObject({{"identifier", id}, {"productIdentifier", product}, {"productQuantity", 1}})),
        key.data());
    return Json::stringify(Value::newObject(
        {{"receipt", receipt}, {"order_id", id}, {"coin_num", 1}, {"pid", product}, {"mac", "ledger-device"}}));
}

std::string googlePlayPurchase(const KeyFile::Key& key, const std::string& product, const std::string& id) {
    const std::string purchase =
        Json::stringify(Value::newObject({{"productId", product}, {"orderId", id}, {"purchaseTime", kNoon}}));
    const std::string signed_ = platform::SandboxStore::sign(purchase, key.data());
    return Json::stringify(Value::newObject(
        {{"json", purchase}, {"signature", signed_.substr(signed_.rfind('.') + 1)}, {"itemId", id}}));
}

struct StoreCase {
    const char* name;
    const char* method;
    Purchase purchase;
    const char* rate;   // the configuration's coin rate laid over the default's ("": the default's)
};

class GatewayLedgerPay : public testing::TestWithParam<StoreCase> {};

// Two products, each credited its row's coins and nothing else of the record changed; the store
// delivering a purchase again (the same action id, or a new one as at the next start) credits
// nothing more, also after a restart; a product missing from the table and one it sells for no
// coins are refused as not on sale, and a receipt the store did not sign as not verified.
TEST_P(GatewayLedgerPay, EachPurchaseCreditsItsRowsCoinsOnce) {
    const StoreCase c = GetParam();
    const Value rows = configuration()["pay_config"];
    const Value rate = *c.rate ? Value(platform::StringToNumber(c.rate)) : simple()["task_money_rate"];
    const double first = shopCoins(rows["1"], rate), second = shopCoins(rows["2"], rate);
    ASSERT_GT(first, 0);
    ASSERT_NE(first, second) << "two products of different coins";
    std::string world = R"({"$merge": true, "data": {"cfg": {"pay_config": {"free": [0, 0, 0, 0, "", "", "", ""]})";
    if (*c.rate) world += std::string(R"(, "system_simple": {"task_money_rate": )") + c.rate + "}";
    LedgerPlayer player(R"({"coin": 7})", {{"sys.get_config", world + "}}}"}});
    zavtest::ScratchDir keys;
    const std::string keyFile = (keys.path() / "sandbox.key").string();
    const KeyFile::Key key = KeyFile::loadOrCreate(keyFile);
    std::vector<std::string> args = player.args();
    args.insert(args.end(), {"--sandbox", keyFile});
    const std::string one = c.purchase(key, "1", "t-1"), two = c.purchase(key, "2", "t-2");
    KeyFile::Key forger{};
    forger.fill(7);

    // Paid under `id`: the record's coins rise to `coins` and nothing else of it changes; the answer
    // carries them; under `id` again it is the same answer and changes nothing.
    const auto pay = [&](const TestGateway& g, const std::string& params, const std::string& id, double coins) {
        SCOPED_TRACE(id);
        const Value before = player.record(g);
        const Value answer = player.send(g, c.method, params, id);
        EXPECT_EQ(answer["return_code"].toInt32(), 0) << json(answer);
        EXPECT_EQ(num(answer["data"]["user"]["coin"]), coins) << json(answer);
        const Value after = player.record(g);
        EXPECT_EQ(num(after["coin"]), coins);
        EXPECT_EQ(withCoins(after, num(before["coin"])), json(before)) << "only the coins change";
        EXPECT_EQ(json(player.send(g, c.method, params, id)), json(answer)) << "sent again under its action id";
        EXPECT_EQ(json(player.record(g)), json(after)) << "sent again under its action id";
        return answer;
    };

    Value after, firstAnswer;
    double coins = 0;
    {
        TestGateway g(args);
        coins = num(player.record(g)["coin"]);
        firstAnswer = pay(g, one, "pay-1", coins + first);
        pay(g, one, "pay-1-delivered-again", coins + first);
        pay(g, two, "pay-2", coins + first + second);
        testing_net::expectRefusals(player, g, c.method,
                                    {{"a product the table does not sell", c.purchase(key, "none", "t-3"),
                                      refusal::kNotOnSale, "not on sale"},
                                     {"a product sold for no coins", c.purchase(key, "free", "t-4"), refusal::kNotOnSale,
                                      "not on sale"},
                                     {"a receipt the store did not sign", c.purchase(forger, "1", "t-5"), zav::tools::SANDBOX_FORGED,
                                      "could not be verified"}});
        after = player.record(g);
    }
    TestGateway restarted(args);
    EXPECT_EQ(json(player.record(restarted)), json(after)) << "after a restart";
    EXPECT_EQ(json(player.send(restarted, c.method, one, "pay-1")), json(firstAnswer)) << "its first answer, after a restart";
    pay(restarted, two, "pay-2-delivered-after-a-restart", coins + first + second);
    EXPECT_EQ(json(player.record(restarted)), json(after)) << "credited once, after a restart too";
}

INSTANTIATE_TEST_SUITE_P(Stores, GatewayLedgerPay,
                         testing::Values(StoreCase{"AppStore", "user.appstore_pay", appStorePurchase, ""},
                                         StoreCase{"GooglePlay", "user.google_pay", googlePlayPurchase, ""},
                                         StoreCase{"AppStoreAtACoinRate", "user.appstore_pay", appStorePurchase, "1.15"},
                                         StoreCase{"GooglePlayAtACoinRate", "user.google_pay", googlePlayPurchase, "1.15"}),
                         [](const testing::TestParamInfo<StoreCase>& info) { return std::string(info.param.name); });

// ---- Fostering ----

const Value& culture() { return simple()["culture"]; }
double priceOf(const char* type, const char* count) { return num(culture()["price"][type][count]); }
constexpr const char* kPoints[] = {"hp", "ap", "de_ph", "de_ma"};

// A hero kind of the first type ("A_1", which the hero screen lets foster) of at least, or of
// fewer than, the stars the fostering takes.
std::string kindOf(bool enoughStars) {
    const int stars = culture()["avatar_culture"][std::size_t{0}].toInt32();
    for (const auto& [id, definition] : configuration()["avatar"].object()->members())
        if (id.str().rfind("A_1", 0) == 0 && (id.str().back() - '0' >= stars) == enoughStars) return id.str();
    return {};
}

struct Foster {
    std::string aid;
    const char* type;
    const char* count;
    std::string params() const {
        return R"({"aid": ")" + aid + R"(", "type": ")" + type + R"(", "num": ")" + count + "\"}";
    }
};

// The VIP level and points the coins a fostering takes book on `before`, as the coin screens book them.
vip::Points vipAfter(const Value& before, double coins) {
    const Value cfg = configuration();
    const double now = kNoon / 1000;
    const auto booked =
        vip::forCoins(simple()["vip_config"], cfg["vip"], before, coins,
                      vip::rate(simple()["vip_config"], cfg["zone_config"]["999-02"][std::size_t{1}], now), now);
    return booked ? *booked : vip::Points{before["vip_lv"].toInt32(), before["vip_exp"].toInt32()};
}

// A fostering `f` under `id`: its price taken in culture books or coins (the coins booking their
// VIP points) and nothing else of his totals; its roll waits for his hero, as the answer gives it,
// and the answer carries the totals the client copies; under `id` again it is the same answer and
// changes nothing. The answer.
Value fosterOnce(const LedgerPlayer& player, const TestGateway& g, const Foster& f, const std::string& id) {
    SCOPED_TRACE(id);
    const Value before = player.record(g);
    const Value answer = player.send(g, "user.avatar_culture", f.params(), id);
    EXPECT_EQ(answer["return_code"].toInt32(), 0) << json(answer);
    const Value after = player.record(g);
    const bool books = std::string(f.type) == "culture_book";
    const double price = priceOf(f.type, f.count);
    EXPECT_EQ(num(after["attrs"]["culture_book"]), num(before["attrs"]["culture_book"]) - (books ? price : 0));
    EXPECT_EQ(num(after["coin"]), num(before["coin"]) - (books ? 0 : price));
    const vip::Points points = vipAfter(before, books ? 0 : price);
    EXPECT_EQ(num(after["vip_lv"]), points.level);
    EXPECT_EQ(num(after["vip_exp"]), points.points);
    EXPECT_EQ(num(after["gold"]), num(before["gold"]));
    EXPECT_EQ(json(after["avatars"]), json(before["avatars"])) << "the roll only waits";
    const Value waiting = after["attrs"]["avatar_culture"];
    EXPECT_EQ(waiting["aid"].toString(), f.aid);
    EXPECT_EQ(waiting["type"].toString(), f.type);
    EXPECT_EQ(platform::ToString(waiting["num"]), f.count);
    EXPECT_TRUE(waiting["save_status"].isObject()) << json(waiting);
    const Value told = answer["data"];
    EXPECT_EQ(json(told["avatar_culture"]["save_status"]), json(waiting["save_status"])) << "the roll told is the one waiting";
    EXPECT_EQ(told["avatar_culture"]["aid"].toString(), f.aid);
    for (const char* total : {"coin", "vip_lv", "vip_exp"}) EXPECT_EQ(num(told[total]), num(after[total])) << total;
    EXPECT_EQ(num(told["culture_book"]), num(after["attrs"]["culture_book"]));
    EXPECT_EQ(json(player.send(g, "user.avatar_culture", f.params(), id)), json(answer)) << "sent again under its action id";
    EXPECT_EQ(json(player.record(g)), json(after)) << "sent again under its action id";
    return answer;
}

// The save or the cancel of the waiting roll under `id`: the hero's trained points rise by the roll
// (saved) or stay (cancelled), nothing waits after it and his totals stay; under `id` again it is
// the same answer and changes nothing.
void settleOnce(const LedgerPlayer& player, const TestGateway& g, bool save, const std::string& id) {
    SCOPED_TRACE(id);
    const char* method = save ? "user.avatar_culture_save" : "user.avatar_culture_cancel";
    const Value before = player.record(g);
    const Value waiting = before["attrs"]["avatar_culture"];
    const std::string aid = waiting["aid"].toString();
    ASSERT_FALSE(aid.empty()) << json(waiting);
    const Value answer = player.send(g, method, "{}", id);
    EXPECT_EQ(answer["return_code"].toInt32(), 0) << json(answer);
    const Value after = player.record(g);
    EXPECT_TRUE(after["attrs"]["avatar_culture"].isNullish()) << json(after["attrs"]["avatar_culture"]);
    for (const char* key : kPoints) {
        const double held = num(before["avatars"][aid][key]);
        EXPECT_EQ(num(after["avatars"][aid][key]), held + (save ? num(waiting["save_status"][key]) : 0)) << key;
        if (save) {
            EXPECT_EQ(num(answer["data"][key]), num(after["avatars"][aid][key])) << "the hero's record told: " << key;
        }
    }
    if (save) {
        EXPECT_EQ(answer["data"]["id"].toString(), aid);
    }
    for (const char* total : {"coin", "gold", "vip_lv", "vip_exp"}) EXPECT_EQ(num(after[total]), num(before[total])) << total;
    EXPECT_EQ(num(after["attrs"]["culture_book"]), num(before["attrs"]["culture_book"])) << "nothing given back";
    EXPECT_EQ(json(player.send(g, method, "{}", id)), json(answer)) << "sent again under its action id";
    EXPECT_EQ(json(player.record(g)), json(after)) << "sent again under its action id";
}

// Ten trainings for culture books, saved; one for coins (their VIP points booked), waiting across a
// restart with the same totals and the same roll, then cancelled. A fostering sent again after its
// roll was saved fosters nothing more. Refused, each with words of its reason: a roll waiting, too
// few books, too few coins, a hero of too few stars, a player below the fostering's level.
TEST(GatewayLedgerPayFostering, EachFosteringTakesItsPriceAndItsRollWaitsForItsSaveOrCancel) {
    const std::string able = kindOf(true), weak = kindOf(false);
    ASSERT_FALSE(able.empty());
    ASSERT_FALSE(weak.empty());
    const double books10 = priceOf("culture_book", "10"), coins1 = priceOf("coin", "1"), coins10 = priceOf("coin", "10");
    ASSERT_GT(priceOf("culture_book", "1"), 0);
    ASSERT_GT(coins1, 0);
    ASSERT_LT(coins1, coins10 - 1) << "after one training for coins, ten are short";
    const std::string level = NumberToString(num(culture()["culture_lv"]));
    // Books for ten trainings twice but one; coins for one and ten but one; VIP time left, so the
    // coins book points.
    const std::string grown = R"({"coin": )" + NumberToString(coins1 + coins10 - 1) + R"(, "lv": )" + level +
                              R"(, "vip_lv": 1, "vip_exp": 20, "vip_time": {"$date": )" + NumberToString(kNoon + 30 * 86400000.0) +
                              R"(}, "avatars": {")" + able + R"(|41": {"id": ")" + able +
                              R"(|41", "lv": 12, "slv": 1, "hp": 2, "ap": 1.5}, ")" + weak + R"(|42": {"id": ")" + weak +
                              R"(|42", "lv": 12, "slv": 1}}, "attrs": {"culture_book": )" + NumberToString(2 * books10 - 1) +
                              R"(, "avatar_culture": null}})";
    const Foster tenForBooks{able + "|41", "culture_book", "10"}, oneForCoins{able + "|41", "coin", "1"};
    {
        const Value start = Json::parse(grown, testing_net::keptStateJson());
        const vip::Points booked = vipAfter(start, coins1);
        ASSERT_TRUE(booked.level != 1 || booked.points != 20) << "the coins of the case book VIP points";
    }
    LedgerPlayer player(grown);
    Value waiting, coinsAnswer;
    {
        TestGateway g(player.args());
        const Value booksAnswer = fosterOnce(player, g, tenForBooks, "foster-books");
        testing_net::expectRefusals(player, g, "user.avatar_culture",
                                    {{"a roll waits", oneForCoins.params(), refusal::kFosteringWaitsText, "fostering result"}});
        settleOnce(player, g, true, "save-books");
        const Value saved = player.record(g);
        EXPECT_EQ(json(player.send(g, "user.avatar_culture", tenForBooks.params(), "foster-books")), json(booksAnswer));
        EXPECT_EQ(json(player.record(g)), json(saved)) << "a fostering sent again after its roll was saved";
        coinsAnswer = fosterOnce(player, g, oneForCoins, "foster-coins");
        waiting = player.record(g);
    }
    {
        TestGateway restarted(player.args());
        EXPECT_EQ(json(player.record(restarted)), json(waiting)) << "after a restart: the same totals and the same roll waiting";
        settleOnce(player, restarted, false, "cancel-coins");
        const Value cancelled = player.record(restarted);
        EXPECT_EQ(json(player.send(restarted, "user.avatar_culture", oneForCoins.params(), "foster-coins")), json(coinsAnswer));
        EXPECT_EQ(json(player.record(restarted)), json(cancelled)) << "a fostering sent again after its roll was cancelled";
        testing_net::expectRefusals(
            player, restarted, "user.avatar_culture",
            {{"too few culture books", tenForBooks.params(), refusal::kCultureBooksShortText, "culture books"},
             {"too few coins", Foster{able + "|41", "coin", "10"}.params(), refusal::kCoinsShort, "coins"},
             {"a hero of too few stars", Foster{weak + "|42", "coin", "1"}.params(), refusal::kTooFewStars, "stars"}});
    }

    testing_net::growKeptPlayer(player.state.path(), player.uid,
                                R"({"lv": )" + NumberToString(num(culture()["culture_lv"]) - 1) + "}");
    TestGateway lower(player.args());
    testing_net::expectRefusals(player, lower, "user.avatar_culture",
                                {{"a player below the fostering's level", oneForCoins.params(), refusal::kLevelTooLow, "level"}});
}

}  // namespace
