#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "BattleFixture.h"
#include "com/pelvan/game/module/avatar/SortOnFun.h"
#include "com/pelvan/game/module/map/Random.h"

using namespace battletest;
using com::pelvan::game::module::avatar::SortOnFun;
using com::pelvan::game::module::map::Random;

namespace {

class AvatarTargetsTest : public BattleFixture {
protected:
    // The candidates' indices in `list` of the heroes in `found`, in found's order.
    static std::vector<int> indices(const AvatarList& list, const AvatarList& found) {
        std::vector<int> out;
        for (const auto& f : found)
            out.push_back(static_cast<int>(std::find(list.begin(), list.end(), f) - list.begin()));
        return out;
    }
};

TEST_F(AvatarTargetsTest, RangeZeroAnswersTheActingHeroOnlyWhenItIsACandidate) {
    auto self = hero(1, 0, 1000);
    auto beside = hero(1, 0, 1000);
    // Another candidate at distance 0 is not chosen, whatever the order of the list.
    EXPECT_EQ(self->findAimList({beside, self}, self->getSortOnFun(), 0), AvatarList{self});
    // Without the acting hero: nobody, even at distance 0. Its own lane and health are not tested.
    EXPECT_TRUE(self->findAimList({beside}, {}, 0).empty());
    self->hp = 0;
    self->line = 2;
    EXPECT_EQ(self->findAimList({self}, {}, 0), AvatarList{self});
    EXPECT_EQ(self->findAim({beside, self}, {}, 0), self);
}

struct LaneCase {
    const char* name;
    int range;
    std::vector<int> expected;   // indices of the candidates [own lane at 1000, lane 2 at 1000, lane 1 at 1000]
};

class AvatarLaneRuleTest : public AvatarTargetsTest, public ::testing::WithParamInterface<LaneCase> {};

TEST_P(AvatarLaneRuleTest, OnlyARangeAboveTheLaneLengthReachesOtherLanes) {
    auto self = hero(1, 0, 1000);
    const AvatarList list = {hero(2, 0, 1000), hero(2, 2, 1000), hero(2, 1, 1000)};
    EXPECT_EQ(indices(list, self->findAimList(list, {}, GetParam().range)), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Ranges, AvatarLaneRuleTest,
                         ::testing::Values(LaneCase{"Range2999", 2999, {0}}, LaneCase{"Range3000", 3000, {0}},
                                           LaneCase{"Range3001", 3001, {0, 1, 2}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AvatarTargetsTest, TheRangeEdgeIsReachedAndOnePastItIsNot) {
    auto self = hero(1, 0, 1000);
    auto atEdge = hero(2, 0, 1400);
    auto past = hero(2, 0, 599);
    auto behind = hero(2, 0, 600);
    EXPECT_EQ(self->findAimList({atEdge, past, behind}, {}, 400), (AvatarList{atEdge, behind}));
    // A negative range is the hero's attack range (500 stored here).
    auto far = hero(2, 0, 1501);
    auto reach = hero(2, 0, 1500);
    EXPECT_EQ(self->findAimList({far, reach, past}, {}, -1), (AvatarList{reach, past}));
}

TEST_F(AvatarTargetsTest, DeadAbsentAndBannedStandingHeroesAreSkipped) {
    auto self = hero(1, 0, 1000);
    auto dead = hero(2, 0, 1100);
    dead->hp = 0;
    auto standing = hero(2, 0, 1100, 3);
    auto walker = hero(2, 0, 1200);
    const AvatarList list = {dead, nullptr, standing, walker};
    EXPECT_EQ(self->findAimList(list, {}, 500, false), (AvatarList{standing, walker}));
    EXPECT_EQ(self->findAimList(list, {}, 500, true), AvatarList{walker});
    EXPECT_EQ(self->findAim({dead, nullptr}, {}, 500), nullptr);
}

// Whether a search finds anybody, answered without a list: as the search answers, case by case.
TEST_F(AvatarTargetsTest, FindsAnyAnswersAsTheSearchFinds) {
    auto self = hero(1, 0, 1000);
    auto dead = hero(2, 0, 1100);
    dead->hp = 0;
    auto standing = hero(2, 0, 1100, 3);
    auto otherLane = hero(2, 1, 1000);
    auto edge = hero(2, 0, 1400);
    auto far = hero(2, 0, 1501);   // past the attack range of 500
    struct Case {
        const char* name;
        AvatarList list;
        int range;
        bool banStand;
        bool found;
    };
    const std::vector<Case> cases = {
        {"RangeZeroWithTheHero", {standing, self}, 0, false, true},
        {"RangeZeroWithoutTheHero", {standing, edge}, 0, false, false},
        {"DeadAndAbsent", {dead, nullptr}, 500, false, false},
        {"StandingAllowed", {dead, standing}, 500, false, true},
        {"StandingBanned", {dead, standing}, 500, true, false},
        {"OtherLane", {otherLane}, 3000, false, false},
        {"OtherLaneInReachOfEveryLane", {otherLane}, 3001, false, true},
        {"AtTheEdge", {far, edge}, 400, false, true},
        {"OnePastTheEdge", {far, edge}, 399, false, false},
        {"TheAttackRange", {far}, -1, false, false},
        {"Nobody", {}, 500, false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(self->findsAny(c.list, c.range, c.banStand), c.found) << c.name;
        EXPECT_EQ(!self->findAimList(c.list, {}, c.range, c.banStand).empty(), c.found) << c.name;
    }
}

TEST_F(AvatarTargetsTest, TheOrderFollowsTheHerosBehaviour) {
    const std::vector<std::pair<int, SortOnFun::Key>> table = {
        {1, SortOnFun::Key::Pos}, {2, SortOnFun::Key::HpLoss}, {3, SortOnFun::Key::Damage},
        {4, SortOnFun::Key::Damage}, {7, SortOnFun::Key::Damage}};
    for (const auto& [type, key] : table) {
        auto a = hero(1, 0, 1000, type, false);
        const SortOnFun order = a->getSortOnFun();
        EXPECT_TRUE(static_cast<bool>(order));
        EXPECT_EQ(order.avatar(), a.get());
        EXPECT_EQ(order.key(), key) << "action type " << type;
    }
    EXPECT_FALSE(static_cast<bool>(SortOnFun()));
}

TEST_F(AvatarTargetsTest, NearestFirstWithTheActingHeroAheadAndTauntBeforeDistance) {
    auto self = hero(1, 1, 400);
    auto near = hero(2, 1, 410);
    auto nextLane = hero(2, 0, 400);
    auto sameLaneFar = hero(2, 1, 3000);
    // A nearer lane always comes first; within a lane the position difference decides.
    EXPECT_EQ(self->findAimList({nextLane, sameLaneFar, near}, self->getSortOnFun(), 3001),
              (AvatarList{near, sameLaneFar, nextLane}));
    // A taunting enemy 2500 away comes before a plain one 10 away; two taunting ones by distance.
    auto taunter = hero(2, 1, 2900);
    give(taunter, Buff::BUFF_TAUNT);
    EXPECT_EQ(self->findAimList({near, taunter}, self->getSortOnFun(), 3000), (AvatarList{taunter, near}));
    auto nearTaunter = hero(2, 1, 1200);
    give(nearTaunter, Buff::BUFF_TAUNT);
    EXPECT_EQ(self->findAimList({near, taunter, nearTaunter}, self->getSortOnFun(), 3000),
              (AvatarList{nearTaunter, taunter, near}));
    // The acting hero comes first among its own team, before an ally at the same place.
    auto ally = hero(1, 1, 400);
    EXPECT_EQ(self->findAimList({ally, self}, self->getSortOnFun(), 100), (AvatarList{self, ally}));
}

TEST_F(AvatarTargetsTest, TauntDoesNotCountAmongTheActingHerosOwnTeam) {
    auto self = hero(1, 0, 1000);
    auto near = hero(1, 0, 1100);
    auto taunter = hero(1, 0, 1400);
    give(taunter, Buff::BUFF_TAUNT);
    EXPECT_EQ(self->findAimList({taunter, near}, self->getSortOnFun(), 3000), (AvatarList{near, taunter}));
}

TEST_F(AvatarTargetsTest, MostHealthLostFirstThenLeastHealthLeft) {
    auto self = hero(1, 0, 1000, 2);
    auto lost400 = hero(2, 0, 1000);
    lost400->hpMax = 500;
    lost400->hp = 100;
    auto lost500 = hero(2, 0, 1000);
    lost500->hp = 500;
    EXPECT_EQ(self->findAimList({lost400, lost500}, self->getSortOnFun(), 3000), (AvatarList{lost500, lost400}));
    // Equal loss: less health left first.
    auto bigLost500 = hero(2, 0, 1000);
    bigLost500->hpMax = 2000;
    bigLost500->hp = 1500;
    EXPECT_EQ(self->findAimList({bigLost500, lost500}, self->getSortOnFun(), 3000),
              (AvatarList{lost500, bigLost500}));
    // A taunting enemy with no loss comes first.
    auto taunter = hero(2, 0, 1000);
    give(taunter, Buff::BUFF_TAUNT);
    EXPECT_EQ(self->findAimList({lost500, taunter}, self->getSortOnFun(), 3000), (AvatarList{taunter, lost500}));
}

TEST_F(AvatarTargetsTest, StrongestAttackFirstWithBuffsApplied) {
    auto self = hero(1, 0, 1000, 3);
    auto weakHitter = hero(2, 0, 1000);
    weakHitter->ap = 150;
    give(weakHitter, Buff::BUFF_WEAK, 2, 1);   // halves: 75
    auto plain = hero(2, 0, 1000);             // 100
    auto strong = hero(2, 0, 1000);
    strong->ap = 90;
    give(strong, Buff::BUFF_STRONG, 2, 0.5);   // 135
    EXPECT_EQ(self->findAimList({weakHitter, plain, strong}, self->getSortOnFun(), 3000),
              (AvatarList{strong, plain, weakHitter}));
}

TEST_F(AvatarTargetsTest, EqualKeysKeepTheListOrder) {
    for (int type : {1, 2, 3}) {
        auto self = hero(1, 0, 1000, type, false);
        const AvatarList list = {hero(2, 0, 1200), hero(2, 0, 800), hero(2, 0, 1200), hero(2, 0, 800)};
        EXPECT_EQ(self->findAimList(list, self->getSortOnFun(), 3000), list) << "action type " << type;
    }
}

TEST_F(AvatarTargetsTest, AnInconsistentOrderGivesExactlyTheInsertionResult) {
    // Seen from a team-1 hero, a taunting enemy asks to go before a nearer ally (the taunt rule), and
    // the ally asks to go before it (no taunt rule for a first candidate of the own team): each of
    // the two goes before the other, so the result is the insertion's, element by element.
    auto self = hero(1, 0, 1000);
    auto ally = hero(1, 0, 1100);
    auto taunter = hero(2, 0, 2000);
    give(taunter, Buff::BUFF_TAUNT);
    auto plain = hero(2, 0, 1500);
    const SortOnFun order = self->getSortOnFun();
    ASSERT_EQ(order(*taunter, *ally), -1);
    ASSERT_EQ(order(*ally, *taunter), -1);
    // [ally]; taunter goes before ally; plain: not before taunter (taunt), not before ally (farther).
    EXPECT_EQ(self->findAimList({ally, taunter, plain}, order, 3000), (AvatarList{taunter, ally, plain}));
    // [taunter]; ally goes before it; plain: after ally (farther), after taunter (taunt).
    EXPECT_EQ(self->findAimList({taunter, ally, plain}, order, 3000), (AvatarList{ally, taunter, plain}));
    // [plain]; ally goes before plain; taunter goes before ally.
    EXPECT_EQ(self->findAimList({plain, ally, taunter}, order, 3000), (AvatarList{taunter, ally, plain}));
    // [plain]; taunter before plain; ally before taunter.
    EXPECT_EQ(self->findAimList({plain, taunter, ally}, order, 3000), (AvatarList{ally, taunter, plain}));
}

TEST_F(AvatarTargetsTest, SortOnPosLineComparesPositionsOnly) {
    auto a = hero(1, 0, 900, 1, false);
    auto b = hero(2, 2, 1000, 1, false);
    EXPECT_EQ(Avatar::sortOnPosLine(*a, *b), -1);
    EXPECT_EQ(Avatar::sortOnPosLine(*b, *a), 1);
    b->pos = 900;
    EXPECT_EQ(Avatar::sortOnPosLine(*a, *b), 0);
}

TEST_F(AvatarTargetsTest, AnAttackWithoutTargetsOrOnADecidedLaneDoesNothing) {
    auto self = hero(1, 0, 1000);
    auto enemy = hero(2, 0, 1200);
    auto otherLane = hero(2, 1, 1200);
    const int seedNum = Random::seedNum;
    // Nobody in reach: absent, the enemy untouched.
    EXPECT_EQ(self->checkAttack({otherLane}, self->getSortOnFun()), nullptr);
    EXPECT_EQ(self->checkAllAttack({}, self->getSortOnFun()), nullptr);
    // The lane is decided: absent without a strike, though the enemy is in reach.
    map->winnerList[0] = 1;
    EXPECT_EQ(self->checkAttack({enemy}, self->getSortOnFun()), nullptr);
    // No battle: absent.
    map->winnerList[0] = 0;
    GameMap::currentMap = nullptr;
    EXPECT_EQ(self->checkAttack({enemy}, self->getSortOnFun()), nullptr);
    EXPECT_EQ(enemy->hp, 1000);
    EXPECT_EQ(otherLane->hp, 1000);
    EXPECT_EQ(Random::seedNum, seedNum);
}

TEST_F(AvatarTargetsTest, AnAttackAnswersTheFirstTargetInOrder) {
    auto self = hero(1, 0, 1000);
    auto far = hero(2, 0, 1400);
    auto near = hero(2, 0, 1100);
    EXPECT_EQ(self->checkAttack({far, near}, self->getSortOnFun()), near);
    EXPECT_EQ(self->checkAllAttack({far, near}), far);
}

}  // namespace

namespace {

// A list written into a lent list that already held heroes gives the new list's heroes in the same
// order; nested loans are distinct lists, each empty when lent, and a list given back is lent again
// empty with its storage.
TEST_F(AvatarTargetsTest, ListsWrittenIntoLentListsMatchTheNewLists) {
    auto self = hero(1, 1, 400);
    auto near = hero(2, 1, 410);
    auto far = hero(2, 1, 3000);
    auto taunter = hero(2, 1, 2900);
    give(taunter, Buff::BUFF_TAUNT);
    const AvatarList candidates{near, far, taunter};
    const long owners = near.use_count();
    const AvatarList* firstList = nullptr;
    {
        Avatar::PooledList outer;
        EXPECT_TRUE(outer->empty());
        outer->push_back(far);  // stale content goes
        self->findAimListInto(*outer, candidates, self->getSortOnFun(), 3000);
        EXPECT_EQ(*outer, self->findAimList(candidates, self->getSortOnFun(), 3000));
        EXPECT_EQ(*outer, (AvatarList{taunter, near, far}));
        {
            Avatar::PooledList inner;
            EXPECT_NE(&*inner, &*outer);
            EXPECT_TRUE(inner->empty());
            self->findAimListInto(*inner, candidates, {}, 500);
            EXPECT_EQ(*inner, (AvatarList{near}));
        }
        firstList = &*outer;
        EXPECT_EQ(self->findAim(candidates, self->getSortOnFun(), 3000), taunter);
    }
    Avatar::PooledList again;
    EXPECT_TRUE(again->empty());
    Avatar::PooledList second;
    EXPECT_TRUE(&*again == firstList || &*second == firstList);
    EXPECT_EQ(near.use_count(), owners) << "lists given back hold no hero";
}

}  // namespace
