// The ledger of a kept player's gifts, rewards and shops: the VIP gift rows and packs, the level
// reward, the mystery shop and the zone boss. Per command, different requests change the record by
// what the configuration prices and pays for each; the same request sent again under its action id
// is the answer given before and changes nothing; a restart of the gateway shows the same totals.
// And every refusal of the kept commands carries the code whose words (the configuration's message
// table, else the client's language table) name its reason. The gateway runs as scripts/run starts
// it (the default scenario with a state folder), with VIP gift rows laid over its VIP table.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "Refusals.h"
#include "platform/Json.h"
#include "platform/Value.h"
#include "platform/net/GatewayTestScenario.h"
#include "platform/net/KeptPlayerCalls.h"
#include "platform/net/KeptPlayerFile.h"
#include "platform/net/TestGateway.h"
#include "support/ScratchDir.h"
#include "support/SourcePaths.h"

namespace {

namespace fs = std::filesystem;
namespace refusal = zav::tools::refusal;
using platform::Json;
using platform::Value;
using testing_net::TestGateway;
using gateway_test::kDefaultScenario;
using gateway_test::kNoon;

// A day in milliseconds, the unit of the server time handed to the gateway: 24 * 60 * 60 * 1000.
// Added to a server time it moves a later gateway on by whole days.
constexpr double kDay = 86400000;
// A purchase names its offers by this time as well as by index. The gateway refuses another time
// with kOffersChanged, so this must stay equal to the time in the scenario's shop data or the
// purchases below fail.
constexpr double kShopTime = 1772359200000;   // the default scenario's offers were made then

// Values are compared as text, so a failed check prints both sides in full. An undefined value
// becomes "(none)" and so differs from null, but two missing fields compare equal; that is why
// some checks below name the expected text outright.
std::string json(const Value& v) { return v.isUndefined() ? "(none)" : Json::stringify(v, testing_net::keptStateJson()); }

// Reads the bytes as they are, without line-end translation. A file that cannot be opened gives an
// empty string and no error here, so a wrong path shows up later, at the parse.
std::string readAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// The default scenario's configuration with gift rows for VIP levels 1 and 2.
Value ledgerConfig() {
    // The parse and the later stringify use the same kept-state options, so the configuration
    // written to the overlay is read and written under one set of rules.
    Value config = Json::parse(readAll(kDefaultScenario + "/sys.get_config.json"), testing_net::keptStateJson());
    Value vip = config["data"]["cfg"]["vip"];
    // The temporary Value refers to the same object as the one inside config, so set() changes
    // config itself and nothing has to be written back. Row numbers count from 0: at VIP level 1,
    // gnum 0 is the coins, 1 the energy and 2 the medals.
    Value(vip[std::size_t{1}]).set("gift", Json::parse(R"([{"coin": 10}, {"energy": 30}, {"medal": 40}])"));
    // The second row of level 2 pays a hero, which is what lets the refusal table ask for a gift
    // while the hero bag is full.
    Value(vip[std::size_t{2}]).set("gift", Json::parse(R"([{"gold": 300}, {"avatar": {"A_1001_3": 1}}])"));
    return config;
}

// Takes the whole configuration answer and hands on its cfg part, where the message table is
// looked up.
std::string wordsOf(const Value& config, int code) { return testing_net::refusalWords(config["data"]["cfg"], code); }

// A player of level 33 and VIP level 1: 5000 gold, 100 coins, 7 medals, 11 marks, 100 points of
// energy (of 298), a hero bag of 50 with three heroes.
const char* const kPlayer = R"({
  "lv": 33, "exp": 120, "vip_lv": 1, "vip_exp": 150, "gold": 5000, "coin": 100, "medal": 7, "mark": 11, "score": 0,
  "energy": {"$date": 1772066400000},
  "avatars": {"A_1001_3|1": {"id": "A_1001_3|1", "lv": 31, "slv": 3}, "A_2001_3|2": {"id": "A_2001_3|2", "lv": 24, "slv": 3},
              "A_3001_4|3": {"id": "A_3001_4|3", "lv": 18, "slv": 4}},
  "team": [["A_1001_3|1", "A_2001_3|2", "A_3001_4|3"]],
  "attrs": {"avatar_len": 50, "energy_extra": 0},
  "records": {"vip_gift": [], "energy_times": 0}
})";

// googletest builds a new fixture for each TEST_F, so each test has its own state folder, overlay
// and account. A test starts gateways one after another on the same state folder; a second one in
// the same test is the restart whose totals are compared with those of the first.
class Ledger : public testing::Test {
protected:
    // The order matters: the overlay must be on disk before the first gateway starts, the sign-in
    // must have made the account before its uid is known, and the uid is needed to grow the kept
    // player.
    void SetUp() override {
        config_ = ledgerConfig();
        // The stream is a temporary, so it is flushed and closed at the end of this statement,
        // before the gateway below is started on the folder.
        std::ofstream(overlay_.path() / "sys.get_config.json") << Json::stringify(config_, testing_net::keptStateJson());
        {
            // The inner scope ends this gateway before grow() changes the kept state underneath
            // it.
            TestGateway gateway(args());
            uid_ = gateway.call("user.login", loginParams())["data"]["uid"].toString();
        }
        // Lays the sample player over the new account, so the amounts in the tests start from 5000
        // gold, 100 coins and 7 medals.
        grow(kPlayer);
    }
    // The overlay comes after the default scenario, so its configuration is the one laid on top.
    // The state folder is the same at each call, which is what makes a new gateway a restart; now
    // lets a test start one on a later day.
    std::vector<std::string> args(double now = kNoon) const {
        return {"--scenario", kDefaultScenario, "--scenario", overlay_.path().string(), "--state", state_.path().string(),
                "--server-now", platform::NumberToString(now)};
    }
    // SetUp and record() sign in with these same values and so reach the same account. A change to
    // them in one place only would read another player's record.
    static Value loginParams() {
        return Value::newObject({{"session_key", "ledger@example.com"}, {"sessionid", "secret42"}, {"pf", "tvun"}, {"zone", "999-02"}});
    }
    // The id is the action id. The same id with the same request asks for the answer already
    // given, while a new id makes the gateway judge the request afresh; the tests use both on
    // purpose.
    Value send(const TestGateway& gateway, const std::string& method, const std::string& params, const std::string& id) const {
        return testing_net::sendAs(gateway, uid_, method, params, id);
    }
    // Reads the record by signing in again, not from the state file, so it shows what a client
    // would be given. Comparing two of these records also relies on a sign-in leaving the record
    // as it was.
    Value record(const TestGateway& gateway) const { return testing_net::signedInRecord(gateway, loginParams()); }
    // Merges the given JSON into the kept player: fields not named stay as they were. The calls in
    // these tests are made while no gateway of the test is running.
    void grow(const std::string& more) const { testing_net::growKeptPlayer(state_.path(), uid_, more); }
    Value cfg() const { return config_["data"]["cfg"]; }
    // The energy a record holds now, as the client reads it (one point each energy_config[2]
    // minutes up to the level's maximum, the extra above it).
    double energyOf(const Value& r, double now = kNoon) const {
        // The entries used are [0] the base, [1] the points added per level, [2] the minutes per
        // point and [3] the cap. The index is written as std::size_t so that it is taken as a
        // position and not as a key.
        const Value c = cfg()["system_simple"]["energy_config"];
        // The level's part is rounded down before the base is added, and the sum is capped by [3].
        // For the sample player at level 33 this gives the 298 named above his record.
        const double max = std::min(std::trunc(c[std::size_t{0}].toNumber() + std::floor(r["lv"].toNumber() * c[std::size_t{1}].toNumber())),
                                    c[std::size_t{3}].toNumber());
        // A record without a date has a full bar, so nothing is counted from the clock and the
        // extra is added to the maximum.
        if (!r["energy"].isDate()) return max + r["attrs"]["energy_extra"].toNumber();
        // The date is the moment the bar would have been empty, and whole points are counted from
        // it: with 5 minutes a point, a date 52 minutes back gives floor(10.4) = 10. A gift of
        // energy therefore shows as an earlier date.
        const double refilled = std::floor((now - r["energy"].dateMs()) / (c[std::size_t{2}].toNumber() * 60000));
        // Below the maximum the refilled points stand alone; the extra counts once the bar is
        // full. With a maximum of 298, 130 refilled points are 130 whatever the extra, and 400
        // refilled points are 298 plus the extra.
        return refilled < max ? refilled : max + r["attrs"]["energy_extra"].toNumber();
    }
    // Sends the same request again under its action id: the answer given before, nothing changed.
    void expectTheSameAgain(const TestGateway& gateway, const std::string& method, const std::string& params,
                            const std::string& id, const Value& answer) const {
        // The record is read just before the resend, so the comparison covers the resend alone.
        // The caller passes the first answer; the replay must match it as text, including totals
        // that were true at that time.
        const Value kept = record(gateway);
        EXPECT_EQ(json(send(gateway, method, params, id)), json(answer)) << "the answer given before";
        EXPECT_EQ(json(record(gateway)), json(kept)) << "sent again under its action id";
    }

    // Holds the kept player across the gateways of one test. The refusal test also empties and
    // refills this folder between its cases.
    zavtest::ScratchDir state_;
    zavtest::ScratchDir overlay_;
    // The same configuration that is written to the overlay. Tests read prices and gifts from it
    // through cfg(), so their expectations follow the data the gateway was started with.
    Value config_;
    // Set by the sign-in in SetUp. send(), grow() and the ranking checks depend on it, so none of
    // them can be used earlier.
    std::string uid_;
};

// Lets a count the record does not hold yet stand for 0, as for the souls of a hero he has never
// had any of: 0 + 5 = 5 after the first purchase.
double countOf(const Value& v) { return v.isNumber() ? v.toNumber() : 0; }

// The totals a record holds, as one text.
std::string totalsOf(const Value& r) {
    // Energy goes in as the stored date, not as points, so the text does not move with the clock
    // and can be compared across a restart. Heroes and souls are compared whole, not just by
    // number.
    return json(Value::newObject({{"gold", r["gold"]}, {"coin", r["coin"]}, {"medal", r["medal"]}, {"mark", r["mark"]},
                                  {"energy", r["energy"]}, {"heroes", r["avatars"]}, {"souls", r["avatar_soul"]},
                                  {"item_souls", r["equip_soul"]}}));
}

// A VIP gift row pays the gift of its row of the player's VIP level, once; a row claimed is refused
// as claimed, after a restart too.
TEST_F(Ledger, AVipGiftRowPaysItsRowOfThePlayersLevelOnce) {
    // Taken from the configuration by the player's VIP level, 1, and not by the row number. The
    // level 2 rows pay other goods, so a mix-up of levels would show in the totals.
    const Value rows = cfg()["vip"][std::size_t{1}]["gift"];
    std::string after;
    {
        TestGateway gateway(args());
        // Holds the rows that pay a plain number. The energy row is checked apart, because the
        // record keeps energy as a date that cannot be added to.
        struct Row {
            int gnum;
            const char* total;
        } paid[] = {{0, "coin"}, {2, "medal"}};
        for (const Row& row : paid) {
            SCOPED_TRACE(row.total);
            // Read anew for each row, so the expected total is what he held just before this gift:
            // coins 100 + 10 = 110, then medals 7 + 40 = 47.
            const Value before = record(gateway);
            const std::string params = "{\"gnum\": " + std::to_string(row.gnum) + "}";
            const std::string id = "row-" + std::to_string(row.gnum);
            const Value answer = send(gateway, "user.vip_gift", params, id);
            ASSERT_EQ(answer["return_code"].toInt32(), 0) << json(answer);
            const Value now = record(gateway);
            EXPECT_EQ(now[row.total].toNumber(), before[row.total].toNumber() + rows[std::size_t(row.gnum)][row.total].toNumber());
            // The answer must carry the new total, not the amount paid: 110 coins, not 10.
            EXPECT_EQ(answer["data"][row.total].toNumber(), now[row.total].toNumber()) << "the answer's total is his";
            EXPECT_EQ(json(answer["data"]["gift"]), json(rows[std::size_t(row.gnum)]));
            expectTheSameAgain(gateway, "user.vip_gift", params, id, answer);
            // A new action id, so this is no replay: the gateway has to find the row among those
            // claimed and refuse it.
            const Value again = send(gateway, "user.vip_gift", params, id + "-again");
            EXPECT_EQ(again["return_code"].toInt32(), refusal::kAwardClaimedText);
            EXPECT_EQ(json(record(gateway)), json(now)) << "a refusal changes nothing";
        }
        // The energy row: 30 points more than he held.
        const double before = energyOf(record(gateway));
        // The points go from 100 to 130, still below the maximum, so they show in the date and not
        // through the extra.
        ASSERT_EQ(send(gateway, "user.vip_gift", R"({"gnum": 1})", "row-1")["return_code"].toInt32(), 0);
        EXPECT_EQ(energyOf(record(gateway)), before + 30);
        // Sends row-1 under its old id to get the first answer back. It pays nothing more, so the
        // attributes in that answer still equal those of the record.
        EXPECT_EQ(json(send(gateway, "user.vip_gift", R"({"gnum": 1})", "row-1")["data"]["attrs"]), json(record(gateway)["attrs"]))
            << "his attributes, the energy extra with them";
        // Claims are kept in the order they were made, not sorted: 0 and 2 in the loop, then 1.
        // The refused resends have added no second entry.
        EXPECT_EQ(json(record(gateway)["records"]["vip_gift"]), "[0,2,1]");
        // Level 1 has three rows, 0 to 2, so 3 is the first number past the end.
        EXPECT_EQ(send(gateway, "user.vip_gift", R"({"gnum": 3})", "row-3")["return_code"].toInt32(), refusal::kNotPossible)
            << "no such row";
        after = totalsOf(record(gateway));
    }
    // A new gateway on the same folder has only the kept state to go by. The refusal that follows
    // uses a fresh id, so it proves that the claimed rows themselves were kept, not just the
    // earlier answers.
    TestGateway gateway(args());
    EXPECT_EQ(totalsOf(record(gateway)), after) << "after a restart";
    EXPECT_EQ(send(gateway, "user.vip_gift", R"({"gnum": 0})", "row-0-later")["return_code"].toInt32(), refusal::kAwardClaimedText);
    EXPECT_EQ(totalsOf(record(gateway)), after);
}

// A VIP gift pack of a level up to the player's is his once, its contents as the VIP table gives
// them (gold and energy; gold and two heroes); a pack above his level, or bought, is refused.
TEST_F(Ledger, AVipGiftPackGivesItsContentsOnceUpToThePlayersLevel) {
    // VIP level 3 puts packs 1 to 3 within reach and leaves 4 as the first one above him. It has
    // to be set before the gateway starts.
    grow(R"({"vip_lv": 3})");
    std::string after;
    {
        TestGateway gateway(args());
        const Value start = record(gateway);
        // The pack is named by its level as a string here, where gnum is sent as a number.
        const Value one = send(gateway, "user.vip_gift_buy", R"({"vip_lv": "1"})", "pack-1");
        ASSERT_EQ(one["return_code"].toInt32(), 0) << json(one);
        const Value afterOne = record(gateway);
        // 5000 + 5000 = 10000 gold. The later pack is measured against this record and not against
        // the start, so each difference belongs to one pack.
        EXPECT_EQ(afterOne["gold"].toNumber(), start["gold"].toNumber() + 5000);
        EXPECT_EQ(energyOf(afterOne), energyOf(start) + 30);
        EXPECT_EQ(afterOne["coin"].toNumber(), start["coin"].toNumber()) << "the pack is given: its price is what it was";
        // The answer repeats these fields in full, also those the pack does not touch, and each
        // must equal the record after the purchase.
        for (const char* field : {"gold", "score", "medal", "mark", "avatars"})
            EXPECT_EQ(json(one["data"][field]), json(afterOne[field])) << field;
        // The answer gives the energy extra as a flat field of its own, while the record keeps it
        // under attrs.
        EXPECT_EQ(one["data"]["attr_energy_extra"].toNumber(), afterOne["attrs"]["energy_extra"].toNumber());
        expectTheSameAgain(gateway, "user.vip_gift_buy", R"({"vip_lv": "1"})", "pack-1", one);

        // Pack 2 is passed over on purpose: a pack needs the VIP level, not the packs below it.
        const Value three = send(gateway, "user.vip_gift_buy", R"({"vip_lv": "3"})", "pack-3");
        ASSERT_EQ(three["return_code"].toInt32(), 0) << json(three);
        const Value afterThree = record(gateway);
        EXPECT_EQ(afterThree["gold"].toNumber(), afterOne["gold"].toNumber() + 30000);
        // From three heroes to five. The new ids go on from the highest number in use, |3, so the
        // two are |4 and |5; the second is another copy of a hero he already has, kept beside the
        // first.
        EXPECT_EQ(afterThree["avatars"].object()->members().size(), afterOne["avatars"].object()->members().size() + 2);
        EXPECT_TRUE(afterThree["avatars"].has("A_1301_3|4")) << json(afterThree["avatars"]);
        EXPECT_TRUE(afterThree["avatars"].has("A_1001_3|5")) << json(afterThree["avatars"]);
        EXPECT_EQ(json(three["data"]["avatars"]), json(afterThree["avatars"]));
        EXPECT_EQ(json(afterThree["attrs"]["vip_gift_buy"]), "[1,3]");

        // A fresh id again, so the refusal comes from the list of packs bought and not from a
        // replayed answer.
        EXPECT_EQ(send(gateway, "user.vip_gift_buy", R"({"vip_lv": "1"})", "pack-1-again")["return_code"].toInt32(),
                  refusal::kBoughtAlready);
        EXPECT_EQ(send(gateway, "user.vip_gift_buy", R"({"vip_lv": "4"})", "pack-4")["return_code"].toInt32(), refusal::kLevelTooLow);
        // One comparison covers both refusals above, since the record was last read before either
        // of them.
        EXPECT_EQ(json(record(gateway)), json(afterThree)) << "refusals change nothing";
        after = totalsOf(afterThree);
    }
    TestGateway gateway(args());
    EXPECT_EQ(totalsOf(record(gateway)), after) << "after a restart";
    EXPECT_EQ(send(gateway, "user.vip_gift_buy", R"({"vip_lv": "3"})", "pack-3-later")["return_code"].toInt32(),
              refusal::kBoughtAlready);
}

// The level reward pays the step whose level the player has reached, once: 50 coins at level 10,
// 20000 gold and 100 coins at level 30; level 40 is above his; after the reward's days it is over.
TEST_F(Ledger, TheLevelRewardPaysEachStepReachedOnce) {
    std::string after;
    {
        TestGateway gateway(args());
        // One row for each step he can claim, with the gold and coins it pays. The coins run 100,
        // 150, 250 and the gold 5000, 5000, 25000; the first step pays no gold, so a stray payment
        // would show.
        struct Step {
            int lv;
            double gold, coin;
        } steps[] = {{10, 0, 50}, {30, 20000, 100}};
        for (const Step& s : steps) {
            SCOPED_TRACE(s.lv);
            const Value before = record(gateway);
            const std::string params = "{\"lv\": " + std::to_string(s.lv) + "}";
            const std::string id = "level-" + std::to_string(s.lv);
            const Value answer = send(gateway, "user.rank_lv", params, id);
            ASSERT_EQ(answer["return_code"].toInt32(), 0) << json(answer);
            const Value now = record(gateway);
            EXPECT_EQ(now["gold"].toNumber(), before["gold"].toNumber() + s.gold);
            EXPECT_EQ(now["coin"].toNumber(), before["coin"].toNumber() + s.coin);
            EXPECT_EQ(answer["data"]["coin"].toNumber(), now["coin"].toNumber());
            // The answer shows the steps claimed so far as the record holds them, so the list
            // grows from [10] to [10,30].
            EXPECT_EQ(json(answer["data"]["attrs"]["rank_lv"]), json(now["attrs"]["rank_lv"]));
            expectTheSameAgain(gateway, "user.rank_lv", params, id, answer);
            EXPECT_EQ(send(gateway, "user.rank_lv", params, id + "-again")["return_code"].toInt32(), refusal::kAwardClaimedText);
        }
        // He is at level 33, so step 40 is refused for his level. The refusal must not enter 40 in
        // the list checked next, or he could never claim it.
        EXPECT_EQ(send(gateway, "user.rank_lv", R"({"lv": 40})", "level-40")["return_code"].toInt32(),
                  refusal::kLevelTooLowRewardText);
        EXPECT_EQ(json(record(gateway)["attrs"]["rank_lv"]), "[10,30]");
        after = totalsOf(record(gateway));
    }
    {
        // This gateway has its own scope so that it is gone before the player is grown below.
        TestGateway gateway(args());
        EXPECT_EQ(totalsOf(record(gateway)), after) << "after a restart";
    }
    // Level 45 removes the level as a reason, so the refusal that follows can come only from the
    // days being over.
    grow(R"({"lv": 45})");
    // The account began at kNoon in SetUp, so eight days later is past the seven on which the
    // reward is open.
    TestGateway late(args(kNoon + 8 * kDay));
    EXPECT_EQ(send(late, "user.rank_lv", R"({"lv": 40})", "level-40-late")["return_code"].toInt32(), refusal::kNotOpen)
        << "seven days after his account began";
}

// A mystery shop purchase takes the offer's price and keeps its goods: 5 souls of a hero for 2000
// gold, 3 souls of an item for 10 coins; an offer is bought once; a refresh takes its 20 coins and
// brings the world's new offers, none bought.
TEST_F(Ledger, AMysteryShopOfferIsPaidForAndKeptOnce) {
    // The time as plain digits, ready to be set into the JSON parameters. It must match the time
    // of the offers shown.
    const std::string time = platform::NumberToString(kShopTime);
    std::string after;
    {
        TestGateway gateway(args());
        // An offer and what it should do: the total it is paid from, its price, the record field
        // its souls go to, whose souls they are and how many. The two rows differ in both currency
        // and kind of soul, so neither can be fixed in the handler unseen.
        struct Offer {
            int index;
            const char* currency;
            double price;
            const char* souls;
            const char* tpl;
            double count;
        } offers[] = {{0, "gold", 2000, "avatar_soul", "A_1301_3", 5}, {1, "coin", 10, "equip_soul", "E_1101_3", 3}};
        for (const Offer& o : offers) {
            SCOPED_TRACE(o.index);
            const Value before = record(gateway);
            const std::string params =
                R"({"s_type": "normal", "index": )" + std::to_string(o.index) + R"(, "time": )" + time + "}";
            const std::string id = "buy-" + std::to_string(o.index);
            const Value answer = send(gateway, "user.mystery_shop_buy", params, id);
            ASSERT_EQ(answer["return_code"].toInt32(), 0) << json(answer);
            const Value now = record(gateway);
            // Gold 5000 - 2000 = 3000 for the first offer, coins 100 - 10 = 90 for the second.
            EXPECT_EQ(now[o.currency].toNumber(), before[o.currency].toNumber() - o.price);
            // The player starts with no soul counts in his record, so the count before is taken as
            // 0 when it is missing.
            EXPECT_EQ(now[o.souls][o.tpl].toNumber(), countOf(before[o.souls][o.tpl]) + o.count);
            EXPECT_EQ(answer["data"][o.currency].toNumber(), now[o.currency].toNumber());
            // The answer names the souls with new_ before the record's field, as in
            // new_avatar_soul, and gives the count he now holds, not the number bought.
            EXPECT_EQ(answer["data"][std::string("new_") + o.souls][o.tpl].toNumber(), now[o.souls][o.tpl].toNumber())
                << "the count the client takes over";
            expectTheSameAgain(gateway, "user.mystery_shop_buy", params, id, answer);
            EXPECT_EQ(send(gateway, "user.mystery_shop_buy", params, id + "-again")["return_code"].toInt32(),
                      refusal::kBoughtAlready);
        }
        const Value shown = send(gateway, "user.mystery_shop_info", R"({"s_type": "normal"})", "look");
        // b lists the indexes of the offers he bought. It has to follow his own ledger, as the
        // scenario's shop data belongs to a sample player with purchases of his own.
        EXPECT_EQ(json(shown["data"]["b"]), "[0,1]") << "his purchases, not the scenario's player's";
        // 90 coins: the hero at 60 coins is his too (a new hero), then the refresh.
        const Value hero = send(gateway, "user.mystery_shop_buy", R"({"s_type": "normal", "index": 2, "time": )" + time + "}", "buy-2");
        ASSERT_EQ(hero["return_code"].toInt32(), 0) << json(hero);
        EXPECT_TRUE(record(gateway)["avatars"].has("A_1401_4|4")) << json(record(gateway)["avatars"]);
        // Read after the hero's purchase, so that the difference is the refresh alone: 90 - 60 =
        // 30 coins before it, 10 after.
        const Value before = record(gateway);
        const Value refresh = send(gateway, "user.mystery_shop_refresh_by_coin", R"({"s_type": "normal"})", "refresh");
        ASSERT_EQ(refresh["return_code"].toInt32(), 0) << json(refresh);
        EXPECT_EQ(record(gateway)["coin"].toNumber(), before["coin"].toNumber() - 20);
        EXPECT_EQ(refresh["data"]["coin"].toNumber(), before["coin"].toNumber() - 20);
        expectTheSameAgain(gateway, "user.mystery_shop_refresh_by_coin", R"({"s_type": "normal"})", "refresh", refresh);
        // Asked under an action id of its own, so that the shop is looked at anew; the earlier
        // look was made before the refresh.
        const Value fresh = send(gateway, "user.mystery_shop_info", R"({"s_type": "normal"})", "look-2")["data"];
        EXPECT_EQ(json(fresh["items"]), json(refresh["data"]["items"]));
        EXPECT_EQ(json(fresh["b"]), "[]");
        // Index 0 is unbought again after the refresh, so bought already would be the wrong
        // reason. The old time is what gives the stale request away, and he must not pay for goods
        // he was not shown.
        EXPECT_EQ(send(gateway, "user.mystery_shop_buy", R"({"s_type": "normal", "index": 0, "time": )" + time + "}", "stale")["return_code"]
                      .toInt32(),
                  refusal::kOffersChanged);
        after = totalsOf(record(gateway));
    }
    TestGateway gateway(args());
    EXPECT_EQ(totalsOf(record(gateway)), after) << "after a restart";
    const Value shown = send(gateway, "user.mystery_shop_info", R"({"s_type": "normal"})", "look-3")["data"];
    // Two hours after kShopTime: 1772366400000 - 1772359200000 = 7200000 ms. The restarted gateway
    // must show these offers and not go back to the scenario's first ones.
    EXPECT_EQ(shown["t"].toNumber(), 1772366400000) << "his refresh's offers";
}

// The zone boss: a revive costs relive_coin[0] coins, a super revive [1] with the super_relive
// bonus; an attack adds the scripted hit's gold and marks to his own, and the killing blow pays the
// configuration's kill_gifts once; the boss stays killed by him.
TEST_F(Ledger, TheZoneBossChargesItsRevivesAndPaysItsAttackAndKillOnce) {
    // Revive prices and kill gifts are read from the configuration; what the scripted hit brings
    // is written out as numbers below, since it comes from the scenario's data.
    const Value config = cfg()["system_simple"]["zone_boss"];
    std::string after;
    {
        TestGateway gateway(args());
        // The scenario's boss record belongs to its sample player and already holds gains, so
        // zeros here show that the kept player starts with a log of his own.
        const Value entered = send(gateway, "user.enter_zoneboss", "{}", "enter");
        EXPECT_EQ(entered["data"]["attack_log"]["attack_num"].toNumber(), 0) << "his own record: no attack yet";
        EXPECT_EQ(entered["data"]["attack_log"]["gifts"]["gold"].toNumber(), 0);
        // A revive, its price and the attack bonus it should leave in the log. The plain one
        // leaves 0 and the super one 50.
        struct Revive {
            const char* command;
            double price, enhance;
        } revives[] = {{"user.reborn", config["relive_coin"][std::size_t{0}].toNumber(), 0},
                       {"user.super_reborn", config["relive_coin"][std::size_t{1}].toNumber(), 50}};
        for (const Revive& r : revives) {
            SCOPED_TRACE(r.command);
            const Value before = record(gateway);
            // The command's name serves as its action id as well, which is enough because each is
            // sent as a new action once; the later super revive has another id.
            const Value answer = send(gateway, r.command, "{}", r.command);
            ASSERT_EQ(answer["return_code"].toInt32(), 0) << json(answer);
            EXPECT_EQ(record(gateway)["coin"].toNumber(), before["coin"].toNumber() - r.price);
            EXPECT_EQ(answer["data"]["coin"].toNumber(), before["coin"].toNumber() - r.price);
            EXPECT_EQ(answer["data"]["attack_log"]["enhance"].toNumber(), r.enhance);
            expectTheSameAgain(gateway, r.command, "{}", r.command, answer);
        }
        // The two revives took 70 of his 100 coins, and the 30 left do not cover another super
        // revive.
        EXPECT_EQ(send(gateway, "user.super_reborn", "{}", "super-short")["return_code"].toInt32(), refusal::kCoinsShort)
            << "30 coins left";

        // Read after the revives, so that their coins do not enter the sums for the attack.
        const Value before = record(gateway);
        const Value hit = send(gateway, "user.attack_zoneboss", R"({"attack_num": 0})", "attack");
        ASSERT_EQ(hit["return_code"].toInt32(), 0) << json(hit);
        const Value now = record(gateway);
        // The scripted hit adds 3500 gold and 50 marks to the boss record's; the kill pays its gifts.
        const double gold = 4700 - 1200 + config["kill_gifts"]["gold"].toNumber();
        // The hit's share is 4700 - 1200 = 3500, the scripted total less what the scenario's boss
        // record held before. Adding 4700 would credit him with the sample player's earlier 1200.
        // The kill's gold comes on top, once.
        EXPECT_EQ(now["gold"].toNumber(), before["gold"].toNumber() + gold);
        // The same way for marks: 80 - 30 = 50.
        EXPECT_EQ(now["mark"].toNumber(), before["mark"].toNumber() + 80 - 30);
        EXPECT_EQ(now["coin"].toNumber(), before["coin"].toNumber() + config["kill_gifts"]["coin"].toNumber());
        EXPECT_EQ(hit["data"]["gold"].toNumber(), now["gold"].toNumber());
        EXPECT_EQ(hit["data"]["mark"].toNumber(), now["mark"].toNumber());
        // Under kill_gifts the answer gives medals and level as the new totals, so they are
        // compared with the record and not with the configured gift.
        EXPECT_EQ(hit["data"]["kill_gifts"]["medal"].toNumber(), now["medal"].toNumber());
        EXPECT_EQ(hit["data"]["kill_gifts"]["lv"].toNumber(), now["lv"].toNumber());
        EXPECT_EQ(hit["data"]["boss"]["killed_by"].toString(), uid_);
        EXPECT_EQ(hit["data"]["attack_log"]["attack_num"].toNumber(), 1);
        // The boss log counts what the hits brought and leaves the kill gifts out, so it stays at
        // 3500 although his gold rose by more.
        EXPECT_EQ(hit["data"]["attack_log"]["gifts"]["gold"].toNumber(), 3500) << "his own gains of this boss";
        expectTheSameAgain(gateway, "user.attack_zoneboss", R"({"attack_num": 0})", "attack", hit);
        // An attack_num of 1 agrees with his log after one attack, so the number is in order and
        // the dead boss is the reason for the refusal.
        EXPECT_EQ(send(gateway, "user.attack_zoneboss", R"({"attack_num": 1})", "attack-2")["return_code"].toInt32(),
                  refusal::kNotOpen)
            << "the boss he killed is over";
        EXPECT_EQ(json(record(gateway)), json(now));
        after = totalsOf(now);
    }
    TestGateway gateway(args());
    EXPECT_EQ(totalsOf(record(gateway)), after) << "after a restart";
    // The boss's end and his single attack must both come from the kept state, as the restarted
    // gateway has seen no fight.
    const Value state = send(gateway, "user.get_zoneboss", "{}", "look")["data"];
    EXPECT_TRUE(state["is_end"].toBoolean());
    EXPECT_EQ(state["attack_log"]["attack_num"].toNumber(), 1);
}

// The zone boss's ranking: the world's other rows, with his own place only once he has hit the
// boss, by his own damage. The first account has the uid of the world's sample player, whose row
// (his scripted damage) is no row of the kept player's.
TEST_F(Ledger, TheZoneBossRankingPlacesThePlayerByHisOwnDamage) {
    // The untouched ranking from the scenario's file. It still holds the sample player's row under
    // uid_, which is why the helpers and the count below leave that uid out.
    const Value world = testing_net::readKeptJson(kDefaultScenario + "/user.enter_zoneboss.json")["data"]["rank_list"];
    // Counts the rows of one uid, so a player listed twice is found as well as one left out. A
    // list that is no array counts as 0.
    const auto rowsOf = [&](const Value& list, const std::string& uid) {
        int n = 0;
        for (std::size_t i = 0; list.isArray() && i < list.length(); ++i) n += list[i]["uid"].toString() == uid;
        return n;
    };
    // The list without the kept player's row, as text and in its order, so one comparison shows
    // that the other rows were neither lost, changed nor moved.
    const auto others = [&](const Value& list) {
        Value out = Value::newArray();
        for (std::size_t i = 0; list.isArray() && i < list.length(); ++i)
            if (list[i]["uid"].toString() != uid_) out.push(list[i]);
        return json(out);
    };
    // Starts at 1, the place with nobody ahead of him. It is declared outside the scope because
    // the restarted gateway must give the same place.
    double place = 1;
    {
        TestGateway gateway(args());
        // Both commands show the ranking, so both are checked before the first hit; either could
        // still let the sample player's row through.
        for (const char* look : {"user.enter_zoneboss", "user.get_zoneboss"}) {
            SCOPED_TRACE(look);
            const Value state = send(gateway, look, "{}", look)["data"];
            EXPECT_TRUE(state["my_rank"].isNull()) << "no place before he fights: " << json(state["my_rank"]);
            EXPECT_EQ(rowsOf(state["rank_list"], uid_), 0) << json(state["rank_list"]);
            EXPECT_EQ(json(state["rank_list"]), others(world)) << "the world's other rows";
        }
        const Value hit = send(gateway, "user.attack_zoneboss", R"({"attack_num": 0})", "attack");
        ASSERT_EQ(hit["return_code"].toInt32(), 0) << json(hit);
        const double damage = hit["data"]["attack_log"]["attack_hp"].toNumber();
        // With no damage each other row would count as ahead of him and the place would say
        // nothing, so the test stops here.
        ASSERT_GT(damage, 0);
        // His place: one after every other row of as much damage or more.
        for (std::size_t i = 0; i < world.length(); ++i)
            place += world[i]["uid"].toString() != uid_ && world[i]["attack_hp"].toNumber() >= damage;
        // The attack's own answer and a look made after it must agree on his place, so the same
        // checks run over both.
        for (const Value& state : {hit["data"], send(gateway, "user.get_zoneboss", "{}", "look-after")["data"]}) {
            EXPECT_EQ(state["my_rank"].toNumber(), place);
            ASSERT_EQ(rowsOf(state["rank_list"], uid_), 1) << json(state["rank_list"]);
            // Places count from 1 and rows from 0, so place 3 is row 2. With other rows of 900,
            // 700 and 500 and a damage of 700, two are as high or higher: place 3, after the row
            // he ties with.
            const Value row = state["rank_list"][std::size_t(place - 1)];
            EXPECT_EQ(row["uid"].toString(), uid_);
            EXPECT_EQ(row["attack_hp"].toNumber(), damage);
            EXPECT_EQ(row["lv"].toNumber(), 33);
            // A ranking row names a hero by its template, level and stars: the record's A_1001_3|1
            // at level 31 with 3 stars becomes ["A_1001_3",31,3], without the number of his own
            // copy.
            EXPECT_EQ(json(row["team"][std::size_t{0}]), R"(["A_1001_3",31,3])") << "his first team";
            EXPECT_EQ(others(state["rank_list"]), others(world));
        }
    }
    TestGateway gateway(args());
    // Neither the damage nor the place is sent again, so this place can come only from the damage
    // kept in his state.
    EXPECT_EQ(send(gateway, "user.get_zoneboss", "{}", "look-later")["data"]["my_rank"].toNumber(), place);
}

// Every refusal of a kept command carries the code of its reason, whose words name it.
TEST_F(Ledger, EachRefusalCarriesTheCodeWhoseWordsNameItsReason) {
    // One refusal per row. The grown part should leave a single reason standing: the row for
    // used-up hunt refills gives 9999 coins, so a shortage cannot be the cause. The word is
    // matched as written, capitals included. The last field has a default, so that the rows
    // without a tournament part can end before it.
    struct Reason {
        const char* what;
        const char* grown;     // the player grown first ("" for none)
        std::vector<const char*> before;   // commands sent first, each with its params after a space
        const char* method;
        const char* params;
        int code;
        const char* words;     // a word its words hold
        const char* extreme = "";   // his state's tournament part ("" for a new player's)
    } reasons[] = {
        {"an energy refill with no coins", R"({"coin": 0})", {}, "user.full_energy", "{}", refusal::kCoinsShort, "coins"},
        {"the day's energy refills used", R"({"records": {"energy_times": 9}})", {}, "user.full_energy", "{}",
         refusal::kUsedUpToday, "today"},
        {"a stage fight with no energy", R"({"energy": {"$date": 1772366400000}, "attrs": {"energy_extra": 0}})", {},
         "user.pk_combat", R"({"cid": "M_1_1", "diff": 0})", refusal::kEnergyShort, "energy"},
        {"a hunt refill with no coins", R"({"coin": 0})", {}, "user.full_fragment_energy", "{}", refusal::kCoinsShort, "coins"},
        {"a mail gift claimed already (on another device)", "", {"user.get_gift_msg {\"gk\": \"101\"}"}, "user.get_gift_msg",
         R"({"gk": "101"})", refusal::kAwardClaimedText, "claimed"},
        {"another player's mail gift", "", {}, "user.get_gift_msg", R"({"gk": "102"})", refusal::kNotHeld, "not have"},
        {"a daily gift taken today", "", {"user.everyday_gift {\"gnum\": 0}"}, "user.everyday_gift", R"({"gnum": 0})",
         refusal::kCollectedTodayText, "today"},
        {"a second sign-in today", "", {"user.sign_in"}, "user.sign_in", "{}", refusal::kSignedTodayText, "signed in today"},
        {"a sign-in reward before the cycle is full", "", {}, "user.sign_reward", "{}", refusal::kNotReached, "not reached"},
        {"a DN slot open already", R"({"attrs": {"dn_stone": 60, "dn": {"2": [1, null]}}})", {}, "user.dn_unlock",
         R"({"key": "2"})", refusal::kDoneAlready, "done already"},
        {"a DN slot short of stones", R"({"attrs": {"dn_stone": 0}})", {}, "user.dn_unlock", R"({"key": "2"})",
         refusal::kStonesShort, "DN stones"},
        {"a DN slot above his level", R"({"lv": 10})", {}, "user.dn_unlock", R"({"key": "2"})", refusal::kLevelTooLow, "level"},
        {"a DN slot not open raised", "", {}, "user.dn_lvup", R"({"key": "5", "lv": 1})", refusal::kNotOpen, "not open"},
        {"a DN slot at the top raised", R"({"attrs": {"dn": {"1": [30, null]}, "dn_stone": 99999}})", {}, "user.dn_lvup",
         R"({"key": "1", "lv": 30})", refusal::kAtTop, "highest"},
        {"a hero bag at its largest", R"({"attrs": {"avatar_len": 150}, "coin": 9999})", {}, "user.expand_avatar_len",
         R"({"avatar_len": 150})", refusal::kHeroBagLargestText, "largest"},
        {"a friend list at its largest", R"({"attrs": {"friend_len": 40}, "coin": 9999})", {}, "user.expand_friend_len",
         R"({"friend_len": 40})", refusal::kFriendListLargestText, "largest"},
        {"a friend list full", R"({"attrs": {"friend_len": 2}})", {}, "user.add_friend", R"({"fid": "399"})", refusal::kNoRoom,
         "no room"},
        {"a VIP gift row of no VIP", R"({"vip_lv": 0})", {}, "user.vip_gift", R"({"gnum": 0})", refusal::kLevelTooLow, "level"},
        {"a VIP gift row claimed", "", {"user.vip_gift {\"gnum\": 0}"}, "user.vip_gift", R"({"gnum": 0})",
         refusal::kAwardClaimedText, "claimed"},
        {"a VIP gift row with the bag full", R"({"vip_lv": 2, "attrs": {"avatar_len": 3}})", {}, "user.vip_gift",
         R"({"gnum": 1})", refusal::kNoRoom, "no room"},
        {"a VIP pack above his level", "", {}, "user.vip_gift_buy", R"({"vip_lv": "2"})", refusal::kLevelTooLow, "level"},
        {"a VIP pack bought", "", {"user.vip_gift_buy {\"vip_lv\": \"1\"}"}, "user.vip_gift_buy", R"({"vip_lv": "1"})",
         refusal::kBoughtAlready, "bought"},
        {"a level reward above his level", "", {}, "user.rank_lv", R"({"lv": 40})", refusal::kLevelTooLowRewardText, "level"},
        {"a level reward claimed", "", {"user.rank_lv {\"lv\": 10}"}, "user.rank_lv", R"({"lv": 10})",
         refusal::kAwardClaimedText, "claimed"},
        {"a shop offer short of gold", R"({"gold": 100})", {}, "user.mystery_shop_buy",
         R"({"s_type": "normal", "index": 0, "time": 1772359200000})", refusal::kGoldShortText, "gold"},
        {"a shop offer short of coins", R"({"coin": 5})", {}, "user.mystery_shop_buy",
         R"({"s_type": "normal", "index": 1, "time": 1772359200000})", refusal::kCoinsShort, "coins"},
        {"a shop offer bought", "", {"user.mystery_shop_buy {\"s_type\": \"normal\", \"index\": 0, \"time\": 1772359200000}"},
         "user.mystery_shop_buy", R"({"s_type": "normal", "index": 0, "time": 1772359200000})", refusal::kBoughtAlready, "bought"},
        {"a shop offer of goods gone", "", {}, "user.mystery_shop_buy", R"({"s_type": "normal", "index": 0, "time": 1})",
         refusal::kOffersChanged, "changed"},
        {"a shop of a VIP level above his", "", {}, "user.mystery_shop_info", R"({"s_type": "advanced"})", refusal::kLevelTooLow,
         "level"},
        {"a shop refresh short of coins", R"({"coin": 5})", {}, "user.mystery_shop_refresh_by_coin", R"({"s_type": "normal"})",
         refusal::kCoinsShort, "coins"},
        {"a revive short of coins", R"({"coin": 5})", {}, "user.reborn", "{}", refusal::kCoinsShort, "coins"},
        {"an attack on the boss he killed", "", {"user.attack_zoneboss {\"attack_num\": 0}"}, "user.attack_zoneboss",
         R"({"attack_num": 1})", refusal::kNotOpen, "not open"},
        {"a rise short of gold", R"({"gold": 1, "my_equips": {"9": {"eid": "E_1101_3", "lv": 3}}})", {}, "user.equip_rise",
         R"({"eqid": "9", "lv": 3})", refusal::kGoldShortText, "gold"},
        {"a rise above his level", R"({"lv": 1, "vip_lv": 0, "my_equips": {"9": {"eid": "E_1101_3", "lv": 41}}})", {},
         "user.equip_rise", R"({"eqid": "9", "lv": 41})", refusal::kLevelTooLow, "level"},
        {"a sale of an item he lacks", "", {}, "user.equip_sell", R"({"eqids": ["99"]})", refusal::kNotHeld, "not have"},
        {"a wash short of marks", R"({"mark": 0, "my_equips": {"9": {"eid": "E_1101_3", "lv": 3}}})", {}, "user.equip_wash",
         R"({"eqid": "9", "ttype": "mark", "num": 1})", refusal::kMarksShortText, "marks"},
        {"a wash while one waits",
         R"({"my_equips": {"9": {"eid": "E_1101_3", "lv": 3}}, "attrs": {"equip_forge": {"eqid": "9", "num": 1, "save_status": {}, "ttype": "mark"}}})",
         {}, "user.equip_wash", R"({"eqid": "9", "ttype": "mark", "num": 1})", refusal::kStillWaiting, "waits"},
        {"a wash saved with none waiting", R"({"attrs": {"equip_forge": null}})", {}, "user.equip_wash_save", "{}",
         refusal::kNoWashResultText, "no wash result"},
        {"magic short of dust", R"({"my_equips": {"9": {"eid": "E_1101_3", "lv": 3}}, "attrs": {"dust": [0, 0, 0, 0]}})", {},
         "user.add_magic", R"({"eqid": "9", "color": 0})", refusal::kDustShort, "dust"},
        {"magic of a colour not open", R"({"my_equips": {"9": {"eid": "E_1101_3", "lv": 3}}, "attrs": {"dust": [99, 99, 99, 99]}})",
         {}, "user.add_magic", R"({"eqid": "9", "color": 2})", refusal::kNotOpen, "not open"},
        {"magic at its top", R"({"my_equips": {"9": {"eid": "E_1101_3", "lv": 3, "magic": [100, 0, 0, 0]}}, "attrs": {"dust": [99, 99, 99, 99]}})",
         {}, "user.add_magic", R"({"eqid": "9", "color": 0})", refusal::kAtTop, "highest"},
        {"a task step not reached", R"({"lv": 10})", {}, "user.task_done", R"({"task_key": "level_up", "task_code": 0})",
         refusal::kNotReached, "not reached"},
        {"a task step claimed", R"({"lv": 40})", {"user.task_done {\"task_key\": \"level_up\", \"task_code\": 0}"},
         "user.task_done", R"({"task_key": "level_up", "task_code": 0})", refusal::kAwardClaimedText, "claimed"},
        {"a task he has not", "", {}, "user.task_done", R"({"task_key": "no_such_task", "task_code": 0})", refusal::kNotHeld,
         "not have"},
        {"a star-up at the top star", "", {}, "user.star_up", R"({"aid": "A_1001_3|1", "aids": []})", refusal::kAtTop, "highest"},
        {"a fostering short of coins", R"({"coin": 0, "attrs": {"avatar_culture": null}})", {}, "user.avatar_culture",
         R"({"aid": "A_3001_4|3", "type": "coin", "num": "1"})", refusal::kCoinsShort, "coins"},
        {"a fostering short of books", R"({"attrs": {"culture_book": 0, "avatar_culture": null}})", {}, "user.avatar_culture",
         R"({"aid": "A_3001_4|3", "type": "culture_book", "num": "1"})", refusal::kCultureBooksShortText, "culture books"},
        {"a fostering while one waits",
         R"({"attrs": {"avatar_culture": {"aid": "A_3001_4|3", "type": "coin", "num": 1, "save_status": {}}}})", {},
         "user.avatar_culture", R"({"aid": "A_3001_4|3", "type": "coin", "num": "1"})", refusal::kFosteringWaitsText,
         "fostering"},
        {"a fostering saved with none waiting", R"({"attrs": {"avatar_culture": null}})", {}, "user.avatar_culture_save", "{}",
         refusal::kNothingWaiting, "No result waits"},
        {"a morph done already", "", {"user.morph {\"aid\": \"A_1001_3|1\"}"}, "user.morph", R"({"aid": "A_1001_3|1"})",
         refusal::kMorphedAlreadyText, "morphed already"},
        {"a soul exchange with the bag full", R"({"attrs": {"avatar_len": 3}, "avatar_soul": {"A_2001_3": 99}})", {},
         "user.soul_exchange_avatar", R"({"aid": "A_2001_3"})", refusal::kNoRoom, "no room"},
        {"an exploration army of a hero he lacks", "", {}, "user.exploration_make_army", R"({"aids": ["A_9999_3|9"]})",
         refusal::kNotHeld, "not have"},
        {"a hunt with its bar empty", R"({"attrs": {"fragment_energy": {"$date": 1772366400000}, "fragment_energy_extra": 0}})",
         {}, "user.pk_combat_fragment", "{}", refusal::kEnergyShort, "energy"},
        {"the day's hunt refills used", R"({"coin": 9999, "records": {"fragment_energy_times": 9}})", {},
         "user.full_fragment_energy", "{}", refusal::kHuntRefillsUsedText, "refills"},
        // His bet on Tannic in match 2 (the round of 8), who won: its gift claimed once.
        {"a tournament gift claimed", "", {"user.extreme_get_gift {\"type\": \"gamble\", \"key\": \"2|1|1|20003|2-01\"}"},
         "user.extreme_get_gift", R"({"type": "gamble", "key": "2|1|1|20003|2-01"})", refusal::kAwardClaimedText, "claimed",
         R"({"gamble": [2, 1, ["20003", "2-01"]], "bets": [[2, 1, ["20003", "2-01"], 1772358000000]]})"},
        {"a tournament gift not offered", "", {}, "user.extreme_get_gift", R"({"type": "battle", "key": "99"})",
         refusal::kNotHeld, "not have"},
        {"a battle's chest not won", R"({"combat_score": {"normal": {}, "hard": {}}})", {}, "user.get_pass_battle_gift",
         R"({"bid": "M_1", "diff": 0})", refusal::kNotReached, "not reached"},
    };
    // The folder SetUp filled. Its path stays the same throughout, because args() hands it to each
    // gateway; its contents are put back for each row.
    const fs::path grown = state_.path();
    zavtest::ScratchDir saved;
    // Saves the state as SetUp left it, before a row has touched it. The target folder exists
    // already, so the copy goes into it.
    fs::copy(grown, saved.path(), fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    // Runs on through the whole table, so no action id comes twice and a refusal is never a
    // replayed answer.
    int n = 0;
    for (const Reason& r : reasons) {
        SCOPED_TRACE(r.what);
        // Rows must not see each other's claims, purchases or grown fields, so the folder is
        // removed and copied back. The gateway of the row before ended with its turn of the loop
        // and no longer runs on it.
        fs::remove_all(grown);
        fs::copy(saved.path(), grown, fs::copy_options::recursive);
        // The state is prepared before the gateway starts, the plain record first and then the
        // tournament part, which is kept outside the record and needs a call of its own.
        if (*r.grown) grow(r.grown);
        if (*r.extreme) testing_net::setKeptState(grown, uid_, "extreme", r.extreme);
        TestGateway gateway(args());
        // Each entry is turned from a C string into a std::string, so it can be searched and cut.
        for (const std::string first : r.before) {
            // The first space parts the method from its parameters, and later spaces stay in the
            // JSON: "user.rank_lv {"lv": 10}" gives user.rank_lv and {"lv": 10}. An entry without
            // a space, such as user.sign_in, is sent with {}.
            const auto space = first.find(' ');
            const Value done = send(gateway, first.substr(0, space), space == std::string::npos ? "{}" : first.substr(space + 1),
                                    "before-" + std::to_string(++n));
            // A command sent first must succeed, or the refusal would be for another reason. A
            // failure here ends the whole test, so the later rows are not tried; a wrong code
            // below lets them go on.
            ASSERT_EQ(done["return_code"].toInt32(), 0) << first << ": " << json(done);
        }
        // Read after the commands sent first, so that what those changed is not laid to the
        // refusal.
        const Value before = record(gateway);
        const Value answer = send(gateway, r.method, r.params, "refused-" + std::to_string(++n));
        EXPECT_EQ(answer["return_code"].toInt32(), r.code) << json(answer);
        EXPECT_EQ(json(record(gateway)), json(before)) << "a refusal changes nothing";
        // The words are looked up for the expected code, not for the one answered, so a wrong code
        // and wrong wording show up as separate failures.
        const std::string words = wordsOf(config_, r.code);
        EXPECT_NE(words.find(r.words), std::string::npos) << r.code << ": \"" << words << "\"";
    }
}

}  // namespace
