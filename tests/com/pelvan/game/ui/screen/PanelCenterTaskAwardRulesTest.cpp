// The task rules: each rule's progress, goal and verdict from the player record, the hero count
// of the collection task, the claimable count of the task hub and the tournament gift count.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/global/GlobalFunction.h"
#include "com/pelvan/game/ui/screen/ITaskCheck.h"
#include "com/pelvan/game/ui/screen/PanelCenterTaskAward.h"
#include "com/pelvan/net/SendAndSelect.h"

using com::pelvan::game::global::GlobalData;
using com::pelvan::game::global::GlobalFunction;
using com::pelvan::game::ui::screen::PanelCenterTaskAward;
using com::pelvan::net::SendAndSelect;
using platform::Value;

namespace {

// The window's bounds are in milliseconds, as Value::date takes them, while the clock in
// SendAndSelect counts seconds. That is why the tests divide by 1000 before they set the clock.
// The window is one day long, so in seconds it runs from 1,700,000,000 to 1,700,086,400.
constexpr double kBegin = 1'700'000'000'000;   // ms
constexpr double kEnd = kBegin + 86'400'000;

// Builds the smallest task step a rule can be given: a goal and no gift.
Value goal(Value need) { return Value::newObject({{"need", std::move(need)}}); }

// The rules read the player, the configuration and the clock from static state, which outlives a
// single test. This fixture clears it on both sides, so no test depends on the order in which they
// run.
class TaskRulesTest : public ::testing::Test {
protected:
    void SetUp() override { GlobalData::resetForTests(); }
    // The tests write the clock directly into SendAndSelect, so it has to go back to 0 along with
    // the other static state. Otherwise a later test would start inside or after this window.
    void TearDown() override {
        PanelCenterTaskAward::resetForTests();
        GlobalFunction::resetForTests();
        GlobalData::resetForTests();
        SendAndSelect::s_systemTimer_nowSecond = 0;
    }
    // s_userData stores the record when called with an argument and returns the current one when
    // called without. While s_currentGuide is set it works on the tutorial's record, so a guide
    // has to be chosen before this call.
    static void player(Value record) { GlobalData::s_userData(std::move(record)); }
    static Value window() {
        return Value::newObject({{"begin_time", Value::date(kBegin)}, {"end_time", Value::date(kEnd)}});
    }
};

// Runs one player record through one rule per case and checks the value found, the goal as the
// rule reports it, and the verdict. The last two can differ from what was configured: a stage goal
// of "1_12" is reported as 1, with a progress of 0 or 1.
TEST_F(TaskRulesTest, EachRuleReadsItsValueAndComparesItWithTheGoal) {
    struct Case {
        const char* name;
        Value record;
        const char* type;
        Value need;
        Value curr;
        Value wantedNeed;
        bool ok;
    };
    const Value attrs7 = Value::newObject({{"attrs", Value::newObject({{"login_total", 7}})}});
    // Reaching a number is enough (7 of 7), but a stage has to be passed: "1_12" against "1_12"
    // still gives 0 of 1. The hard stage reads "hid" and ignores the further "cid". For a rank
    // lower is better, so a missing one becomes 99999 and fails a goal of 100. Recharge money is
    // compared in whole tenths: 12.34 becomes 123 against 120.
    const std::vector<Case> cases{
        {"login 7 of 7", attrs7, "login_total", Value(7), Value(7), Value(7), true},
        {"login missing", Value::newObject({{"attrs", Value::newObject()}}), "login_total", Value(7), Value(), Value(7), false},
        {"rank missing", Value::newObject({{"attrs", Value::newObject()}}), "pvp_rank", Value(100), Value(99999), Value(100), false},
        {"rank 50 of 100", Value::newObject({{"attrs", Value::newObject({{"pvp_rank", 50}})}}), "pvp_rank", Value(100), Value(50), Value(100), true},
        {"stage 1_12 of 1_12", Value::newObject({{"cid", "1_12"}}), "pass_map_main", Value("1_12"), Value(0), Value(1), false},
        {"stage 1_13 of 1_12", Value::newObject({{"cid", "1_13"}}), "pass_map_main", Value("1_12"), Value(1), Value(1), true},
        {"hard stage", Value::newObject({{"hid", "2_3"}, {"cid", "9_99"}}), "pass_map_main_hard", Value("2_3"), Value(0), Value(1), false},
        {"catena", Value::newObject({{"catena", 3}}), "login_catena", Value(3), Value(3), Value(3), true},
        {"washes none", Value::newObject({{"records", Value::newObject()}}), "coin_wash_count", Value(1), Value(0), Value(1), false},
        {"loop money", Value::newObject({{"attrs", Value::newObject({{"time_pay_loop", Value::newObject({{"money", 12.34}})}})}}),
         "time_pay_loop", Value(12), Value("123.00000"), Value("120.00000"), true},
        {"login days, none", Value::newObject(), "time_login", Value(1), Value(), Value(1), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        player(c.record);
        // The third argument gives the task's time window. Null stands for no window, and the
        // recharge loop still reaches its goal that way.
        const Value result = PanelCenterTaskAward::checkTask(c.type, goal(c.need), Value::null());
        // ASSERT rather than EXPECT, because a rule may answer null and the lines below read
        // fields of the result. A failure here ends the whole test, not just this case.
        ASSERT_TRUE(result.isObject());
        // Compared as text so that the form is checked along with the amount: the money rules give
        // "123.00000", which a numeric comparison would not tell from 123.
        EXPECT_EQ(result["curr"].toString(), c.curr.toString());
        EXPECT_EQ(result["need"].toString(), c.wantedNeed.toString());
        EXPECT_EQ(result["ok"].toBoolean(), c.ok);
    }
    // A type without a rule gives null, not a failed verdict, so a caller has to test for null
    // before it reads "ok".
    EXPECT_TRUE(PanelCenterTaskAward::checkTask("no_such_task", goal(1), Value::null()).isNull());
}

// The window changes only the verdict. The amount and the goal are the same in all the cases, so a
// recharge outside its window still shows its progress but cannot be claimed.
TEST_F(TaskRulesTest, TheTimedRechargeCountsOnlyInsideItsWindowAndForItsOwnKey) {
    struct Case {
        const char* name;
        double keyMs;
        double nowS;
        bool ok;
    };
    // The window includes its beginning and excludes its end: at second 1,700,000,000 the money
    // counts, at 1,700,086,400 it does not. In the last case the clock is inside, but the money
    // carries the key of the day before and so belongs to another window.
    const std::vector<Case> cases{
        {"inside", kBegin, kBegin / 1000 + 10, true},
        {"at the begin", kBegin, kBegin / 1000, true},
        {"at the end", kBegin, kEnd / 1000, false},
        {"before", kBegin, kBegin / 1000 - 1, false},
        {"an earlier window's key", kBegin - 86'400'000, kBegin / 1000 + 10, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // 99.96 meets a goal of 100 because both are turned into tenths and rounded: 999.6 becomes
        // 1000. With the amount always sufficient, the clock and the key alone decide each case.
        player(Value::newObject({{"attrs", Value::newObject({{"time_pay", Value::newObject({{"money", 99.96}, {"time_key", Value::date(c.keyMs)}})}})}}));
        SendAndSelect::s_systemTimer_nowSecond = c.nowS;
        const Value result = PanelCenterTaskAward::checkTask("time_pay", goal(100), window());
        EXPECT_EQ(result["curr"].toString(), "1000.00000");
        EXPECT_EQ(result["need"].toString(), "1000.00000");
        EXPECT_EQ(result["ok"].toBoolean(), c.ok);
    }
    // Without a key the money never counts.
    player(Value::newObject({{"attrs", Value::newObject({{"time_pay", Value::newObject({{"money", 500}})}})}}));
    // The clock is inside the window and 500 is well over the goal of 100, so the missing key is
    // the only thing that can make the verdict false.
    SendAndSelect::s_systemTimer_nowSecond = kBegin / 1000 + 10;
    EXPECT_FALSE(PanelCenterTaskAward::checkTask("time_pay", goal(100), window())["ok"].toBoolean());
}

// A hero matches a kind by the digits after the "a" of its id: "a1010001" and "a1010002" are of
// kind 101, "a2050001" is of kind 205. The verdict compares sums over the kinds, 2 + 1 found
// against 1 + 2 wanted, so the second hero of kind 101 counts although only one is asked for.
TEST_F(TaskRulesTest, TheHeroCollectionCountsEveryMatchingHeroAgainstEachWantedKind) {
    player(Value::newObject({{"avatars", Value::newObject({{"a1010001", Value::newObject()},
                                                           {"a1010002", Value::newObject()},
                                                           {"a2050001", Value::newObject()}})}}));
    const Value need = Value::newObject({{"101", 1}, {"205", 2}});
    const Value result = PanelCenterTaskAward::checkTask("have_avatar", goal(need), Value::null());
    EXPECT_EQ(result["curr"].toNumber(), 3);
    EXPECT_EQ(result["need"].toNumber(), 3);
    EXPECT_TRUE(result["ok"].toBoolean());
    // The split by kind that accompanies the sums, one entry for each key of the goal and in their
    // order. Its length is asserted first because the checks below index into it.
    const Value& cfg = result["task_more_base"];
    ASSERT_EQ(cfg.length(), 2u);
    EXPECT_EQ(cfg[0]["aid"].toString(), "101");
    EXPECT_EQ(cfg[0]["curr"].toNumber(), 2);
    EXPECT_EQ(cfg[1]["aid"].toString(), "205");
    EXPECT_EQ(cfg[1]["curr"].toNumber(), 1);
}

TEST_F(TaskRulesTest, TheClaimableCountSkipsTheTimedRechargeAndFinishedTasks) {
    // The number stored for a task in the player record is the index of its next step, so a task
    // with two steps is finished at 2. Mind the order of the arguments: level, number of steps,
    // goal, unlike the section helper of the row tests further down.
    const auto section = [](int needLv, int steps, int stepNeed) {
        Value content = Value::newArray();
        for (int i = 0; i < steps; ++i) content.push(Value::newObject({{"need", stepNeed}, {"gift", Value::newObject({{"coin", 10}})}}));
        return Value::newObject({{"content", content}, {"need_lv", needLv}, {"info", 1}, {"index", 1},
                                 {"begin_time", Value::date(kBegin)}, {"end_time", Value::date(kEnd)}});
    };
    // Each task that must not count has a single reason for it. The timed recharge has its money,
    // its key and the clock right and is skipped for its type; "pay" wants 0 and is held back only
    // by level 99 against the player's 10.
    GlobalData::s_mConfig = Value::newObject(
        {{"task", Value::newObject({{"login_total", section(1, 2, 1)},      // step 0 reached: 1
                                    {"level_up", section(1, 2, 5)},         // step 2 of 2: finished
                                    {"time_pay", section(1, 1, 1)},         // never counted
                                    {"pay", section(99, 1, 0)},             // below its level
                                    {"wager_coin", section(1, 1, 1)}})},    // no step given
         {"everyday_gift", Value::newArray({Value::newObject({{"coin", 1}}), Value::newObject({{"coin", 2}})})}});
    // Element 0 is the amount that earns one recharge gift. A recharge of 65 holds 30 twice, and
    // the remaining 5 earn nothing.
    GlobalData::s_mConfig_simple = Value::newObject({{"pay_gift", Value::newArray({30, Value::newObject(), 60})}});
    SendAndSelect::s_systemTimer_nowSecond = kBegin / 1000 + 10;
    player(Value::newObject(
        {{"lv", 10},
         {"task", Value::newObject({{"login_total", 0}, {"level_up", 2}, {"time_pay", 0}, {"pay", 0}})},
         {"attrs", Value::newObject({{"login_total", 5}, {"pay_gift", 65}, {"pay_money", 100},
                                     {"time_pay", Value::newObject({{"money", 100}, {"time_key", Value::date(kBegin)}})}})},
         {"records", Value::newObject({{"everyday_gift", Value::newArray({1})}})}}));
    // One daily gift, the login task and two recharge gifts (65 of 30 each).
    EXPECT_EQ(PanelCenterTaskAward::checkTaskComplete(), 1 + 1 + 2);

    // Without a configured recharge amount there are no recharge gifts (and no division by zero).
    GlobalData::s_mConfig_simple = Value::newObject();
    // The daily gift and the login task remain; only the part that depends on the recharge amount
    // drops to zero.
    EXPECT_EQ(PanelCenterTaskAward::checkTaskComplete(), 2);
}

// An empty section name asks for the total over the sections: 1 for audition, 0 for gamble and 3
// for fans leave 1 for battle, which makes 5. Null in place of the gifts counts as 0.
TEST_F(TaskRulesTest, TheTournamentGiftsBySection) {
    const Value gifts = Value::newObject({{"audition", Value::newObject({{"a", 0}, {"b", 1}})},
                                          {"battle", Value::newObject({{"a", 0}})},
                                          {"gamble", Value::newObject({{"a", 0}, {"b", "0"}})},
                                          {"fans", Value::newObject({{"a", 0}, {"b", 2}})}});
    EXPECT_EQ(PanelCenterTaskAward::checkExtremeAward(gifts, "gamble"), 0);
    EXPECT_EQ(PanelCenterTaskAward::checkExtremeAward(gifts, "fans"), 3);
    EXPECT_EQ(PanelCenterTaskAward::checkExtremeAward(gifts, "audition"), 1);
    EXPECT_EQ(PanelCenterTaskAward::checkExtremeAward(gifts, ""), 5);
    EXPECT_EQ(PanelCenterTaskAward::checkExtremeAward(Value::null(), ""), 0);
}

}  // namespace

namespace {

// Adds what the hub's row list needs beyond the single rules: a clock inside the window, VIP gifts
// and sections with a place. The list is rebuilt from the static state on each call of taskRows,
// so a test can change the state and simply ask again.
class TaskHubRowsTest : public TaskRulesTest {
protected:
    // "index" is the task's place, which orders the tasks within the reached and the unreached
    // group. Every section carries the window, also those whose rule takes no notice of it.
    static Value section(int needLv, int index, int steps = 1, int need = 1) {
        Value content = Value::newArray();
        for (int i = 0; i < steps; ++i) content.push(Value::newObject({{"need", need}, {"gift", Value::newObject({{"coin", 5}})}}));
        return Value::newObject({{"content", content}, {"need_lv", needLv}, {"info", 1}, {"index", index},
                                 {"begin_time", Value::date(kBegin)}, {"end_time", Value::date(kEnd)}});
    }
    // A row's id is the task type, or for a gift a marked prefix followed by the gift's position
    // in its configured list, so comparing ids checks both the choice and the order of the rows.
    static std::vector<std::string> ids(const Value& rows) {
        std::vector<std::string> out;
        for (std::size_t i = 0; i < rows.length(); ++i) out.push_back(rows[i]["id"].toString());
        return out;
    }
    // The base has to run first: it resets GlobalData and would wipe the configuration set below.
    void SetUp() override {
        TaskRulesTest::SetUp();
        SendAndSelect::s_systemTimer_nowSecond = kBegin / 1000 + 10;
        GlobalData::s_mConfig_client = Value::newObject({{"is_vip", 0}});
        // The position in this array is the VIP level, so three empty entries stand before level
        // 3. Its four gifts have the positions 0 to 3, which are the numbers that "vip_gift" in
        // the player record lists as taken.
        GlobalData::s_mConfig_vip = Value::newArray({Value::newObject(), Value::newObject(), Value::newObject(),
                                                     Value::newObject({{"need_exp", 0}, {"gift", Value::newArray({Value::newObject({{"coin", 1}}), Value::newObject({{"gold", 2}}),
                                                                                                                 Value::newObject({{"coin", 3}}), Value::newObject({{"gold", 4}})})}})});
    }
};

TEST_F(TaskHubRowsTest, TheRowsComeInTheirOrderWithTheGiftsOfTheLevelAndTheRecharge) {
    // level_up wants level 5 and the player has 10, so it leads the tasks despite its place 5. The
    // unreached ones follow by place: wager_coin at 1, login_total at 2 and time_pay_loop at 9.
    GlobalData::s_mConfig = Value::newObject(
        {{"task", Value::newObject({{"level_up", section(1, 5, 2, 5)},        // reached: first of the tasks
                                    {"login_total", section(1, 2, 1, 99)},    // not reached, place 2
                                    {"wager_coin", section(1, 1, 1, 99)},     // not reached, place 1
                                    {"pay", section(50, 0, 1, 10)},           // listed below its level
                                    {"have_avatar", section(1, 0)},           // no step given: left out
                                    {"time_pay_loop", section(1, 9, 1, 1)}})},// listed at step 0 in its window
         {"everyday_gift", Value::newArray({Value::newObject({{"culture_book", 1}}), Value::newObject({{"coin", 2}})})}});
    // The culture book starts at level 20 and is missing for a player of level 10. The other daily
    // gift keeps its number 1 then, because the number is its position in the configuration, not
    // in the list shown.
    GlobalData::s_mConfig_simple = Value::newObject({{"pay_gift", Value::newArray({30, Value::newObject({{"gold", 300}}), 60})},
                                                     {"everyday_gifts", Value::newObject({{"start_lv", Value::newObject({{"culture_book", 20}})}})}});
    player(Value::newObject({{"lv", 10},
                             {"vip_lv", 3},
                             {"task", Value::newObject({{"level_up", 0}, {"login_total", 0}, {"wager_coin", 0}, {"pay", 0}})},
                             {"attrs", Value::newObject({{"pay_gift_count", 0}, {"time_pay_loop", Value::newObject({{"money", 0}})}})},
                             {"records", Value::newObject({{"vip_gift", Value::newArray({0, 2})}})}}));
    // Level 3 is the only one configured with gifts, so VIP rows are expected only when getVipLv
    // gives 3. Of its four gifts 0 and 2 are taken, which leaves 1 and 3.
    const int vip = GlobalFunction::getVipLv();
    const Value rows = PanelCenterTaskAward::taskRows();
    std::vector<std::string> expected{"_$paygift$_", "pay"};
    if (vip == 3) {
        expected.push_back("_$vip$_1");
        expected.push_back("_$vip$_3");
    }
    for (const char* id : {"_$everyday$_1", "level_up", "wager_coin", "login_total", "time_pay_loop"}) expected.push_back(id);
    EXPECT_EQ(ids(rows), expected);
    EXPECT_EQ(rows[0]["need"].toNumber(), 30) << "no recharge gift taken yet: element 0";

    // The culture book from its level; the recharge gift's second goal once one was taken.
    Value record = GlobalData::s_userData();
    // The record refers to the stored player data and is no separate copy, so these changes reach
    // the next taskRows without another call of player().
    record.set("lv", 20);
    record.set("attrs", Value::newObject({{"pay_gift_count", 2}}));
    const Value later = PanelCenterTaskAward::taskRows();
    EXPECT_EQ(later[0]["need"].toNumber(), 60);
    bool book = false;
    // Looks through the whole list, since the check is about the book being there and not about
    // its position.
    for (std::size_t i = 0; i < later.length(); ++i) book = book || later[i]["id"].toString() == "_$everyday$_0";
    EXPECT_TRUE(book);

    // A one-element recharge gift gives no row.
    GlobalData::s_mConfig_simple.set("pay_gift", Value::newArray({30}));
    // Taking the first id needs a list that is not empty. The "pay" row sees to that, as it is
    // listed whatever the player's level.
    EXPECT_NE(ids(PanelCenterTaskAward::taskRows())[0], "_$paygift$_");
}

// A timed task is left out only before its beginning or from its end on: a section without a
// window is listed.
TEST_F(TaskHubRowsTest, ATimedTaskIsLeftOutBeforeItsBeginningAndFromItsEnd) {
    struct Case {
        const char* name;
        bool dated;
        double nowSecond;
        bool listed;
    };
    // The same half-open window as for the verdicts: listed at second 1,700,086,399, gone at
    // 1,700,086,400. The case without a window sets the clock 100 seconds past that end, where a
    // dated section would be left out.
    const Case cases[] = {
        {"at its beginning", true, kBegin / 1000, true},
        {"a second before", true, kBegin / 1000 - 1, false},
        {"at its end", true, kEnd / 1000, false},
        {"a second before its end", true, kEnd / 1000 - 1, true},
        {"no window in the section", false, kEnd / 1000 + 100, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Built anew for each case because remove changes the section itself.
        Value loop = section(1, 0);
        if (!c.dated) {
            loop.remove("begin_time");
            loop.remove("end_time");
        }
        // This is the only task, and no daily, VIP or recharge gift is configured for the player,
        // so the list holds either this one row or nothing.
        GlobalData::s_mConfig = Value::newObject({{"task", Value::newObject({{"time_pay_loop", loop}})}});
        GlobalData::s_mConfig_simple = Value::newObject();
        // The record has no "task" entry at all: this type is listed at step 0 without one,
        // whereas other tasks need theirs to be offered.
        player(Value::newObject({{"lv", 10}, {"attrs", Value::newObject({{"time_pay_loop", Value::newObject({{"money", 0}})}})}}));
        SendAndSelect::s_systemTimer_nowSecond = c.nowSecond;
        EXPECT_EQ(ids(PanelCenterTaskAward::taskRows()),
                  c.listed ? std::vector<std::string>{"time_pay_loop"} : std::vector<std::string>{});
    }
}

TEST_F(TaskHubRowsTest, DuringATutorialTwoTasksTheGiftsThenTheRestButTheLast) {
    Value tasks = Value::newObject();
    Value progress = Value::newObject();
    int place = 0;
    // The places follow the order of this list, 0 to 4, and with empty attributes no goal of 99 is
    // reached. So pvp_count, at place 4, is the last task and the one left out.
    for (const char* type : {"login_total", "login_catena", "wager_coin", "wager_score", "pvp_count"}) {
        tasks.set(type, section(1, place++, 1, 99));
        // Without a stored step a task counts as not offered and would drop out of the list.
        progress.set(type, 0);
    }
    GlobalData::s_mConfig = Value::newObject(
        {{"task", tasks}, {"everyday_gift", Value::newArray({Value::newObject({{"coin", 1}}), Value::newObject({{"coin", 2}})})}});
    // A complete recharge gift, enough for a row outside a tutorial, so its absence below is due
    // to the tutorial alone.
    GlobalData::s_mConfig_simple = Value::newObject({{"pay_gift", Value::newArray({30, Value::newObject(), 60})}});
    // Has to come before player(), so that the record is stored where the tutorial's lookups find
    // it.
    GlobalData::s_currentGuide = "A";   // the tutorial's own player record
    player(Value::newObject({{"lv", 10}, {"task", progress}, {"attrs", Value::newObject()}, {"records", Value::newObject()}}));
    EXPECT_EQ(ids(PanelCenterTaskAward::taskRows()),
              (std::vector<std::string>{"login_total", "login_catena", "_$everyday$_0", "_$everyday$_1", "wager_coin", "wager_score"}));
    // The check above is an EXPECT, so this line also runs after a mismatch and the guide does not
    // stay set.
    GlobalData::s_currentGuide.clear();
}

}  // namespace
