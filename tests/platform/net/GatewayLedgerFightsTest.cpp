// The ledger of the fights and the tournament: a kept player whose totals differ from the
// scenario's plays the arena (a win, a loss, a win that lifts his title), a stage fight with a
// friend's and with a stranger's lent hero and the friend request after it, the tournament's
// blessing in both windows, bets of both stakes, the sign-up, and the coin gamble. Each change of
// his record must be what the game's own rules (ContestRules, which the result pages, the
// tournament tab, the bet pop-up and the gamble panel show their figures by) say it costs and
// pays; the same request again under its action id changes nothing; a restart of the gateway
// shows the same totals; and each refusal's code is worded by the configuration with its reason.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "com/pelvan/game/global/ContestRules.h"
#include "platform/Json.h"
#include "platform/Value.h"
#include "platform/net/GatewayTestScenario.h"
#include "platform/net/KeptPlayerCalls.h"
#include "platform/net/KeptPlayerFile.h"
#include "platform/net/TestGateway.h"
#include "support/ScratchDir.h"

namespace {

namespace fs = std::filesystem;
namespace rules = com::pelvan::game::global::ContestRules;
using gateway_test::kDefaultScenario;
using gateway_test::kNoon;
using platform::Json;
using platform::Value;
using testing_net::TestGateway;

constexpr double kMinute = 60000;
constexpr double kDay = 86400000;

std::string readText(const fs::path& file) {
    std::ifstream in(file);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

std::string json(const Value& v) { return v.isUndefined() ? "(none)" : Json::stringify(v, testing_net::keptStateJson()); }

const Value& config() {
    static const Value cfg = Json::parse(readText(fs::path(kDefaultScenario) / "sys.get_config.json"),
                                         testing_net::keptStateJson())["data"]["cfg"];
    return cfg;
}
const Value& simple() { return config()["system_simple"]; }

// The configuration's words of a refusal's code.
std::string wordsOf(const Value& answer) {
    const std::string words = testing_net::refusalWords(config(), answer["return_code"].toInt32());
    return words.empty() ? std::string("(no words)") : words;
}

// A scenario folder laid over the default one: the default's reply of `method` with `change`
// (members) laid over its data.
void overlay(const fs::path& dir, const std::string& method, const char* change) {
    Value reply = Json::parse(readText(fs::path(kDefaultScenario) / (method + ".json")), testing_net::keptStateJson());
    const Value over = Json::parse(change);
    for (const auto& [key, value] : over.object()->members()) Value(reply["data"]).set(key.view(), value);
    std::ofstream(dir / (method + ".json")) << Json::stringify(reply, testing_net::keptStateJson());
}

Value loginParams() {
    return Value::newObject({{"session_key", "ledger@example.com"}, {"sessionid", "secret42"}, {"pf", "tvun"}, {"zone", "999-02"}});
}

// The kept player (gold 7311, coins 4203, experience 917, score 613, marks 227, level 33, arena
// rank 140 with 9 fights, energy and the hunt's bar full with 12 and 3 above) on a state folder of
// his own, with `grown` laid over him; the gateway's clock at `now`, the folders of `overlays`
// over the default scenario.
class Ledger {
public:
    explicit Ledger(const std::string& grown = "{}", double now = kNoon) : now_(now) {
        {
            TestGateway gateway(args({}));
            uid_ = gateway.call("user.login", loginParams())["data"]["uid"].toString();
        }
        testing_net::growKeptPlayer(state_.path(), uid_, R"({
          "gold": 7311, "coin": 4203, "exp": 917, "score": 613, "mark": 227, "lv": 33,
          "energy": {"$date": 1772280000000},
          "avatars": {"A_1001_3|1": {"id": "A_1001_3|1", "lv": 31, "slv": 3}},
          "team": [["A_1001_3|1"]],
          "attrs": {"energy_extra": 12, "fragment_energy": {"$date": 1772280000000}, "fragment_energy_extra": 3,
                    "pvp_count": 9, "pvp_sucess_count": 4, "friend_len": 25},
          "records": {"current_rank": 140}
        })");
        testing_net::growKeptPlayer(state_.path(), uid_, grown);
    }
    // A gateway on the player's folder (started anew each call: a restart).
    TestGateway gateway(std::vector<fs::path> overlays = {}) const { return TestGateway(args(overlays)); }
    Value send(const TestGateway& g, const char* method, const char* params, const std::string& id) const {
        return testing_net::sendAs(g, uid_, method, params, id);
    }
    Value record(const TestGateway& g) const { return testing_net::signedInRecord(g, loginParams()); }
    // A request done: the record before it, its answer (which must be no refusal) and the record after.
    struct Done {
        Value before, answer, after;
    };
    Done act(const TestGateway& g, const char* method, const char* params, const std::string& id) const {
        Done d{record(g), send(g, method, params, id), Value()};
        EXPECT_EQ(d.answer["return_code"].toInt32(), 0) << json(d.answer);
        d.after = record(g);
        return d;
    }

private:
    std::vector<std::string> args(const std::vector<fs::path>& overlays) const {
        std::vector<std::string> a = {"--scenario", kDefaultScenario};
        for (const fs::path& o : overlays) a.insert(a.end(), {"--scenario", o.string()});
        a.insert(a.end(), {"--state", state_.path().string(), "--server-now", platform::NumberToString(now_)});
        return a;
    }
    zavtest::ScratchDir state_;
    std::string uid_;
    double now_;
};

double num(const Value& v) { return v.toNumber(); }
double amountOf(const Value& gift, const char* kind) { return gift[kind].isNumber() ? gift[kind].toNumber() : 0; }

// The energy a record holds at `now`, as the status bar counts it: one point each
// "energy_config"[2] minutes from its stamp up to the level's maximum, then the points above it.
double energyAt(const Value& record, double now) {
    const Value& e = simple()["energy_config"];
    const double maximum = std::min(num(e[std::size_t{0}]) + std::floor(num(record["lv"]) * num(e[std::size_t{1}])),
                                    num(e[std::size_t{3}]));
    const double refilled = std::floor((now - record["energy"].dateMs()) / (num(e[std::size_t{2}]) * kMinute));
    return refilled < maximum ? refilled : maximum + num(record["attrs"]["energy_extra"]);
}

// ---- The arena ----

struct ArenaCase {
    const char* name;
    const char* params;
    bool won;
    double rankAfter;   // his rank after it
    double titleGift;   // the title reward's coins
};

class GatewayLedgerArena : public testing::TestWithParam<ArenaCase> {};

TEST_P(GatewayLedgerArena, MarksExperienceRankAndPrizeAreTheRulesOnesOnce) {
    const ArenaCase& c = GetParam();
    Ledger ledger;
    zavtest::ScratchDir loss;
    overlay(loss.path(), "user.pk_combat_pvp", R"({"sign": 0})");
    std::vector<fs::path> overlays;
    if (!c.won) overlays.push_back(loss.path());
    const Value rival = Json::parse(c.params)["rank"];
    Value answer, after;
    {
        TestGateway g = ledger.gateway(overlays);
        const Ledger::Done fought = ledger.act(g, "user.pk_combat_pvp", c.params, "fight");
        const Value before = fought.before;
        answer = fought.answer;
        after = fought.after;
        ASSERT_TRUE(answer["data"].isObject()) << json(answer).substr(0, 300);
        const Value& pvp = simple()["pvp_config"];
        EXPECT_EQ(num(after["mark"]), num(before["mark"]) + rules::arenaMarks(pvp, c.won)) << "the result page's marks";
        const double experience = c.won ? rules::arenaExperience(simple(), num(before["lv"]), num(rival)) : 0;
        EXPECT_EQ(num(after["exp"]), num(before["exp"]) + experience);
        // The card flip's prize: the card drawn for him from the scenario's list.
        const Value poke = answer["data"]["poke_data"];
        const Value prize = poke["gift_list"][std::size_t(num(poke["poke_gift_index"]))];
        EXPECT_EQ(num(after["gold"]), num(before["gold"]) + amountOf(prize, "gold"));
        EXPECT_EQ(num(after["coin"]), num(before["coin"]) + amountOf(prize, "coin") + c.titleGift)
            << "the title reward only on a rise";
        EXPECT_EQ(answer["data"].has("win_gift"), c.titleGift > 0) << "no reward is shown that is not paid";
        // His rank in the answer, in the record and in the ranking at once.
        EXPECT_EQ(num(after["records"]["current_rank"]), c.rankAfter);
        EXPECT_EQ(num(answer["data"]["records"]["current_rank"]), c.rankAfter) << "Your arena rank is now N";
        const Value ranking = ledger.send(g, "user.get_rank_list", "{}", "list")["data"];
        EXPECT_EQ(num(ranking[std::size_t{0}]), c.rankAfter);
        // The fights counted and the hunt's bar spent, in the answer's attributes the hub reads.
        EXPECT_EQ(num(after["attrs"]["pvp_count"]), 10);
        EXPECT_EQ(num(after["attrs"]["pvp_sucess_count"]), c.won ? 5 : 4);
        EXPECT_EQ(json(answer["data"]["attrs"]), json(after["attrs"]));
        EXPECT_EQ(num(after["attrs"]["fragment_energy_extra"]), 3 - rules::arenaFightEnergy(simple()))
            << "13 points of a bar of 10 less the fight's";
        EXPECT_EQ(num(answer["data"]["mark"]), num(after["mark"]));
        EXPECT_EQ(num(answer["data"]["gold"]), num(after["gold"]));

        const Value again = ledger.send(g, "user.pk_combat_pvp", c.params, "fight");
        EXPECT_EQ(json(again["data"]), json(answer["data"]));
        EXPECT_EQ(json(ledger.record(g)), json(after)) << "sent again under its id";
    }
    TestGateway restarted = ledger.gateway(overlays);
    EXPECT_EQ(json(ledger.record(restarted)), json(after)) << "after a restart";
}

INSTANTIATE_TEST_SUITE_P(
    Fights, GatewayLedgerArena,
    testing::Values(ArenaCase{"WinOverABetterRank", R"({"rank": 98, "uid": "20030"})", true, 98, 0},
                    ArenaCase{"WinIntoABetterTitle", R"({"rank": 12, "uid": "20012"})", true, 12, 50},
                    ArenaCase{"Loss", R"({"rank": 98, "uid": "20030"})", false, 140, 0}),
    [](const testing::TestParamInfo<ArenaCase>& info) { return std::string(info.param.name); });

// The card flip's card is drawn by the player's own kept random source, not the scenario's pick:
// fights can draw different cards, each drawn card's prize is paid, and a restart goes on with the
// source where it stopped (the same cards as one run drawing them all), not again from its start.
TEST(GatewayLedgerArenaCards, EachFightsCardIsThePlayersOwnDrawAndARestartGoesOn) {
    const char* grown = R"({"attrs": {"fragment_energy_extra": 60}})";
    const auto fights = [&](const Ledger& ledger, const TestGateway& g, int from, int count) {
        std::vector<int> drawn;
        for (int i = from; i < from + count; ++i) {
            const Ledger::Done d = ledger.act(g, "user.pk_combat_pvp", R"({"rank": 98, "uid": "20030"})", "card-" + std::to_string(i));
            const Value poke = d.answer["data"]["poke_data"];
            const int card = poke["poke_gift_index"].toInt32();
            const Value prize = poke["gift_list"][std::size_t(card)];
            EXPECT_EQ(num(d.after["gold"]) - num(d.before["gold"]), amountOf(prize, "gold")) << "fight " << i;
            EXPECT_EQ(num(d.after["coin"]) - num(d.before["coin"]), amountOf(prize, "coin")) << "fight " << i;
            drawn.push_back(card);
        }
        return drawn;
    };
    std::vector<int> restarted;
    Ledger ledger(grown);
    for (int run = 0; run < 2; ++run) {
        TestGateway g = ledger.gateway();
        const std::vector<int> some = fights(ledger, g, run * 3, 3);
        restarted.insert(restarted.end(), some.begin(), some.end());
    }
    Ledger once(grown);
    TestGateway g = once.gateway();
    const std::vector<int> inOneRun = fights(once, g, 0, 6);
    EXPECT_EQ(restarted, inOneRun) << "a restart goes on with his source";
    EXPECT_NE(std::count(inOneRun.begin(), inOneRun.end(), inOneRun[0]), 6) << "fights draw different cards";
    EXPECT_NE(std::vector<int>(restarted.begin(), restarted.begin() + 3), std::vector<int>(restarted.begin() + 3, restarted.end()))
        << "a restart does not draw the same cards again";
}

// The first fight names no rank: its robot stands one place above the player, and a win takes it.
TEST(GatewayLedgerArenaFirst, TheFirstFightsRobotIsThePlaceAboveThePlayers) {
    Ledger ledger(R"({"attrs": {"pvp_count": 0}})");
    TestGateway g = ledger.gateway();
    const Value answer = ledger.send(g, "user.pk_combat_pvp", R"({"rank": 0, "uid": "r999999999_6_0"})", "first");
    ASSERT_EQ(answer["return_code"].toInt32(), 0);
    EXPECT_EQ(num(answer["data"]["records"]["current_rank"]), 139);
    EXPECT_EQ(num(ledger.send(g, "user.get_rank_list", "{}", "list")["data"][std::size_t{0}]), 139);
}

TEST(GatewayLedgerArenaRefused, AnEmptyBarIsRefusedWithItsReason) {
    Ledger ledger(R"({"attrs": {"fragment_energy": {"$date": 1772366400000}, "fragment_energy_extra": 0}})");
    TestGateway g = ledger.gateway();
    const Value before = ledger.record(g);
    const Value answer = ledger.send(g, "user.pk_combat_pvp", R"({"rank": 98, "uid": "20030"})", "fight");
    EXPECT_EQ(answer["return_code"].toInt32(), 205);
    EXPECT_NE(wordsOf(answer).find("energy"), std::string::npos) << wordsOf(answer);
    EXPECT_EQ(json(ledger.record(g)), json(before));
}

// ---- A stage fight's lent hero and the friend request after it ----

TEST(GatewayLedgerHelper, TheScoreThePageSaysIsGainedIsHeldAndTheRequestIsKept) {
    const Value& scores = simple()["score_config"];
    struct Case {
        const char* team;
        bool isFriend;
    } const cases[] = {{R"([["A_1001_3|1", 0, 0.5], ["A_3001_4|9", 1, 0.3, "20010", 1]])", true},
                       {R"([["A_1001_3|1", 0, 0.5], ["A_2001_3|12", 1, 0.3, "20030", 0]])", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.team);
        Ledger ledger;
        const std::string params = std::string(R"({"cid": "M_1_1", "diff": 0, "team": )") + c.team + "}";
        Value after;
        {
            TestGateway g = ledger.gateway();
            const auto [before, answer, done] = ledger.act(g, "user.pk_combat", params.c_str(), "fight");
            after = done;
            const double gained = num(rules::assistScore(scores, true, c.isFriend));
            EXPECT_EQ(num(after["score"]), num(before["score"]) + gained) << "Score gained, and Score held";
            EXPECT_EQ(num(answer["data"]["score"]), num(after["score"]));
            EXPECT_EQ(json(ledger.send(g, "user.pk_combat", params.c_str(), "fight")["data"]), json(answer["data"]));
            EXPECT_EQ(json(ledger.record(g)), json(after));
        }
        TestGateway restarted = ledger.gateway();
        EXPECT_EQ(num(ledger.record(restarted)["score"]), num(after["score"]));
    }
}

TEST(GatewayLedgerHelper, TheFriendRequestIsKeptWithinTheListsSize) {
    Ledger ledger;
    {
        TestGateway g = ledger.gateway();
        EXPECT_EQ(ledger.send(g, "user.apply_friend", R"({"fid": "20030"})", "ask")["return_code"].toInt32(), 0);
        EXPECT_EQ(ledger.send(g, "user.apply_friend", R"({"fid": "20030"})", "ask2")["return_code"].toInt32(), 0)
            << "asked already: the same request";
    }
    // A full list (the start grant's two friends, room for two) has no room for one more.
    Ledger full(R"({"attrs": {"friend_len": 2}})");
    TestGateway g = full.gateway();
    const Value refused = full.send(g, "user.apply_friend", R"({"fid": "20030"})", "ask");
    EXPECT_EQ(refused["return_code"].toInt32(), 208);
    EXPECT_NE(wordsOf(refused).find("room"), std::string::npos) << wordsOf(refused);
}

// ---- The tournament's blessing ----

TEST(GatewayLedgerTournament, TheBlessingPaysItsEnergyOncePerWindow) {
    const Value& gift = simple()["extreme"]["grant_gift"];
    const Value winners = Json::parse(readText(fs::path(kDefaultScenario) / "user.my_extreme.json"))["data"]["grant_data"];
    struct Case {
        const char* zone;   // the champion's zone, or another
        double now;         // in window 1 (11:30) or window 2 (19:00)
        double window;
    } const cases[] = {{"1-01", kNoon, 0}, {"2-01", kNoon + 7.25 * 60 * kMinute, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.zone);
        Ledger ledger(std::string(R"({"zone": ")") + c.zone + "\"}", c.now);
        Value after;
        {
            TestGateway g = ledger.gateway();
            const auto [before, answer, done] = ledger.act(g, "user.extreme_grant", "{}", "bless");
            after = done;
            const double amount = rules::blessAmount(winners, Value(c.zone), gift);
            EXPECT_EQ(energyAt(after, c.now), energyAt(before, c.now) + amount)
                << "Ostrel blesses you: " << amount << " Energy";
            EXPECT_EQ(json(after["records"]["extreme_grant"]), json(Value::newArray({c.window})));
            EXPECT_EQ(json(answer["data"]["record_extreme_grant"]), json(after["records"]["extreme_grant"]));
            EXPECT_EQ(num(answer["data"]["attr_energy_extra"]), num(after["attrs"]["energy_extra"]));
            EXPECT_EQ(json(ledger.send(g, "user.extreme_grant", "{}", "bless")), json(answer)) << "under its id";
            const Value second = ledger.send(g, "user.extreme_grant", "{}", "again");
            EXPECT_EQ(second["return_code"].toInt32(), 204);
            EXPECT_NE(wordsOf(second).find("claimed"), std::string::npos) << wordsOf(second);
            EXPECT_EQ(json(ledger.record(g)), json(after));
        }
        TestGateway restarted = ledger.gateway();
        EXPECT_EQ(json(ledger.record(restarted)), json(after));
    }
    // Between the windows there is nothing to claim.
    Ledger between("{}", kNoon + 2 * 60 * kMinute);
    TestGateway g = between.gateway();
    const Value closed = between.send(g, "user.extreme_grant", "{}", "bless");
    EXPECT_EQ(closed["return_code"].toInt32(), 209);
    EXPECT_NE(wordsOf(closed).find("not open"), std::string::npos) << wordsOf(closed);
}

// ---- The tournament's bets ----

TEST(GatewayLedgerTournament, ABetTakesTheStakePickedOncePerMatch) {
    const Value& gambling = simple()["extreme"]["gambling"];
    for (const int level : {1, 2}) {
        SCOPED_TRACE(level);
        Ledger ledger;
        const std::string params = R"({"uid": "20001", "zone": "1-01", "level": )" + std::to_string(level) + "}";
        Value after;
        {
            TestGateway g = ledger.gateway();
            const auto [before, answer, done] = ledger.act(g, "user.extreme_gamble", params.c_str(), "bet");
            after = done;
            // Noon of the 1st is in match 3 (the semi-finals).
            const double stake = rules::betStake(gambling, 3, level);
            EXPECT_EQ(num(after["gold"]), num(before["gold"]) - stake);
            EXPECT_EQ(num(answer["data"]["gold"]), num(after["gold"]));
            EXPECT_EQ(json(answer["data"]["attr_extreme_gamble"]), json(Json::parse(
                R"([3, )" + std::to_string(level) + R"(, ["20001", "1-01"]])")));
            EXPECT_EQ(json(ledger.send(g, "user.extreme_gamble", params.c_str(), "bet")), json(answer));
            const Value second = ledger.send(g, "user.extreme_gamble", params.c_str(), "again");
            EXPECT_EQ(second["return_code"].toInt32(), 221) << "one bet a match";
            EXPECT_NE(wordsOf(second).find("bet"), std::string::npos) << wordsOf(second);
            EXPECT_EQ(json(ledger.record(g)), json(after));
        }
        TestGateway restarted = ledger.gateway();
        EXPECT_EQ(json(ledger.record(restarted)), json(after));
        EXPECT_EQ(num(ledger.send(restarted, "user.my_extreme", "{}", "mine")["data"]["gamble"][std::size_t{1}]), level);
    }
    // The match's bets close 105 minutes after it starts (11:30): at 13:20 they are closed.
    Ledger late("{}", kNoon + 80 * kMinute);
    TestGateway l = late.gateway();
    const Value closed = late.send(l, "user.extreme_gamble", R"({"uid": "20001", "zone": "1-01", "level": 1})", "bet");
    EXPECT_EQ(closed["return_code"].toInt32(), 209);
    EXPECT_NE(wordsOf(closed).find("not open"), std::string::npos) << wordsOf(closed);
    // A stake above his gold is refused: 22,500 gold asked of 5,020.
    Ledger poor(R"({"gold": 500})");
    TestGateway g = poor.gateway();
    const Value refused = poor.send(g, "user.extreme_gamble", R"({"uid": "20001", "zone": "1-01", "level": 2})", "bet");
    EXPECT_EQ(refused["return_code"].toInt32(), 202);
    EXPECT_NE(wordsOf(refused).find("gold"), std::string::npos) << wordsOf(refused);
    EXPECT_EQ(num(poor.record(g)["gold"]), 500);
}

// ---- The tournament's sign-up ----

TEST(GatewayLedgerTournament, ANewAccountIsNotSignedUpUntilHeSignsUp) {
    const double signupDay = kNoon - 3 * kDay;   // 26 February: the sign-up runs
    Ledger ledger("{}", signupDay);
    const char* const team = R"({"team": [["A_1001_3|1", 0, 0.5], "", "", "", ""]})";
    {
        TestGateway g = ledger.gateway();
        EXPECT_FALSE(ledger.send(g, "user.my_extreme", "{}", "m1")["data"]["is_signup"].toBoolean());
        const Value answer = ledger.send(g, "user.extreme_signup", team, "sign");
        ASSERT_EQ(answer["return_code"].toInt32(), 0) << json(answer);
        EXPECT_TRUE(answer["data"]["is_signup"].toBoolean());
        EXPECT_EQ(json(answer["data"]["team"]), json(Json::parse(team)["team"]));
        EXPECT_TRUE(ledger.send(g, "user.my_extreme", "{}", "m2")["data"]["is_signup"].toBoolean());
    }
    TestGateway restarted = ledger.gateway();
    EXPECT_TRUE(ledger.send(restarted, "user.my_extreme", "{}", "m3")["data"]["is_signup"].toBoolean()) << "kept";

    // Outside the sign-up, and below the level it needs, he is told why.
    Ledger late;
    TestGateway g = late.gateway();
    const Value closed = late.send(g, "user.extreme_signup", team, "sign");
    EXPECT_EQ(closed["return_code"].toInt32(), 209);
    EXPECT_FALSE(late.send(g, "user.my_extreme", "{}", "m")["data"]["is_signup"].toBoolean());
    Ledger young(R"({"lv": 20})", signupDay);
    TestGateway y = young.gateway();
    const Value low = young.send(y, "user.extreme_signup", team, "sign");
    EXPECT_EQ(low["return_code"].toInt32(), 206);
    EXPECT_NE(wordsOf(low).find("level"), std::string::npos) << wordsOf(low);
}

// ---- The coin gamble ----

TEST(GatewayLedgerGamble, EachGambleTakesItsRungsStakeAndPaysFromThePlayersOwnDraw) {
    const Value& gamble = config()["ploy_system_simple"]["gamble"];
    Ledger ledger;
    std::vector<double> balances;
    Value after;
    {
        TestGateway g = ledger.gateway();
        for (int made = 0; made < 2; ++made) {
            SCOPED_TRACE(made);
            const Value before = ledger.record(g);
            const double stake = rules::gambleStake(gamble, made);
            const Value rung = gamble["return_coin"][std::to_string(made + 1)];
            const std::string id = "gamble-" + std::to_string(made);
            const Value answer = ledger.send(g, "user.gamble", "{}", id);
            ASSERT_EQ(answer["return_code"].toInt32(), 0) << json(answer);
            // The reply the gamble panel reads: his coins after it, a whole number.
            ASSERT_TRUE(answer["data"].isNumber()) << json(answer);
            const double balance = num(answer["data"]);
            EXPECT_EQ(balance, std::trunc(balance));
            after = ledger.record(g);
            EXPECT_EQ(num(after["coin"]), balance);
            const double back = balance - (num(before["coin"]) - stake);
            EXPECT_GE(back, std::trunc(stake * num(rung[std::size_t{1}])));
            EXPECT_LE(back, std::trunc(stake * num(rung[std::size_t{2}])));
            EXPECT_EQ(num(after["attrs"]["gamble_index"]), made + 1);
            EXPECT_EQ(json(ledger.send(g, "user.gamble", "{}", id)), json(answer));
            EXPECT_EQ(json(ledger.record(g)), json(after));
            balances.push_back(balance);
        }
    }
    TestGateway restarted = ledger.gateway();
    EXPECT_EQ(json(ledger.record(restarted)), json(after));
    // The third gamble after the restart draws on from where the source stood.
    const Value third = ledger.send(restarted, "user.gamble", "{}", "gamble-2");
    ASSERT_EQ(third["return_code"].toInt32(), 0);
    EXPECT_EQ(num(ledger.record(restarted)["attrs"]["gamble_index"]), 3);

    struct Refused {
        const char* grown;
        int code;
        const char* words;
    } const refusals[] = {
        {R"({"attrs": {"gamble_index": 3}})", 222, "no turns"},
        {R"({"coin": 10})", 201, "coins"},
        {R"({"add_time": {"$date": 1769688000000}})", 209, "not open"},   // thirty days ago: over
    };
    for (const Refused& r : refusals) {
        SCOPED_TRACE(r.grown);
        Ledger player(r.grown);
        TestGateway g = player.gateway();
        const Value before = player.record(g);
        const Value answer = player.send(g, "user.gamble", "{}", "gamble");
        EXPECT_EQ(answer["return_code"].toInt32(), r.code);
        EXPECT_NE(wordsOf(answer).find(r.words), std::string::npos) << wordsOf(answer);
        EXPECT_EQ(json(player.record(g)), json(before));
    }
}

}  // namespace
