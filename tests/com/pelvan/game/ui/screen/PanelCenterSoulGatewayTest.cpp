// The soul screen against the local test gateway with the default scenario's tables and replies:
// the mystery shop's kind bar (each tab asks for, prices and titles the kind it shows, also with a
// gap in the configuration), the countdown after a stale refresh time (requests spaced by the
// back-off, not one a second), a purchase that rebuilds the rows without a request, the paid
// refresh and its coin check, and the two exchange lists with their order and badges.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>
#include <vector>

#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/global/GlobalFunction.h"
#include "com/pelvan/game/global/LanguageText.h"
#include "com/pelvan/game/global/StatusBarRecorder.h"
#include "com/pelvan/game/ui/element/ZAV_HtmlText.h"
#include "com/pelvan/game/ui/element/ZAV_Scale9Button.h"
#include "com/pelvan/game/ui/screen/PanelCenterSoul.h"
#include "com/pelvan/game/ui/screen/ScreenFixture.h"
#include "com/pelvan/game/ui/stage/ScreenRouter.h"
#include "com/pelvan/display/TabBarLattice.h"
#include "com/pelvan/net/DispatcherFixture.h"
#include "com/pelvan/net/GatewayFixture.h"
#include "com/pelvan/net/SendAndSelect.h"
#include "engine/display/Sprite.h"
#include "engine/events/Event.h"
#include "engine/events/EventDispatcher.h"
#include "lattice/controls/List.h"
#include "lattice/data/ListCollection.h"
#include "platform/Json.h"
#include "support/PumpUntil.h"

namespace {

using com::pelvan::game::global::GlobalFunction;
using com::pelvan::game::ui::screen::PanelCenterSoul;
using com::pelvan::net::SendAndSelect;
using platform::Value;
using screentest::GlobalData;

struct Alert {
    std::string info;
    std::optional<GlobalFunction::AlertButtonGroup> group;
};

struct SoulGateway : screentest::ScreenFixture {
    testing_net::TestGateway gateway{{"--server-now", "2026-03-01T12:00:00Z"}};
    testing_buy::StatusBarRecorder root;
    std::vector<Alert> alerts;

    SoulGateway() {
        testing_net::resetConnection();
        SendAndSelect::resetForTests();
        testing_net::connectTo(gateway);
        testing_net::serveDefaultReplies(gateway, {"user.mystery_shop_info", "user.mystery_shop_refresh_by_coin"});
        useScenarioConfiguration();
        GlobalData::s_userData(platform::Json::parse(testing_net::defaultReply("user.login"))["data"]);
        root.install();
        root.game->mLayoutUICenter = screens;
        GlobalFunction::s_alertFactory = [this](const std::string&, const std::string& info,
                                                std::optional<GlobalFunction::AlertButtonGroup> group) {
            alerts.push_back({info, std::move(group)});
            return std::make_shared<engine::display::Sprite>();
        };
    }
    ~SoulGateway() override {
        GlobalFunction::s_alertFactory = nullptr;
        SendAndSelect::resetForTests();
        testing_net::resetConnection();
    }

    PanelCenterSoul* soul() {
        auto* router = com::pelvan::game::ui::stage::ScreenRouter::of(screens.get());
        return router ? dynamic_cast<PanelCenterSoul*>(router->slot("mPanelGoldMetallurgy").get()) : nullptr;
    }
    // The params of every "user.mystery_shop_info" sent so far, in order.
    std::vector<std::string> kindsAsked(const char* method = "user.mystery_shop_info") {
        const Value log = platform::Json::parse(gateway.get("/__log"));
        std::vector<std::string> out;
        for (std::size_t i = 0; i < log.length(); ++i)
            if (log[i]["envelope"]["method"].toString() == method)
                out.push_back(log[i]["envelope"]["params"]["s_type"].toString());
        return out;
    }
    // Opens the screen and waits for the first shop reply.
    PanelCenterSoul& open() {
        showScreen("panel_gold_metallurgy");
        EXPECT_TRUE(zavtest::pumpUntil([&] {
            settle(1);   // the bars are created on the frames
            return soul() && soul()->shopState().isObject();
        }));
        settle(5);
        return *soul();
    }
    void shopReply(double t) {
        gateway.scenario("user.mystery_shop_info",
                         R"({"data": {"items": [[{"gold": 10}, {"coin": 1}]], "b": [], "t": )" +
                             platform::NumberToString(t) + "}}");
    }
};

TEST_F(SoulGateway, EachKindTabAsksPricesAndTitlesTheKindItShowsAlsoWithAGap) {
    // Normal at VIP 0, super at VIP 2, advanced only at VIP 5: a VIP 3 player reaches two kinds.
    Value(GlobalData::s_mConfig["mystery_shop"]["advanced"]).set("vip_lv", 5);
    Value(GlobalData::s_mConfig["mystery_shop"]["super"]).set("vip_lv", 2);
    Value(GlobalData::s_userData()).set("vip_lv", 3);
    auto& screen = open();
    EXPECT_EQ(screen.kindTabs(), (std::vector<int>{0, 2}));
    EXPECT_EQ(kindsAsked(), (std::vector<std::string>{"normal"}));
    ASSERT_TRUE(screen.mRadioBar);
    screen.mRadioBar->setSelectedIndex(1);
    settle(3);
    ASSERT_TRUE(zavtest::pumpUntil([&] {
        settle(1);
        return kindsAsked().size() == 2 && screen.radioIndex() == 2 && screen._txt2;
    }));
    EXPECT_EQ(kindsAsked().back(), "super");
    ASSERT_TRUE(zavtest::pumpUntil([&] {
        return screen._txt1 && screen._txt1->text().find(text(90581)) != std::string::npos;
    })) << screen._txt1->text();
    EXPECT_EQ(screen._txt2->text(), com::pelvan::game::global::text(90584, 100));

    // The paid refresh of that tab: with exactly the price the player is asked; "ok" refreshes super.
    Value(GlobalData::s_userData()).set("coin", 100);
    screen._btn->dispatchEventWith(engine::events::Event::TRIGGERED, true);
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_NE(alerts[0].info.find("100"), std::string::npos) << alerts[0].info;
    ASSERT_TRUE(alerts[0].group && alerts[0].group->ok);
    alerts[0].group->ok();
    ASSERT_TRUE(zavtest::pumpUntil([&] { return kindsAsked("user.mystery_shop_refresh_by_coin").size() == 1; }));
    EXPECT_EQ(kindsAsked("user.mystery_shop_refresh_by_coin")[0], "super");
    ASSERT_TRUE(zavtest::pumpUntil([&] { return GlobalData::s_userData()["coin"].toNumber() == 80; }));
    ASSERT_TRUE(zavtest::pumpUntil([&] { return screen.shopState()["t"].toNumber() == 1772366400000.0; }));
    EXPECT_EQ(screen.shopState()["b"].length(), 0u);
}

TEST_F(SoulGateway, APlayerWhoReachesNoKindGetsTheNormalGoods) {
    Value(GlobalData::s_mConfig["mystery_shop"]["normal"]).set("vip_lv", 1);
    auto& screen = open();
    EXPECT_TRUE(screen.kindTabs().empty());
    EXPECT_EQ(kindsAsked(), (std::vector<std::string>{"normal"}));
    EXPECT_EQ(screen.radioIndex(), 0);
    EXPECT_EQ(PanelCenterSoul::shopRows(screen.shopState(), "normal").length(), 4u);
}

TEST_F(SoulGateway, OneCoinShortOfTheRefreshOpensTheCoinDialogAndSendsNothing) {
    auto& screen = open();
    Value(GlobalData::s_userData()).set("coin", 19);
    screen._btn->dispatchEventWith(engine::events::Event::TRIGGERED, true);
    for (const auto& a : alerts) EXPECT_EQ(a.info.find(text(90581)), std::string::npos);
    settle(3);
    EXPECT_TRUE(kindsAsked("user.mystery_shop_refresh_by_coin").empty());
}

TEST_F(SoulGateway, AStaleRefreshTimeAsksAgainAfterABackOffNotEverySecond) {
    shopReply(1772359200000.0 - 86400000.0);   // a day before the normal kind's 3-hour period
    auto& screen = open();
    std::vector<int> askedAt;   // the seconds at which the countdown ran out and asked again
    for (int second = 1; second <= 40; ++second) {
        screen.time_Tick(0);
        if (screen.secondsLeft() >= 0) continue;
        askedAt.push_back(second);
        ASSERT_TRUE(zavtest::pumpUntil([&] { return screen.secondsLeft() >= 0; })) << "the reply restarts the wait";
    }
    // Waits of 3, 5, 9 and 17 seconds (the back-off doubles from 2), not one request a second.
    EXPECT_EQ(askedAt, (std::vector<int>{3, 8, 17, 34}));
    ASSERT_TRUE(zavtest::pumpUntil([&] { return kindsAsked().size() == askedAt.size() + 1; }));

    // A reply that names a refresh ahead starts the countdown to it.
    shopReply(1772366400000.0 - 60000.0);   // a minute ago: 179 minutes left
    while (screen.secondsLeft() >= 0) screen.time_Tick(0);
    ASSERT_TRUE(zavtest::pumpUntil([&] { return screen.secondsLeft() > 100 * 60; })) << screen.secondsLeft();
}

TEST_F(SoulGateway, APurchaseRebuildsTheRowsFromTheSameGoodsWithoutARequest) {
    auto& screen = open();
    ASSERT_EQ(kindsAsked().size(), 1u);
    EXPECT_EQ(screen.shopState()["b"].length(), 1u);
    GlobalData::s_mEventDispatcher->dispatchEventWith("update_soulshop_list", false,
                                                      Value::newObject({{"b", Value::newArray({1, 3})}}));
    settle(3);
    const Value rows = PanelCenterSoul::shopRows(screen.shopState(), "normal");
    ASSERT_EQ(rows.length(), 4u);
    std::vector<int> isBuy;
    for (std::size_t i = 0; i < rows.length(); ++i) isBuy.push_back(rows[i]["isBuy"].toInt32());
    EXPECT_EQ(isBuy, (std::vector<int>{-1, 0, -1, 1}));
    ASSERT_TRUE(screen.mList);
    EXPECT_EQ(screen.mList->dataProvider() ? screen.mList->dataProvider()->length() : 0, 4);
    settle(5);
    EXPECT_EQ(kindsAsked().size(), 1u) << "no request for a purchase";
    // The rebuilt shopkeeper, bubble and list backdrop go over the footer, which keeps its place.
    ASSERT_TRUE(screen._sp && screen._bg && screen._btn);
    for (const char* name : {"avatar", "textpop", "quad"}) {
        auto part = screen._sp->getChildByName(name);
        ASSERT_TRUE(part) << name;
        EXPECT_GT(screen._sp->getChildIndex(part.get()), screen._sp->getChildIndex(screen._btn.get())) << name;
    }
}

TEST_F(SoulGateway, TheExchangeListsPutExchangeableRowsFirstAndTheBadgesAgreeWithTheCheck) {
    // Needs: 30 souls at three stars, 40 at four (the scenario's soul_exchange).
    Value(GlobalData::s_userData()).set("avatar_soul", Value::newObject({{"A_1001_3", 12}, {"A_2001_3", 30}, {"A_3001_4", 40},
                                                                   {"A_1002_2", 0}}));
    Value(GlobalData::s_userData()).set("equip_soul", Value::newObject({{"E_1101_3", 29}}));
    const Value o = PanelCenterSoul::checkSoulIcon();
    EXPECT_TRUE(o["x1"].toBoolean());
    EXPECT_FALSE(o["x2"].toBoolean());
    EXPECT_TRUE(o["x"].toBoolean());

    auto& screen = open();
    EXPECT_TRUE(screen.mAvatarIcon) << "a hero soul can be exchanged";
    EXPECT_FALSE(screen.mEquipIcon);
    screen.mTabBar->setSelectedIndex(1);
    settle(5);
    ASSERT_EQ(screen.shownTab(), 1);
    std::vector<std::string> ids;
    for (std::size_t i = 0; i < screen.shownEntries().length(); ++i) ids.push_back(screen.shownEntries()[i]["id"].toString());
    // Exchangeable (four stars before three, 30 of 30 counts), then the rest; no row for a zero count.
    EXPECT_EQ(ids, (std::vector<std::string>{"A_3001_4", "A_2001_3", "A_1001_3"}));
    EXPECT_FALSE(screen._sp && screen._sp->visible()) << "the shop header stays hidden";
    // The rows end where the navigation bar begins, so the last one scrolls into sight.
    ASSERT_TRUE(screen.mList);
    EXPECT_EQ(screen.mList->y() + screen.mList->height(), GlobalData::s_center_height_curr - 121.0);

    // The exchange used the four-star souls: the badge goes with the rebuild.
    Value(GlobalData::s_userData()["avatar_soul"]).set("A_3001_4", 0);
    Value(GlobalData::s_userData()["avatar_soul"]).set("A_2001_3", 29);
    GlobalData::s_mEventDispatcher->dispatchEventWith("update_avatarsoul_list");
    settle(3);
    EXPECT_FALSE(screen.mAvatarIcon);
    EXPECT_FALSE(PanelCenterSoul::checkSoulIcon()["x"].toBoolean());
    EXPECT_EQ(screen.shownEntries().length(), 2u);
}

TEST_F(SoulGateway, AReplyAfterTheScreenLeftStillWritesTheRecordAndTouchesNoScreen) {
    auto& screen = open();
    Value(GlobalData::s_userData()).set("coin", 100);
    screen._btn->dispatchEventWith(engine::events::Event::TRIGGERED, true);
    ASSERT_EQ(alerts.size(), 1u);
    alerts[0].group->ok();
    screen.removeFromParent(false);   // the screen leaves with the refresh on its way
    settle(2);
    ASSERT_TRUE(zavtest::pumpUntil([&] { return GlobalData::s_userData()["coin"].toNumber() == 80; }));
    settle(2);
    EXPECT_FALSE(screen.countingDown()) << "no countdown once the screen left";
    EXPECT_EQ(PanelCenterSoul::currSoulIndex(), -1);
}

TEST_F(SoulGateway, TheExchangeRowIndexLivesWithTheShownScreen) {
    PanelCenterSoul::setCurrSoulIndex(4);
    EXPECT_EQ(PanelCenterSoul::currSoulIndex(), -1) << "no screen shown: the write is dropped";
    auto& screen = open();
    EXPECT_EQ(PanelCenterSoul::currSoulIndex(), -1) << "a screen arrives without a row";
    PanelCenterSoul::setCurrSoulIndex(3);
    EXPECT_EQ(PanelCenterSoul::currSoulIndex(), 3);
    screen.removeFromParent(false);
    settle(2);
    EXPECT_EQ(PanelCenterSoul::currSoulIndex(), -1) << "gone with the screen";
}

TEST_F(SoulGateway, TheNextRefreshIsTheServersTimeOfDayOnTheGameCalendar) {
    // 10:00 UTC plus the normal kind's 180 minutes.
    EXPECT_EQ(PanelCenterSoul::refreshClock(1772359200000.0, 180), "13:00:00");
    EXPECT_EQ(PanelCenterSoul::refreshClock(1772359200000.0 + 61000.0, 90.5), "11:31:31");
    EXPECT_EQ(PanelCenterSoul::refreshClock(std::nan(""), 180), "");
    // The device's zone is never read: the same under every TZ.
    const char* before = std::getenv("TZ");
    const std::string saved = before ? before : "";
    for (const char* zone : {"UTC", "Asia/Taipei", "America/New_York"}) {
        setenv("TZ", zone, 1);
        tzset();
        EXPECT_EQ(PanelCenterSoul::refreshClock(1772359200000.0, 180), "13:00:00") << zone;
    }
    if (before) setenv("TZ", saved.c_str(), 1); else unsetenv("TZ");
    tzset();
}

TEST_F(SoulGateway, TheShopStateTakesOnlyWellFormedFields) {
    const Value kept = Value::newObject({{"items", Value::newArray({1, 2})}, {"b", Value::newArray({0})}, {"t", 5.0}});
    struct Case {
        const char* what;
        const char* data;
        std::size_t items, bought;
        double t;
    };
    const std::vector<Case> cases = {
        {"all well formed", R"({"items": [1, 2, 3], "b": [2], "t": 9})", 3, 1, 9},
        {"new goods without b: none bought", R"({"items": [1, 2, 3], "t": 9})", 3, 0, 9},
        {"items that are no list", R"({"items": "x", "b": [1], "t": 9})", 2, 1, 9},
        {"b with a text", R"({"items": [1], "b": ["1"], "t": 9})", 1, 0, 9},
        {"t that is a text", R"({"items": [1], "b": [], "t": "9"})", 1, 0, 5},
        {"no data", "null", 2, 1, 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const Value s = PanelCenterSoul::mergeShopState(kept, platform::Json::parse(c.data));
        EXPECT_EQ(s["items"].length(), c.items);
        EXPECT_EQ(s["b"].length(), c.bought);
        EXPECT_EQ(s["t"].toNumber(), c.t);
    }
}

}  // namespace
