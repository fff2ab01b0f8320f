// The test gateway's reply mutator: one change per reply, the same again for the same seed, every
// kind of change reachable, and only the command it was asked for.

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "ReplyMutator.h"
#include "platform/Json.h"
#include "platform/Value.h"

namespace {

using platform::Json;
using platform::Value;
using zav::tools::ReplyMutator;

const char* kReply = R"({"method": "user.login", "params": {"actionID": "a1"}, "return_code": 0,
    "data": {"coin": 500, "name": "Ada", "vip": true, "records": {"fragment_energy_times": 2, "guide": [1, 2]},
             "avatars": [{"id": "h1|1", "lv": 3}], "none": []}})";

Value reply() { return Json::parse(kReply); }

// Every leaf and container of `v` by its path, as JSON text.
void flatten(const Value& v, const std::string& path, std::map<std::string, std::string>& out) {
    out[path] = Json::stringify(v);
    if (v.isObject())
        for (const auto& [key, member] : v.object()->members()) flatten(member, path + "." + std::string(key.view()), out);
    if (v.isArray())
        for (std::size_t i = 0; i < v.length(); ++i) flatten(v[i], path + "." + std::to_string(i), out);
}

TEST(GatewayReplyMutator, TheOptionTakesASeedAndACommand) {
    struct Case {
        const char* spec;
        bool valid;
        std::uint64_t seed;
        const char* command;
        std::size_t onlyRequest = 0;
    };
    for (const Case& c : {Case{"7", true, 7, ""}, Case{"12:user.gamble", true, 12, "user.gamble"},
                          Case{"12:user.gamble:3", true, 12, "user.gamble", 3}, Case{"12:user.gamble:0", false, 0, ""},
                          Case{"12:user.gamble:", false, 0, ""}, Case{"12:user.gamble:x", false, 0, ""},
                          Case{"12::3", false, 0, ""},
                          Case{"", false, 0, ""}, Case{"x", false, 0, ""}, Case{"7:", false, 0, ""},
                          Case{"-3", false, 0, ""}, Case{"7x:user.gamble", false, 0, ""}}) {
        std::string error;
        const auto m = ReplyMutator::parse(c.spec, error);
        ASSERT_EQ(m.has_value(), c.valid) << c.spec;
        if (!c.valid) {
            EXPECT_FALSE(error.empty()) << c.spec;
            continue;
        }
        EXPECT_EQ(m->seed(), c.seed) << c.spec;
        EXPECT_EQ(m->command(), c.command) << c.spec;
        EXPECT_EQ(m->onlyRequest(), c.onlyRequest) << c.spec;
    }
}

// With a request number only that request of the command is mutated, as the same seed mutates it
// when every request is; the others go as they are.
TEST(GatewayReplyMutator, OneRequestOfTheCommandOnly) {
    std::string error;
    auto every = ReplyMutator::parse("5:user.gamble", error);
    auto third = ReplyMutator::parse("5:user.gamble:3", error);
    ASSERT_TRUE(every && third) << error;
    for (int request = 1; request <= 5; ++request) {
        SCOPED_TRACE(request);
        Value a = reply(), b = reply();
        const Value byEvery = every->mutate("user.gamble", a, Value());
        const Value byThird = third->mutate("user.gamble", b, Value());
        ASSERT_FALSE(byEvery.isUndefined());
        if (request != 3) {
            EXPECT_TRUE(byThird.isUndefined());
            EXPECT_EQ(Json::stringify(b), Json::stringify(reply()));
            continue;
        }
        EXPECT_EQ(Json::stringify(byThird), Json::stringify(byEvery));
        EXPECT_EQ(Json::stringify(b), Json::stringify(a));
        EXPECT_EQ(byThird["request"].toNumber(), 3);
    }
}

TEST(GatewayReplyMutator, EachReplyChangesInOnePlaceTheSameWayForTheSameSeed) {
    std::map<std::string, std::string> before;
    flatten(reply()["data"], "data", before);
    std::set<std::string> kinds;
    std::set<std::string> fields;
    for (std::uint64_t seed = 0; seed < 300; ++seed) {
        const ReplyMutator mutator(seed, "");
        Value once = reply(), again = reply();
        const Value change = mutator.mutateOne("user.login", 1, once, Value());
        mutator.mutateOne("user.login", 1, again, Value());
        ASSERT_TRUE(change.isObject()) << seed;
        EXPECT_EQ(Json::stringify(once), Json::stringify(again)) << "seed " << seed << " plays the same again";
        const std::string kind = change["kind"].asString(), field = change["field"].asString();
        kinds.insert(kind);
        fields.insert(field);
        EXPECT_EQ(change["seed"].toNumber(), double(seed));
        if (kind == "error") {
            EXPECT_NE(once["return_code"].toNumber(), 0) << seed;
            EXPECT_EQ(Json::stringify(once["data"]), Json::stringify(reply()["data"])) << seed;
            continue;
        }
        EXPECT_EQ(once["return_code"].toNumber(), 0) << seed;
        // Only the field and what lies inside it differ.
        std::map<std::string, std::string> after;
        if (once.has("data")) flatten(once["data"], "data", after);
        for (const auto& [path, text] : before) {
            const bool inside = path == field || path.rfind(field + ".", 0) == 0;
            const bool onTheWay = field.rfind(path + ".", 0) == 0;
            if (inside || onTheWay) continue;
            EXPECT_EQ(after[path], text) << "seed " << seed << " changed " << path << " besides " << field;
        }
        const auto now = after.find(field);
        if (kind == "drop") {
            EXPECT_EQ(now, after.end()) << seed << " " << field;
            continue;
        }
        ASSERT_NE(now, after.end()) << seed << " " << field;
        EXPECT_NE(now->second, before[field]) << seed << " " << field;
        if (kind == "huge") {
            EXPECT_EQ(now->second, "1000000000000000") << seed;
        } else if (kind == "empty") {
            EXPECT_EQ(now->second, "[]") << seed;
        } else if (kind == "negative") {
            EXPECT_LT(Json::parse(now->second).toNumber(), 0) << seed;
        }
    }
    EXPECT_EQ(kinds, (std::set<std::string>{"drop", "retype", "negative", "huge", "empty", "error"}));
    for (const char* f : {"data", "data.coin", "data.records.fragment_energy_times", "data.avatars.0.lv"})
        EXPECT_TRUE(fields.count(f)) << f << " is never picked";
    EXPECT_FALSE(fields.count("data.none.0"));
}

TEST(GatewayReplyMutator, OtherCommandsAndRefusalsGoAsTheyAre) {
    ReplyMutator mutator(5, "user.gamble");
    Value login = reply();
    EXPECT_TRUE(mutator.mutate("user.login", login, Value()).isUndefined());
    EXPECT_EQ(Json::stringify(login), Json::stringify(reply()));

    ReplyMutator every(5, "");
    Value refused = reply();
    refused.set("return_code", 3);
    EXPECT_TRUE(every.mutate("user.login", refused, Value()).isUndefined());
    // Each request of a command gets its own pick: the second differs from the first somewhere in
    // the first few seeds.
    bool differs = false;
    for (std::uint64_t seed = 0; seed < 10 && !differs; ++seed) {
        ReplyMutator counted(seed, "");
        Value first = reply(), second = reply();
        counted.mutate("user.login", first, Value());
        counted.mutate("user.login", second, Value());
        differs = Json::stringify(first) != Json::stringify(second);
    }
    EXPECT_TRUE(differs);
}

TEST(GatewayReplyMutator, ARefusalTakesTheCommandsCodesAndTheScenariosOwn) {
    std::set<int> codes;
    const Value scenario = Json::parse(R"({"$error_codes": [17]})");
    for (std::uint64_t seed = 0; seed < 1500; ++seed) {
        Value r = reply();
        r.set("method", "user.get_gift_msg");
        const Value change = ReplyMutator(seed, "").mutateOne("user.get_gift_msg", 1, r, scenario);
        if (change["kind"].asString() == "error") codes.insert(r["return_code"].toInt32());
    }
    EXPECT_EQ(codes, (std::set<int>{1, 5, 17, 100000, 100002}));
    // The commands' own refusals beside the common ones; a command of none has the common ones.
    struct Own {
        const char* command;
        std::set<int> codes;
    };
    for (const Own& own : {Own{"user.full_fragment_energy", {1, 10075, 10135, 100000, 100002}},
                           Own{"user.enter_zoneboss", {1, 10087, 32007, 100000, 100002}},
                           Own{"user.init_user", {1, 10012, 90123, 100000, 100002}},
                           Own{"user.gamble", {1, 100000, 100002}}}) {
        const auto list = ReplyMutator::errorCodesOf(own.command);
        EXPECT_EQ(std::set<int>(list.begin(), list.end()), own.codes) << own.command;
    }
}

}  // namespace
