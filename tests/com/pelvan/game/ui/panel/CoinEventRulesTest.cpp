// The rules of the coin events without any display: the timed recharge's tier records, progress
// and tier sums; the fund's phase at its boundaries, its day test whatever the device's zone and
// its daily return; the gamble's window, stake, won amount and digit text.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/ui/panel/CoinEventRules.h"
#include "com/pelvan/game/ui/screen/ActivityWindows.h"
#include "com/pelvan/game/ui/screen/PanelCenterTaskAward.h"
#include "com/pelvan/net/SendAndSelect.h"
#include "com/pelvan/utils/GameCalendar.h"
#include "engine/support/DeviceZone.h"
#include "platform/Json.h"
#include "platform/Value.h"

namespace {

namespace coin = com::pelvan::game::ui::panel::coinevents;
using com::pelvan::game::global::GlobalData;
using com::pelvan::net::SendAndSelect;
using platform::Value;

// The configurations below write dates as {"$date": milliseconds}, so they are parsed with
// datesAsObjects set.
Value dated(const std::string& text) {
    platform::JsonOptions options;
    options.datesAsObjects = true;
    return platform::Json::parse(text, options);
}
std::string json(const Value& v) { return platform::Json::stringify(v); }

// Instants and spans here are in milliseconds, while the system timer and gambleState count
// seconds; hence the divisions by 1000 further down. kBegin to kEnd is 28 days.
constexpr double kDay = 86'400'000;
constexpr double kBegin = 1771545600000;   // 2026-02-20 00:00 UTC
constexpr double kEnd = 1773964800000;     // 2026-03-20 00:00 UTC

const Value kThreeTiers = dated(R"({"begin_time": {"$date": 1771545600000}, "end_time": {"$date": 1773964800000},
    "content": [{"need": 10, "gift": {"gold": 1000}}, {"need": 20, "gift": {"coin": 50}},
                {"need": 30, "gift": {"avatar": "A_2001_3"}}]})");

// Shortens each record to its type, with a star once it is claimed, so one comparison checks both
// order and claims: "gold*" is a claimed gold tier.
std::vector<std::string> types(const Value& records) {
    std::vector<std::string> out;
    for (std::size_t i = 0; i < records.length(); ++i)
        out.push_back(records[i]["type"].toString() + (records[i]["geted"].asBool() ? "*" : ""));
    return out;
}

TEST(TimePayTiers, TheUnclaimedComeFirstForTheCardsAndTheListKeepsTheConfigurationsOrder) {
    // The 1 is a count of claimed tiers taken from the front, not an index. Gold is therefore
    // claimed and moves behind coin and avatar in data, while dataInfo leaves it first.
    const coin::TimePayTiers tiers = coin::timePayTiers(kThreeTiers, 1);
    EXPECT_EQ(types(tiers.data), (std::vector<std::string>{"coin", "avatar", "gold*"}));
    EXPECT_EQ(types(tiers.dataInfo), (std::vector<std::string>{"gold*", "coin", "avatar"}));
    EXPECT_FALSE(tiers.allClaimed);
    // The next tier (the one a claim names) is tier 1 with its reward.
    EXPECT_EQ(tiers.data[std::size_t{0}]["item"].toNumber(), 50);
    EXPECT_EQ(tiers.data[std::size_t{0}]["need"].toNumber(), 20);
    EXPECT_EQ(json(tiers.data[std::size_t{0}]["data"]), json(kThreeTiers)) << "each record carries the configuration";
}

// The claimed count may lie outside the tiers: 9 of 1 claims that one, and -1 claims none. With
// empty or absent content there are no records and allClaimed is still true, so a caller has to
// look at the length before reading the first record.
TEST(TimePayTiers, ClaimedCountsAndGiftShapes) {
    struct Case {
        const char* name;
        const char* config;
        int claimed;
        std::vector<std::string> data;
        bool all;
    };
    const std::vector<Case> cases = {
        {"all claimed", R"({"content": [{"need": 1, "gift": {"gold": 1}}, {"need": 1, "gift": {"coin": 1}}]})", 2,
         {"gold*", "coin*"}, true},
        {"a count above the tiers", R"({"content": [{"need": 1, "gift": {"gold": 1}}]})", 9, {"gold*"}, true},
        {"no tiers", R"({"content": []})", 0, {}, true},
        {"no content", R"({})", 0, {}, true},
        {"two keys: the last is the reward", R"({"content": [{"need": 1, "gift": {"gold": 1, "medal": 5}}]})", 0,
         {"medal"}, false},
        {"a negative count claims nothing", R"({"content": [{"need": 1, "gift": {"gold": 1}}]})", -1, {"gold"}, false},
    };
    for (const auto& c : cases) {
        const coin::TimePayTiers tiers = coin::timePayTiers(dated(c.config), c.claimed);
        EXPECT_EQ(types(tiers.data), c.data) << c.name;
        EXPECT_EQ(tiers.allClaimed, c.all) << c.name;
        EXPECT_EQ(tiers.dataInfo.length(), tiers.data.length()) << c.name;
    }
}

// The progress check reads the player and the clock from globals, so both are put back after each
// test and cannot leak into the next one.
struct TimePayProgress : testing::Test {
    void TearDown() override {
        GlobalData::s_userData(Value::newObject());
        SendAndSelect::s_systemTimer_nowSecond = 0;
    }
    // checkTask is handed just the tier and its configuration; money, time_key and the current
    // time reach it through the globals, which must be set first. An undefined key is left out of
    // the record altogether, which makes the "no key" case. One tier counts as claimed, so the
    // tier tested is the one that needs 20.
    Value progress(double money, const Value& key, double nowMs) {
        Value timePay = Value::newObject({{"money", money}});
        if (!key.isUndefined()) timePay.set("time_key", key);
        GlobalData::s_userData(Value::newObject({{"attrs", Value::newObject({{"time_pay", timePay}})}}));
        SendAndSelect::s_systemTimer_nowSecond = nowMs / 1000;
        const Value next = coin::timePayTiers(kThreeTiers, 1).data[std::size_t{0}];
        return com::pelvan::game::ui::screen::PanelCenterTaskAward::checkTask("time_pay", next, next["data"]);
    }
};

// The verdict and the amount are separate results. Amounts are in tenths: 25 paid against 20 gives
// 200 - 250 = -50. That -50 also appears when the key or the window is wrong, so a negative amount
// does not prove the tier reached. The window includes its first instant and excludes its last.
TEST_F(TimePayProgress, TheTimeKeyTheWindowAndTheTotalDecideAndTheAmountLeftIsTruncated) {
    struct Case {
        const char* name;
        double money;
        Value key;
        double now;
        bool ok;
        int left;
    };
    const Value begin = Value::date(kBegin);
    const std::vector<Case> cases = {
        {"reached", 25, begin, kBegin + kDay, true, -50},
        {"exactly reached", 20, begin, kBegin, true, 0},
        {"short", 12.34, begin, kBegin + kDay, false, 77},   // 200 - 123 (the tenths rounded)
        {"the key of another window", 25, Value::date(kBegin - kDay), kBegin + kDay, false, -50},
        {"no key", 25, Value::undefined(), kBegin + kDay, false, -50},
        {"before the window", 25, begin, kBegin - 1000, false, -50},
        {"at its end", 25, begin, kEnd, false, -50},
    };
    for (const auto& c : cases) {
        const Value p = progress(c.money, c.key, c.now);
        EXPECT_EQ(p["ok"].toBoolean(), c.ok) << c.name;
        EXPECT_EQ(coin::amountLeft(p), c.left) << c.name;
    }
    // A text that is no number and missing fields both give 0 instead of an invalid integer.
    EXPECT_EQ(coin::amountLeft(Value::newObject({{"curr", "x"}, {"need", 10}})), 0) << "not a number";
    EXPECT_EQ(coin::amountLeft(Value::newObject()), 0);
}

TEST(TimePayTierList, RowsCarryTheRunningSumsAndTheRecordsAndLeaveTheConfigurationAlone) {
    const Value config = dated(R"({"content": [{"need": 10, "gift": {"gold": 1}}, {"need": "15", "gift": {"coin": 1}},
                                               {"need": "lots", "gift": {"medal": 1}}, {"need": 30, "gift": {"coin": 2}}]})");
    // A snapshot as text, compared after the loop, shows any write into the shared configuration.
    const std::string before = json(config);
    const Value records = coin::timePayTiers(config, 2).dataInfo;
    // The second round repeats the call on the same configuration; a sum left behind by the first
    // would show up as larger numbers. The sums run 10, 10 + 15 = 25, 25 + 0 = 25, 25 + 30 = 55,
    // claimed tiers included.
    for (int round = 0; round < 2; ++round) {
        const Value rows = coin::tierRows(config, records);
        ASSERT_EQ(rows.length(), 4u);
        std::vector<int> sums;
        for (std::size_t i = 0; i < rows.length(); ++i) sums.push_back(rows[i]["info"].asInt());
        EXPECT_EQ(sums, (std::vector<int>{10, 25, 25, 55})) << "\"15\" counts 15, a non-number 0";
        EXPECT_TRUE(rows[std::size_t{1}]["data"]["geted"].asBool());
        EXPECT_FALSE(rows[std::size_t{2}]["data"]["geted"].asBool());
        EXPECT_EQ(json(rows[std::size_t{3}]["gift"]), R"({"coin":2})");
        EXPECT_TRUE(rows[std::size_t{0}]["task"].isUndefined());
    }
    EXPECT_EQ(json(config), before) << "the configuration is never written";
    // Fewer records than tiers: the rows without a record have no data; no tiers, no rows.
    const Value shortRows = coin::tierRows(config, Value::newArray());
    // The row itself still exists; just its data is undefined.
    EXPECT_TRUE(shortRows[std::size_t{0}]["data"].isUndefined());
    EXPECT_EQ(coin::tierRows(dated(R"({"content": []})"), records).length(), 0u);
    EXPECT_EQ(coin::tierRows(Value::null(), records).length(), 0u);
}

// ---- The fund ----

const Value kFund = dated(R"({"time": {"1": [2, 7, 5], "2": [0, 1, 1]}, "return": [30, 0.05, 40]})");
// The fund's times count from this instant. Schedule "1" is [2, 7, 5]: two days of waiting put the
// start at 1 March, seven open days put the end at 8 March, and five return days less one minute
// put the close at 12 March 23:59 UTC.
constexpr double kAdded = 1772150400000;   // 2026-02-27 00:00 UTC

Value fundAttrs(const Value& fund) {
    return Value::newObject({{"fund_add_time", Value::date(kAdded)}, {"fund", fund}});
}

// Status -1 is closed, 0 open without enough money, 1 open as a member and 2 the return phase.
// Each phase owns its first instant and not its last. Status 2 comes even with no money, so
// whoever needs a member in that phase must test the money as well. The three instants are filled
// in for closed phases too.
TEST(FundStatus, ThePhasesAtTheirBoundaries) {
    const double start = kAdded + 2 * kDay, end = start + 7 * kDay, over = end + 5 * kDay - 60'000;
    struct Case {
        const char* name;
        double money;
        double now;
        int status;
    };
    const std::vector<Case> cases = {
        {"before the start", 50, start - 1, -1},
        {"at the start, a member", 50, start, 1},
        {"at the start, below the minimum", 29.9, start, 0},
        {"exactly the minimum", 30, start, 1},
        {"at the end: the return phase", 0, end, 2},
        {"a minute before the last day ends", 50, over - 1, 2},
        {"at over", 50, over, -1},
        {"long after", 50, over + 30 * kDay, -1},
    };
    for (const auto& c : cases) {
        const coin::FundStatus s = coin::fundStatus(kFund, fundAttrs(Value::newObject({{"money", c.money}})), c.now);
        EXPECT_EQ(s.status, c.status) << c.name;
        EXPECT_DOUBLE_EQ(s.start, start) << c.name;
        EXPECT_DOUBLE_EQ(s.end, end) << c.name;
        EXPECT_DOUBLE_EQ(s.over, over) << c.name;
    }
    // A money that is no number is no member.
    EXPECT_EQ(coin::fundStatus(kFund, fundAttrs(Value::newObject({{"money", "x"}})), start).status, 0);
}

// An absent key and a null one both select schedule "1". The number 2 finds the text key "2",
// whose wait of 0 days makes the start equal kAdded. An unknown key leaves the start as NaN, which
// equals nothing, itself included, so it has to be tested with isnan.
TEST(FundStatus, TheScheduleKeyIsOneByDefaultAndAMissingScheduleIsClosed) {
    const double start1 = kAdded + 2 * kDay;
    EXPECT_DOUBLE_EQ(coin::fundStatus(kFund, fundAttrs(Value::newObject()), start1).start, start1);
    EXPECT_DOUBLE_EQ(coin::fundStatus(kFund, fundAttrs(Value::newObject({{"key", Value::null()}})), start1).start, start1);
    EXPECT_DOUBLE_EQ(coin::fundStatus(kFund, fundAttrs(Value::newObject({{"key", 2}})), kAdded).start, kAdded);
    const coin::FundStatus missing = coin::fundStatus(kFund, fundAttrs(Value::newObject({{"key", "9"}})), start1);
    EXPECT_EQ(missing.status, -1);
    EXPECT_TRUE(std::isnan(missing.start));
    EXPECT_EQ(coin::fundStatus(kFund, Value::newObject(), start1).status, -1) << "no fund_add_time";
}

struct FundDay : testing::TestWithParam<const char*> {};

// The days compared are UTC days, so one second across midnight allows a new claim, while almost
// 24 hours inside one day do not. The last check goes back 86,000 seconds from 23:59:59, to
// 00:06:39 of the same day.
TEST_P(FundDay, TheClaimDayIsTheCalendarDayOfTheUnshiftedInstantsWhateverTheDevicesZone) {
    zavtest::DeviceZone zone(GetParam());
    com::pelvan::utils::GameCalendar::resetForTests();
    constexpr double kLate = 1772323199000;    // 2026-02-28 23:59:59 UTC
    constexpr double kMidnight = 1772323200000;  // 2026-03-01 00:00:00 UTC
    const auto isCan = [](const Value& fund, double now) {
        return coin::fundStatus(kFund, fundAttrs(fund), now).isCan;
    };
    EXPECT_TRUE(isCan(Value::newObject(), kMidnight)) << "no claim yet";
    EXPECT_TRUE(isCan(Value::newObject({{"last_time", Value::date(kLate)}}), kMidnight)) << "the next day";
    EXPECT_FALSE(isCan(Value::newObject({{"last_time", Value::date(kMidnight)}}), kMidnight + kDay - 1000)) << "same day";
    EXPECT_FALSE(isCan(Value::newObject({{"last_time", Value::date(kLate - 86'000'000)}}), kLate)) << "same day";
    com::pelvan::utils::GameCalendar::resetForTests();
}

// One zone lies ahead of UTC and one behind, because local days go wrong in both directions. In
// Taipei kLate and kMidnight are 07:59:59 and 08:00:00 of one day, which would refuse a due claim.
// In New York kMidnight is still 28 February, 19:00, and a claim late on 1 March UTC would wrongly
// count as a new day.
INSTANTIATE_TEST_SUITE_P(Zones, FundDay, testing::Values("UTC", "Asia/Taipei", "America/New_York"));

// The return is money times rate in tenths, floored, then held to the cap: 100 at 0.05 gives 50,
// cut to 40 by the first cap, and 33 gives 16.5, so 16.
TEST(FundReturn, TheDailyReturnIsCapped) {
    const auto daily = [](double money, double rate, double cap) {
        const Value cfg = Value::newObject({{"return", Value::newArray({Value(30), Value(rate), Value(cap)})}});
        return coin::fundDailyReturn(cfg, Value::newObject({{"money", money}}));
    };
    EXPECT_EQ(daily(100, 0.05, 40), 40);
    EXPECT_EQ(daily(100, 0.05, 60), 50);
    EXPECT_EQ(daily(33, 0.05, 60), 16) << "floored";
    EXPECT_EQ(daily(0, 0.05, 60), 0);
}

TEST(FundListing, TheHubListsTheFundWhileItIsOpenAndInItsReturnPhaseOnlyForAMember) {
    using com::pelvan::game::ui::screen::ActivityWindows;
    // The table is a global shared with other tests, so it is saved here and put back at the end.
    // The checks between are EXPECTs, which do not leave the test early.
    const Value savedTable = GlobalData::s_mConfig_ploy_system_simple;
    GlobalData::s_mConfig_ploy_system_simple = Value::newObject({{"fund", kFund}});
    const double start = kAdded + 2 * kDay, end = start + 7 * kDay, over = end + 5 * kDay - 60'000;
    struct Case {
        const char* name;
        double money;
        double now;
        bool listed;
    };
    // While joining, money does not matter, so 0 is listed. In the return phase the minimum of 30
    // decides: 30 is listed and 29 is not.
    for (const Case c : {Case{"before", 50, start - 1, false}, Case{"joining, no member yet", 0, start, true},
                         Case{"returning, a member", 30, end, true}, Case{"returning, below the minimum", 29, end, false},
                         Case{"over", 50, over, false}}) {
        GlobalData::s_userData(Value::newObject({{"attrs", fundAttrs(Value::newObject({{"money", c.money}}))}}));
        EXPECT_EQ(ActivityWindows::listed("fund", c.now), c.listed) << c.name;
    }
    GlobalData::s_userData(Value::newObject());
    EXPECT_FALSE(ActivityWindows::listed("fund", start)) << "no fund record";
    GlobalData::s_mConfig_ploy_system_simple = savedTable;
}

// ---- The gamble ----

const Value kGamble = dated(R"({"days": 7, "radio": [1, 10], "return_coin": {"1": [50, 1], "2": [100], "3": [200]}})");
// With the 7 days of the configuration, the gamble runs from here to 5 March 10:00 UTC.
constexpr double kJoined = 1772100000000;   // 2026-02-26 10:00 UTC

// can needs both an open window and a rung left; end is the part that tells the two refusals
// apart. It stays positive when all 3 rungs are used or the time is before the account's date, and
// is zero or less from the closing instant on.
TEST(GambleRule, TheWindowAndTheCount) {
    const Value joined = Value::date(kJoined);
    struct Case {
        const char* name;
        int made;
        double nowMs;
        bool can;
        bool ended;
    };
    const std::vector<Case> cases = {
        {"open", 0, kJoined + kDay, true, false},
        {"the last rung", 2, kJoined + kDay, true, false},
        {"every rung gambled", 3, kJoined + kDay, false, false},
        {"before the account", 0, kJoined - 1000, false, false},
        {"at the end", 0, kJoined + 7 * kDay, false, true},
        {"after the end", 0, kJoined + 8 * kDay, false, true},
    };
    for (const auto& c : cases) {
        const coin::GambleState s = coin::gambleState(kGamble, joined, Value(c.made), c.nowMs / 1000);
        EXPECT_EQ(s.can, c.can) << c.name;
        EXPECT_EQ(s.end <= 0, c.ended) << c.name;
        EXPECT_EQ(s.max, 3) << c.name;
        EXPECT_EQ(s.curr, c.made) << c.name;
    }
    EXPECT_FALSE(coin::gambleState(kGamble, Value::undefined(), Value(0), kJoined / 1000).can) << "no account date";
}

// The argument is the number of gambles already made, while the configuration's keys start at "1",
// so 0 reads entry "1" and takes the first element of its list, 50. A missing table or an entry of
// the wrong shape gives 0.
TEST(GambleRule, TheStakeOfEachRung) {
    EXPECT_EQ(coin::gambleStake(kGamble, 0), 50);
    EXPECT_EQ(coin::gambleStake(kGamble, 1), 100);
    EXPECT_EQ(coin::gambleStake(kGamble, 2), 200);
    EXPECT_EQ(coin::gambleStake(kGamble, 7), 200) << "past the last rung, the last one";
    EXPECT_EQ(coin::gambleStake(dated(R"({"return_coin": {"1": 50}})"), 0), 0) << "an entry that is no list";
    EXPECT_EQ(coin::gambleStake(Value::newObject(), 0), 0);
}

// The stake is added back to the change between the last two amounts: 100 + 1050 - 1000 = 150, and
// a balance that fell by the whole stake gives 100 + 900 - 1000 = 0.
TEST(GambleRule, TheWonAmountAndItsDigits) {
    EXPECT_EQ(coin::gambleWon(100, 1050, 1000), 150);
    EXPECT_EQ(coin::gambleWon(100, 900, 1000), 0);
    struct Case {
        int won;
        const char* digits;
    };
    // Small amounts are padded to five digits and larger ones lose their leading digit, so 123456
    // reads "23456". Negative amounts read as zeros, without a sign.
    for (const Case c : {Case{150, "00150"}, Case{0, "00000"}, Case{123456, "23456"}, Case{99999, "99999"},
                         Case{-5, "00000"}, Case{-100000, "00000"}})
        EXPECT_EQ(coin::gambleDigits(c.won), c.digits) << c.won;
    // From 900 000 on the text has six characters; the cards show its first five.
    EXPECT_EQ(coin::gambleDigits(950123).substr(0, 5), "05012");
}

}  // namespace
