#include "com/pelvan/utils/Tools.h"

#include <gtest/gtest.h>

using com::pelvan::utils::Tools;

namespace {

TEST(ToolsTest, CompareVersionComparesPartsAsIntegersPaddingMissingPartsWithZero) {
    const struct { const char* a; const char* b; int expected; } cases[] = {
        {"1.2.10", "1.2.9", 1},
        {"2.0", "2.0", 0},
        {"1.9", "1.10", -1},
        // Different numbers of parts compare as if the shorter had trailing zeros.
        {"1.2", "1.2.0", 0},
        {"1.2.0.0", "1.2", 0},
        {"1.2.1", "1.2", 1},
        {"1.2", "1.2.1", -1},
        {"1", "0.9.9", 1},
        // Parts that are no number count as 0; blanks around a number are allowed.
        {"1.a", "1.0", 0},
        {"1.1a", "1", 0},
        {" 3.1", "3.1 ", 0},
        {"", "0", 0},
        {"", "0.0.1", -1},
        {"1..2", "1.0.2", 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Tools::compareVersion(c.a, c.b), c.expected) << c.a << " vs " << c.b;
        EXPECT_EQ(Tools::compareVersion(c.b, c.a), -c.expected) << c.b << " vs " << c.a;
    }
}

}  // namespace
