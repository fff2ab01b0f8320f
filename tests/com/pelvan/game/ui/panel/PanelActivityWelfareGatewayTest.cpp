// The welfare draw on the event hub's "welfare" entry against the local test gateway, with the
// default scenario's configuration and replies (tools/test-gateway/scenarios/default): the board
// while buying (captions, the payment question), a purchase with its roll pop-up and the tag that
// flies into the board, a claim with one award pop-up per reward, a drawn number off the board,
// the removal of the panel during the big roll, the banners of disabled buttons, the pop-up's
// time limit, and the board in its drawn-and-shown phase as the player sees it.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "art/SymbolRegistry.h"
#include "com/pelvan/game/global/AwardView.h"
#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/global/LanguageText.h"
#include "com/pelvan/game/global/StatusBarRecorder.h"
#include "com/pelvan/game/ui/element/ItemWelfare.h"
#include "com/pelvan/game/ui/element/ZAV_Scale9Button.h"
#include "com/pelvan/game/ui/element/ZAV_TextField.h"
#include "com/pelvan/game/ui/panel/PanelActivityWelfare.h"
#include "com/pelvan/game/ui/element/ZAV_MutilTextFieldIcon.h"
#include "com/pelvan/game/ui/element/ZAV_TextField.h"
#include "com/pelvan/game/ui/panel/PanelActivityWelfareInfo.h"
#include "com/pelvan/game/ui/panel/PanelAwardTips.h"
#include "com/pelvan/game/ui/panel/WelfareRoll.h"
#include "com/pelvan/game/ui/screen/PanelCenterActivity.h"
#include "com/pelvan/game/ui/screen/PanelPopHost.h"
#include "com/pelvan/game/ui/screen/ScreenFixture.h"
#include "com/pelvan/game/ui/shape/TouchLock.h"
#include "com/pelvan/game/ui/stage/OverlayHooks.h"
#include "com/pelvan/game/ui/stage/ScreenRouter.h"
#include "com/pelvan/net/DispatcherFixture.h"
#include "com/pelvan/net/GatewayFixture.h"
#include "com/pelvan/net/SendAndSelect.h"
#include "com/pelvan/sound/SoundManager.h"
#include "com/pelvan/utils/Tools.h"
#include "engine/display/Sprite.h"
#include "engine/events/Event.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/Listener.h"
#include "lattice/display/Scale9Image.h"
#include "platform/Json.h"
#include "platform/MainLoop.h"
#include "platform/media/RecordingSound.h"
#include "platform/net/NetConnection.h"
#include "platform/utils/Timer.h"
#include "platform/utils/TimerQueue.h"
#include "support/PumpUntil.h"

namespace {

using com::pelvan::game::global::GlobalFunction;
using com::pelvan::game::ui::element::ItemWelfare;
using com::pelvan::game::ui::element::ZAV_Scale9Button;
using com::pelvan::game::ui::panel::PanelActivityWelfare;
using com::pelvan::game::ui::panel::PanelActivityWelfareInfo;
using com::pelvan::game::ui::panel::WelfareRoll;
using com::pelvan::game::ui::screen::PanelCenterActivity;
using com::pelvan::game::ui::screen::PanelPopHost;
using com::pelvan::net::SendAndSelect;
using platform::Value;
using screentest::GlobalData;
using Log = std::vector<std::string>;

struct Alert {
    std::string title, info;
    std::optional<GlobalFunction::AlertButtonGroup> group;
};

struct WelfareGateway : screentest::ScreenFixture {
    testing_net::TestGateway gateway{{"--server-now", "2026-03-01T12:00:00Z"}};
    testing_buy::StatusBarRecorder root;
    std::shared_ptr<engine::display::Sprite> popLayer = std::make_shared<engine::display::Sprite>();
    std::vector<std::shared_ptr<engine::display::DisplayObject>> popups;
    std::vector<Alert> alerts;
    Log banners;
    std::shared_ptr<Log> sounds = std::make_shared<Log>();
    int welfareInfoEvents = 0;
    engine::events::Subscriptions bus;

    WelfareGateway() {
        testing_net::resetConnection();
        SendAndSelect::resetForTests();
        testing_net::connectTo(gateway);
        testing_net::serveDefaultReplies(gateway, {"user.get_friends", "user.get_msg", "user.welfare_reward_info",
                                   "user.welfare_buy_dust", "user.welfare_get_reward"});
        useScenarioConfiguration();
        // The event's dates as dates, as the client reads them from the gateway.
        platform::JsonOptions dates;
        dates.datesAsObjects = true;
        const Value ploy =
            platform::Json::parse(testing_net::defaultReply("sys.get_config"), dates)["data"]["cfg"]["ploy_system_simple"];
        GlobalData::s_mConfig.set("ploy_system_simple", ploy);
        GlobalData::s_mConfig_ploy_system_simple = ploy;
        GlobalData::s_userData(platform::Json::parse(testing_net::defaultReply("user.login"), dates)["data"]);
        PanelCenterActivity::s_activityFunObj = Value::newObject({{"data", Value::newObject({{"id", "welfare"}})}});

        root.install();
        root.game->mLayoutUICenter = screens;   // the router of the screens' layer opens the pop-ups
        GlobalFunction::s_alertFactory = [this](const std::string& title, const std::string& info,
                                                std::optional<GlobalFunction::AlertButtonGroup> group) {
            alerts.push_back({title, info, std::move(group)});
            return std::make_shared<engine::display::Sprite>();
        };
        // Pop-up panels on a layer of their own, at the screens' scale.
        popLayer->setScaleX(0.5);
        popLayer->setScaleY(0.5);
        popLayer->setY(55);
        auto& host = PanelPopHost::get();
        host.openPopForPanel = [this](const std::shared_ptr<engine::display::DisplayObject>& panel) {
            if (!popLayer->parent()) gpu.root().addChild(popLayer);
            popups.push_back(panel);
            popLayer->addChild(panel);
            return static_cast<int>(popups.size());
        };
        host.closePopForPanel = [this](int id, PanelPopHost::Done done) {
            if (id > 0 && id <= static_cast<int>(popups.size()) && popups[id - 1]) {
                popups[id - 1]->removeFromParent(true);
                popups[id - 1].reset();
            }
            if (done) done();
        };
        com::pelvan::game::ui::stage::OverlayHooks::get().popWords = [this](const std::string& text, double, double,
                                                                              double) {
            banners.push_back(text);
            return com::pelvan::game::ui::stage::OverlayHooks::Picture();
        };
        using com::pelvan::sound::SoundManager;
        SoundManager::getOnlyExample();   // made first: making it empties soundLib
        for (const char* name : {"roll", "stop", "btn1"})
            SoundManager::soundLib[name] = std::make_shared<platform::media::RecordingSound>(name, 100, sounds);
        bus.listen(GlobalData::s_mEventDispatcher, PanelActivityWelfareInfo::UPDATE_PANEL_WELFAREINFO,
                   engine::events::listen([this](engine::events::Event*) { ++welfareInfoEvents; }));
    }
    ~WelfareGateway() override {
        bus.clear();
        for (auto& p : popups)
            if (p) p->removeFromParent(true);
        popLayer->removeFromParent(true);
        GlobalFunction::s_alertFactory = nullptr;
        PanelPopHost::resetForTests();
        com::pelvan::game::ui::stage::OverlayHooks::resetForTests();
        com::pelvan::sound::SoundManager::resetForTests();
        PanelCenterActivity::resetForTests();
        SendAndSelect::resetForTests();
        testing_net::resetConnection();
    }

    void state(const std::string& json) { gateway.scenario("user.welfare_reward_info", R"({"data": )" + json + "}"); }
    PanelCenterActivity* hub() {
        auto* router = com::pelvan::game::ui::stage::ScreenRouter::of(screens.get());
        return router ? dynamic_cast<PanelCenterActivity*>(router->slot("mPanelCenterActivity").get()) : nullptr;
    }
    PanelActivityWelfare* board() { return hub() ? dynamic_cast<PanelActivityWelfare*>(hub()->mPanel.get()) : nullptr; }
    // Opens the hub on the welfare draw and waits for the state reply's board.
    PanelActivityWelfare& open() {
        showScreen("center_activity");
        EXPECT_TRUE(zavtest::pumpUntil([&] { return board() && board()->_getBtns.size() == 4; }));
        return *board();
    }
    PanelActivityWelfareInfo* rollPopUp() {
        for (const auto& p : popups)
            if (auto* found = dynamic_cast<PanelActivityWelfareInfo*>(p.get())) return found;
        return nullptr;
    }
    static void press(ZAV_Scale9Button& button) { button.dispatchEventWith(engine::events::Event::TRIGGERED, true); }
    // Moves the manual clock in 100 ms steps, running the timers that come due.
    void pass(double ms) {
        for (double t = 0; t < ms; t += 100) {
            gpu.host.manualClock().advance(100);
            platform::utils::runDueTimers();
        }
    }
    int played(const std::string& sound) const {
        int n = 0;
        for (const auto& line : *sounds) n += line.rfind("play " + sound + " ", 0) == 0;
        return n;
    }
    int sent(const std::string& method) {
        const Value log = platform::Json::parse(gateway.get("/__log"));
        int n = 0;
        for (std::size_t i = 0; i < log.length(); ++i) n += log[i]["envelope"]["method"].toString() == method;
        return n;
    }
    void offTheBoard(int playedFlag);
    std::vector<std::string> captions(const PanelActivityWelfare& panel) {
        std::vector<std::string> out;
        for (const auto& b : panel._getBtns) out.push_back(b->text() + (b->enabled() ? "" : " (off)"));
        return out;
    }
    // A drawn state: number `n`, play flag `played`, tags on number 3 in rows 0 and 2.
    static std::string drawn(int n, int playedFlag) {
        return R"({"number": )" + std::to_string(n) + R"(, "had_play": )" + std::to_string(playedFlag) +
               R"(, "info": [[0, 0, 0, 1, 0], [2, 0, 0, 0, 0], [0, 0, 0, 3, 1], [0, 0, 0, 0, 0]],
                   "welfare_times": [1, 1, 2, 1], "had_reward": [0, 0, 1, 0], "coin_times": 1})";
    }
};

TEST_F(WelfareGateway, WhileBuyingTheButtonsShowFreeBuysOrPricesAndATagCountPerCell) {
    auto& panel = open();
    EXPECT_FALSE(panel._isActive);
    // Row 0 used its free buy, row 1 has one left, rows 2 and 3 have none.
    EXPECT_EQ(captions(panel), (std::vector<std::string>{"    " + com::pelvan::utils::Tools::formateNum(1000),
                                                         com::pelvan::game::global::text(90545, 1),
                                                         "    20", "    50"}));
    EXPECT_EQ(panel._isPopFirstIndex, 2);
    EXPECT_EQ(panel._goods[1][3]->caption(), "x 2");
    EXPECT_EQ(panel._goods[1][0]->caption(), "");
    EXPECT_EQ(panel._goods[0][1]->caption(), "x 1");
    EXPECT_EQ(sent("user.welfare_reward_info"), 1);
}

// A board whose countdown has ended already when its state comes (the event's times unreadable,
// so its window counts as closed) asks for the state once and waits, instead of asking again at
// every answer for as long as it stays open.
TEST_F(WelfareGateway, ABoardWhoseCountdownHasEndedAlreadyAsksForItsStateOnce) {
    Value welfare = GlobalData::s_mConfig["ploy_system_simple"]["welfare"];
    welfare.set("start_time", "the first of the month");
    welfare.set("end_time", "later");
    showScreen("center_activity");
    ASSERT_TRUE(zavtest::pumpUntil([&] { return board() && sent("user.welfare_reward_info") >= 1; }));
    for (int frame = 0; frame < 40; ++frame) {
        platform::net::NetConnection::waitForActivity(10);
        platform::MainLoop::step(nullptr);
    }
    pass(3000);
    EXPECT_EQ(sent("user.welfare_reward_info"), 1);
}

TEST_F(WelfareGateway, APurchaseRollsInItsPopUpAndTheClosingPressFliesTheTagIntoTheBoard) {
    auto& panel = open();
    root.calls().clear();
    press(*panel._getBtns[1]);   // a free buy: no question
    EXPECT_TRUE(alerts.empty());
    ASSERT_TRUE(zavtest::pumpUntil([&] { return rollPopUp() != nullptr; }));
    // The record part: the dust under attrs, the figures on the status bar.
    EXPECT_EQ(platform::Json::stringify(GlobalData::s_userData()["attrs"]["dust"]), "[10,20,0,50]");
    EXPECT_EQ(root.calls(), (std::vector<std::string>{"gold 0", "coin 0", "vip"}));
    EXPECT_EQ(platform::Json::stringify(panel._freeData), "[1,1,0,1]");

    auto& popup = *rollPopUp();
    settle(2);
    ASSERT_TRUE(popup._btn && popup._timer && popup._timer->running());
    pass(500);
    press(*popup._btn);
    EXPECT_FALSE(popup._btn->enabled()) << "the first press disables the button at once";
    press(*popup._btn);
    EXPECT_EQ(welfareInfoEvents, 0) << "a second press before the stop does nothing";
    pass(100);
    EXPECT_EQ(popup._timer->timer()->delay(), WelfareRoll::SLOW_MS);
    pass(400 * 10);
    ASSERT_FALSE(popup._timer->running()) << "stopped on the landing number";
    EXPECT_EQ(played("stop"), 1);
    EXPECT_TRUE(popup._btn->enabled());
    EXPECT_EQ(popup._btn->text(), text(20173));

    const int rolls = played("roll");
    press(*popup._btn);
    EXPECT_EQ(welfareInfoEvents, 1);
    EXPECT_EQ(rollPopUp(), nullptr) << "closed";
    EXPECT_EQ(played("roll"), rolls);

    // The tag of row 1 on number 2 flies in; the cell then shows its count with a pop.
    ASSERT_TRUE(panel._tween);
    EXPECT_EQ(panel._goods[1][2]->caption(), "");
    settle(60);
    EXPECT_EQ(panel._goods[1][2]->caption(), "x 1");
    EXPECT_EQ(panel._goods[1][2]->pulses(), 1);
    EXPECT_EQ(panel.tagsAt(1, 2), 1);
    settle(120);
    EXPECT_EQ(panel._goods[1][2]->pulses(), 3) << "the first change pulses three times";
    // Its free buy used, row 1 shows its price now.
    EXPECT_EQ(panel._getBtns[1]->text(), "    " + com::pelvan::utils::Tools::formateNum(2000));
}

// After the stop the frame slows down for seconds with the button grey: the game holds its touch
// lock until the frame has stopped, so it is busy then, not idle with a dead button (a player, or
// the explorer, waits instead of taking the pop-up for stranded). Then an OK button of its own
// takes the stop button's place. The lock goes with the stop by the time limit too, and with a
// pop-up that leaves before its frame stopped.
TEST_F(WelfareGateway, WhileTheFrameSlowsDownTheGameIsBusyAndOnceItStopsOKTakesStopsPlace) {
    using com::pelvan::game::ui::shape::TouchLock;
    auto& panel = open();
    const std::size_t before = TouchLock::heldCount();
    for (const bool byTime : {false, true}) {
        SCOPED_TRACE(byTime ? "stopped by the time limit" : "stopped by the press");
        press(*panel._getBtns[byTime ? 0 : 1]);   // a free buy, then one for gold: no question
        ASSERT_TRUE(alerts.empty());
        ASSERT_TRUE(zavtest::pumpUntil([&] { return rollPopUp() != nullptr; }));
        auto& popup = *rollPopUp();
        settle(2);
        EXPECT_EQ(TouchLock::heldCount(), before) << "the rolling frame waits for the press";
        if (byTime) pass(5100);
        else press(*popup._btn);
        EXPECT_FALSE(popup._btn->enabled());
        EXPECT_EQ(TouchLock::heldCount(), before + 1) << "slowing down";
        const auto stop = popup._btn;
        pass(400 * 10);
        ASSERT_FALSE(popup._timer->running());
        EXPECT_EQ(TouchLock::heldCount(), before) << "stopped: the button takes the press";
        // A button of its own says OK where Stop was (a player who tried Stop tries OK as well).
        EXPECT_NE(popup._btn, stop);
        EXPECT_EQ(stop->parent(), nullptr);
        EXPECT_EQ(popup._btn->parent(), &popup);
        EXPECT_TRUE(popup._btn->enabled());
        EXPECT_EQ(popup._btn->text(), text(20173));
        // The frame on the number reaches down behind the button's upper part: it lies beneath
        // the button, so the button's word is drawn over it.
        EXPECT_LT(popup.getChildIndex(popup._select.get()), popup.getChildIndex(popup._btn.get()));
        press(*popup._btn);
        ASSERT_EQ(rollPopUp(), nullptr);
    }
    // Gone while slowing down.
    press(*panel._getBtns[0]);
    ASSERT_TRUE(zavtest::pumpUntil([&] { return rollPopUp() != nullptr; }));
    press(*rollPopUp()->_btn);
    EXPECT_EQ(TouchLock::heldCount(), before + 1);
    for (auto& p : popups)
        if (p) p->removeFromParent(true);
    EXPECT_EQ(TouchLock::heldCount(), before);
}

TEST_F(WelfareGateway, TilesTellTheirGiftAndPulseTheirPictureAlone) {
    auto& panel = open();
    const auto gold = GlobalFunction::getAwardByType("gold", Value(20000));
    if (gold.ui) gold.ui->dispose();
    const auto& tagged = panel._goods[1][3];
    const auto& empty = panel._goods[1][0];
    EXPECT_EQ(tagged->bannerText(), com::pelvan::game::global::text(10150, gold.msg, 2));
    EXPECT_EQ(empty->bannerText(), com::pelvan::game::global::text(97518, gold.msg)) << "before the draw";

    // The scale reaches the picture, around its centre; the caption keeps its size.
    empty->setScaleX(2);
    EXPECT_EQ(empty->pictureScaleX(), 2);
    EXPECT_EQ(empty->scaleX(), 1);
    EXPECT_EQ(empty->captionField()->scaleX(), 1);
    empty->setScaleX(1);

    const long holders = empty.use_count();
    empty->updateTag(5);
    EXPECT_EQ(empty->caption(), "x 5");
    settle(120);
    EXPECT_EQ(empty->pulses(), 3) << "three pulses on the first change";
    empty->updateTag(6);
    settle(60);
    EXPECT_EQ(empty->pulses(), 4) << "one on every later change";
    EXPECT_DOUBLE_EQ(empty->pictureScaleX(), 1);
    // A pulse step's tween holds the tile as its target: once the pulse is over nothing keeps it
    // (a tile and its last tween holding each other outlived the board).
    EXPECT_EQ(empty.use_count(), holders);
}

TEST_F(WelfareGateway, RowsBeyondTheFourthAndAPriceWithoutAnIconAreLeftOut) {
    Value welfare = GlobalData::s_mConfig["ploy_system_simple"]["welfare"];
    Value rewards = welfare["reward"];
    rewards.push(Value::newObject({{"coin", 999}}));
    Value prices = welfare["dust_price"];
    prices.setAt(2, Value::newObject({{"30", Value::newObject({{"pearl", 7}})}}));
    auto& panel = open();
    EXPECT_EQ(panel._lines->numChildren(), 4);
    // Each row's light is the row's first child, named "effect", at (25, 35); each row is added
    // over the one above it.
    for (int r = 0; r < 4; ++r) {
        auto* row = dynamic_cast<engine::display::DisplayObjectContainer*>(panel._getBtns[static_cast<std::size_t>(r)]->parent());
        ASSERT_TRUE(row) << r;
        const auto light = row->getChildByName("effect");
        ASSERT_TRUE(light) << r;
        EXPECT_EQ(row->getChildIndex(light.get()), 0) << r;
        EXPECT_EQ(light->x(), 25) << r;
        EXPECT_EQ(light->y(), 35) << r;
        EXPECT_EQ(panel._lines->getChildIndex(row), r);
    }
    auto* row2 = panel._getBtns[2]->parent();
    EXPECT_EQ(row2->getChildByName("mh"), nullptr) << "no icon for a currency without one";
    EXPECT_NE(panel._getBtns[3]->parent()->getChildByName("mh"), nullptr);
    EXPECT_EQ(panel._getBtns[2]->text(), "    7");
    EXPECT_EQ(panel._isPopFirstIndex, 3);
}

TEST_F(WelfareGateway, APurchaseReplyWithoutItsTagRowRollsTheRowBought) {
    // The second row bought; the reply's tag lacks its row, or is missing, or is no object.
    for (const char* info : {R"(, "welfare_info": {"pos_x": 2, "num": 1})", "", R"(, "welfare_info": [1, 2, 1])"}) {
        gateway.scenario("user.welfare_buy_dust", std::string(R"({"data": {"welfare_times": [1, 1, 0, 1], "coin_times": 0,
            "coin": 100, "gold": 5000, "dust": [10, 20, 0, 50], "vip_exp": 0, "vip_lv": 0)") + info + "}}");
        auto& panel = open();
        press(*panel._getBtns[1]);
        ASSERT_TRUE(zavtest::pumpUntil([&] { return rollPopUp() != nullptr; })) << info;
        EXPECT_EQ(rollPopUp()->_index, 1) << info;
        for (auto& p : popups)
            if (p) p->removeFromParent(true);
        popups.clear();
        pass(SendAndSelect::SPEND_GUARD_MS);   // the next purchase is another tap, not this one again
    }
}

// The roll's line names the dust bought with its count from the row's price; a tag naming a row
// the prices do not hold rolls the row bought, with its kind and count, never "Dust bought" alone.
TEST_F(WelfareGateway, TheRollsLineCountsTheDustOfTheRowsPriceAndOfTheRowBoughtForARowWithoutOne) {
    for (const auto& [info, expected] : std::vector<std::pair<const char*, std::string>>{
             {R"(, "welfare_info": {"pos_x": 2, "pos_y": 1, "num": 1})", "x20"},
             {R"(, "welfare_info": {"pos_x": 2, "pos_y": 7, "num": 1})", "x20"},
             {R"(, "welfare_info": {"pos_x": 2, "pos_y": -1, "num": 1})", "x20"}}) {
        gateway.scenario("user.welfare_buy_dust", std::string(R"({"data": {"welfare_times": [1, 1, 0, 1], "coin_times": 0,
            "coin": 100, "gold": 5000, "dust": [10, 20, 0, 50], "vip_exp": 0, "vip_lv": 0)") + info + "}}");
        auto& panel = open();
        press(*panel._getBtns[1]);
        ASSERT_TRUE(zavtest::pumpUntil([&] { return rollPopUp() != nullptr; })) << info;
        settle(2);
        ASSERT_TRUE(rollPopUp()->_dustIcon) << info;
        const auto& count = rollPopUp()->_dustIcon->textField2();
        EXPECT_EQ(count ? count->text() : std::string(), expected) << info;
        EXPECT_EQ(rollPopUp()->_index, 1) << info;
        for (auto& p : popups)
            if (p) p->removeFromParent(true);
        popups.clear();
        pass(SendAndSelect::SPEND_GUARD_MS);
    }
}

TEST_F(WelfareGateway, APurchaseAnsweredAfterThePanelWentStillWritesTheRecordAndOpensNothing) {
    auto& panel = open();
    press(*panel._getBtns[1]);
    hub()->clearPanel();
    ASSERT_TRUE(zavtest::pumpUntil([&] { return SendAndSelect::s_serviceData.empty(); }));
    EXPECT_EQ(platform::Json::stringify(GlobalData::s_userData()["attrs"]["dust"]), "[10,20,0,50]");
    EXPECT_EQ(rollPopUp(), nullptr);
    EXPECT_TRUE(popups.empty());
}

TEST_F(WelfareGateway, APaidBuyBeforeAnyCoinPurchaseAsksFirstAndOkSendsIt) {
    auto& panel = open();
    press(*panel._getBtns[0]);   // gold, before the first coin row: no question
    EXPECT_TRUE(alerts.empty());
    ASSERT_TRUE(zavtest::pumpUntil([&] { return rollPopUp() != nullptr; }));
    press(*panel._getBtns[2]);   // the first coin-priced row: asks, sends nothing yet
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_NE(alerts[0].info.find("20"), std::string::npos) << alerts[0].info;
    EXPECT_NE(alerts[0].info.find(text(90480)), std::string::npos) << "names the colour: " << alerts[0].info;
    platform::net::NetConnection::waitForActivity(50);
    platform::MainLoop::step(nullptr);
    EXPECT_EQ(sent("user.welfare_buy_dust"), 1);
    alerts[0].group->ok({});
    ASSERT_TRUE(zavtest::pumpUntil([&] { return sent("user.welfare_buy_dust") == 2; }));
}

TEST_F(WelfareGateway, AClaimShowsOneAwardPopUpPerRewardInTurnAndSetsTheButtons) {
    state(drawn(3, 1));
    gateway.scenario("user.welfare_get_reward", R"({"data": {"reward": {"gold": 20000, "coin": 200, "culture_book": 10},
        "gold": 25000, "coin": 300, "culture_book": 30, "had_reward": [1, 0, 1, 0]}})");
    auto& panel = open();
    EXPECT_TRUE(panel._isActive);
    EXPECT_EQ(captions(panel), (std::vector<std::string>{text(20173), text(97017) + " (off)",
                                                         text(20377) + " (off)", text(97017) + " (off)"}));
    EXPECT_TRUE(panel._selectBig->visible());
    EXPECT_EQ(played("roll"), 0) << "shown before: no roll";
    const auto gold = GlobalFunction::getAwardByType("gold", Value(20000));
    if (gold.ui) gold.ui->dispose();
    EXPECT_EQ(panel._goods[1][3]->bannerText(), com::pelvan::game::global::text(97016, gold.msg)) << "after the draw";

    press(*panel._getBtns[0]);
    EXPECT_TRUE(alerts.empty()) << "a claim costs nothing: no payment question";
    ASSERT_TRUE(zavtest::pumpUntil([&] { return root.dialogs->opened >= 1; }));
    EXPECT_EQ(GlobalData::s_userData()["attrs"]["culture_book"].toNumber(), 30);
    EXPECT_EQ(GlobalData::s_userData()["gold"].toNumber(), 25000);
    EXPECT_NE(dynamic_cast<com::pelvan::game::ui::panel::PanelAwardTips*>(root.dialogs->content.get()), nullptr);
    root.game->closePopUp();
    EXPECT_EQ(root.dialogs->opened, 2);
    root.game->closePopUp();
    EXPECT_EQ(root.dialogs->opened, 3);
    root.game->closePopUp();
    EXPECT_EQ(root.dialogs->opened, 3) << "three rewards, three pop-ups";
    EXPECT_EQ(captions(panel), (std::vector<std::string>{text(20377) + " (off)", text(97017) + " (off)",
                                                         text(20377) + " (off)", text(97017) + " (off)"}));

    // Disabled buttons explain themselves.
    press(*panel._getBtns[0]);
    press(*panel._getBtns[1]);
    ASSERT_EQ(banners.size(), 2u);
    EXPECT_EQ(banners[0], text(97015));
    EXPECT_EQ(banners[1], text(97016)) << "the banner names no prize";
    EXPECT_EQ(sent("user.welfare_get_reward"), 1);
}

// A state whose drawn number the board does not hold: with the roll still to show, and shown.
void WelfareGateway::offTheBoard(int playedFlag) {
    state(drawn(7, playedFlag));
    auto& panel = open();
    if (playedFlag == 0) {
        ASSERT_EQ(alerts.size(), 1u);
        EXPECT_EQ(alerts[0].title, text(90483));
        alerts[0].group->ok({});
    }
    pass(60'000);
    EXPECT_FALSE(panel._timer && panel._timer->running()) << "no timer runs";
    EXPECT_EQ(played("roll"), 0);
    EXPECT_EQ(captions(panel), (std::vector<std::string>(4, text(97017) + " (off)"))) << "every row missed";
    EXPECT_FALSE(panel._selectBig->visible());
}

TEST_F(WelfareGateway, ADrawnNumberOffTheBoardNeverRolls) { offTheBoard(0); }
TEST_F(WelfareGateway, ADrawnNumberOffTheBoardShownBeforeMissesEveryRow) { offTheBoard(1); }

TEST_F(WelfareGateway, TheBigRollRunsAfterTheNoticeAndStopsWhenThePanelGoes) {
    state(drawn(3, 0));
    auto& panel = open();
    EXPECT_EQ(captions(panel), (std::vector<std::string>(4, text(20173) + " (off)")));
    pass(3000);
    EXPECT_EQ(played("roll"), 0) << "only the notice's ok starts the roll";
    ASSERT_EQ(alerts.size(), 1u);
    alerts[0].group->ok({});
    pass(1000);
    EXPECT_EQ(played("roll"), 10);
    EXPECT_TRUE(panel._selectBig->visible());
    const std::shared_ptr<PanelActivityWelfare> kept = std::static_pointer_cast<PanelActivityWelfare>(hub()->mPanel);
    hub()->clearPanel();
    EXPECT_EQ(kept->_timer, nullptr) << "the roll went with the panel";
    pass(10'000);
    EXPECT_EQ(played("roll"), 10);
    EXPECT_EQ(played("stop"), 0);
}

TEST_F(WelfareGateway, TheBigRollEndsOnTheDrawnNumberWithTheClaimableRows) {
    state(drawn(3, 0));
    auto& panel = open();
    alerts[0].group->ok({});
    pass(2100 + 400 * 10);
    EXPECT_FALSE(panel._timer->running());
    EXPECT_EQ(played("stop"), 1);
    EXPECT_EQ(captions(panel), (std::vector<std::string>{text(20173), text(97017) + " (off)",
                                                         text(20377) + " (off)", text(97017) + " (off)"}));
}

TEST_F(WelfareGateway, ThePopUpSlowsDownOnItsFirstTickWithAnAutoStopOfZero) {
    Value welfare = GlobalData::s_mConfig["ploy_system_simple"]["welfare"];
    welfare.set("auto_stop", 0);
    auto& panel = open();
    press(*panel._getBtns[1]);
    ASSERT_TRUE(zavtest::pumpUntil([&] { return rollPopUp() != nullptr; }));
    auto& popup = *rollPopUp();
    settle(2);
    EXPECT_TRUE(popup._btn->enabled());
    pass(100);
    EXPECT_FALSE(popup._btn->enabled());
    EXPECT_EQ(popup._timer->timer()->delay(), WelfareRoll::SLOW_MS);
    pass(400 * 10);
    EXPECT_TRUE(popup._btn->enabled());
    EXPECT_EQ(welfareInfoEvents, 0) << "never sent without the press";
}

// The board's background is a picture of an art library; the last row's prize a plain amount,
// so the picture holds no hero card.
struct WelfarePicture : WelfareGateway {
    WelfarePicture() {
        const std::string manifest = standinart::assetsDir() + "/libs/1x/screen_bg.xml";
        std::ifstream in(manifest);
        art::SymbolRegistry::registerLibrary("libs/1x/screen_bg.xml", manifest,
                                             std::string(std::istreambuf_iterator<char>(in), {}));
        Value rewards = GlobalData::s_mConfig["ploy_system_simple"]["welfare"]["reward"];
        rewards.setAt(3, Value::newObject({{"mark", 300}}));
    }
    ~WelfarePicture() override { art::SymbolRegistry::resetForTests(); }
};

TEST_F(WelfarePicture, TheBoardAfterTheDrawShowsTheClaimableRowsAndTheLuckyColumn) {
    state(drawn(3, 1));
    open();
    settle();
    compareFrame("com/welfare-board-drawn.png");
}

}  // namespace
