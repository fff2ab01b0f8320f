// The ledger of the fostering's roll: a fostering is priced by the configuration's table and its
// roll is the player's own draw from the world's table of steps ("$roll" of the scenario's reply),
// by his kept random source: two rolls differ, a restart goes on drawing instead of drawing the same
// again, the same request under its action id is the same roll, and no roll takes a point below 0 or
// the hero's points above his fostering cap (the rule the fostering screen shows the cap by). The
// gateway runs as scripts/run starts it (the default scenario with a state folder).

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "com/pelvan/game/global/FosteringRules.h"
#include "platform/Json.h"
#include "platform/Value.h"
#include "platform/net/GatewayTestScenario.h"
#include "platform/net/LedgerPlayer.h"
#include "platform/net/TestGateway.h"

namespace {

namespace fosteringRules = com::pelvan::game::global::FosteringRules;
using platform::Json;
using platform::Value;
using testing_net::configuration;
using testing_net::expectRefusals;
using testing_net::json;
using testing_net::readJson;
using testing_net::TestGateway;
using Player = testing_net::LedgerPlayer;

constexpr const char* kPoints[] = {"hp", "ap", "de_ph", "de_ma"};

const Value& culture() { return configuration()["system_simple"]["culture"]; }

const Value& rollTable() {
    static const Value table = readJson(gateway_test::kDefaultScenario + "/user.avatar_culture.json")["$roll"];
    return table;
}

// A hero kind the fostering takes: of the first type ("A_1"), of the stars it asks at least.
std::string fosteredKind() {
    const int stars = culture()["avatar_culture"][std::size_t{0}].toInt32();
    for (const auto& [id, definition] : configuration()["avatar"].object()->members())
        if (id.str().find("A_1") != std::string::npos && id.str().back() - '0' >= stars) return id.str();
    return {};
}

// The player's random source in his state file, set while no gateway runs.
void seedLuck(const Player& player, double seed) {
    const std::filesystem::path file = player.state.path() / ("player-" + player.uid + ".json");
    Value whole = readJson(file.string());
    whole.set("luck", Value::newObject({{"seed", seed}, {"taken", 0}}));
    std::ofstream(file) << Json::stringify(whole, testing_net::keptStateJson());
}

std::string grown(const std::string& kind) {
    return R"({"coin": 500, "lv": 30,
               "avatars": {")" + kind + R"(|41": {"id": ")" + kind + R"(|41", "lv": 12, "slv": 1, "hp": 1, "de_ph": 0.5},
                           ")" + kind + R"(|42": {"id": ")" + kind + R"(|42", "lv": 12, "slv": 1, "hp": 20, "ap": 20, "de_ph": 19.5}},
               "attrs": {"culture_book": 40, "avatar_culture": null}})";
}

struct Fostering {
    std::string aid;
    const char* type;
    int num;
};

// One fostering of `f` and its cancel: the table's price taken, the roll waiting within the steps of
// its trainings, none below 0 and within the hero's cap; the same request under its id the same
// roll. The roll.
Value fosterAndCancel(const Player& player, const TestGateway& gateway, const Fostering& f, const std::string& id) {
    SCOPED_TRACE(id);
    const Value before = player.record(gateway);
    const std::string params = R"({"aid": ")" + f.aid + R"(", "type": ")" + f.type + R"(", "num": )" + std::to_string(f.num) + "}";
    const Value answer = player.send(gateway, "user.avatar_culture", params, id);
    EXPECT_EQ(answer["return_code"].toInt32(), 0) << json(answer);
    const Value record = player.record(gateway);
    const double price = culture()["price"][f.type][std::to_string(f.num)].toNumber();
    const bool books = std::string(f.type) == "culture_book";
    EXPECT_EQ(books ? record["attrs"]["culture_book"].toNumber() : record["coin"].toNumber(),
              (books ? before["attrs"]["culture_book"].toNumber() : before["coin"].toNumber()) - price)
        << "the table's price";
    const Value rolled = record["attrs"]["avatar_culture"]["save_status"];
    EXPECT_EQ(json(answer["data"]["avatar_culture"]["save_status"]), json(rolled));
    double lowest = 0, highest = 0;
    bool first = true;
    for (const auto& [step, share] : rollTable().object()->members()) {
        const double s = platform::StringToNumber(step.str());
        lowest = first ? s : std::min(lowest, s);
        highest = first ? s : std::max(highest, s);
        first = false;
    }
    const Value hero = before["avatars"][f.aid];
    double total = 0;
    for (const char* key : kPoints) {
        const double change = rolled[key].toNumber();
        const double held = hero[key].isNumber() ? hero[key].toNumber() : 0;
        EXPECT_GE(change, f.num * lowest) << key;
        EXPECT_LE(change, f.num * highest) << key;
        EXPECT_GE(held + change, 0) << key << " below 0";
        total += held + change;
    }
    EXPECT_LE(total, fosteringRules::potentialCap(culture(), hero)) << "within the hero's cap";
    EXPECT_EQ(json(player.send(gateway, "user.avatar_culture", params, id)), json(answer)) << "the same roll again";
    EXPECT_EQ(json(player.record(gateway)), json(record)) << "the same fostering again changes nothing";
    const Value cancelled = player.send(gateway, "user.avatar_culture_cancel", "{}", id + "-cancel");
    EXPECT_EQ(cancelled["return_code"].toInt32(), 0) << json(cancelled);
    return rolled;
}

// Two fosterings (one training for coins, ten for culture books) are priced by the table and rolled
// by the player's own draw, so they differ; a player of the same random source whose gateway
// restarts between them rolls the same two, not the first again. A hero half a point below his cap
// rises at most to it.
TEST(GatewayLedgerFostering, TheRollIsHisOwnDrawWithinTheStepsAndHisCapAndARestartGoesOn) {
    const std::string kind = fosteredKind();
    ASSERT_FALSE(kind.empty());
    ASSERT_TRUE(rollTable().isObject());
    const Fostering one{kind + "|41", "coin", 1}, ten{kind + "|41", "culture_book", 10}, nearCap{kind + "|42", "culture_book", 10};
    Player straight(grown(kind));
    seedLuck(straight, 4242);
    Value rolls[2];
    {
        TestGateway gateway(straight.args());
        rolls[0] = fosterAndCancel(straight, gateway, one, "one");
        rolls[1] = fosterAndCancel(straight, gateway, ten, "ten");
        fosterAndCancel(straight, gateway, nearCap, "near-cap");
    }
    EXPECT_NE(json(rolls[0]), json(rolls[1])) << "two rolls of his own source differ";

    Player restarting(grown(kind));
    seedLuck(restarting, 4242);
    {
        TestGateway gateway(restarting.args());
        EXPECT_EQ(json(fosterAndCancel(restarting, gateway, one, "one")), json(rolls[0]));
    }
    TestGateway restarted(restarting.args());
    EXPECT_EQ(json(fosterAndCancel(restarting, restarted, ten, "ten")), json(rolls[1])) << "a restart goes on drawing";
}

// A world whose fostering gives no table of steps has no roll to give: refused, nothing taken.
TEST(GatewayLedgerFostering, WithoutTheWorldsStepsAFosteringIsRefused) {
    const std::string kind = fosteredKind();
    Player player(grown(kind), {{"user.avatar_culture", R"({"$merge": true, "$roll": null})"}});
    TestGateway gateway(player.args());
    expectRefusals(player, gateway, "user.avatar_culture",
                   {{"no table of steps", R"({"aid": ")" + kind + R"(|41", "type": "coin", "num": 1})", 209, "not open"}});
}

}  // namespace
