// Stat groups and the compact teams of other players, with fake calculators.
#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/global/GlobalFunction.h"
#include "com/pelvan/game/global/FakeCalculators.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using com::pelvan::game::global::GlobalData;
using com::pelvan::game::global::GlobalFunction;
using com::pelvan::game::global::RuleCalculators;
using platform::Value;

namespace {

// The ten stat names in the order in which a stat group must hold them. The tests build groups
// from a hero, from an equipment set and from a rival's data, using fake calculators whose figures
// are set per id and whose log shows which heroes were built and cleared. The second half turns
// the compact arrays that describe other players into equipment slots, hero records and DN
// members, and checks which malformed entries are dropped.
const char* kKeys[] = {"hp", "ap", "deph", "dema", "range", "speed", "hit", "crit", "tough", "flee"};

// Keeps the members' own order, so comparing with this list also fixes the key order. The value
// must be an object, since its members are read without a check.
std::vector<std::string> keysOf(const Value& v) {
    std::vector<std::string> out;
    for (const auto& [key, member] : v.object()->members()) out.push_back(key.str());
    return out;
}

using testing_rules::texts;

class StatGroupTest : public testing_rules::RulesFixture {};

TEST_F(StatGroupTest, HeroGroup) {
    const Value zero = GlobalFunction::getAvatarAndEquipAttInit();
    EXPECT_EQ(keysOf(zero), std::vector<std::string>(std::begin(kKeys), std::end(kKeys)));
    // The zeros have to be integers, not doubles or texts, so that sums of whole numbers stay
    // integers.
    for (const char* key : kKeys) EXPECT_TRUE(zero[key].isInt() && zero[key].asInt() == 0) << key;

    EXPECT_EQ(GlobalFunction::getOneGroupAvatarAttValues("")["hp"].toNumber(), 0);
    EXPECT_TRUE(fake->log.empty()) << "no hero built for an empty id";

    fake->heroes["A_1001_3|1"] = {.hp = 500, .ap = 60, .deph = 7, .dema = 8, .range = 2, .speed = 30};
    const Value group = GlobalFunction::getOneGroupAvatarAttValues("A_1001_3|1");
    EXPECT_EQ(group["hp"].toNumber(), 500);
    EXPECT_EQ(group["ap"].toNumber(), 60);
    EXPECT_EQ(group["deph"].toNumber(), 7);
    EXPECT_EQ(group["dema"].toNumber(), 8);
    EXPECT_EQ(group["range"].toNumber(), 2);
    EXPECT_EQ(group["speed"].toNumber(), 30);
    // These four exist in the group but get nothing from the hero; a hero adds to the first six
    // only.
    for (const char* key : {"hit", "crit", "tough", "flee"}) EXPECT_EQ(group[key].toNumber(), 0) << key;
    // The hero built to read its stats is cleared again, in that order and exactly once.
    EXPECT_EQ(fake->log, (std::vector<std::string>{"build A_1001_3|1", "clear A_1001_3|1"}));
}

TEST_F(StatGroupTest, EquipmentGroupCountsNamedExtrasOnlyAndNeverMagic) {
    GlobalData::s_mUserData = Value::newObject(
        {{"as_equips", Value::newArray({Value::newArray({"i1", "i2", nullptr, nullptr, nullptr, nullptr})})},
         {"my_equips", Value::newObject({{"i1", Value::newObject({{"eid", "E_1001_3"}})},
                                         {"i2", Value::newObject({{"eid", "E_1002_3"}})}})}});
    // crit 9 has no hasCrit flag and magicHp is not part of the sum, so neither may appear: hp is
    // 100 + 50 = 150 and crit stays 0. In i2 the hit of 7 lacks its flag in the same way, so hit
    // stays at i1's 5.
    fake->items["i1"] = {.hp = 100, .ap = 10, .hit = 5, .crit = 9, .hasHit = true, .magicHp = 1000};
    fake->items["i2"] = {.hp = 50, .deph = 3, .range = 1, .speed = 4, .hit = 7, .tough = 2, .hasTough = true};
    const Value group = GlobalFunction::getOneGroupEquipAttValues(0);
    EXPECT_EQ(group["hp"].toNumber(), 150);
    EXPECT_EQ(group["ap"].toNumber(), 10);
    EXPECT_EQ(group["deph"].toNumber(), 3);
    EXPECT_EQ(group["range"].toNumber(), 1);
    EXPECT_EQ(group["speed"].toNumber(), 4);
    EXPECT_EQ(group["hit"].toNumber(), 5) << "i2's hit is not one of its named attributes";
    EXPECT_EQ(group["crit"].toNumber(), 0);
    EXPECT_EQ(group["tough"].toNumber(), 2);
    // Adding must not turn the integer zeros into doubles.
    EXPECT_TRUE(group["hp"].isInt());

    // The rival: all zeros without one or for a robot.
    for (const Value& rival : {Value::null(), Value::newObject({{"isRobot", 1}, {"data_base", Value::newArray()}})}) {
        GlobalData::s_pvp_rival = rival;
        const Value zero = GlobalFunction::getOneGroupEquipAttValues(0, true);
        for (const char* key : kKeys) EXPECT_EQ(zero[key].toNumber(), 0) << key;
    }
    // The rival's equipment has no item ids of its own; its records are named eq0, eq1 and so on
    // by position, so the fake has to know the stats under that name.
    fake->items["eq0"] = {.ap = 20};
    // Entry 10 of the compact hero row is the equipment list. With isRobot 0 it is read, and its
    // one item gives the ap of 20.
    GlobalData::s_pvp_rival = Value::newObject(
        {{"isRobot", 0},
         {"data_base", Value::newArray({Value::newArray({"A_1001_3|1", 1, 1, 0, 0, 0, 0, 0, 0, 0,
                                                         Value::newArray({Value::newObject({{"eid", "E_1001_3"}})})})})}});
    EXPECT_EQ(GlobalFunction::getOneGroupEquipAttValues(0, true)["ap"].toNumber(), 20);
}

struct EnemyCase {
    const char* name;
    std::vector<const char*> eids;
    bool robot;
    std::vector<std::string> slots;
};

// Takes the parameter through WithParamInterface because StatGroupTest already brings the
// GoogleTest base class; TestWithParam would add it a second time.
class EnemyEquipTest : public StatGroupTest, public ::testing::WithParamInterface<EnemyCase> {};

TEST_P(EnemyEquipTest, SlotLayout) {
    const EnemyCase& c = GetParam();
    Value list = Value::newArray();
    for (const char* eid : c.eids) list.push(Value::newObject({{"eid", eid}}));
    const Value enemy = GlobalFunction::getPVPenemyEquip(list, c.robot);
    EXPECT_EQ(texts(enemy["as_equips"]), c.slots);
    // An item that loses its slot to a later one still keeps its record in my_equips; a robot gets
    // six empty slots and no records.
    EXPECT_EQ(enemy["my_equips"].length(), c.robot ? 0u : c.eids.size()) << "every entry keeps its record";
    if (!c.robot && !c.eids.empty()) {
        EXPECT_TRUE(enemy["my_equips"]["eq0"].identical(list[0]));
    }
}

// Type 1 fills slots 0 and 1, type 3 goes to slot 2. When both type 1 slots are taken, the third
// item overwrites slot 0, giving eq2, eq1. A type without a slot of its own also lands in slot 0,
// so E_2001_3 pushes out eq0.
const EnemyCase kEnemyCases[] = {
    {"TypeOneAndThree", {"E_1001_3", "E_3001_2"}, false, {"eq0", "-", "eq1", "-", "-", "-"}},
    {"TwoTypeOne", {"E_1001_3", "E_1002_3"}, false, {"eq0", "eq1", "-", "-", "-", "-"}},
    {"ThirdTypeOneReplacesSlotZero", {"E_1001_3", "E_1002_3", "E_1003_3"}, false, {"eq2", "eq1", "-", "-", "-", "-"}},
    {"TypeWithoutSlotGoesToZero", {"E_1001_3", "E_2001_3"}, false, {"eq1", "-", "-", "-", "-", "-"}},
    {"Robot", {"E_1001_3", "E_3001_2"}, true, {"-", "-", "-", "-", "-", "-"}},
};

INSTANTIATE_TEST_SUITE_P(Cases, EnemyEquipTest, ::testing::ValuesIn(kEnemyCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(StatGroupTest, OtherTeams) {
    const Value hero = Value::newArray({"A_1001_3|1", 10, 2, 1, 2, 3, 4, 5, 0, 0, Value::newArray(), 1});
    // Positions 0 to 4 are the team and entry 5 holds the DN members. The null, the text "x", the
    // short rows and the non-array member "4" check that bad or partial data leaves a gap instead
    // of breaking the rest.
    const Value team = Value::newArray(
        {hero, Value::newArray({"A_2001_2|2", 5, 1}), Value::null(), "x", Value::newArray({"A_3001_1|3", 1, 1}),
         Value::newObject({{"1", Value::newArray({3, "A_5001_4|9", Value::newArray({20, 11, 12, 13, 14, 2})})},
                           {"2", Value::newArray({1, "A_6001_4|8"})},
                           {"3", Value::newArray({1, Value::null(), Value::newArray({1})})},
                           {"4", "not a slot"}})});
    const Value other = GlobalFunction::setOtherCfgAvatarsObj(team);
    EXPECT_EQ(keysOf(other), (std::vector<std::string>{"team", "avatars", "dn"}));
    EXPECT_EQ(texts(other["team"]), (std::vector<std::string>{"A_1001_3|1", "A_2001_2|2", "-", "-", "A_3001_1|3"}));
    // Only complete heroes get a record: DN member "2" has no stat list and "3" has no hero, so
    // neither appears here although both stay in dn.
    EXPECT_EQ(keysOf(other["avatars"]), (std::vector<std::string>{"A_1001_3|1", "A_2001_2|2", "A_3001_1|3", "A_5001_4|9"}));
    EXPECT_EQ(keysOf(other["dn"]), (std::vector<std::string>{"1", "2", "3"})) << "two-entry and null members kept";
    const Value& dnHero = other["avatars"]["A_5001_4|9"];
    EXPECT_EQ(keysOf(dnHero), (std::vector<std::string>{"id", "aid", "lv", "slv", "hp", "ap", "de_ph", "de_ma", "phase"}));
    EXPECT_EQ(dnHero["lv"].toNumber(), 20);
    // A DN member's stat list starts with the level and then goes on to hp, so it carries no slv
    // and the record gets 0.
    EXPECT_EQ(dnHero["slv"].toNumber(), 0);
    EXPECT_EQ(dnHero["de_ma"].toNumber(), 14);

    const Value full = other["avatars"]["A_1001_3|1"];
    EXPECT_EQ(keysOf(full), (std::vector<std::string>{"id", "aid", "lv", "slv", "hp", "ap", "de_ph", "de_ma", "phase", "morph"}));
    EXPECT_EQ(full["morph"].toNumber(), 1);
    // A row of three entries gives id, level and slv; the stat keys are left out and not filled
    // with zeros.
    EXPECT_EQ(keysOf(other["avatars"]["A_2001_2|2"]), (std::vector<std::string>{"id", "aid", "lv", "slv"}));

    const Value seven = GlobalFunction::setOtherCfgAvatar(Value::newArray({"A_1|1", 3, 1, 10, 20, 30, 40}));
    EXPECT_EQ(seven["de_ma"].toNumber(), 40);
    EXPECT_TRUE(seven["phase"].isUndefined());
    EXPECT_TRUE(seven["morph"].isUndefined());
    // In a longer row the key exists even when its value is undefined, so has() and a check of the
    // value give different answers.
    EXPECT_TRUE(seven.has("morph"));

    // Five heroes and no sixth entry: dn is then empty.
    const Value plain = GlobalFunction::setOtherCfgAvatarsObj(Value::newArray({hero, hero, hero, hero, hero}));
    EXPECT_EQ(plain["dn"].length(), 0u);
}

}  // namespace
