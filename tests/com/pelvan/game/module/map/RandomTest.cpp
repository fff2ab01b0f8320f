#include "com/pelvan/game/module/map/Random.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/utils/Random.h"

using com::pelvan::game::module::map::Random;

namespace {

class RandomTest : public ::testing::Test {
protected:
    void SetUp() override { Random::resetForTests(); }
    void TearDown() override {
        Random::resetForTests();
        platform::utils::setRandomSourceForTests({});
    }
};

struct SixDraws {
    std::string name;
    std::int32_t start;
    std::vector<std::pair<std::int32_t, std::int32_t>> draws;  // new state, draw with modulus 100
};

class RandomSixDraws : public RandomTest, public ::testing::WithParamInterface<SixDraws> {};

TEST_P(RandomSixDraws, BothStreamsGiveTheSameRowFromTheSameStart) {
    const SixDraws& row = GetParam();
    Random::seed = row.start;
    Random::seed2 = row.start;
    for (std::size_t i = 0; i < row.draws.size(); ++i) {
        EXPECT_EQ(Random::getRandom(), row.draws[i].second) << "draw " << i + 1;
        EXPECT_EQ(Random::seed, row.draws[i].first) << "draw " << i + 1;
        EXPECT_EQ(Random::getRandom2(100), row.draws[i].second) << "second stream, draw " << i + 1;
        EXPECT_EQ(Random::seed2, row.draws[i].first) << "second stream, draw " << i + 1;
    }
    EXPECT_EQ(Random::seedNum, 6);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, RandomSixDraws,
    ::testing::Values(
        SixDraws{"Start", 82684,
                 {{12946, 46}, {173965, 65}, {24271, 71}, {24924, 24}, {30148, 48}, {71940, 40}}},
        SixDraws{"Seed1234", 1234,
                 {{80269, 69}, {233267, 67}, {19405, 5}, {225637, 37}, {198006, 6}, {216599, 99}}},
        SixDraws{"Seed0", 0,
                 {{70397, 97}, {154291, 91}, {106520, 20}, {203634, 34}, {21982, 82}, {6612, 12}}}),
    [](const ::testing::TestParamInfo<SixDraws>& info) { return info.param.name; });

struct FirstDraw {
    std::string name;
    std::int32_t start;
    std::int32_t state;
    std::int32_t draw;
};

class RandomFirstDraw : public RandomTest, public ::testing::WithParamInterface<FirstDraw> {};

TEST_P(RandomFirstDraw, WrapsInIntegersThenKeepsTheSignOfTheRemainder) {
    const FirstDraw& c = GetParam();
    Random::seed = c.start;
    EXPECT_EQ(Random::getRandom(100), c.draw);
    EXPECT_EQ(Random::seed, c.state);
    // From any state the first step reaches, the next state is never negative.
    Random::getRandom(100);
    EXPECT_GE(Random::seed, 0);
    EXPECT_LT(Random::seed, Random::NUM_1);
}

INSTANTIATE_TEST_SUITE_P(
    Seeds, RandomFirstDraw,
    ::testing::Values(FirstDraw{"Zero", 0, 70397, 97},
                      FirstDraw{"TwoTo29WrapsToZero", 536870912, 70397, 97},
                      FirstDraw{"TwoTo28", 268435456, -229891, -91},
                      FirstDraw{"MinusMillion", -1000000, -21450, -50},
                      FirstDraw{"Minus900000", -900000, -180014, -14},
                      FirstDraw{"ThreeHundredMillion", 300000000, -55512, -12},
                      FirstDraw{"Int32MinWrapsToZero", INT32_MIN, 70397, 97},
                      FirstDraw{"Int32MaxWrapsToMinus8", INT32_MAX, 70389, 89}),
    [](const ::testing::TestParamInfo<FirstDraw>& info) { return info.param.name; });

TEST_F(RandomTest, ModulusZeroOneAndNegativeStillAdvance) {
    Random::seed = 0;
    EXPECT_EQ(Random::getRandom(0), 0);
    EXPECT_EQ(Random::seed, 70397);
    EXPECT_EQ(Random::seedNum, 1);
    EXPECT_EQ(Random::getRandom(1), 0);
    EXPECT_EQ(Random::seed, 154291);
    EXPECT_EQ(Random::seedNum, 2);
    // A negative modulus reduces with the sign of the state (106520 mod -100 = 20).
    EXPECT_EQ(Random::getRandom(-100), 20);
    EXPECT_EQ(Random::seedNum, 3);

    Random::seed2 = 0;
    EXPECT_EQ(Random::getRandom2(0), 0);
    EXPECT_EQ(Random::seed2, 70397);
}

TEST_F(RandomTest, StreamsAreIndependent) {
    Random::seed = 1234;
    Random::seed2 = 1234;
    Random::seedNum = 0;
    for (int i = 0; i < 5; ++i) Random::getRandom2();
    EXPECT_EQ(Random::seed, 1234);
    EXPECT_EQ(Random::seedNum, 0);
    EXPECT_EQ(Random::getRandom(), 69);  // the first draw of the 1234 row
    EXPECT_EQ(Random::seed2, 198006);    // five draws on, untouched by the combat draw
    EXPECT_EQ(Random::seedNum, 1);
}

TEST_F(RandomTest, DisplayDrawsLeaveTheStreamsAlone) {
    Random::seed = 777;
    Random::seed2 = 888;
    Random::seedNum = 3;
    double sum = 0;
    for (int i = 0; i < 10000; ++i) sum += platform::utils::randomNumber();
    platform::utils::setRandomSourceForTests([] { return 0.25; });
    for (int i = 0; i < 100; ++i) sum += platform::utils::randomNumber();
    EXPECT_GT(sum, 0.0);
    EXPECT_EQ(Random::seed, 777);
    EXPECT_EQ(Random::seed2, 888);
    EXPECT_EQ(Random::seedNum, 3);
}

TEST_F(RandomTest, TwoFightsFromOneSeedDrawAlike) {
    auto fight = [] {
        Random::seed = 424242;
        Random::seedNum = 0;
        std::vector<std::int32_t> out;
        for (int i = 0; i < 200; ++i) out.push_back(Random::getRandom(i % 7 == 0 ? 0 : 100));
        return out;
    };
    const auto first = fight();
    EXPECT_EQ(fight(), first);
    EXPECT_EQ(Random::seedNum, 200);
}

}  // namespace
