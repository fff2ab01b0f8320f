// The task hub on the event hub's "task" entry against the local test gateway: each
// "user.task_info" reply rebuilds the rows from the reply's hero score, the player record and the
// configuration: the recharge gift row, the recharge task row (below its level too), the VIP gifts
// not yet taken, the daily gifts of the level, then the offered tasks, reached first, each group by
// place; during a tutorial two tasks, the gifts and the tasks after them but the last, in a list
// that does not scroll.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/ui/screen/PanelCenterActivity.h"
#include "com/pelvan/game/ui/screen/PanelCenterTaskAward.h"
#include "com/pelvan/game/ui/screen/ScreenFixture.h"
#include "com/pelvan/game/ui/stage/ScreenRouter.h"
#include "com/pelvan/net/DispatcherFixture.h"
#include "com/pelvan/net/GatewayFixture.h"
#include "com/pelvan/net/SendAndSelect.h"
#include "lattice/controls/List.h"
#include "lattice/data/ListCollection.h"
#include "platform/Json.h"
#include "support/PumpUntil.h"

namespace {

using com::pelvan::game::ui::screen::PanelCenterActivity;
using com::pelvan::game::ui::screen::PanelCenterTaskAward;
using com::pelvan::net::SendAndSelect;
using platform::Value;
using screentest::GlobalData;

// A task section of one step wanting `need`, listed from level `needLv`, at place `index`.
Value section(int index, Value need, int needLv = 1, int info = 20155) {
    return Value::newObject(
        {{"content", Value::newArray({Value::newObject({{"need", std::move(need)}, {"gift", Value::newObject({{"coin", 50}})}})})},
         {"need_lv", needLv},
         {"info", info},
         {"index", index}});
}

Value gifts(std::initializer_list<std::pair<const char*, int>> list) {
    Value out = Value::newArray();
    for (const auto& [key, value] : list) out.push(Value::newObject({{key, value}}));
    return out;
}

struct TaskHubGateway : screentest::ScreenFixture {
    testing_net::TestGateway gateway{{"--server-now", "2026-03-01T12:00:00Z"}};

    TaskHubGateway() {
        testing_net::resetConnection();
        SendAndSelect::resetForTests();
        testing_net::connectTo(gateway);
        // The home screen the router keeps asks for the friends and the mail when it is first laid out.
        testing_net::serveDefaultReplies(gateway, {"user.get_friends", "user.get_msg"});
        useScenarioConfiguration();
        GlobalData::s_mConfig_ploy_system_simple = Value::newObject({{"fun_control", Value::newArray({"task", "pay"})}});
        world();
    }
    ~TaskHubGateway() override {
        GlobalData::s_currentGuide.clear();
        PanelCenterActivity::resetForTests();
        PanelCenterTaskAward::resetForTests();
        SendAndSelect::resetForTests();
        testing_net::resetConnection();
    }

    // Level 10, VIP 3 with gifts 0 and 2 of four taken, no recharge gift taken; the tasks:
    //   level_up    place 5, level 5 wanted: reached
    //   hero_score  place 3, 1000 wanted: as the reply's hero score says
    //   login_total place 2, wager_coin place 1, login_catena place 0: not reached
    //   pay         from level 50: listed all the same, as its own row
    //   pvp_count   not offered to the player (no progress of it); friend_num: its one step taken
    // The daily gifts: a culture book (from level 20) and coins.
    void world() {
        Value tasks = Value::newObject({{"level_up", section(5, Value(5))},
                                        {"hero_score", section(3, Value(1000))},
                                        {"login_total", section(2, Value(7))},
                                        {"wager_coin", section(1, Value(99))},
                                        {"login_catena", section(0, Value(5))},
                                        {"pay", section(0, Value(10), 50)},
                                        {"pvp_count", section(4, Value(3))},
                                        {"friend_num", section(6, Value(1))}});
        GlobalData::s_mConfig.set("task", tasks);
        GlobalData::s_mConfig.set("everyday_gift", gifts({{"culture_book", 1}, {"coin", 500}}));
        Value vip = Value::newArray();
        for (int level = 0; level <= 3; ++level) vip.push(Value::newObject({{"gift", Value::newArray()}}));
        vip.setAt(3, Value::newObject({{"gift", gifts({{"coin", 100}, {"gold", 10}, {"coin", 300}, {"gold", 30}})}}));
        GlobalData::s_mConfig_vip = vip;
        GlobalData::s_mConfig_client = Value::newObject({{"is_vip", 0}});
        GlobalData::s_mConfig_simple.set("pay_gift", Value::newArray({30, Value::newObject({{"gold", 300}}), 60}));
        GlobalData::s_mConfig_simple.set("everyday_gifts", Value::newObject({{"start_lv", Value::newObject({{"culture_book", 20}})}}));
        GlobalData::s_userData(Value::newObject(
            {{"uid", 10001},
             {"lv", 10},
             {"vip_lv", 3},
             {"catena", 1},
             {"task", Value::newObject({{"level_up", 0}, {"hero_score", 0}, {"login_total", 0}, {"wager_coin", 0},
                                        {"login_catena", 0}, {"pay", 0}, {"friend_num", 1}})},
             {"attrs", Value::newObject({{"login_total", 3}, {"wager_coin", 0}, {"pay_money", 0}, {"pay_gift_count", 0}})},
             {"records", Value::newObject({{"vip_gift", Value::newArray({0, 2})}, {"everyday_gift", Value::newArray()}})}}));
        GlobalData::s_currentGuide.clear();
    }
    void heroScore(int score) {
        gateway.scenario("user.task_info", R"({"data": {"hero_score": )" + std::to_string(score) + "}}");
    }
    PanelCenterTaskAward* tasks() {
        auto* router = com::pelvan::game::ui::stage::ScreenRouter::of(screens.get());
        auto* hub = dynamic_cast<PanelCenterActivity*>(router->slot("mPanelCenterActivity").get());
        return hub ? dynamic_cast<PanelCenterTaskAward*>(hub->mPanel.get()) : nullptr;
    }
    // Waits for the reply that gives the task hub a new list.
    bool newList(const std::shared_ptr<lattice::controls::List>& before) {
        return zavtest::pumpUntil([&] { return tasks() && tasks()->mList && tasks()->mList != before; });
    }
    std::vector<std::string> ids() {
        std::vector<std::string> out;
        const Value rows = std::get<Value>(tasks()->mList->dataProvider()->data());
        for (std::size_t i = 0; i < rows.length(); ++i) out.push_back(rows[i]["id"].toString());
        return out;
    }
    Value row(std::size_t i) { return std::get<Value>(tasks()->mList->dataProvider()->data())[i]; }
    static bool pending(const std::string& method) {
        for (const auto& entry : SendAndSelect::s_serviceData)
            if (entry.second.sendMethod == method) return true;
        return false;
    }
    int requests() {
        const Value log = platform::Json::parse(gateway.get("/__log"));
        int n = 0;
        for (std::size_t i = 0; i < log.length(); ++i) n += log[i]["envelope"]["method"].toString() == "user.task_info";
        return n;
    }
};

TEST_F(TaskHubGateway, EachReplyRebuildsTheRowsInTheirOrder) {
    heroScore(1250);
    showScreen("center_activity");
    ASSERT_TRUE(newList(nullptr)) << "the hub asks for the task data as it shows its task hub";
    EXPECT_EQ(requests(), 1);
    EXPECT_EQ(PanelCenterTaskAward::mTaskData_need_hero_score, 1250);
    EXPECT_EQ(tasks()->mList->verticalScrollPolicy(), "auto");

    struct Case {
        const char* name;
        int heroScore;
        std::function<void()> change;
        std::vector<std::string> rows;
    };
    const std::vector<Case> cases{
        {"the reply's hero score reaches its task", 1250, [] {},
         {"_$paygift$_", "pay", "_$vip$_1", "_$vip$_3", "_$everyday$_1", "hero_score", "level_up", "login_catena", "wager_coin",
          "login_total"}},
        {"a lower hero score: its task among those not reached, by place", 900, [] {},
         {"_$paygift$_", "pay", "_$vip$_1", "_$vip$_3", "_$everyday$_1", "level_up", "login_catena", "wager_coin", "login_total",
          "hero_score"}},
        {"level 20: the culture book; no VIP level: no VIP gifts", 1250,
         [] {
             Value user = GlobalData::s_userData();
             user.set("lv", 20);
             user.set("vip_lv", 0);
         },
         {"_$paygift$_", "pay", "_$everyday$_0", "_$everyday$_1", "hero_score", "level_up", "login_catena", "wager_coin",
          "login_total"}},
        {"a one-element recharge gift: no recharge gift row", 1250,
         [] { GlobalData::s_mConfig_simple.set("pay_gift", Value::newArray({30})); },
         {"pay", "_$vip$_1", "_$vip$_3", "_$everyday$_1", "hero_score", "level_up", "login_catena", "wager_coin", "login_total"}},
        // The tutorial's sign-in tasks come first of those not reached; of t0 (hero_score) to t4
        // (wager_coin) the last is left out, and so are the recharge rows.
        {"a tutorial: t0, t1, g0, g1, t2, t3", 1250,
         [] {
             GlobalData::s_currentGuide = "A";   // the tutorial's own player record, the same here
             GlobalData::s_gUserData = GlobalData::s_mUserData;
             Value user = GlobalData::s_userData();
             user.set("lv", 20);
             user.set("vip_lv", 0);
         },
         {"hero_score", "level_up", "_$everyday$_0", "_$everyday$_1", "login_total", "login_catena"}},
    };
    int sent = requests();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        world();
        c.change();
        heroScore(c.heroScore);
        const auto before = tasks()->mList;
        tasks()->update();
        ASSERT_TRUE(newList(before));
        EXPECT_EQ(requests(), ++sent);
        EXPECT_EQ(ids(), c.rows);
        EXPECT_EQ(tasks()->mList->verticalScrollPolicy(), GlobalData::s_currentGuide.empty() ? "auto" : "off");
    }
}

TEST_F(TaskHubGateway, TheRechargeGiftRowWantsItsFirstGoalThenItsSecond) {
    heroScore(1250);
    showScreen("center_activity");
    ASSERT_TRUE(newList(nullptr));
    ASSERT_EQ(ids()[0], "_$paygift$_");
    EXPECT_EQ(row(0)["need"].toNumber(), 30) << "none taken yet";
    EXPECT_EQ(row(0)["info"].toString(), text(20252));
    EXPECT_EQ(platform::Json::stringify(row(0)["gift"]), R"({"gold":300})");
    EXPECT_EQ(row(0)["taskResult"].toNumber(), 0);
    // The VIP rows carry the configured gift and the VIP text; the pay row its own task's step.
    EXPECT_EQ(platform::Json::stringify(row(3)["gift"]), R"({"gold":30})");
    EXPECT_EQ(row(3)["info"].toString(), text(70002));
    EXPECT_EQ(row(1)["need"].toNumber(), 10);
    EXPECT_EQ(row(1)["lvMax"].toNumber(), 50) << "listed below its level";

    Value attrs = GlobalData::s_userData()["attrs"];
    attrs.set("pay_gift_count", 2);
    const auto before = tasks()->mList;
    tasks()->update();
    ASSERT_TRUE(newList(before));
    EXPECT_EQ(row(0)["need"].toNumber(), 60) << "one taken: the third element";
    EXPECT_EQ(row(0)["info"].toString(), text(20428));
}

TEST_F(TaskHubGateway, AFailedRequestLeavesTheRowsAsTheyWere) {
    heroScore(1250);
    showScreen("center_activity");
    ASSERT_TRUE(newList(nullptr));
    const auto rows = ids();
    gateway.scenario("user.task_info", R"({"return_code": 3, "data": {}})");
    const auto before = tasks()->mList;
    tasks()->update();
    ASSERT_TRUE(zavtest::pumpUntil([&] { return requests() == 2 && !pending("user.task_info"); }));
    EXPECT_EQ(tasks()->mList, before);
    EXPECT_EQ(ids(), rows);
    EXPECT_EQ(PanelCenterTaskAward::mTaskData_need_hero_score, 1250);
}

}  // namespace
