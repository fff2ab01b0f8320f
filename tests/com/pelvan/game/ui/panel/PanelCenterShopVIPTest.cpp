// The shop-and-VIP screen: its tabs by the VIP switch and the opener's choice, the shop type it
// records, the pay button; the casino tab's cards, free-draw countdowns and labels and card taps;
// the shop tab's entries and list; the VIP tabs' box, level rows and gift-pack rows.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "com/pelvan/display/TabBarLattice.h"
#include "com/pelvan/display/TextFieldHtmlRenderer.h"
#include "com/pelvan/game/global/LanguageText.h"
#include "com/pelvan/game/ui/element/ZAV_Button.h"
#include "com/pelvan/game/ui/element/ZAV_HtmlText.h"
#include "com/pelvan/game/ui/element/ZAV_IconText.h"
#include "com/pelvan/game/ui/element/ZAV_TimeStatus.h"
#include "com/pelvan/game/ui/panel/DrawFixture.h"
#include "com/pelvan/game/ui/panel/PanelCenterShopVIP.h"
#include "com/pelvan/game/ui/panel/PanelExchange.h"
#include "com/pelvan/game/ui/shape/VipTabFills.h"
#include "engine/display/Image.h"
#include "lattice/controls/List.h"
#include "lattice/data/ListCollection.h"
#include "lattice/display/Scale9Image.h"
#include "lattice/layout/VerticalLayout.h"
#include "platform/Json.h"

namespace {

using com::pelvan::game::ui::panel::PanelCenterShopVIP;
using com::pelvan::game::ui::panel::PanelExchange;
namespace vip = com::pelvan::game::ui::shape::vip;
using drawtest::kDay;
using drawtest::kNowS;
using platform::Value;
using screentest::GlobalData;

// The text of an HTML line without its tags and white space.
std::string plain(const std::string& html) {
    // Everything from '<' up to the next '>' is dropped, and so are spaces and line ends outside
    // tags, so "<b>a b</b>" gives "ab". Entities such as &lt; are not decoded, and tabs stay.
    std::string out;
    bool tag = false;
    for (char c : html) {
        if (c == '<') tag = true;
        else if (c == '>') tag = false;
        else if (!tag && c != ' ' && c != '\n' && c != '\r') out += c;
    }
    return out;
}
// A text as the colour markup shows it: its markers gone, without white space.
std::string squeezed(const std::string& s) {
    // Only the bracket characters go; what stands between them stays. This is applied to the
    // expected text and plain() to the shown one, so a bracket left on screen makes the comparison
    // fail.
    std::string out;
    for (char c : plain(s))
        if (std::string("()[]{}").find(c) == std::string::npos) out += c;
    return out;
}

// Keeps the rows' order, so comparing the result checks the sorting as well as the choice of rows.
// Reading through toString() lets a test write its expected ids as text.
std::vector<std::string> ids(const Value& entries) {
    std::vector<std::string> out;
    for (std::size_t i = 0; i < entries.length(); ++i) out.push_back(entries[i]["id"].toString());
    return out;
}

// The opener's choice is a static that outlives each screen object, so the panel's reset runs
// before and after each test. Tests that open tab 2 or 3 without calling vipOn() rely on the base
// fixture having the VIP switch on.
struct ShopVIP : drawtest::DrawFixture {
    ShopVIP() { PanelCenterShopVIP::resetForTests(); }
    ~ShopVIP() override { PanelCenterShopVIP::resetForTests(); }

    // The choice has to be written before the screen is shown, because the first build picks its
    // tab from it. The returned pointer keeps the panel object alive after another screen replaces
    // it, which is how tests can still read its members then.
    std::shared_ptr<PanelCenterShopVIP> open(int tab) {
        PanelCenterShopVIP::s_selectType = tab;
        showScreen("center_shopAndVIP");
        settle(5);
        return centre<PanelCenterShopVIP>();
    }
    // Call this before open(): the number of tabs is checked on a screen opened after the switch
    // was set.
    static void vipOn(bool on) { GlobalData::s_mConfig_client.set("is_vip", on ? 1 : 0); }
    // A VIP player: level `lv`, VIP time left `secondsLeft`, gift packs `bought`.
    static void vipPlayer(int lv, double secondsLeft, const char* bought = "[]") {
        // Nothing is stored back afterwards: the edits reach the player's record because these
        // values refer to the shared object. Call it before open(), so that the first build sees
        // the new state.
        Value user = GlobalData::s_userData();
        user.set("vip_lv", lv);
        // The date takes milliseconds while kNowS and secondsLeft are seconds. With 0 seconds left
        // the end falls exactly on the present, which the box test expects to count as no VIP
        // time.
        user.set("vip_time", Value::date((kNowS + secondsLeft) * 1000));
        Value attrs = user["attrs"];
        attrs.set("vip_gift_buy", platform::Json::parse(bought));
    }
    // A VIP table of levels 0 to `top` (an array, as the server sends it), each with a gift pack.
    static void vipTable(int top, int listLimit) {
        // A level is its position in the array, so top 8 makes nine records. The coin amount is
        // ten times the level, which lets a test tell from a row's data which level it came from:
        // 60 means level 6.
        Value table = Value::newArray();
        for (int i = 0; i <= top; ++i)
            table.push(Value::newObject({{"need_exp", i * 100}, {"gift_buy", Value::newObject({{"coin", i * 10}})}}));
        GlobalData::s_mConfig_vip = table;
        // The last number limits the level rows and may differ from the table's top: vipTable(8,
        // 3) has records up to level 8 but a limit of 3.
        GlobalData::s_mConfig_simple.set("vip_config", Value::newArray({0, 1, top, listLimit}));
    }
};

// ---- The frame ----

TEST_F(ShopVIP, TheTabsFollowTheVipSwitchAndTheOpenersChoice) {
    struct Case {
        bool vip;
        int selectType;
        int tabs;
        int shown;
    } cases[] = {
        {false, 0, 2, 0}, {false, 1, 2, 1}, {true, 0, 4, 0}, {true, 2, 4, 2}, {true, 3, 4, 3},
        {false, 2, 2, 0},   // a tab the screen does not have: the casino
    };
    for (const auto& c : cases) {
        // Going to another screen first makes each case open the shop afresh instead of finding
        // the one from the case before.
        showScreen("center_main");
        vipOn(c.vip);
        // -1 is no tab, so the later check on s_shopType can only pass if this opening wrote it.
        // Without this, a case expecting tab 0 could pass on a value left by an earlier one.
        GlobalData::s_shopType = -1;
        auto s = open(c.selectType);
        ASSERT_TRUE(s);
        ASSERT_TRUE(s->mTabBar);
        EXPECT_EQ(static_cast<int>(s->mTabBar->dataProvider()->length()), c.tabs) << c.vip << " " << c.selectType;
        EXPECT_EQ(s->shownTab(), c.shown) << c.selectType;
        EXPECT_EQ(s->mTabBar->selectedIndex(), c.shown);
        EXPECT_EQ(GlobalData::s_shopType, c.shown) << "the first build is recorded";
        EXPECT_EQ(PanelCenterShopVIP::s_selectType, c.selectType) << "the screen never writes the opener's choice";
    }
}

TEST_F(ShopVIP, EveryTabChangeIsRecordedAndBuildsThatTabOnly) {
    auto s = open(0);
    ASSERT_TRUE(s->casinoSprite);
    // The order matters: it goes from shop to VIP, between the two VIP tabs, from VIP back to the
    // casino, and to VIP again. The 0 after 3 is the one step that shows whether a list hidden by
    // a VIP tab comes back.
    for (int tab : {1, 2, 3, 0, 2}) {
        s->selectTab(tab);
        settle(5);
        EXPECT_EQ(GlobalData::s_shopType, tab);
        EXPECT_EQ(s->shownTab(), tab);
        EXPECT_EQ(bool(s->casinoSprite), tab == 0) << tab;
        EXPECT_EQ(bool(s->mBox_info), tab >= 2) << tab;
        if (tab < 2) { EXPECT_TRUE(s->mList->visible()) << "the list is shown again after a VIP tab"; }
    }
    // The last tab shown was 2, yet the choice is still the 0 that open() wrote: tab changes go to
    // s_shopType alone.
    EXPECT_EQ(PanelCenterShopVIP::s_selectType, 0);
}

TEST_F(ShopVIP, ThePayButtonOpensThePayPopUpAndTheShopEventStopsWithTheScreen) {
    auto s = open(1);
    ASSERT_TRUE(s->pay_btn);
    EXPECT_EQ(s->pay_btn->name(), "pay_btn");
    EXPECT_EQ(s->getChildIndex(s->pay_btn.get()) >= 0, true);
    // Opening the screen may itself record steps, and the next check compares the whole list.
    steps.clear();
    s->pay_btn->dispatchEventWith("triggered");
    EXPECT_EQ(steps, std::vector<std::string>{"pop center_pvp_pay"});

    // The comparison is between pointers, not contents, so refilling the same list in place would
    // not satisfy it.
    auto list = s->mList;
    GlobalData::s_mEventDispatcher->dispatchEventWith("update_shop_list");
    EXPECT_NE(s->mList, list) << "the shop list is rebuilt while shown";
    showScreen("center_main");
    EXPECT_FALSE(GlobalData::s_mEventDispatcher->hasEventListener("update_shop_list"));
    EXPECT_FALSE(GlobalData::s_mEventDispatcher->hasEventListener("update_vip_gift"));
    // The panel object is still held by s here, so a listener left behind would have a live panel
    // to rebuild and the list would be set again.
    GlobalData::s_mEventDispatcher->dispatchEventWith("update_shop_list");   // nothing left to rebuild
    EXPECT_FALSE(s->mList);
}

// ---- The casino tab ----

TEST_F(ShopVIP, TheFreeDrawStateOfEachPoolDecidesCountdownLabelAndTap) {
    const std::string daily = "3";
    // The times are seconds measured against a wait of one day for pool A and two days for pool B.
    // So kDay + 5 is five seconds past A's wait, and 2 * kDay - 50 is fifty seconds short of B's.
    // Pool A also needs a draw left of its three a day: in the first case its wait is over but all
    // three are used, so it shows neither countdown nor label and a tap opens the normal pop-up.
    // With one used, the label says 2 of 3.
    struct Case {
        const char* what;
        double scoreAgo, coinAgo;
        int used;
        bool timeA, freeA, timeB, freeB;
        std::string labelA;
        std::vector<std::string> tapA, tapB;
    } cases[] = {
        {"no free point draw left today", kDay + 5, 2 * kDay + 5, 3, false, false, false, true, "",
         {"pop center_casino_A"}, {"event update_casino_free_B"}},
        {"both waiting", kDay - 50, 2 * kDay - 50, 0, true, false, true, false, "",
         {"pop center_casino_A"}, {"pop center_casino_B"}},
        {"a free point draw due, two of three left", kDay + 5, 5, 1, false, true, true, false,
         com::pelvan::game::global::text(90436, 2, 3), {"event update_casino_free_A"}, {"pop center_casino_B"}},
    };
    for (const auto& c : cases) {
        showScreen("center_main");
        player(c.scoreAgo, c.coinAgo, c.used);
        auto s = open(0);
        ASSERT_TRUE(s->casinoSprite) << c.what;
        EXPECT_EQ(bool(s->mTime_a), c.timeA) << c.what;
        EXPECT_EQ(bool(s->mFree_a), c.freeA) << c.what;
        EXPECT_EQ(bool(s->mTime_b), c.timeB) << c.what;
        EXPECT_EQ(bool(s->mFree_b), c.freeB) << c.what;
        if (s->mTime_a) { EXPECT_EQ(s->mTime_a->timerName(), "mTime_a"); }
        if (s->mTime_b) { EXPECT_EQ(s->mTime_b->timerName(), "mTime_b"); }
        if (c.freeA) { EXPECT_EQ(s->mFree_a->infoStr(), c.labelA) << c.what; }
        if (c.freeB) { EXPECT_EQ(s->mFree_b->infoStr(), com::pelvan::game::global::text(90441)); }
        // The colour is checked only where card A has its free label; the other cases make no
        // claim about it.
        if (s->mFree_a) { EXPECT_EQ(s->_mColor, PanelCenterShopVIP::FREE_COLOR); }
        steps.clear();
        s->pressCard(PanelCenterShopVIP::BTN_NAME_CASINO_A);
        EXPECT_EQ(steps, c.tapA) << c.what;
        // Card B is tapped on a newly opened screen, so whatever the tap on card A opened or
        // started is not in the way. The player's draw times are not set again.
        showScreen("center_main");
        s = open(0);
        steps.clear();
        s->pressCard(PanelCenterShopVIP::BTN_NAME_CASINO_B);
        EXPECT_EQ(steps, c.tapB) << c.what;
    }
}

// Both pools have a free draw due here, so with room in the bag each tap would send its free-draw
// event. Getting an alert instead shows that the bag is checked before the free draw.
TEST_F(ShopVIP, AFullHeroBagStopsBothPoolsButNotTheExchange) {
    player(kDay + 5, 2 * kDay + 5, 0);
    bagSize(3);   // three heroes already
    auto s = open(0);
    steps.clear();
    for (const char* card : {PanelCenterShopVIP::BTN_NAME_CASINO_A, PanelCenterShopVIP::BTN_NAME_CASINO_B}) {
        // Alerts are cleared for each card, so each must raise its own. The steps are not cleared
        // inside the loop, so the check after it covers both taps.
        alerts.clear();
        s->pressCard(card);
        EXPECT_EQ(alerts.size(), 1u) << card;
    }
    EXPECT_TRUE(steps.empty()) << "no pool, no free draw";
    EXPECT_EQ(GlobalData::s_userData_avatarNum(), 3);
    alerts.clear();
    s->pressCard(PanelCenterShopVIP::BTN_NAME_CASINO_C);
    EXPECT_TRUE(alerts.empty());
    // The exchange's route names no panel: the pop-up is told by its class.
    ASSERT_EQ(steps.size(), 1u);
    // rfind with position 0 can match only at the very start, so this tests for the prefix "pop"
    // whatever follows it.
    EXPECT_EQ(steps[0].rfind("pop", 0), 0u) << steps[0];
    EXPECT_TRUE(std::dynamic_pointer_cast<PanelExchange>(pops->getChildAt(pops->numChildren() - 1)))
        << "the medal exchange";
}

TEST_F(ShopVIP, ACountdownRunningOutShowsTheLabelWithoutRebuildingUnlessTheAllowanceIsGone) {
    for (bool allowanceGone : {false, true}) {
        showScreen("center_main");
        // Both pools are three seconds short of their waits, so the four-second tick below carries
        // both countdowns past their end.
        player(kDay - 3, 2 * kDay - 3, 0);
        auto s = open(0);
        ASSERT_TRUE(s->mTime_a);
        ASSERT_TRUE(s->mTime_b);
        EXPECT_FALSE(s->mFree_a);
        // The card frame and the info box are kept to compare pointers after the tick: a rebuild
        // of the tab would put other objects in their place.
        const auto frame = s->mBtn_a;
        const auto box = s->mInfo;
        if (allowanceGone) {   // the day's free draws were used meanwhile
            // The count changes after the tab was built and while the countdown runs. The label
            // must therefore depend on the count at the moment the countdown ends, not on one
            // remembered from the build.
            Value records = GlobalData::s_userData()["records"];
            records.set("free_wager_count", 3);
        }
        tick(4);
        // The countdown is hidden but still held by the panel, so code that runs later cannot take
        // a set mTime_a to mean that the pool is still waiting.
        EXPECT_FALSE(s->mTime_a->visible());
        EXPECT_EQ(bool(s->mFree_a), !allowanceGone) << "the point pool's label needs a free draw left";
        ASSERT_TRUE(s->mFree_b) << "the coin pool has no daily limit";
        EXPECT_EQ(s->mBtn_a, frame) << "nothing was built again";
        EXPECT_EQ(s->mInfo, box);
    }
}

TEST_F(ShopVIP, CardBsBackgroundFollowsItsHerosStarsAndTheSaleSitsOnItsFrame) {
    // The last part of the id decides: 6 gives the "3" background and 5 the "2" one. A part that
    // is no number gets the same background as 5.
    EXPECT_EQ(PanelCenterShopVIP::cardBBackground("A_2001_6"), "UI_bg_colorbottom_3_0000");
    EXPECT_EQ(PanelCenterShopVIP::cardBBackground("A_2001_5"), "UI_bg_colorbottom_2_0000");
    EXPECT_EQ(PanelCenterShopVIP::cardBBackground("A_2001_x"), "UI_bg_colorbottom_2_0000");
    EXPECT_EQ(PanelCenterShopVIP::cardHero(0), "A_1001_3");
    EXPECT_EQ(PanelCenterShopVIP::cardHero(1), "A_1301_3");
    EXPECT_EQ(PanelCenterShopVIP::cardHero(2), "A_1401_4");

    Value w = GlobalData::s_mConfig_simple["wager_avatar"];
    w.setAt(10, -1);
    auto s = open(0);
    EXPECT_FALSE(s->mSale);
    // The sale mark is made when the casino tab is built, so changing the entry is not enough: the
    // test goes to tab 1 and back to have it read again. An entry of -1 gives no mark, while 0
    // does give one.
    w.setAt(10, 0);
    s->selectTab(1);
    settle(5);
    s->selectTab(0);
    settle(5);
    ASSERT_TRUE(s->mSale);
    // Positions are checked against each other, not as fixed numbers, so the group may move as a
    // whole. The frame starts 5 left of card B, and card A starts one width of card B plus 15
    // further left.
    EXPECT_EQ(s->mSale->x(), s->mBtn_b->x());
    EXPECT_EQ(s->mSale->y(), s->mBtn_b->y());
    EXPECT_EQ(s->mBtn_b->x(), s->mCard_b->x() - 5);
    EXPECT_EQ(s->mCard_a->x(), s->mCard_b->x() - (s->mCard_b->width() + 15));
}

// ---- The shop tab ----

TEST_F(ShopVIP, TheShopTabListsFourEntriesInTheirOrderAtItsPlace) {
    // The switch changes the number of tabs but must leave this list's entries and place alone, so
    // both states expect the same.
    for (bool on : {false, true}) {
        showScreen("center_main");
        vipOn(on);
        auto s = open(1);
        ASSERT_TRUE(s->mList);
        EXPECT_EQ(s->mList->x(), -15);
        EXPECT_EQ(s->mList->y(), 128);
        EXPECT_EQ(s->mList->height(), double(GlobalData::s_center_height_curr) - 121) << on;
        const auto& provider = s->mList->dataProvider();
        ASSERT_EQ(provider->length(), 4);
        Value data = Value::newArray();
        for (int i = 0; i < 4; ++i) data.push(provider->getItemAt(i));
        const char* names[] = {"center_shop_avatar", "center_shop_energy", "center_shop_pvp", "center_shop_friend"};
        // The titles are not in rising order, so each one is checked against the name at the same
        // position; sorting either array would break the pairs.
        const int titles[] = {20096, 20095, 20098, 20097};
        for (std::size_t i = 0; i < 4; ++i) {
            EXPECT_EQ(data[i]["name"].toString(), names[i]);
            EXPECT_EQ(data[i]["title"].toNumber(), titles[i]);
        }
        EXPECT_FALSE(s->mBox_info);
    }
}

// ---- The VIP tabs ----

TEST_F(ShopVIP, TheBoxLinesFollowTheVipStateAndTab) {
    using com::pelvan::game::global::text;
    struct Case {
        const char* what;
        int lv;
        double secondsLeft;
        int tab;
        const char* bought;
        // An empty text here means that the first line is not compared. An empty secondText, in
        // contrast, is compared, and the second line must then be blank.
        std::string first;
        // The first line stands at 40 when it is the only one with text and moves up to 25 when
        // the second has text too. When every pack is bought, the second line counts as visible
        // but is blank, so the first stays at 40.
        double y;
        int second;   // 0 none, 1 shown, -1 hidden
        std::string secondText;
    } cases[] = {
        {"no VIP level, levels", 0, 0, 2, "[]", text(20200), 40, 0, ""},
        {"no VIP level, gifts", 0, 0, 3, "[]", text(20200), 40, 0, ""},
        {"VIP 3 without time", 3, 0, 2, "[]", text(20190, text(20197)), 40, -1, ""},
        {"VIP 3 with time, levels", 3, 7200, 2, "[]", "", 25, 1, text(20201, 1)},
        {"VIP 3 with time, gifts", 3, 7200, 3, "[]", text(20318), 25, 1, text(20319)},
        {"VIP 3 with time, every pack bought", 3, 7200, 3, "[1, 2, 3, 4, 5]", text(20491), 40, 1, ""},
    };
    for (const auto& c : cases) {
        showScreen("center_main");
        vipPlayer(c.lv, c.secondsLeft, c.bought);
        auto s = open(c.tab);
        ASSERT_TRUE(s->mBox_info) << c.what;
        ASSERT_TRUE(s->mTxt_VIPtime) << c.what;
        if (!c.first.empty()) { EXPECT_EQ(plain(s->mTxt_VIPtime->text()), squeezed(c.first)) << c.what; }
        EXPECT_EQ(s->mTxt_VIPtime->y(), c.y) << c.what;
        EXPECT_EQ(bool(s->mTxt_VIPExp), c.second != 0) << c.what;
        if (s->mTxt_VIPExp) {
            EXPECT_EQ(s->mTxt_VIPExp->visible(), c.second > 0) << c.what;
            // The second line keeps 35 below the first, at 60 or 75, even while hidden.
            EXPECT_EQ(s->mTxt_VIPExp->y(), c.y + 35) << c.what;
            EXPECT_EQ(plain(s->mTxt_VIPExp->text()), squeezed(c.secondText)) << c.what;
        }
        EXPECT_EQ(s->mBox_info->y(), s->mListY);
    }
}

TEST_F(ShopVIP, TheGiftTabListsUnboughtPacksUpToTwoLevelsAboveThePlayer) {
    // The player is level 4, so packs up to level 6 qualify. Without the bought 2 and 5 that
    // leaves 6, 4, 3 and 1, highest first; level 0 has a pack in the table but is not listed. A
    // table ending at 5 has no level 6 to offer.
    struct Case {
        int top;
        std::vector<std::string> ids;
    } cases[] = {{10, {"6", "4", "3", "1"}}, {5, {"4", "3", "1"}}};
    for (const auto& c : cases) {
        showScreen("center_main");
        vipTable(c.top, c.top);
        vipPlayer(4, 3600, "[2, 5]");
        auto s = open(3);
        EXPECT_EQ(ids(s->vipEntries()), c.ids) << c.top;
        // The row carries the level's own pack as data_base: for level 6 the coin amount must be
        // 60.
        EXPECT_EQ(s->vipEntries()[std::size_t{0}]["data_base"]["coin"].toNumber(), std::stod(c.ids[0]) * 10);
        EXPECT_EQ(s->mList->dataProvider()->length(), static_cast<int>(c.ids.size()));
    }
}

TEST_F(ShopVIP, TheLevelTabListsThePlayersLevelUpOnceAsTheTablesOwnRecords) {
    vipTable(8, 8);
    vipPlayer(5, 3600);
    auto s = open(2);
    EXPECT_EQ(ids(s->vipEntries()), (std::vector<std::string>{"5", "6", "7", "8"}));
    EXPECT_EQ(s->vipEntries()[std::size_t{0}]["indexID_s"].toNumber(), 5);
    EXPECT_EQ(s->mList->x(), (GlobalData::s_mStageWidth - s->mList->width()) / 2 + 15);
    // Leaving the tab, returning and sending the gift event give the screen several occasions to
    // list its rows. Adding to the earlier rows instead of starting anew would show level 5 twice.
    s->selectTab(3);
    settle(5);
    s->selectTab(2);
    settle(5);
    GlobalData::s_mEventDispatcher->dispatchEventWith("update_vip_gift");
    EXPECT_EQ(ids(s->vipEntries()), (std::vector<std::string>{"5", "6", "7", "8"})) << "each level once";
    EXPECT_EQ(s->mList->dataProvider()->length(), 4);
    // The rows are the table's own records; the levels below the player's get their id and level too.
    EXPECT_TRUE(s->vipEntries()[std::size_t{0}].identical(GlobalData::s_mConfig_vip[std::size_t{5}]));
    EXPECT_EQ(GlobalData::s_mConfig_vip[std::size_t{2}]["indexID_s"].toNumber(), 2);
    EXPECT_EQ(GlobalData::s_mConfig_vip[std::size_t{2}]["id"].toString(), "2");
    auto layout = std::dynamic_pointer_cast<lattice::layout::VerticalLayout>(s->mList->layout());
    ASSERT_TRUE(layout);
    EXPECT_EQ(layout->paddingTop(), -15);
    EXPECT_EQ(layout->paddingBottom(), 100);
}

TEST_F(ShopVIP, ALimitBelowThePlayersLevelListsNoRowsButStillBuildsTheBox) {
    // The limit of 3 is below the player's level 4, so no row may appear even though the table has
    // records for levels 4 to 8.
    vipTable(8, 3);
    vipPlayer(4, 3600);
    showScreen("center_main");
    // Starting on the shop tab means a list already stands at its shop position when the VIP tab
    // comes up, which gives the later check on its x a meaning.
    auto s = open(1);
    s->selectTab(2);
    settle(5);
    EXPECT_EQ(s->vipEntries().length(), 0u);
    EXPECT_EQ(s->mList->dataProvider()->length(), 0);
    EXPECT_FALSE(s->mList->hasEventListener("scroll"));
    EXPECT_NE(s->mList->x(), (GlobalData::s_mStageWidth - s->mList->width()) / 2 + 15) << "the list is not moved";
    EXPECT_TRUE(s->mBox_info);
    auto layout = std::dynamic_pointer_cast<lattice::layout::VerticalLayout>(s->mList->layout());
    ASSERT_TRUE(layout);
    EXPECT_EQ(layout->paddingTop(), -15);
    EXPECT_EQ(layout->paddingBottom(), 100);
}

// The two screens' thresholds over one table: at a VIP level equal to the limit this screen lists
// rows and the premium shop does not.
TEST_F(ShopVIP, TheLevelFillsThresholds) {
    // The equal pairs 5 and 5, and 0 and 0, are where the two thresholds differ. A limit that is
    // not a number refuses both: the text "5" is not converted, or level 1 would pass.
    struct Case {
        int lv;
        Value limit;
        bool upTo, below;
    } cases[] = {
        {4, Value(5), true, true}, {5, Value(5), true, false}, {6, Value(5), false, false},
        {0, Value(0), true, false}, {1, Value::null(), false, false}, {1, Value("5"), false, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(vip::fillsLevels(vip::Threshold::UpToLimit, c.lv, c.limit), c.upTo) << c.lv;
        EXPECT_EQ(vip::fillsLevels(vip::Threshold::BelowLimit, c.lv, c.limit), c.below) << c.lv;
    }
    // Sorting the keys as text would give 1, 10, 2. The key "x" is no level and is skipped, while
    // level 1 is listed although its record is null; its row is made separately, so the table
    // still holds null afterwards.
    const Value keyed = platform::Json::parse(R"({"2": {"a": 1}, "10": {"a": 2}, "x": {"a": 3}, "1": null})");
    EXPECT_EQ(ids(vip::levelEntries(keyed, 1)), (std::vector<std::string>{"1", "2", "10"})) << "by level, not by text";
    // The rows are the table's own records, which keep their id and level; a level below the
    // player's is not listed but gets them too.
    EXPECT_EQ(platform::Json::stringify(keyed),
              R"({"2":{"a":1,"id":"2","indexID_s":2},"10":{"a":2,"id":"10","indexID_s":10},"x":{"a":3},"1":null})");
    const Value below = platform::Json::parse(R"({"1": {"a": 1}, "2": {"a": 2}})");
    EXPECT_EQ(ids(vip::levelEntries(below, 2)), (std::vector<std::string>{"2"}));
    EXPECT_EQ(below["1"]["indexID_s"].toNumber(), 1);
    EXPECT_EQ(below["1"]["id"].toString(), "1");
    // A bought value that is no list counts as nothing bought. At level 0 packs reach up to level
    // 2, which leaves out 10.
    EXPECT_EQ(ids(vip::giftEntries(keyed, Value("not a list"), 0, 5)), (std::vector<std::string>{"2", "1"}));
}

}  // namespace

namespace {

// The countdowns and the box's centring callbacks belong to the screen: once it has left, a tick
// or a late drawing changes nothing and reaches nothing freed.
TEST_F(ShopVIP, LeavingStopsTheCountdownsAndTheCallbacks) {
    // Two seconds remain on both countdowns, so the five-second tick after leaving would run them
    // out if they were still going.
    player(kDay - 2, 2 * kDay - 2, 0);
    auto s = open(0);
    ASSERT_TRUE(s->mTime_a);
    s->selectTab(2);
    // The VIP tab gets a shorter settle than the usual 5 before it is left again, so that work its
    // box has put off can still be pending when the box goes.
    settle(1);
    s->selectTab(0);
    settle(5);
    showScreen("center_main");
    tick(5);
    settle(5);
    EXPECT_FALSE(s->mFree_a) << "no label made for a screen that has gone";
    EXPECT_FALSE(s->casinoSprite);
    EXPECT_FALSE(s->mBox_info);
}

}  // namespace
