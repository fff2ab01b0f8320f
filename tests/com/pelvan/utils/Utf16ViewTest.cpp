#include "com/pelvan/utils/Utf16View.h"

#include <gtest/gtest.h>

using com::pelvan::utils::Utf16View;

namespace {

TEST(Utf16ViewTest, CountsAndCutsInUtf16Units) {
    const std::string text = "a\u00e9\u4e2d\U0001F600z";   // 1 + 1 + 1 + 2 + 1 units
    const Utf16View view(text);
    EXPECT_EQ(view.length(), 6u);
    EXPECT_EQ(view.prefix(3), "a\u00e9\u4e2d");
    // A cut inside the pair takes the pair.
    EXPECT_EQ(view.prefix(4), "a\u00e9\u4e2d\U0001F600");
    EXPECT_EQ(view.suffix(5), "z");
    EXPECT_EQ(view.prefix(100), text);
    EXPECT_EQ(view.firstUnit(), 'a');
    EXPECT_EQ(Utf16View("\U0001F600").firstUnit(), 0xD83D);
    EXPECT_EQ(Utf16View("").firstUnit(), -1);

    std::vector<int> units;
    for (const auto& ch : view) units.push_back(ch.units);
    EXPECT_EQ(units, (std::vector<int>{1, 1, 1, 2, 1}));
}

TEST(Utf16ViewTest, InvalidBytesCountOneUnitEachAndStay) {
    const std::string text = "a\xff\xe4\xb8z";   // a stray byte and a cut-off sequence
    const Utf16View view(text);
    EXPECT_EQ(view.length(), 5u);
    std::string rebuilt;
    for (const auto& ch : view) {
        rebuilt += text.substr(ch.offset, ch.size);
        if (ch.offset == 1) {
            EXPECT_EQ(ch.codePoint, U'\uFFFD');
        }
    }
    EXPECT_EQ(rebuilt, text);
    // Overlong forms and surrogates encoded in UTF-8 are invalid too.
    EXPECT_EQ(Utf16View("\xc0\xaf").length(), 2u);
    EXPECT_EQ(Utf16View("\xed\xa0\x80").length(), 3u);
}

}  // namespace
