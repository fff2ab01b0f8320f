// The status bar: its meters from the energy stamps and the server clock, the device notice, the
// refresh tick, the taps on the bar and the value operations that re-read the player record.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "com/pelvan/display/ProgressBar.h"
#include "com/pelvan/display/TextFieldHtmlRenderer.h"
#include "com/pelvan/game/global/ActivityRecords.h"
#include "com/pelvan/game/global/BattleRecords.h"
#include "com/pelvan/game/global/GlobalPay.h"
#include "com/pelvan/game/global/PlayerRecord.h"
#include "com/pelvan/game/global/PlayerRecordPatch.h"
#include "com/pelvan/game/global/RewardRecords.h"
#include "com/pelvan/game/global/ShownRefresh.h"
#include "com/pelvan/game/global/TournamentRecords.h"
#include "com/pelvan/game/ui/element/ZAV_TextField.h"
#include "com/pelvan/game/ui/panel/IPanelTopMain.h"
#include "com/pelvan/game/ui/screen/MainBarsFixture.h"
#include "com/pelvan/global/MainConfig.h"
#include "com/pelvan/utils/Tools.h"
#include "engine/display/Image.h"
#include "engine/text/TextField.h"
#include "lattice/display/Scale3Image.h"
#include "platform/Json.h"
#include "platform/utils/ManualClock.h"
#include "platform/utils/TimerQueue.h"

namespace {

using namespace barstest;
using com::pelvan::game::global::GlobalLanguageStr;
using com::pelvan::game::ui::panel::IPanelTopMain;
using com::pelvan::game::ui::panel::PanelCenterShopVIP;
using com::pelvan::utils::Tools;

// The helpers read what the bar displays, so a test judges the picture the player gets and not the
// record behind it. The meters' texts carry markup, which is why a figure is looked for between
// two tags: ">3<" matches the value 3 but not 13 or 30. filled() goes by the visibility of the
// inner bar, since an empty progress bar hides it instead of drawing it at zero width.
struct StatusBar : MainBarsFixture {
    static std::string energyText(PanelTopMain& bar) { return bar.mTxt_energy->text(); }
    static std::string fragmentText(PanelTopMain& bar) { return bar.mTxt_fragment->text(); }
    static bool filled(com::pelvan::display::ProgressBar& b) { return b.bar()->visible(); }
};

TEST_F(StatusBar, IsTheGamesStatusBarOnceTheTopLayerMadeIt) {
    // The pointer must start out empty, or the next check could pass on a bar left by an earlier
    // test.
    EXPECT_EQ(IPanelTopMain::current(), nullptr);
    PanelTopMain& bar = showTop();
    EXPECT_EQ(IPanelTopMain::current(), &bar);
    EXPECT_EQ(bar.mTxt_uname->text(), "Aria");
    EXPECT_EQ(bar.mTxt_coin->text(), "12345");
    EXPECT_EQ(bar.mTxt_gold->text(), "678");
    // Despite its name this label holds the level, 12 in the fixture's record, and not the
    // experience points.
    EXPECT_EQ(bar.mTxt_exp_num->text(), "12");
    // Tearing down the layer has to clear the global pointer and the static VIP picture as well;
    // either one left set would outlive the bar it belongs to.
    game->mLayoutUITop->clearListener();
    EXPECT_EQ(IPanelTopMain::current(), nullptr);
    EXPECT_EQ(PanelTopMain::mImg_bg_vip, nullptr);
}

// Maximum 60 (energy_config [60, 0, 5, 100]), a point every 5 minutes, full after 18000 s.
TEST_F(StatusBar, TheEnergyMeterFollowsTheStampAndTheServerClock) {
    // The points are the seconds since the stamp divided by 300 and rounded down, and the
    // remainder gives the countdown. 1000 s make 3 points with 100 s over, so 200 s are left to
    // the next one; 17980 s make 59 with 280 s over, so 20 s are left. At exactly 600 s the
    // countdown reads 0, not 300. From 18000 s on the count stops at 60 and the extra is added: 60
    // + 10 = 70, with the fill held at 1.
    struct Case {
        const char* name;
        Value stamp;
        int extra;
        const char* value;       // the figure the meter shows
        std::string countdown;   // "" for none
        double ratio;            // the bar's fill (ratio shown)
        bool green;              // the figure in the colour of energy above the maximum
        bool notice;
    };
    // Builds a stamp lying s seconds before the fixture's server time. Dates take milliseconds,
    // hence the factor 1000.
    const auto back = [](double s) { return Value::date((NOW_S - s) * 1000); };
    const std::vector<Case> cases = {
        {"1000 s back: 3 of 60, 17000 s to full", back(1000), 0, ">3<", Tools::timeFormat(200, false, true), 0.05,
         false, true},
        {"two whole periods back: the next point is due now", back(600), 0, ">2<", Tools::timeFormat(0, false, true),
         2.0 / 60, false, true},
        {"20 s short of full: a countdown but no notice", back(17980), 0, ">59<", Tools::timeFormat(20, false, true),
         59.0 / 60, false, false},
        {"full with 10 extra", back(20000), 10, ">70<", "", 1, true, false},
        {"a stamp that is no date", Value("soon"), 0, "/60", "", 1, false, false},
    };
    PanelTopMain& bar = showTop();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Showing the bar or an earlier case may have scheduled a notice already. Both the list
        // and lastTime are reset, because a recent lastTime would hold back the notice this case
        // expects.
        notices.clear();
        PanelTopMain::lastTime = 0;
        Value user = GlobalData::s_userData();
        // attrs is a handle on the part of the record it came from, so the set below changes the
        // live record without telling the bar.
        Value attrs = user["attrs"];
        attrs.set("energy_extra", c.extra);
        // This write comes last on purpose: its change notice is what redraws the meter, and the
        // redraw has to find the extra already in place. No update method of the bar is called in
        // this loop.
        com::pelvan::game::global::PlayerRecord::setEnergyStamp(c.stamp);
        // A stamp that is no date must reach the record unconverted, since the last case is about
        // how the meter shows such a value.
        EXPECT_TRUE(user["energy"].isDate() == c.stamp.isDate());
        EXPECT_NE(energyText(bar).find(c.value), std::string::npos) << energyText(bar);
        EXPECT_EQ(energyText(bar).find("COLOR=\"#ff00\"") != std::string::npos, c.green) << energyText(bar);
        // The countdown is set into language text 20013. When nothing is left to count the whole
        // label is empty, not the caption with a blank time.
        EXPECT_EQ(bar.mTxt_energy_time->text(),
                  c.countdown.empty() ? "" : GlobalLanguageStr::getLanguageStr(Value(20013), c.countdown));
        EXPECT_NEAR(bar.mBar_en->ratio(), c.ratio, 1e-9);
        EXPECT_EQ(notices.size(), c.notice ? 1u : 0u);
    }
}

TEST_F(StatusBar, TheFullEnergyNoticeIsScheduledAtMostOnceAMinute) {
    PanelTopMain& bar = showTop();
    notices.clear();
    // With lastTime at 0 the minute counts as long past, so the first update is free to schedule.
    PanelTopMain::lastTime = 0;
    bar.updateEn();
    ASSERT_EQ(notices.size(), 1u);
    // The delay is in seconds and runs to a full meter, not to the next point: 18000 less the 1000
    // s already gone.
    EXPECT_DOUBLE_EQ(notices[0].first, 17000);
    dateMs += 10'000;
    bar.updateEn();
    EXPECT_EQ(notices.size(), 1u) << "10 s later";
    // 10 s and 51 s add up to 61 s since the first notice. The update at 10 s must not have
    // restarted the minute, or only 51 s would have passed and no second notice would come.
    dateMs += 51'000;
    bar.updateEn();
    EXPECT_EQ(notices.size(), 2u) << "61 s after the first";
    // One of the five notice texts at random; one without words falls back to the first.
    for (int i = 0; i < 5; ++i) EXPECT_FALSE(text(96000 + i).empty());
    // 0.61 of five texts is 3.05, which picks index 3 and so text 96003. That text is then
    // emptied, and the notice has to carry 96000 in its place.
    platform::utils::setRandomSourceForTests([] { return 0.61; });
    com::pelvan::game::global::GlobalLanguageStr::setText("96003", "");
    dateMs += 61'000;
    bar.updateEn();
    ASSERT_EQ(notices.size(), 3u);
    EXPECT_EQ(notices[2].second, text(96000));
}

TEST_F(StatusBar, TheTickRefreshesBothMetersButOnlyTheFragmentMeterInTheBackground) {
    PanelTopMain& bar = showTop();
    const std::string energyBefore = energyText(bar), fragmentBefore = fragmentText(bar);
    Value user = GlobalData::s_userData();
    // Both stamps are written straight into the record, past the methods that tell the bar. The
    // meters therefore keep their old figures until a tick reads the record again.
    user.set("energy", Value::date((NOW_S - 3000) * 1000));
    Value attrs = user["attrs"];
    attrs.set("fragment_energy", Value::date((NOW_S - 1500) * 1000));
    // While the game is in the background the energy stamp has changed but its meter must stay as
    // it was. The fragment meter does move: 1500 s at 300 s a point give 5.
    GlobalData::s_gameIsOut = true;
    bar.onTIMER();
    EXPECT_EQ(energyText(bar), energyBefore);
    EXPECT_NE(fragmentText(bar), fragmentBefore);
    EXPECT_NE(fragmentText(bar).find(">5<"), std::string::npos) << fragmentText(bar);
    GlobalData::s_gameIsOut = false;

    // The platform timer ticks every 3 s on its own, and checkTimer stops and starts it.
    bar.checkTimer(false);
    // The host's manual clock drives the platform timers and counts in milliseconds, so this is
    // one full period. With the timer stopped nothing may fire, although the new energy stamp is
    // still waiting to be shown.
    gpu.host.manualClock().advance(3000);
    platform::utils::runDueTimers();
    EXPECT_EQ(energyText(bar), energyBefore);
    bar.checkTimer(true);
    gpu.host.manualClock().advance(3000);
    platform::utils::runDueTimers();
    // The first tick after the restart shows the stamp written at the start of the test: 3000 s at
    // 300 s a point are 10.
    EXPECT_NE(energyText(bar).find(">10<"), std::string::npos) << energyText(bar);
}

// During a battle the bar is off the stage and the engine may stand: the platform timer keeps the
// meters current all the same, until the layers are torn down.
TEST_F(StatusBar, TheTimerTicksOffTheStageAndStopsWithTheLayers) {
    PanelTopMain& bar = showTop();
    // This takes the whole layer off the stage, so a refresh that hung on the stage's frames would
    // stop here. The platform timer does not depend on them.
    game->mLayoutUITop->removeFromParent();
    Value user = GlobalData::s_userData();
    user.set("energy", Value::date((NOW_S - 3000) * 1000));
    gpu.host.manualClock().advance(3000);
    platform::utils::runDueTimers();
    EXPECT_NE(energyText(bar).find(">10<"), std::string::npos) << energyText(bar);
    // Holds a share in the panel, because the teardown may drop the layer's own. Without it the
    // reference bar could dangle when mTimer is read below.
    const auto keep = game->mLayoutUITop->mPanelTopMain;
    game->mLayoutUITop->clearListener();
    EXPECT_FALSE(bar.mTimer);
    // Two full periods go by, and the count of timers run must be 0: a timer left behind would
    // fire into a bar whose layer is gone.
    gpu.host.manualClock().advance(6000);
    EXPECT_EQ(platform::utils::runDueTimers(), 0);
}

TEST_F(StatusBar, AFinishedTapOnTheVipPanelOpensTheShopElsewhereTheInformation) {
    // A row gives a point to press, whether the press is let go, and what must follow. selectType
    // is the page the shop is told to open on: 2 with VIP on, 1 with VIP off, and 0 where the tap
    // must leave it alone.
    struct Case {
        const char* name;
        double x, y;
        bool release;
        int vip;
        const char* screen;   // "" for none
        int selectType;
        bool dialog;
    };
    const std::vector<Case> cases = {
        {"the VIP panel, VIP on", 300, 30, true, 1, "center_shopAndVIP", 2, false},
        {"the badge over the panel", 320, 50, true, 1, "center_shopAndVIP", 2, false},
        {"the VIP panel, VIP off (the hint lies over it)", 320, 60, true, 0, "center_shopAndVIP", 1, false},
        {"the coin label", 470, 20, true, 1, "", 0, true},
        {"the coin picture, which takes no touches", 400, 21, true, 1, "", 0, true},
        {"a press on the panel not let go", 300, 30, false, 1, "", 0, false},
        {"a press on the coin label not let go", 470, 20, false, 1, "", 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The switch is set before the bar is built or its VIP part redrawn, because the badge and
        // the hint are laid out from it at that moment.
        GlobalData::s_mConfig_client = Value::newObject({{"is_vip", c.vip}});
        // The bar is built in the first round and then reused. Later rounds redraw just the VIP
        // part, which is enough to follow the switch.
        if (!game->mLayoutUITop) showTop();
        else IPanelTopMain::current()->updateVip();
        // A dialog left open by the round before could take the next tap in the bar's place.
        closeDialog();
        routed.clear();
        alerts.clear();
        // The shop's page is a static that outlives each round, so it goes back to 0; otherwise a
        // row expecting 0 would see the page of an earlier tap.
        PanelCenterShopVIP::s_selectType = 0;
        tap(c.x, c.y, c.release);
        EXPECT_EQ(routed, std::string(c.screen).empty() ? std::vector<std::string>{}
                                                        : std::vector<std::string>{c.screen});
        EXPECT_EQ(PanelCenterShopVIP::s_selectType, c.selectType);
        EXPECT_EQ(alerts.size(), c.dialog ? 1u : 0u);
        // The two rows without a release leave the button down, so it is let go here before the
        // next press. The host takes window coordinates, which are half of the stage's. Whatever
        // this late release sets off is not judged: the next round clears the lists first.
        if (!c.release) {
            gpu.host.injectMouseUp(c.x * 0.5, c.y * 0.5);
            step();
        }
    }
}

TEST_F(StatusBar, TheInformationDialogShowsProgressAndTheVipLinesOnlyWithVipOn) {
    PanelTopMain& bar = showTop();
    // Counts line breaks, so 6 stands for seven lines of text.
    auto lines = [](const std::string& info) { return std::count(info.begin(), info.end(), '\n'); };
    // The switch changes after the bar was built and no update follows: the dialog has to read it
    // when it opens.
    GlobalData::s_mConfig_client = Value::newObject({{"is_vip", 0}});
    tap(470, 20);
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts[0].title, "Aria");
    EXPECT_EQ(lines(alerts[0].info), 6) << alerts[0].info;
    EXPECT_NE(alerts[0].info.find("Zone 7"), std::string::npos);
    EXPECT_NE(alerts[0].info.find("10001"), std::string::npos);
    EXPECT_NE(alerts[0].info.find(">60<"), std::string::npos) << "120 needed at level 12, 60 held";
    // Text 20231 belongs to the highest level. It must be missing at level 12 and appear once the
    // record stands at level 30.
    EXPECT_EQ(alerts[0].info.find(text(20231)), std::string::npos);

    com::pelvan::game::global::PlayerRecord::setLevelAndExp(30, 5);   // the highest level of exp_config
    closeDialog();
    alerts.clear();
    tap(470, 20);
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_NE(alerts[0].info.find(text(20231)), std::string::npos) << alerts[0].info;

    // The record stays at level 30, so between this dialog and the last one the VIP switch is the
    // one thing that changed.
    GlobalData::s_mConfig_client = Value::newObject({{"is_vip", 1}});
    closeDialog();
    alerts.clear();
    tap(470, 20);
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_GT(lines(alerts[0].info), 6) << alerts[0].info;
}

TEST_F(StatusBar, TheValueOperationsShowTheRecordAsItStands) {
    using com::pelvan::game::global::PlayerRecord;
    PanelTopMain& bar = showTop();
    Value user = GlobalData::s_userData();
    // A direct write tells nobody, so the bar is asked to read the record again. addCoin below
    // writes and tells in one step and needs no such call: 777 + 50 = 827.
    user.set("coin", 777);
    bar.updateCoin();
    EXPECT_EQ(bar.mTxt_coin->text(), "777");
    PlayerRecord::addCoin(50);
    EXPECT_EQ(user["coin"].toNumber(), 827);
    EXPECT_EQ(bar.mTxt_coin->text(), "827");
    PlayerRecord::addGold(2);
    EXPECT_EQ(bar.mTxt_gold->text(), "680");

    // The score is kept at its cap by the record's road, not by the bar.
    user.set("score", 900);
    // The sum is taken first and then capped: 900 - 100 = 800 comes down to 500. The second call
    // starts from 500 and stays under the cap at 400.
    PlayerRecord::addScore(-100);
    EXPECT_EQ(user["score"].toNumber(), 500) << "capped by score_config[2]";
    PlayerRecord::addScore(-100);
    EXPECT_EQ(user["score"].toNumber(), 400);

    bar.updateExp();
    EXPECT_EQ(user["lv"].toNumber(), 12);
    // 60 of the 120 points needed at level 12 fill half of the bar. At 0 points the fill is
    // hidden.
    EXPECT_NEAR(bar.mBar_exp->ratio(), 0.5, 1e-9);
    EXPECT_TRUE(filled(*bar.mBar_exp));
    PlayerRecord::setLevelAndExp(12, 0);
    EXPECT_EQ(user["exp"].toNumber(), 0);
    EXPECT_FALSE(filled(*bar.mBar_exp));
    PlayerRecord::setLevelAndExp(30, 999);
    EXPECT_EQ(bar.mTxt_exp_num->text(), "30");
    EXPECT_FALSE(filled(*bar.mBar_exp)) << "nothing to fill at the highest level";

    user.set("name", "Bram");
    bar.updateAll();
    EXPECT_EQ(bar.mTxt_uname->text(), "Bram");
    // updateAll leaves the fragment-hunt meter in the energy meter's colours.
    EXPECT_EQ(fragmentText(bar).find("000032"), std::string::npos) << fragmentText(bar);

    // Without a player record nothing is written or shown, and nothing breaks.
    GlobalData::s_userData(Value::null());
    // With no record the bar keeps the last figure it showed. The 5 given here must not appear
    // either, which the 827 below proves.
    bar.updateCoin(5);
    bar.updateEn(Value::date(0));
    bar.updateAll();
    bar.onTIMER();
    EXPECT_EQ(bar.mTxt_coin->text(), "827");
}

// Each figure of the bar, written through the record (by a named change or by a rule's own), shows
// on the bar with no refresh by hand: the bar follows the record's change notices alone.
TEST_F(StatusBar, EachFieldWrittenThroughTheRecordShowsWithoutARefreshByHand) {
    namespace global = com::pelvan::game::global;
    using global::PlayerRecord;
    const auto back = [](double s) { return Value::date((NOW_S - s) * 1000); };
    // field turns whatever the bar shows for a figure into text, so that labels, meters and even a
    // picture can be compared in one loop.
    struct Case {
        const char* name;
        std::function<void()> write;
        std::function<std::string(PanelTopMain&)> field;
        const char* shown;   // what the field holds after the write, or nullptr for "anything new"
    };
    const auto coin = [](PanelTopMain& b) { return b.mTxt_coin->text(); };
    const auto gold = [](PanelTopMain& b) { return b.mTxt_gold->text(); };
    const auto level = [](PanelTopMain& b) { return b.mTxt_exp_num->text(); };
    const auto energy = [](PanelTopMain& b) { return b.mTxt_energy->text(); };
    const auto fragment = [](PanelTopMain& b) { return b.mTxt_fragment->text(); };
    // The badge is made anew on each showing (the one seen last is held, so its address is not reused).
    auto seen = std::make_shared<std::shared_ptr<engine::display::DisplayObject>>();
    const auto badge = [seen](PanelTopMain& b) {
        *seen = b.mImg_grade;
        // The VIP level has no label to read, so the badge's address stands for it. seen is given
        // the new badge only after that one exists, so the old badge is still alive while the new
        // one is made and the two addresses must differ.
        return std::to_string(reinterpret_cast<std::uintptr_t>(b.mImg_grade.get()));
    };
    // Returns the part looked for when it is there, and the whole text when it is not. The
    // comparison then works as for a plain label, and a failure prints what the meter really
    // showed.
    const auto has = [](std::function<std::string(PanelTopMain&)> f, std::string part) {
        return [f, part](PanelTopMain& b) { return f(b).find(part) != std::string::npos ? part : f(b); };
    };
    // The meters start full at 60 and 10 points, so extras simply add up: 10 more energy gives 70,
    // 20 more gives 80, and 4 more fragment energy gives 14. These rows carry no refill start,
    // which shows that a change of the extra alone is enough to redraw a meter.
    const std::vector<Case> cases{
        {"coin total", [] { PlayerRecord::setCoin(900); }, coin, "900"},
        {"gold added", [] { PlayerRecord::addGold(2); }, gold, "680"},
        {"VIP level of a change set",
         [] { PlayerRecord::apply(global::PlayerRecordPatch::updateUserData(), Value::newObject({{"vip_lv", 5}})); },
         badge, nullptr},
        {"energy's refill start", [&] { PlayerRecord::setEnergyStamp(back(3000)); }, has(energy, ">10<"), ">10<"},
        {"fragment energy's refill start", [&] { PlayerRecord::setFragmentEnergyStamp(back(1500)); },
         has(fragment, ">5<"), ">5<"},
        {"level and experience", [] { PlayerRecord::setLevelAndExp(20, 0); }, level, "20"},
        {"the record asked for again (coins)",
         [] { global::ShownRefresh::takeRecord(Value::newObject({{"uid", "10001"}, {"coin", 4321}, {"lv", 21}})); }, coin,
         "4321"},
        {"the record asked for again (level)",
         [] { global::ShownRefresh::takeRecord(Value::newObject({{"uid", "10001"}, {"coin", 4321}, {"lv", 21}})); },
         level, "21"},
        {"a payment's record (gold)",
         [] {
             // The new coins and gold lie one level down, under "user", and applyUser has to find
             // them there. The row checks the gold, which falls from 678 to 9.
             global::GlobalPay::applyUser(
                 Value::newObject({{"user", Value::newObject({{"coin", 1500}, {"gold", 9}})}}), "user.get_coin");
         },
         gold, "9"},
        {"a fight's extra energy without a refill start",
         [] { global::BattleRecords::fightEnergy(Value::newObject({{"attr_energy_extra", 10}})); }, has(energy, ">70<"),
         ">70<"},
        {"an energy purchase without a refill start",
         [] {
             // The purchase goes in under its method name, as data with the new extra but without
             // a stamp. The energy meter still has to move from 60 to 80.
             GlobalFunction::re_fun(Value::newObject(
                 {{"method", "user.full_energy"},
                  {"data", Value::newObject({{"attr_energy_extra", 20}, {"energy_times", 1}, {"coin", 12345}})}}));
         },
         has(energy, ">80<"), ">80<"},
        {"a fragment-energy purchase's count without a refill start",
         [] {
             // The patch maps the key "extra" to attrs.fragment_energy_extra. The null is the
             // absent refill start, and the last argument names the meter concerned, since no
             // stamp is there to tell it.
             PlayerRecord::applyRefill(global::PlayerRecordPatch({{"extra", {"attrs", "fragment_energy_extra"}}}),
                                       Value::newObject({{"extra", 4}}), Value::null(),
                                       PlayerRecord::Figure::FragmentEnergy);
         },
         has(fragment, ">14<"), ">14<"},
    };
    PanelTopMain& bar = showTop();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each row begins with a fresh record, so an earlier row's coins or level cannot pass for
        // this one's result. Stamps 20000 s back lie beyond the 18000 s that fill the energy
        // meter.
        GlobalData::s_userData(player(20000, 20000));   // both meters full: the extra counts
        // Brings the bar in line with the fresh record before the old figure is read. After this
        // nothing but the write itself may change the display.
        bar.updateAll();
        const std::string before = c.field(bar);
        c.write();
        if (c.shown) EXPECT_EQ(c.field(bar), c.shown);
        else EXPECT_NE(c.field(bar), before);
    }
}

// The bar only shows: whatever figure one of its operations is given, the record stays as it was and
// no change is told.
TEST_F(StatusBar, AFigureGivenToTheBarWritesNothing) {
    using com::pelvan::game::global::PlayerRecord;
    PanelTopMain& bar = showTop();
    // The figures differ from the record where that is possible, so a write would show. One row
    // passes level 12 and 60 points, which the record already holds: there the text could not
    // change, but a change notice would still be counted.
    const std::vector<std::pair<const char*, std::function<void()>>> calls{
        {"coins", [&] { bar.updateCoin(50); }},
        {"gold", [&] { bar.updateGold(2); }},
        {"score", [&] { bar.updateScore(-100); }},
        {"level and experience", [&] { bar.updateExp(30, 999); }},
        {"the record's own level and experience", [&] { bar.updateExp(12, 60); }},
        {"energy's refill start", [&] { bar.updateEn(Value::date(0)); }},
        {"fragment energy's refill start", [&] { bar.updateFragmentEn(Value::date(0)); }},
        {"fragment meter in the energy's colours", [&] { bar.updateEnergy(Value::date(0)); }},
        {"every value", [&] { bar.updateAll(); }},
    };
    int told = 0;
    // Comparing the record alone would miss a write of the same value, so the notices are counted
    // too.
    const int listening = PlayerRecord::listen([&](const PlayerRecord::Change&) { ++told; });
    for (const auto& [name, call] : calls) {
        SCOPED_TRACE(name);
        // The record is captured before each call and not once for all, so a failure points at the
        // operation that caused it.
        const std::string before = platform::Json::stringify(GlobalData::s_userData());
        told = 0;
        call();
        EXPECT_EQ(platform::Json::stringify(GlobalData::s_userData()), before);
        EXPECT_EQ(told, 0);
    }
    // The listener holds told by reference, so it must be gone before this function returns.
    PlayerRecord::unlisten(listening);
    // The figures handed over, 50 coins and level 30, must not stay on display either: the bar
    // shows what the record says.
    EXPECT_EQ(bar.mTxt_coin->text(), "12345");
    EXPECT_EQ(bar.mTxt_exp_num->text(), "12");
}

// A rule's coin write reaches the bar through the record's road alone, with no refresh by hand.
TEST_F(StatusBar, ARulesCoinWriteShowsWithoutARefreshByHand) {
    namespace global = com::pelvan::game::global;
    struct Case {
        const char* rule;
        std::function<void()> write;
        const char* shown;
    };
    const std::vector<Case> cases{
        {"fund claim", [] { global::ActivityRecords::fundClaim(Value(900), Value::date(1000)); }, "900"},
        {"friend's pass", [] { global::BattleRecords::friendPassCoin(Value(640)); }, "640"},
        {"tournament team change",
         [] { global::TournamentRecords::extremeChangeTeam(Value::newObject({{"coin", 480}, {"vip_lv", 0}})); }, "480"},
        {"sign-in", [] { global::RewardRecords::signIn(Value::newObject({{"coin", 321}}), false); }, "321"},
        {"VIP payment", [] { GlobalFunction::payCoinVip(100); }, "677"},
    };
    PanelTopMain& bar = showTop();
    for (const Case& c : cases) {
        Value user = GlobalData::s_userData();
        // Every rule starts from 777, a figure none of them ends on, so a bar that failed to
        // follow could not pass by chance. The VIP payment depends on it too: 777 - 100 = 677.
        user.set("coin", 777);
        // The argument plays no part in what is shown; the call makes the bar read the 777 just
        // written.
        bar.updateCoin(0);
        ASSERT_EQ(bar.mTxt_coin->text(), "777") << c.rule;
        c.write();
        EXPECT_EQ(bar.mTxt_coin->text(), c.shown) << c.rule;
    }
}

// The English edition's captions are of other widths, and what follows them moves with them.
TEST_F(StatusBar, TheEnglishLayoutMovesTheCaptionsAndWhatFollowsThem) {
    // The edition is read while the bar is being built, so the flag is set before showTop and put
    // back straight after. Leaving it set would give later tests the English layout.
    com::pelvan::global::MainConfig::s_isEnglish = true;
    PanelTopMain& bar = showTop();
    com::pelvan::global::MainConfig::s_isEnglish = false;
    // A caption's width counts its shadow, 2 to the right of its box.
    EXPECT_EQ(bar.mTxt_energy_title->x(), 12);
    EXPECT_EQ(bar.mTxt_energy_title->width(), 30 + 2);
    // The positions form a chain from the caption's full width: 12 + 32 is its right edge, the bar
    // starts 2 before that at 42 and the figure 3 after it at 47. A wider caption pushes both
    // along.
    EXPECT_EQ(bar.mBar_en->x(), 12 + 32 - 2);
    EXPECT_EQ(bar.mTxt_energy->x(), 12 + 32 + 3);
    EXPECT_EQ(bar.mTxt_fragment_power->width(), 70 + 2);
    EXPECT_EQ(bar.mTxt_fragment_power->x(), bar.mImg_gold->x() - 19);
    // The same chain for the fragment caption, which hangs on the gold picture: its figure stands
    // 72 + 15 - 18 = 69 to the right of the caption's start.
    EXPECT_EQ(bar.mTxt_fragment->x(), bar.mTxt_fragment_power->x() + 72 + 15 - 18);
}

TEST_F(StatusBar, WithVipOffTheBadgeHidesAndTheHintLiesOverThePanelEachTimeAnew) {
    GlobalData::s_mConfig_client = Value::newObject({{"is_vip", 0}});
    PanelTopMain& bar = showTop();
    ASSERT_TRUE(bar.mImg_grade);
    // The badge is still made with VIP off and merely hidden, so code that reaches for it finds an
    // object.
    EXPECT_FALSE(bar.mImg_grade->visible());
    ASSERT_TRUE(bar.mTxt_noVIP_shop);
    EXPECT_EQ(bar.mTxt_noVIP_shop->text(), text(20093));
    // Both old objects are held through the update. If they were freed, a new one could get the
    // same address and the checks for a difference would fail by accident.
    const auto badge = bar.mImg_grade;
    const auto hint = bar.mTxt_noVIP_shop;
    bar.updateVip();
    EXPECT_NE(bar.mImg_grade, badge);
    EXPECT_NE(bar.mTxt_noVIP_shop, hint);
    // The old hint must have left the bar, or each update would stack another one on top.
    EXPECT_EQ(hint->parent(), nullptr);
    // The last child is drawn above the others, so the hint covers the panel, and a tap on the
    // panel there meets the hint first.
    EXPECT_EQ(bar.getChildIndex(bar.mTxt_noVIP_shop.get()), bar.numChildren() - 1) << "the hint on top";
}

}  // namespace
