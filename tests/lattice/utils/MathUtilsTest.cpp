/*
 * Checks the small numeric helpers against worked values and the depth of display objects below a
 * stage. The rounding functions share one signature, so a single parameterized test runs them from
 * a table of cases; the other helpers are called directly.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/display/Sprite.h"
#include "engine/display/Stage.h"
#include "lattice/utils/calculateScaleRatioToFit.h"
#include "lattice/utils/clamp.h"
#include "lattice/utils/getDisplayObjectDepthFromStage.h"
#include "lattice/utils/roundDownToNearest.h"
#include "lattice/utils/roundToNearest.h"
#include "lattice/utils/roundUpToNearest.h"

namespace {

using namespace lattice::utils;

struct RoundCase {
    const char* name;
    // Lets one table hold all three rounding directions.
    double (*f)(double, double);
    double number, nearest, expected;
};

class Rounding : public testing::TestWithParam<RoundCase> {};

TEST_P(Rounding, GivesTheWorkedValues) {
    const RoundCase& p = GetParam();
    // Compares exactly, so an expected value must be the very double the function returns. That is
    // why the table says 3 * 0.1, which is not the same double as 0.3.
    EXPECT_EQ(p.f(p.number, p.nearest), p.expected);
}

// The fractional cases guard against division error: 0.3 / 0.1 lands just under 3, so a bare floor
// would give 0.2. Negative input goes by value, not magnitude: down from -1.5 is -2, and the tie
// at -2.5 goes up to -2. A step of 0 returns the input instead of dividing by it.
INSTANTIATE_TEST_SUITE_P(
    Cases, Rounding,
    testing::Values(RoundCase{"NearestPointOneOfPointOneFive", roundToNearest, 0.15, 0.1, 0.2},
                    RoundCase{"NearestOfMinusTwoAndAHalf", roundToNearest, -2.5, 1, -2},
                    RoundCase{"NearestFive", roundToNearest, 12, 5, 10},
                    RoundCase{"NearestZeroReturnsTheInput", roundToNearest, 0.123, 0, 0.123},
                    RoundCase{"DownPointThree", roundDownToNearest, 0.3, 0.1, 3 * 0.1},
                    RoundCase{"DownZeroReturnsTheInput", roundDownToNearest, 7.7, 0, 7.7},
                    RoundCase{"DownNegative", roundDownToNearest, -1.5, 1, -2},
                    RoundCase{"UpTwoPointOne", roundUpToNearest, 2.1, 0.3, 7 * 0.3},
                    RoundCase{"UpZeroReturnsTheInput", roundUpToNearest, 2.1, 0, 2.1},
                    RoundCase{"UpWhole", roundUpToNearest, 4.01, 1, 5}),
    [](const testing::TestParamInfo<RoundCase>& info) { return info.param.name; });

TEST(MathUtils, ClampAndScaleRatio) {
    EXPECT_EQ(clamp(5, 0, 10), 5);
    EXPECT_EQ(clamp(-1, 0, 10), 0);
    EXPECT_EQ(clamp(11, 0, 10), 10);
    EXPECT_EQ(clamp(5, 8, 2), 8);  // crossed: the minimum
    // The smaller of the two axis ratios wins: 100 / 200 = 0.5 against 100 / 100 = 1. The next
    // line shows that it may also enlarge, with 1.5 taken over 3.
    EXPECT_EQ(calculateScaleRatioToFit(200, 100, 100, 100), 0.5);
    EXPECT_EQ(calculateScaleRatioToFit(100, 200, 300, 300), 1.5);
}

TEST(MathUtils, DepthFromStage) {
    auto stage = std::make_shared<engine::display::Stage>(100, 100);
    auto a = std::make_shared<engine::display::Sprite>();
    auto b = std::make_shared<engine::display::Sprite>();
    a->addChild(b);
    // Having a parent is not enough: the chain from b ends at a, which is on no stage yet, so the
    // answer is -1 and not a depth counted from a.
    EXPECT_EQ(getDisplayObjectDepthFromStage(b.get()), -1);
    EXPECT_EQ(getDisplayObjectDepthFromStage(nullptr), -1);
    stage->addChild(a);
    EXPECT_EQ(getDisplayObjectDepthFromStage(a.get()), 1);
    EXPECT_EQ(getDisplayObjectDepthFromStage(b.get()), 2);
    EXPECT_EQ(getDisplayObjectDepthFromStage(stage.get()), 0);
}

}  // namespace
