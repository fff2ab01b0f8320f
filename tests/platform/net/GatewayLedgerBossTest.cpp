// The ledger of the zone boss's attacks and revives and of the stage fights, each played on a kept
// player with the means: the record changes by what the configuration (and the world's scripted hit)
// costs and pays for each request, the same request again under its action id is the answer given
// before and changes nothing, a restart of the gateway shows the same record, and where the means
// run out the refusal's words name the reason.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "Refusals.h"
#include "platform/Value.h"
#include "platform/net/GatewayTestScenario.h"
#include "platform/net/LedgerPlayer.h"
#include "platform/net/TestGateway.h"

namespace {

namespace refusal = zav::tools::refusal;
using gateway_test::kDefaultScenario;
using gateway_test::kNoon;
using platform::NumberToString;
using platform::Value;
using testing_net::json;
using testing_net::LedgerPlayer;
using testing_net::TestGateway;

constexpr double kMinute = 60000;

double num(const Value& v) { return v.isNumber() ? v.toNumber() : 0; }
const Value& simple() { return testing_net::configuration()["system_simple"]; }
const Value& zoneBoss() { return simple()["zone_boss"]; }

// Sends `params` under `id`, expects it taken, and the same again under `id` to be the same answer
// and to change nothing. The answer; `done` is the record after it.
Value sendOnce(const LedgerPlayer& player, const TestGateway& g, const char* method, const std::string& params,
               const std::string& id, Value& done) {
    const Value answer = player.send(g, method, params, id);
    EXPECT_EQ(answer["return_code"].toInt32(), 0) << id << ": " << json(answer);
    done = player.record(g);
    EXPECT_EQ(json(player.send(g, method, params, id)), json(answer)) << id << " sent again";
    EXPECT_EQ(json(player.record(g)), json(done)) << id << " sent again under its action id";
    return answer;
}

// A refusal under its own action id `id` (where one command is refused more than once in a test):
// it changes nothing and carries its reason's code, whose words name the reason.
void expectRefused(const LedgerPlayer& player, const TestGateway& g, const char* method, const testing_net::Refusal& r,
                   const std::string& id) {
    SCOPED_TRACE(r.why);
    const std::string before = json(player.record(g));
    const Value answer = player.send(g, method, r.params, id);
    EXPECT_EQ(answer["return_code"].toInt32(), r.code) << json(answer);
    EXPECT_NE(testing_net::wordsOf(r.code).find(r.words), std::string::npos) << r.code << ": " << testing_net::wordsOf(r.code);
    EXPECT_EQ(json(player.record(g)), before) << "a refusal changes nothing";
}

// ---- The zone boss ----

// The world's boss (its state, with its sample player's record of the boss and the ranking) and the
// default scenario's scripted attack, the killing blow.
const Value& bossWorld() {
    static const Value world = testing_net::readJson(kDefaultScenario + "/user.enter_zoneboss.json")["data"];
    return world;
}
const Value& killingBlow() {
    static const Value hit = testing_net::readJson(kDefaultScenario + "/user.attack_zoneboss.json")["data"];
    return hit;
}
// What the scripted killing blow's record adds to the world's record of the boss.
double killingBlowGain(const char* kind) {
    return num(killingBlow()["attack_log"]["gifts"][kind]) - num(bossWorld()["attack_log"]["gifts"][kind]);
}

// A scripted hit that leaves the boss standing: `damage`, and its record `gold` and `marks` more
// than the world's record of the boss.
struct PlainHit {
    double damage, gold, marks;
    std::string reply() const {
        const Value gifts = bossWorld()["attack_log"]["gifts"];
        return R"({"$merge": true, "data": {"kill_gifts": null, "attack_hp": )" + NumberToString(damage) +
               R"(, "boss": {"is_end": false, "current_hp": 1880000, "killed_by": null, "kill_log": null})" +
               R"(, "attack_log": {"gifts": {"gold": )" + NumberToString(num(gifts["gold"]) + gold) + R"(, "mark": )" +
               NumberToString(num(gifts["mark"]) + marks) + "}}}}";
    }
};
const PlainHit kPlainHit{120000, 300, 10};

std::string attackNum(int n) { return R"({"attack_num": )" + std::to_string(n) + "}"; }

// His place in the ranking with `damage`: one after every other row of the world's of as much or more.
double placeWith(double damage, const std::string& uid) {
    const Value rows = bossWorld()["rank_list"];
    double place = 1;
    for (std::size_t i = 0; i < rows.length(); ++i)
        place += rows[i]["uid"].toString() != uid && num(rows[i]["attack_hp"]) >= damage;
    return place;
}

// His own record of the boss, as the boss state shows it (a reading, under no action id).
Value attackLogOf(const LedgerPlayer& player, const TestGateway& g) {
    return g.call("user.get_zoneboss", Value::newObject(), player.uid)["data"]["attack_log"];
}

// A hit that leaves the boss standing pays what its record adds and puts his damage in the
// ranking; his team is down after it, so the next attack waits for it (or a revive). The killing
// blow pays its own gold and marks with the configuration's "kill_gifts", once; the boss he killed
// is over for him (no attack, no revive), also after a restart.
TEST(GatewayLedgerBossAttack, AHitAndTheKillingBlowEachPayTheirOwnOnce) {
    const Value gifts = zoneBoss()["kill_gifts"];
    ASSERT_GT(num(gifts["gold"]), 0);
    ASSERT_GT(killingBlowGain("gold"), 0);
    ASSERT_TRUE(killingBlow()["kill_gifts"].isObject()) << "the scenario's attack is the killing blow";
    LedgerPlayer player(R"({"coin": 100})", {{"user.attack_zoneboss", kPlainHit.reply()}});
    Value after;
    std::string log;
    {
        TestGateway g(player.args());
        const Value before = player.record(g);
        Value hitDone;
        const Value hit = sendOnce(player, g, "user.attack_zoneboss", attackNum(0), "hit", hitDone);
        EXPECT_EQ(num(hitDone["gold"]), num(before["gold"]) + kPlainHit.gold);
        EXPECT_EQ(num(hitDone["mark"]), num(before["mark"]) + kPlainHit.marks);
        for (const char* same : {"coin", "exp", "lv", "medal"})
            EXPECT_EQ(num(hitDone[same]), num(before[same])) << same << ": no kill, no kill gifts";
        const Value hitLog = hit["data"]["attack_log"];
        EXPECT_EQ(num(hitLog["attack_num"]), 1);
        EXPECT_EQ(num(hitLog["attack_hp"]), kPlainHit.damage);
        EXPECT_EQ(num(hitLog["gifts"]["gold"]), kPlainHit.gold) << "his own gains of this boss";
        EXPECT_EQ(num(hitLog["gifts"]["mark"]), kPlainHit.marks);
        EXPECT_EQ(hitLog["next_attack_time"].dateMs(), kNoon + num(zoneBoss()["relive_time"]) * 1000)
            << "his team is ready again relive_time seconds later";
        EXPECT_EQ(num(hit["data"]["my_rank"]), placeWith(kPlainHit.damage, player.uid));
        EXPECT_FALSE(hit["data"]["kill_gifts"].isObject()) << json(hit["data"]["kill_gifts"]);
        expectRefused(player, g, "user.attack_zoneboss", {"his team down", attackNum(1), refusal::kTeamNotReady, "not ready"},
                      "refused-down");

        Value revived;
        sendOnce(player, g, "user.reborn", "{}", "revive", revived);
        EXPECT_EQ(num(revived["coin"]), num(before["coin"]) - num(zoneBoss()["relive_coin"][std::size_t{0}]));

        std::filesystem::remove(player.world.path() / "user.attack_zoneboss.json");   // the scenario's killing blow
        Value killDone;
        const Value kill = sendOnce(player, g, "user.attack_zoneboss", attackNum(1), "kill", killDone);
        EXPECT_EQ(num(killDone["gold"]), num(revived["gold"]) + killingBlowGain("gold") + num(gifts["gold"]));
        EXPECT_EQ(num(killDone["mark"]), num(revived["mark"]) + killingBlowGain("mark") + num(gifts["mark"]));
        for (const char* kind : {"coin", "exp", "medal"})
            EXPECT_EQ(num(killDone[kind]), num(revived[kind]) + num(gifts[kind])) << kind << ": the kill gifts'";
        const double damage = kPlainHit.damage + num(killingBlow()["attack_hp"]);
        const Value killLog = kill["data"]["attack_log"];
        EXPECT_EQ(num(killLog["attack_num"]), 2);
        EXPECT_EQ(num(killLog["attack_hp"]), damage);
        EXPECT_EQ(num(killLog["gifts"]["gold"]), kPlainHit.gold + killingBlowGain("gold"));
        EXPECT_EQ(num(kill["data"]["my_rank"]), placeWith(damage, player.uid));
        EXPECT_EQ(kill["data"]["boss"]["killed_by"].toString(), player.uid);
        for (const char* left : {"medal", "lv", "exp"})
            EXPECT_EQ(num(kill["data"]["kill_gifts"][left]), num(killDone[left])) << left << ": what the kill leaves him";
        expectRefused(player, g, "user.attack_zoneboss", {"the boss he killed", attackNum(2), refusal::kNotOpen, "not open"},
                      "refused-killed");
        for (const char* revive : {"user.reborn", "user.super_reborn"})
            expectRefused(player, g, revive, {"a revive for the boss he killed", "{}", refusal::kNotOpen, "not open"},
                          std::string(revive) + "-refused-killed");
        after = killDone;
        log = json(attackLogOf(player, g));
    }
    TestGateway restarted(player.args());
    EXPECT_EQ(json(player.record(restarted)), json(after)) << "after a restart";
    EXPECT_EQ(json(attackLogOf(player, restarted)), log) << "his record of the boss after a restart";
    expectRefused(player, restarted, "user.attack_zoneboss",
                  {"the boss he killed, after a restart", attackNum(2), refusal::kNotOpen, "not open"}, "refused-later");
}

// A revive ("relive_coin"[0] coins) and a super revive ([1], with the "super_relive" share as the
// next attack's bonus) make his fallen team ready at once, each time at the configured price; the
// bonus is spent by the attack after it.
struct ReviveCase {
    const char* method;
    std::size_t price;   // its entry of "relive_coin"
    bool super;
};

class GatewayLedgerBossRevive : public testing::TestWithParam<ReviveCase> {};

TEST_P(GatewayLedgerBossRevive, EachReviveCostsItsPriceAndReadiesTheTeam) {
    const ReviveCase c = GetParam();
    const double price = num(zoneBoss()["relive_coin"][c.price]);
    ASSERT_GT(price, 0);
    const double bonus = c.super ? std::round(num(zoneBoss()["super_relive"]) * 100) : 0;
    ASSERT_TRUE(!c.super || bonus > 0);
    LedgerPlayer player(R"({"coin": )" + NumberToString(3 * price - 1) + "}", {{"user.attack_zoneboss", kPlainHit.reply()}});
    Value after;
    std::string log;
    {
        TestGateway g(player.args());
        const double coins = num(player.record(g)["coin"]);
        for (int n = 1; n <= 2; ++n) {
            SCOPED_TRACE("revive " + std::to_string(n));
            const Value hit = player.send(g, "user.attack_zoneboss", attackNum(n - 1), "hit-" + std::to_string(n));
            ASSERT_EQ(hit["return_code"].toInt32(), 0) << json(hit);
            EXPECT_EQ(num(hit["data"]["attack_log"]["enhance"]), 0) << "a bonus is spent by the attack after it";
            ASSERT_GT(hit["data"]["attack_log"]["next_attack_time"].dateMs(), kNoon) << "his team is down";
            const Value down = player.record(g);
            Value done;
            const Value revive = sendOnce(player, g, c.method, "{}", "revive-" + std::to_string(n), done);
            EXPECT_EQ(num(done["coin"]), coins - n * price) << "each revive at the configured price";
            EXPECT_EQ(num(revive["data"]["coin"]), num(done["coin"]));
            const Value revived = revive["data"]["attack_log"];
            EXPECT_EQ(revived["next_attack_time"].dateMs(), kNoon) << "his team ready at once";
            EXPECT_EQ(num(revived["enhance"]), bonus);
            EXPECT_EQ(num(revived["attack_num"]), n);
            for (const char* same : {"gold", "mark", "exp", "medal"})
                EXPECT_EQ(num(done[same]), num(down[same])) << same << ": a revive pays nothing";
            after = done;
        }
        testing_net::expectRefusals(player, g, c.method, {{"coins short", "{}", refusal::kCoinsShort, "coins"}});
        log = json(attackLogOf(player, g));
    }
    TestGateway restarted(player.args());
    EXPECT_EQ(json(player.record(restarted)), json(after)) << "after a restart";
    EXPECT_EQ(json(attackLogOf(player, restarted)), log) << "his record of the boss after a restart";
}

INSTANTIATE_TEST_SUITE_P(Commands, GatewayLedgerBossRevive,
                         testing::Values(ReviveCase{"user.reborn", 0, false}, ReviveCase{"user.super_reborn", 1, true}),
                         [](const auto& info) { return info.param.super ? "SuperRevive" : "Revive"; });

// ---- The stage fights ----

// The energy a record holds at noon, as the status bar counts it: one point each
// "energy_config"[2] minutes from its stamp up to the level's maximum, then the points above it.
double energyAtNoon(const Value& record) {
    const Value& e = simple()["energy_config"];
    const double maximum = std::min(num(e[std::size_t{0}]) + std::floor(num(record["lv"]) * num(e[std::size_t{1}])),
                                    num(e[std::size_t{3}]));
    const double refilled = std::floor((kNoon - record["energy"].dateMs()) / (num(e[std::size_t{2}]) * kMinute));
    return refilled < maximum ? refilled : maximum + num(record["attrs"]["energy_extra"]);
}

// A stage fight (difficulty 0) takes the stage's "energy", won or lost; a win pays the stage's gold
// and experience, twice as much on the first clear (the win that opens the next stage), each scaled
// by the difficulty's row of "combat_diff" ([4] the energy, [3] the gold, [2] the experience), as
// the result page shows them. A lost stage pays nothing and opens nothing.
TEST(GatewayLedgerStageFight, EachFightTakesItsStagesEnergyAndAWinPaysItsStage) {
    const Value& stages = testing_net::configuration()["combat_main"];
    const Value row = simple()["combat_diff"][std::size_t{0}];
    const auto scaled = [&](const char* stage, const char* what, std::size_t element, double factor) {
        return std::trunc(num(stages[stage][what]) * factor * num(row[element]));
    };
    const auto energy = [&](const char* stage) { return scaled(stage, "energy", 4, 1); };
    ASSERT_GT(energy("M_1_1"), 0);
    ASSERT_GT(energy("M_1_2"), 0);
    ASSERT_GT(scaled("M_1_1", "gold", 3, 1), 0);
    const double start = 2 * energy("M_1_1") + 2 * energy("M_1_2") - 1;   // one point short of a fourth fight
    const double interval = num(simple()["energy_config"][std::size_t{2}]) * kMinute;
    LedgerPlayer player(R"({"cid": "M_1_1", "energy": {"$date": )" + NumberToString(kNoon - start * interval) +
                            R"(}, "attrs": {"energy_extra": 0}})",
                        {{"user.pk_combat.M_1_2", R"({"data": {"cid": "M_1_2", "diff": 0, "seed": 1, "sign": 0}})"}});
    struct Fight {
        const char* why;
        const char* stage;
        bool won;
        double factor;   // of the stage's gold and experience
        const char* current;   // his current stage after it
    } const fights[] = {{"the first clear of M_1_1", "M_1_1", true, 2, "M_1_2"},
                        {"M_1_1 won again", "M_1_1", true, 1, "M_1_2"},
                        {"M_1_2 lost", "M_1_2", false, 0, "M_1_2"}};
    const auto params = [](const char* stage) { return std::string(R"({"cid": ")") + stage + R"(", "diff": 0})"; };
    Value after;
    {
        TestGateway g(player.args());
        Value before = player.record(g);
        ASSERT_EQ(energyAtNoon(before), start);
        for (const Fight& f : fights) {
            SCOPED_TRACE(f.why);
            Value done;
            const Value answer = sendOnce(player, g, "user.pk_combat", params(f.stage), f.why, done);
            ASSERT_EQ(num(answer["data"]["sign"]), f.won ? 1 : 0) << json(answer["data"]["sign"]);
            EXPECT_EQ(energyAtNoon(done), energyAtNoon(before) - energy(f.stage)) << "the stage's energy, won or lost";
            EXPECT_EQ(num(done["gold"]), num(before["gold"]) + scaled(f.stage, "gold", 3, f.factor));
            EXPECT_EQ(num(done["exp"]), num(before["exp"]) + scaled(f.stage, "exp", 2, f.factor));
            EXPECT_EQ(num(done["coin"]), num(before["coin"]));
            EXPECT_EQ(done["cid"].toString(), f.current);
            before = done;
        }
        testing_net::expectRefusals(player, g, "user.pk_combat",
                                    {{"energy short", params("M_1_2"), refusal::kEnergyShort, "energy"}});
        after = before;
    }
    TestGateway restarted(player.args());
    EXPECT_EQ(json(player.record(restarted)), json(after)) << "after a restart";
}

// At the highest level ("exp_config"[3]) a won stage pays its gold and no experience, as the result
// page shows it.
TEST(GatewayLedgerStageFight, AWinAtTheHighestLevelPaysNoExperience) {
    const double top = num(simple()["exp_config"][std::size_t{3}]);
    ASSERT_GT(top, 0);
    const Value row = simple()["combat_diff"][std::size_t{0}];
    const double gold = std::trunc(num(testing_net::configuration()["combat_main"]["M_1_1"]["gold"]) * 2 * num(row[std::size_t{3}]));
    ASSERT_GT(num(testing_net::configuration()["combat_main"]["M_1_1"]["exp"]), 0);
    LedgerPlayer player(R"({"cid": "M_1_1", "lv": )" + NumberToString(top) + R"(, "exp": 0})");
    Value after;
    {
        TestGateway g(player.args());
        const Value before = player.record(g);
        const Value answer = sendOnce(player, g, "user.pk_combat", R"({"cid": "M_1_1", "diff": 0})", "top-win", after);
        ASSERT_EQ(num(answer["data"]["sign"]), 1);
        EXPECT_EQ(num(after["gold"]), num(before["gold"]) + gold) << "the first clear's gold";
        EXPECT_EQ(num(after["exp"]), num(before["exp"])) << "no experience above the highest level";
        EXPECT_EQ(num(after["lv"]), top);
    }
    TestGateway restarted(player.args());
    EXPECT_EQ(json(player.record(restarted)), json(after)) << "after a restart";
}

}  // namespace
