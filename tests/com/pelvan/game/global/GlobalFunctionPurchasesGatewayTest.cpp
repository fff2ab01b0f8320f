// Coin purchases against the local test gateway: the energy refill takes the reply's counters and
// pays the difference of the coin totals, the place purchases grow by the configured step and pay
// the configured price whatever the reply holds, every purchase that went through tells what it gave
// (before the VIP announcement of its coins), an error code leaves the record untouched, and a
// reply to a request sent before logging out changes nothing in the next login's record.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "com/pelvan/game/global/GlobalFunction.h"
#include "com/pelvan/game/global/GlobalLanguageStr.h"
#include "com/pelvan/game/global/PromptRecorder.h"
#include "com/pelvan/game/global/StatusBarRecorder.h"
#include "com/pelvan/net/GatewayFixture.h"
#include "com/pelvan/net/RemotingConnect.h"
#include "platform/Json.h"
#include "support/PumpUntil.h"

using com::pelvan::game::global::GlobalFunction;
using com::pelvan::game::global::GlobalLanguageStr;
using platform::Value;

namespace {

constexpr double kNow = 1'765'990'000;   // seconds; the default energy reply's date is 800 s later

class PurchaseGatewayTest : public testing_net::GatewayTest {
protected:
    // The gateway's clock is kNow in milliseconds. It must agree with the client's timer set in
    // SetUp, or periods computed from the replies would shift.
    PurchaseGatewayTest() : GatewayTest({"--server-now", "1765990000000"}) {}
    void SetUp() override {
        GatewayTest::SetUp();
        bar.install();
        // These replies are served unless a test replaces one with gateway.scenario, which then
        // holds for that method.
        serveDefaultReplies({"user.full_energy", "user.expand_avatar_len", "user.expand_friend_len",
                                   "user.full_fragment_energy"});
        // Each text repeats its arguments, so one comparison checks the amounts and their order.
        // "pieces" is a name that gets inserted into the 90088 text as its first argument.
        GlobalData::s_mConfig_msg = Value::newObject({{"20194", "points @0"},
                                                      {"20195", "become a VIP"},
                                                      {"20095", "t20095"},
                                                      {"90002", "t90002 @0 @1 @2"},
                                                      {"90088", "t90088 @0 @1 @2 @3"},
                                                      {"90670", "pieces"},
                                                      {"90051", "t90051 @0"},
                                                      {"10075", "t10075"},
                                                      {"10135", "t10135"},
                                                      {"99301", "energy @0/@1"},
                                                      {"99302", "hero places @0"},
                                                      {"99303", "friend places @0"},
                                                      {"99304", "hunt energy @0/@1"}});
        // VIP announcements are off by default, so most tests see just the purchase's own message.
        // The tests about earned points turn this on.
        GlobalData::s_mConfig_client = Value::newObject({{"is_vip", 0}});
        // Level 2 adds 4 energy refills to the daily 3, and level 1 adds none.
        GlobalData::s_mConfig_vip = Value::newObject({{"1", Value::newObject({{"need_exp", 1000}})},
                                                      {"2", Value::newObject({{"need_exp", 2000}, {"buy_energy", 4}})}});
        GlobalData::s_mConfig_simple = Value::newObject(
            {{"vip_config", Value::newArray({0, 1, 10})},
             {"energy_config", Value::newArray({60, 1, 5, 200, 10, 3, 0, 5})},
             {"capacity_config", Value::newArray({10, 5, 0, 0, 3, 10, 20})},
             {"avatar_len", Value::newArray({50, 5, 50, 100})},
             {"friend_len", Value::newArray({20, 5, 30, 50})}});
        // Most figures in the tests start from here: 500 coins, 10 VIP points, 50 hero places and
        // 20 friend places. Both refills began 60 s before kNow, so neither bar has had time to
        // fill from empty.
        GlobalData::s_mUserData = Value::newObject(
            {{"uid", 10001},
             {"lv", 20},
             {"coin", 500},
             {"vip_lv", 1},
             {"vip_exp", 10},
             {"vip_time", Value::date((kNow + 86400) * 1000)},
             {"energy", Value::date((kNow - 60) * 1000)},
             {"attrs", Value::newObject({{"avatar_len", 50},
                                         {"friend_len", 20},
                                         {"energy_extra", 5},
                                         {"fragment_energy", Value::date((kNow - 60) * 1000)},
                                         {"fragment_energy_extra", 0}})},
             {"records", Value::newObject({{"energy_times", 2}, {"fragment_energy_times", 1}})}});
        // The client's time is pinned to kNow, so energy amounts and the full-bar check do not
        // depend on when the test runs.
        SendAndSelect::s_systemTimer_nowSecond = kNow;
    }
    void TearDown() override {
        GlobalFunction::resetForTests();
        GlobalLanguageStr::resetForTests();
        GatewayTest::TearDown();
    }
    // Replies arrive while the loop is pumped, so a test has to wait here before reading the
    // record. More events than asked for are accepted, and a test that needs none must count them
    // itself.
    bool waitFor(const char* type, int count = 1) {
        return zavtest::pumpUntil([&] { return countEvents(type) >= count; });
    }
    // This refers to the current record and is read anew at each call, so a check after a reply
    // sees what the reply changed.
    const Value& user() { return GlobalData::s_userData(); }
    // The energy as the status bar shows it now: amount and maximum.
    static std::string energyNow() {
        const auto e = GlobalFunction::getEnergy();
        return std::to_string(static_cast<int>(e.energy)) + "/" + std::to_string(e.max);
    }
    Value log() { return platform::Json::parse(gateway.get("/__log")); }
    // Records are compared as text before and after a reply, which catches a change to any key and
    // not just those a test names.
    static std::string json(const Value& v) { return platform::Json::stringify(v); }

    // Replies carry the test's server time, so VIP periods and refills read the same every run.
    testing_buy::StatusBarRecorder bar;
    testing_buy::PromptRecorder prompts;
};

TEST_F(PurchaseGatewayTest, BuyEnergyDialogFigures) {
    // energy_config: price 10, 3 refills a day, 5 more per refill bought; 2 bought today.
    GlobalData::s_userData(Value::newObject({{"vip_lv", 0}, {"records", Value::newObject({{"energy_times", 2}})}}));
    GlobalFunction::popEnergy();
    EXPECT_EQ(prompts.last().title, "t20095");
    // Two refills bought today raise the price to 10 + 2 * 5 = 20, and 1 of the 3 a day is left.
    EXPECT_EQ(prompts.last().plain(), "t90002 20 3 1");
    Value record = GlobalData::s_userData();
    // The daily limit becomes 3 + 4 = 7, of which 5 are left. The price stays at 20 because it
    // depends on what was bought, not on the level.
    record.set("vip_lv", 2);   // 4 more refills a day
    GlobalFunction::popEnergy();
    EXPECT_EQ(prompts.last().plain(), "t90002 20 7 5");
    // The temporary is a second handle to the same table, since the index gives only a const
    // reference. Removing the key through it changes the live record. The price then falls back to
    // 10 and all 7 refills are left.
    Value(record["records"]).remove("energy_times");   // a new player's record: none bought today
    GlobalFunction::popEnergy();
    EXPECT_EQ(prompts.last().plain(), "t90002 10 7 7");
    prompts.last().press("ok");
    ASSERT_TRUE(waitFor("event_re"));
    EXPECT_EQ(log()[0]["envelope"]["method"].toString(), "user.full_energy");
}

TEST_F(PurchaseGatewayTest, FragmentEnergyChecksBeforeTheDialog) {
    // capacity_config: 10 points every 5 minutes, 3 refills a day, price 20 + 10 per refill bought.
    struct Case {
        const char* name;
        Value boughtToday;
        double startBeforeNow;   // of the fragment energy's refill
        double coin;
        bool buttons;   // false: an error message
        const char* text;
    };
    // One refill bought makes the price 20 + 10 = 30 with 3 - 1 = 2 left, and three reach the
    // limit. A refill begun a day ago has had 288 steps of five minutes, enough to fill the bar.
    // With 29 coins the price is missed by one, and that case shows a dialog with buttons, not an
    // error message.
    for (const Case& c : {Case{"price 30, 2 left", 1, 60, 500, true, "t90088 pieces 30 3 2"},
                          Case{"no count yet: none bought today", Value(), 60, 500, true, "t90088 pieces 20 3 3"},
                          Case{"daily limit", 3, 60, 500, false, "t10075"},
                          Case{"bar full", 1, 86400, 500, false, "t10135"},
                          Case{"coins short", 1, 60, 29, true, "t90051 30"}}) {
        // All cases edit the same live record, so each one sets the count, the start and the
        // coins, and nothing carries over from the case before.
        Value record = GlobalData::s_userData();
        Value records = record["records"];
        if (c.boughtToday.isUndefined()) records.remove("fragment_energy_times");
        else records.set("fragment_energy_times", c.boughtToday);
        Value attrs = record["attrs"];
        attrs.set("fragment_energy", Value::date((kNow - c.startBeforeNow) * 1000));
        record.set("coin", c.coin);
        GlobalFunction::sevice_pvp_buy("Buy");
        EXPECT_EQ(prompts.last().buttons(), c.buttons) << c.name;
        EXPECT_EQ(prompts.last().plain(), c.text) << c.name;
    }
    // The prompts are not cleared between the cases, so the first entry is still the dialog of the
    // first case.
    EXPECT_EQ(prompts.shown[0].title, "Buy");
    EXPECT_TRUE(log().length() == 0) << "nothing is sent before the dialog's ok";
}

TEST_F(PurchaseGatewayTest, FragmentEnergyPaysThePriceShown) {
    int bought = 0;
    GlobalFunction::sevice_pvp_buy("Buy", [&] { ++bought; });
    const auto dialog = prompts.last();
    Value record = GlobalData::s_userData();
    // The reply must be paid from the coins held when it arrives: 400 - 30 = 370. Subtracting from
    // the 500 held when the dialog opened would give those 100 coins back.
    record.set("coin", 400);   // spent elsewhere while the dialog was open
    dialog.press("ok");
    ASSERT_TRUE(waitFor("event_re"));
    EXPECT_EQ(bought, 1);
    EXPECT_EQ(user()["coin"].toNumber(), 370) << "the 30 shown, not the reply's total";
    EXPECT_EQ(user()["records"]["fragment_energy_times"].toNumber(), 2);
    EXPECT_EQ(user()["attrs"]["fragment_energy_extra"].toNumber(), 0);
    EXPECT_EQ(user()["attrs"]["fragment_energy"].dateMs(), 1765990200000.0);
    // The meter is updated before the coins, and this comparison fixes that order.
    EXPECT_EQ(bar.calls(), (std::vector<std::string>{"fragment 1765990200000", "coin 0"}));
    // The purchase says what it gave: the hunt energy now.
    const auto e = GlobalFunction::getFragmentPower();
    EXPECT_EQ(prompts.last().plain().substr(0, 12), "hunt energy ");
    // Twelve is the length of "hunt energy ". Finding the figures at position 0 of the rest means
    // that they follow at once, while further text after them is allowed.
    EXPECT_EQ(prompts.last().plain().substr(12, std::string::npos).find(std::to_string(static_cast<int>(e.energy)) + "/" +
                                                                         std::to_string(e.max)),
              0u);
}

TEST_F(PurchaseGatewayTest, FragmentEnergyRefusedLeavesTheRecordUntouched) {
    // The refused reply carries a count of 9 on purpose: if the data were read despite the error
    // code, the record would change.
    gateway.scenario("user.full_fragment_energy", R"({"return_code": 3, "data": {"fragment_energy_times": 9}})");
    int bought = 0;
    GlobalFunction::sevice_pvp_buy("Buy", [&] { ++bought; });
    // The snapshot is taken after the dialog opened and before the press, so only the handling of
    // the reply can make a difference.
    const std::string before = json(user());
    prompts.last().press("ok");
    ASSERT_TRUE(waitFor("error_broadcast"));
    EXPECT_EQ(json(user()), before);
    EXPECT_EQ(bought, 0);
    EXPECT_TRUE(bar.calls().empty());
}

TEST_F(PurchaseGatewayTest, ThePointsEarnedAreAnnouncedWithAWayToTheShop) {
    GlobalData::s_mConfig_client = Value::newObject({{"is_vip", 1}});
    GlobalFunction::service_energy();   // 20 coins: 30 points of 1000, no level yet
    ASSERT_TRUE(waitFor("event_re"));
    // The purchase and the points share one dialog, so a second one for the announcement would
    // fail here.
    ASSERT_EQ(prompts.shown.size(), 1u);
    EXPECT_EQ(prompts.last().plain(), "energy " + energyNow() + "\npoints 20")
        << "what was bought, then the points earned, with a way to the shop";
    // Message 20224 has no text in this fixture's table, so the label is compared with whatever
    // the lookup returns for it.
    EXPECT_EQ(prompts.last().group->noUI.value_or(""), GlobalLanguageStr::getLanguageStr(Value(20224)));
}

TEST_F(PurchaseGatewayTest, EnergyRefillTakesTheCountersAndPaysTheCoinDifference) {
    // This call sends the request directly, without the dialog that popEnergy shows first.
    GlobalFunction::service_energy();
    ASSERT_TRUE(waitFor("event_re"));
    // The reply's total of 480 is taken over, and the 20 coins between it and the 500 held are
    // what counts as spent. The points therefore go from 10 to 30.
    EXPECT_EQ(user()["coin"].toNumber(), 480);
    EXPECT_EQ(user()["vip_exp"].toNumber(), 30) << "20 coins spent earn 20 points";
    EXPECT_EQ(user()["records"]["energy_times"].toNumber(), 3);
    EXPECT_EQ(user()["attrs"]["energy_extra"].toNumber(), 0);
    ASSERT_TRUE(user()["energy"].isDate());
    // The date is the one from the reply, 800 s after kNow in milliseconds.
    EXPECT_EQ(user()["energy"].dateMs(), 1765990800000.0);
    EXPECT_EQ(bar.calls(), (std::vector<std::string>{"en 1765990800000", "coin 0"}));
    const Value entries = log();
    ASSERT_EQ(entries.length(), 1u);
    EXPECT_EQ(entries[0]["envelope"]["method"].toString(), "user.full_energy");
}

TEST_F(PurchaseGatewayTest, EnergyReplyWithoutADateKeepsTheRecordsStart) {
    // The reply leaves out both the date and the extra energy and repeats the present coin total,
    // so the counter is its only news.
    gateway.scenario("user.full_energy", R"({"data": {"coin": 500, "energy_times": 3}})");
    // The handle is kept so that identical can show that the record still has the very same date
    // object, not an equal new one.
    const Value start = user()["energy"];
    GlobalFunction::service_energy();
    ASSERT_TRUE(waitFor("event_re"));
    EXPECT_TRUE(user()["energy"].identical(start));
    EXPECT_EQ(user()["attrs"]["energy_extra"].toNumber(), 5) << "an absent extra is not written";
    EXPECT_EQ(user()["coin"].toNumber(), 500) << "nothing spent, nothing paid";
    // The meter is shown again from the start the record keeps.
    ASSERT_TRUE(start.isDate());
    // There is no coin entry, because without a payment the coin display is not touched.
    EXPECT_EQ(bar.calls(), (std::vector<std::string>{"en " + platform::NumberToString(start.dateMs())}));
}

// The coin total of an energy reply: only a number counts; one above the record's (a stale
// record) is taken as it is and earns nothing.
struct EnergyCoinCase {
    const char* name;
    // This is raw JSON pasted into the reply, so a case can send a text, an object or a list where
    // a number is expected.
    const char* coin;     // the reply's "coin" as JSON ("" leaves it out)
    double coinAfter;
    double vipExpAfter;
    bool announced;
};

class EnergyCoinGatewayTest : public PurchaseGatewayTest, public ::testing::WithParamInterface<EnergyCoinCase> {};

TEST_P(EnergyCoinGatewayTest, PaysOnlyARealPayment) {
    const EnergyCoinCase& c = GetParam();
    GlobalData::s_mConfig_client = Value::newObject({{"is_vip", 1}});
    // The two braces opened here are closed when the scenario is set, after the optional coin has
    // been added.
    std::string reply = R"({"data": {"energy_times": 3)";
    if (*c.coin) reply += std::string(R"(, "coin": )") + c.coin;
    gateway.scenario("user.full_energy", reply + "}}");
    GlobalFunction::service_energy();
    ASSERT_TRUE(waitFor("event_re"));
    // The type is checked first because toNumber could turn a stored text such as "480" into a
    // number and hide that the wrong value was written.
    ASSERT_TRUE(user()["coin"].isNumber());
    EXPECT_EQ(user()["coin"].toNumber(), c.coinAfter);
    EXPECT_EQ(user()["vip_exp"].toNumber(), c.vipExpAfter);
    EXPECT_EQ(user()["vip_lv"].toNumber(), 1);
    // The purchase is told whatever it paid; the points only when coins were spent.
    ASSERT_EQ(prompts.shown.size(), 1u);
    // The energy part is expected in every case, even when the coin value was unusable, and the
    // second line appears only for the case that really paid.
    EXPECT_EQ(prompts.last().plain(), "energy " + energyNow() + (c.announced ? "\npoints 20" : ""));
    EXPECT_EQ(user()["records"]["energy_times"].toNumber(), 3);
}

// Only "Paid" lowers the total, by 500 - 480 = 20, and so earns points: 10 + 20 = 30. A total of
// 520 is stored but leaves the points at 10. Being a number is not enough: 1e20 and -5 are ignored
// like the text, and the record stays at 500.
INSTANTIATE_TEST_SUITE_P(
    Replies, EnergyCoinGatewayTest,
    ::testing::Values(EnergyCoinCase{"Paid", "480", 480, 30, true},
                      EnergyCoinCase{"StaleRecord", "520", 520, 10, false},
                      EnergyCoinCase{"NothingSpent", "500", 500, 10, false},
                      EnergyCoinCase{"Missing", "", 500, 10, false},
                      EnergyCoinCase{"Null", "null", 500, 10, false},
                      EnergyCoinCase{"Text", R"("480")", 500, 10, false},
                      EnergyCoinCase{"Object", "{}", 500, 10, false},
                      EnergyCoinCase{"List", "[]", 500, 10, false},
                      EnergyCoinCase{"Huge", "1e20", 500, 10, false},
                      EnergyCoinCase{"Negative", "-5", 500, 10, false}),
    [](const auto& info) { return std::string(info.param.name); });

// Two suites share this type. The refused purchases use only the name, the call and the method,
// which is why the expected text has a default and their other fields hold placeholders.
struct PlacesCase {
    std::string name;
    std::function<void()> buy;
    const char* method;
    const char* key;
    double sizeAfter;
    double coinAfter;
    const char* told = "";
};

class PlacesGatewayTest : public PurchaseGatewayTest, public ::testing::WithParamInterface<PlacesCase> {};

TEST_P(PlacesGatewayTest, GrowByTheConfiguredStepAndPayTheConfiguredPrice) {
    const PlacesCase& c = GetParam();
    // The reply's own figures are not read.
    gateway.scenario(c.method, R"({"data": {"avatar_len": 999, "friend_len": 999, "coin": 1}})");
    c.buy();
    ASSERT_TRUE(waitFor("event_re"));
    // The new size is the record's own plus the step of 5, so 50 becomes 55 and 20 becomes 25. The
    // 999 in the reply would show up here if it were read.
    EXPECT_EQ(user()["attrs"][c.key].toNumber(), c.sizeAfter);
    // The price comes from the configuration: 500 - 50 = 450 for heroes and 500 - 30 = 470 for
    // friends, not the reply's 1.
    EXPECT_EQ(user()["coin"].toNumber(), c.coinAfter);
    const Value entries = log();
    ASSERT_EQ(entries.length(), 1u);
    EXPECT_EQ(entries[0]["envelope"]["method"].toString(), c.method);
    // The 5 is the step configured for both lists, so the request must carry 50 or 20. A request
    // built after growing the record would carry 55 or 25.
    EXPECT_EQ(entries[0]["envelope"]["params"][c.key].toNumber(), c.sizeAfter - 5) << "the size before";
    // The purchase says what it gave: the new size.
    ASSERT_EQ(prompts.shown.size(), 1u);
    // Only the beginning is compared, so the message may go on after the new size.
    EXPECT_EQ(prompts.last().plain().substr(0, std::string(c.told).size()), c.told);
}

// The last argument names each test after its case. GoogleTest accepts only letters, digits and
// underscores there and needs the names to be unique.
INSTANTIATE_TEST_SUITE_P(
    Cases, PlacesGatewayTest,
    ::testing::Values(PlacesCase{"Heroes", GlobalFunction::service_avatarNum, "user.expand_avatar_len", "avatar_len", 55,
                                 450, "hero places 55"},
                      PlacesCase{"Friends", GlobalFunction::service_friend, "user.expand_friend_len", "friend_len", 25,
                                 470, "friend places 25"}),
    [](const auto& info) { return info.param.name; });

// A fixture class of its own lets the same case type be used with other values, without running
// the growth test on them.
class RefusedGatewayTest : public PurchaseGatewayTest, public ::testing::WithParamInterface<PlacesCase> {};

TEST_P(RefusedGatewayTest, AnErrorCodeLeavesTheRecordUntouched) {
    const PlacesCase& c = GetParam();
    // The body holds a coin total and a counter that a successful reply could use, so ignoring the
    // error code would alter the record.
    gateway.scenario(c.method, R"({"return_code": 3, "data": {"msg": "refused", "coin": 1, "energy_times": 9}})");
    // The snapshot comes before the purchase, so it also catches coins or places changed at
    // sending time and not given back.
    const std::string before = json(user());
    c.buy();
    ASSERT_TRUE(waitFor("error_broadcast"));
    EXPECT_EQ(json(user()), before);
    // The status bar must stay still too, since a redraw would mean that part of the success path
    // had run.
    EXPECT_TRUE(bar.calls().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RefusedGatewayTest,
    ::testing::Values(PlacesCase{"Energy", GlobalFunction::service_energy, "user.full_energy", "", 0, 0},
                      PlacesCase{"Heroes", GlobalFunction::service_avatarNum, "user.expand_avatar_len", "", 0, 0},
                      PlacesCase{"Friends", GlobalFunction::service_friend, "user.expand_friend_len", "", 0, 0}),
    [](const auto& info) { return info.param.name; });

TEST_F(PurchaseGatewayTest, AReplyToARequestOfTheLastLoginChangesNothing) {
    // The delay of 300 ms leaves time for logging out and signing in again while the reply is
    // still on its way. Its coins, counter and date would all be visible if they reached the new
    // record.
    gateway.scenario("user.full_energy",
                     R"({"$mode": "delay", "$delay_ms": 300, "data": {"coin": 1, "energy_times": 9, "energy": {"$date": 1765990800000}}})");
    GlobalFunction::service_energy();
    GlobalFunction::quitGame();
    // The next player signs in before the old reply arrives.
    SendAndSelect::s_uid = "20002";
    GlobalData::s_mUserData = Value::newObject({{"uid", 20002}, {"coin", 100}, {"vip_lv", 0}});
    // The snapshot is taken of the second player's record, after the switch, as this is the one
    // that the old reply could spoil.
    const std::string before = json(user());
    // No event may fire here, so waitFor cannot be used. The console line naming the method shows
    // that the reply did arrive; without this wait the checks below would pass simply because
    // nothing had come back yet.
    ASSERT_TRUE(zavtest::pumpUntil([&] {
        for (const std::string& line : consoleLines()) {
            if (line.find("Return >>> ") != std::string::npos && line.find("user.full_energy") != std::string::npos) return true;
        }
        return false;
    }));
    EXPECT_EQ(json(user()), before);
    // Neither success nor failure is announced, so listeners set up in the new login do not react
    // to the old request.
    EXPECT_EQ(countEvents("event_re"), 0);
    EXPECT_EQ(countEvents("error_broadcast"), 0);
    EXPECT_TRUE(bar.calls().empty());
}

}  // namespace
