// The welfare draw's rules apart from any display: the phase of a state reply at a server time,
// the buy captions, when a press asks for payment, a row's result once the number is drawn, the
// banners of a disabled button, the tile caption, the rows' places and the roll's target check.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "com/pelvan/game/global/GlobalLanguageStr.h"
#include "com/pelvan/game/ui/panel/WelfareRules.h"
#include "platform/Value.h"

namespace {

namespace welfare = com::pelvan::game::ui::panel::welfare;
using com::pelvan::game::global::GlobalLanguageStr;
using platform::Value;
using welfare::Phase;
using welfare::RowResult;

// Value::date takes milliseconds, while the window and the `now` of a phase count in seconds, so S
// is the same instant divided by 1000. Both are whole numbers that a double holds exactly, which
// lets the tests compare times with EQ.
constexpr double kStartMs = 1'767'225'600'000;   // 2026-01-01T00:00:00Z
constexpr double S = kStartMs / 1000;

// Buying for 600 minutes from S, closing 60 minutes before its end; the event ends a day later.
Value config() {
    // Builds a fresh object on each call, so a test may overwrite a field without touching another
    // test's configuration. Buying ends at S + 600 x 60 = S + 36'000 and closes 3600 s before
    // that, at S + 32'400.
    return Value::newObject({{"start_time", Value::date(kStartMs)},
                             {"duration", 600},
                             {"buy_offset", 60},
                             {"end_time", Value::date(kStartMs + 86'400'000)}});
}

// The tests pass -1 for a number not yet drawn; hadPlay is 0 before the roll was shown and 1 after
// it.
Value info(int number, int hadPlay) { return Value::newObject({{"number", number}, {"had_play", hadPlay}}); }

TEST(WelfareRules, ThePhaseComesFromTheNumberThePlayFlagAndTheClock) {
    const auto window = welfare::Window::of(config());
    // An ASSERT, because the times of the cases below are derived from this end; with a wrong end
    // their results would mean nothing.
    ASSERT_EQ(window.buyingEnd(), S + 36'000);
    const double closing = window.buyingEnd() - 3600;   // exactly buy_offset x 60 left
    // The two drawn cases with a plain flag sit on the side of closing where the clock alone would
    // say otherwise: 1000 s before it would be Buying, 1000 s after it BuyingClosed. They show
    // that a valid number and flag outrank the clock. At closing itself exactly 3600 s are left,
    // and that already counts as closed; 3601 s still sells.
    struct Case {
        const char* name;
        Value info;
        double now;
        Phase phase;
    } cases[] = {
        {"buying, one second before it closes", info(-1, 0), closing - 1, Phase::Buying},
        {"exactly buy_offset minutes left", info(-1, 0), closing, Phase::BuyingClosed},
        {"after the buying window", info(-1, 0), window.buyingEnd() + 10, Phase::BuyingClosed},
        {"drawn, the roll not shown", info(3, 0), closing - 1000, Phase::DrawnNotShown},
        {"drawn and shown", info(3, 1), closing + 1000, Phase::DrawnShown},
        {"drawn with another play flag: as if not drawn", info(3, 2), closing - 1, Phase::Buying},
        {"drawn with another play flag, after closing", info(3, 2), closing, Phase::BuyingClosed},
        {"a number of another kind counts as none", Value::newObject({{"number", "3"}, {"had_play", 1}}), closing - 1,
         Phase::Buying},
    };
    for (const auto& c : cases) EXPECT_EQ(welfare::phaseOf(c.info, window, c.now), c.phase) << c.name;
}

// Both checks run at S, where the full configuration would have 36'000 s left and still sell, so
// the closed result comes from the unusable times and not from the clock.
TEST(WelfareRules, AnEventWithoutTimesNeverSells) {
    EXPECT_TRUE(welfare::buyingClosed(welfare::Window::of(Value::null()), S));
    Value noDuration = config();
    noDuration.set("duration", "ten hours");
    EXPECT_TRUE(welfare::buyingClosed(welfare::Window::of(noDuration), S));
    EXPECT_EQ(welfare::phaseOf(info(-1, 0), welfare::Window::of(noDuration), S), Phase::BuyingClosed);
}

TEST(WelfareRules, BuyCaptionsNameTheConfiguredFreeBuysOrThePrice) {
    // Replaces a text in the shared language table; @0 is where the count goes. The checks below
    // are EXPECTs, so a failed one still reaches the reset at the end and later tests do not see
    // this text.
    GlobalLanguageStr::setText("90545", "Free x@0");
    // Free buys by row: two, one and none. Row 3 lies past the end, so freeBuyLeft and intAt are
    // both called with an index the list does not hold.
    const Value freeTimes = Value::newArray({2, 1, 0});
    struct Case {
        const char* name;
        int bought;
        std::size_t row;
        double price;
        std::string text;
        bool icon;
    } cases[] = {
        {"a free buy left names the configured count", 1, 0, 500, "Free x2", false},
        {"none bought yet", 0, 1, 500, "Free x1", false},
        {"bought as often as free: the price", 1, 1, 500, "    500", true},
        {"no free buys at all", 0, 2, 20, "    20", true},
        {"a row the configuration lacks", 0, 3, 20, "    20", true},
    };
    for (const auto& c : cases) {
        const bool left = welfare::freeBuyLeft(c.bought, freeTimes, c.row);
        const auto caption = welfare::buyCaption(left, welfare::intAt(freeTimes, c.row), c.price);
        EXPECT_EQ(caption.text, c.text) << c.name;
        EXPECT_EQ(caption.iconShown, c.icon) << c.name;
    }
    EXPECT_FALSE(welfare::freeBuyLeft(0, Value::null(), 0)) << "no free-buy list: nothing is free";
    GlobalLanguageStr::resetForTests();
}

// Each "never" case differs from the asking case of row 3 in a single input: the free buy, the
// coin purchase count or the active flag. Any one of them is thus enough to suppress the question.
TEST(WelfareRules, OnlyAPaidBuyBeforeTheFirstCoinPurchaseAsksForPayment) {
    struct Case {
        const char* name;
        bool active;
        int coinTimes;
        bool freeLeft;
        int row;
        int firstCoinRow;
        bool asks;
    } cases[] = {
        {"a free buy left never asks", false, 0, true, 3, 2, false},
        {"the first coin-priced row asks", false, 0, false, 2, 2, true},
        {"a row after it asks", false, 0, false, 3, 2, true},
        {"a gold row before it does not", false, 0, false, 1, 2, false},
        {"no coin-priced row: every row asks", false, 0, false, 0, -1, true},
        {"after one coin purchase: never", false, 1, false, 3, 2, false},
        {"a claim after the draw: never", true, 0, false, 3, 2, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(welfare::asksPayment(c.active, c.coinTimes, c.freeLeft, c.row, c.firstCoinRow), c.asks) << c.name;
}

TEST(WelfareRules, ARowIsClaimableOnlyWithATagOnTheDrawnNumberAndNoClaim) {
    // The two functions agree except on a claim flag that is neither 0 nor 1. With a tag and flag
    // 2, resultAfterDraw gives Claimed but resultAfterClaim gives NotHit, so one cannot replace
    // the other. Without a tag the flag does not matter.
    struct Case {
        const char* name;
        int hadReward;
        int tags;
        RowResult afterDraw;
        RowResult afterClaim;
    } cases[] = {
        {"a tag, not claimed", 0, 1, RowResult::Claimable, RowResult::Claimable},
        {"three tags, not claimed", 0, 3, RowResult::Claimable, RowResult::Claimable},
        {"no tag, not claimed", 0, 0, RowResult::NotHit, RowResult::NotHit},
        {"no tag, claimed all the same", 1, 0, RowResult::NotHit, RowResult::NotHit},
        {"a tag, claimed", 1, 2, RowResult::Claimed, RowResult::Claimed},
        {"a tag and an unknown flag", 2, 1, RowResult::Claimed, RowResult::NotHit},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(welfare::resultAfterDraw(c.hadReward, c.tags), c.afterDraw) << c.name;
        EXPECT_EQ(welfare::resultAfterClaim(c.hadReward, c.tags), c.afterClaim) << c.name;
    }
    // bannerFor is keyed by these same caption numbers, so changing one here means changing its
    // case there too.
    EXPECT_EQ(welfare::captionOf(RowResult::Claimable), 20173);
    EXPECT_EQ(welfare::captionOf(RowResult::Claimed), 20377);
    EXPECT_EQ(welfare::captionOf(RowResult::NotHit), 97017);
}

// The caption number is the only input, so a button must carry the caption of its current state
// before its banner is looked up. A result of 0 stands for no banner.
TEST(WelfareRules, ADisabledButtonExplainsItselfByItsCaption) {
    EXPECT_EQ(welfare::bannerFor(20146), 97014);
    EXPECT_EQ(welfare::bannerFor(97017), 97016);
    EXPECT_EQ(welfare::bannerFor(20377), 97015);
    EXPECT_EQ(welfare::bannerFor(20173), 0) << "the caption while the roll runs says nothing";
}

TEST(WelfareRules, TileCaptionsAndRowPlaces) {
    EXPECT_EQ(welfare::tileCaption(0), "");
    EXPECT_EQ(welfare::tileCaption(-2), "");
    EXPECT_EQ(welfare::tileCaption(1), "x 1");
    EXPECT_EQ(welfare::tileCaption(12), "x 12");
    // At a height of 960 the pitch is 110, giving rows at 120, 230, 340 and 450.
    for (int r = 0; r < 4; ++r) EXPECT_EQ(welfare::rowY(r, 960), 120 + 110 * r) << r;
    // 1136 high: (1136 - 960) / 5 = 35.2 more per row.
    EXPECT_DOUBLE_EQ(welfare::rowY(3, 1136), 120 + 3 * 145.2);
    // Without a lower bound the extra would be (800 - 960) / 5 = -32 per row, a pitch of 78, and
    // row 2 would land on 276.
    EXPECT_EQ(welfare::rowY(2, 800), 340) << "a shorter stage keeps the pitch";
}

// The arguments are target, pool, scanned columns, whereas WelfareRoll::start takes its target
// third; all are whole numbers, so a swapped order still compiles. The target must be at least 0
// and below both counts: 2 fails against a pool of 2 although five columns are scanned, and 5
// fails against five scanned columns although the pool holds 8.
TEST(WelfareRules, ARollTargetMustBeANumberTheRollFrames) {
    EXPECT_TRUE(welfare::validTarget(0, 5, 5));
    EXPECT_TRUE(welfare::validTarget(4, 5, 5));
    EXPECT_FALSE(welfare::validTarget(5, 5, 5));
    EXPECT_FALSE(welfare::validTarget(-1, 5, 5));
    EXPECT_FALSE(welfare::validTarget(7, 5, 5));
    EXPECT_FALSE(welfare::validTarget(2, 2, 5)) << "beyond the pool";
    EXPECT_FALSE(welfare::validTarget(5, 8, 5)) << "beyond the columns the big roll scans";
}

}  // namespace
