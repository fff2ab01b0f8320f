/*
 * Checks the figures a hero reports (health, attack, defences, accuracy, power, leadership, love)
 * and the items and skills behind them. The tests build a hero from a small record, add equipment,
 * buffs or outside bonuses, and compare the getters with results worked out by hand. Outside
 * bonuses take two steps: the source is registered with setDestinyAndDNSource, then
 * setDestinyAndDN reads it for one hero. A nonzero hpMax makes getters such as getDamage read the
 * stored fields instead of computing, so tests of stored values set hpMax as well.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "AvatarFixture.h"
#include "com/pelvan/game/module/skill/Buff.h"
#include "com/pelvan/game/module/skill/SkillSet.h"
#include "engine/support/TraceCapture.h"

using namespace avatartest;
using com::pelvan::game::module::skill::Buff;

namespace {

class StatsTest : public AvatarFixture {
protected:
    // Registered by address in the tests that need it, so it can still be filled after
    // registration; a hero sees the change at its next setDestinyAndDN.
    FakeDestinyAndDN bonus;

    // Level 5, no pith points, no phase.
    static Value record(int lv = 5) { return Value::newObject({{"lv", lv}, {"slv", 1}}); }
    // Appends without looking for a buff of the same type, so two calls with one type leave two
    // entries. The table is created on first use because the pointer may still be null.
    static void addBuff(Avatar& a, const std::string& type, double value) {
        if (!a.buffs) a.buffs = std::make_shared<Avatar::BuffTable>();
        a.buffs->emplace_back(type, std::make_shared<Buff>(type, 3, value));
    }
};

TEST_F(StatsTest, BaseStatsFromLevelPithPhaseDestinyAndDN) {
    Value r = record();
    r.set("hp", Value(2));
    Avatar a("A_1001_2|1", withAid(r, "A_1001_2|1"), true);
    // int(100 + 10 x ((5 + 0) - 1) + 2 x 10)
    EXPECT_EQ(a.getHpMax(), 160);
    // The arguments take the place of the hero's own level and pith points: level 10 with 0 points
    // gives 100 + 10 x 9 = 190.
    EXPECT_EQ(a.getHpMax(10, 0), 190);
    // Phase 1 of a 2-star type-1 hero adds 10 levels.
    a.phase = 1;
    EXPECT_EQ(a.getPhaseLv(), 10);
    // The phase levels are added to the level before the multiplication: 100 + 10 x (5 + 10 - 1) +
    // 20 = 260.
    EXPECT_EQ(a.getHpMax(), 260);
    a.phase = 0;
    Avatar::setDestinyAndDNSource(&bonus);
    bonus.destiny.set("hp", Value(10.0));
    bonus.destiny.set("hpP", Value(0.5));
    bonus.dn.set("hp", Value(7.0));
    a.setDestinyAndDN();
    EXPECT_EQ(bonus.askedFor, "A_1001_2|1");
    EXPECT_EQ(a.getHpMax(), 262);   // int((160 + 10) x 1.5) + 7
    // The source still holds its bonuses here; the health falls back to 160 because the hero works
    // from what setDestinyAndDN gave it, not from the source itself.
    a.clearDestinydata();
    a.clearDNdata();
    EXPECT_EQ(a.getHpMax(), 160);
}

TEST_F(StatsTest, StoredValuesWinOverArguments) {
    Avatar a("A_1001_2|1", withAid(record(), "A_1001_2|1"), true);
    a.hpMax = 1234;
    a.ap = 101;
    EXPECT_EQ(a.getHpMax(50, 99, true), 1234);
    EXPECT_EQ(a.getDamage(50, 99, true), 101);
}

TEST_F(StatsTest, WeakAndStrongBuffsOnStoredValues) {
    Avatar a("A_1001_2|1", withAid(record(), "A_1001_2|1"), true);
    a.hpMax = 500;
    a.ap = 101;
    a.speed = 50;
    addBuff(a, "weak", 1);
    EXPECT_EQ(a.getDamage(), 50);   // toInt(50.5)
    EXPECT_EQ(a.getSpeed(), 25);
    addBuff(a, "strong", 1);
    // 101 and not 100 shows that the halved 50.5 is not cut to 50 before the second buff is
    // applied; the conversion to int comes last.
    EXPECT_EQ(a.getDamage(), 101);
    EXPECT_EQ(a.getSpeed(), 50);
}

// Stored stats read alike with no buff table, an empty one and buffs of other kinds: the base stats but
// the health are never below 0, the health, speed and accuracy stats stand as stored.
TEST_F(StatsTest, StoredStatsWithoutTheirBuffsStandAsStored) {
    struct Case {
        const char* name;
        bool table;
        const char* otherBuff;   // a kind none of the stats reads, or null
    };
    const Case cases[] = {{"no buff table", false, nullptr}, {"an empty table", true, nullptr},
                          {"a buff of another kind", true, "bless"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Avatar a("A_1001_2|1", withAid(record(), "A_1001_2|1"), true);
        if (c.table) a.buffs = std::make_shared<Avatar::BuffTable>();
        if (c.otherBuff) addBuff(a, c.otherBuff, 0.5);
        // A negative value still counts as stored, since only 0 means "compute": the attack below
        // reads ap = -5 and answers 0, not the computed 70.
        a.hpMax = -7;
        a.ap = -5;
        a.dePh = -1;
        a.deMa = 9;
        a.speed = -3;
        a.hit = -2;
        a.flee = 4;
        a.crit = 6;
        a.tough = -8;
        EXPECT_EQ(a.getHpMax(), -7);
        EXPECT_EQ(a.getDamage(), 0);
        EXPECT_EQ(a.getDePh(), 0);
        EXPECT_EQ(a.getDeMa(), 9);
        EXPECT_EQ(a.getSpeed(true), -3);
        EXPECT_EQ(a.getHit(), -2);
        EXPECT_EQ(a.getFlee(), 4);
        EXPECT_EQ(a.getCrit(), 6);
        EXPECT_EQ(a.getTough(), -8);
        a.hpMax = 0;   // computed again: level 5 gives int(50 + 5 x 4) for the attack
        EXPECT_EQ(a.getDamage(), 70);
    }
}

TEST_F(StatsTest, AccuracyStatsAddBuffsAndDestiny) {
    Avatar a("A_1001_2|1", withAid(record(), "A_1001_2|1"), true);
    EXPECT_EQ(a.getHit(), 0);
    EXPECT_EQ(a.getTough(), 0);
    addBuff(a, "hitup", 15);
    EXPECT_EQ(a.getHit(), 15);
    Avatar::setDestinyAndDNSource(&bonus);
    bonus.destiny.set("flee", Value(4.0));
    bonus.destiny.set("fleeP", Value(0.5));
    a.setDestinyAndDN();
    // The flat bonus is raised by the percentage: 4 x (1 + 0.5) = 6.
    EXPECT_EQ(a.getFlee(), 6);
}

TEST_F(StatsTest, SympathyBonusWithTwoAndThreeItemsAndAMissingFactor) {
    Avatar a("A_1001_2|1", withAid(record(), "A_1001_2|1"), true);
    const std::int32_t base = a.getHpMax(-1, -1, true);
    EXPECT_EQ(base, 140);
    a.setEquips(Value::newArray({item(0), item(0)}), false);
    EXPECT_EQ(a.getSymp(), (std::vector<std::int32_t>{2, 0, 0, 0}));
    EXPECT_EQ(a.getSympType(), (std::vector<std::string>{"hp"}));
    EXPECT_EQ(a.getHpMax(-1, -1, true), base + 100);   // 2 x 0.5 x 100
    EXPECT_EQ(a.getHpMax(), base);                     // without equipment no bonus
    a.setEquips(Value::newArray({item(0), item(0), item(0), item(1)}), false);
    // The product of the bonus carries a floating-point tail; it goes because the whole sum is cut
    // to an int, which leaves 380.
    EXPECT_EQ(a.getHpMax(-1, -1, true), base + 240);   // int(140 + 240.00000000000003)
    // Four of a kind: the configuration has no factor for four; no bonus instead of a stat of 0.
    zavtest::TraceCapture trace;
    // The capture is already running when the equipment changes, so a trace from either setEquips
    // or getHpMax is caught.
    a.setEquips(Value::newArray({item(0), item(0), item(0), item(0)}), false);
    EXPECT_EQ(a.getHpMax(-1, -1, true), base);
    EXPECT_FALSE(trace.lines.empty());
    // Items without a sympathy symbol are not counted.
    a.setEquips(Value::newArray({item(-1), item(-1)}), false);
    EXPECT_EQ(a.getSymp(), (std::vector<std::int32_t>{0, 0, 0, 0}));
}

TEST_F(StatsTest, LoveList) {
    auto love = [](int exp) {
        Value r = record();
        r.set("love_exp", Value(exp));
        return Avatar("A_1001_2|1", withAid(r, "A_1001_2|1"), true).getLoveList();
    };
    // The steps cost 20, 30 and 40. 45 pays the first and leaves 25 of the next 30; 200 pays all
    // three (90) and leaves 110 at level 3, where the largest int stands for "no further step".
    EXPECT_EQ(love(45), (std::vector<double>{1, 25, 30}));
    EXPECT_EQ(love(200), (std::vector<double>{3, 110, 2147483647}));
    EXPECT_EQ(love(19), (std::vector<double>{0, 19, 20}));
    // A setting that is not a list gives level 0 with no progress, whatever the experience.
    GlobalData::s_mConfig_simple.set("love_up", Value(5));
    EXPECT_EQ(love(45), (std::vector<double>{0, 0, 2147483647}));
}

TEST_F(StatsTest, LeadershipNeverBelowOneWithLove) {
    GlobalData::s_mConfig_simple.set("love_up", Value::newArray({10, 0, 1, 1}));
    Value r = record();
    r.set("love_exp", Value(10));
    Avatar a("A_1001_2|1", withAid(r, "A_1001_2|1"), true);
    EXPECT_EQ(a.getLoveList()[0], 10);
    // Ten love levels would push the leadership of 5 below 1, so the floor applies; passing true
    // leaves love out and shows the 5.
    EXPECT_EQ(a.getLeadership(), 1);
    EXPECT_EQ(a.getLeadership(true), 5);
    // Phase 1 adds list[4] = 1; a morph adds "attr"[1] = 2 once.
    Avatar b("A_1001_2|2", withAid(record(), "A_1001_2|2"), true);
    b.phase = 1;
    b.morph = 3;
    // 5 + 1 + 2 = 8. With morph at 3 the bonus of 2 still counts once; counted per morph the
    // result would be 12.
    EXPECT_EQ(b.getLeadership(), 8);
}

TEST_F(StatsTest, PowerFromStatsSkillsAndAccuracy) {
    Avatar::POWER_RATE = 1e-4;
    // The bracket is 70 + 140 + 17.5 + 26.25 = 253.75; its square times 1400 x 1e-4 is 9014.47,
    // cut to 9014. The later factors apply to the uncut value: 9014.47 x 2.5 gives 22536, while
    // 9014 x 2.5 would give 22535.
    Avatar a("A_1002_2|1", withAid(record(), "A_1002_2|1"), true);
    // ((140 x 0.5 + 70 x 2 + 28 x 0.625 + 42 x 0.625)^2 x 1 x (300 + 1100)) x 1e-4
    EXPECT_EQ(a.getPower(), 9014);
    Avatar::setDestinyAndDNSource(&bonus);
    bonus.destiny.set("hit", Value(4.0));
    bonus.destiny.set("flee", Value(5.0));
    a.setDestinyAndDN();
    EXPECT_EQ(a.getPower(), 22536);   // accuracy sum 9, root 3: x (3 x 0.5 + 1)
    // A leader skill of one star counts 0.5 only for a leader.
    a.skill1 = std::make_shared<Avatar::SkillSet>("S_2_1", &a, 1, true);
    EXPECT_EQ(a.getPower(false), 22536);
    EXPECT_EQ(a.getPower(true), 33804);
    // The skills' share follows the hero's variables, which the game constants set.
    Avatar::POWER_SKILL_1_STAR = 1;
    EXPECT_EQ(a.getPower(true), 45072);
}

TEST_F(StatsTest, InitFightAttrStoresValuesAndFillsHp) {
    Avatar a("A_1001_2|1", withAid(record(), "A_1001_2|1"), true);
    a.initFightAttr();
    EXPECT_EQ(a.hpMax, 140);
    EXPECT_EQ(a.hp, 140);
    EXPECT_EQ(a.ap, 70);
    EXPECT_EQ(a.dePh, 28);
    EXPECT_EQ(a.deMa, 42);
    EXPECT_EQ(a.speed, 100);
    EXPECT_EQ(a.range, 300);
    Avatar b("A_1001_2|2", withAid(record(), "A_1001_2|2"), true);
    // Health is filled only when it is 0, so a hero that enters with 10 left keeps it.
    b.hp = 10;
    b.initFightAttr();
    EXPECT_EQ(b.hp, 10);
}

// A hero's place in the first team selects the entry of "as_equips", whose ids are then looked up
// in "my_equips". The member at place 0 gets item "9"; the other hero has no place and gets
// nothing.
TEST_F(StatsTest, SetEquipsOfAHeroOutsideTheFirstTeam) {
    GlobalData::s_mUserData = Value::newObject({{"team", Value::newArray({Value::newArray({"A_3001_1|1"})})},
                                                {"as_equips", Value::newArray({Value::newArray({"9"})})},
                                                {"my_equips", Value::newObject({{"9", item(0)}})}});
    Avatar a("A_1001_2|5", withAid(record(), "A_1001_2|5"), true);
    a.setEquips();
    EXPECT_TRUE(a.equips.empty());
    EXPECT_EQ(a.skill2, nullptr);
    Avatar member("A_3001_1|1", withAid(record(), "A_3001_1|1"), true);
    member.setEquips();
    EXPECT_EQ(member.equips.size(), 1u);
}

TEST_F(StatsTest, BookSkillOfTheFirstBookWorn) {
    GlobalData::s_mConfig_equip.set(
        "E_6001_3", Value::newObject({{"pl", Value::newArray({0, 0, 0, 0, 0, 0, "", "", "S_2_1", 0})}, {"gold", 0}}));
    Avatar a("A_1001_2|1", withAid(record(), "A_1001_2|1"), true);
    Value book = Value::newObject({{"eid", "E_6001_3"}, {"lv", 1}, {"slv", 4}});
    a.setEquips(Value::newArray({item(0), book}), false);
    ASSERT_NE(a.skill2, nullptr);
    // The skill takes its level from the book's "slv" of 4, not from its "lv" of 1.
    EXPECT_EQ(a.skill2->lv, 4);
    EXPECT_EQ(a.getBookSkill(), a.skill2);
    EXPECT_EQ(a.toDataObj()["book_skill"]["skid"].toString(), "S_2_1");
    // Items looked up in a record of items by their ids.
    a.setEquips(Value::newArray({"7"}), false, Value::newObject({{"7", item(1)}}));
    EXPECT_EQ(a.equips.size(), 1u);
    // Equipment without a book removes the book skill that the earlier call had set.
    EXPECT_EQ(a.skill2, nullptr);
    // The player's own hero without "my_equips": no items, the book skill kept.
    a.setEquips(Value::newArray({item(0), book}), false);
    GlobalData::s_mUserData = Value::newObject({{"team", Value::newArray({Value::newArray({"A_1001_2|1"})})},
                                                {"as_equips", Value::newArray({Value::newArray({"9"})})}});
    a.setEquips();
    EXPECT_TRUE(a.equips.empty());
    EXPECT_NE(a.skill2, nullptr);
}

TEST_F(StatsTest, DestinySkills) {
    Avatar::setDestinyAndDNSource(&bonus);
    Value r = record();
    r.set("slv", Value(3));
    Avatar a("A_1001_2|1", withAid(r, "A_1001_2|1"), true);
    // Holding the old skill keeps it alive, so a new skill cannot get the same address and the
    // pointer comparisons below stay meaningful.
    const auto own = a.skill0;
    a.setDestinyAndDN();
    EXPECT_EQ(a.skill0, own);   // "" keeps the own skill
    bonus.destiny.set("skill0", Value("S_2_1"));
    bonus.destiny.set("skill1", Value("S_1_1"));
    a.setDestinyAndDN();
    ASSERT_NE(a.skill0, own);
    // The replaced own skill takes the hero's "slv" of 3, while the super skill is made at level
    // 1.
    EXPECT_EQ(a.skill0->lv, 3);
    EXPECT_FALSE(a.skill0->isSuper);
    EXPECT_EQ(a.skill1->lv, 1);
    EXPECT_TRUE(a.skill1->isSuper);
}

TEST_F(StatsTest, SkillUpChanceTerms) {
    Value r = record();
    r.set("slv", Value(3));
    Avatar a("A_1001_2|1", withAid(r, "A_1001_2|1"), true);
    EXPECT_EQ(a.getSkillProMother(), 2 * 4);
    EXPECT_EQ(a.getSkillPro(), 3 * 2 * 1.0);
    // Both heroes share "slv" 3, so the difference between 8 and 2, and between 6 and 0, comes
    // from the hero id.
    Avatar none("A_1002_2|1", withAid(r, "A_1002_2|1"), true);
    EXPECT_EQ(none.getSkillProMother(), 2);
    EXPECT_EQ(none.getSkillPro(), 0);
}

}  // namespace
