// The lucky wheel and the spending ranking against the local test gateway: the event hub opens each
// page by its activity id; a spin reply without gold keeps the gold; the ranking reply fills the
// ranking rows and the coins spent; a refused milestone claim leaves the gift view open and the
// claimed list as it was, an accepted one appends its threshold.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/ui/panel/ActivityTables.h"
#include "com/pelvan/game/global/GlobalFunction.h"
#include "com/pelvan/game/ui/element/ItemActivityRoulette.h"
#include "com/pelvan/game/ui/element/ZAV_Scale9Button.h"
#include "com/pelvan/net/GatewayFixture.h"
#include "engine/text/TextField.h"
#include "com/pelvan/game/ui/panel/PanelActivityRoulette.h"
#include "com/pelvan/game/ui/panel/PanelActivitySpendRank.h"
#include "com/pelvan/game/ui/screen/PanelCenterActivity.h"
#include "com/pelvan/game/ui/screen/ScreenFixture.h"
#include "com/pelvan/game/ui/stage/ScreenRouter.h"
#include "com/pelvan/net/DispatcherFixture.h"
#include "com/pelvan/net/SendAndSelect.h"
#include "engine/display/Sprite.h"
#include "platform/Json.h"
#include "support/PumpUntil.h"

namespace {

using com::pelvan::game::global::GlobalFunction;
using com::pelvan::game::ui::panel::PanelActivityRoulette;
using com::pelvan::game::ui::panel::PanelActivitySpendRank;
using com::pelvan::game::ui::screen::PanelCenterActivity;
using com::pelvan::net::SendAndSelect;
using platform::Value;
using screentest::GlobalData;

// Opens pages through the real event hub against a local gateway. The constructor sets up
// connection, replies, configuration and player in that order, and the destructor undoes the
// static state they leave.
struct WheelGateway : screentest::ScreenFixture {
    testing_net::TestGateway gateway{{"--server-now", "2026-03-01T12:00:00Z"}};
    int alerts = 0;

    WheelGateway() {
        // The connection and the request queue are static, so they are emptied before this test's
        // gateway is connected.
        testing_net::resetConnection();
        SendAndSelect::resetForTests();
        testing_net::connectTo(gateway);
        // This is the same instant as the gateway's --server-now, in seconds, so both sides agree
        // on which activities run.
        SendAndSelect::s_systemTimer_nowSecond = 1772366400;
        testing_net::serveDefaultReplies(gateway, {"user.get_friends", "user.get_msg", "user.task_info", "user.roulette",
                                                   "user.roulette_lottery", "user.get_consume_ranks",
                                                   "user.get_spend_fixed_gift"});
        useScenarioConfiguration();
        // Set after the scenario configuration so that this table is the one that stays. Its dates
        // are date objects, as the game holds them.
        GlobalData::s_mConfig_ploy_system_simple = activitytest::activityTable();
        GlobalData::s_mServiceID = "1-01";
        // The player starts with one avatar, 5000 gold, no spin and no claimed gift. The tests
        // measure their changes against these values.
        GlobalData::s_userData(platform::Json::parse(R"({
            "uid": "10001", "lv": 30, "coin": 100, "gold": 5000, "medal": 0,
            "avatars": {"A_1001_3|1": {"id": "A_1001_3|1"}}, "my_equips": {},
            "attrs": {"avatar_len": 50, "roulette": {"fixed_count": 0, "fixed_draw": {}},
                      "spend_rank": {"fixed_gift": []}}
        })"));
        // Counts the dialogs and returns an empty sprite for each. The function captures this
        // fixture, so the destructor has to take it away again.
        GlobalFunction::s_alertFactory = [this](const std::string&, const std::string&, auto)
            -> std::shared_ptr<engine::display::DisplayObject> {
            ++alerts;
            return std::make_shared<engine::display::Sprite>();
        };
    }
    ~WheelGateway() override {
        GlobalFunction::s_alertFactory = nullptr;
        PanelCenterActivity::s_activityFunObj = Value::null();
        PanelActivitySpendRank::resetForTests();
        SendAndSelect::resetForTests();
        testing_net::resetConnection();
    }
    // The event hub opened on the activity; its page.
    template <class Page>
    Page* openInHub(const char* id) {
        // The hub reads the activity to open while it is being shown, so this comes before
        // showScreen. The result is null if there is no hub or its page is of another type.
        PanelCenterActivity::s_activityFunObj = GlobalFunction::getActivityFun(id);
        showScreen("center_activity");
        auto* router = com::pelvan::game::ui::stage::ScreenRouter::of(screens.get());
        auto* hub = dynamic_cast<PanelCenterActivity*>(router->slot("mPanelCenterActivity").get());
        return hub ? dynamic_cast<Page*>(hub->mPanel.get()) : nullptr;
    }
    static bool pending() { return !SendAndSelect::s_serviceData.empty(); }
    bool settled() {
        // Pumps until the request queue is empty. With nothing sent it succeeds at once, so tests
        // that must see a request check pending() first.
        return zavtest::pumpUntil([] { return !pending(); });
    }
};

TEST_F(WheelGateway, TheHubShowsTheWheelAndASpinWithoutGoldKeepsTheGold) {
    auto* wheel = openInHub<PanelActivityRoulette>("roulette");
    ASSERT_TRUE(wheel) << "the hub makes the wheel's page for \"roulette\"";
    // The reply has no "gold" on purpose. Its last_time equals the clock set in the fixture, so
    // the spin counts as made today and the next one has to be paid for.
    gateway.scenario("user.roulette", R"({"data": {"coin": 100, "medal": 12,
        "attr_roulette": {"fixed_count": 1, "last_time": {"$date": 1772366400000}, "fixed_draw": {}},
        "gift_list": [{"medal": 12}]}})");
    wheel->pressSpin(PanelActivityRoulette::BTN_NAME_ONE);
    ASSERT_TRUE(pending());
    ASSERT_TRUE(settled());
    // The missing field must leave 5000 alone, while the medals and the spin count are taken over
    // from the reply.
    EXPECT_EQ(GlobalData::s_userData()["gold"].toNumber(), 5000);
    EXPECT_EQ(GlobalData::s_userData()["medal"].toNumber(), 12);
    EXPECT_EQ(GlobalData::s_userData()["attrs"]["roulette"]["fixed_count"].toNumber(), 1);
    EXPECT_TRUE(wheel->paidSpin());
}

TEST_F(WheelGateway, TheRankingReplyFillsTheRowsAndTheCoinsSpent) {
    auto* spend = openInHub<PanelActivitySpendRank>("spend_rank");
    ASSERT_TRUE(spend) << "the hub makes the spending page for \"spend_rank\"";
    // Opening the page sends its request by itself, and the buttons are made when the answer has
    // come.
    EXPECT_FALSE(spend->mBtn_info) << "nothing before the reply";
    ASSERT_TRUE(settled());
    // With 6200 spent, the three milestones cover the three states: 1000 is claimed, 5000 is
    // reached and can be taken once, and 20000 is not reached.
    EXPECT_EQ(PanelActivitySpendRank::s_mCoinNum, 6200);
    ASSERT_EQ(PanelActivitySpendRank::s_rank_list.length(), 4u);
    EXPECT_EQ(PanelActivitySpendRank::check_listHadMe(), 3);
    // The player's list was empty at the start, so this entry came with the reply.
    EXPECT_EQ(platform::Json::stringify(GlobalData::s_userData()["attrs"]["spend_rank"]["fixed_gift"]), "[1000]");
    ASSERT_TRUE(spend->mBtn_rank);
    EXPECT_FALSE(spend->mBtn_rank->enabled()) << "below the top threshold";
    ASSERT_EQ(spend->mArr_itemAward.size(), 3u);
    EXPECT_EQ(spend->mArr_itemAward[0]->times(), 0) << "claimed";
    EXPECT_EQ(spend->mArr_itemAward[1]->times(), 1);
    EXPECT_EQ(spend->mArr_itemAward[2]->times(), 0);
    EXPECT_EQ(spend->mArr_itemAward[2]->thresholdLabel()->x(), -120);
    EXPECT_EQ(spend->mArr_itemAward[1]->thresholdLabel()->x(), -75);
}

TEST_F(WheelGateway, ARefusedClaimLeavesTheViewOpenAndTheClaimedListAsItWas) {
    auto* spend = openInHub<PanelActivitySpendRank>("spend_rank");
    ASSERT_TRUE(spend);
    ASSERT_TRUE(settled());
    ASSERT_EQ(spend->mArr_itemAward.size(), 3u);
    spend->mArr_itemAward[1]->onTRIGGERED(nullptr);
    ASSERT_TRUE(spend->mBox_award);
    EXPECT_EQ(spend->awardNum[0], 1);
    // A return_code in the reply marks the refusal. The claim has to wait for the answer before it
    // closes the view or touches the list.
    gateway.scenario("user.get_spend_fixed_gift", R"({"return_code": 4031, "data": {}})");
    spend->onTRIGGERED_award(nullptr);
    ASSERT_TRUE(pending());
    ASSERT_TRUE(settled());
    EXPECT_TRUE(spend->mBox_award) << "the view stays open";
    EXPECT_EQ(platform::Json::stringify(GlobalData::s_userData()["attrs"]["spend_rank"]["fixed_gift"]), "[1000]");
    EXPECT_EQ(spend->mArr_itemAward[1]->times(), 1);

    // The refusal stays in force until it is replaced, so the usual reply is put back before the
    // second try.
    gateway.scenario("user.get_spend_fixed_gift", testing_net::defaultReply("user.get_spend_fixed_gift"));
    spend->onTRIGGERED_award(nullptr);
    ASSERT_TRUE(settled());
    EXPECT_FALSE(spend->mBox_award);
    // The claimed threshold is added behind the one already there, and the milestone has nothing
    // left to take.
    EXPECT_EQ(platform::Json::stringify(GlobalData::s_userData()["attrs"]["spend_rank"]["fixed_gift"]), "[1000,5000]");
    EXPECT_EQ(spend->mArr_itemAward[1]->times(), 0);
    EXPECT_TRUE(spend->mArr_itemAward[1]->greyed());
    // The player had one avatar, so the accepted gift brought three more.
    EXPECT_EQ(GlobalData::s_userData()["avatars"].object()->members().size(), 4u);
}

TEST_F(WheelGateway, AClaimedMilestoneIsRefusedAndANotReachedOneOpensAPreview) {
    auto* spend = openInHub<PanelActivitySpendRank>("spend_rank");
    ASSERT_TRUE(spend);
    ASSERT_TRUE(settled());
    spend->mArr_itemAward[0]->onTRIGGERED(nullptr);   // claimed: an error, no view
    EXPECT_FALSE(spend->mBox_award);
    EXPECT_EQ(alerts, 1);
    spend->mArr_itemAward[2]->onTRIGGERED(nullptr);   // 20000 not reached: the preview
    ASSERT_TRUE(spend->mBox_award);
    // In a preview the same button closes the view and sends nothing, as the pending() check below
    // shows.
    spend->onTRIGGERED_award(nullptr);
    EXPECT_FALSE(spend->mBox_award);
    EXPECT_FALSE(pending());
}

}  // namespace
