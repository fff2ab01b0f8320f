#include "com/pelvan/game/module/map/Random.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/Value.h"
#include "platform/utils/Random.h"
#include "support/BattleData.h"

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

// The worked tables live in tests/data/battle/examples/random-draws.json. A file that cannot be read
// gives one row that fails.
struct SixDraws {
    std::string name;
    std::int32_t start;
    std::vector<std::pair<std::int32_t, std::int32_t>> draws;  // new state, draw with modulus 100
    std::string error;
};

std::vector<SixDraws> sixDrawRows() {
    std::vector<SixDraws> rows;
    try {
        const platform::Value table = zavtest::battleData("examples/random-draws.json")["six_draws"];
        for (std::size_t i = 0; i < table.length(); ++i) {
            const platform::Value& row = table[i];
            SixDraws r{row["name"].toString(), row["start"].toInt32(), {}, {}};
            for (std::size_t k = 0; k < row["draws"].length(); ++k)
                r.draws.emplace_back(row["draws"][k][0].toInt32(), row["draws"][k][1].toInt32());
            rows.push_back(std::move(r));
        }
    } catch (const std::exception& e) {
        rows.push_back({"DataFileUnreadable", 0, {}, e.what()});
    }
    return rows;
}

class RandomSixDraws : public RandomTest, public ::testing::WithParamInterface<SixDraws> {};

TEST_P(RandomSixDraws, BothStreamsGiveTheSameRowFromTheSameStart) {
    const SixDraws& row = GetParam();
    ASSERT_TRUE(row.error.empty()) << row.error;
    ASSERT_EQ(row.draws.size(), 6u);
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

INSTANTIATE_TEST_SUITE_P(Rows, RandomSixDraws, ::testing::ValuesIn(sixDrawRows()),
                         [](const ::testing::TestParamInfo<SixDraws>& info) { return info.param.name; });

struct FirstDraw {
    std::string name;
    std::int32_t start;
    std::int32_t state;
    std::int32_t draw;
    std::string error;
};

std::vector<FirstDraw> firstDrawRows() {
    std::vector<FirstDraw> rows;
    try {
        const platform::Value table = zavtest::battleData("examples/random-draws.json")["first_draw"];
        for (std::size_t i = 0; i < table.length(); ++i) {
            const platform::Value& row = table[i];
            rows.push_back({row["name"].toString(), row["start"].toInt32(), row["state"].toInt32(),
                            row["draw"].toInt32(), {}});
        }
    } catch (const std::exception& e) {
        rows.push_back({"DataFileUnreadable", 0, 0, 0, e.what()});
    }
    return rows;
}

class RandomFirstDraw : public RandomTest, public ::testing::WithParamInterface<FirstDraw> {};

TEST_P(RandomFirstDraw, WrapsInIntegersThenKeepsTheSignOfTheRemainder) {
    const FirstDraw& c = GetParam();
    ASSERT_TRUE(c.error.empty()) << c.error;
    Random::seed = c.start;
    EXPECT_EQ(Random::getRandom(100), c.draw);
    EXPECT_EQ(Random::seed, c.state);
    // From any state the first step reaches, the next state is never negative.
    Random::getRandom(100);
    EXPECT_GE(Random::seed, 0);
    EXPECT_LT(Random::seed, Random::NUM_1);
}

INSTANTIATE_TEST_SUITE_P(Seeds, RandomFirstDraw, ::testing::ValuesIn(firstDrawRows()),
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

namespace {

// The rule as the server writes it, in doubles: the step's remainder and the draw's remainder by fmod.
std::int32_t stepInDoubles(std::int32_t s) {
    const std::uint32_t t = static_cast<std::uint32_t>(s) * 8u + 79928u;
    return platform::ToInt32(std::fmod(static_cast<double>(static_cast<std::int32_t>(t)) + 6700417.0, 239641.0));
}
std::int32_t drawInDoubles(std::int32_t state, std::int32_t mod) {
    return platform::ToInt32(std::fmod(static_cast<double>(state), static_cast<double>(mod)));
}

}  // namespace

// The integer remainders give the double rule's numbers for states across the whole 32-bit range
// (both signs, the ends, the wrap of the step) and for every kind of modulus.
TEST_F(RandomTest, IntegerRemaindersGiveTheDoubleRulesNumbers) {
    std::vector<std::int32_t> states = {0, 1, -1, 82684, -82684, 239640, 239641, -239641, 2147483647,
                                        -2147483647 - 1, 268435455, 268435456, -268435457, 536860000};
    std::uint32_t x = 12345;
    for (int i = 0; i < 4000; ++i) {
        x = x * 1664525u + 1013904223u;
        states.push_back(static_cast<std::int32_t>(x));
    }
    const std::vector<std::int32_t> mods = {100, 1, -1, 0, 7, -100, 239641, 2147483647, -2147483647 - 1};
    for (const std::int32_t s : states) {
        ASSERT_EQ(Random::step(s), stepInDoubles(s)) << s;
        for (const std::int32_t m : mods) {
            Random::seed = s;
            const std::int32_t next = stepInDoubles(s);
            ASSERT_EQ(Random::getRandom(m), drawInDoubles(next, m)) << s << " mod " << m;
            ASSERT_EQ(Random::seed, next);
        }
    }
}
