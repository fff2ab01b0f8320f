// The test gateway's answers to the equipment's own changes of a kept player: the item the request
// names is raised, washed, given magic or sold in the player's record, for what the game's rules
// charge; what the client would refuse is refused and changes nothing; an answer lost is given
// again under its action id; and a restart and a sign-in show the item as it was left. And his
// tasks: his own steps, sign-in days and streak, a step claimed once when his record reaches it.
// The gateway runs as scripts/run starts it (the default scenario with a state folder).

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Json.h"
#include "platform/Value.h"
#include "platform/net/KeptPlayerCalls.h"
#include "platform/net/KeptPlayerFile.h"
#include "Refusals.h"
#include "platform/net/TestGateway.h"
#include "platform/net/GatewayTestScenario.h"
#include "support/ScratchDir.h"
#include "support/SourcePaths.h"

namespace {

namespace refusal = zav::tools::refusal;

using platform::Value;
using testing_net::TestGateway;

// The gateway's clock: 2026-03-01T12:00:00Z, and its days.
using gateway_test::kDefaultScenario;
using gateway_test::kNoon;
constexpr double kDay = 86400000;

std::string json(const Value& v) {
    return v.isUndefined() ? "(none)" : platform::Json::stringify(v, testing_net::keptStateJson());
}

// A player of level 33 and VIP level 2 (items rise to level 83) with 7311 gold, 227 marks, 4203
// coins and dust [30, 5, 7, 9]; a three-star sword of level 3 (a rise costs (100 + 3³ × 2) × 2 =
// 308 gold) with hit 2 and crit 1, a two-star blade of level 1 and a sword he wears.
const char* const kEquippedPlayer = R"({
  "gold": 7311, "coin": 4203, "mark": 227, "lv": 33, "vip_lv": 2,
  "my_equips": {"4": {"eid": "E_1101_3", "lv": 3, "new_4attrs": {"hit": 2, "crit": 1}},
                "5": {"eid": "E_1001_2", "lv": 1},
                "6": {"eid": "E_1101_3", "lv": 1}},
  "as_equips": [["6"]],
  "attrs": {"dust": [30, 5, 7, 9], "equip_forge": null}
})";

class KeptEquipment : public testing::Test {
protected:
    void SetUp() override {
        {
            TestGateway gateway(args());
            uid_ = gateway.call("user.login", loginParams())["data"]["uid"].toString();
        }
        testing_net::growKeptPlayer(state_.path(), uid_, kEquippedPlayer);
    }
    std::vector<std::string> args() const {
        return {"--scenario", kDefaultScenario, "--state", state_.path().string(), "--server-now",
                platform::NumberToString(kNoon)};
    }
    static Value loginParams() {
        return Value::newObject({{"session_key", "smith@example.com"}, {"sessionid", "secret42"}, {"pf", "tvun"}, {"zone", "999-02"}});
    }
    Value send(const TestGateway& gateway, const std::string& method, const std::string& params, const std::string& id) const {
        return testing_net::sendAs(gateway, uid_, method, params, id);
    }
    Value record(const TestGateway& gateway) const { return testing_net::signedInRecord(gateway, loginParams()); }
    void grow(const char* more) const { testing_net::growKeptPlayer(state_.path(), uid_, more); }

    zavtest::ScratchDir state_;
    std::string uid_;
};

// A rise raises the item named one level for the price of its level; sent again under its action
// id it is the same rise; after a restart the sign-in shows the item at its new level.
TEST_F(KeptEquipment, ARiseRaisesTheItemNamedOnceForTheGoldOfItsLevel) {
    {
        TestGateway gateway(args());
        const Value rise = send(gateway, "user.equip_rise", R"({"eqid": "4", "lv": 3})", "rise-1");
        ASSERT_EQ(rise["return_code"].toInt32(), 0) << json(rise);
        EXPECT_EQ(json(rise["data"]), "[4,7003]") << "its new level and the gold left";
        const Value kept = record(gateway);
        EXPECT_EQ(json(send(gateway, "user.equip_rise", R"({"eqid": "4", "lv": 3})", "rise-1")["data"]), json(rise["data"]));
        EXPECT_EQ(json(record(gateway)), json(kept)) << "the answer given again changes nothing";
    }
    TestGateway gateway(args());
    const Value r = record(gateway);
    EXPECT_EQ(r["my_equips"]["4"]["lv"].toNumber(), 4);
    EXPECT_EQ(r["my_equips"]["5"]["lv"].toNumber(), 1) << "the other items stay";
    EXPECT_EQ(r["gold"].toNumber(), 7003);
    // The next level costs (100 + 4³ × 2) × 2.
    const Value next = send(gateway, "user.equip_rise", R"({"eqid": "4", "lv": 4})", "rise-2");
    ASSERT_EQ(next["return_code"].toInt32(), 0);
    EXPECT_EQ(json(next["data"]), "[5,6547]");
}

// What the client would not send, or the player cannot pay, is refused and changes nothing.
TEST_F(KeptEquipment, WhatTheClientWouldRefuseIsRefusedAndChangesNothing) {
    struct Case {
        const char* what;
        const char* grown;   // the player grown first, or null
        const char* method;
        const char* params;
        int code;   // the reason's (5: a request the client does not send)
    } cases[] = {
        {"an item he lacks", nullptr, "user.equip_rise", R"({"eqid": "99", "lv": 1})", refusal::kNotHeld},
        {"a rise from another level", nullptr, "user.equip_rise", R"({"eqid": "4", "lv": 2})", 5},
        {"a rise short of gold", R"({"gold": 307})", "user.equip_rise", R"({"eqid": "4", "lv": 3})", refusal::kGoldShortText},
        {"a rise at the top", R"({"lv": 1, "vip_lv": 0, "my_equips": {"4": {"eid": "E_1101_3", "lv": 41}}})", "user.equip_rise",
         R"({"eqid": "4", "lv": 41})", refusal::kLevelTooLow},
        {"a sale of an item worn", nullptr, "user.equip_sell", R"({"eqids": ["5", "6"]})", 5},
        {"a sale of an item twice", nullptr, "user.equip_sell", R"({"eqids": ["5", "5"]})", refusal::kNotHeld},
        {"a sale of an item he lacks", nullptr, "user.equip_sell", R"({"eqids": ["99"]})", refusal::kNotHeld},
        {"a sale of nothing", nullptr, "user.equip_sell", R"({"eqids": []})", 5},
        {"a wash short of marks", R"({"mark": 5})", "user.equip_wash", R"({"eqid": "4", "ttype": "mark", "num": 1})", refusal::kMarksShortText},
        {"ten washes short of coins", R"({"coin": 799})", "user.equip_wash", R"({"eqid": "4", "ttype": "coin", "num": 10})", refusal::kCoinsShort},
        {"a wash of an item he lacks", nullptr, "user.equip_wash", R"({"eqid": "99", "ttype": "mark", "num": 1})", refusal::kNotHeld},
        {"a wash of no option", nullptr, "user.equip_wash", R"({"eqid": "4", "ttype": "mark", "num": 3})", 5},
        {"a wash while one waits", R"({"attrs": {"equip_forge": {"eqid": "5", "num": 1, "save_status": {"hit": 1}, "ttype": "mark"}}})",
         "user.equip_wash", R"({"eqid": "4", "ttype": "mark", "num": 1})", refusal::kStillWaiting},
        {"a save with nothing waiting", nullptr, "user.equip_wash_save", "{}", refusal::kNoWashResultText},
        {"a cancel with nothing waiting", nullptr, "user.equip_wash_cancel", "{}", refusal::kNoWashResultText},
        {"magic short of dust", R"({"attrs": {"dust": [9, 5, 7, 9]}})", "user.add_magic", R"({"eqid": "4", "color": 0, "dust": 10})", refusal::kDustShort},
        {"magic of a colour not open", nullptr, "user.add_magic", R"({"eqid": "4", "color": 1, "dust": 10})", refusal::kNotOpen},
        {"magic at the top", R"({"my_equips": {"4": {"eid": "E_1101_3", "lv": 3, "magic": [100, 0, 0, 0]}}})", "user.add_magic",
         R"({"eqid": "4", "color": 0, "dust": 10})", refusal::kAtTop},
        {"magic of an item he lacks", nullptr, "user.add_magic", R"({"eqid": "99", "color": 0, "dust": 10})", refusal::kNotHeld},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.grown) grow(c.grown);
        TestGateway gateway(args());
        const Value before = record(gateway);
        const Value answer = send(gateway, c.method, c.params, std::string("refused-") + c.what);
        EXPECT_EQ(answer["return_code"].toInt32(), c.code) << json(answer);
        EXPECT_EQ(json(record(gateway)), json(before));
        if (c.grown) grow(kEquippedPlayer);
    }
}

// A wash is paid in marks (one wash of a three-star item: 3 × 2) or coins (ten: (50 + 3 × 10) × 10)
// and its halo experience (10 a mark wash, 30 a coin wash; 300 to the first level) is the item's at
// once; its result waits: a save adds it to the item's attributes, a cancel drops it.
TEST_F(KeptEquipment, AWashIsPaidItsResultWaitsAndASaveAddsItToTheItem) {
    {
        TestGateway gateway(args());
        const Value wash = send(gateway, "user.equip_wash", R"({"eqid": "4", "ttype": "mark", "num": 1})", "wash-1");
        ASSERT_EQ(wash["return_code"].toInt32(), 0) << json(wash);
        EXPECT_EQ(json(wash["data"]), R"([221,{"hit":3,"flee":0,"crit":-1,"tough":0}])") << "the marks left and the result";
        const Value waiting = record(gateway);
        EXPECT_EQ(json(waiting["attrs"]["equip_forge"]),
                  R"({"eqid":"4","num":1,"save_status":{"hit":3,"flee":0,"crit":-1,"tough":0},"ttype":"mark"})");
        EXPECT_EQ(json(waiting["my_equips"]["4"]["halo"]), R"({"lv":0,"exp":10})");
        EXPECT_EQ(json(send(gateway, "user.equip_wash", R"({"eqid": "4", "ttype": "mark", "num": 1})", "wash-1")["data"]),
                  json(wash["data"]))
            << "the same wash under its action id";
        EXPECT_EQ(record(gateway)["mark"].toNumber(), 221);
    }
    {
        TestGateway gateway(args());   // the result waits across a restart
        const Value save = send(gateway, "user.equip_wash_save", "{}", "save-1");
        ASSERT_EQ(save["return_code"].toInt32(), 0) << json(save);
        EXPECT_EQ(json(save["data"]["new_4attrs"]), R"({"hit":5,"crit":0})");
        EXPECT_EQ(json(save["data"]["halo"]), R"({"lv":0,"exp":10})");
        const Value saved = record(gateway);
        EXPECT_EQ(json(saved["my_equips"]["4"]), json(save["data"]));
        EXPECT_TRUE(saved["attrs"]["equip_forge"].isNull());
        EXPECT_EQ(send(gateway, "user.equip_wash_save", "{}", "save-2")["return_code"].toInt32(), refusal::kNoWashResultText)
        << "nothing waits";
    }
    TestGateway gateway(args());
    const Value wash = send(gateway, "user.equip_wash", R"({"eqid": "4", "ttype": "coin", "num": 10})", "wash-2");
    ASSERT_EQ(wash["return_code"].toInt32(), 0) << json(wash);
    EXPECT_EQ(wash["data"][std::size_t{0}].toNumber(), 4203 - 800) << "the coins left";
    EXPECT_EQ(json(wash["data"][std::size_t{1}]), R"({"hit":3,"flee":0,"crit":0,"tough":0})")
        << "crit is 0 already: it cannot lose a point";
    const Value cancel = send(gateway, "user.equip_wash_cancel", "{}", "cancel-1");
    ASSERT_EQ(cancel["return_code"].toInt32(), 0);
    const Value r = record(gateway);
    EXPECT_TRUE(r["attrs"]["equip_forge"].isNull());
    EXPECT_EQ(json(r["my_equips"]["4"]["new_4attrs"]), R"({"hit":5,"crit":0})") << "the result dropped";
    EXPECT_EQ(json(r["my_equips"]["4"]["halo"]), R"({"lv":1,"exp":10})") << "the halo gained stays";
    EXPECT_EQ(r["coin"].toNumber(), 3403);
    EXPECT_EQ(r["records"]["coin_wash_count"].toNumber(), 10);
}

// A sale takes the items named out of the bag and pays their gold (a three-star sword of level 3:
// half of the rises to it, (204 + 232) / 2, and its 300; a two-star blade of level 1: its 100).
TEST_F(KeptEquipment, ASaleTakesTheItemsOutAndPaysTheirGold) {
    {
        TestGateway gateway(args());
        const Value sale = send(gateway, "user.equip_sell", R"({"eqids": ["4", "5"]})", "sell-1");
        ASSERT_EQ(sale["return_code"].toInt32(), 0) << json(sale);
        EXPECT_EQ(json(sale["data"]), "[227,7929,[35,5,7,9]]") << "his marks, gold and dust (half of the blade's 10 back)";
        EXPECT_EQ(json(send(gateway, "user.equip_sell", R"({"eqids": ["4", "5"]})", "sell-1")["data"]), json(sale["data"]));
    }
    TestGateway gateway(args());
    const Value r = record(gateway);
    EXPECT_EQ(json(r["my_equips"]), R"({"6":{"eid":"E_1101_3","lv":1}})");
    EXPECT_EQ(r["gold"].toNumber(), 7929);
    EXPECT_EQ(send(gateway, "user.equip_sell", R"({"eqids": ["4"]})", "sell-2")["return_code"].toInt32(), refusal::kNotHeld)
        << "sold already";
}

// Magic of a colour costs the configuration's dust of it and adds a point to the item; the next
// colour opens once the one before it has magic.
TEST_F(KeptEquipment, MagicCostsItsDustAndOpensTheNextColour) {
    grow(R"({"attrs": {"dust": [30, 15, 7, 9]}})");
    {
        TestGateway gateway(args());
        const Value magic = send(gateway, "user.add_magic", R"({"eqid": "4", "color": 0, "dust": 10})", "magic-1");
        ASSERT_EQ(magic["return_code"].toInt32(), 0) << json(magic);
        EXPECT_EQ(json(magic["data"]["magic"]), "[1,0,0,0]");
        EXPECT_EQ(magic["data"]["lv"].toNumber(), 3) << "the item's whole record";
        EXPECT_EQ(json(send(gateway, "user.add_magic", R"({"eqid": "4", "color": 0, "dust": 10})", "magic-1")["data"]),
                  json(magic["data"]));
        const Value next = send(gateway, "user.add_magic", R"({"eqid": "4", "color": 1, "dust": 10})", "magic-2");
        ASSERT_EQ(next["return_code"].toInt32(), 0) << json(next);
        EXPECT_EQ(json(next["data"]["magic"]), "[1,1,0,0]");
    }
    TestGateway gateway(args());
    const Value r = record(gateway);
    EXPECT_EQ(json(r["my_equips"]["4"]["magic"]), "[1,1,0,0]");
    EXPECT_EQ(json(r["attrs"]["dust"]), "[20,5,7,9]");
}

// A new player's tasks are his own: every task of the configuration at its first step, one day
// signed in and a streak of one. Each later day's first sign-in counts a day, and a day of the
// streak when he signed in the day before (a day missed starts it again); a step is claimed once,
// when his days reach it, and pays its gift.
TEST(KeptTasks, ANewPlayersTasksCountHisOwnSignInDaysAndAStepIsClaimedOnce) {
    zavtest::ScratchDir state;
    const Value account =
        Value::newObject({{"session_key", "newcomer@example.com"}, {"sessionid", "secret42"}, {"pf", "tvun"}, {"zone", "999-02"}});
    auto args = [&](double now) {
        return std::vector<std::string>{"--scenario", kDefaultScenario, "--state", state.path().string(), "--server-now",
                                        platform::NumberToString(now)};
    };
    auto claim = [](const TestGateway& gateway, const std::string& uid, const char* task, int step, const std::string& id) {
        return gateway.call("user.task_done",
                            Value::newObject({{"task_key", task}, {"type", task}, {"task_code", step}, {"actionID", id}}), uid);
    };
    struct Day {
        double now;
        int days, streak;
    } days[] = {{kNoon, 1, 1}, {kNoon + 2 * 3600000, 1, 1}, {kNoon + kDay, 2, 2}, {kNoon + 3 * kDay, 3, 1}};
    std::string uid;
    for (const Day& d : days) {
        SCOPED_TRACE("signed in at " + platform::NumberToString(d.now));
        TestGateway gateway(args(d.now));
        const Value record = gateway.call("user.login", account)["data"];
        uid = record["uid"].toString();
        EXPECT_EQ(record["attrs"]["login_total"].toNumber(), d.days);
        EXPECT_EQ(record["catena"].toNumber(), d.streak);
        if (d.now != kNoon) continue;
        EXPECT_EQ(json(record["task"]), R"({"time_pay":0,"login_total":0,"level_up":0})");
        EXPECT_EQ(claim(gateway, uid, "login_total", 1, "early")["return_code"].toInt32(), refusal::kNotReached) << "not his step";
        const Value first = claim(gateway, uid, "login_total", 0, "first");
        ASSERT_EQ(first["return_code"].toInt32(), 0) << json(first);
        EXPECT_EQ(json(first["data"]["task"]), R"({"time_pay":0,"login_total":1,"level_up":0})");
        EXPECT_EQ(first["data"]["coin"].toNumber(), 100 + 100) << "the step's 100 coins";
        EXPECT_EQ(json(first["data"]["gift"]), R"({"coin":100})");
        EXPECT_EQ(json(claim(gateway, uid, "login_total", 0, "first")["data"]), json(first["data"])) << "the same claim";
        EXPECT_EQ(claim(gateway, uid, "login_total", 0, "again")["return_code"].toInt32(), refusal::kAwardClaimedText)
            << "claimed already";
        EXPECT_EQ(claim(gateway, uid, "login_total", 1, "soon")["return_code"].toInt32(), refusal::kNotReached) << "1 day of 3";
        EXPECT_EQ(claim(gateway, uid, "no_such_task", 0, "none")["return_code"].toInt32(), refusal::kNotHeld);
    }
    TestGateway gateway(args(kNoon + 3 * kDay));
    const Value third = claim(gateway, uid, "login_total", 1, "third");
    ASSERT_EQ(third["return_code"].toInt32(), 0) << json(third);
    EXPECT_EQ(third["data"]["gold"].toNumber(), 5000 + 20);
    const Value record = gateway.call("user.login", account)["data"];
    EXPECT_EQ(record["task"]["login_total"].toNumber(), 2);
    EXPECT_EQ(record["coin"].toNumber(), 200);
    EXPECT_EQ(record["gold"].toNumber(), 5020);
}

// The same grown player, for his tasks.
class KeptTasksOfAGrownPlayer : public KeptEquipment {};

// A task of the player's level is claimed on his level: the step of level 20 at level 33, not the
// one of level 40; the claim's answer carries his attributes and records, not the scenario's.
TEST_F(KeptTasksOfAGrownPlayer, ALevelTaskIsClaimedOnThePlayersLevel) {
    TestGateway gateway(args());
    const Value claim = send(gateway, "user.task_done", R"({"task_key": "level_up", "type": "level_up", "task_code": 0})", "level-1");
    ASSERT_EQ(claim["return_code"].toInt32(), 0) << json(claim);
    EXPECT_EQ(claim["data"]["coin"].toNumber(), 4203 + 500);
    EXPECT_EQ(json(claim["data"]["attrs"]["dust"]), "[30,5,7,9]");
    EXPECT_EQ(send(gateway, "user.task_done", R"({"task_key": "level_up", "type": "level_up", "task_code": 1})", "level-2")["return_code"]
                  .toInt32(),
              refusal::kNotReached)
        << "level 40 is not reached";
    EXPECT_EQ(record(gateway)["task"]["level_up"].toNumber(), 1);
}

}  // namespace
