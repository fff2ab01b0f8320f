/*
 * Checks number shortening, padding, replacement, text tests and the printed layout of values.
 * Most tests are plain input and output pairs on static Tools methods. Some lengths are counted in
 * text units and others in display width, where a full-width character counts two, so several
 * cases use Chinese characters to tell them apart. Unit words come from the global language texts,
 * which a test may replace midway and the fixture resets.
 */
#include "com/pelvan/game/global/GlobalLanguageStr.h"
#include "com/pelvan/global/MainConfig.h"
#include "com/pelvan/utils/Tools.h"
#include "ToolsFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using com::pelvan::game::global::GlobalLanguageStr;
using com::pelvan::utils::Tools;
using platform::Value;

namespace {

using StringTest = ToolsFixture;

// 2.9999999 becomes 3.00000 before the cut and gives 3, while 1.999994 becomes 1.99999 and gives
// 1. NaN gives 0, and 4294967297, which is 2^32 + 1, wraps round to 1.
TEST_F(StringTest, ToIntRoundsAtTheFifthDecimalThenTruncates) {
    const struct { double in; std::int32_t out; } cases[] = {
        {2.9999999, 3}, {1.999994, 1}, {-2.5, -2}, {std::nan(""), 0}, {4294967297.0, 1},
        {-0.000001, 0}, {7, 7},
    };
    for (const auto& c : cases) EXPECT_EQ(Tools::toInt(c.in), c.out) << c.in;
}

TEST_F(StringTest, ToEffectiveInt) {
    // 12567 with two digits kept is 12.567 thousands, rounded to 13. For -1560 the sign uses up
    // one of the two, leaving 1.56, rounded to 2. With one kept no digit remains: 0.156 rounds to
    // 0, but the 0.7 of -7 rounds to 1 and gives -10.
    const struct { std::int32_t num, keep, out; } cases[] = {
        {12345, 2, 12000}, {12567, 2, 13000}, {99, 1, 100}, {123, 5, 123},
        // The minus sign is one of the kept characters; negatives round on their magnitude.
        {-1560, 2, -2000}, {-1440, 2, -1000}, {-1560, 1, 0}, {-7, 1, -10},
    };
    for (const auto& c : cases) EXPECT_EQ(Tools::toEffectiveInt(c.num, c.keep), c.out) << c.num << " " << c.keep;
}

TEST_F(StringTest, FormateNumShortensWithTheUnitWord) {
    // 99999 is just under ten units of 10000 and stays whole, as 9999 does below with a unit of
    // 1000. Larger numbers lose their remainder: 123456 gives 12.
    EXPECT_EQ(Tools::formateNum(99999), "99999");
    EXPECT_EQ(Tools::formateNum(123456), "12w");
    EXPECT_EQ(Tools::formateNum(-250000), "-25w");
    EXPECT_EQ(Tools::formateNum(12345.5), "12345.5");
    // The text holds the unit size and its word, joined by an underscore.
    GlobalLanguageStr::setText("20483", "1000_K");
    EXPECT_EQ(Tools::formateNum(12345), "12K");
    EXPECT_EQ(Tools::formateNum(9999), "9999");
    // A text that is no unit shortens nothing.
    GlobalLanguageStr::setText("20483", "many");
    EXPECT_EQ(Tools::formateNum(123456789), "123456789");
}

TEST_F(StringTest, PaddingAndInsertion) {
    EXPECT_EQ(Tools::formateIntToStrBy0(7, 3), "007");
    // Here the front digits are cut to fit the width, whereas fillStr leaves a text that is
    // already too long unchanged.
    EXPECT_EQ(Tools::formateIntToStrBy0(1234, 3), "234");
    EXPECT_EQ(Tools::fillStr("7", 3, "0"), "007");
    EXPECT_EQ(Tools::fillStr("7", 3, "0", false), "700");
    EXPECT_EQ(Tools::fillStr("1234", 3, "0"), "1234");
    EXPECT_EQ(Tools::fillStr("\u4e2d", 3, "ab"), "abab\u4e2d");   // counted in units, code repeated whole
    // The character is two wide, so two spaces fill it to 4.
    EXPECT_EQ(Tools::fillSpace("\u4e2d", 4), "  \u4e2d");
    EXPECT_EQ(Tools::fillSpace("ab", 4, false), "ab  ");
    EXPECT_EQ(Tools::fillSpace("abcde", 4), "abcde");

    EXPECT_EQ(Tools::insertStr("pqrstuvw", "-", 3), "pqr-stuvw");
    // A fourth argument of 0 repeats the insertion every three characters, and a step that lands
    // exactly on the end still writes the mark, as the next case shows. Without that argument
    // there is one insertion.
    EXPECT_EQ(Tools::insertStr("pqrstuvw", "-", 3, 0), "pqr-stu-vw");
    EXPECT_EQ(Tools::insertStr("pqrstu", "-", 3, 0), "pqr-stu-");
    EXPECT_EQ(Tools::insertStr("\u4e00\u4e8c\u4e09", "-", 0, 2), "\u4e00-\u4e8c-\u4e09");
    EXPECT_EQ(Tools::insertStr("ab", "-", 4), "ab");
}

TEST_F(StringTest, ReplacementIsLiteral) {
    EXPECT_EQ(Tools::replaceString("a.b", ".", "$&"), "a$&b");
    EXPECT_EQ(Tools::replaceString("@0 and @0", "@0", "$1"), "$1 and $1");
    EXPECT_EQ(Tools::replaceString("a.b.c", ".", "-"), "a-b-c");
    // An empty search text matches at both ends and between the characters; the split variant
    // below inserts between characters only.
    EXPECT_EQ(Tools::replaceString("ab", "", "-"), "-a-b-");
    // Matches do not overlap: the first two letters become b and the last one is left.
    EXPECT_EQ(Tools::replaceString("aaa", "aa", "b"), "ba");
    EXPECT_EQ(Tools::replaceAllBySplit("a.b.c", ".", "-"), "a-b-c");
    EXPECT_EQ(Tools::replaceAllBySplit("a\u4e2d", "", "-"), "a-\u4e2d");
}

TEST_F(StringTest, ClearingAndTests) {
    EXPECT_EQ(Tools::clearString("[a](b){c}"), "abc");
    EXPECT_EQ(Tools::clearHtmlTag("<b>x</b> < y"), "x < y");
    EXPECT_EQ(Tools::clearHtmlTag("a<b"), "a<b");
    // The tag runs from the first "<" to the first ">", so one ">" remains.
    EXPECT_EQ(Tools::clearHtmlTag("<<b>>"), ">");

    EXPECT_TRUE(Tools::strIsNull(Value::null()));
    EXPECT_TRUE(Tools::strIsNull(Value::undefined()));
    EXPECT_TRUE(Tools::strIsNull(""));
    EXPECT_FALSE(Tools::strIsNull(" "));

    // Only the digits 0 to 9 count. The last entry is a digit of another script and is refused, as
    // are signs, spaces and empty text.
    const struct { Value in; bool out; } numbers[] = {
        {"", false}, {"12a", false}, {"-1", false}, {"007", true}, {Value::null(), false}, {" 1", false},
        {"\u0661", false},
    };
    for (const auto& c : numbers) EXPECT_EQ(Tools::strIsNumber(c.in), c.out) << c.in.toString();

    EXPECT_TRUE(Tools::strIsHalf(""));
    EXPECT_TRUE(Tools::strIsHalf("\u00ff\u4e2d"));
    EXPECT_FALSE(Tools::strIsHalf("\u4e2da"));
}

TEST_F(StringTest, ToStringLayouts) {
    // One simple item stays on the line; from two on, items get their own indented lines. Keys
    // that could not be plain identifiers, such as "a b" or "1k", are quoted.
    EXPECT_EQ(Tools::toString(Value::newArray({1})), "[1]");
    EXPECT_EQ(Tools::toString(Value::newArray({1, 2})), "[\n\t1,\n\t2\n]");
    EXPECT_EQ(Tools::toString(Value::newArray()), "[]");
    EXPECT_EQ(Tools::toString(Value::newObject({{"a b", 1}})), "{\"a b\":1}");
    EXPECT_EQ(Tools::toString(Value::newObject({{"k_1", "v"}, {"1k", true}})), "{\n\tk_1:\"v\",\n\t\"1k\":true\n}");
    // A nested container starts on a new line one tab deeper, even as the sole entry, and
    // undefined is printed as null.
    EXPECT_EQ(Tools::toString(Value::newObject({{"x", Value::newArray({1, Value::undefined()})}})),
              "{x:\n\t[\n\t\t1,\n\t\tnull\n\t]}");
    EXPECT_EQ(Tools::toString(Value::date(5)), "new Date(5)");
    EXPECT_EQ(Tools::toString(Value::undefined()), "null");
    EXPECT_EQ(Tools::toString(0.1), "0.1");
}

TEST_F(StringTest, PlatformHelpers) {
    platform::utils::setDateSourceForTests([] { return 1700000000000.0; });
    platform::utils::setRandomSourceForTests([] { return 0.25; });
    // The text joins the time in milliseconds with the random number scaled by a million: 0.25
    // gives 250000.
    EXPECT_EQ(Tools::getVerson(), "?v=1700000000000_250000");
    EXPECT_FALSE(Tools::s_isIOS());
    EXPECT_FALSE(Tools::s_isAndroid());
}

}  // namespace
