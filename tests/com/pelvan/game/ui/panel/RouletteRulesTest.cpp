// The rules of the lucky wheel's and the spending ranking's bars, without any display: the
// milestones of a gift table, the bar's width, the claim counts, the free spin of the day, the
// order of the spin checks and the reveal's positions.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>
#include <vector>

#include "com/pelvan/game/ui/panel/RouletteRules.h"
#include "platform/Json.h"
#include "platform/Value.h"

namespace {

namespace roulette = com::pelvan::game::ui::panel::roulette;
using platform::Value;

// The thresholds become the keys of a gift table, as text and in the order given. Each gets the
// same one-gold prize, since the expectations here rest on the keys alone.
std::vector<roulette::MilestoneBand> bands(std::initializer_list<const char*> thresholds) {
    Value gift = Value::newObject();
    for (const char* t : thresholds) gift.set(t, Value::newObject({{"gold", 1}}));
    return roulette::milestoneBands(gift);
}

TEST(RouletteMilestones, AreSortedNumericallyWithTheirFirstCounts) {
    const auto b = bands({"100", "10", "50"});
    ASSERT_EQ(b.size(), 3u);
    // Each row is {id, min, max}. A band starts one past the threshold before it, so 10 is
    // followed by 11..50, and the first starts at 0. Sorted as text, "100" would come before "50"
    // and the bands would be wrong.
    const int expected[3][3] = {{0, 0, 10}, {1, 11, 50}, {2, 51, 100}};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(b[i].id, expected[i][0]);
        EXPECT_EQ(b[i].min, expected[i][1]);
        EXPECT_EQ(b[i].max, expected[i][2]);
    }
    EXPECT_TRUE(roulette::milestoneBands(Value::newObject()).empty());
    EXPECT_TRUE(roulette::milestoneBands(Value::null()).empty());
    EXPECT_EQ(bands({"10", "many"}).size(), 1u);   // a key that is no number is left out
}

// A width is worked out inside the band the count falls in, after whole cycles of the last
// threshold are taken off.
TEST(RouletteBar, WidthAndCycleFollowTheSpinCount) {
    const auto b = bands({"10", "30", "60", "100"});
    struct Case {
        int count;
        double width;
        int times;
    };
    // The marks stand at 105, 270 and 438. A band's steps are counted from min + 1, so 11 in
    // 11..30 is drawn one step of 165 / 18 short of the mark at 105, and 12 is on it. 150 is 50
    // into the second cycle: 270 + 168 / 28 * (50 - 32) = 378, with times 2. At 100 the bar is
    // back at 0 while times is still 1.
    const Case cases[] = {{0, 0, 0},          {10, 105, 1},  {11, 105 - 165.0 / 18, 2 - 1}, {12, 105, 1},
                          {30, 270, 1},       {100, 0, 1},   {150, 270 + 168.0 / 28 * 18, 2}, {61, 438 - 172.0 / 38, 1}};
    for (const auto& c : cases) {
        const auto p = roulette::wheelProgress(c.count, b);
        EXPECT_NEAR(p.width, c.width, 1e-9) << "count " << c.count;
        EXPECT_EQ(p.times, c.times) << "count " << c.count;
    }
    // A plain number beside the table's formulas, so that a slip copied into both formula and code
    // would still show.
    EXPECT_NEAR(roulette::wheelProgress(11, b).width, 95.83, 0.01);
}

TEST(RouletteBar, ConfigurationsTheTableCannotDrawCrashNothing) {
    // No milestone, a last threshold of 0: no progress.
    EXPECT_EQ(roulette::wheelProgress(7, {}).width, 0);
    EXPECT_EQ(roulette::wheelProgress(7, {}).times, 0);
    const auto zero = bands({"0"});
    EXPECT_EQ(roulette::wheelProgress(7, zero).width, 0);
    EXPECT_EQ(roulette::wheelProgress(7, zero).times, 0);
    // A cycle length of 0 must give no claims, though the count of 7 is past the threshold of 0.
    EXPECT_EQ(roulette::wheelClaims(7, 0, 0, Value::null()), 0);
    // Five milestones: the fifth has no row; past the fourth the bar stands at its end.
    const auto five = bands({"10", "20", "30", "40", "50"});
    EXPECT_EQ(roulette::wheelProgress(45, five).width, 610);
    EXPECT_EQ(roulette::wheelProgress(40, five).width, 610);
    // 35 lies in the band 31..40, whose steps run from 32 to 40: three of eight, or 502.5.
    EXPECT_NEAR(roulette::wheelProgress(35, five).width, 438 + 172.0 / 8 * 3, 1e-9);
    // Thresholds two apart: the band's span of counts is empty; its start until the threshold, then its end.
    const auto tight = bands({"10", "12", "20"});
    EXPECT_EQ(roulette::wheelProgress(11, tight).width, 105);
    EXPECT_EQ(roulette::wheelProgress(12, tight).width, 270);
}

// The arguments are the spin count, the cycle's length, the threshold and the claims taken, keyed
// by threshold. For 130 spins and threshold 30: one full cycle, plus one because the remaining 30
// reaches it, less the one taken, gives 1.
TEST(RouletteClaims, CountCyclesAndTheCurrentOneLessTheClaimsTaken) {
    const Value drawn = platform::Json::parse(R"({"30": 1})");
    EXPECT_EQ(roulette::wheelClaims(130, 100, 30, drawn), 1);
    // The remaining 30 spins fall short of 60, so only the full cycle counts. The table has no key
    // "60", which reads as no claim taken.
    EXPECT_EQ(roulette::wheelClaims(130, 100, 60, drawn), 1);
    EXPECT_EQ(roulette::wheelClaims(130, 100, 100, drawn), 1);
    EXPECT_EQ(roulette::wheelClaims(29, 100, 30, Value::null()), 0);
    EXPECT_EQ(roulette::wheelClaims(30, 100, 30, Value::null()), 1);   // reached exactly
    EXPECT_EQ(roulette::wheelClaims(100, 100, 100, Value::null()), 1);
    EXPECT_EQ(roulette::wheelClaims(230, 100, 30, Value::null()), 3);
    EXPECT_EQ(roulette::wheelClaims(30, 100, 30, platform::Json::parse(R"({"30": 5})")), 0);   // never negative
}

// Unlike the wheel's bar this one has no cycles: past the last threshold the width stays at 610,
// curr is held at that threshold and times stays 1.
TEST(SpendBar, WidthOverTheThreeRowTable) {
    const auto b = bands({"1000", "5000", "20000"});
    struct Case {
        int coins;
        double width;
        int curr, times;
    };
    // With three rows the last mark is 610, not 438. 3000 lies in 1001..5000, so it is 3000 - 1002
    // = 1998 steps of 3998 past the mark at 105.
    const Case cases[] = {{0, 0, 0, 0},
                          {3000, 105 + 165.0 / 3998 * 1998, 3000, 1},
                          {1000, 105, 1000, 1},
                          {5000, 270, 5000, 1},
                          {20000, 610, 20000, 1},
                          {99999, 610, 20000, 1}};
    for (const auto& c : cases) {
        const auto p = roulette::spendProgress(c.coins, b);
        EXPECT_NEAR(p.width, c.width, 1e-9) << c.coins;
        EXPECT_EQ(p.curr, c.curr) << c.coins;
        EXPECT_EQ(p.times, c.times) << c.coins;
    }
    EXPECT_NEAR(roulette::spendProgress(3000, b).width, 187.46, 0.01);
    // Thresholds less than three apart, a fourth milestone, no milestone: nothing divides by zero.
    EXPECT_EQ(roulette::spendProgress(1001, bands({"1000", "1002", "3000"})).width, 105);
    EXPECT_EQ(roulette::spendProgress(1002, bands({"1000", "1002", "3000"})).width, 270);
    EXPECT_EQ(roulette::spendProgress(3500, bands({"1000", "2000", "3000", "4000"})).width, 610);
    EXPECT_EQ(roulette::spendProgress(500, {}).width, 0);
    EXPECT_EQ(roulette::spendProgress(500, bands({"0"})).width, 0);
}

TEST(SpendClaims, AThresholdIsClaimedOnceAndOnlyAsANumber) {
    const Value asNumber = platform::Json::parse("[1000]");
    const Value asString = platform::Json::parse(R"(["1000"])");
    EXPECT_EQ(roulette::spendClaims(6000, 1000, asNumber), 0);   // grey
    EXPECT_EQ(roulette::spendClaims(6000, 1000, asString), 1);   // a string is not recognised
    EXPECT_EQ(roulette::spendClaims(1000, 1000, Value::newArray()), 1);
    EXPECT_EQ(roulette::spendClaims(999, 1000, Value::newArray()), 0);
    const Value table = platform::Json::parse(R"({"1000": {}, "5000": {}})");
    // The award is over only when every threshold of the table is among the claimed numbers, in
    // whatever order. One of the two, or both as strings, leaves it open.
    EXPECT_FALSE(roulette::spendAwardIsOver(Value::newArray(), table));
    EXPECT_FALSE(roulette::spendAwardIsOver(Value::null(), table));
    EXPECT_FALSE(roulette::spendAwardIsOver(asNumber, table));
    EXPECT_TRUE(roulette::spendAwardIsOver(platform::Json::parse("[5000, 1000]"), table));
    EXPECT_FALSE(roulette::spendAwardIsOver(platform::Json::parse(R"(["5000", "1000"])"), table));
}

// TZ belongs to the whole process, so it is put back after each case, or later tests would run in
// the wrong zone. The optional tells an unset variable from an empty one.
struct FreeSpinZones : testing::TestWithParam<const char*> {
    std::optional<std::string> saved;
    void SetUp() override {
        if (const char* tz = std::getenv("TZ")) saved = tz;
        ::setenv("TZ", GetParam(), 1);
        ::tzset();
    }
    void TearDown() override {
        if (saved) ::setenv("TZ", saved->c_str(), 1);
        else ::unsetenv("TZ");
        ::tzset();
    }
};

// Both spins lie five minutes from midnight UTC. By local time, New York would put 00:05 UTC on
// the evening before and grant a second free spin, while Taipei would put 23:55 UTC on the same
// day as now and refuse a due one.
TEST_P(FreeSpinZones, TheDayIsTheGameCalendarsNotTheDevices) {
    const double now = 1772366400000;             // 2026-03-01 12:00 UTC
    const double sameDayEarly = 1772323500000;    // 2026-03-01 00:05 UTC
    const double dayBeforeLate = 1772322900000;   // 2026-02-28 23:55 UTC
    EXPECT_TRUE(roulette::freeSpinToday(Value::null(), now));
    EXPECT_TRUE(roulette::freeSpinToday(Value::undefined(), now));
    EXPECT_TRUE(roulette::freeSpinToday(Value::date(dayBeforeLate), now));
    EXPECT_FALSE(roulette::freeSpinToday(Value::date(sameDayEarly), now));
    EXPECT_FALSE(roulette::freeSpinToday(Value::date(now), now));
}

INSTANTIATE_TEST_SUITE_P(DeviceZones, FreeSpinZones, testing::Values("UTC", "Asia/Taipei", "America/New_York"));

TEST(SpinChecks, RefuseInTheirOrder) {
    using R = roulette::SpinRefusal;
    // This state passes every check, so each case below changes only what it tests. The values are
    // positional and depend on the order of SpinState's fields.
    roulette::SpinState ok{3, 3, 50, 0, 100, 100, 100, true};
    EXPECT_EQ(roulette::spinRefusal(ok), R::None);   // coins equal to the cost pass
    auto with = [&](auto change) {
        roulette::SpinState s = ok;
        change(s);
        return roulette::spinRefusal(s);
    };
    EXPECT_EQ(with([](auto& s) { s.coins = 99; }), R::Coins);
    EXPECT_EQ(with([](auto& s) { s.coins = 0, s.paid = false; }), R::None);
    // All three checks fail here and the hero bag is named first; the next case shows the
    // equipment bag coming before the coins. A count equal to its limit already refuses.
    EXPECT_EQ(with([](auto& s) { s.heroCount = 50, s.equipCount = 100, s.coins = 0; }), R::HeroBag);
    EXPECT_EQ(with([](auto& s) { s.equipCount = 100, s.coins = 0; }), R::EquipBag);
    // A stale count below the limit: the recount decides.
    EXPECT_EQ(with([](auto& s) { s.heroCount = 10, s.heroRecount = 50; }), R::HeroBag);
}

TEST(RevealLayout, TenPrizesInTwoRowsOfFiveOthersOnTheCentreLine) {
    const double S = 640, H = 960;
    struct Case {
        int n, k, startX, endX, endY;
    };
    // Ten prizes start across x 192..448 and spread out as they land, the second row 105 below the
    // first. For any other number the index does not matter: the third of three lands where a
    // single prize does.
    const Case cases[] = {{10, 0, 192, 89, 387}, {10, 2, 320, 320, 331}, {10, 4, 448, 550, 387},
                          {10, 5, 192, 115, 492}, {10, 7, 320, 320, 436}, {1, 0, 320, 320, 384},
                          {3, 2, 320, 320, 384}};
    for (const auto& c : cases) {
        const auto spot = roulette::revealSpot(c.n, c.k, S, H);
        EXPECT_EQ(spot.startX, c.startX) << c.n << "/" << c.k;
        EXPECT_EQ(spot.endX, c.endX) << c.n << "/" << c.k;
        EXPECT_EQ(spot.endY, c.endY) << c.n << "/" << c.k;
        EXPECT_EQ(spot.startY, 768);
    }
    EXPECT_DOUBLE_EQ(roulette::revealShowEnd(10, 0), 5.1);
    // The second argument adds up to 0.3 to the end time: 5.1 + 0.3 * 0.999 = 5.3997.
    EXPECT_NEAR(roulette::revealShowEnd(10, 0.999), 5.3997, 1e-9);
    EXPECT_DOUBLE_EQ(roulette::revealShowEnd(1, 0), 1.5);
}

}  // namespace
