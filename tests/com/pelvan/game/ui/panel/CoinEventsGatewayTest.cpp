// The coin events against the local test gateway with the default scenario's replies: the
// recharge claim ("user.task_done" without gold), the fund's daily return ("user.fund") and its
// rebuild after purchases, and the gamble's reply for a panel that is gone.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "com/pelvan/game/global/AwardHooks.h"
#include "com/pelvan/game/global/AwardView.h"
#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/global/GlobalFunction.h"
#include "com/pelvan/game/global/StatusBarRecorder.h"
#include "com/pelvan/game/manager/TimeManager.h"
#include "com/pelvan/game/ui/element/ZAV_Scale9Button.h"
#include "com/pelvan/game/ui/element/ZAV_TimeStatus.h"
#include "com/pelvan/game/ui/panel/PanelActivityFund.h"
#include "com/pelvan/game/ui/panel/PanelActivityGamble.h"
#include "com/pelvan/game/ui/panel/PanelActivityTimePay.h"
#include "com/pelvan/game/ui/panel/PanelAwardTips.h"
#include "com/pelvan/game/ui/screen/PanelCenterActivity.h"
#include "com/pelvan/game/ui/screen/ScreenFixture.h"
#include "com/pelvan/game/ui/stage/ScreenRouter.h"
#include "com/pelvan/net/GatewayFixture.h"
#include "com/pelvan/net/SendAndSelect.h"
#include "engine/display/Sprite.h"
#include "engine/events/Event.h"
#include "engine/events/EventDispatcher.h"
#include "platform/Json.h"
#include "support/PumpUntil.h"

namespace {

using com::pelvan::game::global::GlobalFunction;
using com::pelvan::game::ui::element::ZAV_Scale9Button;
using com::pelvan::game::ui::panel::PanelActivityFund;
using com::pelvan::game::ui::panel::PanelActivityGamble;
using com::pelvan::game::ui::panel::PanelActivityTimePay;
using com::pelvan::game::ui::screen::PanelCenterActivity;
using com::pelvan::net::SendAndSelect;
using platform::Value;
using screentest::GlobalData;

// Runs the same panels over a real connection to a local gateway. Replies arrive in their own
// time, so the tests pump until an effect shows before they check it, and what was sent is read
// from the gateway's log.
struct CoinGateway : screentest::ScreenFixture {
    // The gateway's clock is fixed at the very second the constructor gives the client, so times
    // written from a reply can be compared exactly.
    testing_net::TestGateway gateway{{"--server-now", "2026-03-01T12:00:00Z"}};
    testing_buy::StatusBarRecorder root;
    std::vector<std::string> alerts;

    CoinGateway() {
        // The connection and the client state are cleared before connecting, so nothing from an
        // earlier test is carried into this one.
        testing_net::resetConnection();
        SendAndSelect::resetForTests();
        testing_net::connectTo(gateway);
        testing_net::serveDefaultReplies(gateway, {"user.task_done", "user.fund", "user.gamble", "user.get_gamble_reports"});
        useScenarioConfiguration();
        platform::JsonOptions dates;
        dates.datesAsObjects = true;
        const Value cfg = platform::Json::parse(testing_net::defaultReply("sys.get_config"), dates)["data"]["cfg"];
        GlobalData::s_mConfig.set("ploy_system_simple", cfg["ploy_system_simple"]);
        GlobalData::s_mConfig.set("task", cfg["task"]);
        // The event table is kept in two places, inside s_mConfig and in a static of its own. Both
        // are given the same value here, so that code reading either sees the same events.
        GlobalData::s_mConfig_ploy_system_simple = cfg["ploy_system_simple"];
        GlobalData::s_userData(platform::Json::parse(testing_net::defaultReply("user.login"), dates)["data"]);
        SendAndSelect::s_systemTimer_nowSecond = 1772366400;   // the gateway's time
        root.install();
        root.game->mLayoutUICenter = screens;
        GlobalFunction::s_alertFactory = [this](const std::string&, const std::string& info,
                                                std::optional<GlobalFunction::AlertButtonGroup>) {
            alerts.push_back(info);
            return std::static_pointer_cast<engine::display::DisplayObject>(std::make_shared<engine::display::Sprite>());
        };
    }
    // The alert factory points at this fixture and is cleared first. The hub's chosen event and
    // the client's state are static as well and would otherwise reach the next test.
    ~CoinGateway() override {
        GlobalFunction::s_alertFactory = nullptr;
        PanelCenterActivity::resetForTests();
        SendAndSelect::resetForTests();
        testing_net::resetConnection();
    }
    Value user() { return GlobalData::s_userData(); }
    // Gives null when the screen has no router or its slot holds no hub, so open can report a
    // missing panel in one place.
    PanelCenterActivity* hub() {
        auto* router = com::pelvan::game::ui::stage::ScreenRouter::of(screens.get());
        return router ? dynamic_cast<PanelCenterActivity*>(router->slot("mPanelCenterActivity").get()) : nullptr;
    }
    template <class P>
    P& open(const std::string& id) {
        // Here the id lies one level deeper, under data. The ninety frames below let the opening
        // animation of the recharge panel finish before a test presses anything.
        PanelCenterActivity::s_activityFunObj = Value::newObject({{"data", Value::newObject({{"id", id}})}});
        showScreen("center_activity");
        settle(90);
        auto* panel = hub() ? dynamic_cast<P*>(hub()->mPanel.get()) : nullptr;
        if (!panel) throw std::runtime_error("no panel " + id);
        return *panel;
    }
    static void press(ZAV_Scale9Button& b) { b.dispatchEventWith(engine::events::Event::TRIGGERED, true); }
    // Asks the gateway for its log and counts the calls of one method. The count covers everything
    // the gateway has received so far, not just the last step.
    int sent(const std::string& method) {
        const Value log = platform::Json::parse(gateway.get("/__log"));
        int n = 0;
        for (std::size_t i = 0; i < log.length(); ++i) n += log[i]["envelope"]["method"].toString() == method;
        return n;
    }
    // The kinds of the panel's children, in order.
    static std::string dump(const engine::display::DisplayObjectContainer& panel) {
        // Uses the run-time type of each child. The names depend on the compiler, so the string is
        // only good for comparison with another dump from the same run.
        std::string out;
        for (int i = 0; i < panel.numChildren(); ++i) out += std::string(typeid(*panel.getChildAt(i)).name()) + ";";
        return out;
    }
};

TEST_F(CoinGateway, ARechargeClaimAnsweredWithoutGoldKeepsTheGoldAndShowsTheClaimedTiersAward) {
    auto& panel = open<PanelActivityTimePay>("time_pay");
    ASSERT_TRUE(panel._getBtn->enabled());
    const double gold = user()["gold"].toNumber();
    press(*panel._getBtn);
    // The opened dialog is the sign that the reply has arrived and been worked through. The checks
    // after it would be too early without this wait.
    ASSERT_TRUE(zavtest::pumpUntil([&] { return root.dialogs->opened >= 1; }));
    EXPECT_EQ(sent("user.task_done"), 1);
    EXPECT_EQ(user()["gold"].toNumber(), gold);
    EXPECT_EQ(user()["task"]["time_pay"].toNumber(), 2);
    auto* award = dynamic_cast<com::pelvan::game::ui::panel::PanelAwardTips*>(root.dialogs->content.get());
    ASSERT_NE(award, nullptr);
    // The expected text is built by the same function for 100 coins. It also makes a picture,
    // which the test does not need and disposes of at once.
    const auto coin = GlobalFunction::getAwardByType("coin", Value(100));
    if (coin.ui) coin.ui->dispose();
    EXPECT_EQ(award->mMsg, coin.msg) << "tier 1's reward, echoed by the reply";
    settle(90);
    EXPECT_EQ(panel._myTask, 2);
}

TEST_F(CoinGateway, TheFundsReturnSetsTheCoinsDisablesTheButtonAndRecordsTheClaimTime) {
    // In the return phase (joined 2026-02-27, seven joining days): move the start back a week.
    Value(user()["attrs"]).set("fund_add_time", Value::date(1772150400000 - 7 * 86'400'000.0));
    // With the start moved to 20 February the joining days are over by 27 February, so the panel
    // opens in its paying phase.
    auto& panel = open<PanelActivityFund>("fund");
    ASSERT_EQ(panel.mStatus.status, 2);
    ASSERT_TRUE(panel.mBtn->enabled());
    press(*panel.mBtn);
    // The button turning grey marks the end of the claim. The coins, the claim time, the status
    // bar and the pop-up are checked after that.
    ASSERT_TRUE(zavtest::pumpUntil([&] { return !panel.mBtn->enabled(); }));
    EXPECT_EQ(user()["coin"].toNumber(), 125);
    EXPECT_EQ(user()["attrs"]["fund"]["last_time"].dateMs(), 1772366400000) << "the envelope's server time";
    EXPECT_EQ(root.calls(), (std::vector<std::string>{"coin 0"}));
    EXPECT_EQ(root.dialogs->opened, 1) << "the award pop-up";
    // The next press explains, sends nothing.
    press(*panel.mBtn);
    // The count is still 1 after the second press, which leads to an alert instead of a second
    // call.
    EXPECT_EQ(sent("user.fund"), 1);
    EXPECT_EQ(alerts.size(), 1u);
}

TEST_F(CoinGateway, TwoPurchasesOnAJoiningFundLeaveOneSetOfPiecesAndOneCountdown) {
    // 10 is below the 30 that makes a member, so the panel opens with status 0.
    Value(user()["attrs"]["fund"]).set("money", 10);   // joining, not a member
    auto& panel = open<PanelActivityFund>("fund");
    ASSERT_EQ(panel.mStatus.status, 0);
    const std::string once = dump(panel);
    // Each event makes the panel build itself again. If a rebuild left the earlier pieces in
    // place, the dump would be longer than the one taken after the first build.
    for (int i = 0; i < 2; ++i) GlobalData::s_mEventDispatcher->dispatchEventWith("update_shop_coin");
    settle(5);
    EXPECT_EQ(dump(panel), once) << "the pieces of one build";
    const int left = panel.mTimerT->time();
    // One tick by hand must lower the visible countdown by exactly one. A countdown that lost its
    // tick in the rebuild would stand still.
    com::pelvan::game::manager::TimeManager::instance().timer_Tick();
    EXPECT_EQ(panel.mTimerT->time(), left - 1) << "the countdown shown holds the tick";
    // A purchase that makes a member: the member's lines.
    Value(user()["attrs"]["fund"]).set("money", 40);
    // With 40 paid in the player is past the 30 needed. The status is read without pumping a
    // frame, so the rebuild has to happen within the dispatch itself.
    GlobalData::s_mEventDispatcher->dispatchEventWith("update_shop_coin");
    EXPECT_EQ(panel.mStatus.status, 1);
    EXPECT_TRUE(panel._txt_coin && panel._txt_coin2);
}

TEST_F(CoinGateway, AGambleAnsweredAfterThePanelWentWritesTheRecordAndLocksNothing) {
    auto& panel = open<PanelActivityGamble>("gamble");
    ASSERT_TRUE(panel.mBtn_gamble->enabled());
    press(*panel.mBtn_gamble);
    // The screen changes straight after the press, before anything is pumped, so the reply finds
    // no panel.
    PanelCenterActivity::s_activityFunObj = Value::null();
    showScreen("center_main");
    // The coin total in the record is the one thing left to wait for, as no panel remains to show
    // the result.
    ASSERT_TRUE(zavtest::pumpUntil([&] { return user()["coin"].toNumber() == 175; }));
    EXPECT_EQ(user()["attrs"]["gamble_index"].toNumber(), 1);
    settle(5);
    // A late reply must not start the animation: its touch lock would have no panel left to
    // release it.
    EXPECT_TRUE(root.game->touchable());
    EXPECT_EQ(com::pelvan::game::ui::shape::TouchLock::heldCount(), 0u);
}

// What the end of a gamble tells: a payout where coins came back beyond the stake, else that
// nothing came back, also where the balance fell by the whole stake (one that falls by more is
// refused: ABalanceNoStakeAllowsIsRefused).
TEST_F(CoinGateway, AGambleThatBringsNothingBackIsNotToldAsAPayout) {
    std::vector<std::string> awards;
    // The hook collects award messages in a local list, so it has to be reset at the end of the
    // test before that list goes.
    com::pelvan::game::global::AwardHooks::get().popAward = [&awards](const std::string&, const std::string& msg,
                                                                      const Value&, bool, const Value&) {
        awards.push_back(msg);
    };
    const double coins = user()["coin"].toNumber();
    // A payout, part of the stake back, and nothing back (the first rung's stake, 50, taken).
    for (const double balance : {coins + 100, coins - 25, coins - 50}) {
        SCOPED_TRACE(balance);
        awards.clear();
        alerts.clear();
        // The cast to int matters: std::to_string of a double would write 175.000000 where a plain
        // whole number is wanted.
        gateway.scenario("user.gamble", R"({"data": )" + std::to_string(static_cast<int>(balance)) + "}");
        // Puts the coins and the first rung back, as the round before has changed both. The writes
        // go through handles into the shared record.
        Value player = user();
        player.set("coin", coins);
        Value attrs = player["attrs"];
        attrs.set("gamble_index", 0);   // the first rung each time
        auto& panel = open<PanelActivityGamble>("gamble");
        // Read before the press, because the reply raises gamble_index and the stake would then be
        // that of the next rung.
        const std::int32_t stake = PanelActivityGamble::stake();
        ASSERT_TRUE(panel.mBtn_gamble->enabled());
        press(*panel.mBtn_gamble);
        ASSERT_TRUE(zavtest::pumpUntil([&] { return user()["coin"].toNumber() == balance; }));
        // The default dealer's animation takes 99 frames from the reply to the reward, so 120 are
        // enough to see its end.
        settle(120);   // the dealer, the light, the cards and the show
        EXPECT_TRUE(root.game->touchable());
        // The stake has left the purse before the balance is formed, so it is added back. With a
        // stake of 50 the three rounds give 150, 25 and 0, and just the last counts as nothing
        // won.
        const double won = stake + balance - coins;
        if (won > 0) {
            ASSERT_EQ(awards.size(), 1u);
            EXPECT_NE(awards[0].find(text(90146)), std::string::npos) << awards[0];
            EXPECT_TRUE(alerts.empty());
        } else {
            // gtest evaluates the streamed message only when the check fails, so awards[0] is not
            // touched while the list is empty.
            EXPECT_TRUE(awards.empty()) << awards[0];
            ASSERT_EQ(alerts.size(), 1u);
            EXPECT_NE(alerts[0].find(text(90708)), std::string::npos) << alerts[0];
        }
        gpu.host.manualClock().advance(SendAndSelect::SPEND_GUARD_MS);   // the next bet is another tap
    }
    com::pelvan::game::global::AwardHooks::resetForTests();
}

TEST_F(CoinGateway, AGambleAnsweredWithoutABalanceIsAnErrorThePlayerIsToldOf) {
    std::vector<Value> errors;
    SendAndSelect::s_SendServiceRPCDispatcher->addEventListener(
        "error_broadcast",
        engine::events::Listener([&errors](engine::events::Event*, const Value& error) { errors.push_back(error); }));
    // A text, an object, null, a list, a number far too large and a negative one, each put into
    // the reply as raw JSON. The last two are whole numbers and must still be refused.
    for (const char* data : {R"("830")", R"({"coin": 830})", "null", "[830]", "1e15", "-175"}) {
        errors.clear();
        gateway.scenario("user.gamble", std::string(R"({"data": )") + data + "}");
        auto& panel = open<PanelActivityGamble>("gamble");
        // The whole record is taken as text just before the press. Comparing it afterwards shows
        // that neither the coins nor the gamble count nor anything else was written.
        const std::string before = platform::Json::stringify(user());
        ASSERT_TRUE(panel.mBtn_gamble->enabled()) << data;
        press(*panel.mBtn_gamble);
        ASSERT_TRUE(zavtest::pumpUntil([&] { return !errors.empty(); })) << data << ": nothing told";
        // One error for each bad reply: none would leave the player uninformed, and two would tell
        // them twice.
        EXPECT_EQ(errors.size(), 1u) << data;
        EXPECT_EQ(errors.back()["return_code"].toNumber(), SendAndSelect::REPLY_UNREADABLE) << data;
        EXPECT_EQ(errors.back()["method"].toString(), "user.gamble") << data;
        EXPECT_EQ(platform::Json::stringify(user()), before) << data;
        settle(5);
        // The press took the touches away, and the refused reply has to give them back, as no
        // animation follows to do it.
        EXPECT_TRUE(root.game->touchable()) << data;
        EXPECT_EQ(com::pelvan::game::ui::shape::TouchLock::heldCount(), 0u) << data;
        gpu.host.manualClock().advance(SendAndSelect::SPEND_GUARD_MS);   // the next bet is another tap
    }
}

}  // namespace
