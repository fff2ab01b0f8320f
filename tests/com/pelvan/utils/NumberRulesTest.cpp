/*
 * Checks the conversions to 32-bit integers with and without a rounding step, the edge values of
 * min, max and round, and the reading of loose Values. Fixed cases pin down exact results, while
 * two sweeps compare toInt and toInt32 with reference results worked out by the platform's own
 * conversion functions. The sweeps mix values around the thresholds with pseudo-random ones from
 * constant seeds, so every run tests the same numbers and a failure can be repeated.
 */
#include "com/pelvan/utils/NumberRules.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

using com::pelvan::utils::NumberRules;
using platform::Value;

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
const double kNaN = std::nan("");

struct IntCase {
    const char* name;
    double in;
    std::int32_t out;
};

class ToIntTest : public ::testing::TestWithParam<IntCase> {};

TEST_P(ToIntTest, RoundsToFiveDecimalsThenTruncatesAndWraps) {
    // 44.9999999 becomes 45.00000 at five decimals and gives 45, while 1.999994 becomes 1.99999
    // and is cut to 1. The input is printed on failure.
    EXPECT_EQ(NumberRules::toInt(GetParam().in), GetParam().out) << GetParam().in;
}

// Whole parts outside the signed 32-bit range wrap modulo 2^32: 4294967301 is 2^32 + 5 and gives
// 5, and -2147483649 comes round to 2147483647. The lowest value is written as -2147483647 - 1
// because 2147483648 alone does not fit an int literal.
INSTANTIATE_TEST_SUITE_P(Table, ToIntTest,
    ::testing::Values(
        IntCase{"JustBelow45", 44.9999999, 45},
        IntCase{"JustBelow3", 2.9999999, 3},
        IntCase{"JustBelow12", 11.9999996, 12},
        IntCase{"NegativeJustAboveMinus3", -2.9999999, -3},
        IntCase{"SixthDecimalBelowHalf", 1.999994, 1},
        IntCase{"NegativeHalfTruncatesToZero", -0.5, 0},
        IntCase{"NaN", kNaN, 0},
        IntCase{"PlusInfinity", kInf, 0},
        IntCase{"MinusInfinity", -kInf, 0},
        IntCase{"TwoToThe31Wraps", 2147483648.0, -2147483647 - 1},
        IntCase{"TwoToThe32Plus5Wraps", 4294967301.0, 5},
        IntCase{"BelowMinimumWraps", -2147483649.0, 2147483647},
        // From 1e21 on the decimal text is the exponent form, read back whole.
        IntCase{"OneE21", 1e21, -559939584},
        IntCase{"OnePointFiveE21", 1.5e21, -839909376}),
    [](const ::testing::TestParamInfo<IntCase>& info) { return std::string(info.param.name); });

// toInt takes a short way for fractions below 0.99999 and magnitudes below 2^63; around every
// threshold (the fraction 0.99999 itself, the rounding point 0.999995, the magnitudes where doubles
// stop having fractions and where 64-bit integers end, 1e21 where the text takes the exponent form,
// one ulp either side) and over a spread of magnitudes and signs it gives what the five-decimal
// text gives.
TEST(NumberRulesTest, ToIntAgreesWithTheFiveDecimalTextAroundItsThresholds) {
    // The reference: write x with five decimals, read that text back as a number and wrap it to 32
    // bits. For 2.9999999 the text is 3.00000, so the result is 3.
    const auto byText = [](double x) {
        if (std::isnan(x)) return std::int32_t{0};
        return platform::ToInt32(platform::StringToNumber(platform::NumberToFixed(x, 5)));
    };
    // One sign of each is enough, since the last loop also tests the negation of every value.
    std::vector<double> values{-0.0, kNaN, kInf, std::numeric_limits<double>::max(),
                               std::numeric_limits<double>::denorm_min()};
    for (double whole : {0.0, 1.0, 2.0, 44.0, 99999.0, 2147483647.0, 2147483648.0, 4294967295.0, 4294967296.0,
                         1e15, 0x1p52, 0x1p53, 0x1p62, 0x1p63, 0x1p64, 0x1p84, 1e20, 1e21}) {
        // From 2^52 on a double has no fraction, so the sum rounds to a whole number there and
        // many of these values coincide.
        for (double fraction : {0.0, 0.5, 0.99998, 0.99999, 0.999994, 0.999995, 0.999996, 0.9999999}) {
            const double x = whole + fraction;
            values.push_back(x);
            values.push_back(std::nextafter(x, kInf));
            values.push_back(std::nextafter(x, -kInf));
        }
    }
    // A xorshift generator: the state must not start at zero, because shifts and xors would keep
    // it zero for ever.
    std::uint64_t state = 88172645463325252ull;
    for (int i = 0; i < 20000; ++i) {
        state ^= state << 13;
        state ^= state >> 7;
        state ^= state << 17;
        // Gives -1000000 to 999999.999 in steps of a thousandth; a remainder of 1500, for example,
        // gives 1.5 - 1e6 = -999998.5.
        values.push_back(static_cast<double>(state % 2000000000ull) / 1000.0 - 1e6);
    }
    for (double x : values) {
        EXPECT_EQ(NumberRules::toInt(x), byText(x)) << x;
        EXPECT_EQ(NumberRules::toInt(-x), byText(-x)) << -x;
    }
}

TEST(NumberRulesTest, Int32TruncatesWithoutRounding) {
    // The same input gives 45 with toInt, whose rounding step is missing here.
    EXPECT_EQ(NumberRules::toInt32(44.9999999), 44);
    EXPECT_EQ(NumberRules::toInt32(-2.9999999), -2);
    EXPECT_EQ(NumberRules::toInt32(kNaN), 0);
    EXPECT_EQ(NumberRules::toInt32(-kInf), 0);
    EXPECT_EQ(NumberRules::toInt32(4294967301.0), 5);
    EXPECT_EQ(NumberRules::toInt32(2147483648.0), -2147483647 - 1);
}

// toInt32's short way (a 64-bit truncation) gives what the wrap of the truncated value gives, around
// the 32-bit range, where doubles stop having fractions, where 64-bit integers end and beyond.
TEST(NumberRulesTest, Int32AgreesWithTheWrapOfTheTruncatedValueEverywhere) {
    std::vector<double> values{0.0, -0.0, kNaN, kInf, -kInf, std::numeric_limits<double>::max(),
                               std::numeric_limits<double>::denorm_min(), 0.5, -0.5, 0.99999, -1.5};
    for (double edge : {2147483647.0, 2147483648.0, 4294967295.0, 4294967296.0, 0x1p52, 0x1p53, 0x1p62,
                        0x1p63, 0x1p64, 0x1p84, 1e21, 1e300}) {
        // The halves matter at the limits: 2147483647.5 is cut to the largest int32, while
        // 2147483648 already wraps to the smallest.
        for (double x : {edge, std::nextafter(edge, kInf), std::nextafter(edge, 0.0), edge + 0.5, edge - 0.5}) {
            values.push_back(x);
            values.push_back(-x);
        }
    }
    std::uint64_t state = 2463534242ull;
    for (int i = 0; i < 2000; ++i) {
        state ^= state << 13;
        state ^= state >> 7;
        state ^= state << 17;
        // A whole number from -500000 to 500002 times a power of two up to 2^79. Small exponents
        // stay within 32 bits, large ones pass the end of 64-bit integers.
        values.push_back(std::ldexp(static_cast<double>(state % 1000003ull) - 500000.0, static_cast<int>(state % 80)));
    }
    for (double x : values) EXPECT_EQ(NumberRules::toInt32(x), platform::ToInt32(x)) << x;
}

// A comparison with NaN is false, so a bare a < b ? a : b would answer by argument order. That is
// why NaN is tried on both sides.
TEST(NumberRulesTest, MinAndMaxGiveNaNWhenEitherSideIsNaN) {
    EXPECT_TRUE(std::isnan(NumberRules::min(kNaN, 1)));
    EXPECT_TRUE(std::isnan(NumberRules::min(1, kNaN)));
    EXPECT_TRUE(std::isnan(NumberRules::max(kNaN, 1)));
    EXPECT_TRUE(std::isnan(NumberRules::max(1, kNaN)));
    EXPECT_EQ(NumberRules::min(10, kInf), 10);
    EXPECT_EQ(NumberRules::max(-0.1 * 5, 2 - 5), -0.5);
    // Signed zeros: min prefers -0, max +0, whatever the order.
    EXPECT_TRUE(std::signbit(NumberRules::min(0.0, -0.0)));
    // The two zeros compare equal, so EXPECT_EQ would accept either; only the sign bit tells them
    // apart.
    EXPECT_TRUE(std::signbit(NumberRules::min(-0.0, 0.0)));
    EXPECT_FALSE(std::signbit(NumberRules::max(-0.0, 0.0)));
    EXPECT_FALSE(std::signbit(NumberRules::max(0.0, -0.0)));
}

// Halves go up, not away from zero: -2.5 + 0.5 is -2 and stays -2, where std::round would give -3.
// -2.6 + 0.5 is -2.1, whose floor is -3.
TEST(NumberRulesTest, RoundIsFloorOfValuePlusHalf) {
    EXPECT_EQ(NumberRules::round(-2.5), -2);
    EXPECT_EQ(NumberRules::round(2.5), 3);
    EXPECT_EQ(NumberRules::round(-2.6), -3);
    EXPECT_EQ(NumberRules::round(0.49999999999999994), 1);   // + 0.5 rounds up in doubles, as the runtime's does
    EXPECT_TRUE(std::isnan(NumberRules::round(kNaN)));
}

// An undefined value is NaN as a number but 0 as an integer, and null is 0 as a number but empty
// as text. Text is cut toward zero, so "-7.9" gives -7 and not -8. An empty string is falsy yet
// not absent, and "0" is truthy because it is not empty.
TEST(NumberRulesTest, LooseValues) {
    EXPECT_TRUE(std::isnan(NumberRules::readNumber(Value())));
    EXPECT_EQ(NumberRules::readNumber(Value(nullptr)), 0);
    EXPECT_EQ(NumberRules::readNumber(Value("12.5")), 12.5);
    EXPECT_TRUE(std::isnan(NumberRules::readNumber(Value("x"))));
    EXPECT_EQ(NumberRules::readInt(Value("-7.9")), -7);
    EXPECT_EQ(NumberRules::readInt(Value()), 0);
    EXPECT_EQ(NumberRules::readText(Value(5)), "5");
    EXPECT_EQ(NumberRules::readText(Value(nullptr)), "");
    EXPECT_TRUE(NumberRules::isAbsent(Value()));
    EXPECT_FALSE(NumberRules::isAbsent(Value("")));
    EXPECT_FALSE(NumberRules::truthy(Value("")));
    EXPECT_FALSE(NumberRules::truthy(Value(kNaN)));
    EXPECT_TRUE(NumberRules::truthy(Value("0")));
}

}  // namespace
