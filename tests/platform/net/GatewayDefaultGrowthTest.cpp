// The default scenario's configuration lets its player grow his heroes: a hero at his level's cap
// rises a star for heroes the player holds, and skill books fed to a book raise it and cost gold.
// The gateway runs as scripts/run starts it (the default scenario with a state folder, nothing
// laid over it), the player is a new account through the tutorial's naming; what he cannot yet
// come by in play (a hero at the cap, skill books) is grown in his kept record.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "platform/Json.h"
#include "platform/Value.h"
#include "platform/net/KeptPlayerFile.h"
#include "platform/net/TestGateway.h"
#include "platform/net/GatewayTestScenario.h"
#include "support/ScratchDir.h"
#include "support/SourcePaths.h"

namespace {

using platform::Json;
using platform::Value;
using testing_net::TestGateway;

using gateway_test::kDefaultScenario;
using gateway_test::kNoon;

std::string json(const Value& v) { return v.isUndefined() ? "(none)" : Json::stringify(v, testing_net::keptStateJson()); }

Value configuration() {
    std::ifstream in(kDefaultScenario + "/sys.get_config.json");
    std::stringstream bytes;
    bytes << in.rdbuf();
    return Json::parse(bytes.str())["data"]["cfg"];
}

int starOf(const std::string& id) { return std::stoi(id.substr(id.rfind('_') + 1)); }
std::string nextStar(const std::string& tpl) { return tpl.substr(0, tpl.rfind('_') + 1) + std::to_string(starOf(tpl) + 1); }

// The phase list of a template's kind and star, or undefined.
Value phaseList(const Value& cfg, const std::string& tpl) {
    return cfg["system_simple"]["phase_config"][std::size_t{tpl.at(2) == '1' ? 0u : 1u}][std::to_string(starOf(tpl))];
}

// The client raises no fighter (an id holding "A_2", "A_3" or "A_4") a star or a phase.
bool fighter(const std::string& aid) {
    for (const char* kind : {"A_2", "A_3", "A_4"})
        if (aid.find(kind) != std::string::npos) return true;
    return false;
}

// A new player of the default scenario after the tutorial has named him.
struct DefaultPlayer {
    zavtest::ScratchDir state;
    std::string uid;
    int sent = 0;

    DefaultPlayer() {
        TestGateway gateway(args());
        uid = gateway.call("user.login", loginParams())["data"]["uid"].toString();
        send(gateway, "user.init_user", Value::newObject({{"name", "Tamsin"}, {"aid", "A_1001_3"}}));
    }
    std::vector<std::string> args() const {
        return {"--scenario", kDefaultScenario, "--state", state.path().string(), "--server-now",
                platform::NumberToString(kNoon)};
    }
    static Value loginParams() {
        return Value::newObject({{"session_key", "grows@example.com"}, {"sessionid", "secret42"}, {"pf", "tvun"}, {"zone", "999-02"}});
    }
    Value record(const TestGateway& gateway) const { return gateway.call("user.login", loginParams())["data"]; }
    Value send(const TestGateway& gateway, const std::string& method, Value params) {
        params.set("actionID", "grow-" + std::to_string(++sent));
        return gateway.call(method, params, uid);
    }
    Value record() const {
        TestGateway gateway(args());
        return record(gateway);
    }
};

// The heroes of his that may be spent on `aid`: not himself, not of the first team, in his record's order.
std::vector<std::string> spareHeroes(const Value& record, const std::string& aid) {
    std::set<std::string> team;
    const Value first = record["team"][std::size_t{0}];
    for (std::size_t i = 0; i < first.length(); ++i) team.insert(first[i].toString());
    std::vector<std::string> spare;
    for (const auto& [key, hero] : record["avatars"].object()->members())
        if (key.str() != aid && !team.count(key.str())) spare.push_back(key.str());
    return spare;
}

// Each template of the configuration that rises a star (a next star's template, and not a
// fighter): a hero of it at his level's cap, as a draw or an exchange would bring one to the
// default player, rises a star for heroes he holds outside his first team, as the client's
// material row picks them (the first whose id holds each requirement, in its order). The raised
// hero is kept under his new id at level 1 after a restart and the materials are gone.
TEST(GatewayDefaultGrowth, EveryTemplateThatRisesAStarRisesForHeroesTheDefaultPlayerHolds) {
    const Value cfg = configuration();
    std::vector<std::string> candidates;
    for (const auto& [id, definition] : cfg["avatar"].object()->members())
        if (cfg["avatar"][nextStar(id.str())].isObject() && !fighter(id.str())) candidates.push_back(id.str());
    ASSERT_FALSE(candidates.empty()) << "a hero of the default world has a next star";

    for (const std::string& tpl : candidates) {
        SCOPED_TRACE(tpl);
        const Value tl = cfg["avatar"][tpl]["tl"];
        const Value required = tl[std::size_t{8}];
        ASSERT_TRUE(required.isArray());
        EXPECT_GT(required.length(), 0u) << "the template names its star-up materials";

        DefaultPlayer player;
        const std::string aid = tpl + "|90";
        const Value before = player.record();
        Value heroes = Json::parse(json(before["avatars"]));
        Value hero = Value::newObject({{"id", aid}, {"lv", tl[std::size_t{4}]}, {"slv", 1}});
        const Value phases = phaseList(cfg, tpl);
        if (phases.isArray()) hero.set("phase", phases[std::size_t{1}]);
        heroes.set(aid, hero);
        testing_net::growKeptPlayer(player.state.path(), player.uid, R"({"avatars": )" + json(heroes) + "}");

        std::vector<std::string> spare = spareHeroes(before, aid);
        Value aids = Value::newArray();
        for (std::size_t i = 0; i < required.length(); ++i) {
            const std::string need = required[i].toString();
            auto found = spare.begin();
            while (found != spare.end() && found->find(need) == std::string::npos) ++found;
            ASSERT_NE(found, spare.end()) << "he holds a spare hero for the requirement " << need;
            aids.push(Value(*found));
            spare.erase(found);
        }

        const std::string up = nextStar(tpl) + "|90";
        {
            TestGateway gateway(player.args());
            const Value answer = player.send(gateway, "user.star_up", Value::newObject({{"aid", aid}, {"aids", aids}}));
            ASSERT_EQ(answer["return_code"].toInt32(), 0) << json(answer);
            EXPECT_EQ(answer["data"]["lv"].toInt32(), 1);
        }
        const Value after = player.record();
        EXPECT_TRUE(after["avatars"][up].isObject()) << json(after["avatars"]);
        EXPECT_FALSE(after["avatars"][aid].isObject());
        for (std::size_t i = 0; i < aids.length(); ++i) EXPECT_FALSE(after["avatars"][aids[i].toString()].isObject());
    }
}

// Books of the configuration's skill book fed to one of level 1, as many as make the rise
// certain: the book is a level higher and its level x stars x the feeding factor in gold is taken;
// a book at the highest level lies above it.
TEST(GatewayDefaultGrowth, SkillBooksFedRaiseTheBookAndCostGold) {
    const Value cfg = configuration();
    const Value simple = cfg["system_simple"];
    const Value exp = simple["skill_book_exp"];
    ASSERT_TRUE(exp.isArray());
    ASSERT_GE(exp.length(), 7u);
    for (std::size_t i = 0; i < 7; ++i) EXPECT_TRUE(exp[i].isNumber()) << "skill_book_exp[" << i << "]";
    EXPECT_GT(exp[std::size_t{3}].toNumber(), 1) << "a book can rise from level 1";
    const std::string book = "E_6101_3";
    ASSERT_TRUE(cfg["equip"][book].isObject());
    const int star = starOf(book);
    const Value odds = simple["skill_book_rand"][std::size_t(star - 1)];
    ASSERT_TRUE(odds.isNumber()) << "a book of its stars adds a chance";
    ASSERT_GT(odds.toNumber(), 0);
    const int food = int(std::ceil(1 / odds.toNumber() - 1e-9));
    ASSERT_LE(food, 5) << "the food row holds five";

    DefaultPlayer player;
    const double gold = player.record()["gold"].toNumber();
    std::string items = R"({"1": {"eid": "E_6101_3", "lv": 1, "slv": 1})";
    Value eqids = Value::newArray();
    for (int i = 0; i < food; ++i) {
        items += ", \"" + std::to_string(i + 2) + R"(": {"eid": "E_6101_3", "lv": 1, "slv": 1})";
        eqids.push(Value(std::to_string(i + 2)));
    }
    testing_net::growKeptPlayer(player.state.path(), player.uid, R"({"my_equips": )" + items + "}}");
    const double cost = 1 * star * exp[std::size_t{5}].toNumber();
    ASSERT_GT(cost, 0) << "feeding costs gold";
    ASSERT_GE(gold, cost) << "the default player can pay it";
    {
        TestGateway gateway(player.args());
        const Value answer = player.send(gateway, "user.swallow_skillbook", Value::newObject({{"eqid", "1"}, {"eqids", eqids}}));
        ASSERT_EQ(answer["return_code"].toInt32(), 0) << json(answer);
    }
    const Value after = player.record();
    EXPECT_EQ(after["my_equips"]["1"]["slv"].toNumber(), 2);
    EXPECT_EQ(after["gold"].toNumber(), gold - cost);
    EXPECT_EQ(after["my_equips"].object()->members().size(), 1u) << json(after["my_equips"]);
}

}  // namespace
