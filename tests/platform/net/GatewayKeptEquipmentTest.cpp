// The test gateway's answers to the equipment's own changes of a kept player: the item the request
// names is raised, washed, given magic or sold in the player's record, for what the game's rules
// charge; what the client would refuse is refused and changes nothing; an answer lost is given
// again under its action id; and a restart and a sign-in show the item as it was left. And his
// tasks: his own steps, sign-in days and streak, a step claimed once when his record reaches it.
// The gateway runs as scripts/run starts it (the default scenario with a state folder).

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "com/pelvan/game/command/equip/EquipManager.h"
#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/module/equip/Equip.h"
#include "platform/Json.h"
#include "platform/Value.h"
#include "platform/net/KeptPlayerCalls.h"
#include "platform/net/KeptPlayerFile.h"
#include "platform/net/LedgerPlayer.h"
#include "Refusals.h"
#include "platform/net/TestGateway.h"
#include "platform/net/GatewayTestScenario.h"
#include "support/ScratchDir.h"
#include "support/SourcePaths.h"

namespace {

namespace refusal = zav::tools::refusal;

using com::pelvan::game::global::GlobalData;
using com::pelvan::game::module::equip::Equip;
using platform::Value;
using testing_net::TestGateway;

// The gateway's clock: 2026-03-01T12:00:00Z, and its days.
using gateway_test::kDefaultScenario;
using gateway_test::kNoon;
constexpr double kDay = 86400000;

std::string json(const Value& v) {
    return v.isUndefined() ? "(none)" : platform::Json::stringify(v, testing_net::keptStateJson());
}

// A player of level 33 and VIP level 2 (items rise to his level and the VIP level's "equip_lvmax")
// with 7311 gold, 227 marks, 4203 coins and dust [30, 5, 7, 9]; a three-star sword of level 3 with
// hit 2 and crit 1, a two-star blade of level 1 and a sword he wears.
const char* const kEquippedPlayer = R"({
  "gold": 7311, "coin": 4203, "mark": 227, "lv": 33, "vip_lv": 2,
  "my_equips": {"4": {"eid": "E_1101_3", "lv": 3, "new_4attrs": {"hit": 2, "crit": 1}},
                "5": {"eid": "E_1001_2", "lv": 1},
                "6": {"eid": "E_1101_3", "lv": 1}},
  "as_equips": [["6"]],
  "attrs": {"dust": [30, 5, 7, 9], "equip_forge": null}
})";

double num(const Value& v) { return v.isNumber() ? v.toNumber() : 0; }
std::string text(double v) { return platform::NumberToString(v); }
const Value& simple() { return testing_net::configuration()["system_simple"]; }

// The grown player's figures, and a copy of his item `key` (its level `lv` when given).
const Value& equipped() {
    static const Value player = platform::Json::parse(kEquippedPlayer);
    return player;
}
Value itemOf(const char* key, double lv = -1) {
    Value item = platform::Json::parse(json(equipped()["my_equips"][key]));
    if (lv >= 0) item.set("lv", lv);
    return item;
}

// The item tables of the default configuration, where the client's item rules read them, for one
// test; the tables before are put back after it.
class ItemTables {
public:
    ItemTables() : simple_(GlobalData::s_mConfig_simple), equip_(GlobalData::s_mConfig_equip) {
        GlobalData::s_mConfig_simple = testing_net::configuration()["system_simple"];
        GlobalData::s_mConfig_equip = testing_net::configuration()["equip"];
        com::pelvan::game::command::equip::EquipManager::clear();
    }
    ~ItemTables() {
        GlobalData::s_mConfig_simple = simple_;
        GlobalData::s_mConfig_equip = equip_;
        com::pelvan::game::command::equip::EquipManager::clear();
    }

private:
    Value simple_, equip_;
};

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
    void grow(const std::string& more) const { testing_net::growKeptPlayer(state_.path(), uid_, more); }

    ItemTables tables_;
    zavtest::ScratchDir state_;
    std::string uid_;
};

// A rise raises the item named one level for the price of its level (the client's rule of it);
// sent again under its action id it is the same rise; after a restart the sign-in shows the item at
// its new level.
TEST_F(KeptEquipment, ARiseRaisesTheItemNamedOnceForTheGoldOfItsLevel) {
    const double gold = num(equipped()["gold"]);
    const double first = Equip("4", itemOf("4")).getRiseGold(), second = Equip("4", itemOf("4", 4)).getRiseGold();
    ASSERT_GT(first, 0);
    ASSERT_GE(gold, first + second);
    {
        TestGateway gateway(args());
        const Value rise = send(gateway, "user.equip_rise", R"({"eqid": "4", "lv": 3})", "rise-1");
        ASSERT_EQ(rise["return_code"].toInt32(), 0) << json(rise);
        EXPECT_EQ(json(rise["data"]), "[4," + text(gold - first) + "]") << "its new level and the gold left";
        const Value kept = record(gateway);
        EXPECT_EQ(json(send(gateway, "user.equip_rise", R"({"eqid": "4", "lv": 3})", "rise-1")["data"]), json(rise["data"]));
        EXPECT_EQ(json(record(gateway)), json(kept)) << "the answer given again changes nothing";
    }
    TestGateway gateway(args());
    const Value r = record(gateway);
    EXPECT_EQ(r["my_equips"]["4"]["lv"].toNumber(), 4);
    EXPECT_EQ(r["my_equips"]["5"]["lv"].toNumber(), 1) << "the other items stay";
    EXPECT_EQ(r["gold"].toNumber(), gold - first);
    // The next level costs the price of level 4.
    const Value next = send(gateway, "user.equip_rise", R"({"eqid": "4", "lv": 4})", "rise-2");
    ASSERT_EQ(next["return_code"].toInt32(), 0);
    EXPECT_EQ(json(next["data"]), "[5," + text(gold - first - second) + "]");
}

// What the client would not send, or the player cannot pay, is refused and changes nothing.
TEST_F(KeptEquipment, WhatTheClientWouldRefuseIsRefusedAndChangesNothing) {
    const Equip sword("4", itemOf("4"));
    // The top a level-1 player without VIP raises an item to.
    const std::string top = text(1 + num(testing_net::configuration()["vip"][std::size_t{0}]["equip_lvmax"]));
    const Value dust = simple()["dust"];
    struct Case {
        const char* what;
        std::string grown;   // the player grown first, or empty
        const char* method;
        std::string params;
        int code;   // the reason's (5: a request the client does not send)
    } cases[] = {
        {"an item he lacks", "", "user.equip_rise", R"({"eqid": "99", "lv": 1})", refusal::kNotHeld},
        {"a rise from another level", "", "user.equip_rise", R"({"eqid": "4", "lv": 2})", 5},
        {"a rise short of gold", R"({"gold": )" + text(sword.getRiseGold() - 1) + "}", "user.equip_rise", R"({"eqid": "4", "lv": 3})",
         refusal::kGoldShortText},
        {"a rise at the top", R"({"lv": 1, "vip_lv": 0, "my_equips": {"4": {"eid": "E_1101_3", "lv": )" + top + "}}}", "user.equip_rise",
         R"({"eqid": "4", "lv": )" + top + "}", refusal::kLevelTooLow},
        {"a sale of an item worn", "", "user.equip_sell", R"({"eqids": ["5", "6"]})", 5},
        {"a sale of an item twice", "", "user.equip_sell", R"({"eqids": ["5", "5"]})", refusal::kNotHeld},
        {"a sale of an item he lacks", "", "user.equip_sell", R"({"eqids": ["99"]})", refusal::kNotHeld},
        {"a sale of nothing", "", "user.equip_sell", R"({"eqids": []})", 5},
        {"a wash short of marks", R"({"mark": )" + text(sword.getWashMark(-1, 1) - 1) + "}", "user.equip_wash",
         R"({"eqid": "4", "ttype": "mark", "num": 1})", refusal::kMarksShortText},
        {"ten washes short of coins", R"({"coin": )" + text(sword.getWashCoin(-1, 10) - 1) + "}", "user.equip_wash",
         R"({"eqid": "4", "ttype": "coin", "num": 10})", refusal::kCoinsShort},
        {"a wash of an item he lacks", "", "user.equip_wash", R"({"eqid": "99", "ttype": "mark", "num": 1})", refusal::kNotHeld},
        {"a wash of no option", "", "user.equip_wash", R"({"eqid": "4", "ttype": "mark", "num": 3})", 5},
        {"a wash while one waits", R"({"attrs": {"equip_forge": {"eqid": "5", "num": 1, "save_status": {"hit": 1}, "ttype": "mark"}}})",
         "user.equip_wash", R"({"eqid": "4", "ttype": "mark", "num": 1})", refusal::kStillWaiting},
        {"a save with nothing waiting", "", "user.equip_wash_save", "{}", refusal::kNoWashResultText},
        {"a cancel with nothing waiting", "", "user.equip_wash_cancel", "{}", refusal::kNoWashResultText},
        {"magic short of dust", R"({"attrs": {"dust": [)" + text(num(dust["add_magic"][std::size_t{0}][std::size_t{0}]) - 1) + ", 5, 7, 9]}}",
         "user.add_magic", R"({"eqid": "4", "color": 0, "dust": 10})", refusal::kDustShort},
        {"magic of a colour not open", "", "user.add_magic", R"({"eqid": "4", "color": 1, "dust": 10})", refusal::kNotOpen},
        {"magic at the top", R"({"my_equips": {"4": {"eid": "E_1101_3", "lv": 3, "magic": [)" + text(num(dust["max"][std::size_t{0}])) + ", 0, 0, 0]}}}",
         "user.add_magic", R"({"eqid": "4", "color": 0, "dust": 10})", refusal::kAtTop},
        {"magic of an item he lacks", "", "user.add_magic", R"({"eqid": "99", "color": 0, "dust": 10})", refusal::kNotHeld},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (!c.grown.empty()) grow(c.grown);
        TestGateway gateway(args());
        const Value before = record(gateway);
        const Value answer = send(gateway, c.method, c.params, std::string("refused-") + c.what);
        EXPECT_EQ(answer["return_code"].toInt32(), c.code) << json(answer);
        EXPECT_EQ(json(record(gateway)), json(before));
        if (!c.grown.empty()) grow(kEquippedPlayer);
    }
}

// A wash is paid in marks or coins and its halo experience is the item's at once, as the client's
// rules count them (ten coin washes here take the halo past its first level); its result waits: a
// save adds it to the item's attributes, a cancel drops it.
TEST_F(KeptEquipment, AWashIsPaidItsResultWaitsAndASaveAddsItToTheItem) {
    Equip sword("4", itemOf("4"));
    const double marks = num(equipped()["mark"]) - sword.getWashMark(-1, 1);
    const double coins = num(equipped()["coin"]) - sword.getWashCoin(-1, 10);
    const auto halo = [&] { return R"({"lv":)" + std::to_string(sword.haloLv) + R"(,"exp":)" + std::to_string(sword.haloExp) + "}"; };
    sword.wash(1, false);
    const std::string afterMark = halo();
    sword.wash(10, true);
    const std::string afterCoins = halo();
    ASSERT_GT(sword.haloLv, 0) << "the coin washes raise the halo a level";
    {
        TestGateway gateway(args());
        const Value wash = send(gateway, "user.equip_wash", R"({"eqid": "4", "ttype": "mark", "num": 1})", "wash-1");
        ASSERT_EQ(wash["return_code"].toInt32(), 0) << json(wash);
        EXPECT_EQ(json(wash["data"]), "[" + text(marks) + R"(,{"hit":3,"flee":0,"crit":-1,"tough":0}])") << "the marks left and the result";
        const Value waiting = record(gateway);
        EXPECT_EQ(json(waiting["attrs"]["equip_forge"]),
                  R"({"eqid":"4","num":1,"save_status":{"hit":3,"flee":0,"crit":-1,"tough":0},"ttype":"mark"})");
        EXPECT_EQ(json(waiting["my_equips"]["4"]["halo"]), afterMark);
        EXPECT_EQ(json(send(gateway, "user.equip_wash", R"({"eqid": "4", "ttype": "mark", "num": 1})", "wash-1")["data"]),
                  json(wash["data"]))
            << "the same wash under its action id";
        EXPECT_EQ(record(gateway)["mark"].toNumber(), marks);
    }
    {
        TestGateway gateway(args());   // the result waits across a restart
        const Value save = send(gateway, "user.equip_wash_save", "{}", "save-1");
        ASSERT_EQ(save["return_code"].toInt32(), 0) << json(save);
        EXPECT_EQ(json(save["data"]["new_4attrs"]), R"({"hit":5,"crit":0})");
        EXPECT_EQ(json(save["data"]["halo"]), afterMark);
        const Value saved = record(gateway);
        EXPECT_EQ(json(saved["my_equips"]["4"]), json(save["data"]));
        EXPECT_TRUE(saved["attrs"]["equip_forge"].isNull());
        EXPECT_EQ(send(gateway, "user.equip_wash_save", "{}", "save-2")["return_code"].toInt32(), refusal::kNoWashResultText)
        << "nothing waits";
    }
    TestGateway gateway(args());
    const Value wash = send(gateway, "user.equip_wash", R"({"eqid": "4", "ttype": "coin", "num": 10})", "wash-2");
    ASSERT_EQ(wash["return_code"].toInt32(), 0) << json(wash);
    EXPECT_EQ(wash["data"][std::size_t{0}].toNumber(), coins) << "the coins left";
    EXPECT_EQ(json(wash["data"][std::size_t{1}]), R"({"hit":3,"flee":0,"crit":0,"tough":0})")
        << "crit is 0 already: it cannot lose a point";
    const Value cancel = send(gateway, "user.equip_wash_cancel", "{}", "cancel-1");
    ASSERT_EQ(cancel["return_code"].toInt32(), 0);
    const Value r = record(gateway);
    EXPECT_TRUE(r["attrs"]["equip_forge"].isNull());
    EXPECT_EQ(json(r["my_equips"]["4"]["new_4attrs"]), R"({"hit":5,"crit":0})") << "the result dropped";
    EXPECT_EQ(json(r["my_equips"]["4"]["halo"]), afterCoins) << "the halo gained stays";
    EXPECT_EQ(r["coin"].toNumber(), coins);
    EXPECT_EQ(r["records"]["coin_wash_count"].toNumber(), 10);
}

// A sale takes the items named out of the bag and pays their gold, marks and dust as the client's
// rules count them (a three-star sword of level 3: half of the rises to it and its template's gold,
// and the dust of its stars; a two-star blade of level 1: its template's gold).
TEST_F(KeptEquipment, ASaleTakesTheItemsOutAndPaysTheirGold) {
    double gold = num(equipped()["gold"]), marks = num(equipped()["mark"]);
    std::vector<double> dust;
    for (const Value& d : equipped()["attrs"]["dust"].array()->items) dust.push_back(num(d));
    for (const char* key : {"4", "5"}) {
        const Equip item(key, itemOf(key));
        gold += item.getSellGold();
        marks += item.getSellMark();
        const std::vector<double> back = item.getSellDust();
        for (std::size_t k = 0; k < dust.size() && k < back.size(); ++k) dust[k] += back[k];
    }
    ASSERT_GT(gold, num(equipped()["gold"]));
    const std::string paid = "[" + text(marks) + "," + text(gold) + ",[" + text(dust[0]) + "," + text(dust[1]) + "," +
                             text(dust[2]) + "," + text(dust[3]) + "]]";
    {
        TestGateway gateway(args());
        const Value sale = send(gateway, "user.equip_sell", R"({"eqids": ["4", "5"]})", "sell-1");
        ASSERT_EQ(sale["return_code"].toInt32(), 0) << json(sale);
        EXPECT_EQ(json(sale["data"]), paid) << "his marks, gold and dust";
        EXPECT_EQ(json(send(gateway, "user.equip_sell", R"({"eqids": ["4", "5"]})", "sell-1")["data"]), json(sale["data"]));
    }
    TestGateway gateway(args());
    const Value r = record(gateway);
    EXPECT_EQ(json(r["my_equips"]), R"({"6":{"eid":"E_1101_3","lv":1}})");
    EXPECT_EQ(r["gold"].toNumber(), gold);
    EXPECT_EQ(send(gateway, "user.equip_sell", R"({"eqids": ["4"]})", "sell-2")["return_code"].toInt32(), refusal::kNotHeld)
        << "sold already";
}

// Magic of a colour costs the configuration's dust of it ("dust"."add_magic"[0][colour]) and adds a
// point to the item; the next colour opens once the one before it has magic.
TEST_F(KeptEquipment, MagicCostsItsDustAndOpensTheNextColour) {
    const Value cost = simple()["dust"]["add_magic"][std::size_t{0}];
    ASSERT_LE(num(cost[std::size_t{0}]), 30);
    ASSERT_LE(num(cost[std::size_t{1}]), 15);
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
    EXPECT_EQ(json(r["attrs"]["dust"]),
              "[" + text(30 - num(cost[std::size_t{0}])) + "," + text(15 - num(cost[std::size_t{1}])) + ",7,9]");
}

// A new player's tasks are his own: every task of the configuration at its first step, one day
// signed in and a streak of one. Each later day's first sign-in counts a day, and a day of the
// streak when he signed in the day before (a day missed starts it again); a step is claimed once,
// when his days reach its count ("task"."login_total"."content"[step]."need"), and pays its gift.
TEST(KeptTasks, ANewPlayersTasksCountHisOwnSignInDaysAndAStepIsClaimedOnce) {
    const Value steps = testing_net::configuration()["task"]["login_total"]["content"];
    const Value firstGift = steps[std::size_t{0}]["gift"], secondGift = steps[std::size_t{1}]["gift"];
    ASSERT_LE(num(steps[std::size_t{0}]["need"]), 1) << "the first step is his on his first day";
    ASSERT_GT(num(steps[std::size_t{1}]["need"]), 1) << "the second is not";
    ASSERT_LE(num(steps[std::size_t{1}]["need"]), 3) << "his third day reaches the second";
    ASSERT_GT(num(firstGift["coin"]), 0);
    ASSERT_GT(num(secondGift["gold"]), 0);
    const double coins = num(testing_net::startGrant()["coin"]), gold = num(testing_net::startGrant()["gold"]);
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
        EXPECT_EQ(json(record["task"]), testing_net::firstTaskSteps());
        EXPECT_EQ(claim(gateway, uid, "login_total", 1, "early")["return_code"].toInt32(), refusal::kNotReached) << "not his step";
        const Value first = claim(gateway, uid, "login_total", 0, "first");
        ASSERT_EQ(first["return_code"].toInt32(), 0) << json(first);
        EXPECT_EQ(json(first["data"]["task"]), R"({"time_pay":0,"login_total":1,"level_up":0})");
        EXPECT_EQ(first["data"]["coin"].toNumber(), coins + num(firstGift["coin"])) << "the step's coins";
        EXPECT_EQ(json(first["data"]["gift"]), json(firstGift));
        EXPECT_EQ(json(claim(gateway, uid, "login_total", 0, "first")["data"]), json(first["data"])) << "the same claim";
        EXPECT_EQ(claim(gateway, uid, "login_total", 0, "again")["return_code"].toInt32(), refusal::kAwardClaimedText)
            << "claimed already";
        EXPECT_EQ(claim(gateway, uid, "login_total", 1, "soon")["return_code"].toInt32(), refusal::kNotReached)
            << "1 day of " << num(steps[std::size_t{1}]["need"]);
        EXPECT_EQ(claim(gateway, uid, "no_such_task", 0, "none")["return_code"].toInt32(), refusal::kNotHeld);
    }
    TestGateway gateway(args(kNoon + 3 * kDay));
    const Value third = claim(gateway, uid, "login_total", 1, "third");
    ASSERT_EQ(third["return_code"].toInt32(), 0) << json(third);
    EXPECT_EQ(third["data"]["gold"].toNumber(), gold + num(secondGift["gold"]));
    const Value record = gateway.call("user.login", account)["data"];
    EXPECT_EQ(record["task"]["login_total"].toNumber(), 2);
    EXPECT_EQ(record["coin"].toNumber(), coins + num(firstGift["coin"]));
    EXPECT_EQ(record["gold"].toNumber(), gold + num(secondGift["gold"]));
}

// The same grown player, for his tasks.
class KeptTasksOfAGrownPlayer : public KeptEquipment {};

// A task of the player's level is claimed on his level: the first step's level reached at level
// 33, not the second's; the claim's answer carries his attributes and records, not the scenario's.
TEST_F(KeptTasksOfAGrownPlayer, ALevelTaskIsClaimedOnThePlayersLevel) {
    const Value steps = testing_net::configuration()["task"]["level_up"]["content"];
    const double lv = num(equipped()["lv"]);
    ASSERT_LE(num(steps[std::size_t{0}]["need"]), lv);
    ASSERT_GT(num(steps[std::size_t{1}]["need"]), lv);
    ASSERT_GT(num(steps[std::size_t{0}]["gift"]["coin"]), 0);
    TestGateway gateway(args());
    const Value claim = send(gateway, "user.task_done", R"({"task_key": "level_up", "type": "level_up", "task_code": 0})", "level-1");
    ASSERT_EQ(claim["return_code"].toInt32(), 0) << json(claim);
    EXPECT_EQ(claim["data"]["coin"].toNumber(), num(equipped()["coin"]) + num(steps[std::size_t{0}]["gift"]["coin"]));
    EXPECT_EQ(json(claim["data"]["attrs"]["dust"]), "[30,5,7,9]");
    EXPECT_EQ(send(gateway, "user.task_done", R"({"task_key": "level_up", "type": "level_up", "task_code": 1})", "level-2")["return_code"]
                  .toInt32(),
              refusal::kNotReached)
        << "level " << num(steps[std::size_t{1}]["need"]) << " is not reached";
    EXPECT_EQ(record(gateway)["task"]["level_up"].toNumber(), 1);
}

}  // namespace
