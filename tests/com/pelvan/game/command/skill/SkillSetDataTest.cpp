/*
 * Checks how skill rows become SkillSetData objects and how SkillSetManager builds its table of
 * them. The first cases construct single rows by hand and look at the fields and at the typed
 * entries read from the skill list. The last two fill the global config tables first and then ask
 * the manager, because its content comes from those tables or, in the fight-test mode, from a
 * built-in sample. Config, mode flag and manager are all global, so each case ends by putting them
 * back.
 */
#include "com/pelvan/game/command/skill/SkillSetData.h"

#include <gtest/gtest.h>

#include <cmath>

#include "com/pelvan/game/command/skill/SkillSetManager.h"
#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/global/MainConfig.h"

using com::pelvan::game::command::skill::SkillEntry;
using com::pelvan::game::command::skill::SkillSetData;
using com::pelvan::game::command::skill::SkillSetManager;
using com::pelvan::game::global::GlobalData;
using platform::Value;

namespace {

// Lists nest here: a row's "skill" is a list of entries, and each entry is itself a list, hence
// L({L({...})}) even for one entry.
Value L(std::initializer_list<Value> items) { return Value::newArray(items); }

class SkillSetDataTest : public ::testing::Test {
protected:
    // The manager goes together with the tables it was filled from; if it stayed, the next case
    // would look up ids in a table built from this case's rows.
    void TearDown() override {
        SkillSetManager::clear();
        com::pelvan::global::MainConfig::s_isFightTest = false;
        GlobalData::s_mConfig_skill = Value::null();
        GlobalData::s_mConfig_book_skill = Value::null();
    }
};

TEST_F(SkillSetDataTest, ReadsTheSixElementsOfPl) {
    // The elements are read by position: warmup, cooldown, range, hpType, aoe, then the one that
    // decides banStand. The 0 in the last place turns banStand on.
    SkillSetData d(Value::newObject({{"id", "S_1004_1"}, {"pl", L({0, 2, 3500, -0.5, 2, 0})},
                                     {"skill", L({L({"suck", 0.8, 3, 0.7, "E_011"})})}}));
    EXPECT_EQ(d.warmup, 0);
    EXPECT_EQ(d.cooldown, 2);
    EXPECT_EQ(d.range, 3500);
    EXPECT_EQ(d.hpType, -0.5);
    EXPECT_EQ(d.aoe, 2);
    EXPECT_TRUE(d.banStand);
    EXPECT_TRUE(d.skillUp.isNull());
    EXPECT_EQ(d.skills.length(), 1u);
}

TEST_F(SkillSetDataTest, BanStandOnlyWhenElementFiveLooselyEqualsZero) {
    // Only element five varies. "0" and false both convert to 0 and so count as equal to it, while
    // undefined equals nothing but null and undefined.
    auto banStand = [](Value e5) { return SkillSetData(Value::newObject({{"pl", L({0, 0, 0, 0, 0, e5})}})).banStand; };
    EXPECT_FALSE(banStand(1));
    EXPECT_TRUE(banStand("0"));
    EXPECT_TRUE(banStand(false));
    EXPECT_FALSE(banStand(Value()));
}

TEST_F(SkillSetDataTest, ARowWithoutPlIsPassive) {
    SkillSetData d(Value::newObject({{"skill", L({L({"equipup", 0.2, "hp"})})}}));
    EXPECT_TRUE(d.pl.isNullish());
    // NaN tells a missing hpType from a real 0, whereas the whole-number fields fall back to 0.
    EXPECT_TRUE(std::isnan(d.hpType));
    EXPECT_FALSE(d.banStand);
    EXPECT_EQ(d.warmup + d.cooldown + d.range + d.aoe, 0);
}

TEST_F(SkillSetDataTest, EntriesAreReadAsTheFightReadsTheirElements) {
    const double nan = std::nan("");
    struct Case {
        const char* name;
        Value entry;
        SkillEntry::Type type;
        double n1, n2, n3, n4;
        const char* set;
        const char* third;
    };
    using T = SkillEntry::Type;
    // n1 to n4 are elements 1 to 4 as numbers: number text converts, null gives 0, and other text
    // or a missing element gives NaN. The set is the text of the last element, even when that is
    // the type word itself, as in "dash" alone. The third is element 2 as text, so in "damage" the
    // 1 is both n2 and "1". Without a type word in front nothing is read and the numbers stay 0,
    // not NaN.
    const Case cases[] = {
        {"damage", L({"damage", 0.3, 1, "E_008"}), T::Damage, 0.3, 1, nan, nan, "E_008", "1"},
        {"numbers as text", L({"weak", "0.8", 3, "9", 2, "E_003"}), T::Weak, 0.8, 3, 9, 2, "E_003", "3"},
        {"stat and hero", L({"attrup", 1.5, "crit", 10, 2, "E_009"}), T::AttrUp, 1.5, nan, 10, 2, "E_009", "crit"},
        {"summon", L({"summon", 0.5, "A_2001_4", 2, "E_015"}), T::Summon, 0.5, nan, 2, nan, "E_015", "A_2001_4"},
        {"a text alone", L({"dash"}), T::Dash, nan, nan, nan, nan, "dash", ""},
        {"a null set", L({"cure", 0.1, Value::null()}), T::Cure, 0.1, 0, nan, nan, "", ""},
        {"an unknown type", L({"ae", 1, "E_1"}), T::Other, 1, nan, nan, nan, "E_1", "E_1"},
        {"no text first", L({1, "damage", "E_1"}), T::None, 0, 0, 0, 0, "", ""},
        {"no list", Value("damage"), T::None, 0, 0, 0, 0, "", ""},
    };
    Value list = Value::newArray();
    for (const Case& c : cases) list.push(c.entry);
    const auto entries = com::pelvan::game::command::skill::readSkillEntries(list);
    // Unreadable items still yield an entry of type None, so entry i belongs to list item i and
    // the loop can pair them by index.
    ASSERT_EQ(entries.size(), std::size(cases));
    // NaN never compares equal to itself, so a plain == would fail wherever NaN is the expected
    // value.
    const auto same = [](double a, double b) { return (std::isnan(a) && std::isnan(b)) || a == b; };
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const Case& c = cases[i];
        const SkillEntry& e = entries[i];
        EXPECT_EQ(e.type, c.type) << c.name;
        EXPECT_TRUE(same(e.n1, c.n1) && same(e.n2, c.n2) && same(e.n3, c.n3) && same(e.n4, c.n4)) << c.name;
        EXPECT_EQ(e.set, c.set) << c.name;
        EXPECT_EQ(e.third, c.third) << c.name;
    }
}

TEST_F(SkillSetDataTest, TheKeptEntriesFollowAListReplaced) {
    SkillSetData d(Value::newObject({{"skill", L({L({"damage", 0.3, 1, "E_008"})})}}));
    const auto first = d.entries();
    EXPECT_EQ(d.entries(), first) << "read once";
    ASSERT_EQ(first->size(), 1u);
    // Assigning a new list is enough to make the next entries() call read again; no separate reset
    // is needed. The new reading goes into another vector, so a holder of the first one can go on
    // using it.
    d.skills = L({L({"stun", 0.5, 3, 2, "E_007"}), L({"dash", 400, "E_014"})});
    const auto second = d.entries();
    ASSERT_EQ(second->size(), 2u);
    EXPECT_EQ((*second)[0].type, SkillEntry::Type::Stun);
    EXPECT_EQ((*second)[1].n1, 400);
    EXPECT_EQ(first->front().type, SkillEntry::Type::Damage) << "entries held elsewhere stay as they were";
    // A null list gives an empty vector, not a null pointer, so callers can loop without a check.
    d.skills = Value::null();
    EXPECT_TRUE(d.entries()->empty());
}

TEST_F(SkillSetDataTest, ABookSkillReplacesASkillOfTheSameIdAndIdsComeFromTheKeys) {
    GlobalData::s_mConfig_skill = Value::newObject({
        {"S_1", Value::newObject({{"id", "wrong"}, {"name", "plain"}})},
        {"S_2", Value::newObject({{"name", "other"}})},
    });
    // Only S_1 is in both tables, so it shows which one wins, while S_2 shows that plain skills
    // without a book version stay.
    GlobalData::s_mConfig_book_skill = Value::newObject({{"S_1", Value::newObject({{"name", "book"}})}});
    auto table = SkillSetManager::getOnlyExample();
    ASSERT_NE(table->getData("S_1"), nullptr);
    EXPECT_EQ(table->getData("S_1")->name, "book");
    EXPECT_EQ(table->getData("S_1")->id, "S_1");
    // The key is also written back into the config row itself, replacing "wrong" there, so later
    // readers of the raw table see the corrected id.
    EXPECT_EQ(GlobalData::s_mConfig_skill["S_1"]["id"].toString(), "S_1");
    EXPECT_EQ(table->getData("S_2")->name, "other");
    EXPECT_EQ(table->getData("S_3"), nullptr);
}

TEST_F(SkillSetDataTest, TheFightTestBuildLoadsTheSample) {
    // Both the flag and the book row have to be in place before the manager is asked for. No plain
    // skill table is given, so the 19 skills come from the sample alone.
    com::pelvan::global::MainConfig::s_isFightTest = true;
    GlobalData::s_mConfig_book_skill = Value::newObject({{"K_1", Value::newObject()}});
    auto table = SkillSetManager::getOnlyExample();
    EXPECT_EQ(table->size(), 19u);
    EXPECT_EQ(table->getData("K_1"), nullptr);   // the book-skill table is emptied
    auto s = table->getData("S_1017_1");
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->aoe, 199);
    EXPECT_EQ(s->range, 3000);
    EXPECT_FALSE(s->banStand);
    EXPECT_EQ(table->getData("S_1000_1")->skills.length(), 3u);
}

}  // namespace
