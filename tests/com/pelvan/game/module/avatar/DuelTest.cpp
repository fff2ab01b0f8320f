// A scripted duel from the combat stream's start state 82684, worked out by hand.
//
// The stream's draws with modulus 100 from 82684: 46, 65, 71, 24, 48, 40 (the generator's own table),
// then 35, 72, 86, 44 (the same step rule, continued).
//
// A (team 1, attack sign, attack 100, defence 20, flee 30) and B (team 2, tank sign, attack 80,
// defence 20 + 30, flee 20) take turns, A first; nobody has hit, crit or toughness.
//   A on B: dodge threshold toInt(30 + 20 x 100 / 120) = 46; damage toInt(100 x 1.5) = 150 less 50 = 100.
//   B on A: dodge threshold toInt(30 + 30 x 100 / 130) = 53; damage 80 less 20 = 60.
//   Crit threshold 50 both ways, multiplier 1.5 + 0 = 1.5.
#include "CombatFixture.h"

namespace combattest {
namespace {

class DuelTest : public CombatFixture {};

TEST_F(DuelTest, EveryStrikeMatchesTheHandWorkedTable) {
    setAttack(4, 30);
    setAttack(5, 50);
    const auto A = hero(1, 0, 2000, 1);
    const auto B = hero(2, 0, 1800, 2);
    A->dePh = 20;
    A->flee = 30;
    B->ap = 80;
    B->dePh = 50;
    B->flee = 20;
    Random::seed = 82684;
    Random::seedNum = 0;

    struct Row {
        const char* what;
        int seedNum;
        int hpA;
        int hpB;
    } table[] = {
        {"A on B: 46 is not below 46, hit; 65, no crit: 100", 2, 1000, 900},
        {"B on A: 71, hit; 24, crit: toInt(60 x 1.5) = 90", 4, 910, 900},
        {"A on B: 48, hit; 40, crit: toInt(100 x 1.5) = 150", 6, 910, 750},
        {"B on A: 35 is below 53, dodged; no crit draw", 7, 910, 750},
        {"A on B: 72, hit; 86, no crit: 100", 9, 910, 650},
        {"B on A: 44, dodged", 10, 910, 650},
    };
    for (std::size_t i = 0; i < std::size(table); ++i) {
        SCOPED_TRACE(table[i].what);
        const AvatarPtr& striker = i % 2 == 0 ? A : B;
        GameMap::startAction(striker);
        GameMap::actionDelay = 0;
        ASSERT_TRUE(striker->checkAttack(map->getAliveList(striker->otherTeam()), striker->getSortOnFun()));
        EXPECT_EQ(Random::seedNum, table[i].seedNum);
        EXPECT_EQ(A->hp, table[i].hpA);
        EXPECT_EQ(B->hp, table[i].hpB);
    }
    EXPECT_EQ(GameMap::damageNum, 4);
}

}  // namespace
}  // namespace combattest
