// One use of a skill in a fight: the frame and its time line, the strike entries, grants, moves and
// the summon.
#include "../avatar/CombatFixture.h"

#include "com/pelvan/game/module/skill/SkillSet.h"

namespace combattest {
namespace {

using com::pelvan::game::module::skill::SkillSet;

// Each test puts heroes on a lane, builds a skill from a literal entry list, uses it once and
// reads the outcome from hit points, buffs, positions, GameMap::actionDelay and the count of
// random draws. Outcomes are checked straight after useSkill, without running the clock; only the
// view calls of the gank test need the clock run first. Team 1 advances towards smaller positions
// and team 2 towards larger ones.
class SkillUseTest : public CombatFixture {
protected:
    void SetUp() override {
        CombatFixture::SetUp();
        skills = Value::newObject();
    }
    // A skill definition: warm-up and cool-down 0, the range, the area mode, no stand ban, the entries.
    SkillSet& skill(const AvatarPtr& caster, int range, int aoe, Value entries, bool isSuper = false) {
        // The number of sets made so far keeps ids distinct within a test: the first is S_1000_1,
        // the next S_1001_1. Earlier definitions stay in the table beside the new one.
        const std::string id = "S_" + std::to_string(1000 + static_cast<int>(owned.size())) + "_1";
        skills.set(id, Value::newObject({{"name", "Blast"}, {"pl", L({0, 0, range, 0, aoe, 1})}, {"skill", entries}}));
        // The table must be in place and the manager cleared before the SkillSet is made, so that
        // the new id is looked up in the current configuration.
        GlobalData::s_mConfig_skill = skills;
        SkillSetManager::clear();
        owned.push_back(std::make_unique<SkillSet>(id, caster.get(), 1, isSuper));
        return *owned.back();
    }
    Value skills;
    // Held by pointer so that a reference returned by skill() stays valid when a later call grows
    // the vector; the frame test uses its plain skill again after making the super one.
    std::vector<std::unique_ptr<SkillSet>> owned;
};

// Pins the time a use adds. With nobody in reach it is 1.75 s, with one strike 2.22 s, and the
// super use takes 2 + 2 in place of 1, so 5.22 s.
TEST_F(SkillUseTest, TheFrameOfAOneDamageSkill) {
    RecordingView timed({{"E_1001", 15}, {"E_1002", 30}});
    GameMap::setView(&timed);
    const auto caster = hero(1, 0, 2000);
    SkillSet& plain = skill(caster, 300, 0, L({L({"damage", 1, 1, "E_009"})}));
    EXPECT_FALSE(plain.useSkill());
    EXPECT_DOUBLE_EQ(GameMap::actionDelay, 0.25 + 1 + 0.25 + 0.25) << "nobody in reach";

    const auto enemy = hero(2, 0, 1800);
    // The delay adds up over uses, so it goes back to 0 before each one that is measured.
    GameMap::actionDelay = 0;
    plain.useSkill();
    // The strike's own 0.3 and its measured flight (at least 0.25 s) less 0.08.
    EXPECT_DOUBLE_EQ(GameMap::actionDelay, 0.25 + 1 + 0.25 + 0.3 + 0.17 + 0.25);
    EXPECT_EQ(enemy->hp, 900);

    SkillSet& super = skill(caster, 300, 0, L({L({"damage", 1, 1, "E_009"})}), true);
    GameMap::actionDelay = 0;
    super.useSkill();
    EXPECT_DOUBLE_EQ(GameMap::actionDelay, 0.25 + 2 + 2 + 0.25 + 0.3 + 0.17 + 0.25);

    map->winnerList[0] = 2;
    GameMap::actionDelay = 0;
    // The draw count is kept to show that a use in a decided lane leaves the random sequence where
    // it was.
    const auto draws = Random::seedNum;
    EXPECT_FALSE(plain.useSkill());
    EXPECT_DOUBLE_EQ(GameMap::actionDelay, 0.25 + 1 + 0.25) << "a decided lane: no entry, no final 0.25";
    EXPECT_EQ(Random::seedNum, draws);
    // The view is installed by address and timed is a local of this test, so the fixture's view
    // has to go back before timed is destroyed.
    GameMap::setView(&view);
}

TEST_F(SkillUseTest, AUseReadsTheSetsOwnListAsItStandsAtTheUse) {
    const auto caster = hero(1, 0, 2000);
    const auto enemy = hero(2, 0, 1800, 1, 3);   // stands: no dodge
    // Written by hand because skill() takes no skillUp. At level 2 its second number is added to
    // the entry's rate: 0.5 + 0.5 = 1, a hit of 100; at level 1 the rate stays 0.5, a hit of 50.
    skills.set("S_1900_1", Value::newObject({{"name", "Grows"},
                                             {"pl", L({0, 0, 300, 0, 0, 1})},
                                             {"skill", L({L({"damage", 0.5, 1, "E_009"})})},
                                             {"skillUp", L({0, 0.5})}}));
    GlobalData::s_mConfig_skill = skills;
    SkillSetManager::clear();
    SkillSet grown("S_1900_1", caster.get(), 2);
    grown.useSkill();
    EXPECT_EQ(enemy->hp, 900) << "the grown rate 1, not the definition's 0.5";

    SkillSet plain("S_1900_1", caster.get(), 1);
    plain.useSkill();
    EXPECT_EQ(enemy->hp, 850) << "the definition's own list at level 1";

    // Replaces the list of this one object after it was built. The new entry strikes at rate 0.5,
    // taking 850 to 800, and stuns for 2 rounds.
    grown.skills = L({L({"stun", 0.5, 1, 2, "E_009"})});
    EXPECT_FALSE(enemy->findBuff(Buff::BUFF_STUN));
    grown.useSkill();
    EXPECT_EQ(enemy->hp, 800);
    ASSERT_TRUE(enemy->findBuff(Buff::BUFF_STUN)) << "the list put in its place";
    EXPECT_EQ(enemy->findBuff(Buff::BUFF_STUN)->round, 2);

    grown.skills = Value::null();
    const auto draws = Random::seedNum;
    grown.useSkill();
    EXPECT_EQ(enemy->hp, 800) << "no list, no entry";
    EXPECT_EQ(Random::seedNum, draws);
}

TEST_F(SkillUseTest, StrikeEntriesCarryTheirBuffs) {
    const auto caster = hero(1, 0, 2000);
    const auto enemy = hero(2, 0, 1800, 1, 3);   // stands: no dodge
    // With ap 200 each strike at rate 0.5 does 100, and the burn's value is 200 x 0.25 = 50.
    caster->ap = 200;
    skill(caster, 300, 0,
          L({L({"stun", 0.5, 1, 2, "E_009"}), L({"weak", 0.5, 1, 0.3, 4, "E_009"}),
             L({"poison", 0.5, 1, 0.2, 3, "E_009"}), L({"burn", 0.25, 2, "E_009"}),
             L({"sunder", 0.5, 1, 0.4, 1, "E_009"})}))
        .useSkill();
    EXPECT_EQ(enemy->findBuff(Buff::BUFF_STUN)->round, 2);
    EXPECT_EQ(enemy->findBuff(Buff::BUFF_WEAK)->round, 4);
    EXPECT_DOUBLE_EQ(enemy->findBuff(Buff::BUFF_WEAK)->value, 0.3);
    EXPECT_EQ(enemy->findBuff(Buff::BUFF_POISON)->value, 40) << "toInt(200 x 0.2)";
    EXPECT_EQ(enemy->findBuff(Buff::BUFF_BURN)->round, 2);
    EXPECT_EQ(enemy->findBuff(Buff::BUFF_BURN)->value, 50);
    EXPECT_EQ(Random::seedNum, 4) << "a crit draw per harmful strike, none for the burn";
    EXPECT_EQ(enemy->hp, 1000 - 4 * 100) << "the burn does no direct harm";
}

// Both enemies are within 300, at distances 100 and 150, yet all five strikes land on the nearer
// one. Each does 100 x 0.1 = 10 and takes one random draw.
TEST_F(SkillUseTest, AComboOfFiveStrikesOneTargetEachWhateverTheArea) {
    const auto caster = hero(1, 0, 2000);
    const auto first = hero(2, 0, 1900, 1, 3);
    const auto second = hero(2, 0, 1850, 1, 3);
    skill(caster, 300, 2, L({L({"combo", 0.1, 1, 5, "E_001"})})).useSkill();
    EXPECT_EQ(Random::seedNum, 5);
    EXPECT_EQ(first->hp, 1000 - 5 * 10);
    EXPECT_EQ(second->hp, 1000);
}

TEST_F(SkillUseTest, AGankWithEveryAllyStunnedStrikesNobody) {
    const auto caster = hero(1, 0, 2000);
    const auto mate = hero(1, 0, 2100);
    const auto victim = hero(2, 0, 1800);
    caster->addBuff(Buff::BUFF_STUN, 2);
    mate->addBuff(Buff::BUFF_STUN, 2);
    GameMap::actionDelay = 0;
    // Clears the calls made while the heroes were set up, so that the count below belongs to this
    // use alone.
    view.resetCalls();
    skill(caster, 300, 0, L({L({"gank", 2, 500, 100, "E_009"})})).useSkill();
    EXPECT_DOUBLE_EQ(GameMap::actionDelay, 0.25 + 0.25 + 0.8 + 1.2 + 0.24 + 0.25);
    EXPECT_EQ(victim->hp, 1000);
    EXPECT_EQ(Random::seedNum, 0);
    // The figure calls are scheduled on the battle clock, so they can be counted only once it has
    // run out.
    clock.runUntilIdle();
    EXPECT_EQ(view.calls(NullBattleView::Call::FigureToFront), 2) << "the caster as its skill plays, the victim as marked";

    // The caster stays stunned, so the damage comes from the mate. Its own range of 50 would fall
    // short of the victim 100 away; the bonus closes the gap.
    mate->removeBuff(Buff::BUFF_STUN);
    mate->range = 50;   // with the bonus 100 it reaches 150
    mate->pos = 1900;   // the victim is 100 away
    skill(caster, 300, 0, L({L({"gank", 2, 500, 100, "E_009"})})).useSkill();
    EXPECT_LT(victim->hp, 1000) << "the fit ally strikes with the final rate";
}

TEST_F(SkillUseTest, SuckHealsAShareOfTheDamage) {
    const auto caster = hero(1, 0, 2000);
    const auto enemy = hero(2, 0, 1800, 1, 3);
    // Starts well below the 1000 a hero begins with, so that the heal of 62.5, cut to 62, shows in
    // full.
    caster->hp = 500;
    caster->hit = 100;
    skill(caster, 300, 0, L({L({"suck", 1, 1, 0.5, "E_009"})})).useSkill();
    EXPECT_EQ(enemy->hp, 900);
    EXPECT_EQ(caster->hp, 562) << "toInt(100 x (100 x 0.5 / 200 + 1) x 0.5)";
}

TEST_F(SkillUseTest, GrantsGoToTheAllyListOrTheCasterAlone) {
    const auto caster = hero(1, 0, 2000);
    const auto mate = hero(1, 0, 2050);
    skill(caster, 0, 2, L({L({"shield", 0.5, 3, "E_009"})})).useSkill();
    EXPECT_EQ(caster->findBuff(Buff::BUFF_SHIELD)->value, 50);
    EXPECT_FALSE(mate->findBuff(Buff::BUFF_SHIELD)) << "range 0: the caster alone";

    skill(caster, 500, 2, L({L({"taunt", 2, "E_009"})})).useSkill();
    EXPECT_TRUE(caster->findBuff(Buff::BUFF_TAUNT));
    EXPECT_FALSE(mate->findBuff(Buff::BUFF_TAUNT)) << "taunt: the caster alone, whatever the range";

    // The raise is (20 + 10) x 1.5 = 45, worked out once from the caster's crit and given to the
    // mate as well; the caster's getCrit then adds it to its own 20.
    caster->crit = 20;
    skill(caster, 500, 2, L({L({"attrup", 1.5, "crit", 10, 2, "E_009"}), L({"attrup", 1.5, "speed", 10, 2, "E_009"})}))
        .useSkill();
    EXPECT_EQ(caster->findBuff(Buff::BUFF_CRITUP)->value, 45);
    EXPECT_EQ(mate->findBuff(Buff::BUFF_CRITUP)->value, 45) << "from the caster's own field";
    ASSERT_TRUE(mate->findBuff("speed"));
    EXPECT_EQ(mate->findBuff("speed")->value, 0) << "an unknown stat: toInt of NaN";
    EXPECT_EQ(caster->getCrit(), 65);
    EXPECT_EQ(Random::seedNum, 0);
}

TEST_F(SkillUseTest, CureHealsTheAllyList) {
    const auto caster = hero(1, 0, 2000);
    const auto mate = hero(1, 0, 2050);
    mate->hp = 100;
    // A hit of 100 gives the healing factor 100 x 0.5 / 200 + 1 = 1.25, the same as in the suck
    // test.
    caster->hit = 100;
    skill(caster, 500, 2, L({L({"cure", 2, "E_009"})})).useSkill();
    EXPECT_EQ(mate->hp, 100 + 250) << "100 x 2 x 1.25";
    EXPECT_EQ(Random::seedNum, 0);
}

// A negative distance moves the hero away from the enemy and makes useSkill return true; a
// positive one brings it back and returns false.
TEST_F(SkillUseTest, DashBackwardAndForward) {
    const auto caster = hero(1, 0, 2000);
    GameMap::actionDelay = 0;
    EXPECT_TRUE(skill(caster, 0, 0, L({L({"dash", -300, "E_009"})})).useSkill());
    EXPECT_EQ(caster->pos, 2300);
    EXPECT_GT(GameMap::actionDelay, 0.25 + 0.25 + 0.5 + 0.25 - 1e-9);
    EXPECT_FALSE(skill(caster, 0, 0, L({L({"dash", 300, "E_009"})})).useSkill());
    EXPECT_EQ(caster->pos, 2000);
}

TEST_F(SkillUseTest, RelineByALoneHeroMovesItForward) {
    const auto caster = hero(1, 0, 2000);
    hero(2, 1, 500);
    skill(caster, 0, 0, L({L({"reline", 300, "E_009"})})).useSkill();
    EXPECT_EQ(caster->line, 0);
    EXPECT_EQ(caster->pos, 1700);

    // With a mate left in lane 0 the same skill now changes the lane, and still moves the caster
    // 300 forward, from 1700 to 1400.
    hero(1, 0, 2500);
    GameMap::actionDelay = 0;
    skill(caster, 0, 0, L({L({"reline", 300, "E_009"})})).useSkill();
    EXPECT_EQ(caster->line, 1);
    EXPECT_EQ(caster->pos, 1400);
    EXPECT_DOUBLE_EQ(GameMap::actionDelay, 0.25 + 0.25 + 1.4 + 0.25);
}

TEST_F(SkillUseTest, SummonInFrontOfTheCaster) {
    for (int team : {1, 2}) {
        // The team number doubles as the lane, so each caster stands in a lane of its own with no
        // enemy in it.
        const auto caster = hero(team, team, 600);
        caster->lv = 31;
        caster->hit = 7;
        caster->tough = 9;
        skill(caster, 0, 0, L({L({"summon", 0.5, "A_1110_1", 3, "E_SUM"})})).useSkill();
        auto& alive = map->getAliveList(team);
        // The summoned hero joins at the end of the alive list; the check below stops the test if
        // the last entry is still the caster.
        const auto summoned = alive.back();
        ASSERT_NE(summoned, caster);
        // Half of level 31 is 15.5, cut to 15, while hit and tough are taken over from the caster
        // unscaled.
        EXPECT_EQ(summoned->lv, 15);
        EXPECT_EQ(summoned->line, team);
        EXPECT_EQ(summoned->hit, 7);
        EXPECT_EQ(summoned->tough, 9);
        EXPECT_EQ(summoned->findBuff(Buff::BUFF_SUMMON)->round, 3);
        // 100 for team 1 (the empty enemy side's front, 200, holds it), 1100 for team 2.
        EXPECT_EQ(summoned->pos, team == 1 ? 200 : 1100);
    }
}

}  // namespace
}  // namespace combattest
