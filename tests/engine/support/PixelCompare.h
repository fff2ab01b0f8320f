#pragma once
// Test helpers: compare a rendered picture with its reference picture. By default every channel
// must be within 16 of the reference, but for a few edge pixels (at most one in 2000), and the mean
// channel difference stays below 1. A failure names the picture and says how far off it is.
//
// compareWithReference reads the reference from tests/data/; with ZAV_WRITE_REFERENCE=1 in the
// environment it writes the rendered picture there instead and marks the test skipped.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <iomanip>
#include <memory>
#include <sstream>
#include <string>

#include "platform/display/BitmapData.h"
#include "platform/display/PngCodec.h"
#include "support/SourcePaths.h"

namespace zavtest {

struct PixelTolerance {
    int channel = 16;         // a pixel with a channel further off than this is an outlier
    int outliersOneIn = 2000; // at most one pixel in this many may be an outlier; 0: none may
    double meanBelow = 1.0;   // the mean channel difference over the whole picture stays below this
};

inline void expectCloseToReference(const platform::display::BitmapData& actual,
                                   const platform::display::BitmapData& expected,
                                   const std::string& what = "the expected picture", PixelTolerance tolerance = {}) {
    ASSERT_TRUE(actual.width() == expected.width() && actual.height() == expected.height())
        << what << ": the picture is " << actual.width() << " x " << actual.height() << ", the reference "
        << expected.width() << " x " << expected.height();
    int outliers = 0, largest = 0, largestX = 0, largestY = 0;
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
            if (worst > tolerance.channel) ++outliers;
            if (worst > largest) {
                largest = worst;
                largestX = x;
                largestY = y;
            }
        }
    }
    const int pixels = actual.width() * actual.height();
    const int allowed = tolerance.outliersOneIn > 0 ? pixels / tolerance.outliersOneIn : 0;
    const double mean = pixels > 0 ? total / (pixels * 4.0) : 0;
    if (outliers <= allowed && mean < tolerance.meanBelow) return;
    std::ostringstream worstPixel;
    worstPixel << "the largest channel difference is " << largest << ", at (" << largestX << ", " << largestY
               << "): 0x" << std::hex << std::uppercase << std::setfill('0') << std::setw(8)
               << actual.getPixel32(largestX, largestY) << " against 0x" << std::setw(8)
               << expected.getPixel32(largestX, largestY);
    EXPECT_LE(outliers, allowed) << what << ": " << outliers << " of " << pixels
                                 << " pixels differ by more than " << tolerance.channel << " in a channel; "
                                 << worstPixel.str();
    std::ostringstream meanText;
    meanText << std::fixed << std::setprecision(3) << mean;
    EXPECT_LT(mean, tolerance.meanBelow) << what << ": the mean channel difference is " << meanText.str() << "; "
                                         << worstPixel.str();
}

// Compares `actual` with the reference picture at `reference`, a path under tests/data/ (such as
// "com/alert-tip.png"); with ZAV_WRITE_REFERENCE=1 in the environment writes it there instead.
inline void compareWithReference(const platform::display::BitmapData& actual, const std::string& reference,
                                 PixelTolerance tolerance = {}) {
    const std::string path = zavtest::sourceDir() + "/tests/data/" + reference;
    if (const char* write = std::getenv("ZAV_WRITE_REFERENCE"); write && std::string(write) == "1") {
        platform::display::PngCodec::writeFile(actual, path);
        GTEST_SKIP() << "wrote " << path;
    }
    std::shared_ptr<platform::display::BitmapData> expected;
    try {
        expected = platform::display::PngCodec::readFile(path);
    } catch (const std::exception& e) {
        FAIL() << reference << ": the reference cannot be read (" << e.what()
               << "); ZAV_WRITE_REFERENCE=1 writes it";
    }
    ASSERT_TRUE(expected) << reference << ": the reference cannot be read";
    expectCloseToReference(actual, *expected, reference, tolerance);
}

}  // namespace zavtest
