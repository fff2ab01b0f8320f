#include <gtest/gtest.h>

#include <string>

#include "engine/utils/equalNames.h"

using engine::utils::equalNames;

// Every length that takes another branch (bytes, 4-byte halves, 8-byte words, a loop of words),
// with one differing character moved to each position in turn.
TEST(EqualNames, AgreesWithStringComparisonAtEveryLengthAndPosition) {
    const std::string alphabet = "abcdefghijklmnopqrstuvwxyz0123456789";
    for (std::size_t n = 0; n <= 33; ++n) {
        const std::string a = alphabet.substr(0, n);
        std::string b = a;  // a separate buffer with the same text
        EXPECT_TRUE(equalNames(a, b)) << n;
        EXPECT_TRUE(equalNames(a, a)) << n;
        for (std::size_t i = 0; i < n; ++i) {
            std::string c = a;
            c[i] = '#';
            EXPECT_FALSE(equalNames(a, c)) << n << " " << i;
            EXPECT_FALSE(equalNames(c, a)) << n << " " << i;
        }
        if (n > 0) {
            EXPECT_FALSE(equalNames(a, a.substr(0, n - 1))) << n;  // a prefix is not the name
        }
        if (n > 1) {
            EXPECT_FALSE(equalNames(a.substr(1), a.substr(0, n - 1))) << n;
        }
    }
    EXPECT_TRUE(equalNames("normal", std::string("normal")));
    EXPECT_FALSE(equalNames("auto", "add"));
    EXPECT_FALSE(equalNames("bilinear", "trilinea"));
    EXPECT_TRUE(equalNames({}, ""));
}
