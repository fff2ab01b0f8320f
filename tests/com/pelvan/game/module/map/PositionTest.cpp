#include "com/pelvan/game/module/map/Position.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/utils/Random.h"

using com::pelvan::game::module::map::Position;
using platform::geom::Point;
using platform::geom::Rectangle;

namespace {

using Points = std::vector<Point>;

std::string show(const Points& list) {
    std::string s;
    for (const Point& p : list) s += "(" + std::to_string(p.x) + "," + std::to_string(p.y) + ")";
    return s;
}

// A 640 x 960 stage with three lanes.
class PositionTest : public ::testing::Test {
protected:
    void SetUp() override {
        Position::resetForTests();
        Position::setStageSize(640, 960);
        Position::setLaneCount(3);
    }
    void TearDown() override {
        Position::resetForTests();
        platform::utils::setRandomSourceForTests({});
    }
};

TEST(PositionStart, PixelFieldsAreNotANumberUntilTheStageIsSet) {
    Position::resetForTests();
    EXPECT_TRUE(std::isnan(Position::FIGHT_WIDTH));
    EXPECT_TRUE(std::isnan(Position::LANDFORM_POS));
    EXPECT_TRUE(std::isnan(Position::LANDFORM_OFFSET));
    EXPECT_TRUE(std::isnan(Position::PIXEL_BASE_Y));
    EXPECT_EQ(Position::lineOffset, 1200);
    EXPECT_EQ(Position::sideOffset, 400);
    // Conversions before then give 0 rather than garbage.
    EXPECT_EQ(Position::posToPixel(1500), 0);
    EXPECT_EQ(Position::lineToPixel(1), 0);
}

TEST_F(PositionTest, StageOf640By960) {
    EXPECT_EQ(Position::SCREEN_WIDTH, 640);
    EXPECT_EQ(Position::FIGHT_HEIGHT, 960.0);
    EXPECT_EQ(Position::PIXEL_HEIGTH, 740.0);
    EXPECT_EQ(Position::PIXEL_BASE_Y, 140.0);
    EXPECT_EQ(Position::LANDFORM_OFFSET, 640.0 / 3 / 1200);
    EXPECT_EQ(Position::lineToPixel(0), 107);
    EXPECT_EQ(Position::lineToPixel(1), 320);
    EXPECT_EQ(Position::lineToPixel(2), 533);
    EXPECT_EQ(Position::posToPixel(0), 140);
    EXPECT_EQ(Position::posToPixel(3000), 880);
    EXPECT_EQ(Position::offsetToPixel(400), 71);  // 71.11
    EXPECT_EQ(Position::offsetToPixel(), 0);
    EXPECT_EQ(Position::pixelToPos(0, 0), Point(-600, 0));
    EXPECT_EQ(Position::pixelToPos(320, 740), Point(1200, 3000));
}

TEST_F(PositionTest, LaneCountSetsSpacing) {
    Position::setLaneCount(1);
    EXPECT_EQ(Position::lineOffset, 3600);
    EXPECT_EQ(Position::sideOffset, 1440);
    EXPECT_EQ(Position::lineToPixel(0), 320);  // the middle of the stage
    Position::setLaneCount(2);
    EXPECT_EQ(Position::lineOffset, 1800);
    EXPECT_EQ(Position::sideOffset, 720);
    EXPECT_EQ(Position::lineToPixel(0), 160);
    EXPECT_EQ(Position::lineToPixel(1), 480);
    Position::setLaneCount(7);
    EXPECT_EQ(Position::lineOffset, 514);  // 514.29
    EXPECT_EQ(Position::sideOffset, 206);  // 205.6
}

TEST_F(PositionTest, PercentageAndGridTexts) {
    const std::vector<std::pair<double, std::string>> percent{
        {0.005, "1%"}, {0.004, "0%"}, {1, "100%"}, {0.35, "35%"}, {-0.025, "-2%"}, {2.5, "250%"}};
    for (const auto& [n, text] : percent) EXPECT_EQ(Position::toPercentage(n), text) << n;
    const std::vector<std::pair<int, std::string>> grid{{1234, "1.2"}, {1250, "1.3"}, {1249, "1.2"},
                                                        {3000, "3"},   {50, "0.1"},   {49, "0"}};
    for (const auto& [n, text] : grid) EXPECT_EQ(Position::toGridStr(n), text) << n;
}

TEST_F(PositionTest, AnglesAndVectors) {
    EXPECT_EQ(Position::getRadians(Point(5, 5), Point(5, 5)), 0.0);
    EXPECT_DOUBLE_EQ(Position::getRadians(Point(0, 0), Point(0, -10)), 3 * M_PI / 2);
    EXPECT_DOUBLE_EQ(Position::getRadians(Point(0, 0), Point(0, 10)), M_PI / 2);
    EXPECT_DOUBLE_EQ(Position::getRadians(Point(0, 0), Point(-1, 0)), M_PI);
    const double r = Position::getRadians(Point(0, 0), Point(1, -1e-300));
    EXPECT_GE(r, 0.0);
    EXPECT_LT(r, 6.283185307179586 + 1e-12);
    const Point v = Position::vectorToGrid(M_PI / 2, 10);
    EXPECT_NEAR(v.x, 0, 1e-12);
    EXPECT_DOUBLE_EQ(v.y, 10);
    EXPECT_EQ(Position::gridToVector(3, 4), Point(0.9272952180016122, 5));
    EXPECT_EQ(Position::getDistance(Point(0, 0), Point(3, 4)), 5);
    EXPECT_EQ(Position::getDistance(Point(0, 0), Point(1, 1)), 1);
    for (auto [z, s] : std::vector<std::pair<int, double>>{{-100, 1}, {0, 1}, {2500, 1.5}, {5000, 2}, {6000, 2}})
        EXPECT_EQ(Position::getZScale(z), s) << z;
}

TEST_F(PositionTest, HitTime) {
    const Rectangle field(0, 0, 100, 200);
    // Zero horizontal speed inside: infinite horizontal time, so the vertical edge.
    auto hit = Position::getHitTime(50, 50, 0, 10, field);
    EXPECT_EQ(hit.side, 2);
    EXPECT_EQ(hit.time, 15.0);
    EXPECT_EQ(hit.pos, Point(50, 200));
    // Left edge first.
    hit = Position::getHitTime(50, 50, -10, -1, field);
    EXPECT_EQ(hit.side, 1);
    EXPECT_EQ(hit.time, 5.0);
    EXPECT_EQ(hit.pos, Point(0, 45));
    // Already past the right edge it moves toward: time 0 on that axis.
    hit = Position::getHitTime(150, 50, 10, 1, field);
    EXPECT_EQ(hit.side, 1);
    EXPECT_EQ(hit.time, 0.0);
    EXPECT_EQ(hit.pos, Point(150, 50));
    // A tie picks the vertical edge.
    hit = Position::getHitTime(50, 100, 5, 10, field);
    EXPECT_EQ(hit.side, 2);
    EXPECT_EQ(hit.time, 10.0);
}

TEST_F(PositionTest, RandomPosDrawsTheDisplaySource) {
    std::vector<double> draws{0.0, 0.75};
    std::size_t next = 0;
    platform::utils::setRandomSourceForTests([&] { return draws[next++ % draws.size()]; });
    EXPECT_EQ(Position::getRandomPos(Point(100, 200), 10), Point(90, 205));
    EXPECT_EQ(next, 2u);
}

struct StepCase {
    std::string name;
    Point vector;
    double step;
    Point point;
    int dir;
};

class PositionStep : public PositionTest, public ::testing::WithParamInterface<StepCase> {};

TEST_P(PositionStep, ClosesTheSmallerComponentFirst) {
    const StepCase& c = GetParam();
    const auto s = Position::checkStep(Point(0, 0), c.vector, c.step);
    EXPECT_EQ(s.point, c.point);
    EXPECT_EQ(s.dir, c.dir);
}

INSTANTIATE_TEST_SUITE_P(
    Steps, PositionStep,
    ::testing::Values(StepCase{"WideLongStep", Point(10, 3), 4, Point(1, 3), Position::DIR_RIGHT},
                      StepCase{"WideShortStep", Point(10, 3), 2, Point(0, 2), Position::DIR_DOWN},
                      StepCase{"Tall", Point(1, 5), 3, Point(1, 2), Position::DIR_DOWN},
                      StepCase{"TallShortStep", Point(-2, 5), 1, Point(-1, 0), Position::DIR_LEFT},
                      StepCase{"TieWalksYFirst", Point(-4, 4), 2, Point(0, 2), Position::DIR_DOWN},
                      StepCase{"UpThenLeft", Point(-10, -3), 5, Point(-2, -3), Position::DIR_LEFT},
                      StepCase{"ZeroVectorOvershootsLeft", Point(0, 0), 2, Point(-2, 0), Position::DIR_LEFT}),
    [](const ::testing::TestParamInfo<StepCase>& info) { return info.param.name; });

TEST_F(PositionTest, CellNames) {
    EXPECT_EQ(Position::getPosID(2, 15), "2_15");
    EXPECT_EQ(Position::getPosID(-1, 0), "-1_0");
    EXPECT_EQ(Position::getIDPos("2_15"), Point(2, 15));
    EXPECT_EQ(Position::getIDPos("25"), Point(2, 25));
    EXPECT_EQ(Position::getIDPos("a_b"), Point(0, 0));
    EXPECT_EQ(Position::getIDPos(""), Point(0, 0));
    EXPECT_EQ(Position::getIDPos("3_4_5"), Point(3, 0));
}

TEST_F(PositionTest, BetweenLists) {
    auto between = Position::getBetweenPosList(Point(2, 5), Point(2, 1));
    ASSERT_TRUE(between);
    EXPECT_EQ(show(*between), show({Point(2, 4), Point(2, 3), Point(2, 2)}));
    between = Position::getBetweenPosList(Point(1, 7), Point(4, 7));
    ASSERT_TRUE(between);
    EXPECT_EQ(show(*between), show({Point(2, 7), Point(3, 7)}));
    between = Position::getBetweenPosList(Point(2, 5), Point(2, 4));
    ASSERT_TRUE(between);
    EXPECT_TRUE(between->empty());
    between = Position::getBetweenPosList(Point(3, 3), Point(3, 3));
    ASSERT_TRUE(between);
    EXPECT_TRUE(between->empty());
    EXPECT_FALSE(Position::getBetweenPosList(Point(1, 1), Point(2, 2)));
    // Cells not a whole number of steps apart end at the far cell instead of walking on for ever.
    between = Position::getBetweenPosList(Point(2, 5.5), Point(2, 1));
    ASSERT_TRUE(between);
    EXPECT_EQ(show(*between), show({Point(2, 5), Point(2, 4), Point(2, 3), Point(2, 2)}));
}

TEST_F(PositionTest, AreaShapes) {
    EXPECT_EQ(show(Position::getCrossPosList(Point(5, 5), 1)),
              show({Point(5, 5), Point(4, 5), Point(6, 5), Point(5, 4), Point(5, 6)}));
    EXPECT_EQ(Position::getCrossPosList(Point(0, 0), 3).size(), 13u);
    const Points square = Position::getSquarePosList(Point(0, 0), 1);
    ASSERT_EQ(square.size(), 9u);
    EXPECT_EQ(show(Points(square.begin(), square.begin() + 4)),
              show({Point(-1, -1), Point(-1, 0), Point(-1, 1), Point(0, -1)}));
    const Points small{Point(-1, 0), Point(0, -1), Point(0, 0), Point(0, 1), Point(1, 0)};
    EXPECT_EQ(show(Position::getDiamondPosList(Point(0, 0), 1)), show(small));
    EXPECT_EQ(show(Position::getCirclePosList(Point(0, 0), 1)), show(small));
    EXPECT_EQ(Position::getDiamondPosList(Point(0, 0), 2).size(), 13u);
    EXPECT_EQ(show(Position::getCirclePosList(Point(0, 0), 2)), show(Position::getDiamondPosList(Point(0, 0), 2)));
    const Points diamond3 = Position::getDiamondPosList(Point(0, 0), 3);
    const Points circle3 = Position::getCirclePosList(Point(0, 0), 3);
    EXPECT_EQ(diamond3.size(), 25u);
    EXPECT_EQ(circle3.size(), 29u);
    EXPECT_EQ(Position::getIntersectionPosList(circle3, {Point(2, 2), Point(-2, -2), Point(3, 3)}).size(), 2u);
    EXPECT_TRUE(Position::getIntersectionPosList(diamond3, {Point(2, 2), Point(-2, 2)}).empty());
    EXPECT_EQ(show(Position::getRingPosList(Point(0, 0), 1, 1)),
              show({Point(-1, 0), Point(0, -1), Point(0, 1), Point(1, 0)}));
    EXPECT_TRUE(Position::getSquarePosList(Point(0, 0), -1).empty());
}

TEST_F(PositionTest, Intersections) {
    EXPECT_EQ(show(Position::getIntersectionPosList({Point(1, 1), Point(2, 2)}, {Point(2, 2), Point(3, 3)})),
              show({Point(2, 2)}));
    EXPECT_TRUE(Position::getIntersectionPosList({}, {Point(1, 1)}).empty());
    // One entry per matching pair.
    EXPECT_EQ(Position::getIntersectionPosList({Point(1, 1), Point(1, 1)}, {Point(1, 1), Point(1, 1)}).size(), 4u);
}

}  // namespace

// The lane rule's nearness test without a root answers as the root form does: at the doubles on
// both sides of the threshold, at the distances the lanes hold, and at the special values.
TEST(PositionNearer, AnswersAsTheRootFormEverywhere) {
    const auto rootForm = [](double dx, double dy) {
        return !(std::sqrt(dx * dx + dy * dy) >= Position::NEAREST_OFFSET);
    };
    // The threshold's neighbours: squares a few hundred doubles either side of 700^2, as dx alone
    // and split into dx and dy.
    double s = Position::NEAREST_SQUARE;
    for (int i = 0; i < 300; ++i) s = std::nextafter(s, 0.0);
    for (int i = 0; i < 600; ++i, s = std::nextafter(s, 1e9)) {
        const double dx = std::sqrt(s);
        EXPECT_EQ(Position::isNearer(dx, 0), rootForm(dx, 0)) << dx;
        EXPECT_EQ(Position::isNearer(dx * 0.6, dx * 0.8), rootForm(dx * 0.6, dx * 0.8)) << dx;
    }
    EXPECT_TRUE(Position::isNearer(699.9999999999999, 0));
    EXPECT_FALSE(Position::isNearer(700, 0));
    EXPECT_FALSE(Position::isNearer(0, -700));
    // Offsets in halves and positions in whole steps, as the lanes hold them.
    for (double dx = -1200; dx <= 1200; dx += 0.5)
        for (double dy : {0.0, 1.0, 99.0, 420.0, 489.0, 490.0, 699.0, 700.0, 701.0, 2900.0})
            ASSERT_EQ(Position::isNearer(dx, dy), rootForm(dx, dy)) << dx << " " << dy;
    const double nan = std::nan(""), inf = INFINITY;
    for (const auto& [dx, dy] : std::vector<std::pair<double, double>>{{nan, 0}, {0, nan}, {inf, 0}, {-inf, 3}, {1e300, 1e300}})
        EXPECT_EQ(Position::isNearer(dx, dy), rootForm(dx, dy)) << dx << " " << dy;
}
