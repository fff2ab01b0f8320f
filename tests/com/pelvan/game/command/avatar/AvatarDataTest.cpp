/*
 * Checks how hero records are read from the configuration's "tl" and "pl" lists, and how the hero
 * table loads, replaces and links them. Two helpers build entries whose elements are mostly
 * distinct, so a column read from the wrong place shows up as a wrong value. A table fills itself
 * from GlobalData on the first getOnlyExample, so a test sets the configuration and the fight test
 * switch before that call. Tables, configuration and switch are static and are reset around each
 * test.
 */
#include "com/pelvan/game/command/avatar/AvatarData.h"
#include "com/pelvan/game/command/avatar/AvatarManager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "com/pelvan/game/command/effect/EffectManager.h"
#include "com/pelvan/game/command/skill/SkillSetManager.h"
#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/global/MainConfig.h"
#include "engine/support/TraceCapture.h"

using com::pelvan::game::command::avatar::AvatarData;
using com::pelvan::game::command::avatar::AvatarManager;
using com::pelvan::game::command::effect::EffectManager;
using com::pelvan::game::command::skill::SkillSetManager;
using com::pelvan::game::global::GlobalData;
using com::pelvan::global::MainConfig;
using platform::Value;

namespace {

// Builds an entry without an id. In the default "pl", elements 0 to 9 hold the numbers 1 to 10, so
// a numeric column reads as its index plus one: d21 is 8 from element 7. The skills sit at 10 and
// 11 and the effect set at 12.
Value entry(Value tl, Value pl = Value::newArray({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, "S_1", "S_2", "E_1"})) {
    return Value::newObject({{"tl", std::move(tl)}, {"pl", std::move(pl)}});
}

// Eleven elements, of which the tests change three: the level maximum at 4, the star-up list at 8
// and the skill-up factor at 10.
Value tl(Value starUp = Value::newArray({1})) {
    return Value::newArray({1, 2, 3, 4, 10, 1.5, 100, 200, std::move(starUp), 5, 1.2});
}

class AvatarDataTest : public ::testing::Test {
protected:
    void SetUp() override { reset(); }
    void TearDown() override { reset(); }
    // Runs before as well as after a test, so that a table left over from elsewhere in the same
    // process cannot answer with old entries.
    static void reset() {
        AvatarManager::clear();
        SkillSetManager::clear();
        EffectManager::clear();
        GlobalData::resetForTests();
        MainConfig::s_isFightTest = false;
    }
};

TEST_F(AvatarDataTest, IdParts) {
    // The id carries the data: "A_1001_2" has type 1 from the first digit of its middle part and
    // star 2 from its last part, and the sound id drops the star.
    AvatarData a(Value::newObject({{"id", "A_1001_2"}, {"tl", tl()}, {"pl", Value::newArray()}}));
    EXPECT_EQ(a.getType(), 1);
    EXPECT_EQ(a.getStar(), 2);
    EXPECT_EQ(a.soundId(), "A_1001");
    AvatarData empty(AvatarManager::nullAvatarEntry());
    EXPECT_EQ(empty.getType(), 0);
    EXPECT_EQ(empty.getStar(), 0);
}

TEST_F(AvatarDataTest, ColumnsAndDefaults) {
    Value e = entry(tl());
    e.set("id", Value("A_1001_2"));
    e.set("skillup", Value(7));
    AvatarData a(e);
    EXPECT_EQ(a.signType, 1);
    EXPECT_EQ(a.lvMax, 10);
    EXPECT_EQ(a.expRate, 1.5);
    EXPECT_EQ(a.sortIndex, 5);
    EXPECT_EQ(a.skillUpP, 1.2);
    EXPECT_EQ(a.skillExp, 7);
    EXPECT_EQ(a.loveExp, 0);
    EXPECT_EQ(a.d21, 8);
    EXPECT_EQ(a.range, 10);
    EXPECT_EQ(a.skill1, "S_2");
    EXPECT_EQ(a.effectSet, "E_1");
    EXPECT_EQ(a.res, "A_1001_2");
    // A "tl" of nine elements, and an element 10 of 0.
    AvatarData nine(entry(Value::newArray({1, 1, 1, 4, 10, 1, 100, 200, Value::newArray()})));
    // Indexes 9 and 10 are both past the end of this list, yet the defaults differ: the sort index
    // becomes 0 and the skill-up factor 1. A stored factor of 0 is also read as 1.
    EXPECT_EQ(nine.sortIndex, 0);
    EXPECT_EQ(nine.skillUpP, 1);
    Value zero = tl();
    zero.setAt(10, Value(0));
    EXPECT_EQ(AvatarData(entry(zero)).skillUpP, 1);
    // Missing "pl" elements: 0 for integers, NaN for numbers, "" for texts.
    AvatarData shortPl(entry(tl(), Value::newArray({1})));
    // NaN marks a missing number and spreads through any arithmetic done with it, unlike the 0 of
    // a missing integer. NaN is unequal even to itself, hence isnan and not a comparison.
    EXPECT_TRUE(std::isnan(shortPl.hp1));
    EXPECT_EQ(shortPl.speed, 0);
    EXPECT_EQ(shortPl.skill0, "");
}

TEST_F(AvatarDataTest, LoadingWritesTheKeyIntoTheConfigurationsEntry) {
    Value own = entry(tl());
    // A wrong id on purpose: the key under which the entry is stored must win over it.
    own.set("id", Value("something else"));
    GlobalData::s_mConfig_avatar = Value::newObject({{"A_1001_2", own}, {"A_1001_3", entry(tl())},
                                                     {"A_0000_0", entry(tl())}, {"A_2000_1", Value::newObject()}});
    zavtest::TraceCapture trace;
    const auto table = AvatarManager::getOnlyExample();
    // The local value sees the new id because it shares its object with the configuration. Loading
    // therefore changes the configuration's entries and not a private copy.
    EXPECT_EQ(own["id"].toString(), "A_1001_2");
    EXPECT_EQ(table->getData("A_1001_2")->id, "A_1001_2");
    EXPECT_EQ(table->getData("A_2000_1"), nullptr);   // no lists: skipped and logged
    EXPECT_FALSE(trace.lines.empty());
    // The configured empty template is replaced by the built-in one.
    EXPECT_EQ(table->getData("A_0000_0")->lvMax, 10);
    EXPECT_EQ(table->getData("A_0000_0")->offerExp, 100);
    EXPECT_EQ(table->getData("missing"), nullptr);
}

TEST_F(AvatarDataTest, FightTestBuildUsesTheSampleTable) {
    // Must be set before the first getOnlyExample, since the choice between the sample table and
    // the configuration is made while the table loads.
    MainConfig::s_isFightTest = true;
    GlobalData::s_mConfig_avatar = Value::newObject({{"A_1001_9", entry(tl())}});
    const auto table = AvatarManager::getOnlyExample();
    EXPECT_EQ(table->size(), 11u);
    EXPECT_EQ(table->getData("A_0000_0"), nullptr);
    EXPECT_EQ(table->getData("A_1001_9"), nullptr);
    // The eight samples and the three heroes of the test stage "M_000_0".
    for (const char* id : {"A_1001_2", "A_1012_4", "A_1028_5", "A_1019_4", "A_1013_3", "A_1022_5", "A_1029_5", "A_2001_4",
                           "A_1001_3", "A_1301_3", "A_1401_4"}) {
        const auto data = table->getData(id);
        ASSERT_NE(data, nullptr) << id;
        EXPECT_GT(data->hp0, 0) << id;
        EXPECT_FALSE(data->effectSet.empty()) << id;
    }
    // The samples also take the place of the configuration in GlobalData, with their ids written
    // in, so code that reads the configuration directly finds the same heroes.
    EXPECT_EQ(GlobalData::s_mConfig_avatar["A_1012_4"]["id"].toString(), "A_1012_4");
}

TEST_F(AvatarDataTest, SampleHeroesNameSampleSkillsAndEffectSets) {
    MainConfig::s_isFightTest = true;
    // Has to come before the loop: loading the heroes is what puts the sample entries into
    // s_mConfig_avatar, which the loop walks.
    const auto heroes = AvatarManager::getOnlyExample();
    const auto skills = SkillSetManager::getOnlyExample();
    for (const auto& [id, entry] : GlobalData::s_mConfig_avatar.object()->members()) {
        const auto data = heroes->getData(id.str());
        ASSERT_NE(data, nullptr) << id;
        EXPECT_NE(skills->getData(data->skill0), nullptr) << id;
        // The second skill is optional and may be empty, while the first one must always name a
        // known skill set.
        if (!data->skill1.empty()) {
            EXPECT_NE(skills->getData(data->skill1), nullptr) << id;
        }
        EXPECT_TRUE(EffectManager::getOnlyExample()->getData(data->effectSet).isArray()) << id;
    }
}

TEST_F(AvatarDataTest, MaxStarStopsAtTenAndAtAnEmptyStarUp) {
    Value table = Value::newObject();
    // Eleven stars exist, one more than the maximum may reach, so the answer 10 comes from the
    // limit and not from the end of the table.
    for (int s = 1; s <= 11; ++s) table.set("A_5001_" + std::to_string(s), entry(tl()));
    // Star 2 of this hero exists, but the empty star-up list at star 1 already ends the climb
    // there.
    table.set("A_6001_1", entry(tl(Value::newArray())));
    table.set("A_6001_2", entry(tl()));
    GlobalData::s_mConfig_avatar = table;
    const auto t = AvatarManager::getOnlyExample();
    EXPECT_EQ(t->getData("A_5001_1")->getMaxStar(), 10);
    EXPECT_EQ(t->getData("A_5001_4")->getMaxStar(), 10);
    EXPECT_EQ(t->getData("A_6001_1")->getMaxStar(), 1);
    EXPECT_FALSE(t->getData("A_6001_1")->canStarUp());
    EXPECT_FALSE(t->getData("A_6001_2")->canStarUp());   // no third star
    // The limit of ten belongs to getMaxStar alone: here star 11 exists and the star-up list is
    // filled, so the answer is true.
    EXPECT_TRUE(t->getData("A_5001_10")->canStarUp());
}

TEST_F(AvatarDataTest, PhaseUpList) {
    // The outer list is indexed by type less one and the inner object is keyed by star. "A_2001_2"
    // therefore takes the second object and its key "2", which gives 5.
    GlobalData::s_mConfig_simple = Value::newObject(
        {{"phase_config", Value::newArray({Value::newObject({{"2", Value::newArray({0, 3})}}),
                                           Value::newObject({{"2", Value::newArray({0, 5})}})})}});
    auto make = [](const char* id, int lvMax) {
        Value t = tl();
        t.setAt(4, Value(lvMax));
        Value e = entry(t);
        e.set("id", Value(id));
        return AvatarData(e);
    };
    EXPECT_EQ(make("A_1001_2", 40).phaseUpList()[1].toInt32(), 3);
    EXPECT_EQ(make("A_2001_2", 40).phaseUpList()[1].toInt32(), 5);
    // The same id as above, so the level maximum of 1 alone turns the answer to null. The next
    // line keeps 40 but asks for star 3, which has no key.
    EXPECT_TRUE(make("A_2001_2", 1).phaseUpList().isNull());
    EXPECT_TRUE(make("A_2001_3", 40).phaseUpList().isNull());
}

}  // namespace
