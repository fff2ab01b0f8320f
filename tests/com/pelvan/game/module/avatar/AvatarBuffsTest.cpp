// A hero's buffs: meeting rules, immunities, removal, passive buffs and the start-of-turn ticks.
#include "CombatFixture.h"

namespace combattest {
namespace {

class BuffsTest : public CombatFixture {
protected:
    void SetUp() override {
        CombatFixture::SetUp();
        GlobalLanguageStr::setText("30002", "r");
        GlobalLanguageStr::setText("30018", "stun");
        GlobalLanguageStr::setText("30020", "refused");
        GlobalLanguageStr::setText("30025", "immune");
        GlobalLanguageStr::setText("30013", "poison");
    }
    static std::vector<std::string> kinds(const AvatarPtr& a) {
        std::vector<std::string> out;
        for (const auto& [type, b] : *a->buffs) out.push_back(type);
        return out;
    }
};

TEST_F(BuffsTest, AShorterStunIsRefusedWithTheGreyTextLater) {
    const auto a = hero(2, 0, 1000);
    a->addBuff(Buff::BUFF_STUN, 3);
    const auto first = a->findBuff(Buff::BUFF_STUN);
    GameMap::actionDelay = 1;
    a->addBuff(Buff::BUFF_STUN, 2);
    EXPECT_EQ(a->findBuff(Buff::BUFF_STUN), first);
    EXPECT_EQ(first->round, 3);
    clock.runUntilIdle();
    const auto texts = view.of("popText");
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0].text, "stun3r");
    EXPECT_EQ(texts[1].text, "refused");
    EXPECT_EQ(texts[1].color, 0xA0A0A0u);
    EXPECT_EQ(texts[1].lift, 65);
    EXPECT_DOUBLE_EQ(texts[1].at, 1.4);
}

TEST_F(BuffsTest, AnEqualStunReplacesTheOldOne) {
    const auto a = hero(2, 0, 1000);
    a->addBuff(Buff::BUFF_STUN, 2);
    const auto first = a->findBuff(Buff::BUFF_STUN);
    a->addBuff(Buff::BUFF_STUN, 2);
    EXPECT_NE(a->findBuff(Buff::BUFF_STUN), first);
    clock.runUntilIdle();
    EXPECT_EQ(view.of("showBuff").size(), 2u);
    EXPECT_EQ(view.calls(NullBattleView::Call::RemoveBuffClip), 1);
    ASSERT_EQ(view.of("effect").size(), 1u);
    EXPECT_EQ(view.of("effect")[0].text, "stun_rm");
}

TEST_F(BuffsTest, StrongerWinsOnValue) {
    const auto a = hero(2, 0, 1000);
    a->addBuff(Buff::BUFF_WEAK, 2, 0.3);
    a->addBuff(Buff::BUFF_WEAK, 1, 0.3);
    EXPECT_EQ(a->findBuff(Buff::BUFF_WEAK)->round, 1) << "an equal value replaces";
    a->addBuff(Buff::BUFF_WEAK, 5, 0.2);
    EXPECT_EQ(a->findBuff(Buff::BUFF_WEAK)->round, 1) << "a smaller one is refused";
}

TEST_F(BuffsTest, PoisonMerges) {
    const auto a = hero(2, 0, 1000);
    a->addBuff(Buff::BUFF_POISON, 3, 40);
    const auto first = a->findBuff(Buff::BUFF_POISON);
    a->addBuff(Buff::BUFF_POISON, 2, 100);
    EXPECT_EQ(a->findBuff(Buff::BUFF_POISON), first);
    EXPECT_EQ(first->round, 2);
    EXPECT_EQ(first->value, 160);
    a->addBuff(Buff::BUFF_POISON, 0, 7);
    EXPECT_EQ(first->round, 0);
    EXPECT_EQ(first->value, 0) << "a new round count of 0 divides by zero: 0";
    clock.runUntilIdle();
    EXPECT_EQ(view.of("showBuff").size(), 1u) << "the clip is not shown again";
    EXPECT_EQ(view.of("popText")[1].text, "poison2r");
}

TEST_F(BuffsTest, PurifyRefusesOneDebuffAndGoes) {
    const auto a = hero(2, 0, 1000);
    a->addBuff(Buff::BUFF_PURIFY, 3);
    a->addBuff(Buff::BUFF_SILENCE, 2);
    EXPECT_FALSE(a->findBuff(Buff::BUFF_SILENCE));
    EXPECT_FALSE(a->findBuff(Buff::BUFF_PURIFY));
    a->addBuff(Buff::BUFF_SILENCE, 2);
    EXPECT_TRUE(a->findBuff(Buff::BUFF_SILENCE));
    clock.runUntilIdle();
    EXPECT_EQ(view.of("effect")[0].text, "purify_rm");
    EXPECT_EQ(view.of("popText")[0].text, "immune") << "at once; the purify text came 0.4 s after";
}

TEST_F(BuffsTest, EvilRefusesPurifyAndGoes) {
    const auto a = hero(2, 0, 1000);
    a->addBuff(Buff::BUFF_EVIL, 3);
    a->addBuff(Buff::BUFF_PURIFY, 2);
    EXPECT_FALSE(a->findBuff(Buff::BUFF_PURIFY));
    EXPECT_FALSE(a->findBuff(Buff::BUFF_EVIL));
}

TEST_F(BuffsTest, PurifyCleansesDebuffsButNotTheSummon) {
    const auto a = hero(2, 0, 1000);
    a->addBuff(Buff::BUFF_STUN, 3);
    a->addBuff(Buff::BUFF_SUMMON, 5);
    a->addBuff(Buff::BUFF_PURIFY, 2);
    EXPECT_EQ(kinds(a), (std::vector<std::string>{"summon", "purify"}));
}

TEST_F(BuffsTest, EvilCleansesGoodBuffs) {
    const auto a = hero(2, 0, 1000);
    a->addBuff(Buff::BUFF_STRONG, 3, 0.2);
    a->addBuff(Buff::BUFF_BACK, 3, 0.2);
    a->addBuff(Buff::BUFF_EVIL, 2);
    EXPECT_EQ(kinds(a), (std::vector<std::string>{"back", "evil"}));
}

TEST_F(BuffsTest, TheBackAndAvengeBurnTextSizes) {
    const auto a = hero(2, 0, 1000);
    GameMap::actionDelay = 1;
    a->addBuff(Buff::BUFF_BURN, 1, 50, 0.5, 25);
    a->addBuff(Buff::BUFF_STUN, 1);
    clock.runUntilIdle();
    const auto texts = view.of("popText");
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0].hero + texts[0].text, a->id + "stun1r");
    EXPECT_DOUBLE_EQ(texts[0].at, 1.4) << "size -1: 0.4 s after the action's effects, high";
    EXPECT_EQ(texts[0].size, 35);
    EXPECT_EQ(texts[0].lift, 65);
    EXPECT_DOUBLE_EQ(texts[1].at, 1.5) << "size 25: at the given delay, default height";
    EXPECT_EQ(texts[1].size, 25);
    EXPECT_EQ(texts[1].lift, 30);
}

TEST_F(BuffsTest, PullAndPushMoveAtOnceAndStoreNothing) {
    const auto actor = hero(1, 0, 2000);
    const auto a = hero(2, 0, 1000);
    GameMap::startAction(actor);
    a->addBuff(Buff::BUFF_PULL, 0, 2.9);
    EXPECT_EQ(a->pos, 1002) << "int(2.9) forward, toward team 1";
    a->addBuff(Buff::BUFF_PUSH, 0, 300);
    EXPECT_EQ(a->pos, 702);
    EXPECT_TRUE(a->buffs->empty());
    EXPECT_EQ(GameMap::actionDelay, 0) << "a move by a hit takes no time of the action";
    clock.runUntilIdle();
    EXPECT_TRUE(view.of("popText").empty());
}

TEST_F(BuffsTest, KindsWithoutARuleStayFirst) {
    const auto a = hero(2, 0, 1000);
    a->addBuff(Buff::BUFF_SUMMON, 2);
    a->addBuff(Buff::BUFF_SUMMON, 9);
    EXPECT_EQ(a->findBuff(Buff::BUFF_SUMMON)->round, 2);
    a->addBuff("glow", 1, 3);
    EXPECT_TRUE(a->findBuff("glow"));
}

TEST(BuffKindTest, EachKnownTextHasItsKindAndEveryOtherTextNone) {
    using com::pelvan::game::module::skill::BuffKind;
    using com::pelvan::game::module::skill::buffKindOf;
    for (const auto& k : {Buff::BUFF_STUN, Buff::BUFF_SILENCE, Buff::BUFF_WEAK, Buff::BUFF_SUNDER, Buff::BUFF_POISON,
                          Buff::BUFF_BURN, Buff::BUFF_EVIL, Buff::BUFF_SUMMON, Buff::BUFF_SHIELD, Buff::BUFF_STRONG,
                          Buff::BUFF_TAUNT, Buff::BUFF_BLESS, Buff::BUFF_STEEL, Buff::BUFF_PURIFY, Buff::BUFF_PULL,
                          Buff::BUFF_PUSH, Buff::BUFF_HITUP, Buff::BUFF_FLEEUP, Buff::BUFF_CRITUP, Buff::BUFF_TOUGHUP,
                          Buff::BUFF_ASUCK, Buff::BUFF_BACK, Buff::BUFF_AVENGE}) {
        EXPECT_EQ(buffKindOf(k.text), k.kind) << k.text;
        EXPECT_EQ(Buff(std::string(k.text), 1).kind, k.kind) << k.text;
    }
    for (const std::string& other : {std::string(), std::string("Stun"), std::string("stu"), std::string("stuns"),
                                    std::string("stun\0", 5), std::string("toughupx"), std::string("ae"),
                                    std::string("glow")})
        EXPECT_EQ(buffKindOf(other), BuffKind::Other) << other;
}

TEST_F(BuffsTest, KindsTheRulesDoNotKnowAreFoundAndRemovedByTheirText) {
    const auto a = hero(2, 0, 1000);
    a->addBuff("glow", 2, 3);
    a->addBuff(Buff::BUFF_STUN, 1);
    a->addBuff("aura", 1, 7);
    ASSERT_TRUE(a->findBuff("aura"));
    EXPECT_EQ(a->findBuff("aura")->value, 7);
    EXPECT_EQ(a->findBuff("glow")->value, 3);
    EXPECT_FALSE(a->findBuff("halo"));
    EXPECT_EQ(a->findBuff("stun"), a->findBuff(Buff::BUFF_STUN));
    a->addBuff("aura", 5, 9);   // no rule: the first stays
    EXPECT_EQ(a->findBuff("aura")->round, 1);
    a->removeBuff("aura");
    EXPECT_EQ(kinds(a), (std::vector<std::string>{"glow", "stun"}));
    a->addBuff("aura", 0, 1);
    EXPECT_FALSE(a->checkBuff());
    EXPECT_EQ(kinds(a), (std::vector<std::string>{"glow", "stun"})) << "each kind counted down on its own";
    EXPECT_EQ(a->findBuff("glow")->round, 1);
    EXPECT_FALSE(a->checkBuff());
    EXPECT_EQ(kinds(a), (std::vector<std::string>{"glow"}));
    a->removeAllBuff();
    EXPECT_TRUE(kinds(a).empty());
}

TEST_F(BuffsTest, RemovalKeepsTheOrderOfTheRest) {
    const auto a = hero(2, 0, 1000);
    a->addBuff(Buff::BUFF_STUN, 1);
    a->addBuff(Buff::BUFF_STRONG, 1, 0.1);
    a->addBuff(Buff::BUFF_POISON, 1, 10);
    a->addBuff(Buff::BUFF_SHIELD, 1, 10);
    a->removeAllDebuff();
    EXPECT_EQ(kinds(a), (std::vector<std::string>{"strong", "shield"}));
    a->removeBuff("none");
    a->removeAllGoodBuff();
    EXPECT_TRUE(kinds(a).empty());
    a->buffs.reset();
    a->removeAllBuff();   // no table: nothing to do
}

TEST_F(BuffsTest, CountDownRemovesABuffAtItsRoundPlusFirstTurn) {
    const auto a = hero(2, 0, 1000);
    a->addBuff(Buff::BUFF_STUN, 1);
    a->addBuff(Buff::BUFF_POISON, 2, 100);
    EXPECT_FALSE(a->checkBuff());
    EXPECT_TRUE(a->findBuff(Buff::BUFF_STUN));
    EXPECT_EQ(a->hp, 1000 - 80) << "100 x 0.3 + 1000 x 0.05";
    EXPECT_FALSE(a->checkBuff());
    EXPECT_FALSE(a->findBuff(Buff::BUFF_STUN));
    EXPECT_FALSE(a->findBuff(Buff::BUFF_POISON)) << "removed right after its second tick";
    EXPECT_EQ(a->hp, 1000 - 160);
    EXPECT_DOUBLE_EQ(GameMap::actionDelay, 3.0);
}

TEST_F(BuffsTest, ASummonWithRoundZeroEndsBeforeAnyTick) {
    const auto a = hero(2, 0, 1000);
    a->addBuff(Buff::BUFF_SUMMON, 0);
    a->addBuff(Buff::BUFF_POISON, 3, 100);
    EXPECT_TRUE(a->checkBuff());
    EXPECT_EQ(a->hp, 0);
    EXPECT_EQ(GameMap::damageNum, 0);
}

TEST_F(BuffsTest, APoisonKillLeavesZeroAndSkipsTheBurn) {
    const auto a = hero(2, 0, 1000);
    a->hp = 50;
    a->addBuff(Buff::BUFF_POISON, 3, 100);
    a->addBuff(Buff::BUFF_BURN, 3, 100);
    EXPECT_TRUE(a->checkBuff());
    EXPECT_EQ(a->hp, 0);
    EXPECT_EQ(GameMap::damageNum, 1);
    EXPECT_EQ(map->lineWinner(0), 0) << "the turn calls dead, not the tick";
}

TEST_F(BuffsTest, SuddenDeathOnlyOnItsStagesAndThroughTheFiveDecimalRule) {
    setAttack(19, 0.0449999999);
    const auto a = hero(2, 0, 1000);
    map->roundNum = 4;   // "battle"[5] is 5: the sudden-death round has begun
    EXPECT_FALSE(a->checkBuff());
    EXPECT_EQ(a->hp, 1000) << "a majority stage has no sudden death";

    GameMap deadly(stage(-3));
    deadly.roundNum = 3;
    EXPECT_FALSE(a->checkBuff());
    EXPECT_EQ(a->hp, 1000) << "before its round";
    deadly.roundNum = 4;
    EXPECT_FALSE(a->checkBuff());
    EXPECT_EQ(a->hp, 955) << "1000 x 0.0449999999 is 45 by the five-decimal rule (int() would give 44)";
    deadly.roundNum = 6;   // n = 3
    a->hp = 10;
    setAttack(19, 0.5);
    EXPECT_TRUE(a->checkBuff());
    EXPECT_EQ(a->hp, 0);
}

TEST_F(BuffsTest, NoSuddenDeathOffRuleMinusThree) {
    GameMap deadly(stage(-2));
    deadly.roundNum = 20;
    const auto a = hero(2, 0, 1000);
    EXPECT_FALSE(a->checkBuff());
    EXPECT_EQ(a->hp, 1000);
}

}  // namespace
}  // namespace combattest
