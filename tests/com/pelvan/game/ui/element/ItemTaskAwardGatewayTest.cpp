// Claims of the task and gift rows against the local test gateway: the checks before sending (the
// energy cap of the daily energy gift, the hero and equipment bags, the level of a recharge task,
// the score cap), the four commands with their request data, and the answers: the player record
// written (the hero count following the hero table), the status bar, the award pop-ups and
// banners, the announcements, an error code that changes nothing, and the pop-up of a row that
// took another record before its answer came.
#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "com/pelvan/game/ui/element/TaskRowFixture.h"
#include "com/pelvan/net/GatewayFixture.h"
#include "engine/support/RecordingEngine.h"
#include "platform/Json.h"
#include "support/PumpUntil.h"

namespace {

using namespace testing_taskrow;

// The gateway below is started with the same moment in milliseconds, so client and server agree on
// the time.
constexpr double kNow = 1'765'990'000;   // seconds

// Runs the rows' real requests against a gateway process and watches the result in three places:
// the gateway's own log of requests, the global player record, and `world`, which notes dialogs,
// pop-ups, banners, sounds and events.
class ItemTaskAwardGatewayTest : public testing_net::GatewayTest {
protected:
    ItemTaskAwardGatewayTest() : GatewayTest({"--server-now", "1765990000000"}) {}
    void SetUp() override {
        GatewayTest::SetUp();
        // The world is created here rather than as a plain member so that TearDown can destroy it
        // at a chosen moment, before the gateway goes.
        world.emplace();
        // These are the standing replies of the four commands; a test that needs another answer
        // overrides one with gateway.scenario().
        serveDefaultReplies({"user.task_done", "user.everyday_gift", "user.vip_gift", "user.get_pay_gift"});
        SendAndSelect::s_systemTimer_nowSecond = kNow;
        // The tests rely on three of these numbers: 10 is the energy at which a gift is refused,
        // the first equip_config entry is the size of the equipment bag, and 500 is the score cap.
        GlobalData::s_mConfig_simple = Value::newObject({{"energy_config", Value::newArray({10, 0, 1, 100})},
                                                         {"equip_config", Value::newArray({3})},
                                                         {"score_config", Value::newArray({0, 0, 500})}});
        // Energy is kept as the moment its refill started. At one point a minute, a start 6 * 60
        // seconds ago means 6 points now.
        GlobalData::s_mUserData = Value::newObject(
            {{"uid", 10001},
             {"lv", 20},
             {"coin", 500},
             {"gold", 1200},
             {"score", 10},
             {"energy", Value::date((kNow - 6 * 60) * 1000)},
             {"avatars", Value::newObject({{"1", Value::newObject({{"aid", "A_1001_5"}})}})},
             {"my_equips", Value::newObject({{"7", Value::newObject({{"eid", "E_1001_3"}})}})},
             {"attrs", Value::newObject({{"avatar_len", 50}, {"pay_gift", 0}})},
             {"records", Value::newObject({{"everyday_gift", Value::newArray({1})}, {"vip_gift", Value::newArray()}})}});
        // The hero count is stored apart from the hero table, so it has to be brought in line
        // after the record is replaced by hand.
        GlobalData::s_recountAvatars();
        // The two announcements go into the same log as the pop-ups and banners, so a test can
        // compare the order of both. `type` is captured by value because the loop variable is gone
        // when the event comes.
        for (const char* type : {ItemTaskAward::UPDATE_AVATAR_AWARD, ItemTaskAward::UPDATE_TASK_NUM})
            GlobalData::s_mEventDispatcher->addEventListener(
                type, engine::events::Listener([this, type] { world->log.push_back(std::string("event ") + type); }));
        // Marks these tasks as finished. pvp_rank is left out, and one case below claims it all
        // the same.
        for (const char* id : {"level_up", "pay", "friend_num", "time_pay_loop", "login_catena"})
            world->check->set(id, 1, 1, true);
    }
    void TearDown() override {
        world.reset();
        GatewayTest::TearDown();
    }

    // Makes the record of a task or gift row. The taskcode 77 comes back as task_code in the
    // expected request of a task.
    static Value record(const std::string& id, const Value& gift, const Value& need = 1) {
        return Value::newObject({{"id", id}, {"need", need}, {"gift", gift}, {"info", "Do @0"}, {"taskcode", 77}});
    }
    // Builds a row for the record and taps its claim button.
    std::shared_ptr<ItemTaskAward> tap(const Value& rowRecord) {
        // Calls the button's handler directly, so a claim is tried even where the button is
        // greyed. A caller that ignores the returned row drops its own hold on it before the
        // answer arrives.
        auto row = TaskRowWorld::row(rowRecord);
        row->onTRIGGERED_btn(nullptr);
        return row;
    }
    // Counts events since the start of the test, not since the last call, so a second answer has
    // to be awaited with count 2. It gives false if the events do not come in time.
    bool waitFor(const char* type, int count = 1) {
        return zavtest::pumpUntil([&] { return countEvents(type) >= count; });
    }
    int sends() const { return countEvents(SendAndSelect::EVENT_SEND); }
    // The requests the gateway received, as "method key=value,..." without the action id.
    std::vector<std::string> requests() {
        // The log covers the whole test in order of arrival, so back() is the latest request. The
        // actionID is left out so that the rest can be compared as fixed text.
        const Value log = platform::Json::parse(gateway.get("/__log"));
        std::vector<std::string> out;
        for (std::size_t i = 0; i < log.length(); ++i) {
            Value params = Value::newObject();
            for (const auto& [k, v] : log[i]["envelope"]["params"].object()->members())
                if (k != "actionID") params.set(k, v);
            out.push_back(log[i]["envelope"]["method"].toString() + " " + platform::Json::stringify(params));
        }
        return out;
    }
    const Value& user() { return GlobalData::s_userData(); }

    zavtest::RecordingEngine gpu;
    // Declared after the engine, so it would be destroyed before it even without TearDown.
    std::optional<TaskRowWorld> world;
};

// Takes the same kind of gift at 6, 7 and 10 or more points of energy against a cap of 10: it is
// sent, sent after a question, and refused.
TEST_F(ItemTaskAwardGatewayTest, TheDailyEnergyGiftGoesAtSixAsksAtSevenAndIsRefusedAtTen) {
    // The answer's refill start lies 1000 seconds before kNow, more than 16 points' worth, so the
    // later steps have to set the energy again themselves.
    gateway.scenario("user.everyday_gift", R"({"data": {"energy": {"$date": 1765989000000}, "gift": {"energy": 5}}})");
    const Value gift = Value::newObject({{"energy", 5}});
    Value user = GlobalData::s_userData();

    // 6 of 10: sent at once.
    tap(record("d_$everyday$_3", gift));
    EXPECT_EQ(sends(), 1);
    EXPECT_TRUE(world->dialogs.empty());
    ASSERT_TRUE(waitFor(SendAndSelect::EVENT_RE));
    EXPECT_EQ(requests(), std::vector<std::string>{
                              R"(user.everyday_gift {"gnum":3,"type":"d_$everyday$_3","giftType":"energy","awardItem":5})"});
    // The record began as [1], and the 3 is taken from the end of the gift's id.
    EXPECT_EQ(platform::Json::stringify(GlobalData::s_userData()["records"]["everyday_gift"]), "[1,3]")
        << "the gift's number is remembered";

    // 7 of 10: asked first, sent on ok with what the tap saw.
    user = GlobalData::s_userData();
    // A start 7 * 60 seconds back is 7 points only as long as the clock stands at kNow, so the
    // clock is set along with it.
    user.set("energy", Value::date((kNow - 7 * 60) * 1000));
    SendAndSelect::s_systemTimer_nowSecond = kNow;
    auto row = tap(record("d_$everyday$_4", gift));
    ASSERT_EQ(world->dialogs.size(), 1u);
    EXPECT_EQ(world->lastDialog().plain(), "Energy left, take it?");
    EXPECT_EQ(sends(), 1);
    // The row gets another record while the question is still open. Pressing ok must send gift 4,
    // the one that was tapped, and not level_up.
    row->setData(record("level_up", Value::newObject({{"coin", 1}})));
    world->lastDialog().press("ok");
    EXPECT_EQ(sends(), 2);
    ASSERT_TRUE(waitFor(SendAndSelect::EVENT_RE, 2));
    EXPECT_EQ(requests().back(),
              R"(user.everyday_gift {"gnum":4,"type":"d_$everyday$_4","giftType":"energy","awardItem":5})");

    // Full: refused.
    user.set("energy", Value::date((kNow - 60 * 60) * 1000));
    SendAndSelect::s_systemTimer_nowSecond = kNow;
    tap(record("d_$everyday$_5", gift));
    EXPECT_EQ(world->lastDialog().plain(), "Energy is full");
    // No button group means a plain notice: there is nothing to confirm, and the count of sends
    // stays at 2.
    EXPECT_FALSE(world->lastDialog().group);
    EXPECT_EQ(sends(), 2);
}

// Each case fills one bag, both or none. A recharge task is stopped by a full equipment bag or a
// full hero bag, while login_catena is stopped only when its reward is a hero: with coins it goes
// out although both bags are full.
TEST_F(ItemTaskAwardGatewayTest, TheChecksBeforeSendingByKindAndReward) {
    const Value coin = Value::newObject({{"coin", 100}});
    const Value hero = Value::newObject({{"avatar", "A_1002_3"}});
    const Value equip = Value::newObject({{"equip", "E_1001_3"}});
    struct Case {
        const char* id;
        Value gift;
        bool heroBagFull, equipBagFull;
        const char* outcome;   // the dialog shown, or the command sent
    };
    const std::vector<Case> cases{
        {"level_up", equip, false, true, "Item bag full"},
        {"pay", equip, false, true, "Item bag full"},
        {"time_pay_loop", coin, true, false, "Hero bag full"},
        {"friend_num", coin, true, false, "Hero bag full"},
        {"login_catena", hero, true, false, "Hero bag full"},
        {"login_catena", coin, true, true, "user.task_done"},
        {"d_$everyday$_2", hero, true, false, "Hero bag full"},
        {"_$paygift$_", coin, true, false, "Hero bag full"},
        {"v_$vip$_2", hero, true, true, "user.vip_gift"},
        {"pvp_rank", coin, true, true, "user.task_done"},   // claimable though greyed
    };
    Value user = GlobalData::s_userData();
    Value attrs = user["attrs"];
    // The recharge gift needs 1, so this makes it claimable and lets its case get as far as the
    // hero bag check.
    attrs.set("pay_gift", 1);
    int sent = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        // The player owns at least one hero and one piece of equipment, so a bag size of 1 is full
        // and 50 leaves room.
        attrs.set("avatar_len", c.heroBagFull ? 1 : 50);
        GlobalData::s_mConfig_simple.set("equip_config", Value::newArray({c.equipBagFull ? 1 : 50}));
        world->dialogs.clear();
        auto row = tap(record(c.id, c.gift));
        // An outcome starting with "user." is a command that must be sent without a dialog; the
        // others are titles of the dialog that stops the claim.
        if (std::string(c.outcome).starts_with("user.")) {
            EXPECT_TRUE(world->dialogs.empty());
            ASSERT_EQ(sends(), ++sent);
            // Waiting for the answer here keeps a late one from changing the record in the middle
            // of the next case, and makes back() this case's request.
            ASSERT_TRUE(waitFor(SendAndSelect::EVENT_RE, sent));
            EXPECT_TRUE(requests().back().starts_with(c.outcome)) << requests().back();
        } else {
            ASSERT_EQ(world->dialogs.size(), 1u);
            EXPECT_EQ(world->lastDialog().title, c.outcome);
            EXPECT_EQ(sends(), sent);
        }
    }
    const auto log = requests();
    // The first entry belongs to the sixth case, since refused claims never reach the gateway. A
    // task sends its key and code, while a numbered gift sends gnum, here the 2 at the end of
    // v_$vip$_2.
    EXPECT_EQ(log[0], R"(user.task_done {"task_key":"login_catena","type":"login_catena","giftType":"coin","awardItem":100,"task_code":77})");
    EXPECT_EQ(log[1], R"(user.vip_gift {"gnum":2,"type":"v_$vip$_2","giftType":"avatar","awardItem":"A_1002_3"})");

    // A recharge task below its level, and a score reward at the cap.
    world->dialogs.clear();
    Value pay = record("pay", coin);
    // The player is level 20, so 25 is out of reach.
    pay.set("lvMax", 25);
    tap(pay);
    EXPECT_EQ(world->lastDialog().plain(), "Needs level 25");
    // The score stands exactly at the cap of 500, and a reward of 10 more is already refused.
    user.set("score", 500);
    tap(record("level_up", Value::newObject({{"score", 10}})));
    EXPECT_EQ(world->lastDialog().plain(), "Score is capped");
    EXPECT_EQ(sends(), sent);
}

TEST_F(ItemTaskAwardGatewayTest, ATaskAnswerWritesTheRecordRefreshesAndAnnounces) {
    // A wrong count on purpose: the 4 expected below can then come only from counting the table
    // again, not from adding one to the old number.
    GlobalData::s_userData_avatarNum(40);   // drifted
    // Copied by way of text, because a plain Value copy would share the object and change along
    // with the record.
    const Value before = platform::Json::parse(platform::Json::stringify(user()));
    auto row = tap(record("level_up", Value::newObject({{"avatar", "A_1004_2"}})));
    ASSERT_TRUE(waitFor(SendAndSelect::EVENT_RE));
    EXPECT_EQ(user()["coin"].toNumber(), 500);
    EXPECT_EQ(user()["task"]["time_pay"].toNumber(), 2) << "the step claimed";
    EXPECT_EQ(user()["catena"].toNumber(), 1) << "the login streak";
    EXPECT_EQ(user()["avatars"].length(), 4u) << "the player's three and the task's hero";
    EXPECT_EQ(GlobalData::s_userData_avatarNum(), 4) << "the hero count follows the table";
    EXPECT_EQ(platform::Json::stringify(user()["records"]), platform::Json::stringify(before["records"]));
    EXPECT_EQ(world->statusBar(), Log{}) << "the answer writes no coins or gold: the bar has nothing to show again";
    // The order matters: the guide is told to wait before the award opens, and the announcements
    // follow when the record is already written.
    EXPECT_EQ(world->log, (Log{"guide waits", "award avatar | 2* Di | A_1004_2", "event update_avatar_award",
                               "event update_activity_fun_task_num"}));
    EXPECT_EQ(*world->sounds, (Log{"play btn1 0 0 1", "play sound03 0 0 1"}));
}

// The failing answer still carries data. If it were applied, coins would drop to 1 and the heroes
// would be gone, so an unchanged record proves that the code is looked at first.
TEST_F(ItemTaskAwardGatewayTest, AnErrorCodeLeavesTheRecordAsItWas) {
    gateway.scenario("user.task_done", R"({"return_code": 3, "data": {"coin": 1, "avatars": {}}})");
    const std::string before = platform::Json::stringify(user());
    tap(record("level_up", Value::newObject({{"coin", 50}})));
    // This test waits for the error event; the others wait for the ordinary answer event.
    ASSERT_TRUE(waitFor("error_broadcast"));
    EXPECT_EQ(platform::Json::stringify(user()), before);
    EXPECT_TRUE(world->log.empty());
    EXPECT_TRUE(world->statusBar().empty());
}

// The id _$paygift$_ ends without a number, so gnum is 0. pay_gift is 3 here to meet the record's
// need of 3.
TEST_F(ItemTaskAwardGatewayTest, TheRechargeGiftSendsNumberZeroAndShowsEveryGrantedReward) {
    GlobalData::s_userData_avatarNum(40);
    Value attrs = GlobalData::s_userData()["attrs"];
    attrs.set("pay_gift", 3);
    tap(record("_$paygift$_", Value::newObject({{"coin", 300}}), 3));
    ASSERT_TRUE(waitFor(SendAndSelect::EVENT_RE));
    EXPECT_EQ(requests(), std::vector<std::string>{
                              R"(user.get_pay_gift {"gnum":0,"type":"_$paygift$_","giftType":"coin","awardItem":300})"});
    EXPECT_EQ(user()["attrs"]["pay_gift_count"].toNumber(), 1) << "the server's attributes replace the record's";
    EXPECT_EQ(GlobalData::s_userData_avatarNum(), 4);
    // The row offered 300 coins, yet the hero is shown too, so the pop-ups follow what the answer
    // grants rather than what the row promised.
    EXPECT_EQ(world->log, (Log{"guide waits", "award avatar | 3* Tide | A_1301_3=1", "award coin | 300 Coins | 300",
                               "event update_avatar_award", "event update_activity_fun_task_num"}));
}

// The dust array counts by position: [0, 5, 0, 2] means 5 of kind 1 and 2 of kind 3, and the kinds
// with 0 get no pop-up.
TEST_F(ItemTaskAwardGatewayTest, ALoopTaskAnswerShowsEachDustKindAndTheOtherRewards) {
    gateway.scenario("user.task_done", R"({"data": {"task": {}, "gift": {"dust": [0, 5, 0, 2], "coin": 100}}})");
    // The four names are separated by $, one for each position of the dust array.
    GlobalLanguageStr::setText("90197", "Red$Blue$Green$Gold");
    tap(record("time_pay_loop", Value::newObject({{"coin", 100}})));
    ASSERT_TRUE(waitFor(SendAndSelect::EVENT_RE));
    // Six entries: the guide, two kinds of dust, the coins and the two announcements.
    ASSERT_EQ(world->log.size(), 6u);
    EXPECT_TRUE(world->log[1].starts_with("award dust | ")) << world->log[1];
    EXPECT_TRUE(world->log[1].ends_with(" | indexID_s=1,numberIndex=5")) << world->log[1];
    EXPECT_TRUE(world->log[2].ends_with(" | indexID_s=3,numberIndex=2")) << world->log[2];
    EXPECT_EQ(world->log[3], "award coin | 100 Coins | 100");
}

// The first banner confirms the sending and stands before the guide's entry. What follows depends
// on the answer: an empty gift gives a second banner, and two souls give an award.
TEST_F(ItemTaskAwardGatewayTest, ADailySoulGiftShowsItsBannerAndWhatItBrought) {
    struct Case {
        const char* answer;
        Log expected;
    };
    const std::vector<Case> cases{
        {R"({"data": {"gift": {}}})", {"banner Hero souls sent 2 0.62 0", "guide waits", "banner Nothing this time 2 0.5 0"}},
        {R"({"data": {"gift": {"A_1002_3": 2}}})",
         {"banner Hero souls sent 2 0.62 0", "guide waits", "award avatar_soul | * | A_1002_3=2"}},
    };
    GlobalLanguageStr::setText("90586", " soul");
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        world->log.clear();
        gateway.scenario("user.everyday_gift", c.answer);
        // `n` numbers the gift and also counts the answers so far, which is what the wait on the
        // next line needs.
        tap(record("d_$everyday$_" + std::to_string(++n), Value::newObject({{"avatar_soul", 1}})));
        ASSERT_TRUE(waitFor(SendAndSelect::EVENT_RE, n));
        // The two announcements at the end of the log are counted but not listed in the cases.
        ASSERT_EQ(world->log.size(), c.expected.size() + 2);
        for (std::size_t i = 0; i < c.expected.size(); ++i) {
            // A star stands for any text: the entry must begin with what comes before it and end
            // with what comes after, as in "award avatar_soul | " and " | A_1002_3=2".
            const auto star = c.expected[i].find('*');
            if (star == std::string::npos) {
                EXPECT_EQ(world->log[i], c.expected[i]);
            } else {   // the soul's message is the award view's own
                EXPECT_TRUE(world->log[i].starts_with(c.expected[i].substr(0, star))) << world->log[i];
                EXPECT_TRUE(world->log[i].ends_with(c.expected[i].substr(star + 1))) << world->log[i];
            }
        }
    }
}

// The reward shown has to be the one noted at the time of the tap. Reading it from the row when
// the answer comes would show 9 gold here instead of 50 coins.
TEST_F(ItemTaskAwardGatewayTest, TheAnswerShowsTheRewardClaimedEvenWhenTheRowTookAnotherRecord) {
    auto row = tap(record("level_up", Value::newObject({{"coin", 50}})));
    row->setData(record("pay", Value::newObject({{"gold", 9}})));
    // Confirms that the row has really moved on to the new record before the answer is handled.
    EXPECT_EQ(row->mMsg, "9 Gold");
    ASSERT_TRUE(waitFor(SendAndSelect::EVENT_RE));
    // Entry 0 is the guide's, so the first award is at 1.
    EXPECT_EQ(world->log[1], "award coin | 50 Coins | 50");

    // And when the row has gone.
    world->log.clear();
    // The returned row is not kept, so the answer has to be handled without the test holding on to
    // it.
    tap(record("level_up", Value::newObject({{"coin", 20}})));
    ASSERT_TRUE(waitFor(SendAndSelect::EVENT_RE, 2));
    EXPECT_EQ(world->log[1], "award coin | 20 Coins | 20");
}

}  // namespace
