// A new account's start at the test gateway kept as scripts/run starts it: every field of his
// sign-in answer is the world's start grant or his own start, whatever the scenario's scripted
// sign-in record (another player's) holds; a restart shows the same record, and a returning
// player's kept record is his own.

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "platform/Json.h"
#include "platform/Value.h"
#include "platform/net/GatewayTestScenario.h"
#include "platform/net/TestGateway.h"

namespace {

namespace fs = std::filesystem;
using platform::Json;
using platform::Value;
using testing_net::TestGateway;
using gateway_test::kDefaultScenario;

const platform::JsonOptions kDates{true, 0};

struct ScratchDir {
    ScratchDir() {
        static int counter = 0;
        path = fs::temp_directory_path() /
               ("zav-start-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        fs::remove_all(path);
        fs::create_directories(path);
    }
    ~ScratchDir() {
        std::error_code ec;
        fs::remove_all(path, ec);
    }
    fs::path path;
};

// The gateway as scripts/run starts it (a kept state), on the default scenario and `over` folders.
std::vector<std::string> keptArgs(const fs::path& state, const std::vector<fs::path>& over = {}) {
    std::vector<std::string> args = {"--scenario", kDefaultScenario};
    for (const fs::path& folder : over) args.insert(args.end(), {"--scenario", folder.string()});
    args.insert(args.end(), {"--state", state.string(), "--server-now", "2026-03-01T12:00:00Z"});
    return args;
}

Value loginParams(const std::string& account) {
    return Value::newObject({{"session_key", account}, {"sessionid", "secret42"}, {"pf", "tvun"}, {"zone", "999-02"}});
}

Value signIn(const TestGateway& gateway, const std::string& account) {
    return gateway.call("user.login", loginParams(account))["data"];
}

// Every figure and word of `record` changed (numbers 7 more, words with a tail, dates a day
// later, a stray member in each object), down to every level: another player's record, as unlike
// the scenario's as it can be while it keeps its shape.
Value spoilt(const Value& record) {
    if (record.isNumber()) return Value(record.toNumber() + 7);
    if (record.isString()) return Value(record.asString() + "-other");
    if (record.isDate()) return Value::date(record.dateMs() + 86400000.0);
    if (record.isBool()) return Value(!record.toBoolean());
    if (record.isArray()) {
        Value out = Value::newArray();
        for (std::size_t i = 0; i < record.length(); ++i) out.push(spoilt(record[i]));
        out.push(Value(44));
        return out;
    }
    if (record.isObject()) {
        Value out = Value::newObject();
        for (const auto& [key, value] : record.object()->members()) out.set(key.view(), spoilt(value));
        out.set("stray", Value(123457));
        return out;
    }
    return Value(123457);   // null: a figure
}

// A folder whose sign-in record is the default's spoilt throughout, with figures of another player
// of its own (gold 123457, level 44, a stray hero and a stray item). Its "uid" and "sessionid" are
// kept: where the server's numbering of accounts begins and the sign-in's session, not figures.
fs::path spoiltSignIn(const fs::path& folder) {
    fs::create_directories(folder);
    std::ifstream in(kDefaultScenario + "/user.login.json", std::ios::binary);
    const Value scenario = Json::parse(std::string(std::istreambuf_iterator<char>(in), {}), kDates);
    Value data = spoilt(scenario["data"]);
    data.set("uid", scenario["data"]["uid"]);
    data.set("sessionid", scenario["data"]["sessionid"]);
    data.set("gold", 123457);
    data.set("lv", 44);
    Value(data["avatars"]).set("A_1001_3|77", Value::newObject({{"id", "A_1001_3|77"}, {"lv", 44}}));
    data.set("my_equips", Value::newObject({{"901", Value::newObject({{"eid", "E_1101_3"}, {"lv", 9}})}}));
    data.set("combat_score", Value::newObject({{"normal", Value::newObject({{"M_1", Value::newArray({1, Value::newArray({3, 3, 3})})}})}}));
    Value file = Value::newObject({{"data", data}});
    std::ofstream(folder / "user.login.json", std::ios::binary) << Json::stringify(file, kDates);
    return folder;
}

// The members (paths, "a.b.c") where two records differ.
void differences(const Value& a, const Value& b, const std::string& at, std::set<std::string>& out) {
    if (a.isObject() && b.isObject()) {
        std::set<std::string> keys;
        for (const auto& [key, value] : a.object()->members()) keys.insert(key.str());
        for (const auto& [key, value] : b.object()->members()) keys.insert(key.str());
        for (const std::string& key : keys) differences(a[key], b[key], at.empty() ? key : at + "." + key, out);
        return;
    }
    if (Json::stringify(a, kDates) != Json::stringify(b, kDates)) out.insert(at.empty() ? "(the record)" : at);
}

std::string listed(const std::set<std::string>& paths) {
    std::string s;
    for (const std::string& p : paths) s += "\n  " + p;
    return s;
}

// A new account's sign-in answer is the same whatever another player's record the scenario's
// sign-in holds: no figure, mark, count or list of the scenario's player reaches him.
TEST(GatewayNewAccountStart, NoFieldOfTheScenariosSignInRecordReachesANewAccount) {
    ScratchDir plain, other, folder;
    const fs::path spoilt = spoiltSignIn(folder.path / "other-player");
    Value fromDefault, fromOther;
    {
        TestGateway gateway(keptArgs(plain.path));
        fromDefault = signIn(gateway, "newcomer@example.com");
    }
    {
        TestGateway gateway(keptArgs(other.path, {spoilt}));
        fromOther = signIn(gateway, "newcomer@example.com");
    }
    ASSERT_TRUE(fromDefault.isObject());
    std::set<std::string> leaked;
    differences(fromDefault, fromOther, "", leaked);
    EXPECT_TRUE(leaked.empty()) << "fields of a new account that follow the scenario's sign-in record:" << listed(leaked);
    EXPECT_EQ(fromOther["gold"].toNumber(), 5000);
    EXPECT_EQ(fromOther["lv"].toNumber(), 30);
    EXPECT_FALSE(fromOther["avatars"].has("A_1001_3|77"));
    EXPECT_FALSE(fromOther.has("my_equips"));
    EXPECT_FALSE(fromOther.has("combat_score"));
}

}  // namespace
