// Attack resolution, damage and healing, death.
#include <cmath>
#include <functional>

#include "CombatFixture.h"

#include "com/pelvan/game/command/avatar/AvatarData.h"
#include "support/BattleData.h"

namespace combattest {
namespace {

using com::pelvan::game::command::avatar::AvatarData;

// Suite for whole strikes. In these tests hero() takes team, lane and place, then the sign, a kind
// in which 3 is a standing hero, and the damage kind. The heroes used here start with 1000 health,
// and a strike at rate 1 takes 100.
class StrikeTest : public CombatFixture {};

// The rows are the worked examples of tests/data/battle/examples/damage.json.
TEST_F(StrikeTest, CountDamageFollowsSignsKindsAndDefence) {
    const Value rows = zavtest::battleData("examples/damage.json")["count_damage"];
    // An empty or misnamed table would let the loop pass without a single check.
    ASSERT_GT(rows.length(), 0u);
    for (std::size_t i = 0; i < rows.length(); ++i) {
        const Value& r = rows[i];
        SCOPED_TRACE(r["name"].toString());
        const auto a1 = hero(1, 0, 2000, r["sign1"].toInt32());
        const auto a2 = hero(2, 0, 1000, r["sign2"].toInt32());
        a2->dePh = r["dePh"].toInt32();
        a2->deMa = r["deMa"].toInt32();
        // Returns the damage together with a flag that tells whether a sign counter took part, so
        // both are compared per row.
        const auto [damage, counter] = Avatar::countDamage(*a1, *a2, r["damage"].toInt32(), r["type"].toInt32(),
                                                           r["finalRate"].toNumber());
        EXPECT_EQ(damage, r["expected"].toInt32());
        EXPECT_EQ(counter, r["counter"].toBoolean());
    }
}

// The constants' list is found by its place among the constants' members while that member still
// has its name: each way of changing the constants between two reads is seen by the second read.
TEST_F(StrikeTest, TheAttackConstantsAreReadAsTheyStandNow) {
    Value& simple = GlobalData::s_mConfig_simple;
    // Builds a list whose element 4 alone differs from 0, so the value read back tells which list
    // was used.
    const auto list = [](double v) { return Value::newArray({0, 0, 0, 0, v}); };
    struct Change {
        const char* name;
        std::function<void()> change;
        double expected;   // element 4 afterwards; NaN: no list
    };
    const Change changes[] = {
        {"an element changed in place", [&] { setAttack(4, 33); }, 33},
        {"the list replaced", [&] { simple.set("attack", list(44)); }, 44},
        {"the list removed", [&] { simple.remove("attack"); }, std::nan("")},
        {"another member at the list's old place", [&] {
             // The read between the two assignments lets the lookup note place 1 for "attack". The
             // second object has "power" at place 1, so a lookup by place alone would answer 66
             // where no list exists.
             simple = Value::newObject({{"battle", L({0})}, {"attack", list(55)}});
             Avatar::attackRule(4);
             simple = Value::newObject({{"battle", L({0})}, {"power", list(66)}});
         }, std::nan("")},
        {"the list moved to another place", [&] {
             // Here the noted place is 0, and the list then moves to place 2. The name at place 0
             // no longer fits, so the list has to be searched again to find 88.
             simple = Value::newObject({{"attack", list(77)}, {"battle", L({0})}});
             Avatar::attackRule(4);
             simple = Value::newObject({{"battle", L({0})}, {"power", L({0})}, {"attack", list(88)}});
         }, 88},
        {"no constants", [&] { simple = Value::null(); }, std::nan("")},
        {"constants that are a list", [&] { simple = list(99); }, std::nan("")},
    };
    for (const Change& c : changes) {
        SCOPED_TRACE(c.name);
        // Each row starts from the same object with the list at place 1. The read that follows
        // fixes that place before the change is made, otherwise there would be nothing outdated to
        // detect.
        simple = Value::newObject({{"battle", L({0})}, {"attack", attackList()}});
        EXPECT_EQ(Avatar::attackRule(4), 10);
        c.change();
        const double now = Avatar::attackRule(4);
        // NaN is unequal to itself, so the rows without a list need isnan and not a comparison.
        if (std::isnan(c.expected)) EXPECT_TRUE(std::isnan(now)) << now;
        else EXPECT_EQ(now, c.expected);
        // An index past the end of the list answers NaN as well, the same as a missing list.
        EXPECT_TRUE(std::isnan(Avatar::attackRule(40)));
    }
}

TEST_F(StrikeTest, DamageRateTable) {
    EXPECT_EQ(AvatarData::damageRate(1, 2), 1.5);
    EXPECT_EQ(AvatarData::damageRate(2, 3), 1.5);
    EXPECT_EQ(AvatarData::damageRate(3, 1), 1.5);
    for (int s1 = 1; s1 <= 3; ++s1)
        for (int s2 : {1, 2, 3}) {
            // Skips the three countering pairs, which are those where the attacker's remainder by
            // 3 equals the target's sign less 1. For 3 on 1 that is 0 and 0. The six other pairs
            // stay at 1.0.
            if (s1 % 3 != s2 - 1) {
                EXPECT_EQ(AvatarData::damageRate(s1, s2), 1.0) << s1 << " on " << s2;
            }
        }
    // The rule is the remainder test itself: an attacker sign outside 1 to 3 counts as its remainder.
    EXPECT_EQ(AvatarData::damageRate(0, 1), 1.5);
    // 4 % 3 is 1, which equals 2 - 1, so sign 4 counters as sign 1 does. The target's sign is not
    // reduced: for 2 on 4 the comparison is 2 with 3 and fails.
    EXPECT_EQ(AvatarData::damageRate(4, 2), 1.5);
    EXPECT_EQ(AvatarData::damageRate(1, 0), 1.0);
    EXPECT_EQ(AvatarData::damageRate(2, 4), 1.0);
}

// The rate the battle's constants set on the hero model is the one a sign counter deals, and the
// one the counter is told by.
TEST_F(StrikeTest, TheCounterDealsTheRateTheModelWasGiven) {
    // Written through one class and read through the other, then the reverse further down: both
    // names stand for one value, so a change on either side reaches both. A pair that is no
    // counter stays at 1.0.
    Avatar::SIGN_DAMAGE_RATE = 2.0;
    EXPECT_EQ(AvatarData::damageRate(1, 2), 2.0);
    EXPECT_EQ(AvatarData::damageRate(2, 1), 1.0);
    AvatarData::SIGN_DAMAGE_RATE = 1.25;
    EXPECT_EQ(Avatar::SIGN_DAMAGE_RATE, 1.25);
    EXPECT_EQ(AvatarData::damageRate(3, 1), 1.25);
}

TEST_F(StrikeTest, ThresholdThirtyDodgesOnTwentyNineAndHitsOnThirty) {
    // Element 4 is the basic dodge chance. With hit and flee equal it is the whole threshold, and
    // a draw below it dodges: 29 does, 30 does not.
    setAttack(4, 30);
    const auto a1 = hero(1, 0, 2000);
    const auto a2 = hero(2, 0, 1000);
    nextDraw(29);
    EXPECT_TRUE(Avatar::checkMiss(*a1, *a2));
    nextDraw(30);
    EXPECT_FALSE(Avatar::checkMiss(*a1, *a2));
    // One draw per check, whichever way it ends. The draws come from a shared sequence, so a
    // surplus draw would shift the results of later strikes.
    EXPECT_EQ(Random::seedNum, 2);
}

TEST_F(StrikeTest, AStandingTargetDrawsNoDodgeButStillACrit) {
    const auto a1 = hero(1, 0, 2000);
    const auto stand = hero(2, 0, 1800, 1, 3);
    // Element 4 raises the chance and element 6 is its upper limit. Both have to be 100, or the
    // limit would leave some draws that hit.
    setAttack(4, 100);
    setAttack(6, 100);   // everyone else would dodge
    EXPECT_FALSE(Avatar::checkMiss(*a1, *stand));
    EXPECT_EQ(Random::seedNum, 0);
    a1->attackAimList({stand}, -1, 1, 0, {}, false, nullptr, 500);
    // The one draw is the crit check. It does not crit, so health goes from 1000 to 900.
    EXPECT_EQ(Random::seedNum, 1);
    EXPECT_EQ(stand->hp, 900);
}

TEST_F(StrikeTest, ZeroDenominatorsGiveTheHighestChanceOrNothing) {
    const auto a1 = hero(1, 0, 2000);
    const auto a2 = hero(2, 0, 1000);
    setAttack(9, 0);
    // 0 is the lowest draw and would dodge at a threshold above 0, so a hit here shows that the
    // threshold really is 0.
    nextDraw(0);
    EXPECT_FALSE(Avatar::checkMiss(*a1, *a2)) << "0 / 0 is not a number: threshold 0";
    // Element 9 is part of the denominator. At -10 it cancels a difference of 10, which gives a
    // division by zero with a chosen sign. The next draw, 59, is the highest that still falls
    // under the limit of 60.
    setAttack(9, -10);
    a2->flee = 10;
    nextDraw(59);
    EXPECT_TRUE(Avatar::checkMiss(*a1, *a2)) << "a positive difference over 0: the highest chance, 60";
    a2->flee = 0;
    a1->hit = 10;
    nextDraw(0);
    EXPECT_FALSE(Avatar::checkMiss(*a1, *a2)) << "a negative difference over 0: threshold 0";

    // The same three cases for the crit, where element 11 is in the denominator and the limit is
    // 80.
    setAttack(11, -10);
    a1->crit = 10;
    nextDraw(79);
    // A crit multiplies by 1.5 plus a share that grows with the crit value, here 10 / 110, about
    // 1.59 in all. Without a crit the factor is 1.0.
    EXPECT_DOUBLE_EQ(Avatar::checkCrit(*a1, *a2), 1.5 + 10.0 / 110.0);
    a1->crit = 0;
    a2->tough = 10;
    nextDraw(0);
    EXPECT_EQ(Avatar::checkCrit(*a1, *a2), 1.0);
    setAttack(11, 0);
    a2->tough = 0;
    nextDraw(0);
    EXPECT_EQ(Avatar::checkCrit(*a1, *a2), 1.0);
}

// The kind passed in decides: 4 heals and 5 hands out a buff, and neither checks for dodge or
// crit. The enemy is not in the target list and keeps its 1000.
TEST_F(StrikeTest, CureAndBuffStrikesHitTheOwnTeamAndDrawNothing) {
    const auto healer = hero(1, 0, 2000, 1, 1, 4);
    const auto ally = hero(1, 0, 2100);
    const auto enemy = hero(2, 0, 1900);
    ally->hp = 500;
    // The heal answers the health gained, 100, and takes the ally from 500 to 600.
    EXPECT_EQ(healer->attackAimList({ally}, 4, 1, 0, {}, false, nullptr, 500), 100);
    EXPECT_EQ(ally->hp, 600);
    const Buff strong(Buff::BUFF_STRONG, 2, 0.5);
    EXPECT_EQ(healer->attackAimList({ally}, 5, 0, 0, {}, false, &strong, 500), 0);
    EXPECT_TRUE(ally->findBuff(Buff::BUFF_STRONG));
    EXPECT_EQ(Random::seedNum, 0);
    EXPECT_EQ(enemy->hp, 1000);
}

// Kind -1 stands for the striker's own kind, which is 4 here. The dodge and crit checks run while
// it is still -1, so this strike uses two draws where an explicit 4 uses none. Resolving the kind
// earlier would shift the draw sequence.
TEST_F(StrikeTest, AHealersOwnKindIsJudgedHittingBeforeItIsReplaced) {
    const auto healer = hero(1, 0, 2000, 1, 1, 4);
    const auto enemy = hero(2, 0, 1900);
    enemy->hp = 500;
    // Draws 46 and 65 from the start state: neither dodge nor crit at 10 %.
    EXPECT_EQ(healer->attackAimList({enemy}, -1, 1, 0, {}, false, nullptr, 500), 100);
    EXPECT_EQ(Random::seedNum, 2);
    EXPECT_EQ(enemy->hp, 600) << "the strike heals with the healer's own kind";
}

// Without targets the strike ends before it moves the time line or calls the view.
TEST_F(StrikeTest, AnEmptyListDoesNothing) {
    const auto a1 = hero(1, 0, 2000);
    EXPECT_EQ(a1->attackAimList({}), 0);
    EXPECT_EQ(GameMap::actionDelay, 0);
    EXPECT_EQ(view.totalCalls(), 0);
}

TEST_F(StrikeTest, SeveralTargetsStrikeAoePlusOneAndSpareProjectilesFillTheRest) {
    const auto a1 = hero(1, 0, 2000);
    const auto t1 = hero(2, 0, 1900);
    // Reach 2 allows three strikes. With a single target one is carried out and two projectiles
    // are left over: 2 + 2 = 4 bullets.
    a1->attackAimList({t1}, -1, 1, 2, {}, false, nullptr, 500);
    // Display calls are scheduled on the clock, so they can be counted only after it has run out.
    // Health and draws are settled as soon as the call returns.
    clock.runUntilIdle();
    EXPECT_EQ(Random::seedNum, 2) << "one strike";
    EXPECT_EQ(view.calls(NullBattleView::Call::AddBullet), 4) << "measured, flown, and two spare";

    // Both counters start from 0 again, so the numbers below belong to the second strike alone.
    Random::resetForTests();
    view.resetCalls();
    AvatarList four{t1, hero(2, 0, 1800), hero(2, 0, 1700), hero(2, 0, 1600)};
    a1->attackAimList(four, -1, 1, 2, {}, false, nullptr, 500);
    clock.runUntilIdle();
    EXPECT_EQ(Random::seedNum, 6) << "three strikes";
    // Three strikes with two draws each make 6, and the fourth in the list is beyond the reach of
    // 2 + 1 and stays untouched.
    EXPECT_EQ(four[3]->hp, 1000);
    EXPECT_EQ(view.calls(NullBattleView::Call::AddBullet), 6) << "three measured, three flown, no spare";
}

TEST_F(StrikeTest, TheStrikerAndEachStruckHeroComeToTheFront) {
    // With the upper limit at 0 the dodge threshold is 0, so both targets are sure to be struck
    // and the count does not hang on the draws.
    setAttack(6, 0);   // nobody dodges
    const auto a1 = hero(1, 0, 2000);
    AvatarList two{hero(2, 0, 1900), hero(2, 0, 1800)};
    a1->attackAimList(two, -1, 1, 1, {}, false, nullptr, 500);
    clock.runUntilIdle();
    EXPECT_EQ(view.calls(NullBattleView::Call::FigureToFront), 3) << "the striker, then each hero struck";
    view.resetCalls();
    // injured is called directly and without a source, so no striker comes forward and the count
    // is 1.
    two[0]->injured(100, 1, {}, AvatarData::DAMAGE_CURE);
    clock.runUntilIdle();
    EXPECT_EQ(view.calls(NullBattleView::Call::FigureToFront), 1) << "a healed hero too";
}

// With a range of 500 the same strike shows 4 bullets, but here the two spare ones are missing.
// The delay must stay finite as well, because a value that is not a number would spoil the times
// of what follows.
TEST_F(StrikeTest, WithoutReachNoSpareProjectileFlies) {
    const auto a1 = hero(1, 0, 2000);
    const auto t1 = hero(2, 0, 1900);
    for (int range : {0, -1}) {
        view.resetCalls();
        a1->attackAimList({t1}, -1, 1, 2, {}, false, nullptr, range);
        clock.runUntilIdle();
        EXPECT_EQ(view.calls(NullBattleView::Call::AddBullet), 2) << range;
        EXPECT_TRUE(std::isfinite(GameMap::actionDelay));
    }
}

// Reach 199 marks the piercing line. It has no limit of reach plus one: the whole list is struck,
// with two draws for each of the three.
TEST_F(StrikeTest, APiercingLineStrikesEveryTargetInListOrder) {
    const auto a1 = hero(1, 0, 2000);
    AvatarList line{hero(2, 0, 1900), hero(2, 0, 1500), hero(2, 0, 1200)};
    a1->attackAimList(line, -1, 1, 199, {}, false, nullptr, 3000);
    EXPECT_EQ(Random::seedNum, 6);
    for (const auto& v : line) EXPECT_EQ(v->hp, 900);
}

TEST_F(StrikeTest, APiercingLineWithoutReachStrikesAtTheCurrentDelay) {
    // The view is given a length for the effect E_2001 and the clock to stamp its records with,
    // because this test is about times and not just about counts.
    RecordingView timed({{"E_2001", 30}});
    timed.clock = &clock;
    // The map gets the address of a local object, so the usual view has to be put back before this
    // one goes out of scope.
    GameMap::setView(&timed);
    const auto a1 = hero(1, 0, 2000);
    AvatarList line{hero(2, 0, 1900), hero(2, 0, 1500)};
    for (int range : {0, -5}) {
        // The delay is shared and grows with each strike. It is set to 0 per round so that 0.3 is
        // the share of one strike.
        GameMap::actionDelay = 0;
        a1->attackAimList(line, -1, 1, 199, {}, false, nullptr, range);
        EXPECT_DOUBLE_EQ(GameMap::actionDelay, 0.3) << range;
    }
    GameMap::actionDelay = 0;
    a1->attackAimList(line, -1, 1, 199, {}, false, nullptr, 1000);
    EXPECT_GT(GameMap::actionDelay, 0.3) << "with a reach the flight's share moves the time line";
    GameMap::setView(&view);
}

// A negative reach is a chain: -2 adds two links to the first target. The links are not in the
// list passed in but are found among the heroes on the same lane.
TEST_F(StrikeTest, AChainStrikesTheFirstAndItsNearestNeighbours) {
    const auto a1 = hero(1, 0, 2500);
    const auto first = hero(2, 0, 1000);
    const auto far = hero(2, 0, 1500);
    const auto mid = hero(2, 0, 700);
    const auto near = hero(2, 0, 1100);
    const auto otherLane = hero(2, 1, 1000);
    a1->attackAimList({first}, -1, 1, -2, {}, false, nullptr, 3000);
    // Three strikes with two draws each. The distances from the first are 100 for near, 300 for
    // mid and 500 for far, so far is left out. The hero on the other lane is passed over although
    // its place is the same as the first one's.
    EXPECT_EQ(Random::seedNum, 6);
    EXPECT_EQ(first->hp, 900);
    EXPECT_EQ(near->hp, 900);
    EXPECT_EQ(mid->hp, 900);
    EXPECT_EQ(far->hp, 1000);
    EXPECT_EQ(otherLane->hp, 1000);
    clock.runUntilIdle();
    const auto numbers = view.of("popInjured");
    ASSERT_EQ(numbers.size(), 3u);
    EXPECT_EQ(numbers[1].hero, near->id);
    EXPECT_EQ(numbers[1].other, near->id) << "a link is its own source";
    EXPECT_EQ(numbers[2].hero, mid->id);
    // One projectile for each of the two links.
    EXPECT_EQ(view.calls(NullBattleView::Call::AddBulletForAvatar), 2);
}

// Reach 200 is a splash whose limit is inclusive: places 1200 and 800 are exactly 200 away and are
// struck, while 1201 is not. Lanes stay separate here too.
TEST_F(StrikeTest, ASplashStrikesEveryoneInReachOfTheFirstInAliveListOrder) {
    RecordingView timed({{"E_2001", 30}});
    timed.clock = &clock;
    GameMap::setView(&timed);
    const auto a1 = hero(1, 0, 2500);
    const auto first = hero(2, 0, 1000);
    const auto behind = hero(2, 0, 1200);
    const auto out = hero(2, 0, 1201);
    const auto ahead = hero(2, 0, 800);
    const auto otherLane = hero(2, 1, 1000);
    a1->attackAimList({first}, -1, 1, 200, {}, false, nullptr, 3000);
    EXPECT_EQ(Random::seedNum, 6);
    EXPECT_EQ(out->hp, 1000);
    EXPECT_EQ(otherLane->hp, 1000);
    clock.runUntilIdle();
    const auto numbers = timed.of("popInjured");
    ASSERT_EQ(numbers.size(), 3u);
    // Both are equally far from the first target, so the order comes from the list of living
    // heroes, where behind was added before ahead.
    EXPECT_EQ(numbers[1].hero, behind->id);
    EXPECT_EQ(numbers[2].hero, ahead->id);
    // The hits follow one another at steps of 0.15 seconds, counted from the hit on the first
    // target.
    EXPECT_NEAR(numbers[1].at - numbers[0].at, 0.15, 1e-9);
    EXPECT_NEAR(numbers[2].at - numbers[0].at, 0.30, 1e-9);
    EXPECT_EQ(numbers[1].other, first->id) << "splashed from the first target";
    GameMap::setView(&view);
}

TEST_F(StrikeTest, DrawsPerPattern) {
    // Two draws per struck hero that can dodge, one for a standing hero, none for a kind that cannot miss.
    const auto a1 = hero(1, 0, 2500);
    // The standing hero is in the middle, so the totals show how many targets were reached: one
    // gives 2, two give 2 + 1 = 3, three give 2 + 1 + 2 = 5.
    AvatarList targets{hero(2, 0, 2400), hero(2, 0, 2300, 1, 3), hero(2, 0, 2200)};
    struct Row {
        int aoe;
        int type;
        int draws;
    } rows[] = {{0, -1, 2}, {1, -1, 3}, {2, -1, 5}, {199, -1, 5}, {-5, -1, 5}, {200, -1, 5}, {2, 0, 0}, {2, 5, 0}};
    for (const Row& r : rows) {
        Random::resetForTests();
        // The rate 0.01 takes about one health per hit, so the three heroes live through all the
        // rows and the number of targets stays the same.
        a1->attackAimList(targets, r.type, 0.01, r.aoe, {}, false, nullptr, 1000);
        EXPECT_EQ(Random::seedNum, r.draws) << "aoe " << r.aoe << ", kind " << r.type;
    }
}

// ---- injured ----------------------------------------------------------------------------------------

class InjuredTest : public CombatFixture {};

// The figures fit a division. 300 x 1.5 is 450, toughness 100 makes the divisor 1 + 1 x 100 / (100
// + 100) = 1.5, and 300 is left. With toughness 0 the divisor is 1 and the full 450 goes through.
TEST_F(InjuredTest, ToughnessAndCrit) {
    setAttack(15, 1);
    setAttack(13, 100);
    const auto a = hero(2, 0, 1000);
    a->tough = 100;
    EXPECT_EQ(a->injured(300, 1.5, {}, 1), 300);
    EXPECT_EQ(a->hp, 700);
    a->tough = 0;
    EXPECT_EQ(a->injured(300, 1.5, {}, 1), 450);
    // -100 cancels the toughness of 100 and makes the inner denominator 0. The result has to be 0
    // and not an invalid number.
    setAttack(13, -100);
    a->tough = 100;
    EXPECT_EQ(a->injured(300, 1, {}, 1), 0) << "an infinite denominator leaves nothing";
}

// The rows are the worked examples of tests/data/battle/examples/damage.json: the attack list's
// elements a row sets, the hero's toughness, health and one buff, the hit, what injured answers and
// what is left.
TEST_F(InjuredTest, WorkedExamplesOfTheSharedTable) {
    const Value rows = zavtest::battleData("examples/damage.json")["injured"];
    ASSERT_GT(rows.length(), 0u);
    for (std::size_t i = 0; i < rows.length(); ++i) {
        const Value& r = rows[i];
        SCOPED_TRACE(r["name"].toString());
        // Rows name just the elements they change, and the constants are shared, so the full list
        // is restored first. Otherwise a row would inherit the values of the one before it.
        GlobalData::s_mConfig_simple.set("attack", attackList());
        if (r["attack"].isObject())
            for (const auto& [k, v] : r["attack"].object()->members()) setAttack(std::stoul(k.str()), v.toNumber());
        const auto a = hero(2, 0, 1000);
        a->tough = r["tough"].toInt32();
        a->hp = r["hp"].toInt32();
        const Value& buff = r["buff"];
        // A buff is written as kind, rounds and value. Rows without one leave the hero bare.
        if (buff.isArray()) a->addBuff(buff[0].toString(), buff[1].toInt32(), buff[2].toNumber());
        EXPECT_EQ(a->injured(r["damage"].toInt32(), r["crit"].toNumber(), {}, r["type"].toInt32()),
                  r["returns"].toInt32());
        EXPECT_EQ(a->hp, r["hpAfter"].toInt32());
        // buffAfter has three meanings: absent means not checked, null means the buff must be
        // gone, and a number is the value it must have left.
        if (buff.isArray() && r.has("buffAfter")) {
            const auto left = a->findBuff(buff[0].toString());
            if (r["buffAfter"].isNull()) {
                EXPECT_FALSE(left);
            } else {
                ASSERT_TRUE(left);
                EXPECT_EQ(left->value, r["buffAfter"].toNumber());
            }
        }
    }
}

// The shield is taken off the damage first and injured answers what remains. 20 against 30 leaves
// a shield of 10 and no loss; 50 against 30 removes the shield and costs 20.
TEST_F(InjuredTest, AShieldAbsorbsUntilUsedUp) {
    const auto a = hero(2, 0, 1000);
    a->addBuff(Buff::BUFF_SHIELD, 2, 30);
    EXPECT_EQ(a->injured(20, 1, {}, 1), 0);
    EXPECT_EQ(a->findBuff(Buff::BUFF_SHIELD)->value, 10);
    EXPECT_EQ(a->hp, 1000);
    const auto b = hero(2, 0, 1000);
    b->addBuff(Buff::BUFF_SHIELD, 2, 30);
    EXPECT_EQ(b->injured(50, 1, {}, 1), 20);
    EXPECT_FALSE(b->findBuff(Buff::BUFF_SHIELD));
    EXPECT_EQ(b->hp, 980);
}

// The answer is the real change in health, not the size of the heal: 500 at 900 of 1000 gives 100.
TEST_F(InjuredTest, HealsStopAtTheMaximumAndShrinkWhileBurned) {
    const auto a = hero(1, 0, 1000);
    a->hp = 900;
    EXPECT_EQ(a->injured(500, 1, {}, 4), 100);
    EXPECT_EQ(a->hp, 1000);
    a->hp = 900;
    a->addBuff(Buff::BUFF_BURN, 2, 10);
    // Burn halves the heal before the maximum is applied. 250 is still more than the 100 missing,
    // so the burn shows only in the next case, where 100 becomes 50.
    EXPECT_EQ(a->injured(500, 1, {}, 4), 100);
    a->hp = 500;
    EXPECT_EQ(a->injured(100, 1, {}, 4), 50);
    a->hp = 1200;
    EXPECT_EQ(a->injured(100, 1, {}, 4), -200) << "a hero above its maximum comes down to it";
    EXPECT_EQ(a->hp, 1000);
    EXPECT_EQ(GameMap::damageNum, 0) << "heals are not counted";
}

// The two buffs differ in base and life. Avenge answers a deadly hit with 0.5 of 1000 health,
// which is 500, and is used up. Back answers with 0.5 of the 100 dealt, which is 50, and stays.
TEST_F(InjuredTest, AvengeBurnsTheKillerAndBackTheHitter) {
    const auto hitter = hero(1, 0, 2000);
    const auto avenger = hero(2, 0, 1000);
    avenger->hp = 100;
    avenger->buffs->emplace_back(Buff::BUFF_AVENGE, std::make_shared<Buff>(Buff::BUFF_AVENGE, 99, 0.5));
    avenger->injured(150, 1, {}, 1, hitter.get(), {}, false, hitter.get());
    ASSERT_TRUE(hitter->findBuff(Buff::BUFF_BURN));
    EXPECT_EQ(hitter->findBuff(Buff::BUFF_BURN)->round, 1);
    EXPECT_EQ(hitter->findBuff(Buff::BUFF_BURN)->value, 500);
    EXPECT_FALSE(avenger->findBuff(Buff::BUFF_AVENGE));

    const auto hitter2 = hero(1, 1, 2000);
    const auto backer = hero(2, 1, 1000);
    backer->buffs->emplace_back(Buff::BUFF_BACK, std::make_shared<Buff>(Buff::BUFF_BACK, 99, 0.5));
    backer->injured(100, 1, {}, 1, hitter2.get(), {}, false, hitter2.get());
    ASSERT_TRUE(hitter2->findBuff(Buff::BUFF_BURN));
    EXPECT_EQ(hitter2->findBuff(Buff::BUFF_BURN)->value, 50);
    EXPECT_TRUE(backer->findBuff(Buff::BUFF_BACK));
    clock.runUntilIdle();
    // One text for each of the two buffs that took effect.
    EXPECT_EQ(view.calls(NullBattleView::Call::PopText), 2);
}

TEST_F(InjuredTest, ASameTeamHitterTriggersNeitherAvengeNorBack) {
    const auto own = hero(2, 0, 1100);
    const auto avenger = hero(2, 0, 1000);
    const auto backer = hero(2, 0, 900);
    avenger->hp = 100;
    avenger->buffs->emplace_back(Buff::BUFF_AVENGE, std::make_shared<Buff>(Buff::BUFF_AVENGE, 99, 0.5));
    backer->buffs->emplace_back(Buff::BUFF_BACK, std::make_shared<Buff>(Buff::BUFF_BACK, 99, 0.5));
    // No hitter is passed below, so the acting hero is taken for one. It belongs to team 2 like
    // the two hit heroes, and a burn on their own side must not follow.
    GameMap::currentAvatar = own;   // the acting hero stands for an absent hitter
    avenger->injured(150, 1, {}, 1);
    backer->injured(100, 1, {}, 1);
    EXPECT_FALSE(own->findBuff(Buff::BUFF_BURN));
    EXPECT_TRUE(avenger->findBuff(Buff::BUFF_AVENGE));
}

// The hit leads to -50, and Bless catches it before the death is booked: health is set to 300 of
// 1000, the debuff and Bless itself go, and Strong stays. The answer is still the full 1050.
TEST_F(InjuredTest, BlessRevivesOnceWithoutDebuffs) {
    const auto a = hero(2, 0, 1000);
    a->addBuff(Buff::BUFF_WEAK, 3, 0.5);
    a->addBuff(Buff::BUFF_BLESS, 3);
    a->addBuff(Buff::BUFF_STRONG, 3, 0.5);
    EXPECT_EQ(a->injured(1050, 1, {}, 1), 1050);
    EXPECT_EQ(a->hp, 300);
    EXPECT_FALSE(a->findBuff(Buff::BUFF_WEAK));
    EXPECT_FALSE(a->findBuff(Buff::BUFF_BLESS));
    EXPECT_TRUE(a->findBuff(Buff::BUFF_STRONG));
    EXPECT_EQ(map->lineWinner(0), 0) << "it did not die";
    // The revival takes half a second of the shared time line, so what comes next does not overlap
    // it.
    EXPECT_DOUBLE_EQ(GameMap::actionDelay, 0.5);
    clock.runUntilIdle();
    EXPECT_EQ(view.calls(NullBattleView::Call::BlessFade), 1);
    EXPECT_EQ(view.calls(NullBattleView::Call::BlessCure), 1);
    EXPECT_EQ(view.calls(NullBattleView::Call::DeadFade), 0);
}

// The limit is inclusive: at -200, a fifth of 1000, the exit names the source to fly away from. At
// -199 the source is empty and the hero just fades. Both deaths decide their lane for team 1.
TEST_F(InjuredTest, AnOverkillOfAFifthThrowsTheHeroAwayFromTheSource) {
    const auto src = hero(1, 0, 2000);
    const auto a = hero(2, 0, 1000);
    const auto b = hero(2, 1, 1000);
    a->injured(1200, 1, {}, 1, src.get());
    b->injured(1199, 1, {}, 1, src.get());
    clock.runUntilIdle();
    const auto exits = view.of("deadFade");
    ASSERT_EQ(exits.size(), 2u);
    EXPECT_EQ(exits[0].other, src->id) << "-200 of 1000";
    EXPECT_EQ(exits[1].other, "") << "-199 of 1000";
    EXPECT_EQ(map->lineWinner(0), 1);
    EXPECT_EQ(map->lineWinner(1), 1);
}

// Kinds 6 and 7 lower health below 0 without starting a death, so a caller has to look at the
// health afterwards. Both move the time line by 1.5 and both count as damage.
TEST_F(InjuredTest, PoisonAndBurnTakeOneAndAHalfSecondsAndNeverKillHere) {
    const auto a = hero(2, 0, 1000);
    a->hp = 5;
    a->injured(10, 1, {}, 6);
    EXPECT_DOUBLE_EQ(GameMap::actionDelay, 1.5);
    EXPECT_EQ(a->hp, -5);
    a->hp = 500;
    a->injured(10, 1, {}, 7);
    EXPECT_DOUBLE_EQ(GameMap::actionDelay, 3.0);
    clock.runUntilIdle();
    EXPECT_EQ(view.calls(NullBattleView::Call::DeadFade), 0);
    EXPECT_EQ(map->lineWinner(0), 0);
    EXPECT_EQ(GameMap::damageNum, 2);
}

// With kind 5 the buff and the effect are applied, but no number appears and the damage counter
// stays at 0, because nothing was dealt.
TEST_F(InjuredTest, ABuffCallAppliesItsBuffAndShowsNoNumber) {
    const auto a = hero(1, 0, 1000);
    const Buff strong(Buff::BUFF_STRONG, 2, 0.5);
    EXPECT_EQ(a->injured(0, 1, "E_4001_1", 5, nullptr, {}, false, nullptr, &strong), 0);
    EXPECT_TRUE(a->findBuff(Buff::BUFF_STRONG));
    clock.runUntilIdle();
    EXPECT_TRUE(view.of("popInjured").empty());
    EXPECT_EQ(view.of("effect").size(), 1u);
    EXPECT_EQ(a->hp, 1000);
    EXPECT_EQ(GameMap::damageNum, 0);
}

// The check for health 0 comes before the buff is applied and before any display, so a fallen hero
// cannot pick up a stun or show an effect.
TEST_F(InjuredTest, AHeroAlreadyDownIgnoresEverything) {
    const auto a = hero(1, 0, 1000);
    a->hp = 0;
    const Buff stun(Buff::BUFF_STUN, 2);
    EXPECT_EQ(a->injured(100, 1, {}, 1, nullptr, {}, false, nullptr, &stun), 0);
    EXPECT_FALSE(a->findBuff(Buff::BUFF_STUN));
    EXPECT_EQ(view.totalCalls(), 0);
}

TEST_F(InjuredTest, TheTextJoinsCounterCritAndNumber) {
    // Single letters stand in for the words, so the joined text shows their order at once:
    // counter, then crit, then the number 100 x 1.5 = 150.
    GlobalLanguageStr::setText("30004", "C");
    GlobalLanguageStr::setText("30011", "K");
    const auto src = hero(1, 0, 2000);
    const auto a = hero(2, 0, 1000);
    a->injured(100, 1.5, {}, 1, src.get(), {}, true);
    clock.runUntilIdle();
    const auto texts = view.of("popInjured");
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].text, "CK150");
    EXPECT_EQ(texts[0].size, 45);
    EXPECT_EQ(texts[0].color, 0xFF4040u);
    EXPECT_EQ(texts[0].other, src->id);
}

}  // namespace
}  // namespace combattest
