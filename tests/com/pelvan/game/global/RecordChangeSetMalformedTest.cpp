// The change set of a reply against values of every wrong kind: each key of the record keeps what
// it had unless the reply holds a value of the kind the key takes; no NaN reaches the record, and
// the hero count follows only real heroes.
#include "com/pelvan/game/global/PlayerRecordPatch.h"

#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/global/GlobalFunction.h"
#include "com/pelvan/net/SendAndSelect.h"
#include "com/pelvan/utils/ReplyFields.h"
#include "platform/Json.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

using com::pelvan::game::global::GlobalData;
using com::pelvan::game::global::GlobalFunction;
using com::pelvan::game::global::PlayerRecordPatch;
using platform::Value;

namespace {

const Value kStart = Value::date(1700000000000.0);

Value makeRecord() {
    return Value::newObject(
        {{"coin", 100},
         {"gold", 200},
         {"mark", 3},
         {"medal", 4},
         {"vip_lv", 2},
         {"vip_exp", 50},
         {"energy", kStart},
         {"avatars", Value::newObject({{"A_1001_3|1", Value::newObject({{"lv", 1}})}})},
         {"my_equips", Value::newObject()},
         {"equips", Value::newArray({"old"})},
         {"avatar_soul", Value::newObject({{"s", 1}})},
         {"equip_soul", Value::newObject({{"e", 1}})},
         {"fragment", Value::newObject({{"equips", Value::newObject({{"f1", 1}})}})},
         {"attrs", Value::newObject({{"dust", Value::newArray({0, 1, 0, 0})},
                                     {"box_key", 5},
                                     {"dn_stone", 6},
                                     {"culture_book", 7},
                                     {"fragment_energy", kStart}})},
         {"records", Value::newObject({{"exploration_times", Value::newObject({{"mode_buy", 1}})}})},
         {"exploration", Value::newObject({{"stage_mode", 1}})}});
}

// Where each key of the change set lands.
const std::vector<std::pair<const char*, std::vector<const char*>>> kPaths = {
    {"coin", {"coin"}},
    {"gold", {"gold"}},
    {"mark", {"mark"}},
    {"medal", {"medal"}},
    {"vip_lv", {"vip_lv"}},
    {"vip_exp", {"vip_exp"}},
    {"box_key", {"attrs", "box_key"}},
    {"dn_stone", {"attrs", "dn_stone"}},
    {"culture_book", {"attrs", "culture_book"}},
    {"mode_buy", {"records", "exploration_times", "mode_buy"}},
    {"stage_mode", {"exploration", "stage_mode"}},
    {"energy", {"energy"}},
    {"fragment_energy", {"attrs", "fragment_energy"}},
    {"avatars", {"avatars"}},
    {"equips", {"equips"}},
    {"avatar_soul", {"avatar_soul"}},
    {"equip_soul", {"equip_soul"}},
    {"dust", {"attrs", "dust"}},
};

Value at(const Value& record, const std::vector<const char*>& path) {
    Value v = record;
    for (const char* key : path) v = v[key];
    return v;
}

// Whether a value reached the record somewhere as a NaN.
bool holdsNaN(const Value& v) {
    if (v.isNumber()) return std::isnan(v.asDouble());
    if (v.isDate()) return false;
    if (v.isObject()) {
        for (const auto& [key, entry] : v.object()->members()) {
            if (holdsNaN(entry)) return true;
        }
    }
    if (v.isArray()) {
        for (std::size_t i = 0; i < v.length(); ++i) {
            if (holdsNaN(v[i])) return true;
        }
    }
    return false;
}

class RecordChangeSetMalformedTest : public ::testing::Test {
protected:
    void SetUp() override {
        com::pelvan::utils::ReplyFields::resetForTests();
        GlobalData::s_mUserData = makeRecord();
        GlobalData::s_recountAvatars();
    }
    void TearDown() override { GlobalData::resetForTests(); }
    const Value& user() { return GlobalData::s_userData(); }
};

TEST_F(RecordChangeSetMalformedTest, EveryKeyKeepsItsValueAgainstEveryWrongKind) {
    const Value nan(std::numeric_limits<double>::quiet_NaN());
    const Value infinite(std::numeric_limits<double>::infinity());
    const std::vector<std::pair<std::string, Value>> wrong = {
        {"null", Value::null()},       {"text", Value("oops")},           {"number text", Value("12abc")},
        {"empty object", Value::newObject()}, {"list", Value::newArray({1})}, {"empty list", Value::newArray()},
        {"NaN", nan},                  {"infinity", infinite},            {"bool", Value(true)},
        {"number", Value(7)},
    };
    // The kinds each key takes: a number key takes numbers, a table key objects (equips also a
    // list), dust and the exploration's stage modifier a list, a time stamp a date or a number.
    auto takes = [](const std::string& key, const Value& v) {
        const bool finite = v.isNumber() && std::isfinite(v.asDouble());
        if (key == "energy" || key == "fragment_energy") return finite || v.isDate();
        if (key == "avatars" || key == "avatar_soul" || key == "equip_soul") return v.isObject();
        if (key == "equips") return v.isObject() || v.isArray();
        if (key == "dust" || key == "stage_mode") return v.isArray();
        return finite;
    };
    for (const auto& [key, path] : kPaths) {
        for (const auto& [name, value] : wrong) {
            SCOPED_TRACE(std::string(key) + " = " + name);
            GlobalData::s_mUserData = makeRecord();
            GlobalData::s_recountAvatars();
            const Value before = at(user(), path);
            const char* other = std::string(key) == "gold" ? "coin" : "gold";
            PlayerRecordPatch::updateUserData().apply(Value::newObject({{key, value}, {other, 999}}));
            const Value after = at(user(), path);
            EXPECT_EQ(user()[other].toNumber(), 999) << "the rest of the reply still counts";
            if (takes(key, value)) {
                EXPECT_TRUE(after.identical(value) || platform::LooseEquals(after, value));
            } else {
                EXPECT_TRUE(after.identical(before)) << platform::Json::stringify(after);
            }
            EXPECT_FALSE(holdsNaN(user()));
            EXPECT_EQ(GlobalData::s_userData_avatarNum(), static_cast<int>(user()["avatars"].length()));
        }
    }
}

// A coin or gold total, and every other figure a screen shows (the VIP experience among them),
// takes only a whole count the record holds (from 0 to 2^31 - 1): a negative, huge or broken one is
// left alone.
TEST_F(RecordChangeSetMalformedTest, NumbersOfEveryValidSizeAreTaken) {
    const struct {
        Value value;
        bool aTotal;
    } kCases[] = {{Value(0), true},          {Value(2147483647.0), true}, {Value(-5), false},
                  {Value(1e12), false},      {Value(2147483648.0), false}, {Value(0.5), false}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.value.toString());
        GlobalData::s_mUserData = makeRecord();
        const double coinBefore = user()["coin"].toNumber();
        const double vipBefore = user()["vip_exp"].toNumber();
        PlayerRecordPatch::updateUserData().apply(Value::newObject({{"coin", c.value}, {"vip_exp", c.value}}));
        EXPECT_EQ(user()["coin"].toNumber(), c.aTotal ? c.value.toNumber() : coinBefore);
        EXPECT_EQ(user()["vip_exp"].toNumber(), c.aTotal ? c.value.toNumber() : vipBefore);
    }
}

TEST_F(RecordChangeSetMalformedTest, OnlyRealHeroesAreMergedAndCounted) {
    ASSERT_EQ(GlobalData::s_userData_avatarNum(), 1);
    GlobalFunction::update_UserData(Value::newObject(
        {{"new_avatars", Value::newObject({{"A_2002_2|2", Value::newObject()}, {"A_3003_1|3", Value::null()}})}}));
    EXPECT_EQ(GlobalData::s_userData_avatarNum(), 2) << "a null entry is no hero";
    EXPECT_FALSE(user()["avatars"].has("A_3003_1|3"));
    // A table of heroes that is none leaves the heroes: the bag check still sees them.
    for (const Value& bad : {Value("oops"), Value::newArray(), Value(3)}) {
        GlobalFunction::update_UserData(Value::newObject({{"avatars", bad}, {"new_avatars", bad}}));
        EXPECT_EQ(user()["avatars"].length(), 2u);
        EXPECT_EQ(GlobalData::s_userData_avatarNum(), 2);
    }
    // A payment after a change set with coins as text is still a number.
    GlobalFunction::update_UserData(Value::newObject({{"coin", "12abc"}}));
    GlobalFunction::payCoinVip(10, false, 0);
    EXPECT_TRUE(user()["coin"].isNumber());
    EXPECT_EQ(user()["coin"].toNumber(), 90);
}

TEST_F(RecordChangeSetMalformedTest, EnergyAsTextDoesNotReadAsFull) {
    GlobalData::s_mConfig_simple = Value::newObject({{"energy_config", Value::newArray({60, 0, 5, 200})}});
    Value(user()).set("lv", 1);
    com::pelvan::net::SendAndSelect::s_systemTimer_nowSecond = 1700000000.0 + 60;   // one minute after the start
    const auto before = GlobalFunction::getEnergy();
    GlobalFunction::update_UserData(Value::newObject({{"energy", "full"}}));
    EXPECT_TRUE(user()["energy"].identical(kStart));
    EXPECT_EQ(GlobalFunction::getEnergy().energy, before.energy);
    EXPECT_LT(before.energy, before.max);
    com::pelvan::net::SendAndSelect::s_systemTimer_nowSecond = 0;
}

}  // namespace
