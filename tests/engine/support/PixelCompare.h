#pragma once
// Test helper: compares a rendered picture with its reference. Every channel must be within 16 of
// the reference, but for a few edge pixels (at most one in 200), and the mean channel difference
// stays below 1.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "platform/display/BitmapData.h"

namespace zavtest {

inline void expectCloseToReference(const platform::display::BitmapData& actual,
                                   const platform::display::BitmapData& expected) {
    ASSERT_EQ(actual.width(), expected.width());
    ASSERT_EQ(actual.height(), expected.height());
    int outliers = 0;
    double total = 0;
    for (int y = 0; y < actual.height(); ++y) {
        for (int x = 0; x < actual.width(); ++x) {
            const std::uint32_t a = actual.getPixel32(x, y), e = expected.getPixel32(x, y);
            int worst = 0;
            for (int shift = 0; shift < 32; shift += 8) {
                const int d = std::abs(int((a >> shift) & 0xFF) - int((e >> shift) & 0xFF));
                worst = std::max(worst, d);
                total += d;
            }
            if (worst > 16) ++outliers;
        }
    }
    const int pixels = actual.width() * actual.height();
    EXPECT_LE(outliers, pixels / 200) << "pixels differing by more than 16";
    EXPECT_LT(total / (pixels * 4.0), 1.0) << "mean channel difference";
}

}  // namespace zavtest
