// A new account's start at the test gateway kept as scripts/run starts it: every field of his
// sign-in answer is the world's start grant or his own start, whatever the scenario's scripted
// sign-in record (another player's) holds; a restart shows the same record, and a returning
// player's kept record is his own.

#include <gtest/gtest.h>


#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "platform/Json.h"
#include "platform/Value.h"
#include "platform/net/GatewayTestScenario.h"
#include "platform/net/TestGateway.h"
#include "support/ScratchDir.h"

namespace {

namespace fs = std::filesystem;
using platform::Json;
using platform::Value;
using testing_net::TestGateway;
using gateway_test::kDefaultScenario;

const platform::JsonOptions kDates{true, 0};

using zavtest::ScratchDir;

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
    const fs::path spoilt = spoiltSignIn(folder.path() / "other-player");
    Value fromDefault, fromOther;
    {
        TestGateway gateway(keptArgs(plain.path()));
        fromDefault = signIn(gateway, "newcomer@example.com");
    }
    {
        TestGateway gateway(keptArgs(other.path(), {spoilt}));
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

// The default world's start grant, as its sign-in reply file holds it.
Value defaultGrant() {
    std::ifstream in(kDefaultScenario + "/user.login.json", std::ios::binary);
    return Json::parse(std::string(std::istreambuf_iterator<char>(in), {}), kDates)["$start"];
}

std::string shown(const Value& v) { return Json::stringify(v, kDates); }

// Each field of a new account's sign-in answer is the world's grant or his own start: the counts
// of his own (his first day, no sign, no arena fight, no fund, boxes or payments, the first list
// sizes, created now), the server's numbering, session and time, and nothing else; every field of
// the grant is his. So in the default world and in one whose scripted sign-in is another player's.
class GatewayNewAccountFields : public testing::TestWithParam<bool> {};

TEST_P(GatewayNewAccountFields, EachFieldIsTheWorldsGrantOrHisOwnStart) {
    ScratchDir state, folder;
    std::vector<fs::path> over;
    if (GetParam()) over.push_back(spoiltSignIn(folder.path() / "other-player"));
    TestGateway gateway(keptArgs(state.path(), over));
    const Value answer = signIn(gateway, "newcomer@example.com");
    const Value grant = defaultGrant();
    ASSERT_TRUE(grant.isObject() && grant.has("gold") && grant.has("avatars")) << "the default world gives a start";
    const Value now = Value::date(1772366400000);   // the gateway's clock
    const Value own = Json::parse(R"({
        "uid": "10001", "sessionid": "session-1", "name": "", "msg_num": 0, "apply_num": 0, "catena": 1,
        "attrs": {"login_total": 1, "pvp_count": 0, "pvp_sucess_count": 0, "pvp_rank": null,
                  "avatar_culture": null, "friend_len": 20, "avatar_len": 50, "fund": {"money": 0},
                  "box_key": {"box": {"num": 0}, "key": {"num": 0}}, "time_pay": {"money": 0}},
        "records": {"current_rank": 300, "everyday_gift": [], "vip_gift": [], "free_wager_count": 0}
    })", kDates);
    // Own, with figures of their own kind the line above does not spell out.
    const std::set<std::string> ownToo = {"task", "add_time", "login_time", "attrs.sign_in", "attrs.fund_add_time"};
    for (const char* group : {"", "attrs", "records", "exploration"}) {
        const Value in = *group ? answer[group] : answer;
        ASSERT_TRUE(in.isObject()) << group;
        for (const auto& [key, value] : in.object()->members()) {
            const std::string path = (*group ? std::string(group) + "." : std::string()) + key.str();
            if (!*group && (key.view() == "attrs" || key.view() == "records" || key.view() == "exploration")) continue;
            const Value ownValue = *group ? own[group][key.view()] : own[key.view()];
            const Value granted = *group ? grant[group][key.view()] : grant[key.view()];
            if (ownToo.count(path)) continue;
            if (!ownValue.isUndefined()) EXPECT_EQ(shown(value), shown(ownValue)) << path << ": his own start";
            else if (!granted.isUndefined()) EXPECT_EQ(shown(value), shown(granted)) << path << ": the grant's";
            else ADD_FAILURE() << path << " = " << shown(value) << " is neither the grant's nor his own start";
        }
    }
    for (const auto& [key, value] : grant.object()->members()) {
        if (value.isObject() && (key.view() == "attrs" || key.view() == "records" || key.view() == "exploration")) {
            for (const auto& [k, v] : value.object()->members())
                EXPECT_TRUE(answer[key.view()].has(k.view())) << key.str() << "." << k.str() << " of the grant is not his";
        } else if (key.view() == "friends") {
            // His friends are not a sign-in field: his friend list answers them, the grant's rows.
            const Value rows = gateway.call("user.get_friends", Value::newObject(), answer["uid"].asString())["data"]["friends_list"];
            Value uids = Value::newArray();
            for (std::size_t i = 0; rows.isArray() && i < rows.length(); ++i) uids.push(rows[i]["uid"]);
            EXPECT_EQ(shown(uids), shown(value)) << "the grant's friends are his friend list";
            EXPECT_FALSE(answer.has("friends")) << "nor answered at the sign-in";
        } else {
            EXPECT_TRUE(answer.has(key.view())) << key.str() << " of the grant is not his";
        }
    }
    for (const auto& [key, value] : own.object()->members()) {
        if (!value.isObject()) {
            EXPECT_TRUE(answer.has(key.view())) << key.str() << " of his own start is missing";
            continue;
        }
        for (const auto& [k, v] : value.object()->members())
            EXPECT_TRUE(answer[key.view()].has(k.view())) << key.str() << "." << k.str() << " of his own start is missing";
    }
    EXPECT_EQ(shown(answer["add_time"]), shown(now));
    EXPECT_EQ(shown(answer["login_time"]), shown(now));
    EXPECT_EQ(shown(answer["attrs"]["fund_add_time"]), shown(now));
    EXPECT_EQ(answer["attrs"]["sign_in"]["n"].toNumber(), 0) << "no sign yet";
}

INSTANTIATE_TEST_SUITE_P(SignIns, GatewayNewAccountFields, testing::Bool(),
                         [](const auto& info) { return std::string(info.param ? "AnotherPlayersScripted" : "Default"); });

// The grant is the world's: a world that gives another start (a folder laying its own figures over
// the default grant) starts every new account with those, the rest of the grant as it was.
TEST(GatewayNewAccountStart, AWorldsOwnGrantIsWhatItsNewAccountsStartWith) {
    ScratchDir state, folder;
    std::ofstream(folder.path() / "user.login.json")
        << R"({"$merge": true, "$start": {"gold": 777, "lv": 31, "attrs": {"dn_stone": 5}}})";
    TestGateway gateway(keptArgs(state.path(), {folder.path()}));
    const Value answer = signIn(gateway, "newcomer@example.com");
    EXPECT_EQ(answer["gold"].toNumber(), 777);
    EXPECT_EQ(answer["lv"].toNumber(), 31);
    EXPECT_EQ(answer["attrs"]["dn_stone"].toNumber(), 5);
    EXPECT_EQ(answer["coin"].toNumber(), 100) << "the rest of the default grant";
    EXPECT_EQ(answer["attrs"]["culture_book"].toNumber(), 20) << "the rest of the default grant";
    EXPECT_EQ(answer["attrs"]["login_total"].toNumber(), 1) << "his own start";
    // A later folder whose sign-in is scripted whole (a road's own player) leaves the grant as it is.
    ScratchDir again, scripted;
    std::ofstream(scripted.path() / "user.login.json")
        << R"({"data": {"uid": "10001", "sessionid": "session-1", "name": "Road", "lv": 50, "gold": 1, "coin": 2}})";
    TestGateway road(keptArgs(again.path(), {folder.path(), scripted.path()}));
    const Value onRoad = signIn(road, "newcomer@example.com");
    EXPECT_EQ(onRoad["gold"].toNumber(), 777);
    EXPECT_EQ(onRoad["lv"].toNumber(), 31);
    EXPECT_EQ(onRoad["name"].asString(), "");
    EXPECT_TRUE(onRoad["avatars"].has("A_1001_3|1"));
}

// The sandbox's coin ledger of a new kept account starts from his coins (the grant's), not from the
// scripted sign-in player's.
TEST(GatewayNewAccountStart, TheCoinLedgerStartsFromHisOwnCoins) {
    ScratchDir state, folder;
    const fs::path spoilt = spoiltSignIn(folder.path() / "other-player");
    std::vector<std::string> args = keptArgs(state.path(), {spoilt});
    args.insert(args.end(), {"--sandbox", (state.path() / "sandbox.key").string()});
    TestGateway gateway(args);
    const Value answer = signIn(gateway, "newcomer@example.com");
    const Value ledger = gateway.call("user.get_coin", Value::newObject(), answer["uid"].toString());
    EXPECT_EQ(answer["coin"].toNumber(), 100);
    EXPECT_EQ(ledger["data"]["user"]["coin"].toNumber(), 100) << "the ledger of his coins";
}

// What a kept player did stays his across restarts: the sign-in after a restart answers the same
// record, also when the scenario's scripted sign-in has become another player's altogether.
TEST(GatewayNewAccountStart, ARestartShowsTheSameRecordAndAReturningPlayerIsHisOwn) {
    ScratchDir state, folder;
    const fs::path spoilt = spoiltSignIn(folder.path() / "other-player");
    Value before;
    std::string uid;
    {
        TestGateway gateway(keptArgs(state.path()));
        uid = signIn(gateway, "player@example.com")["uid"].toString();
        gateway.call("user.init_user", Value::newObject({{"name", "Tamsin"}, {"aid", "A_1401_4"}}), uid);
        gateway.call("user.full_energy", Value::newObject({{"actionID", "buy-1"}}), uid);
        before = signIn(gateway, "player@example.com");
    }
    ASSERT_EQ(before["name"].asString(), "Tamsin");
    ASSERT_LT(before["coin"].toNumber(), 100) << "the energy was paid for";
    for (const bool other : {false, true}) {
        SCOPED_TRACE(other ? "the scripted sign-in another player's" : "the same world");
        TestGateway again(other ? keptArgs(state.path(), {spoilt}) : keptArgs(state.path()));
        const Value after = signIn(again, "player@example.com");
        std::set<std::string> changed;
        differences(before, after, "", changed);
        EXPECT_TRUE(changed.empty()) << "changed by the restart:" << listed(changed);
    }
}

// A player kept before his record held his letters, requests and (unnamed) name signs in with them
// as a new account's start has them, the rest of his record as it was.
TEST(GatewayNewAccountStart, AnEarlierKeptPlayerSignsInWithHisOwnCounts) {
    ScratchDir state;
    std::string uid;
    Value before;
    {
        TestGateway gateway(keptArgs(state.path()));
        before = signIn(gateway, "player@example.com");
        uid = before["uid"].toString();
    }
    const fs::path file = state.path() / ("player-" + uid + ".json");
    std::ifstream in(file, std::ios::binary);
    Value kept = Json::parse(std::string(std::istreambuf_iterator<char>(in), {}), kDates);
    for (const char* member : {"name", "msg_num", "apply_num"}) Value(kept["record"]).remove(member);
    std::ofstream(file, std::ios::binary | std::ios::trunc) << Json::stringify(kept, kDates);
    TestGateway again(keptArgs(state.path()));
    const Value after = signIn(again, "player@example.com");
    std::set<std::string> changed;
    differences(before, after, "", changed);
    EXPECT_TRUE(changed.empty()) << "unlike his sign-in before:" << listed(changed);
}

// A player whose state file was damaged and set aside starts again as a new account does: the
// grant and his own start, not a record without his counts.
TEST(GatewayNewAccountStart, APlayerSetAsideStartsAgainAsANewAccount) {
    ScratchDir state, fresh;
    std::string uid;
    {
        TestGateway gateway(keptArgs(state.path()));
        uid = signIn(gateway, "player@example.com")["uid"].toString();
        gateway.call("user.init_user", Value::newObject({{"name", "Tamsin"}, {"aid", "A_1401_4"}}), uid);
    }
    std::ofstream(state.path() / ("player-" + uid + ".json"), std::ios::trunc) << "{\"record\": {\"na";
    Value anew, newcomer;
    {
        TestGateway gateway(keptArgs(state.path()));
        anew = signIn(gateway, "player@example.com");
    }
    {
        TestGateway gateway(keptArgs(fresh.path()));
        newcomer = signIn(gateway, "player@example.com");
    }
    EXPECT_TRUE(fs::exists(state.path() / ("player-" + uid + ".json.corrupt")));
    std::set<std::string> changed;
    differences(newcomer, anew, "", changed);
    EXPECT_TRUE(changed.empty() && anew.isObject()) << "unlike a new account's start:" << listed(changed);
}

}  // namespace
