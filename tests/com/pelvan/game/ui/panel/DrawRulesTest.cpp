// The hero draw's rules without a screen: the free draw of each pool, the checks before a draw,
// the request, the booking of a reply, the reveal's draw type and the coin pool's layout figures.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>

#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/ui/panel/DrawRules.h"
#include "com/pelvan/net/SendAndSelect.h"
#include "platform/Json.h"

namespace {

namespace casino = com::pelvan::game::ui::panel::casino;
using casino::Pool;
using com::pelvan::game::global::GlobalData;
using com::pelvan::net::SendAndSelect;
using platform::Value;

constexpr double kNowS = 1772366400;   // 2026-03-01 12:00 UTC

// The tests below show how the places are read: 0 and 1 hold the coin prices for one and ten
// draws, 2 and 3 the point prices, and 12 and 13 feed the medal counters. A new entry must go at
// the end, or the places behind it shift.
const Value kWager = platform::Json::parse("[10, 100, 900, 8100, 0, 0, 0, 0, 0, 0, 1, 2, 10, 100, 9, 3]");

// The constructor sets the configuration and the clock, and the destructor clears the global data,
// so no test starts with a player left by the one before.
struct DrawRules : testing::Test {
    DrawRules() {
        // The waits are in minutes: 1440 is the point pool's 86400 seconds, and 2880 is the coin
        // pool's 172800.
        GlobalData::s_mConfig_simple = Value::newObject({{"wager_avatar", kWager},
                                                         {"wager_free", Value::newArray({1440, 2880})}});
        SendAndSelect::s_systemTimer_nowSecond = kNowS;
    }
    ~DrawRules() override { GlobalData::resetForTests(); }
    // The last free draws `scoreAgo` and `coinAgo` seconds ago and `used` free point draws today.
    static void player(double scoreAgo, double coinAgo, const Value& used) {
        // The record is replaced whole, so nothing carries over from the previous case. Dates are
        // held in milliseconds while the clock counts seconds, hence the factor of 1000.
        GlobalData::s_userData(Value::newObject(
            {{"attrs", Value::newObject({{"wager_free_score", Value::date((kNowS - scoreAgo) * 1000)},
                                         {"wager_free_coin", Value::date((kNowS - coinAgo) * 1000)}})},
             {"records", Value::newObject({{"free_wager_count", used}})}}));
    }
};

// The wait ends at exactly its length, not one second later. The point pool also needs a draw left
// in today's allowance: 2 used still leaves one, 3 used leaves none, and a missing count is
// treated as used up. The coin pool ignores the allowance.
TEST_F(DrawRules, OneFreeDrawRuleForBothPools) {
    const double day = 86400;
    struct Case {
        const char* what;
        Pool pool;
        double ago;
        Value used;
        casino::FreeShow show;
        bool due;
    } cases[] = {
        {"point pool, allowance and time left", Pool::Score, day - 60, Value(0), casino::FreeShow::Countdown, false},
        {"point pool, time over", Pool::Score, day, Value(2), casino::FreeShow::Free, true},
        {"point pool, allowance used", Pool::Score, 2 * day, Value(3), casino::FreeShow::UsedUp, false},
        {"point pool, allowance used and time left", Pool::Score, 60, Value(3), casino::FreeShow::UsedUp, false},
        {"point pool, no count of free draws", Pool::Score, 2 * day, Value::undefined(), casino::FreeShow::UsedUp, false},
        {"coin pool waiting", Pool::Coin, day, Value(3), casino::FreeShow::Countdown, false},
        {"coin pool due, whatever the allowance", Pool::Coin, 2 * day, Value(3), casino::FreeShow::Free, true},
    };
    for (const auto& c : cases) {
        // Both pools get the same age, so the pool alone decides the outcome: one day ago is due
        // for points but still counting down for coins.
        player(c.ago, c.ago, c.used);
        const auto state = casino::freeState(c.pool);
        EXPECT_EQ(state.show(), c.show) << c.what;
        EXPECT_EQ(state.due(), c.due) << c.what;
    }
    // Without a date of the last free draw the time cannot be told: it is not waiting.
    GlobalData::s_userData(Value::newObject({{"records", Value::newObject({{"free_wager_count", 0}})}}));
    // A missing date makes the seconds left NaN. Comparisons with NaN are false, so a test for
    // time left does not hold the draw back, and the count of 0 keeps the allowance out of the
    // way.
    EXPECT_TRUE(std::isnan(casino::freeState(Pool::Score).secondsLeft));
    EXPECT_TRUE(casino::freeState(Pool::Score).due());

    const auto green = casino::freeLabel(casino::FreeShow::Free);
    EXPECT_EQ(green.textId, 90441);
    EXPECT_EQ(green.color, 0x00FF33u);
    // A due free draw takes the place of the single price, while a used-up one leaves the price
    // standing.
    EXPECT_TRUE(green.hidesSinglePrice);
    const auto grey = casino::freeLabel(casino::FreeShow::UsedUp);
    EXPECT_EQ(grey.textId, 90437);
    EXPECT_EQ(grey.color, 0x666666u);
    EXPECT_FALSE(grey.hidesSinglePrice) << "the single box keeps its price and draws for it";
}

// The bag is full once the hero count reaches its size: 50 of 50 is refused, but 49 of 50 passes
// even for ten draws. The balance may equal the price, so 900 points pay a draw of 900 and 899 do
// not.
TEST_F(DrawRules, ChecksBeforeADraw) {
    struct Case {
        const char* what;
        Pool pool;
        int times;
        bool free;
        int heroes;
        double balance;
        bool freeBagCheck;
        casino::Refusal refusal;
    } cases[] = {
        {"full bag stops a paid point draw", Pool::Score, 1, false, 50, 1e6, true, casino::Refusal::HeroBag},
        {"full bag stops a free point draw", Pool::Score, 1, true, 50, 0, true, casino::Refusal::HeroBag},
        {"full bag stops a paid coin draw", Pool::Coin, 10, false, 51, 1e6, false, casino::Refusal::HeroBag},
        {"a free coin draw skips the bag", Pool::Coin, 1, true, 50, 0, false, casino::Refusal::None},
        {"one free place is enough for ten", Pool::Score, 10, false, 49, 8100, true, casino::Refusal::None},
        {"points equal to the price", Pool::Score, 1, false, 3, 900, true, casino::Refusal::None},
        {"one point less", Pool::Score, 1, false, 3, 899, true, casino::Refusal::Points},
        {"ten draws, one point less", Pool::Score, 10, false, 3, 8099, true, casino::Refusal::Points},
        {"coins equal to the ten price", Pool::Coin, 10, false, 3, 100, false, casino::Refusal::None},
        {"coins short", Pool::Coin, 1, false, 3, 9, false, casino::Refusal::Coins},
        {"a free draw needs no balance", Pool::Score, 1, true, 3, 0, true, casino::Refusal::None},
        {"a count other than 1 or 10 has no price", Pool::Coin, 5, false, 3, 0, false, casino::Refusal::None},
    };
    for (const auto& c : cases) {
        casino::DrawAsk ask;
        ask.coinPool = c.pool == Pool::Coin;
        ask.times = c.times;
        ask.free = c.free;
        ask.heroCount = c.heroes;
        ask.bagSize = 50;
        ask.balance = c.balance;
        // These repeat the prices in kWager because refusal() takes them from the ask and not from
        // the configuration.
        ask.priceOne = c.pool == Pool::Score ? 900 : 10;
        ask.priceTen = c.pool == Pool::Score ? 8100 : 100;
        // The flag matters for free draws alone. A paid coin draw with the flag off is still
        // stopped by a full bag, while a free one passes.
        ask.bagCheckOnFree = c.freeBagCheck;
        EXPECT_EQ(casino::refusal(ask), c.refusal) << c.what;
    }
    casino::DrawAsk noBag;
    // With NaN both "count < size" and "count >= size" are false, so the check has to let a draw
    // through on the first and not refuse on the second. Turning the comparison round would open
    // the bag without limit.
    noBag.bagSize = std::nan("");
    EXPECT_EQ(casino::refusal(noBag), casino::Refusal::HeroBag) << "a bag size that is no number holds nothing";
}

TEST_F(DrawRules, TheRequestCarriesTheHeroCountExceptOnDrawAgain) {
    // The JSON is compared as text, so the order of the keys counts as well as their values, and
    // free must be written as 0 or 1, not as a boolean.
    EXPECT_EQ(platform::Json::stringify(casino::drawParams(Pool::Score, 10, false, 7)),
              R"({"wager_type":"score","times":10,"avatar_len":7,"free":0})");
    EXPECT_EQ(platform::Json::stringify(casino::drawParams(Pool::Coin, 1, true, 3)),
              R"({"wager_type":"coin","times":1,"avatar_len":3,"free":1})");
    // Without a hero count the key is left out altogether. It is not sent as null or 0.
    EXPECT_EQ(platform::Json::stringify(casino::drawParams(Pool::Coin, 1, false, std::nullopt)),
              R"({"wager_type":"coin","times":1,"free":0})");
}

// Coins and points are booked for paid draws alone. Medals come from the coin pool, and a free
// single coin draw still earns 2.
TEST_F(DrawRules, TheBookingOfAReplyAndTheRevealType) {
    struct Case {
        const char* what;
        bool coin;
        int times;
        bool paid;
        double medals;
        int coins;
        double points;
        int type;
    } cases[] = {
        {"coin single paid", true, 1, true, 10, 10, 0, 2},
        {"coin single free", true, 1, false, 2, 0, 0, 3},
        {"coin ten paid", true, 10, true, 100, 100, 0, 2},
        {"coin ten free books nothing", true, 10, false, 0, 0, 0, 3},
        {"point single paid", false, 1, true, 0, 0, 900, 0},
        {"point ten paid", false, 10, true, 0, 0, 8100, 0},
        {"point free", false, 1, false, 0, 0, 0, 1},
    };
    for (const auto& c : cases) {
        const auto b = casino::booking(c.coin, c.times, c.paid, kWager);
        EXPECT_EQ(b.medals, c.medals) << c.what;
        EXPECT_EQ(b.coins, c.coins) << c.what;
        EXPECT_EQ(b.points, c.points) << c.what;
        // The reveal type is 2 for the coin pool plus 1 for a free draw, so a free coin draw gives
        // 3 and a paid point draw 0. The function takes "free", hence the negation of paid.
        EXPECT_EQ(casino::revealType(c.coin, !c.paid), c.type) << c.what;
    }
    const auto none = casino::booking(true, 1, true, Value::undefined());
    EXPECT_EQ(none.coins, 0) << "no configuration books nothing";
}

// The milestone comes round every ten draws here: after 13 draws 10 - 3 = 7 are left, and at 10 or
// 20 the other text appears. A count of 0 is no milestone and shows 10 left.
TEST_F(DrawRules, TheCoinPoolsMilestoneLineAndMedalCounters) {
    struct Line {
        double count;
        int textId;
        int left;
    } lines[] = {{0, 90426, 10}, {10, 90445, 10}, {13, 90426, 7}, {20, 90445, 10}, {9, 90426, 1}};
    for (const auto& l : lines) {
        const auto m = casino::milestone(9, l.count);
        EXPECT_EQ(m.textId, l.textId) << l.count;
        if (m.textId == 90426) {
            EXPECT_EQ(m.left, l.left) << l.count;
        }
    }
    struct Medal {
        double single, ten;
        std::optional<double> a, b;
    } medals[] = {{1, 10, std::nullopt, std::nullopt}, {2, 15, 2, 1.5}, {2, 20, 2, 2}};
    for (const auto& m : medals) {
        // The ten draw's figure is divided by ten before it is shown: 15 gives 1.5 and 20 gives 2.
        // A result of 1 per draw yields no counter, which is why 1 and 10 give nullopt.
        const Value w = Value::newArray({0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, m.single, m.ten});
        EXPECT_EQ(casino::singleMedals(w), m.a) << m.single;
        EXPECT_EQ(casino::tenMedals(w), m.b) << m.ten;
    }
}

// In the coin pool the last part of the hero id picks the backing: 6 gives number 3 and 5 gives
// number 2. The point pool gets number 1 even for the same six-star id.
TEST_F(DrawRules, BackingsPriceBarsAndResultRows) {
    const Value heroes = Value::newArray({"A_1001_6", "A_2001_5"});
    EXPECT_EQ(casino::backing(Pool::Coin, heroes, 0), "UI_bg_colorbottom_3_0000");
    EXPECT_EQ(casino::backing(Pool::Coin, heroes, 1), "UI_bg_colorbottom_2_0000");
    EXPECT_EQ(casino::backing(Pool::Score, heroes, 0), "UI_bg_colorbottom_1_0000");
    // The second id is read at the place the first id's parts give: "1001", not its star.
    EXPECT_EQ(casino::backing(Pool::Coin, Value::newArray({"A_6", "A_1001_2"}), 1), "UI_bg_colorbottom_3_0000");
    EXPECT_EQ(casino::backing(Pool::Coin, Value::undefined(), 0), "UI_bg_colorbottom_2_0000");

    const auto point = casino::priceBar(Pool::Score, 640, 200);
    EXPECT_EQ(point.oneX, -6);
    // 640 - 200 is 440, so the ten bar stands 2 beyond that here and 3 beyond it for coins.
    EXPECT_EQ(point.tenX, 442);
    EXPECT_EQ(point.yOffset, 1);
    EXPECT_EQ(point.oneTextX, 90);
    EXPECT_EQ(point.tenTextX, 410);
    EXPECT_EQ(point.color, 0xFFFFFFu);
    const auto coin = casino::priceBar(Pool::Coin, 640, 200);
    EXPECT_EQ(coin.oneX, -7);
    EXPECT_EQ(coin.tenX, 443);
    EXPECT_EQ(coin.yOffset, 2);
    EXPECT_EQ(coin.oneTextX, 100);
    EXPECT_EQ(coin.tenTextX, 405);
    EXPECT_EQ(coin.color, 0xFFCC00u);

    // The figures fit centring at 100 per hero: (640 - 100) / 2 = 270 for one, and (640 - 500) / 2
    // = 70 for a row of five, where the count is capped.
    EXPECT_EQ(casino::resultListX(1, 640), 270);
    EXPECT_EQ(casino::resultListX(7, 640), 70) << "rows of five stand where a full row would";
    EXPECT_EQ(casino::resultListX(10, 640), 70);
    // The index counts from 0, so 5 is the first place of the second row (5 / 5 = 1, remainder 0)
    // and 4 the last of the first row, at 4 * 104 = 416.
    const auto sixth = casino::resultItemSpot(5, 104, 104);
    EXPECT_EQ(sixth.x, 0);
    EXPECT_EQ(sixth.y, 104);
    EXPECT_EQ(casino::resultItemSpot(4, 104, 104).x, 416);

    EXPECT_EQ(casino::backgroundRaise(500), 200);
    // The raise is two fifths of the height in whole units: 333 * 0.4 = 133.2 becomes 133.
    EXPECT_EQ(casino::backgroundRaise(333), 133);
}

}  // namespace
