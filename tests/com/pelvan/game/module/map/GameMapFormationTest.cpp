// The player's formation, the automatic formation and the sideways layout of a lane.

#include "com/pelvan/game/module/map/BattleSetupFixture.h"

#include <bit>
#include <cmath>
#include <cstdint>

#include "engine/support/TraceCapture.h"

using namespace battle_setup;

namespace {

class GameMapFormationTest : public BattleSetupTest {};

struct DropCase {
    const char* name;
    int offset;
    int pos;
    bool allowed;
};

class CheckAddTest : public BattleSetupTest, public ::testing::WithParamInterface<DropCase> {};

}  // namespace

TEST_P(CheckAddTest, AllowsDropsOnTheStagesLanesInTheOwnBand) {
    map = std::make_unique<GameMap>(stage(3));
    EXPECT_EQ(map->checkAdd(GetParam().offset, GetParam().pos), GetParam().allowed);
}

INSTANTIATE_TEST_SUITE_P(
    Table, CheckAddTest,
    ::testing::Values(DropCase{"HalfALaneLeftOfTheFirst", -600, 2000, true},
                      DropCase{"PastTheFirstLane", -601, 2000, false},
                      DropCase{"LaneThreeOfThree", 3000, 2000, false},
                      DropCase{"LastLane", 2999, 2000, true},
                      DropCase{"FrontEdgeRefused", 0, 1650, false},
                      DropCase{"JustBehindTheFrontEdge", 0, 1651, true},
                      DropCase{"BackEdge", 0, 3600, true},
                      DropCase{"PastTheBackEdge", 0, 3601, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(GameMapFormationTest, SameAvatarFindsTheFirstOwnHeroOrTheFriend) {
    map = std::make_unique<GameMap>(stage(2));
    auto first = std::make_shared<Avatar>("A_1001_1|1", Value::newObject({{"lv", 1}}), true);
    auto second = std::make_shared<Avatar>("A_1001_1|1", Value::newObject({{"lv", 2}}), true);
    first->id = second->id = "A_1001_1|1";
    map->teamMyList = {first, second};
    EXPECT_EQ(map->getSameAvatar("A_1001_1|1"), first);
    EXPECT_EQ(map->getSameAvatar(second), first);
    EXPECT_EQ(map->getSameAvatar("A_1002_1|1"), nullptr);
    // Another player's hero always stands for the friend, also when there is none.
    EXPECT_EQ(map->getSameAvatar("A_1001_1|1", true), nullptr);
    auto guest = std::make_shared<Avatar>("A_1001_1|1", Value::newObject({{"lv", 1}}), true);
    guest->id = first->id;
    guest->isOthers = true;
    map->friendAvatar = guest;
    EXPECT_EQ(map->getSameAvatar(guest), guest);
    EXPECT_EQ(map->getSameAvatar(first, true), guest);
}

TEST_F(GameMapFormationTest, ListCountsPlacedEntriesAndStartNeedsEveryLane) {
    map = std::make_unique<GameMap>(stage(3));
    map->myList = Value::newArray();
    map->myList.setAt(0, L({"a", 0, 0.1}));
    map->myList.setAt(3, L({"b", 1, 0.1}));
    EXPECT_EQ(map->getMyListNum(), 2);
    map->myList = Value::null();
    EXPECT_EQ(map->getMyListNum(), 0);

    hero(1, 0, 2500);
    hero(1, 1, 2500, "A_1003_1");   // a standing hero counts
    EXPECT_FALSE(map->checkStart());
    auto dead = hero(1, 2, 2500);
    dead->hp = 0;
    EXPECT_FALSE(map->checkStart());
    hero(1, 2, 2500);
    EXPECT_TRUE(map->checkStart());
}

TEST_F(GameMapFormationTest, FriendsMayHelpOnlyOffTheMainStoryOrOnItsFinalStage) {
    const auto row = [] {
        return Value::newObject({{"line", L({1, L({})})}, {"team1", L({})}, {"team2", L({})}, {"win", L({-1})}});
    };
    GlobalData::s_mConfig_combat_main =
        Value::newObject({{"M_001_1", row()}, {"M_001_3", row()}, {"P_001_1", row()}});
    GlobalData::s_mConfig_battle_main = Value::newObject({{"M_001", Value::newObject({{"combat", 3}})}});
    GlobalData::s_combatType = 0;
    EXPECT_FALSE(GameMap::canHelp("M_001_1"));
    EXPECT_TRUE(GameMap::canHelp("M_001_3"));
    EXPECT_TRUE(GameMap::canHelp("P_001_1"));
    EXPECT_TRUE(GameMap::canHelp("M_404_1"));
    GlobalData::s_combatType = 4;
    EXPECT_FALSE(GameMap::canHelp("M_001_1"));
    for (int mode : {1, 2, 3}) {
        GlobalData::s_combatType = mode;
        EXPECT_FALSE(GameMap::canHelp("M_001_3")) << mode;
        EXPECT_FALSE(GameMap::canHelp("P_001_1")) << mode;
    }
}

TEST_F(GameMapFormationTest, AutoPosPushesNeighboursApartAndRemembersOwnOffsets) {
    map = std::make_unique<GameMap>(stage(3));
    auto a = hero(1, 1, 2000);
    auto b = hero(1, 1, 2000);
    auto far = hero(2, 1, 500);   // 1500 away along the lane: no neighbour
    auto elsewhere = hero(1, 0, 2000);
    EXPECT_TRUE(map->autoPos(1, false));
    EXPECT_DOUBLE_EQ(a->offset, 282.90625);
    EXPECT_DOUBLE_EQ(b->offset, 282.90625);
    EXPECT_DOUBLE_EQ(far->offset, 0);
    EXPECT_DOUBLE_EQ(elsewhere->offset, 0);
    ASSERT_EQ(map->team1Offset.size(), 2u);
    EXPECT_DOUBLE_EQ(map->team1Offset[0], 282.90625);
    EXPECT_DOUBLE_EQ(map->team1Offset[1], 282.90625);
    // Each hero of the lane jumps to its column at once without a tween.
    const auto jumps = view.of("jump");
    ASSERT_EQ(jumps.size(), 3u);
    EXPECT_EQ(jumps[0].value, Position::offsetToPixel(282.90625));

    // Once a reply is known the offsets are no longer remembered; standing heroes go to the middle.
    map->re = Value::newObject({{"seed", 1}});
    auto post = hero(1, 2, 2000, "A_1003_1");
    post->offset = 90;
    post->offsetAim = 90;
    hero(2, 2, 1900, "A_1003_1")->offset = -40;
    view.log.clear();
    map->autoPos(2);
    EXPECT_DOUBLE_EQ(post->offset, 0);
    EXPECT_DOUBLE_EQ(map->team2List.back()->offset, 0);
    EXPECT_EQ(map->team1Offset.size(), 2u);
    const auto slides = view.of("slide");
    ASSERT_EQ(slides.size(), 2u);
    EXPECT_EQ(slides[0].value, Position::offsetToPixel(0));
}

// A lane spread again with the same values gives the same offsets (the remembered spreading), a
// change of one value spreads anew, and the "no lane" mark holds nobody to spread.
TEST_F(GameMapFormationTest, AutoPosAgainGivesTheSameOffsetsAndNoLaneMovesNobody) {
    map = std::make_unique<GameMap>(stage(3));
    auto a = hero(1, 1, 2000);
    auto b = hero(1, 1, 2100);
    const auto spread = [&] {
        a->offset = 10;
        a->offsetAim = 10;
        b->offset = -10;
        b->offsetAim = -10;
        EXPECT_TRUE(map->autoPos(1, false));
        return std::pair{a->offset, b->offset};
    };
    const auto first = spread();
    EXPECT_NE(first.first, 10);
    EXPECT_EQ(spread(), first);
    EXPECT_EQ(spread(), first);
    b->pos = 2900;  // out of reach: another spreading
    const auto moved = spread();
    EXPECT_NE(moved, first);
    b->pos = 2100;
    EXPECT_EQ(spread(), first);

    view.log.clear();
    const double before = a->offset;
    EXPECT_TRUE(map->autoPos(GameMap::NO_LINE, false));
    EXPECT_EQ(a->offset, before);
    EXPECT_TRUE(view.of("jump").empty());
}

// A view that shows no steps gets no slides, but the lane is spread as on any view and the own
// heroes' offsets are remembered before a reply is known.
TEST_F(GameMapFormationTest, AutoPosOnAViewThatShowsNoStepsSpreadsAlikeAndSlidesNoFigure) {
    map = std::make_unique<GameMap>(stage(3));
    auto a = hero(1, 1, 2000);
    auto b = hero(1, 1, 2100);
    auto c = hero(2, 1, 1900, "A_1003_1");
    const auto spread = [&](bool shown) {
        view.stepsShown = shown;
        view.log.clear();
        map->team1Offset.clear();
        for (const auto& h : {a, b, c}) {
            h->offset = 25;
            h->offsetAim = -5;
        }
        b->offset = -30;
        EXPECT_TRUE(map->autoPos(1, true));
        return std::vector<double>{a->offset, a->offsetAim, b->offset, b->offsetAim, c->offset, c->offsetAim};
    };
    const auto shown = spread(true);
    EXPECT_EQ(view.of("slide").size(), 3u);
    const auto hidden = spread(false);
    EXPECT_EQ(hidden, shown);
    EXPECT_TRUE(view.of("slide").empty());
    EXPECT_TRUE(view.of("jump").empty());
    ASSERT_EQ(map->team1Offset.size(), 2u);
    EXPECT_EQ(map->team1Offset[0], a->offset);
    EXPECT_EQ(map->team1Offset[1], b->offset);
    EXPECT_EQ(c->offset, 0);   // a standing hero goes to the middle
}

// Heroes far apart along the lane do not push each other, but an offset that is no number is
// nearer to everybody: a hero with one pushes even a hero at the other end of the lane.
TEST_F(GameMapFormationTest, AutoPosLetsAnOffsetThatIsNoNumberPushAcrossTheLane) {
    map = std::make_unique<GameMap>(stage(3));
    auto near = hero(1, 1, 2000);
    auto far = hero(2, 1, 500);
    EXPECT_TRUE(map->autoPos(1, false));
    EXPECT_DOUBLE_EQ(far->offset, 0);
    EXPECT_DOUBLE_EQ(near->offset, 0);

    near->offset = std::nan("");
    near->offsetAim = 0;
    far->offset = 0;
    far->offsetAim = 0;
    EXPECT_TRUE(map->autoPos(1, false));
    EXPECT_TRUE(std::isnan(near->offset));
    // Pushed towards the low side: its high limit became 0 in every round.
    EXPECT_LT(far->offset, -1);
}

// A lane of more heroes than a neighbour mask holds is spread with neighbour lists: its crowded end
// ends where it ends spread alone, as heroes far apart along the lane never push each other.
TEST_F(GameMapFormationTest, AutoPosSpreadsACrowdedLaneAsItsPartsAlone) {
    map = std::make_unique<GameMap>(stage(3));
    std::vector<std::shared_ptr<Avatar>> crowd;
    for (int i = 0; i < 32; ++i) crowd.push_back(hero(1, 1, 2000 + 15 * i));
    std::vector<std::shared_ptr<Avatar>> others;
    for (int i = 0; i < 8; ++i) others.push_back(hero(2, 1, 300 + 20 * i));
    const auto start = [&] {
        for (std::size_t i = 0; i < crowd.size(); ++i) {
            crowd[i]->offset = static_cast<double>(i % 7) * 13 - 40;
            crowd[i]->offsetAim = static_cast<double>(i % 3) * 5;
        }
    };
    start();
    EXPECT_TRUE(map->autoPos(1, false));
    std::vector<double> together;
    for (const auto& a : crowd) together.push_back(a->offset);
    for (const auto& a : others) a->hp = 0;   // left out of the lane's spreading
    start();
    EXPECT_TRUE(map->autoPos(1, false));
    for (std::size_t i = 0; i < crowd.size(); ++i) {
        EXPECT_EQ(crowd[i]->offset, together[i]) << i;
        EXPECT_NE(crowd[i]->offset, static_cast<double>(i % 7) * 13 - 40) << i;
    }
}

// A lane's heroes spread alone come out bit for bit as they do on a lane of more than 32 heroes,
// whose far-off others never push them: in pairs, groups of three or four reached in any list
// order, larger groups, heroes alone, with standing heroes listed before and after their
// neighbours, at exactly and just under the nearest distance, and with an offset beyond the
// 32-bit range.
TEST_F(GameMapFormationTest, AutoPosSpreadsEachGroupOfNeighboursAsAMoreCrowdedLaneDoes) {
    struct Spot {
        int team;
        int pos;
        bool stands;
        double offset;
        double offsetAim;
    };
    struct LaneCase {
        const char* name;
        std::vector<Spot> spots;
    };
    const std::vector<LaneCase> cases = {
        {"a pair", {{1, 2000, false, 10, 10}, {2, 2100, false, -10, -10}}},
        {"a pair, the first standing", {{1, 2000, true, 30, 5}, {2, 2300, false, 20, -5}}},
        {"a pair, the second standing", {{1, 2000, false, 20, -5}, {2, 2300, true, 30, 5}}},
        {"a pair at one offset", {{1, 2000, false, 0, -0.0}, {1, 2000, false, 0, 0}}},
        {"three in a row, the middle listed first",
         {{1, 2600, false, -50, 40}, {1, 2000, false, 60, -30}, {2, 3200, false, -70, 10}}},
        {"three in a row, the middle listed second and standing",
         {{1, 2000, false, 60, -30}, {1, 2600, true, -50, 40}, {2, 3200, false, -70, 10}}},
        {"three in a row, the middle listed last",
         {{1, 2000, false, 60, -30}, {2, 3200, false, -70, 10}, {2, 2600, false, -50, 40}}},
        {"three in reach of each other, the middle standing",
         {{1, 2000, false, 15, 15}, {1, 2200, true, -20, 30}, {2, 2400, false, -15, -40}}},
        {"four reached through a later-listed hero",
         {{1, 2000, false, 5, 0}, {1, 3200, false, -5, 0}, {2, 2600, true, 35, 0}, {2, 3800, false, -35, 0}}},
        {"five in one group",
         {{1, 2000, false, 1, 2}, {1, 2100, false, -3, 4}, {1, 2200, true, 5, -6}, {2, 2300, false, 7, 8},
          {2, 2400, false, -9, -10}}},
        {"groups of two and three, one alone exactly the nearest distance away",
         {{1, 1000, false, 100, -100}, {1, 1100, false, 90, 90}, {1, 2000, false, -30, 20},
          {2, 2100, false, 30, -20}, {2, 2200, false, 0, 0}, {2, 2900, false, 45, -45}}},
        {"a hero just under the nearest distance away",
         {{1, 2000, false, -30, 20}, {1, 2100, false, 30, -20}, {2, 2799, false, 10, 10}}},
        {"heroes alone, one standing", {{1, 1000, true, 25, 25}, {2, 2500, false, -0.0, 300}}},
        {"an offset beyond the 32-bit range", {{1, 2000, false, 3e9, 0}, {2, 2200, false, 50, -50}}},
    };
    for (const LaneCase& c : cases) {
        SCOPED_TRACE(c.name);
        map = std::make_unique<GameMap>(stage(3));
        std::vector<std::shared_ptr<Avatar>> lane;
        for (const Spot& s : c.spots) lane.push_back(hero(s.team, 1, s.pos, s.stands ? "A_1003_1" : "A_1001_1"));
        std::vector<std::shared_ptr<Avatar>> farOff;
        for (int i = 0; i < 33; ++i) farOff.push_back(hero(2, 1, -20000 - 1000 * i));
        const auto spread = [&](int farOffHp) {
            for (const auto& a : farOff) a->hp = farOffHp;
            for (std::size_t i = 0; i < lane.size(); ++i) {
                lane[i]->offset = c.spots[i].offset;
                lane[i]->offsetAim = c.spots[i].offsetAim;
            }
            EXPECT_TRUE(map->autoPos(1, false));
            std::vector<std::uint64_t> bits;
            for (const auto& a : lane) {
                bits.push_back(std::bit_cast<std::uint64_t>(a->offset));
                bits.push_back(std::bit_cast<std::uint64_t>(a->offsetAim));
            }
            return bits;
        };
        std::vector<std::uint64_t> start;
        for (const Spot& s : c.spots) {
            start.push_back(std::bit_cast<std::uint64_t>(s.offset));
            start.push_back(std::bit_cast<std::uint64_t>(s.offsetAim));
        }
        const auto alone = spread(0);
        EXPECT_NE(alone, start);
        EXPECT_EQ(alone, spread(100));
    }
}

// Each battle answers its own stage, whichever battle asked last, and a battle made after another
// is gone answers its own, even where its stage takes the place the other's had.
TEST_F(GameMapFormationTest, EachBattleAnswersItsOwnStage) {
    auto one = std::make_unique<GameMap>(stage(1));
    auto two = std::make_unique<GameMap>(stage(2));
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(one->lineCount(), 1);
        EXPECT_EQ(two->lineCount(), 2);
    }
    for (int lanes = 3; lanes <= 5; ++lanes) {
        one = std::make_unique<GameMap>(stage(lanes));
        EXPECT_EQ(one->lineCount(), lanes);
        EXPECT_EQ(one->gameMapData().get(), one->baseData().get());
    }
}

TEST_F(GameMapFormationTest, PlacingAHeroRecordsItAndStaggersTheEntrances) {
    map = std::make_unique<GameMap>(stage(3));
    auto a = std::make_shared<Avatar>("A_1001_1|1", Value::newObject({{"lv", 1}}), true);
    a->actionNum = 2;
    a->team = 1;
    a->line = 1;
    GameMap::actionDelay = 0;
    map->addAvatar(a, 1, 1, 2250, true, 30);
    EXPECT_EQ(GameMap::actionDelay, 0.75);
    auto b = std::make_shared<Avatar>("A_1002_1|1", Value::newObject({{"lv", 1}}), true);
    b->actionNum = 0;
    b->team = 1;
    b->line = 0;
    map->addAvatar(b, 1, 0, 100, true, -10);
    EXPECT_EQ(GameMap::actionDelay, 1.5);
    // The model is final at once: positions clamped, entries recorded, the player's heroes known.
    EXPECT_EQ(a->pos, 2250);
    EXPECT_EQ(b->pos, 200);
    ASSERT_TRUE(map->myList[2].isArray());
    EXPECT_EQ(map->myList[2][0].toString(), a->id);
    EXPECT_EQ(map->myList[2][1].toInt32(), 1);
    EXPECT_DOUBLE_EQ(map->myList[2][2].toNumber(), 0.25);
    EXPECT_EQ(map->getMyListNum(), 2);
    EXPECT_EQ(map->teamMyList.size(), 2u);
    EXPECT_EQ(host.guideSteps, 2);

    GameMap::clock().advance(2);
    const auto effects = view.of("effect:relineX_3");
    const auto adds = view.of("addAvatar");
    const auto grows = view.of("grow");
    ASSERT_EQ(effects.size(), 2u);
    ASSERT_EQ(adds.size(), 2u);
    ASSERT_EQ(grows.size(), 2u);
    EXPECT_DOUBLE_EQ(effects[0].at, 0);
    EXPECT_DOUBLE_EQ(adds[0].at, 0.25);
    EXPECT_EQ(adds[0].value, -1);
    EXPECT_DOUBLE_EQ(grows[0].at + grows[0].value, 0.75);
    EXPECT_DOUBLE_EQ(effects[1].at, 0.75);
    EXPECT_DOUBLE_EQ(grows[1].at + grows[1].value, 1.5);
    EXPECT_EQ(view.of("shrink").size(), 2u);

    // Placed again (moved): only the entry changes.
    a->line = 2;
    map->addAvatar(a, 1, 2, 2500, true, 0);
    EXPECT_EQ(map->teamMyList.size(), 2u);
    EXPECT_EQ(map->myList[2][1].toInt32(), 2);

    // A hero without an offset joins its team's lists in the lane's middle, below the others.
    auto enemy = std::make_shared<Avatar>("A_1001_1", Value::newObject({{"lv", 1}}), true);
    enemy->team = 2;
    enemy->offset = 99;
    GameMap::actionDelay = 0;
    view.log.clear();
    map->addAvatar(enemy, 2, 0, 2900);
    EXPECT_EQ(enemy->pos, 2800);
    EXPECT_DOUBLE_EQ(enemy->offset, 0);
    EXPECT_EQ(map->team2List.back(), enemy);
    EXPECT_EQ(map->alive2List.back(), enemy);
    EXPECT_EQ(map->teamMyList.size(), 2u);
    GameMap::clock().advance(1);
    ASSERT_EQ(view.of("addAvatar").size(), 1u);
    EXPECT_EQ(view.of("addAvatar")[0].value, -2);
}

TEST_F(GameMapFormationTest, RandomFormationFillsEveryLaneFirstWithSharesInTheBand) {
    // A fixed stream of draws standing in for the platform's random numbers.
    auto seed = std::make_shared<std::uint32_t>(12345);
    platform::utils::setRandomSourceForTests([seed] {
        *seed = *seed * 1664525u + 1013904223u;
        return (*seed >> 8) / 16777216.0;
    });
    for (int lv : {3, 30}) {
        SCOPED_TRACE(lv);
        GlobalData::s_mUserData = Value::newObject({{"lv", lv}});
        const double u = lv < 8 ? 0.2 : 0.0;
        GlobalData::s_combatType = 1;
        map = std::make_unique<GameMap>(stage(3));
        map->initMap(false, L({item("A_1001_1|1", 0), item("A_1001_1|2", 1), item("A_1001_1|3", 2),
                               item("A_1001_1|4", 3), item("A_1001_1|5", 4)}));
        for (int round = 0; round < 20; ++round) {
            map->randomEmbattle(5);
            ASSERT_EQ(map->getMyListNum(), 5);
            std::vector<int> perLane(3, 0);
            for (int i = 0; i < 5; ++i) {
                const Value& e = map->myList[i];
                ASSERT_TRUE(e.isArray());
                EXPECT_EQ(e[0].toString(), "A_1001_1|" + std::to_string(i + 1));
                ++perLane[e[1].toInt32()];
                const double share = e[2].toNumber();
                EXPECT_GE(share, u - 1e-9);
                EXPECT_LE(share, 0.35 + 1e-9);
                EXPECT_NEAR(share * 100, std::round(share * 100), 1e-6);
                // Drawn within half the side offset, then spread by the lane's layout: within the lane.
                EXPECT_LE(std::abs(map->team1Offset[i]), Position::sideOffset + 1e-9) << i;
                EXPECT_DOUBLE_EQ(map->team1List[i]->offset, map->team1Offset[i]);
            }
            for (int lane = 0; lane < 3; ++lane) EXPECT_GE(perLane[lane], 1) << lane;
            // The heroes are placed again from the new formation.
            EXPECT_EQ(map->team1List.size(), 5u);
            EXPECT_EQ(GameMap::actionDelay, 0);
        }
    }
}

TEST_F(GameMapFormationTest, RandomFormationUsesAtMostTheTeam) {
    GlobalData::s_combatType = 1;
    map = std::make_unique<GameMap>(stage(4));
    map->initMap(false, L({item("A_1001_1|1", 0), item("A_1001_1|2", 1)}));
    zavtest::TraceCapture trace;
    map->randomEmbattle(6);
    EXPECT_EQ(map->getMyListNum(), 2);
    EXPECT_EQ(map->myList.length(), 2u);
    EXPECT_EQ(map->team1Offset.size(), 2u);
    EXPECT_EQ(map->team1List.size(), 2u);
    EXPECT_FALSE(trace.lines.empty());
    // Two heroes for four empty lanes: one each on two different lanes.
    EXPECT_NE(map->myList[0][1].toInt32(), map->myList[1][1].toInt32());
}

TEST_F(GameMapFormationTest, BossesAreTheEnemiesAboveTheLowestLevel) {
    map = std::make_unique<GameMap>(stage(2));
    auto a = hero(2, 0, 100);
    auto b = hero(2, 0, 200);
    auto c = hero(2, 1, 100);
    a->lv = 10;
    b->lv = 10;
    c->lv = 12;
    auto encounter = hero(2, 1, 300);
    encounter->lv = 5;   // not counted for the lowest level, but may be a boss
    map->randomAvatar = encounter;
    map->checkBig();
    EXPECT_FALSE(a->isBoss);
    EXPECT_FALSE(b->isBoss);
    EXPECT_TRUE(c->isBoss);
    EXPECT_FALSE(encounter->isBoss);
    encounter->lv = 11;
    map->checkBig();
    EXPECT_TRUE(encounter->isBoss);

    map = std::make_unique<GameMap>(stage(2, L({}), L({}), "V_000_0"));
    auto d = hero(2, 0, 100);
    auto e = hero(2, 0, 100);
    e->lv = 20;
    map->checkBig();
    EXPECT_FALSE(d->isBoss);
    EXPECT_FALSE(e->isBoss);
}

TEST_F(GameMapFormationTest, SortingNeedsTheSquareIcons) {
    map = std::make_unique<GameMap>(stage(2));
    Avatar::iconStyle = 0;
    map->autoSort();
    EXPECT_TRUE(view.of("sort").empty());
    Avatar::iconStyle = 1;
    map->autoSort();
    EXPECT_EQ(view.of("sort").size(), 1u);
}
