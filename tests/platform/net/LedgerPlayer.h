#pragma once
// A kept player of a ledger test: signed in once at noon to a gateway as scripts/run starts it (the
// default scenario with a state folder), grown as the test says while no gateway runs, with the
// world's replies of the test laid over the default scenario's; his requests, his record, and the
// check that a refusal carries its reason's code and changes nothing.

#include <gtest/gtest.h>

#include <fstream>
#include <initializer_list>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "platform/Json.h"
#include "platform/Value.h"
#include "platform/net/GatewayTestScenario.h"
#include "platform/net/KeptPlayerCalls.h"
#include "platform/net/KeptPlayerFile.h"
#include "platform/net/TestGateway.h"
#include "support/ScratchDir.h"

namespace testing_net {

inline std::string json(const platform::Value& v) {
    return v.isUndefined() ? "(none)" : platform::Json::stringify(v, keptStateJson());
}

inline platform::Value readJson(const std::string& path) {
    std::ifstream in(path);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return platform::Json::parse(bytes.str(), keptStateJson());
}

// The default scenario's configuration ("cfg"), and the words it gives a refusal's code.

inline const platform::Value& configuration() {
    static const platform::Value cfg = readJson(gateway_test::kDefaultScenario + "/sys.get_config.json")["data"]["cfg"];
    return cfg;
}
inline std::string wordsOf(int code) { return refusalWords(configuration(), code); }

// A reply of the default scenario ("<method>.json", whole), and the record a new player starts from
// (its login reply's "$start"): his first totals, heroes and stones.
inline platform::Value scenarioReply(const std::string& method) {
    return readJson(gateway_test::kDefaultScenario + "/" + method + ".json");
}
inline const platform::Value& startGrant() {
    static const platform::Value grant = scenarioReply("user.login")["$start"];
    return grant;
}

// A new player's task steps: every task the configuration has, at its first step.
inline std::string firstTaskSteps() {
    platform::Value steps = platform::Value::newObject();
    const platform::Value tasks = configuration()["task"];
    if (tasks.isObject())
        for (const auto& [type, section] : tasks.object()->members()) steps.set(type.view(), 0);
    return json(steps);
}

// The player, signed in once at noon and grown as it says while no gateway runs; the
// scenario's folders after the default one (each reply "$merge"d over the default's).
struct LedgerPlayer {
    zavtest::ScratchDir state;
    zavtest::ScratchDir world;
    std::string uid;

    explicit LedgerPlayer(const std::string& grown, const std::map<std::string, std::string>& worldReplies = {}) {
        for (const auto& [method, reply] : worldReplies) std::ofstream(world.path() / (method + ".json")) << reply;
        {
            TestGateway gateway(args());
            uid = gateway.call("user.login", loginParams())["data"]["uid"].toString();
        }
        growKeptPlayer(state.path(), uid, grown);
    }
    std::vector<std::string> args() const {
        return {"--scenario", gateway_test::kDefaultScenario, "--scenario", world.path().string(),
                "--state", state.path().string(), "--server-now", platform::NumberToString(gateway_test::kNoon)};
    }
    static platform::Value loginParams() {
        return platform::Value::newObject(
            {{"session_key", "ledger@example.com"}, {"sessionid", "secret42"}, {"pf", "tvun"}, {"zone", "999-02"}});
    }
    platform::Value record(const TestGateway& gateway) const { return signedInRecord(gateway, loginParams()); }
    platform::Value send(const TestGateway& gateway, const std::string& method, const std::string& params,
                         const std::string& id) const {
        return sendAs(gateway, uid, method, params, id);
    }
};

struct Refusal {
    const char* why;
    std::string params;
    int code;
    const char* words;   // what the configured words of the code say
};

// Each refusal changes nothing and carries its reason's code, whose words name the reason. Each is
// sent under an action id of its own, also when the same player is checked again.
inline void expectRefusals(const LedgerPlayer& player, const TestGateway& gateway, const char* method,
                           std::initializer_list<Refusal> refusals) {
    const std::string before = json(player.record(gateway));
    static int sent = 0;   // over every call: a player checked twice never reuses an action id
    for (const Refusal& r : refusals) {
        SCOPED_TRACE(r.why);
        const platform::Value answer =
            player.send(gateway, method, r.params, std::string(method) + "-refused-" + std::to_string(++sent));
        EXPECT_EQ(answer["return_code"].toInt32(), r.code) << json(answer);
        EXPECT_NE(wordsOf(r.code).find(r.words), std::string::npos) << r.code << ": " << wordsOf(r.code);
        EXPECT_EQ(json(player.record(gateway)), before) << "a refusal changes nothing";
    }
}

}  // namespace testing_net
