// The zone boss's battle page on the manual clock, with the requests answered by the test: the
// polling on the page's own tick, the attack and revive replies, the report buffer, the health
// bar, the revive wait and the playback (the overlay's clock in seconds, the boss's sequences in
// frames).
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "BossTestKit.h"
#include "com/pelvan/display/ProgressBar.h"
#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/global/GlobalFunction.h"
#include "com/pelvan/game/ui/element/ItemBossTeam.h"
#include "com/pelvan/game/ui/element/ZAV_Button.h"
#include "com/pelvan/game/ui/element/ZAV_MutilTextFieldIcon.h"
#include "com/pelvan/game/ui/element/ZAV_TextField.h"
#include "com/pelvan/game/ui/panel/PanelBossBattle.h"
#include "com/pelvan/game/ui/panel/PanelBossEnd.h"
#include "com/pelvan/game/ui/screen/ScreenFixture.h"
#include "com/pelvan/game/ui/stage/ScreenRouter.h"
#include "com/pelvan/net/SendAndSelect.h"
#include "engine/display/Image.h"
#include "engine/display/Sprite.h"
#include "lattice/controls/List.h"
#include "platform/utils/Random.h"

namespace {

using bosstest::BossTransport;
using bosstest::RecordingOverlay;
using com::pelvan::game::global::GlobalData;
using com::pelvan::game::global::GlobalFunction;
using com::pelvan::game::ui::panel::BossOverlay;
using com::pelvan::game::ui::panel::PanelBossBattle;
using com::pelvan::game::ui::panel::PanelBossEnd;
using com::pelvan::net::SendAndSelect;
using platform::Value;

// Milliseconds, the unit Value::date takes in this kit. The system timer counts in seconds, so the
// code divides by 1000 for it; mixing the two units puts every wait off by a factor of a thousand.
constexpr double kNow = 1'772'366'400'000;   // 2026-03-01 12:00

// A boss of 1000 hit points that appeared ten minutes before kNow. The kill log exists only when a
// killer is given, and end_time only when end is set, so a living boss carries null in both.
Value boss(double current, bool end = false, Value killedBy = Value::null()) {
    return Value::newObject({{"max_hp", 1000}, {"current_hp", current}, {"is_end", end}, {"killed_by", killedBy},
                             {"kill_log", killedBy.isNull() ? Value::null() : Value::newObject({{"uid", killedBy}})},
                             {"add_time", Value::date(kNow - 600'000)}, {"end_time", end ? Value::date(kNow) : Value::null()}});
}
// The time decides the page's state: kNow - 1000 is already past and leaves the player free to
// attack, while kNow + 300'000 lies a full relive_time of 300 s ahead and makes the page wait.
Value attackLog(double nextAttackMs, int num = 1) {
    return Value::newObject({{"attack_num", num}, {"attack_hp", 120}, {"enhance", 20},
                             {"next_attack_time", Value::date(nextAttackMs)}});
}
Value rank(const std::string& name) { return Value::newObject({{"uid", "20001"}, {"name", name}, {"lv", 30}, {"attack_hp", 500}}); }
// The id also goes into the name, so a test can tell from the text of a line which report produced
// it: id 3 shows as "P3".
Value report(int id, const std::string& uid, int hp, const std::string& type = "zb_attack") {
    return Value::newObject({{"type", type}, {"data", Value::newObject({{"id", id}, {"uid", uid}, {"name", "P" + std::to_string(id)},
                                                                       {"attack_hp", hp}})}});
}
// The is_end at the top belongs to the record and is separate from the one inside the boss. It
// starts false here; a test that wants a closed record sets it afterwards.
Value record(Value b, Value log, Value ranks = Value::newArray(), Value reports = Value::newArray()) {
    return Value::newObject({{"boss", b}, {"attack_log", log}, {"rank_list", ranks}, {"report_list", reports}, {"is_end", false}});
}

// Replaces the server, the overlay and the alert window with recorders, so a test decides when a
// request is answered and how far each clock runs.
struct BossBattle : screentest::ScreenFixture {
    std::shared_ptr<BossTransport> transport = std::make_shared<BossTransport>();
    std::shared_ptr<RecordingOverlay> overlay = std::make_shared<RecordingOverlay>();
    std::vector<std::string> alerts;

    BossBattle() {
        useScenarioConfiguration();
        // Set after the scenario's configuration so that these values stand. The tests calculate
        // with them: revive prices of 20 and 50 coins, a free attack 300 s after the fall and the
        // paid revive offered once 60 s are over.
        GlobalData::s_mConfig_simple.set(
            "zone_boss", Value::newObject({{"open_status", 1}, {"report_timer", 0}, {"relive_coin", Value::newArray({20, 50})},
                                           {"super_relive", 0.2}, {"relive_time", 300}, {"min_relive_time", 60},
                                           {"kill_gifts", Value::newObject({{"coin", 100}, {"gold", 5000}})}}));
        // The player is 10003, which is how the tests tell own strikes and kills from those of
        // 20001. The 20 coins equal the cheaper revive price exactly, and the null in the team is
        // an empty position between two avatars.
        GlobalData::s_userData(Value::newObject(
            {{"uid", "10003"}, {"lv", 30}, {"coin", 20}, {"gold", 100}, {"mark", 0}, {"vip_lv", 0}, {"vip_exp", 0},
             {"team", Value::newArray({Value::newArray({"h1", Value::null(), "h2"})})},
             {"avatars", Value::newObject({{"h1", Value::newObject({{"aid", "A_1001_3"}, {"lv", 5}})},
                                          {"h2", Value::newObject({{"aid", "A_2001_3"}, {"lv", 9}})}})}}));
        SendAndSelect::s_systemTimer_nowSecond = kNow / 1000;
        SendAndSelect::setTransport(transport);
        BossOverlay::set(overlay);
        // Keeps only the text and returns no window, so a confirmation is never agreed to and
        // nothing that depends on the player's consent follows.
        GlobalFunction::s_alertFactory = [this](const std::string&, const std::string& info, auto) {
            alerts.push_back(info);
            return std::shared_ptr<engine::display::DisplayObject>();
        };
    }
    // These settings are static and would carry over into the next test: a fixed random source,
    // for example, would go on deciding its draws.
    ~BossBattle() override {
        BossOverlay::set(nullptr);
        PanelBossEnd::resetForTests();
        platform::utils::setRandomSourceForTests({});
    }
    // Gives null when the slot is empty or holds something else. The shared pointer lets a caller
    // keep the page alive after the router has let go of it.
    std::shared_ptr<PanelBossBattle> page() {
        auto* router = com::pelvan::game::ui::stage::ScreenRouter::of(screens.get());
        return std::dynamic_pointer_cast<PanelBossBattle>(router->slot("mPanelBossBattle"));
    }
    // Entering must send exactly one request, which is answered here with the given record. It
    // takes index 0 in the transport, so the first request a test causes itself has index 1.
    PanelBossBattle& open(const Value& first) {
        showScreen("center_boss_battle");
        settle(2);
        EXPECT_EQ(transport->methods(), std::vector<std::string>{"user.enter_zoneboss"});
        transport->answer(0, first);
        return *page();
    }
    // Drives only the page's frame sequences, at 60 frames a second. Delays given to the overlay
    // run on its own clock and need overlay->advance.
    void frames(PanelBossBattle& p, int n) {
        for (int i = 0; i < n; ++i) p.stepFrame(1.0 / 60);
    }
};

TEST_F(BossBattle, PollsNineTicksAfterAReplyAndAgainOnePeriodAfterAFailedPoll) {
    auto& p = open(record(boss(800), attackLog(kNow - 1000)));
    EXPECT_EQ(p.mTimer_report_cfg, 10) << "report_timer 0 is the default period";
    EXPECT_EQ(p.mTimer_count, 1) << "the reply's own call counts as the first tick";
    EXPECT_TRUE(p.secondTickRunning());
    // The count goes from 1 to 9, one short of the period of 10, so the entry request is still the
    // only one.
    for (int i = 0; i < 8; ++i) p.tickSecond();
    EXPECT_EQ(transport->bossCalls().size(), 1u);
    p.tickSecond();
    EXPECT_EQ(transport->methods().back(), "user.get_zoneboss") << "the ninth tick after the reply";
    // The poll fails: the next one follows one period after it went out.
    transport->fail(1);
    EXPECT_EQ(p.mTimer_count, 0);
    // After the failure the count starts at 0 instead of 1, so nine ticks reach only 9 and the
    // tenth sends the poll.
    for (int i = 0; i < 9; ++i) p.tickSecond();
    EXPECT_EQ(transport->bossCalls().size(), 2u);
    p.tickSecond();
    EXPECT_EQ(transport->bossCalls().size(), 3u);
}

// Only the record's own is_end is set; the boss in it is still alive with 800 points. That flag
// alone has to keep the second tick from running.
TEST_F(BossBattle, AStatusRecordThatIsClosedStopsThePolling) {
    Value closed = record(boss(800), attackLog(kNow - 1000));
    closed.set("is_end", true);
    auto& p = open(closed);
    EXPECT_FALSE(p.secondTickRunning());
}

TEST_F(BossBattle, AfterTheBackButtonNoTickPollOrReplyTouchesThePage) {
    auto& p = open(record(boss(800), attackLog(kNow - 1000)));
    // Without this pointer the page could be destroyed when the router moves on, and the checks
    // below would read a dead object.
    auto held = page();
    // Nine ticks send the poll with index 1, which is left unanswered so that its reply can arrive
    // after the player has gone.
    for (int i = 0; i < 9; ++i) p.tickSecond();
    ASSERT_EQ(transport->bossCalls().size(), 2u);
    held->onBTN_NAME_BACK();
    screens->showPanel("panel_maze");   // what the router does with the request
    settle(2);
    EXPECT_EQ(bosstest::js(GlobalData::s_tempMazeSelect), bosstest::js(Value("zone_boss")));
    EXPECT_FALSE(held->secondTickRunning());
    EXPECT_FALSE(held->mService);
    // Hit points of 100 and the name "Late" occur nowhere else in this test, so data written by
    // this reply could not pass for the first record.
    transport->answer(1, record(boss(100), attackLog(kNow - 1000), Value::newArray({rank("Late")})));
    EXPECT_FALSE(held->secondTickRunning()) << "a late reply arms nothing";
    EXPECT_TRUE(held->mBoss_data.isNull() || held->mBoss_data["boss"].isUndefined()) << "and writes nothing";
    held->tickSecond();
    // Counted by method name, because the page shown next sends requests of its own. The one poll
    // is the one sent before the back button; the tick called by hand just above must not add
    // another.
    int polls = 0;
    for (const auto& m : transport->methods()) polls += m == "user.get_zoneboss";
    EXPECT_EQ(polls, 1) << "the hub's entry page asks again; the battle page polls no more";
}

TEST_F(BossBattle, AnAttackReplyKeepsTheRankingAndTheBossItLeavesOut) {
    auto& p = open(record(boss(800), attackLog(kNow - 1000), Value::newArray({rank("First"), rank("Second")})));
    ASSERT_NE(p.mList, nullptr);
    // Kept to compare identity: a strip rebuilt with the same two entries would look alike but be
    // another object.
    auto strip = p.mList;
    p.onTRIGGERED_fight(nullptr);
    EXPECT_EQ(transport->methods().back(), "user.attack_zoneboss");
    EXPECT_EQ(bosstest::js(transport->params(1)["attack_num"]), bosstest::js(Value(1)));
    // The reply leaves out both boss and rank_list. The page must merge it field by field into the
    // stored record; replacing the record as a whole would lose the ranking and the hit points.
    transport->answerLast(Value::newObject({{"attack_log", attackLog(kNow + 300'000, 2)}, {"attack_hp", 0}, {"gold", 250}}));
    EXPECT_EQ(p.mList, strip) << "no rank_list: the strip is not rebuilt";
    EXPECT_EQ(p.mBoss_data["rank_list"].length(), 2u);
    EXPECT_EQ(bosstest::js(p.mBoss_data["boss"]["current_hp"]), bosstest::js(Value(800))) << "no boss: the boss stays";
    EXPECT_EQ(bosstest::js(p.mBoss_data["attack_log"]["attack_num"]), bosstest::js(Value(2)));
    EXPECT_EQ(bosstest::js(GlobalData::s_userData()["gold"]), bosstest::js(Value(250)));
    // An attack reply leaves the count at 0, while the status reply on entering leaves it at 1, so
    // the next poll comes one tick later after an attack.
    EXPECT_EQ(p.mTimer_count, 0);
}

TEST_F(BossBattle, TheReportBufferIsReplacedOnceItHoldsMoreThanFifty) {
    Value many = Value::newArray();
    // Fifty-one is the smallest number above the limit. The record lists the oldest first and the
    // buffer turns it round, which puts id 50 at the front.
    for (int i = 0; i < 51; ++i) many.push(report(i, "20001", 10));
    auto& p = open(record(boss(800), attackLog(kNow - 1000), Value::newArray(), many));
    EXPECT_EQ(p.mReportArr.length(), 51u);
    EXPECT_EQ(bosstest::js(p.mReportArr[std::size_t{0}]["data"]["id"]), bosstest::js(Value(50))) << "the newest first";
    // Any index other than 0 would do. It shows that replacing the buffer also restarts the
    // reading position, which would otherwise lie beyond the two new entries.
    p.mReportIndex = 7;
    p.mBoss_data.set("report_list", Value::newArray({report(100, "20001", 5), report(101, "20001", 6)}));
    p.check_other();
    EXPECT_EQ(p.mReportArr.length(), 2u);
    EXPECT_EQ(p.mReportIndex, 0);
    EXPECT_EQ(bosstest::js(p.mReportArr[std::size_t{0}]["data"]["id"]), bosstest::js(Value(101)));
}

// A strike whose striker has no name or whose damage is no number gives no line: the next report
// is shown instead.
TEST_F(BossBattle, AReportWithoutTheStrikersNameOrANumberIsSkipped) {
    auto& p = open(record(boss(800), attackLog(kNow - 1000)));
    Value noName = report(1, "1", 5);
    // The test relies on this handle sharing its object with noName: the name set to null below
    // has to show up in the report placed in the buffer.
    Value noNameData = noName["data"];
    noNameData.set("name", Value::null());
    Value noNumber = report(2, "1", 5, "zb_kill");
    Value noNumberData = noNumber["data"];
    noNumberData.set("attack_hp", "lots");
    // Assigned directly, so the order stays as written. One call passes over the first two entries
    // and shows the third, which leaves the index at 3, just behind the entry shown.
    p.mReportArr = Value::newArray({noName, noNumber, report(3, "1", 7)});
    p.setReport();
    ASSERT_EQ(p.mReportLines.size(), 1u);
    EXPECT_NE(p.mReportLines[0].find("P3"), std::string::npos) << p.mReportLines[0];
    EXPECT_EQ(p.mReportIndex, 3);
}

TEST_F(BossBattle, ReportLinesSkipWhatWasShownAndEscapeThePlayersNames) {
    auto& p = open(record(boss(800), attackLog(kNow - 1000)));
    p.mReportArr = Value::newArray({report(1, "1", 1), report(2, "1", 1), report(3, "1", 1)});
    // The ids already shown, held as strings although the reports carry numbers. Entries 1 and 2
    // are therefore passed over and the line comes from entry 3.
    p.mReportArrTemp = {"1", "2"};
    Value odd = report(3, "1", 1);
    Value oddData = odd["data"];
    oddData.set("name", "<b>Rook</b>");
    p.mReportArr.array()->items[2] = odd;
    p.setReport();
    ASSERT_EQ(p.mReportLines.size(), 1u);
    EXPECT_EQ(p.mReportIndex, 3) << "the two shown entries skipped in one call";
    EXPECT_EQ(p.mReportLines[0].find("<b>"), std::string::npos) << p.mReportLines[0];
    EXPECT_NE(p.mReportLines[0].find("&lt;b&gt;Rook"), std::string::npos) << p.mReportLines[0];
    // Beyond the three entries. The call must bring the index back to 3 and add no line, so that
    // reports added later are not skipped.
    p.mReportIndex = 9;
    p.setReport();
    EXPECT_EQ(p.mReportIndex, 3) << "pulled back to the buffer's length";
    EXPECT_EQ(p.mReportLines.size(), 1u);
}

TEST_F(BossBattle, AReviveReplyAddsNoRepeatedLineAndAHigherCoinTotalBooksNoPayment) {
    auto& p = open(record(boss(800), attackLog(kNow - 1000), Value::newArray(), Value::newArray({report(1, "1", 1)})));
    p.tickSecond();
    ASSERT_EQ(p.mReportLines.size(), 1u);
    p.send_user_reborn();
    // The reply has no report_list, so the page still holds the one with report 1. Coins rise from
    // 20 to 80, which as a payment would be -60.
    transport->answerLast(Value::newObject({{"coin", 80}, {"is_end", false}, {"attack_log", attackLog(kNow - 1000)}}));
    for (int i = 0; i < 4; ++i) p.tickSecond();
    EXPECT_EQ(p.mReportLines.size(), 1u) << "the stored list again, already shown";
    EXPECT_EQ(bosstest::js(GlobalData::s_userData()["coin"]), bosstest::js(Value(80))) << "the server's coins";
    EXPECT_EQ(bosstest::js(GlobalData::s_userData()["vip_exp"]), bosstest::js(Value(0))) << "no VIP points for coins gained";
    EXPECT_EQ(p.mRe_status, 0) << "nothing was paid";
}

// The payment is the fall in the coin total and never less than zero: 100 to 50 books 50, an equal
// total books 0, and 20 to 80 books 0 as well. The new total is stored in each of these cases.
TEST_F(BossBattle, TheReviveRecordBooksOnlyCoinsSpent) {
    struct Case {
        double before, after;
        int paid;
    };
    for (const Case c : {Case{100, 50, 50}, Case{50, 50, 0}, Case{20, 80, 0}}) {
        Value user = GlobalData::s_userData();
        user.set("coin", c.before);
        EXPECT_EQ(PanelBossBattle::applyRebornRecord(Value::newObject({{"coin", c.after}})), c.paid) << c.before;
        EXPECT_EQ(bosstest::js(GlobalData::s_userData()["coin"]), bosstest::js(Value(c.after)));
    }
    Value user = GlobalData::s_userData();
    user.set("coin", 30);
    EXPECT_EQ(PanelBossBattle::applyRebornRecord(Value::newObject({{"coin", "lots"}})), 0);
    EXPECT_EQ(bosstest::js(GlobalData::s_userData()["coin"]), bosstest::js(Value(30))) << "a total that is no number changes nothing";
}

TEST_F(BossBattle, CoinsEqualToTheCostOpenTheConfirmationAndFewerTheCoinPrompt) {
    auto& p = open(record(boss(800), attackLog(kNow - 1000)));
    // The boundary of the price check: having exactly the cost is enough, so the player is asked
    // for consent and not sent to get coins.
    p.checkReborn(0);   // 20 coins, a cost of 20
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_NE(alerts[0].find("20"), std::string::npos) << alerts[0];
    EXPECT_EQ(transport->bossCalls().size(), 1u) << "nothing sent before the player agrees";
    // The second price is 50 against 20 coins, so the revive must stop before any request goes
    // out.
    p.checkReborn(1);   // 50 coins
    EXPECT_EQ(transport->bossCalls().size(), 1u);
}

// Each revive box shows its price over the lower part of its button: a tap on the price's coin
// picture reaches the button under it.
TEST_F(BossBattle, ATapOnARevivePriceReachesTheButtonUnderIt) {
    using com::pelvan::game::ui::element::ZAV_Button;
    using com::pelvan::game::ui::element::ZAV_MutilTextFieldIcon;
    auto& p = open(record(boss(800), attackLog(kNow - 1000)));
    for (const auto& box : {p.mBox_re, p.mBox_reSuper}) {
        ASSERT_TRUE(box);
        // The record leaves the player free to attack, a state in which the page does not offer a
        // revive, so the boxes are shown by hand.
        box->setVisible(true);
        const auto button = std::dynamic_pointer_cast<ZAV_Button>(box->getChildAt(0));
        std::shared_ptr<ZAV_MutilTextFieldIcon> price;
        for (int i = 0; i < box->numChildren(); ++i)
            if (auto found = std::dynamic_pointer_cast<ZAV_MutilTextFieldIcon>(box->getChildAt(i))) price = found;
        ASSERT_TRUE(button && price && price->iconImage());
        // Measured in the page's coordinates, the same space the hit test below takes its point
        // in.
        const auto bounds = price->iconImage()->getBounds(&p);
        ASSERT_GT(bounds.width, 0);
        const platform::geom::Point centre(bounds.x + bounds.width / 2, bounds.y + bounds.height / 2);
        ASSERT_TRUE(button->getBounds(&p).containsPoint(centre)) << "the coin lies over its button";
        // The hit may be a picture inside the button, so the loop climbs the parents until it
        // meets the button. It ends at null if something outside the button caught the tap.
        const engine::display::DisplayObject* hit = p.hitTest(centre, true);
        while (hit && hit != button.get()) hit = hit->parent();
        EXPECT_EQ(hit, button.get()) << "at " << centre.x << ", " << centre.y;
    }
}

// The two revive boxes as the page shows them while the next attack waits: the coin revive's
// word stands above its price, the other's bonus line beside its price.
TEST_F(BossBattle, TheReviveBoxesShowTheirWordsOverTheirPrices) {
    auto& p = open(record(boss(800), attackLog(kNow - 1000)));
    ASSERT_TRUE(p.mBox_re && p.mBox_reSuper);
    p.mBox_re->setVisible(true);
    p.mBox_reSuper->setVisible(true);
    settle(2);
    compareFrame("com/boss-revive-boxes.png");
}

TEST_F(BossBattle, TheHealthBarHalves) {
    struct Case {
        double max, cur;
        bool drawn;
        double lower, upper;
    };
    const Case cases[] = {{1000, 1000, false, 0, 0}, {1000, 500, true, 1, 0}, {1000, 750, true, 1, 0.5},
                          {1000, 250, true, 0.5, 0}, {7, 4, true, 1, 0},      {7, 6, true, 1, 0.5},
                          {7, 2, true, 0.5, 0}};
    for (const Case& c : cases) {
        const auto blood = PanelBossBattle::bloodOf(Value::newObject({{"max_hp", c.max}, {"current_hp", c.cur}}));
        ASSERT_EQ(blood.has_value(), c.drawn) << c.max << " " << c.cur;
        if (!blood) continue;
        EXPECT_DOUBLE_EQ(blood->lower, c.lower) << c.max << " " << c.cur;
        EXPECT_DOUBLE_EQ(blood->upper, c.upper) << c.max << " " << c.cur;
    }
    auto& p = open(record(boss(750), attackLog(kNow - 1000)));
    // Just past the 0.2 s delay of the redraw. Before that the bar need not show the new value.
    overlay->advance(0.3);
    EXPECT_NEAR(p.mBlood_halfB->ratio(), 0.5, 1e-9) << "redrawn 0.2 s after the reply";
    EXPECT_FALSE(p.mBlood_halfA->top()->visible());
}

// At most one of the two waits is above zero. The offer opens only after more than 60 s, so at the
// fall 61 s are left and at T + 60 still 1. From T + 61 the wait for the free attack counts
// instead, 300 - 61 = 239, and at T + 300 both are zero.
TEST_F(BossBattle, TheReviveWaitCountsToTheOfferThenToTheFreeAttack) {
    const double T = kNow / 1000;   // the fall
    struct Case {
        double at, untilRevive, untilAttack;
    };
    for (const Case c : {Case{T, 61, 0}, Case{T + 60, 1, 0}, Case{T + 61, 0, 239}, Case{T + 299, 0, 1}, Case{T + 300, 0, 0}}) {
        const auto w = PanelBossBattle::waitOf((T + 300) * 1000, 300, 60, c.at);
        EXPECT_EQ(w.untilRevive, c.untilRevive) << c.at - T;
        EXPECT_EQ(w.untilAttack, c.untilAttack) << c.at - T;
    }
    auto& p = open(record(boss(800), attackLog(kNow + 300'000)));
    EXPECT_FALSE(p.mBtn_inter2->enabled());
    EXPECT_FALSE(p.mBox_re->visible());
    // The page reads the time from the system timer when it ticks, so the clock is moved first and
    // the tick called after it.
    SendAndSelect::s_systemTimer_nowSecond = T + 61;
    p.tickSecond();
    EXPECT_TRUE(p.mBox_re->visible());
    EXPECT_TRUE(p.mClip_reLife_b) << "the buttons slid in";
    SendAndSelect::s_systemTimer_nowSecond = T + 300;
    p.tickSecond();
    EXPECT_TRUE(p.mBtn_inter2->enabled());
    EXPECT_FALSE(p.mBox_re->visible());
}

TEST_F(BossBattle, TheOwnAttackPlaysOnTheOverlaysClockAndTheBossSequenceInFrames) {
    auto& p = open(record(boss(800), attackLog(kNow - 1000)));
    ASSERT_NE(p.mBox_team, nullptr);
    EXPECT_EQ(p.mBox_team->numChildren(), 2) << "the empty position left out";
    // Drops the delays asked for on entering, so that the list below holds only those of the
    // attack.
    overlay->delays.clear();
    p.onTRIGGERED_fight(nullptr);
    transport->answerLast(Value::newObject({{"boss", boss(700)}, {"attack_log", attackLog(kNow + 300'000, 2)},
                                           {"attack_hp", 100}, {"rank_list", Value::newArray()},
                                           {"report_list", Value::newArray()}}));
    // How far the page lies below the top of the layers, whose units the overlay shares.
    double pageY = 0;
    // Adds up y from the page through its ancestors, stopping before the two topmost objects, the
    // root and the layer, whose offsets are not part of the overlay's units.
    for (const engine::display::DisplayObject* d = &p; d->parent() && d->parent()->parent(); d = d->parent())
        pageY += d->y();
    // Compared in the order in which the page asks for them, so moving a delay in the code fails
    // here even if the times stay the same. The first is the redraw of the health bar.
    std::vector<double> expected = {0.2, 2.0, 2.0, 0.5, 0.5, 0.7, 0.9, 1.1, 1.3, 1.5, 1.7, 3.6, 5.5};
    ASSERT_EQ(overlay->delays.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(overlay->delays[i], expected[i], 1e-9) << i;
    // Passes the number's delay of 2.0 s but not the later ones of 3.6 and 5.5 s.
    overlay->advance(2.05);
    ASSERT_EQ(overlay->numbers.size(), 1u);
    EXPECT_EQ(overlay->numbers[0].text, "-100");
    EXPECT_EQ(overlay->numbers[0].size, 40u);
    EXPECT_EQ(overlay->numbers[0].y2, overlay->numbers[0].y1 - 120);
    // The number rises from y + height x 0.5 of the boss picture as it stood at the reply (the
    // picture's pivot is its centre: its foot, where the row of team slots starts).
    EXPECT_NEAR(overlay->numbers[0].y1, pageY + p.mBoss->y() + p.mBoss->height() * 0.5, 1);
    auto* slot = dynamic_cast<com::pelvan::game::ui::element::ItemBossTeam*>(p.mBox_team->getChildAt(0).get());
    ASSERT_NE(slot, nullptr);
    EXPECT_NE(slot->mClip_juggler, nullptr) << "every slot attacks at once";

    // Frames 1 to 15 still, 16 to 76 shake and flash, then still until 120.
    frames(p, 15);
    EXPECT_FALSE(p.mBoss_red->visible());
    EXPECT_FALSE(p.mBoss_white->visible());
    frames(p, 1);
    // Either overlay may be the one showing in a given frame, so the test asks only that one of
    // them does.
    EXPECT_TRUE(p.mBoss_red->visible() || p.mBoss_white->visible());
    // Reaches frame 77, the first after the flashing. The next 43 frames end at 120, and the swell
    // then adds 0.05 a frame: 1.05 at frame 121 and 1.2 at 124.
    frames(p, 61);
    EXPECT_FALSE(p.mBoss_red->visible());
    EXPECT_FALSE(p.mBoss_white->visible());
    frames(p, 43);
    EXPECT_EQ(p.mBoss->scaleX(), 1) << "frame 120: the wait ends";
    frames(p, 1);
    EXPECT_NEAR(p.mBoss->scaleX(), 1.05, 1e-9) << "the swell from frame 121";
    frames(p, 3);
    EXPECT_NEAR(p.mBoss->scaleX(), 1.2, 1e-9);
    // The strike (or straight on to the red overlay without its art), the fade and the blink.
    for (int i = 0; i < 400 && p.mClip_boss_status != 2; ++i) frames(p, 1);
    ASSERT_EQ(p.mClip_boss_status, 2);
    ASSERT_NE(p.mClip_boss_blood, nullptr);
    int blinks = 0;
    while (p.mClip_boss_status == 2 && blinks < 100) {
        frames(p, 1);
        ++blinks;
    }
    EXPECT_EQ(blinks, 17) << "8 counts over 16 frames, then the fall";
    frames(p, 1);
    EXPECT_EQ(p.mJuggler_boss, nullptr) << "the fall ends the sequence";
    EXPECT_TRUE(slot->fallen());
    EXPECT_EQ(p.x(), 0);
}

TEST_F(BossBattle, OtherPlayersAttacksFollowTheirDrawnDelays) {
    // A fixed draw makes the times exact: the random part of a delay is 0.7 x 0.2 = 0.14 s.
    platform::utils::setRandomSourceForTests([] { return 0.7; });   // every follow-up drawn, first from the right
    Value reports = Value::newArray();
    for (int i = 0; i < 25; ++i) reports.push(report(i, "20001", 1000));
    // Items 1 and 2 come near the end once the buffer is reversed, at places 23 and 22 of 0 to 24.
    // Leaving them out makes 23 strikes.
    reports.array()->items[1] = report(1, "10003", 1000);             // the player's own: skipped
    reports.array()->items[2] = report(2, "20001", 1000, "zb_join");  // no attack: skipped
    open(record(boss(800), attackLog(kNow - 1000), Value::newArray(), reports));
    // Well past the last delay, which is 9.6 + 0.34 + 24 = 33.94 s.
    overlay->advance(60);
    // 23 attacks of others, four numbers each.
    ASSERT_EQ(overlay->numbers.size(), 23u * 4);
    // The first from the right: d = 0 x 0.4 + 0.2 + 0.7 x 0.2, then + 4, + 8, + 12; each number
    // with its sound. The first delay is the health bar's.
    const double d = 0.2 + 0.14;
    // The gaps between a strike's numbers grow by 4 s each time, so the sums are 0, 4, 12 and 24.
    // Each time stands twice, for the number and its sound.
    const double at[] = {d, d, d + 4, d + 4, d + 12, d + 12, d + 24, d + 24};
    ASSERT_GE(overlay->delays.size(), 9u);
    for (int k = 0; k < 8; ++k) EXPECT_NEAR(overlay->delays[1 + k], at[k], 1e-9) << k;
    // The list plays newest first (the report buffer reverses it): the next entry comes from the
    // left, 0.4 + 0.14 s after the reply; the two skipped ones near the end leave their 0.4 s empty.
    EXPECT_NEAR(overlay->delays[9], 0.4 + 0.14, 1e-9);
    EXPECT_NEAR(overlay->delays.back(), 24 * 0.4 + 0.2 + 0.14 + 24, 1e-9) << "the last one, from the right: 9.8 s plus its draws";
    int counts[4] = {0, 0, 0, 0};
    for (const auto& n : overlay->numbers) {
        // Fractions are dropped, not rounded: 1000 x 1.04 x 1.04 is 1081.6 and shows as 1081.
        const std::string texts[4] = {"-1000", "-1040", "-1081", "-1124"};   // each follow-up x 1.04
        for (int k = 0; k < 4; ++k) counts[k] += n.text == texts[k];
    }
    for (int k = 0; k < 4; ++k) EXPECT_EQ(counts[k], 23) << k;
    EXPECT_EQ(overlay->numbers[0].x1, 640) << "the first from the right edge";
}

TEST_F(BossBattle, AKillByAnotherPlayerSinksTheBossAndOpensTheEndPage) {
    auto& p = open(record(boss(800), attackLog(kNow - 1000)));
    p.mBoss_data.set("boss", boss(0, true, "20001"));
    // Called directly on the changed record, as no strike of the player's own is running that the
    // end would have to wait for.
    p.check_selfFight();
    EXPECT_TRUE(p.mBossIsOver);
    EXPECT_FALSE(p.mService);
    ASSERT_NE(p.mJuggler_bossOver, nullptr) << "the boss-over sequence starts at once";
    for (int i = 0; i < 200 && p.mJuggler_bossOver; ++i) frames(p, 1);
    EXPECT_EQ(p.mJuggler_bossOver, nullptr);
    EXPECT_TRUE(overlay->words.empty()) << "no banner for another player's kill";
    EXPECT_EQ(bosstest::js(PanelBossEnd::context().record["boss"]["killed_by"]), bosstest::js(Value("20001")));
}

TEST_F(BossBattle, AKillByThePlayerWaitsForItsOwnHitAndShowsTheBanner) {
    auto& p = open(record(boss(50), attackLog(kNow - 1000)));
    p.onTRIGGERED_fight(nullptr);
    transport->answerLast(Value::newObject({{"boss", boss(0, true, "10003")}, {"attack_log", attackLog(kNow + 300'000, 2)},
                                           {"attack_hp", 50}, {"rank_list", Value::newArray()}}));
    EXPECT_TRUE(p.mBossIsOver);
    EXPECT_EQ(p.mJuggler_bossOver, nullptr) << "the own kill waits for its hit";
    // The end is tied to frame 121 of the boss's sequence, where the wait is over and the swell
    // begins. The banner follows one frame later.
    frames(p, 120);
    EXPECT_EQ(p.mJuggler_bossOver, nullptr);
    frames(p, 1);
    ASSERT_NE(p.mJuggler_bossOver, nullptr);
    frames(p, 1);
    ASSERT_EQ(overlay->words.size(), 1u);
    EXPECT_EQ(overlay->words[0], "50017");
    // An attack reply after the end stores data and plays nothing.
    const auto delays = overlay->delays.size();
    // Called past the transport, so the argument carries the data envelope that the answers given
    // through the transport leave out.
    p.reService_fight(Value::newObject({{"data", Value::newObject({{"attack_hp", 10}, {"gold", 1}})}}));
    EXPECT_EQ(overlay->delays.size(), delays);
}

// An attack answered without its damage has no strike to wait for: a kill by the player plays
// the boss's end at once (the end left the page untouchable until the strike's last frame).
TEST_F(BossBattle, AKillByThePlayerAnsweredWithoutItsDamageEndsAtOnce) {
    auto& p = open(record(boss(50), attackLog(kNow - 1000)));
    p.onTRIGGERED_fight(nullptr);
    // The same kill as before but without attack_hp. With no damage there is no strike sequence
    // whose frames could start the end, so the reply itself must do it.
    transport->answerLast(Value::newObject({{"boss", boss(0, true, "10003")}, {"attack_log", attackLog(kNow + 300'000, 2)},
                                           {"rank_list", Value::newArray()}}));
    EXPECT_TRUE(p.mBossIsOver);
    ASSERT_NE(p.mJuggler_bossOver, nullptr) << "the boss's end starts at once";
    for (int i = 0; i < 200 && p.mJuggler_bossOver; ++i) frames(p, 1);
    EXPECT_EQ(p.mJuggler_bossOver, nullptr) << "the end sequence runs out";
    EXPECT_EQ(bosstest::js(PanelBossEnd::context().record["boss"]["killed_by"]), bosstest::js(Value("10003")))
        << "the end page opens";
}

}  // namespace
