// The hero draw's screens: the hub's buttons, badges, banner and free-draw markers, the pools'
// free-draw label and countdown, the checks and requests of every sender, the reply's booking and
// the hand-over to the reveal, and the result screen's rows.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "com/pelvan/display/TextFieldHtmlRenderer.h"
#include "com/pelvan/game/ui/element/ZAV_Button.h"
#include "com/pelvan/game/ui/element/ZAV_IconText.h"
#include "com/pelvan/game/ui/element/ZAV_MutilTextFieldIcon.h"
#include "com/pelvan/game/ui/element/ZAV_TextField.h"
#include "com/pelvan/game/ui/element/ZAV_TimeStatus.h"
#include "com/pelvan/game/ui/panel/DrawFixture.h"
#include "com/pelvan/game/ui/panel/PanelCasinoB.h"
#include "com/pelvan/game/ui/panel/PanelCasinoResult.h"
#include "com/pelvan/game/ui/screen/PanelCenterCasino.h"
#include "com/pelvan/game/ui/stage/ScreenRouterHooks.h"
#include "com/pelvan/global/MainConfig.h"
#include "engine/display/Image.h"
#include "engine/text/TextField.h"
#include "lattice/display/Scale3Image.h"
#include "platform/utils/Timer.h"

namespace {

using com::pelvan::game::ui::element::ZAV_TimeStatus;
using com::pelvan::game::ui::panel::PanelCasinoA;
using com::pelvan::game::ui::panel::PanelCasinoB;
using com::pelvan::game::ui::panel::PanelCasinoResult;
using com::pelvan::game::ui::screen::PanelCenterCasino;
using drawtest::kDay;
using drawtest::kNowS;
using platform::Value;
using screentest::GlobalData;
using Pool = com::pelvan::game::ui::panel::casino::Pool;

struct DrawScreens : drawtest::DrawFixture {
    std::shared_ptr<PanelCenterCasino> hub() {
        showScreen("center_casino");
        return centre<PanelCenterCasino>();
    }
    // The badge's sprite may exist while its picture is hidden, so the first child's visibility
    // decides. A missing or empty badge counts as not shown, and the child count is checked before
    // child 0 is read.
    static bool badgeShown(const std::shared_ptr<engine::display::Sprite>& badge) {
        return badge && badge->numChildren() > 0 && badge->getChildAt(0)->visible();
    }
};

TEST_F(DrawScreens, TheHubShowsItsBadgesBannerAndFreeMarkers) {
    // The point pool has 5 seconds left of its day, and the coin pool's two days ended 5 seconds
    // ago.
    player(kDay - 5, 2 * kDay + 5, 0, 5, 900);   // points for one draw, coins for none, a free coin draw due
    Value w = GlobalData::s_mConfig_simple["wager_avatar"];
    // w refers to the same array as the global configuration, so this write reaches the hub. It
    // has to come before hub(), which builds the screen from it.
    w.setAt(10, 0);   // on sale
    auto h = hub();
    ASSERT_TRUE(h);
    EXPECT_TRUE(badgeShown(h->hubBadge(Pool::Score))) << "points equal to one draw's price";
    // The badge follows the balance, not the free draw: 5 coins do not pay the price of 10, so it
    // stays hidden although a free coin draw is due.
    EXPECT_FALSE(badgeShown(h->hubBadge(Pool::Coin)));
    ASSERT_TRUE(h->hubSale()) << "a sale marker of 0 or more";
    EXPECT_EQ(h->hubSale()->x(), h->hubButton(1)->x());
    // A higher child index is drawn later and so lies on top.
    EXPECT_GT(h->getChildIndex(h->hubSale().get()), h->getChildIndex(h->hubBadge(Pool::Coin).get()))
        << "the banner lies over the coin button's badge";
    ASSERT_TRUE(h->hubCountdown(Pool::Score));
    EXPECT_TRUE(h->hubCountdown(Pool::Score)->visible());
    // The marker is hidden through its alpha and the countdown through its visible flag, so a test
    // of the marker's visible flag would tell nothing here.
    EXPECT_EQ(h->hubMarker(Pool::Score)->alpha(), 0);
    ASSERT_TRUE(h->hubCountdown(Pool::Coin));
    // The countdown object exists even when the draw is already due; it is just not visible. A
    // null countdown stands for another case, the used-up allowance.
    EXPECT_FALSE(h->hubCountdown(Pool::Coin)->visible());
    EXPECT_EQ(h->hubMarker(Pool::Coin)->alpha(), 1);
    EXPECT_EQ(h->hubCountdown(Pool::Score)->timerName(), PanelCenterCasino::TICK_HUB_SCORE);
    // On its card, 80 above the card's foot, at full size.
    const auto& card = h->hubButton(0);
    const auto& time = h->hubCountdown(Pool::Score);
    // The 109 is halved around the card's middle, and the cast drops the fraction before the
    // card's own x is added. Moving the cast outward could shift the result by one pixel.
    EXPECT_EQ(time->x(), static_cast<int>((card->width() - 109) * 0.5) + card->x() - 5);
    EXPECT_EQ(time->y(), card->y() + card->height() - 80);
    EXPECT_EQ(time->scaleX(), 1);
    EXPECT_EQ(time->scaleY(), 1);
    ASSERT_TRUE(h->hubTimer());
    EXPECT_TRUE(h->hubTimer()->running());

    // The point countdown runs out: its marker shows, nothing is built again.
    auto button = h->hubButton(0);
    // Six ticks run one second past the 5 that were left, so the countdown has certainly ended.
    tick(6);
    EXPECT_FALSE(h->hubCountdown(Pool::Score)->visible());
    EXPECT_EQ(h->hubMarker(Pool::Score)->alpha(), 1);
    // The same button object shows that the hub switched its markers in place and was not rebuilt.
    EXPECT_EQ(h->hubButton(0), button);
}

TEST_F(DrawScreens, NoFreePointDrawLeftShowsNoMarkerOnTheHub) {
    // The point pool's wait is long over, so the 3 used draws alone remove its marker. The coin
    // pool is one day into its two and still counts down.
    player(2 * kDay, kDay, 3);
    auto h = hub();
    // Here the countdown is not created at all, unlike a due draw, where it exists but is hidden.
    EXPECT_FALSE(h->hubCountdown(Pool::Score));
    EXPECT_EQ(h->hubMarker(Pool::Score)->alpha(), 0);
    EXPECT_TRUE(h->hubCountdown(Pool::Coin)->visible());
}

// The pool is opened first and the event follows, since the event is meant for the pool that has
// just appeared. The "free" event leads straight to a request with free set to 1, while the plain
// one sends nothing. A point pool whose time is over but whose allowance is gone gets the plain
// event.
TEST_F(DrawScreens, TheHubsButtonsRaiseTheFreeDrawOnlyWhenItIsDue) {
    struct Case {
        const char* what;
        double scoreAgo, coinAgo;
        int used;
        const char* button;
        std::vector<std::string> steps;
        std::string params;
    } cases[] = {
        {"point pool waiting", kDay - 60, 0, 0, PanelCenterCasino::BTN_NAME_CASINO_A,
         {"pop center_casino_A", "event update_casino_A"}, ""},
        {"point pool due", kDay, 0, 2, PanelCenterCasino::BTN_NAME_CASINO_A,
         {"pop center_casino_A", "event update_casino_free_A"},
         R"({"wager_type":"score","times":1,"avatar_len":3,"free":1})"},
        {"point pool time over, no free draw left", kDay, 0, 3, PanelCenterCasino::BTN_NAME_CASINO_A,
         {"pop center_casino_A", "event update_casino_A"}, ""},
        {"coin pool due", 0, 2 * kDay, 3, PanelCenterCasino::BTN_NAME_CASINO_B,
         {"pop center_casino_B", "event update_casino_free_B"},
         R"({"wager_type":"coin","times":1,"avatar_len":3,"free":1})"},
        {"coin pool waiting", 0, kDay, 0, PanelCenterCasino::BTN_NAME_CASINO_B,
         {"pop center_casino_B", "event update_casino_B"}, ""},
    };
    for (const auto& c : cases) {
        player(c.scoreAgo, c.coinAgo, c.used);
        auto h = hub();
        // Opening the hub can add steps of its own, so the log is emptied after hub() and before
        // the press.
        steps.clear();
        resetSends();
        h->pressHub(c.button);
        EXPECT_EQ(steps, c.steps) << c.what;
        EXPECT_EQ(lastParams(), c.params) << c.what;
        pops->removeChildren(0, -1, true);
        showScreen("center_casino_result");   // the hub leaves, the next case makes a new one
    }
}

TEST_F(DrawScreens, AFullBagStopsThePoolButtonsButNotTheExchange) {
    // The player holds 3 heroes, so a bag of 3 is exactly full.
    bagSize(3);
    auto h = hub();
    steps.clear();
    h->pressHub(PanelCenterCasino::BTN_NAME_CASINO_A);
    h->pressHub(PanelCenterCasino::BTN_NAME_CASINO_B);
    EXPECT_EQ(alerts.size(), 2u);
    // The press is refused before anything opens: no pool appears and no event is raised, just one
    // alert for each of the two buttons.
    EXPECT_TRUE(steps.empty());
    h->pressHub(PanelCenterCasino::BTN_NAME_CASINO_C);
    // The count stays at the two alerts from before, so the third button raised none.
    EXPECT_EQ(alerts.size(), 2u);
}

// The hub raises update_casino_A after opening the pool, and that event replaces the boxes with
// the price bar. A pool opened by showScreen alone keeps its boxes, as the next test shows.
TEST_F(DrawScreens, TheHubOpensAWaitingPoolOnItsPriceBar) {
    auto h = hub();
    h->pressHub(PanelCenterCasino::BTN_NAME_CASINO_A);
    auto pool = pop<PanelCasinoA>();
    ASSERT_TRUE(pool);
    EXPECT_FALSE(pool->btn_one) << "the price bar stands in the boxes' place";
    ASSERT_TRUE(pool->mBtn_one);
    // This is the oneX that casino::priceBar gives for the point pool.
    EXPECT_EQ(pool->mBtn_one->x(), -6);
    pool->pressBar(PanelCasinoA::BTN_NAME_CASINO_TEN);
    EXPECT_EQ(lastParams(), "") << "1000 points do not pay ten draws";
    EXPECT_EQ(alerts.size(), 1u);
}

TEST_F(DrawScreens, APoolOverTheHubCountsOnAName) {
    auto h = hub();
    // A pool opened straight (as the shop's prompts do) keeps its boxes and its own countdown.
    showScreen("center_casino_A");
    auto boxes = pop<PanelCasinoA>();
    ASSERT_TRUE(boxes);
    ASSERT_TRUE(boxes->mTime_a);
    // The pool's countdown has a timer name of its own, apart from the hub's TICK_HUB_SCORE. With
    // one shared name the two could not be started and stopped independently.
    EXPECT_EQ(boxes->mTime_a->timerName(), PanelCasinoA::TICK_POOL_SCORE);
    EXPECT_TRUE(boxes->mTime_a->visible());
    const int hubBefore = h->hubCountdown(Pool::Score)->time();
    const int poolBefore = boxes->mTime_a->time();
    tick(2);
    EXPECT_EQ(h->hubCountdown(Pool::Score)->time(), hubBefore - 2);
    EXPECT_EQ(boxes->mTime_a->time(), poolBefore - 2);
    // Closing the pool has to end its own countdown alone. The hub's must go on: two ticks before
    // the close and one after make hubBefore - 3.
    boxes->onCLOSE_PANEL_SELF();
    tick(1);
    EXPECT_EQ(h->hubCountdown(Pool::Score)->time(), hubBefore - 3) << "the hub's countdown outlives the pools";
}

// Three states are told apart: counting shows the countdown and no label, due shows the label in
// place of the price, and used up shows the label with the price still standing.
TEST_F(DrawScreens, ThePoolsFreeDrawLabel) {
    struct Case {
        const char* what;
        const char* id;
        double ago;
        int used;
        bool countdown;
        int textId;
        bool priceShown;
    } cases[] = {
        {"point pool counting", "center_casino_A", kDay - 60, 0, true, 0, true},
        {"point pool free", "center_casino_A", kDay + 60, 0, false, 90441, false},
        {"point pool used up", "center_casino_A", kDay + 60, 3, false, 90437, true},
        {"coin pool counting", "center_casino_B", kDay, 3, true, 0, true},
        {"coin pool free", "center_casino_B", 2 * kDay, 3, false, 90441, false},
    };
    for (const auto& c : cases) {
        player(c.ago, c.ago, c.used);
        showScreen(c.id);
        // The newest pop-up is the last child, so its index is the count less one.
        auto pool = pop<PanelCasinoA>(static_cast<std::size_t>(pops->numChildren() - 1));
        ASSERT_TRUE(pool) << c.what;
        // The countdown may be missing or merely hidden when it is not wanted; both count as not
        // shown, and the null check must come first.
        EXPECT_EQ(pool->mTime_a && pool->mTime_a->visible(), c.countdown) << c.what;
        // The countdown and the label stand at 0.7 of their size under the price.
        if (c.countdown) {
            EXPECT_DOUBLE_EQ(pool->mTime_a->scaleX(), 0.7) << c.what;
            EXPECT_DOUBLE_EQ(pool->mTime_a->scaleY(), 0.7) << c.what;
        }
        // A textId of 0 means that no label may exist.
        if (c.textId) {
            ASSERT_TRUE(pool->mFree_a) << c.what;
            EXPECT_EQ(pool->mFree_a->infoStr(), text(c.textId)) << c.what;
            EXPECT_DOUBLE_EQ(pool->mFree_a->scaleX(), 0.7) << c.what;
            EXPECT_DOUBLE_EQ(pool->mFree_a->scaleY(), 0.7) << c.what;
        } else {
            EXPECT_FALSE(pool->mFree_a) << c.what;
        }
        // Only the label for a due draw hides the price, because the box then draws for nothing.
        EXPECT_EQ(pool->pay_ont_txt->visible(), c.priceShown) << c.what;
        pool->onCLOSE_PANEL_SELF();
    }
    // A countdown that runs out shows the label without building the pop-up again.
    player(kDay - 2, 0, 0);
    showScreen("center_casino_A");
    auto pool = pop<PanelCasinoA>();
    auto box = pool->btn_one;
    // The wait had 2 seconds left, so the third tick is past its end. The box pointer taken before
    // must still match afterwards.
    tick(3);
    ASSERT_TRUE(pool->mFree_a);
    EXPECT_EQ(pool->mFree_a->infoStr(), text(90441));
    EXPECT_EQ(pool->btn_one, box);
}

// Boxes and price bar differ in one rule: the single box draws free when the time is over, while
// the bar is a paid draw in the same situation. The ten box is paid too, so a free draw that is
// due does not help it.
TEST_F(DrawScreens, EverySenderChecksAndSends) {
    struct Case {
        const char* what;
        const char* id;
        int score, coins, bag;
        double ago;   // the last free draws
        std::string action;
        std::string params;   // "" when nothing is sent
        std::size_t alerts;
    } cases[] = {
        {"full bag stops a free point draw", "center_casino_A", 1000, 500, 3, kDay + 60, "box one", "", 1},
        {"full bag stops a paid point draw", "center_casino_A", 1000, 500, 3, 60, "box ten", "", 1},
        {"one free place: ten are sent", "center_casino_A", 9000, 500, 4, 60, "box ten",
         R"({"wager_type":"score","times":10,"avatar_len":3,"free":0})", 0},
        {"points equal to the price", "center_casino_A", 900, 500, 50, 60, "box one",
         R"({"wager_type":"score","times":1,"avatar_len":3,"free":0})", 0},
        {"one point less", "center_casino_A", 899, 500, 50, 60, "box one", "", 1},
        {"the bar never draws free", "center_casino_A", 1000, 500, 50, kDay + 60, "bar one",
         R"({"wager_type":"score","times":1,"avatar_len":3,"free":0})", 0},
        {"a free coin draw skips the bag", "center_casino_B", 0, 0, 3, 3 * kDay, "box one",
         R"({"wager_type":"coin","times":1,"avatar_len":3,"free":1})", 0},
        {"full bag stops a paid coin draw", "center_casino_B", 0, 500, 3, 60, "box ten", "", 1},
        {"coins equal to the ten price", "center_casino_B", 0, 100, 50, 60, "box ten",
         R"({"wager_type":"coin","times":10,"avatar_len":3,"free":0})", 0},
    };
    for (const auto& c : cases) {
        // player() takes coins before points, the reverse of the fields in Case. Swapping them
        // would still compile, as both are numbers.
        player(c.ago, c.ago, 0, c.coins, c.score);
        // With 3 heroes a bag of 3 is full and one of 4 has a single place, which is enough to
        // send ten draws.
        bagSize(c.bag);
        alerts.clear();
        // Requests and alerts are cleared for each case, so an empty lastParams() means that this
        // case sent nothing.
        resetSends();
        showScreen(c.id);
        auto pool = pop<PanelCasinoA>(static_cast<std::size_t>(pops->numChildren() - 1));
        ASSERT_TRUE(pool) << c.what;
        if (c.action == "box one") pool->tapBox(PanelCasinoA::BTN_NAME_CASINO_ONE);
        if (c.action == "box ten") pool->tapBox(PanelCasinoA::BTN_NAME_CASINO_TEN);
        if (c.action == "bar one") pool->pressBar(PanelCasinoA::BTN_NAME_CASINO_ONE);
        EXPECT_EQ(lastParams(), c.params) << c.what;
        EXPECT_EQ(alerts.size(), c.alerts) << c.what;
        // The pool is closed so that the next case's pop-up is the one the lookup by last index
        // finds.
        pool->onCLOSE_PANEL_SELF();
    }
}

TEST_F(DrawScreens, TheCoinDialogShowsThePriceWithoutDecimals) {
    Value w = GlobalData::s_mConfig_simple["wager_avatar"];
    // Place 0 is the coin pool's single price. The player's 100 coins fall short of it, which
    // brings up the dialog under test.
    w.setAt(0, 2800.5);
    player(60, 60, 0, 100);
    showScreen("center_casino_B");
    auto pool = pop<PanelCasinoB>();
    ASSERT_TRUE(pool);
    pool->tapBox(PanelCasinoA::BTN_NAME_CASINO_ONE);
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_NE(alerts[0].find("2800"), std::string::npos) << alerts[0];
    // The first search would also match inside "2800.5", so this second one is needed to prove
    // that the decimals are gone.
    EXPECT_EQ(alerts[0].find("2800.5"), std::string::npos) << alerts[0];
    EXPECT_TRUE(sentParams().empty());
}

// The reply is merged into the player's record, not put in its place. Medals and coins are worked
// out on the client from the draw's params, while points, attributes, records and heroes come from
// the reply.
TEST_F(DrawScreens, AReplyBooksAddsTheHeroesAndHandsOverToTheReveal) {
    // The name is passed on to the reveal and turns up in its step as "reveal 2 m006".
    com::pelvan::global::MainConfig::s_casionBgUiName = "m006";
    player(60, 60, 0, 500, 1000);
    showScreen("center_casino_B");
    auto pool = pop<PanelCasinoB>();
    pool->tapBox(PanelCasinoA::BTN_NAME_CASINO_TEN);
    // answerLast needs a request to answer, so the test stops here if the tap was refused.
    ASSERT_EQ(sentParams().size(), 1u);
    steps.clear();
    const Value heroes = platform::Json::parse(R"({"A_2001_3|7": {"lv": 1}, "A_3001_4|8": {"lv": 1}})");
    answerLast(Value::newObject({{"attrs", Value::newObject({{"avatar_len", 60}})},
                                 {"records", Value::newObject({{"free_wager_count", 1}})},
                                 {"new_avatars", heroes},
                                 {"score", 950}}));
    const Value& me = GlobalData::s_userData();
    EXPECT_EQ(me["medal"].toNumber(), 7 + 100) << "the ten draw's medals";
    // The reply carries no coin balance: 500 less the ten draw's price of 100 is booked locally.
    EXPECT_EQ(me["coin"].toNumber(), 400) << "the ten draw's price";
    EXPECT_EQ(me["score"].toNumber(), 950) << "the server's points";
    EXPECT_EQ(me["attrs"]["avatar_len"].toNumber(), 60);
    EXPECT_EQ(me["records"]["free_wager_count"].toNumber(), 1);
    EXPECT_TRUE(me["avatars"].has("A_3001_4|8"));
    // The stored hero count has to move along with the list, 3 + 2 = 5, because the router's free
    // draw sends this number.
    EXPECT_EQ(GlobalData::s_userData_avatarNum(), 5);
    // The order is part of the contract: the pool closes before the reveal starts, and the overlay
    // is cleared last. The 2 is the type of a paid coin draw.
    EXPECT_EQ(steps, (std::vector<std::string>{"close pop", "guide wait", "clear effects", "reveal 2 m006",
                                               "clear overlay true"}));
    EXPECT_TRUE(revealed.identical(heroes));
    // The heroes are also kept for the result screen, which fills its list from this value, and
    // the pool type stored beside them picks its title and the pool for drawing again.
    EXPECT_TRUE(GlobalData::s_tempCasinoResult.identical(heroes));
    EXPECT_EQ(GlobalData::s_typeCasinoResult.toString(), "coin");
    EXPECT_TRUE(centre<com::pelvan::game::ui::screen::PanelBase>()) << "the home screen is shown";

    // A reply without attributes or records keeps them; the draw type follows the params.
    struct Case {
        Value params;
        int type;
    } cases[] = {
        {Value::newObject({{"wager_type", "score"}, {"times", 1}, {"free", 0}}), 0},
        {Value::newObject({{"wager_type", "score"}, {"times", 1}, {"free", 1}}), 1},
        {Value::newObject({{"wager_type", "coin"}, {"times", 1}, {"free", 0}}), 2},
        {Value::newObject({{"wager_type", "coin"}, {"times", 1}, {"free", 1}}), 3},
    };
    for (const auto& c : cases) {
        // re_wager is called directly with params of the test's own, which is enough because it
        // reads the pool and the free flag from them. The attrs are a string here, not an object,
        // and must be ignored so that avatar_len stays 60.
        PanelCasinoA::re_wager(Value::newObject({{"params", c.params}, {"data", Value::newObject({{"attrs", "junk"}})}}));
        EXPECT_EQ(revealType, c.type);
        EXPECT_EQ(GlobalData::s_userData()["attrs"]["avatar_len"].toNumber(), 60);
        EXPECT_EQ(GlobalData::s_userData()["records"]["free_wager_count"].toNumber(), 1);
        // Without new_avatars the stored result becomes null, so heroes from an earlier draw
        // cannot show up again.
        EXPECT_TRUE(GlobalData::s_tempCasinoResult.isNull());
    }

    // A record that holds no medals yet gets the draw's medals, not NaN.
    Value record = GlobalData::s_userData();
    // record refers to the global record, so removing the key here removes it there too.
    record.remove("medal");
    // Missing medals count as 0, and 0 + 100 gives the 100 expected below.
    PanelCasinoA::re_wager(Value::newObject(
        {{"params", Value::newObject({{"wager_type", "coin"}, {"times", 10}, {"free", 0}})}, {"data", Value::newObject()}}));
    EXPECT_EQ(GlobalData::s_userData()["medal"].toNumber(), 100);
}

TEST_F(DrawScreens, TheRouterFreeDrawSendsTheStoredCount) {
    // The stored count of 9 differs from the 3 heroes in the list on purpose: the 9 in the request
    // shows that the free draw reads the stored number and does not count the list.
    GlobalData::s_userData_avatarNum(9);
    ASSERT_TRUE(com::pelvan::game::ui::stage::ScreenRouterHooks::get().free_wager);
    // The argument picks the pool: true draws for coins and false for points.
    com::pelvan::game::ui::stage::ScreenRouterHooks::get().free_wager(true);
    EXPECT_EQ(lastParams(), R"({"wager_type":"coin","times":1,"avatar_len":9,"free":1})");
}

TEST_F(DrawScreens, TheResultScreenListsTheDrawInRowsOfFive) {
    Value heroes = Value::newObject();
    // The number after the bar makes the keys distinct. With equal keys a later hero would
    // overwrite an earlier one and the list would be shorter than seven.
    for (int i = 0; i < 7; ++i) heroes.set("A_2001_3|" + std::to_string(20 + i), Value::newObject({{"lv", 1}}));
    GlobalData::s_tempCasinoResult = heroes;
    GlobalData::s_typeCasinoResult = Value("score");
    showScreen("center_casino_result");
    // The list is filled by this event, so the result and its type must be stored before it, and
    // the screen must already be up to hear it.
    GlobalData::s_mEventDispatcher->dispatchEventWith("update_casino_result");
    auto result = centre<PanelCasinoResult>();
    ASSERT_TRUE(result);
    EXPECT_EQ(result->title(), text(20059));
    ASSERT_TRUE(result->listBox());
    EXPECT_EQ(result->listBox()->numChildren(), 7);
    EXPECT_EQ(result->listBox()->x(), 70);
    // Index 6 falls in the second row, since 6 / 5 = 1, and so stands at 1 * 104.
    EXPECT_EQ(result->listBox()->getChildAt(6)->y(), 104);
    // Filling the list writes the key into the hero's record as its id, and the change shows in
    // the test's own value because both refer to the same object.
    EXPECT_EQ(heroes["A_2001_3|21"]["id"].toString(), "A_2001_3|21");
    // The balance stands bare: no label, no icon.
    ASSERT_TRUE(result->_txt_coin);
    // A missing label field and an empty one both count as bare. It is a lambda because the second
    // fill has to be checked again below.
    const auto bareLabel = [&] { return !result->_txt_coin->textField1() || result->_txt_coin->textField1()->text().empty(); };
    EXPECT_TRUE(bareLabel());
    EXPECT_FALSE(result->_txt_coin->iconImage());

    GlobalData::s_tempCasinoResult = Value::newObject({{"A_3001_4|30", Value::newObject({{"lv", 1}})}});
    GlobalData::s_typeCasinoResult = Value("coin");
    GlobalData::s_mEventDispatcher->dispatchEventWith("update_casino_result");
    // The new event replaces the old list; appending would leave 8 children.
    EXPECT_EQ(result->listBox()->numChildren(), 1);
    EXPECT_EQ(result->listBox()->x(), 270);
    EXPECT_EQ(result->title(), text(20068));
    EXPECT_TRUE(bareLabel());

    // Draw again: the last pool, no hero count, never free.
    result->pressBar(PanelCasinoA::BTN_NAME_CASINO_TEN);
    // The pool comes from s_typeCasinoResult, now "coin", and avatar_len is absent because drawing
    // again passes no hero count.
    EXPECT_EQ(lastParams(), R"({"wager_type":"coin","times":10,"free":0})");
}

}  // namespace

namespace {
// This is the counterpart to the hub test above, which sets the marker to 0 and gets the banner:
// the limit lies between -1 and 0.
TEST_F(DrawScreens, NoSaleBannerBelowZero) {
    auto h = hub();
    EXPECT_FALSE(h->hubSale()) << "the scenario's sale marker is -1";
}
}  // namespace

namespace {
// A pool closed before its draw's reply: the reply still books the draw and hands it over, and
// the closed pool is not touched.
TEST_F(DrawScreens, AReplyAfterThePoolClosedStillBooksTheDraw) {
    com::pelvan::global::MainConfig::s_casionBgUiName = "m006";
    player(60, 60, 0, 500, 1000);
    showScreen("center_casino_B");
    auto pool = pop<PanelCasinoB>();
    pool->tapBox(PanelCasinoA::BTN_NAME_CASINO_ONE);
    ASSERT_EQ(sentParams().size(), 1u);
    pool->onCLOSE_PANEL_SELF();
    // The test drops its own pointer as well, so it does not keep the pool alive. The reply must
    // therefore work from the request's params and the global data.
    pool.reset();
    steps.clear();
    // The reply holds nothing but the hero, so the coins and medals checked next come from the
    // local booking: 500 - 10 and 7 + 10.
    answerLast(Value::newObject({{"new_avatars", platform::Json::parse(R"({"A_2001_3|9": {"lv": 1}})")}}));
    EXPECT_EQ(GlobalData::s_userData()["coin"].toNumber(), 490);
    EXPECT_EQ(GlobalData::s_userData()["medal"].toNumber(), 7 + 10);
    EXPECT_TRUE(GlobalData::s_userData()["avatars"].has("A_2001_3|9"));
    // "close pop" is missing from these steps, unlike in the reply to an open pool, because there
    // is no pool left to close. The rest of the hand-over keeps its order.
    EXPECT_EQ(steps, (std::vector<std::string>{"guide wait", "clear effects", "reveal 2 m006", "clear overlay true"}));
}
}  // namespace
