// The premium shop and its pay pop-up: the product order (sort keys as text), the monthly card's
// offer and its row (days left, the greyed button and what a press on it says), the coin amount,
// the VIP level box's two halves, status lines and first-charge gifts in both shops' forms, the
// privileges pop-up's halves, the way back, and the list rebuilt on "update_shop_coin" in the
// shop and in the pop-up.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "com/pelvan/game/global/GlobalFunction.h"
#include "com/pelvan/game/global/GlobalLanguageStr.h"
#include "com/pelvan/game/global/GlobalLocalStore.h"
#include "com/pelvan/game/global/GlobalPay.h"
#include "com/pelvan/game/global/PayShowsView.h"
#include "com/pelvan/game/ui/view/ScreensPlayerView.h"
#include "com/pelvan/global/MainConfig.h"
#include "com/pelvan/game/global/LanguageText.h"
#include "com/pelvan/game/ui/element/ItemShopCoin.h"
#include "com/pelvan/game/ui/element/ZAV_Scale9Button.h"
#include "com/pelvan/game/ui/panel/PanelActivityFund.h"
#include "com/pelvan/game/ui/panel/PanelInfoVIP.h"
#include "com/pelvan/game/ui/panel/PanelPayPop.h"
#include "com/pelvan/game/ui/panel/PanelShopCoin.h"
#include "com/pelvan/game/ui/panel/SocialShopFixture.h"
#include "com/pelvan/game/ui/shape/ShopProducts.h"
#include "com/pelvan/game/ui/shape/VipLevelBox.h"
#include "com/pelvan/game/ui/stage/ScreenRouter.h"
#include "engine/display/Sprite.h"
#include "engine/events/EventDispatcher.h"
#include "engine/text/TextField.h"
#include "lattice/controls/List.h"
#include "lattice/data/ListCollection.h"
#include "lattice/layout/VerticalLayout.h"

namespace {

using com::pelvan::game::global::GlobalFunction;
using com::pelvan::game::global::GlobalLanguageStr;
using com::pelvan::game::ui::element::ItemShopCoin;
using com::pelvan::game::ui::panel::PanelActivityFund;
using com::pelvan::game::ui::panel::PanelInfoVIP;
using com::pelvan::game::ui::panel::PanelPayPop;
using com::pelvan::game::ui::panel::PanelShopCoin;
using com::pelvan::game::ui::shape::VipLevelBox;
using platform::Value;
using screentest::GlobalData;
using socialshoptest::kDay;
using socialshoptest::kNowS;

// Tests the shop's rules first as plain functions, then through opened views. The rule tests feed
// tables of cases to product sorting, coin amounts, card state and the VIP halves, with no stage
// needed. The view tests use the ShopCoinScreens fixture, which sets the price table and the
// player, records alerts instead of showing them and finds the rows in the built lists. Config,
// player and flags are static, so a test sets them before it opens a view, and the fixture's
// destructor resets the pay and panel flags.
std::vector<std::string> idsOf(const Value& records) {
    std::vector<std::string> ids;
    for (std::size_t i = 0; i < records.length(); ++i) ids.push_back(platform::ToString(records[i]["id"]));
    return ids;
}

// Twelve products with keys 1 to 12 are enough to tell text order from number order: as text "10",
// "11" and "12" come before "2", so p10 to p12 follow p1 directly.
TEST(ShopProducts, SortKeysCompareAsTextAndTheCardIsListedOnlyWhileOffered) {
    Value table = Value::newObject();
    for (int key = 1; key <= 12; ++key) table.set("p" + std::to_string(key), Value::newArray({6, 0, key}));
    const auto all = com::pelvan::game::ui::shape::shopProducts(table, "", false);
    EXPECT_EQ(idsOf(all.records), (std::vector<std::string>{"p1", "p10", "p11", "p12", "p2", "p3", "p4", "p5", "p6",
                                                            "p7", "p8", "p9"}));
    // The ids the store is asked for keep the table's order.
    EXPECT_EQ(all.ids.front(), "p1");
    EXPECT_EQ(all.ids.back(), "p12");
    // A record carries its table entry under "status", so index 2 is the sort key; the first
    // record is p1 with key 1.
    EXPECT_EQ(all.records[std::size_t{0}]["status"][std::size_t{2}].toNumber(), 1);

    // The card's id is given but it is not offered: p3 drops out of the records and out of the ids
    // for the store alike, 11 of each. With the offer on, all 12 records are back.
    const auto withoutCard = com::pelvan::game::ui::shape::shopProducts(table, "p3", false);
    EXPECT_EQ(withoutCard.records.length(), 11u);
    EXPECT_EQ(withoutCard.ids.size(), 11u);
    const auto withCard = com::pelvan::game::ui::shape::shopProducts(table, "p3", true);
    EXPECT_EQ(withCard.records.length(), 12u);
    // An empty table gives no record.
    EXPECT_EQ(com::pelvan::game::ui::shape::shopProducts(Value::newObject(), "", false).records.length(), 0u);
}

TEST(ShopCoinRow, CoinsArePriceTimesTenTimesTheRateRoundedUp) {
    struct Case {
        const char* what;
        Value rate;
        double price;
        std::int64_t coins;
    } cases[] = {
        {"rate 1.5", Value(1.5), 6, 90},
        {"no rate", Value::undefined(), 6, 60},
        {"rate 0 counts as 1", Value(0), 6, 60},
        {"a rate that is no number", Value("x"), 6, 60},
        {"rounded up", Value(1.15), 3, 35},
    };
    for (const auto& c : cases) {
        // A fresh table for each case, so that the rate of the case before cannot stand in for the
        // missing one.
        GlobalData::s_mConfig_simple = Value::newObject();
        if (!c.rate.isUndefined()) GlobalData::s_mConfig_simple.set("task_money_rate", c.rate);
        EXPECT_EQ(ItemShopCoin::coins(c.price, ItemShopCoin::rate()), c.coins) << c.what;
    }
    // The table is static; it is set to null so that the last case's rate does not reach later
    // tests.
    GlobalData::s_mConfig_simple = Value::null();
}

// The dark colour needs the ￥30 line and a bonus of 0 together. The other three calls each change
// one thing, the bonus, the price or the currency, and each gets white.
TEST(ShopCoinRow, ThePriceLineAndItsColour) {
    EXPECT_EQ(ItemShopCoin::priceLine(Value(30), "91ios"), "30个91豆");
    EXPECT_EQ(ItemShopCoin::priceColor("￥30", 0), 0x171717u);
    EXPECT_EQ(ItemShopCoin::priceColor("￥30", 30), 0xFFFFFFu);
    EXPECT_EQ(ItemShopCoin::priceColor("￥6", 0), 0xFFFFFFu);
    EXPECT_EQ(ItemShopCoin::priceColor("30个91豆", 0), 0xFFFFFFu);
}

// Two separate limits: the days-left line needs at least one full day, the grey button needs more
// than 30 days. The limit is checked to the second, not on whole days: 30 days exactly can still
// be bought, one second more cannot.
TEST(ShopCoinRow, TheMonthlyCardsDaysLeft) {
    struct Case {
        const char* what;
        double secondsLeft;
        bool dayLeft, disabled;
    } cases[] = {
        {"40 days left: greyed", 40 * kDay, true, true},
        {"exactly 30 days: buyable", 30 * kDay, true, false},
        {"30 days and a second: greyed", 30 * kDay + 1, true, true},
        {"less than a day: the no-card note", kDay - 1, false, false},
        {"no card", -1, false, false},
    };
    for (const auto& c : cases) {
        const auto state = ItemShopCoin::cardState(c.secondsLeft, Value(30));
        EXPECT_EQ(state.dayLeft, c.dayLeft) << c.what;
        EXPECT_EQ(state.disabled, c.disabled) << c.what;
    }
    // A player without a card gets -1, which cardState() treats like a card in its last hours: no
    // days-left line, button enabled.
    EXPECT_EQ(ItemShopCoin::cardSecondsLeft(Value::undefined(), kNowS), -1);
    // The card's end is stored in milliseconds while the clock value is in seconds, so (now + 100)
    // * 1000 must come back as 100.
    EXPECT_EQ(ItemShopCoin::cardSecondsLeft(Value((kNowS + 100) * 1000), kNowS), 100);
}

// The order of the tests matters. On the screen the gift tab wins over level and time; then level
// 0 wins over any time left, as the pop-up case with 100 seconds shows; only then does the time
// choose between running and over. The pop-up ignores the gift tab flag. A second id of 0 means a
// single line, placed at 30 instead of 12.
TEST(VipLevelBoxRules, TheStatusLinesOfEachCaseInBothForms) {
    const auto& screen = VipLevelBox::differences(VipLevelBox::Variant::Screen);
    const auto& pop = VipLevelBox::differences(VipLevelBox::Variant::PopUp);
    struct Case {
        const char* what;
        const VipLevelBox::Differences* d;
        bool giftTab;
        int lv;
        double left;
        int first;
        bool firstFilled;
        double y;
        int second;
    } cases[] = {
        {"screen, gift tab: the lines without their value", &screen, true, 3, 100, 20318, false, 12, 20319},
        {"screen, VIP 0", &screen, false, 0, 0, 20200, false, 30, 0},
        {"screen, VIP time left", &screen, false, 3, 100, 20190, true, 12, 20201},
        {"screen, VIP time over", &screen, false, 3, 0, 90116, false, 12, 90117},
        {"pop-up, VIP time left", &pop, false, 3, 100, 20190, true, 12, 20201},
        {"pop-up has no gift tab", &pop, true, 3, 100, 20190, true, 12, 20201},
        {"pop-up, VIP 0", &pop, true, 0, 100, 20200, false, 30, 0},
    };
    for (const auto& c : cases) {
        const auto lines = VipLevelBox::statusLines(*c.d, c.giftTab, c.lv, c.left, "5 days", "1.5");
        EXPECT_EQ(lines.firstId, c.first) << c.what;
        // All cases pass the same "5 days", but the first line takes it only while VIP time is
        // running; elsewhere the argument must stay empty.
        EXPECT_EQ(lines.firstArg.has_value(), c.firstFilled) << c.what;
        EXPECT_EQ(lines.firstY, c.y) << c.what;
        EXPECT_EQ(lines.secondId, c.second) << c.what;
    }
}

// The left half is empty in three cases: level 0, the chosen level being the player's own, and the
// player at the cap of 5. The right half then stands in the middle, (640 - 256) / 2 = 192, with a
// view of 236. Paired, it moves to 640 - 20 - 128 = 492 and its view halves to 118.
TEST(VipLevelBoxRules, TheComparisonBoxHalves) {
    // A 256 wide picture: u = 128.
    struct Case {
        const char* what;
        int lv, chosen;
        bool leftEmpty;
        double rightX, rightView;
    } cases[] = {
        {"VIP 0: the chosen level alone, centred", 0, 3, true, 192, 236},
        {"the player's own level: alone", 3, 3, true, 192, 236},
        {"at the cap: alone", 5, 2, true, 192, 236},
        {"between, another level: paired", 2, 4, false, 492, 118},
    };
    for (const auto& c : cases) {
        const auto left = VipLevelBox::half(0, c.lv, c.chosen, 5, 640, 256);
        const auto right = VipLevelBox::half(1, c.lv, c.chosen, 5, 640, 256);
        EXPECT_EQ(left.empty, c.leftEmpty) << c.what;
        EXPECT_FALSE(right.empty) << c.what;
        // The right half shows the chosen level in every case, also at the cap, where the player's
        // 5 is not shown beside the chosen 2.
        EXPECT_EQ(right.level, c.chosen) << c.what;
        EXPECT_TRUE(right.mirrored) << c.what;
        EXPECT_EQ(right.x, c.rightX) << c.what;
        EXPECT_EQ(right.viewWidth, c.rightView) << c.what;
        // An empty left half has no meaningful position or level, so these are checked for the
        // pair alone.
        if (!c.leftEmpty) {
            EXPECT_EQ(left.level, c.lv) << c.what;
            EXPECT_EQ(left.x, 20 - 128) << c.what;
            EXPECT_TRUE(left.label) << c.what;
        }
    }
}

// The stage is an index into the gift table: 0 and 1 find a gift, while 2 lies past its end and an
// undefined stage finds nothing, so both give an empty list. The title entry belongs to stage 0:
// the screen adds it whatever the last argument is, the pop-up only when that is true.
TEST(VipLevelBoxRules, TheFirstChargeGiftPerStage) {
    const auto& screen = VipLevelBox::differences(VipLevelBox::Variant::Screen);
    const auto& pop = VipLevelBox::differences(VipLevelBox::Variant::PopUp);
    // The medal amount of 0 is left out of the expected entries, while a nested table such as
    // "equip" stays one entry.
    const Value gifts = Value::newArray({Value::newObject({{"gold", 20000}, {"medal", 0}, {"mark", ""}, {"score", 5}}),
                                         Value::newObject({{"equip", Value::newObject({{"E_1", 1}})}})});
    // Only the names are compared, in order, so a wrong amount would not show here.
    auto types = [](const std::vector<std::pair<std::string, Value>>& entries) {
        std::vector<std::string> out;
        for (const auto& e : entries) out.push_back(e.first);
        return out;
    };
    using V = std::vector<std::string>;
    EXPECT_EQ(types(VipLevelBox::firstChargeEntries(screen, Value(0), gifts, false)),
              (V{"vip_title", "coin", "gold", "score"}));
    EXPECT_EQ(types(VipLevelBox::firstChargeEntries(pop, Value(0), gifts, false)), (V{"coin", "gold", "score"}));
    EXPECT_EQ(types(VipLevelBox::firstChargeEntries(pop, Value(0), gifts, true)),
              (V{"vip_title", "coin", "gold", "score"}));
    EXPECT_EQ(types(VipLevelBox::firstChargeEntries(screen, Value(1), gifts, true)), (V{"coin", "equip"}));
    EXPECT_TRUE(VipLevelBox::firstChargeEntries(screen, Value(2), gifts, true).empty());
    EXPECT_TRUE(VipLevelBox::firstChargeEntries(screen, Value::undefined(), gifts, true).empty());
    // The gift table has no "coin" key; the entry is put in front by the function itself and
    // carries -1 in place of an amount.
    EXPECT_EQ(VipLevelBox::firstChargeEntries(screen, Value(1), gifts, true).front().second.toNumber(), -1);
}

// The same three cases as in the level box leave one half alone, here 640 - 2 × 35 = 570 wide.
// Paired, both are 280 wide with a gap of 10: 35 + 280 + 10 = 325, and 325 + 280 ends 35 before
// the right edge.
TEST(PanelInfoVIPRules, TheHalvesOfThePrivilegesPopUp) {
    struct Case {
        const char* what;
        int lv, chosen;
        bool leftEmpty, alone, rightTitle;
        double rightX, rightWidth;
        std::uint32_t rightColor;
    } cases[] = {
        {"VIP 0: alone, no title", 0, 3, true, true, false, 35, 570, 0xFFCC66},
        {"the player's own level: alone with the title", 3, 3, true, true, true, 35, 570, 0xFFCC66},
        {"at the cap: alone with the title", 5, 2, true, true, true, 35, 570, 0xFFCC66},
        {"between: two halves", 2, 4, false, false, false, 325, 280, 0x62CD62},
    };
    for (const auto& c : cases) {
        const auto left = PanelInfoVIP::half(0, c.lv, c.chosen, 5, 640);
        const auto right = PanelInfoVIP::half(1, c.lv, c.chosen, 5, 640);
        EXPECT_EQ(left.empty, c.leftEmpty) << c.what;
        EXPECT_EQ(right.alone, c.alone) << c.what;
        // A lone right half has the title unless the player is VIP 0. In a pair the title goes to
        // the left half, so the right one has none.
        EXPECT_EQ(right.title, c.rightTitle) << c.what;
        EXPECT_EQ(right.x, c.rightX) << c.what;
        EXPECT_EQ(right.width, c.rightWidth) << c.what;
        EXPECT_EQ(right.color2, c.rightColor) << c.what;
        if (!c.leftEmpty) {
            EXPECT_EQ(left.x, 35) << c.what;
            EXPECT_EQ(left.width, 280) << c.what;
            EXPECT_TRUE(left.title) << c.what;
        }
    }
}

// Opens the views with three products, a monthly card on offer and a VIP 2 player.
// GlobalFunction's alert factory is replaced by one that stores text and buttons, so a test can
// read an alert and press its buttons itself.
struct ShopCoinScreens : socialshoptest::SocialShopFixture {
    testing_pay::PayShowsView<com::pelvan::game::ui::view::ScreensPlayerView> payView;
    struct Alert {
        std::string info;
        bool hasOk = false;
        std::optional<GlobalFunction::AlertButtonGroup> group;
    };
    std::vector<Alert> alerts;

    ShopCoinScreens() {
        GlobalData::s_mConfig_pay = Value::newObject({{"1", Value::newArray({6, 0, 2})},
                                                      {"2", Value::newArray({30, 30, 10})},
                                                      {"m30", Value::newArray({25, 0, 3})}});
        // The first field names the product that is the monthly card; "m30" is also a normal entry
        // of the pay table above, which is where its price and sort key come from.
        GlobalData::s_mConfig_simple.set("mon_card", Value::newArray({"m30", 300, 100, 30}));
        GlobalData::s_mConfig_simple.set("task_money_rate", 1.5);
        // This switch puts the card on offer; at 0 the shop leaves it out although it stays in the
        // pay table.
        GlobalData::s_mConfig_client.set("pay_fun_30", 1);
        player(Value::undefined());
        // The button group is copied into the record, so ok and no can be called after the caller
        // has returned. The caller still gets a display object, an empty sprite, to work with.
        GlobalFunction::s_alertFactory = [this](const std::string&, const std::string& info,
                                                std::optional<GlobalFunction::AlertButtonGroup> group) {
            alerts.push_back({info, group && static_cast<bool>(group->ok), group});
            return std::make_shared<engine::display::Sprite>();
        };
        PanelActivityFund::s_isPay = false;
    }
    ~ShopCoinScreens() override {
        // The factory's lambda points at this fixture, so it has to go before the recorded alerts
        // do.
        GlobalFunction::s_alertFactory = nullptr;
        com::pelvan::game::global::GlobalPay::resetForTests();
        // Repeated here although the purchase test restores it: a failing ASSERT leaves a test
        // early and would skip the lines at its end.
        com::pelvan::global::MainConfig::s_canPay = true;
        PanelActivityFund::s_isPay = false;
        PanelInfoVIP::resetForTests();
    }
    // A VIP 2 player who charged before (no pay-only box), with a monthly card ending at `card`.
    static void player(const Value& card) {
        Value attrs = Value::newObject({{"pay_first", 0}, {"pay_first_gift", 2}});
        // Without a card the key is left out altogether rather than stored as undefined, like a
        // player who never bought one.
        if (!card.isUndefined()) attrs.set("mon_card", card);
        GlobalData::s_userData(Value::newObject({{"uid", "10001"}, {"lv", 30}, {"vip_lv", 2}, {"coin", 300},
                                                 {"vip_time", (kNowS + 5 * kDay) * 1000}, {"attrs", attrs}}));
    }
    com::pelvan::game::ui::stage::ScreenRouter* router() {
        return com::pelvan::game::ui::stage::ScreenRouter::of(screens.get());
    }
    // Looked up afresh at each call; null when the slot is empty or holds another type, so tests
    // assert it before use.
    PanelShopCoin* shop() { return dynamic_cast<PanelShopCoin*>(router()->slot("mPanelShopCoin").get()); }
    PanelPayPop* payPop() { return dynamic_cast<PanelPayPop*>(router()->slot("mPanelPVPPay").get()); }
    // The last child is visited first, so the result is not in display order; tests pick a row by
    // its id. The pointers are borrowed from the list and end with its rows.
    static std::vector<ItemShopCoin*> rows(lattice::controls::List& list) {
        std::vector<ItemShopCoin*> out;
        std::vector<engine::display::DisplayObject*> todo{&list};
        while (!todo.empty()) {
            auto* at = todo.back();
            todo.pop_back();
            if (auto* row = dynamic_cast<ItemShopCoin*>(at)) out.push_back(row);
            if (auto* box = dynamic_cast<engine::display::DisplayObjectContainer*>(at))
                for (int i = 0; i < box->numChildren(); ++i) todo.push_back(box->getChildAt(i).get());
        }
        return out;
    }
    // Looks at direct children only: a caption inside a nested button is not returned.
    static std::vector<std::string> texts(engine::display::DisplayObjectContainer& box) {
        std::vector<std::string> out;
        for (int i = 0; i < box.numChildren(); ++i)
            if (auto* field = dynamic_cast<engine::text::TextField*>(box.getChildAt(i).get())) out.push_back(field->text());
        return out;
    }
    // Needs an open shop with a built list; null means that no row is the card.
    ItemShopCoin* cardRow() {
        for (auto* row : rows(*shop()->mList))
            if (row->isMonthlyCard()) return row;
        return nullptr;
    }
};

TEST_F(ShopCoinScreens, TheShopListsTheProductsInTextOrderWithTheirCoins) {
    showScreen("center_shop_coin");
    settle();
    ASSERT_TRUE(shop() && shop()->mList);
    // The sort keys are 10, 2 and 3, and as text "10" < "2" < "3", so product 2 leads and the card
    // comes last.
    EXPECT_EQ(idsOf(shop()->mItemArrTemp), (std::vector<std::string>{"2", "1", "m30"}));
    const auto shown = rows(*shop()->mList);
    ASSERT_EQ(shown.size(), 3u);
    for (auto* row : shown) {
        const auto lines = texts(*row);
        const std::string id = platform::ToString(row->data()["id"]);
        if (id == "1") {
            // price 6, bonus 0, rate 1.5: 90 coins and no bonus line
            EXPECT_NE(std::find(lines.begin(), lines.end(), "90 " + com::pelvan::game::global::text(20149)), lines.end());
            EXPECT_EQ(std::find(lines.begin(), lines.end(), com::pelvan::game::global::text(90387, Value(0))), lines.end());
        } else if (id == "2") {
            // The bonus line is there for product 2 with its bonus of 30, whereas product 1 with
            // bonus 0 must not show one at all.
            EXPECT_NE(std::find(lines.begin(), lines.end(), com::pelvan::game::global::text(90387, Value(30))), lines.end());
        }
    }
}

// Carries the limits of cardState() through to the built row. Half a day left is the odd one: the
// card is still running, yet the row shows the no-card note.
TEST_F(ShopCoinScreens, TheMonthlyCardRowGreysItsButtonWhileMoreDaysAreLeftThanItsLimit) {
    struct Case {
        const char* what;
        Value card;
        bool enabled;
        bool note;   // the no-card note rather than the days left
    } cases[] = {
        {"40 days left", Value((kNowS + 40 * kDay) * 1000), false, false},
        {"exactly 30 days", Value((kNowS + 30 * kDay) * 1000), true, false},
        {"half a day", Value((kNowS + kDay / 2) * 1000), true, true},
        {"no card", Value::undefined(), true, true},
    };
    for (const auto& c : cases) {
        // The player is set before the shop opens, since the row takes the card's state while it
        // is built.
        player(c.card);
        showScreen("center_shop_coin");
        settle();
        auto* row = cardRow();
        ASSERT_TRUE(row) << c.what;
        EXPECT_EQ(row->buyButton()->enabled(), c.enabled) << c.what;
        const auto lines = texts(*row);
        const bool note = std::find(lines.begin(), lines.end(), com::pelvan::game::global::text(20404)) != lines.end();
        EXPECT_EQ(note, c.note) << c.what;
        alerts.clear();
        if (!c.enabled) {
            // The handler is called directly, so a greyed button still answers; the alert has to
            // name the limit of 30 days.
            row->onTRIGGERED_btn(nullptr);
            ASSERT_EQ(alerts.size(), 1u) << c.what;
            EXPECT_NE(alerts[0].info.find("30"), std::string::npos) << alerts[0].info;
        }
        // Leaving the shop makes the next case open it again and build its row from the new
        // player.
        showScreen("center_shop");
        settle(2);
    }
}

// With paying switched off, a started purchase ends in an error message, so the number of messages
// counts the purchases. Asking and "no" leave it at 0, "ok" makes it 1, and a press on the other
// channel makes it 2 without an alert. The row is the same throughout, so the channel is read at
// the press and not when the row is built.
TEST_F(ShopCoinScreens, OnAQvChannelTheBuyButtonAsksFirstAndOnlyOkPays) {
    const std::string channel = com::pelvan::game::global::GlobalLocalStore::s_pf_type_curr;
    com::pelvan::game::global::GlobalLocalStore::s_pf_type_curr = "qvandroid";
    std::vector<std::string> payErrors;   // this build cannot pay: a purchase started says so
    com::pelvan::global::MainConfig::s_canPay = false;
    payView.popErrorShown = [&](const std::string& m) { payErrors.push_back(m); };
    showScreen("center_shop_coin");
    settle();
    ItemShopCoin* six = nullptr;
    for (auto* row : rows(*shop()->mList))
        if (platform::ToString(row->data()["id"]) == "1") six = row;
    ASSERT_TRUE(six);
    six->onTRIGGERED_btn(nullptr);
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_TRUE(alerts[0].hasOk);
    EXPECT_NE(alerts[0].info.find("90"), std::string::npos) << "the total: 90 coins, no bonus: " << alerts[0].info;
    alerts[0].group->no();
    EXPECT_TRUE(payErrors.empty()) << "no buys nothing";
    alerts[0].group->ok();
    EXPECT_EQ(payErrors.size(), 1u) << "ok starts the purchase";
    // Elsewhere the purchase starts at once.
    com::pelvan::game::global::GlobalLocalStore::s_pf_type_curr = channel;
    alerts.clear();
    six->onTRIGGERED_btn(nullptr);
    EXPECT_TRUE(alerts.empty());
    EXPECT_EQ(payErrors.size(), 2u);
    com::pelvan::game::global::GlobalPay::resetForTests();
    com::pelvan::global::MainConfig::s_canPay = true;
}

TEST_F(ShopCoinScreens, TheCardIsNotListedWhileItIsNotOffered) {
    // Changed before the shop opens, because the product list is put together on opening.
    GlobalData::s_mConfig_client.set("pay_fun_30", 0);
    showScreen("center_shop_coin");
    settle();
    EXPECT_EQ(idsOf(shop()->mItemArrTemp), (std::vector<std::string>{"2", "1"}));
}

TEST_F(ShopCoinScreens, BackClosesTheChosenLevelsBoxFirstThenLeavesForItsTarget) {
    showScreen("center_shop_coin");
    settle();
    auto* screen = shop();
    ASSERT_TRUE(screen);
    // Level 4 differs from the player's 2. The box takes the list's place, which is why the list
    // is hidden and not removed.
    GlobalData::s_mEventDispatcher->dispatchEventWith("show_vip_info", false, Value::newObject({{"id", 4}}));
    EXPECT_TRUE(screen->vipBox().isVIPInfo);
    EXPECT_TRUE(screen->vipBox().mVIP_box);
    EXPECT_FALSE(screen->mList->visible());
    // The first press closes the box and shows the list again; the shop stays in its slot, which
    // the comparison after it confirms.
    screen->onBTN_NAME_BACK();
    EXPECT_FALSE(screen->vipBox().isVIPInfo);
    EXPECT_FALSE(screen->vipBox().mVIP_box);
    EXPECT_TRUE(screen->mList->visible());
    EXPECT_EQ(shop(), screen);

    struct Case {
        const char* what;
        bool fund, fromHome;
        const char* target;
    } cases[] = {
        {"the fund event opened it", true, true, "center_activity"},
        {"the home screen opened it", false, true, "center_main"},
        {"anything else", false, false, "center_shop"},
    };
    for (const auto& c : cases) {
        // Both flags are set anew in each case because backTarget() can change the second.
        PanelActivityFund::s_isPay = c.fund;
        GlobalData::s_shopInByMain = c.fromHome;
        EXPECT_EQ(PanelShopCoin::backTarget(), c.target) << c.what;
        // Asking for the target uses up the home flag: after "center_main" it is false, so a
        // second call would give "center_shop". When the fund flag wins, the home flag is left as
        // it was, here true.
        EXPECT_EQ(GlobalData::s_shopInByMain, c.fund && c.fromHome) << c.what;
    }
}

// Both values are static and would outlive the shop: a fund flag left true would send a later back
// press to "center_activity". The tab is first moved to 2, so that the 0 at the end proves a
// reset.
TEST_F(ShopCoinScreens, LeavingTheShopClearsTheFundFlagAndTheShopTab) {
    showScreen("center_shop_coin");
    settle();
    PanelActivityFund::s_isPay = true;
    GlobalData::s_shopType = 0;
    shop()->selectTab(2);
    EXPECT_EQ(GlobalData::s_shopType, 2);
    showScreen("center_shop");
    settle(2);
    EXPECT_FALSE(PanelActivityFund::s_isPay);
    EXPECT_EQ(GlobalData::s_shopType, 0);
}

TEST_F(ShopCoinScreens, BothVipTabsKeepTheListsLayoutOfTheShop) {
    // A VIP 2 player below the cap: the level tab lists its rows, the gift tab its packs, both in
    // the shop's own list (gap 5, centred, bottom padding 35).
    GlobalData::s_mConfig_simple.set("vip_config", Value::newArray({10, 15, 10, 10, 1}));
    showScreen("center_shop_coin");
    settle();
    for (int tab : {1, 2}) {
        shop()->selectTab(tab);
        settle();
        ASSERT_TRUE(shop()->mList) << tab;
        // The rows are checked first, so that the layout is read from a filled list and not from
        // an empty one.
        ASSERT_GT(shop()->mList->dataProvider()->length(), 0) << tab;
        const auto layout = std::dynamic_pointer_cast<lattice::layout::VerticalLayout>(shop()->mList->layout());
        ASSERT_TRUE(layout) << tab;
        EXPECT_EQ(layout->gap(), 5) << tab;
        EXPECT_EQ(layout->horizontalAlign(), "center") << tab;
        EXPECT_TRUE(layout->hasVariableItemDimensions()) << tab;
        EXPECT_EQ(layout->paddingTop(), 0) << tab;
        EXPECT_EQ(layout->paddingBottom(), 35) << tab;
    }
}

// Rebuilding must replace the strip. The loop finds only the current strip by identity; an old one
// left behind would escape it, so the child count is compared over one more rebuild.
TEST_F(ShopCoinScreens, TheStripIsBuiltOnceHoweverOftenItIsRebuilt) {
    showScreen("center_shop_coin");
    settle();
    auto& box = shop()->vipBox();
    for (int i = 0; i < 3; ++i) box.setVIPUI(false, false, false);
    int strips = 0;
    for (int i = 0; i < shop()->numChildren(); ++i)
        if (shop()->getChildAt(i) == box.mBox_info) ++strips;
    EXPECT_EQ(strips, 1);
    const int children = shop()->numChildren();
    box.setVIPUI(false, false, false);
    EXPECT_EQ(shop()->numChildren(), children);
    box.setVIPUI(true);
    // The single true argument takes the strip down, and the pointer is cleared with it. That
    // makes the second call harmless and keeps the event below from opening a box.
    EXPECT_FALSE(box.mBox_info);
    box.setVIPUI(true);   // nothing built: nothing happens
    // No strip: the event opens nothing either.
    GlobalData::s_mEventDispatcher->dispatchEventWith("show_vip_info", false, Value::newObject({{"id", 4}}));
    EXPECT_FALSE(box.mVIP_box);
}

// The event is sent by hand, without a coin request, so the rebuild is shown to hang on the event
// alone and not on a changed balance.
TEST_F(ShopCoinScreens, UpdateShopCoinRebuildsTheShopsListAndThePayPopUpsList) {
    showScreen("center_shop_coin");
    showPops();
    screens->showPanel("center_pvp_pay", false, true);
    settle();
    ASSERT_TRUE(shop() && payPop());
    // Holding the old lists keeps their addresses taken, so different pointers can only mean new
    // lists.
    const auto shopList = shop()->mList;
    const auto popList = payPop()->mList;
    ASSERT_TRUE(shopList && popList);
    EXPECT_EQ(rows(*popList).size(), 3u);
    GlobalData::s_mEventDispatcher->dispatchEventWith("update_shop_coin");
    settle();
    EXPECT_NE(shop()->mList, shopList);
    EXPECT_NE(payPop()->mList, popList);
    EXPECT_EQ(rows(*shop()->mList).size(), 3u);
    EXPECT_EQ(rows(*payPop()->mList).size(), 3u);
}

TEST_F(ShopCoinScreens, ThePayPopUpOnAChannelWithItsOwnStoreListsNothing) {
    const std::string channel = com::pelvan::game::global::GlobalLocalStore::s_pf_type_curr;
    // Set before the pop-up opens, as its list and button are built then.
    com::pelvan::game::global::GlobalLocalStore::s_pf_type_curr = "hobios";
    showPops();
    screens->showPanel("center_pvp_pay", false, true);
    settle();
    ASSERT_TRUE(payPop());
    // The list object is still there, only without rows, so it can be dereferenced.
    EXPECT_TRUE(rows(*payPop()->mList).empty());
    EXPECT_TRUE(payPop()->vipBox().mBtn_goPay);
    EXPECT_TRUE(payPop()->vipBox().mBox_info->visible());
    // The shop lists its products on every channel.
    showScreen("center_shop_coin");
    settle();
    // The channel is still the one with its own store, so the three rows show that the rule
    // applies to the pop-up and not to the shop.
    EXPECT_EQ(rows(*shop()->mList).size(), 3u);
    com::pelvan::game::global::GlobalLocalStore::s_pf_type_curr = channel;
}

// With nothing chosen the level is the cap, 5; the choice is kept as text and "3" is read back as
// 3. Opening the panel must not clear it, so the same level is there the next time.
TEST_F(ShopCoinScreens, ThePrivilegesPopUpShowsTheCapWithoutAChoiceAndKeepsTheLastChoice) {
    EXPECT_EQ(PanelInfoVIP::chosenLevel(), 5);   // the default scenario's display cap
    PanelInfoVIP::s_data = "3";
    EXPECT_EQ(PanelInfoVIP::chosenLevel(), 3);
    showPops();
    screens->showPanel("center_shop_vip_info", false, true);
    settle();
    EXPECT_EQ(PanelInfoVIP::s_data, std::optional<std::string>("3"));
}

}  // namespace
