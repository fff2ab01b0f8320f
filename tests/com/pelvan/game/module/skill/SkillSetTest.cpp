#include "com/pelvan/game/module/skill/SkillSet.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <string>

#include "com/pelvan/game/command/skill/SkillSetData.h"
#include "com/pelvan/game/command/skill/SkillSetManager.h"
#include "com/pelvan/game/global/GlobalData.h"
#include "com/pelvan/game/global/GlobalLanguageStr.h"
#include "com/pelvan/global/MainConfig.h"
#include "platform/net/BinaryObject.h"

using com::pelvan::game::command::skill::SkillSetManager;
using com::pelvan::game::global::GlobalData;
using com::pelvan::game::global::GlobalLanguageStr;
using com::pelvan::game::module::skill::SkillSet;
using platform::Value;

namespace {

Value L(std::initializer_list<Value> items) { return Value::newArray(items); }

// The running battle as the skills see it.
class FakeBattle : public SkillSet::Battle {
public:
    double rate = 1;
    bool aim = true;
    bool answer = false;
    int uses = 0;
    double hpRate(const SkillSet::Avatar&) const override { return rate; }
    bool findsAim(const SkillSet::Avatar&, std::int32_t, bool) const override { return aim; }
    bool useSkill(SkillSet&) override {
        ++uses;
        return answer;
    }
};

class SkillSetTest : public ::testing::Test {
protected:
    void SetUp() override {
        com::pelvan::global::MainConfig::s_isFightTest = false;
        auto row = [](Value pl, Value skill, Value skillUp = Value()) {
            Value r = Value::newObject({{"info", "own words"}, {"skill", skill}});
            if (!pl.isUndefined()) r.set("pl", pl);
            if (!skillUp.isUndefined()) r.set("skillUp", skillUp);
            return r;
        };
        GlobalData::s_mConfig_skill = Value::newObject({
            {"S_1000_3", row(L({1, 3, 500, 0, 0, 1}),
                             L({L({"damage", 0.3, 1, "E_008"}), L({"damage", 0.4, 1, "E_008"}),
                                L({"weak", 0.8, 3, 9, 2, "E_003"})}),
                             L({2, 0.1}))},
            {"S_1001_1", row(L({0, 3, 2500, 0, -2, 0}), L({L({"damage", 0.8, 2, "E_017"})}), L({0, 0.1}))},
            {"S_1002_1", row(L({2, 15, 0, 0, 900, 1}), L({L({"stun", 0.5, 3, 2, "E_007"})}))},
            {"S_1008_1", row(L({1, 5, 300, -0.5, 0, 1}), L({L({"damage", 3, 1, "E_004"})}), L({2, 0.1}))},
            {"P_2000_2", row(Value(), L({L({"equipup", 0.25, "ap"})}))},
            {"P_2001_1", row(Value(), L({L({"avenge", 0.5, "E_001"})}))},
            {"P_2002_1", row(Value(), L({L({"steel", 0.5})}))},
            {"P_2003_1", row(Value(), Value::null())},
        });
        GlobalData::s_mConfig_book_skill = Value::newObject({
            {"K_3000_4", row(Value(), L({L({"equipup", 0.2, "hp"})}))},
            {"K_3001_3", row(L({1, 4, 0, 0, 0, 1}), L({L({"shield", 0.5, 3, "E_001"})}))},
        });
        GlobalData::s_mConfig_simple = Value::newObject({
            {"power", L({0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0.3, 0.2})},
            {"attack", L({0, 0.4, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0.05, 0.03, 0, 0.25})},
        });
        SkillSetManager::clear();
        SkillSet::currentBattle = &battle;
    }
    void TearDown() override {
        SkillSet::currentBattle = nullptr;
        SkillSetManager::clear();
        GlobalData::s_mConfig_skill = Value::null();
        GlobalData::s_mConfig_book_skill = Value::null();
        GlobalData::s_mConfig_simple = Value::null();
        GlobalLanguageStr::resetForTests();
    }

    // Only its address is used: the fake battle answers for it.
    SkillSet::Avatar* hero() { return reinterpret_cast<SkillSet::Avatar*>(&heroStandIn); }

    FakeBattle battle;
    int heroStandIn = 0;
};

TEST_F(SkillSetTest, LevelGrowthChangesACopyAndLeavesTheDefinitionAlone) {
    SkillSet s("S_1000_3", nullptr, 4);
    const Value& own = s.skillSetData()->skills;
    EXPECT_FALSE(s.skills.identical(own));
    EXPECT_DOUBLE_EQ(s.skills[2][1].toNumber(), 0.8 + 0.1 * 3);
    EXPECT_EQ(own[2][1].toNumber(), 0.8);
    EXPECT_EQ(s.skills[0][1].toNumber(), 0.3);

    SkillSet first("S_1001_1", nullptr, 3);
    EXPECT_DOUBLE_EQ(first.skills[0][1].toNumber(), 0.8 + 0.1 * 2);
}

TEST_F(SkillSetTest, AGrownListIsTheCopyTheBinaryRoundTripMakes) {
    // The copy keeps the kinds of the numbers and the sharing of parts as the round trip gives them
    // back: its encoding is the round trip's, byte for byte, and so are its values' kinds.
    const std::function<std::string(const Value&)> kinds = [&kinds](const Value& v) {
        std::string out(1, static_cast<char>('A' + static_cast<int>(v.kind())));
        if (v.isArray())
            for (std::size_t i = 0; i < v.length(); ++i) out += kinds(v[i]);
        return out + ".";
    };
    Value shared = L({"damage", 0.5, 1, "E_1"});
    Value named = L({"damage", 0.5, 1, "E_1"});
    named.set("note", 1);
    struct Case {
        const char* name;
        Value list;
    };
    const Case cases[] = {
        {"plain", L({L({"damage", 0.3, 1, "E_008"}), L({"weak", 0.8, 3, 9, 2, "E_003"})})},
        {"29-bit edges", L({L({"damage", 0.5, (1 << 28) - 1, 1 << 28, -(1 << 28), -(1 << 28) - 1, "E_1"})})},
        {"odd scalars", L({L({"damage", 0.5, -0.0, std::nan(""), true, Value::null(), Value(), "", "E_1"})})},
        {"a scalar entry", L({L({"damage", 0.5, 1, "E_1"}), "dash", 7})},
        {"an entry twice", L({shared, shared})},
        {"named members", L({named})},
        {"a list deeper", L({L({"damage", 0.5, L({1, 2}), "E_1"})})},
        {"an object entry", L({L({"damage", 0.5, 1, "E_1"}), Value::newObject({{"a", 1}})})},
    };
    for (const Case& c : cases) {
        GlobalData::s_mConfig_skill.set("X_1_1", Value::newObject({{"skill", c.list}, {"skillUp", L({0, 0.25})}}));
        SkillSetManager::clear();
        const double own = c.list[0][1].toNumber();
        SkillSet s("X_1_1", nullptr, 3);
        Value want = platform::net::decodeValue(platform::net::encodeValue(c.list));
        Value entry = want[0];
        entry.setAt(1, Value(entry[1].toNumber() + 0.25 * 2));
        EXPECT_FALSE(s.skills.identical(c.list)) << c.name;
        EXPECT_EQ(platform::net::encodeValue(s.skills), platform::net::encodeValue(want)) << c.name;
        EXPECT_EQ(kinds(s.skills), kinds(want)) << c.name;
        EXPECT_EQ(c.list[0][1].toNumber(), own) << c.name << ": the definition's list is left alone";
    }
}

TEST_F(SkillSetTest, LevelOneAndBelowShareTheDefinitionsList) {
    for (int lv : {1, 0, -4}) {
        SkillSet s("S_1000_3", nullptr, lv);
        EXPECT_EQ(s.lv, 1);
        EXPECT_TRUE(s.skills.identical(s.skillSetData()->skills)) << lv;
    }
}

TEST_F(SkillSetTest, GrowthNamingAnEntryTheSkillLacksGivesNoGrowth) {
    SkillSet s("S_1008_1", nullptr, 3);
    ASSERT_EQ(s.skills.length(), 1u);
    EXPECT_EQ(s.skills[0][1].toNumber(), 3);
    EXPECT_EQ(s.skillSetData()->skills.length(), 1u);
}

TEST_F(SkillSetTest, TheSampleSkillsThatNameAMissingEntryDoNotGrow) {
    com::pelvan::global::MainConfig::s_isFightTest = true;
    SkillSetManager::clear();
    for (const char* id : {"S_1008_1", "S_1010_1", "S_1016_1", "S_1017_1"}) {
        SkillSet s(id, nullptr, 5);
        const Value& own = s.skillSetData()->skills;
        ASSERT_EQ(s.skills.length(), own.length()) << id;
        for (std::size_t i = 0; i < own.length(); ++i) {
            EXPECT_EQ(s.skills[i].length(), own[i].length()) << id;
            EXPECT_EQ(s.skills[i][1].toNumber(), own[i][1].toNumber()) << id;
        }
    }
    SkillSet grows("S_1000_1", nullptr, 5);   // [2, 0.1] on three entries
    EXPECT_DOUBLE_EQ(grows.skills[2][1].toNumber(), 0.8 + 0.1 * 4);
    com::pelvan::global::MainConfig::s_isFightTest = false;
}

TEST_F(SkillSetTest, WarmUpCountsTheHerosActions) {
    struct Case {
        const char* id;
        int firstAction;
    };
    for (const Case& c : {Case{"S_1001_1", 1}, Case{"S_1002_1", 3}}) {
        SkillSet s(c.id, hero());
        s.ready();
        int action = 0;
        bool acted = false;
        while (!acted && action < 10) {
            ++action;
            s.cooldown();
            acted = s.canEvent();
        }
        EXPECT_EQ(action, c.firstAction) << c.id;
    }
}

TEST_F(SkillSetTest, CountingDownWrapsAsTheRuntimesInt) {
    struct Case {
        std::int32_t from, to;
    };
    constexpr std::int32_t lowest = std::numeric_limits<std::int32_t>::min();
    constexpr std::int32_t highest = std::numeric_limits<std::int32_t>::max();
    for (const Case& c : {Case{3, 2}, Case{0, -1}, Case{-1, -2}, Case{highest, highest - 1}, Case{lowest + 1, lowest},
                          Case{lowest, highest}}) {
        SkillSet s("S_1001_1", hero());
        s.m_cooldownNum = c.from;
        s.cooldown();
        EXPECT_EQ(s.m_cooldownNum, c.to) << c.from;
    }
}

TEST_F(SkillSetTest, CheckUseRestartsAtTheCoolDownWhateverTheUseAnswers) {
    SkillSet s("S_1001_1", hero());
    s.cooldown();
    battle.answer = false;
    EXPECT_FALSE(s.checkUse());
    EXPECT_EQ(battle.uses, 1);
    EXPECT_EQ(s.m_cooldownNum, 3);
    EXPECT_FALSE(s.checkUse());   // counting again first
    EXPECT_EQ(battle.uses, 1);
}

TEST_F(SkillSetTest, APassiveSkillNeverActs) {
    SkillSet s("P_2002_1", hero());
    s.ready();
    EXPECT_EQ(s.m_cooldownNum, 2147483647);
    for (int i = 0; i < 1000; ++i) s.cooldown();
    EXPECT_FALSE(s.canEvent());
    EXPECT_FALSE(s.checkUse());
    EXPECT_EQ(battle.uses, 0);
}

TEST_F(SkillSetTest, NoSkillActsWithoutAHeroOrOutsideABattle) {
    SkillSet noHero("S_1001_1", nullptr);
    noHero.cooldown();
    EXPECT_FALSE(noHero.canEvent());
    SkillSet s("S_1001_1", hero());
    s.cooldown();
    SkillSet::currentBattle = nullptr;
    EXPECT_FALSE(s.checkUse());
    EXPECT_EQ(s.m_cooldownNum, -1);
}

TEST_F(SkillSetTest, HpConditionAndTargetCondition) {
    auto can = [&](const char* id, double pl3, double rate, bool aim, int range) {
        GlobalData::s_mConfig_skill.set("X_1_1", Value::newObject({{"pl", L({0, 0, range, pl3, 0, 1})}}));
        SkillSetManager::clear();
        SkillSet s("X_1_1", hero());
        s.cooldown();
        battle.rate = rate;
        battle.aim = aim;
        (void)id;
        return s.canEvent();
    };
    EXPECT_TRUE(can("at least half", 0.5, 0.5, true, 0));
    EXPECT_FALSE(can("below half", 0.5, 0.49, true, 0));
    EXPECT_TRUE(can("at most 30 %", -0.3, 0.3, true, 0));
    EXPECT_FALSE(can("above 30 %", -0.3, 0.31, true, 0));
    EXPECT_TRUE(can("range 0 needs no target", 0, 1, false, 0));
    EXPECT_FALSE(can("range 1 needs a target", 0, 1, false, 1));
    EXPECT_TRUE(can("range 1 with a target", 0, 1, true, 1));
}

TEST_F(SkillSetTest, KindsAndPassiveValues) {
    SkillSet boost("P_2000_2", nullptr);
    EXPECT_FALSE(boost.isActive());
    EXPECT_TRUE(boost.isEquipUp());
    EXPECT_EQ(boost.getEquipUpKind(), "ap");
    EXPECT_EQ(boost.getPassiveType().toString(), "equipup");
    EXPECT_EQ(boost.getPassiveValue(), 0.25);
    EXPECT_EQ(boost.getEquipRate("ap"), 1.25);
    EXPECT_EQ(boost.getEquipRate("hp"), 1);
    EXPECT_EQ(boost.getStar(), 2);

    SkillSet empty("P_2003_1", nullptr);
    EXPECT_TRUE(empty.getPassiveType().isNull());
    EXPECT_EQ(empty.getPassiveValue(), 0);
    EXPECT_EQ(empty.getEquipRate("hp"), 1);
    EXPECT_FALSE(empty.isEquipUp());
    EXPECT_EQ(empty.getInfo(), "own words");

    SkillSet active("S_1000_3", nullptr);
    EXPECT_TRUE(active.isActive());
    EXPECT_FALSE(active.isEquipUp());
    EXPECT_EQ(active.getEquipUpKind(), "");
    EXPECT_TRUE(active.getPassiveType().isNull());
    EXPECT_TRUE(SkillSet("K_3000_4", nullptr).isBookSkill());

    SkillSet unknown("Z_9_9", nullptr);
    EXPECT_EQ(unknown.skillSetData(), nullptr);
    EXPECT_FALSE(unknown.isActive());
    EXPECT_EQ(unknown.getStar(), 0);
}

TEST_F(SkillSetTest, PowerShare) {
    EXPECT_EQ(SkillSet("K_3000_4", nullptr, 5).getPower(), 0);                      // equipment boost
    EXPECT_DOUBLE_EQ(SkillSet("K_3001_3", nullptr, 2).getPower(), 3 * 0.3 + 2 * 0.2);
    EXPECT_DOUBLE_EQ(SkillSet("S_1000_3", nullptr, 1, true).getPower(), 1.5);
    EXPECT_DOUBLE_EQ(SkillSet("S_1000_3", nullptr, 4).getPower(), 3 * 0.1 + 4 * 0.1);
}

TEST_F(SkillSetTest, PassiveTexts) {
    GlobalLanguageStr::setText("30100", "@0 +@1");
    GlobalLanguageStr::setText("30101", "avenge @0");
    GlobalLanguageStr::setText("20284", "attack");
    GlobalLanguageStr::setText("20421", "[@0] @1/@2");
    GlobalLanguageStr::setText("25021", "@0 then every @1");
    EXPECT_EQ(SkillSet("P_2000_2", nullptr).getInfo(), "attack +25%");
    EXPECT_EQ(SkillSet("P_2001_1", nullptr).getInfo(), "avenge 20%");   // 0.5 x 0.4
    EXPECT_EQ(SkillSet("P_2002_1", nullptr).getInfo(), "own words");
    EXPECT_EQ(SkillSet("S_1000_3", nullptr).getInfo(), "own words");
    EXPECT_EQ(SkillSet("K_3001_3", nullptr).getInfoAll(), "[own words] 1/4");
    EXPECT_EQ(SkillSet("S_1000_3", nullptr).getInfoAll(), "own words");
    EXPECT_EQ(SkillSet("S_1002_1", nullptr).getInfoDesc(), "2 then every 15");
    GlobalLanguageStr::setText("30100", "");
    EXPECT_EQ(SkillSet("P_2000_2", nullptr).getInfo(), "own words");   // an empty text falls back
}

struct DetailsCase {
    const char* name;
    int range;
    int aoe;
    const char* want;
};

class SkillSetDetails : public SkillSetTest, public ::testing::WithParamInterface<DetailsCase> {};

TEST_P(SkillSetDetails, LinesByRangeAndArea) {
    for (const char* id : {"20468", "24000", "24001", "24002", "24003", "24004", "24005", "24006", "24010", "24011",
                           "24020"}) {
        GlobalLanguageStr::setText(id, std::string("t") + id + "(@0)");
    }
    const DetailsCase& c = GetParam();
    GlobalData::s_mConfig_skill.set("X_1_1", Value::newObject({{"info", "i"}, {"pl", L({1, 2, c.range, 0, c.aoe, 0})}}));
    SkillSetManager::clear();
    EXPECT_EQ(SkillSet("X_1_1", nullptr).getInfoDetails(), std::string("t20468(1)\ni\n") + c.want);
}

INSTANTIATE_TEST_SUITE_P(
    Table, SkillSetDetails,
    ::testing::Values(DetailsCase{"Range3000", 3000, 0, "t24010(@0)\nt24004(@0)\n"},
                      DetailsCase{"Range3001", 3001, 0, "t24011(@0)\nt24004(@0)\n"},
                      DetailsCase{"Range1980", 1980, 0, "t24010(@0)\nt24004(@0)\n"},
                      DetailsCase{"Range1979", 1979, 0, "t24004(@0)\n"},
                      DetailsCase{"NegativeRangeCountsItsSize", -3001, 0, "t24011(@0)\nt24004(@0)\n"},
                      DetailsCase{"Aoe199ShowsTheRange", 500, 199, "t24003(500)\n"},
                      DetailsCase{"Aoe198", 500, 198, "t24000(199)\n"},
                      DetailsCase{"Aoe200", 500, 200, "t24002(200)\n"},
                      DetailsCase{"Aoe3000", 500, 3000, "t24006(@0)\n"},
                      DetailsCase{"NegativeAoe", 500, -2, "t24001(3)\n"},
                      DetailsCase{"NoAreaNoRange", 0, 0, "t24005(@0)\n"}),
    [](const ::testing::TestParamInfo<DetailsCase>& info) { return std::string(info.param.name); });

TEST_F(SkillSetTest, DetailsAddTheHpConditionTheStandRuleAndTheActions) {
    for (const char* id : {"20468", "24004", "24020", "24030", "24031", "25002", "25004", "25011", "25018"}) {
        GlobalLanguageStr::setText(id, std::string("t") + id + "(@0)");
    }
    GlobalData::s_mConfig_skill.set(
        "X_1_1", Value::newObject({{"info", "i"},
                                   {"pl", L({0, 2, 100, -0.5, 0, 1})},
                                   {"skill", L({L({"weak", 0.5, "E_1"}), L({"poison", 0.3, 3, "E_2"}),
                                                L({"attrup", 0.1, "hit", "E_3"}), L({"attrup", 0.1, "ap", "E_3"}),
                                                L({"weak", 0.9, "E_4"}), L({"damage", 1, "E_5"})})}}));
    SkillSetManager::clear();
    EXPECT_EQ(SkillSet("X_1_1", nullptr).getInfoDetails(),
              "t20468(0)\nt24031(50%)\ni\nt24004(@0)\nt24020(@0)\n"
              "\nt25002(@0)\nt25004(3%)\nt25011(@0)\n");
    EXPECT_EQ(SkillSet("S_1001_1", nullptr).getSkillActionInfo(), "");
}

}  // namespace
